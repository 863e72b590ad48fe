pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Backup
import Cofrelo.Import

// "Datos y Respaldo", pushed on the settings tab's stack: where the data lives, the backup and
// files section and the danger zone, with the share sheet, the one file picker, the backup
// preview, the import screen, four alerts and the busy overlay bound to the view-model's flags.
Item {
    id: root
    objectName: "dataBackupSettingsView"
    property DataBackupSettingsViewModel viewModel: DataBackupSettingsViewModel {}
    property bool dark: Styling.darkAppearance
    readonly property color iconColor: dark ? "white" : "black"
    readonly property color secondaryColor: dark ? "#99EBEBF5" : "#993C3C43"

    ThemeBackground {
        anchors.fill: parent
    }

    component Section: ColumnLayout {
        id: section
        property string header
        property string footer
        default property alias rows: rowsColumn.data
        Layout.fillWidth: true
        spacing: 6
        Text {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            text: section.header.toUpperCase()
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: root.secondaryColor
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: rowsColumn.implicitHeight
            radius: 12
            clip: true
            color: root.dark ? "#1C1C1E" : Styling.colorWithOpacity("white", 0.7)
            ColumnLayout {
                id: rowsColumn
                width: parent.width
                spacing: 0
            }
        }
        Text {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            text: section.footer
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            color: root.secondaryColor
        }
    }

    component Row: AbstractButton {
        id: row
        property string symbol
        property color tint: root.iconColor
        property color titleColor: tint
        property string trailing
        Layout.fillWidth: true
        implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
        leftPadding: 16
        rightPadding: 16
        topPadding: 4 + 8
        bottomPadding: 4 + 8
        focusPolicy: Qt.StrongFocus
        Keys.onReturnPressed: row.clicked()
        Keys.onEnterPressed: row.clicked()
        background: SettingsRowBackground {
            opacity: row.down ? 0.6 : 1
        }
        contentItem: RowLayout {
            spacing: 12
            Image {
                source: Styling.symbolSource(row.symbol, row.tint)
                sourceSize.width: 18
                sourceSize.height: 18
            }
            Text {
                Layout.fillWidth: true
                text: row.text
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 16
                color: row.titleColor
            }
            Text {
                visible: row.trailing !== ""
                Layout.maximumWidth: row.availableWidth * 0.5
                text: row.trailing
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.WordWrap
                font.pixelSize: 15
                color: root.secondaryColor
            }
        }
    }

    // The title bar: the back chevron and the title.
    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 56
        z: 2
        AbstractButton {
            id: backButton
            objectName: "dataBackupBack"
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            onClicked: {
                const stack = root.StackView.view as StackView
                if (stack)
                    stack.pop()
            }
            background: GlassSurface {
                glassType: "clear"
                shape: "circle"
            }
            contentItem: Item {
                Image {
                    anchors.centerIn: parent
                    source: Styling.symbolSource("chevron.left", root.iconColor)
                    sourceSize.width: 14
                    sourceSize.height: 14
                }
            }
        }
        Text {
            objectName: "dataBackupTitle"
            anchors.centerIn: parent
            text: LocalizationManager.loc("Datos y Respaldo")
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: root.iconColor
        }
    }

    Flickable {
        id: list
        objectName: "dataBackupList"
        anchors.fill: parent
        anchors.topMargin: bar.height
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        clip: true

        ColumnLayout {
            id: column
            x: 16
            y: 8
            width: list.width - 32
            spacing: 24

            Section {
                header: LocalizationManager.loc("Sincronización")
                footer: LocalizationManager.loc("Tus movimientos, cuentas, presupuestos y objetivos se guardan solo en este equipo. Para llevarlos a otro, genera una copia de seguridad y restáurala allí.")
                Row {
                    objectName: "syncStatusRow"
                    enabled: false
                    symbol: "laptopcomputer"
                    titleColor: root.iconColor
                    text: LocalizationManager.loc("Estado")
                    trailing: LocalizationManager.loc("Solo en este dispositivo")
                }
            }

            Section {
                header: LocalizationManager.loc("Respaldo y Archivos")
                footer: LocalizationManager.loc("Genera una copia completa de tus datos en formato seguro o restaura e importa transacciones desde archivos CSV, JSON o XML.")
                Row {
                    objectName: "exportRow"
                    enabled: !root.viewModel.isExporting
                    symbol: "arrow.down.doc"
                    text: LocalizationManager.loc("Generar Copia de Seguridad")
                    onClicked: root.viewModel.generateAndShareBackup()
                }
                Row {
                    objectName: "importFileRow"
                    symbol: "square.and.arrow.down"
                    text: LocalizationManager.loc("Importar o Restaurar desde Archivo")
                    onClicked: root.viewModel.showingUnifiedImporter = true
                }
            }

            Section {
                header: LocalizationManager.loc("Zona de Peligro")
                footer: LocalizationManager.loc("Elimina todos los movimientos, cuentas, presupuestos, objetivos y conversaciones con IA, dejando la aplicación totalmente como nueva.")
                Row {
                    objectName: "resetRow"
                    symbol: "trash.fill"
                    tint: Styling.destructiveColor
                    text: LocalizationManager.loc("Restablecer App de Fábrica")
                    onClicked: root.viewModel.showingResetConfirmation = true
                }
            }
        }
    }

    SwipeBackArea {}

    // 1. The written backup, saved where the person chooses.
    ExportShareSheet {
        id: shareSheet
        anchors.fill: parent
        onFinished: root.viewModel.showingShareSheet = false
    }

    // 2. The one picker: a backup to restore or a data file to import.
    AppFileDialog {
        id: picker
        objectName: "unifiedFileDialog"
        title: LocalizationManager.loc("Importar o Restaurar desde Archivo")
        fileMode: FileDialog.OpenFile
        nameFilters: root.viewModel.nameFilters
        startFolder: root.viewModel.startFolder
        onChosen: file => root.viewModel.handleUnifiedFileSelection(file)
        onRejected: root.viewModel.showingUnifiedImporter = false
    }

    Connections {
        target: root.viewModel
        function onShowingShareSheetChanged() {
            if (root.viewModel.showingShareSheet) {
                shareSheet.items = [root.viewModel.documentToExport]
                shareSheet.open()
            }
        }
        function onShowingUnifiedImporterChanged() {
            if (root.viewModel.showingUnifiedImporter)
                picker.show()
        }
    }

    // 3. The backup's preview; confirming restores it.
    Popup {
        objectName: "previewPopup"
        parent: Overlay.overlay
        modal: true
        visible: root.viewModel.showingBackupPreviewSheet
        x: 0
        y: 0
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        padding: 0
        closePolicy: root.viewModel.isRestoring ? Popup.NoAutoClose : Popup.CloseOnEscape
        onClosed: root.viewModel.previewSheetClosed()
        contentItem: BackupImportPreviewSheet {
            model: root.viewModel.previewSheet
        }
    }

    // 4. A failed backup or a restore's outcome.
    DataBackupAlert {
        objectName: "importAlert"
        presented: root.viewModel.showingImportAlert
        titleText: root.viewModel.importAlertTitle
        messageText: root.viewModel.importAlertMessage
        onConfirmed: root.viewModel.showingImportAlert = false
        onDismissed: root.viewModel.showingImportAlert = false
    }

    // 5. The reset's confirmation.
    DataBackupAlert {
        objectName: "resetConfirmation"
        presented: root.viewModel.showingResetConfirmation
        titleText: LocalizationManager.loc("¿Restablecer aplicación?")
        messageText: LocalizationManager.loc("Esta acción eliminará de forma permanente todas tus cuentas, transacciones, objetivos, presupuestos y conversaciones. Esta acción no se puede deshacer.")
        cancelText: LocalizationManager.loc("Cancelar")
        acceptText: LocalizationManager.loc("Restablecer Todo")
        destructive: true
        onConfirmed: root.viewModel.resetApp()
        onDismissed: root.viewModel.showingResetConfirmation = false
    }

    // 6. The reset's outcome; "Aceptar" brings the onboarding after a successful one.
    DataBackupAlert {
        objectName: "resetAlert"
        presented: root.viewModel.showingResetAlert
        titleText: root.viewModel.resetAlertMessage
        messageText: root.viewModel.resetAlertDetail
        onConfirmed: root.viewModel.acceptResetResult()
        onDismissed: root.viewModel.acceptResetResult()
    }

    // 7. What the picked file gave.
    DataBackupAlert {
        objectName: "statusAlert"
        presented: root.viewModel.showingStatusAlert
        titleText: root.viewModel.statusAlertTitle
        messageText: root.viewModel.statusAlertMessage
        onConfirmed: root.viewModel.showingStatusAlert = false
        onDismissed: root.viewModel.showingStatusAlert = false
    }

    // 8. The import screen of a data file.
    ImportScreenSheet {
        parent: Overlay.overlay
        launcher: root.viewModel.importScreen
    }

    // While a picked file is read: dimmed, a card with a spinner and the status, no touches.
    Rectangle {
        objectName: "fileProcessingOverlay"
        parent: Overlay.overlay
        anchors.fill: parent
        visible: root.viewModel.isProcessingFile
        color: Qt.rgba(0, 0, 0, 0.4)
        z: 100
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }
        Rectangle {
            anchors.centerIn: parent
            width: Math.min(card.implicitWidth + 48, parent.width - 80)
            height: card.implicitHeight + 48
            radius: 18
            color: Styling.colorWithOpacity(Styling.fillColor(root.dark), 0.95)
            Column {
                id: card
                anchors.centerIn: parent
                spacing: 16
                BusyIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    running: root.viewModel.isProcessingFile
                    scale: 1.3
                }
                Text {
                    objectName: "fileProcessingStatus"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, root.width - 128)
                    text: root.viewModel.processingStatusText
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: root.dark ? "white" : "black"
                }
            }
        }
    }
}

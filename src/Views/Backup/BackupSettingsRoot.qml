pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Backup
import Cofrelo.Import

// The settings tab's data rows: export a backup, restore one through its preview, import a
// CSV, JSON or XML file through the import screen, the cloud status and the factory reset.
Rectangle {
    id: root
    property BackupSettingsRootModel viewModel: null
    // The accounts screen, pushed on the tab's stack (the app hands it in).
    property Component accountsPage: null
    // The categories screen, pushed the same way.
    property Component categoriesPage: null
    // The appearance screen, pushed the same way.
    property Component appearancePage: null
    property bool dark: Styling.darkAppearance
    readonly property color primaryColor: dark ? "white" : "black"
    readonly property color secondaryColor: dark ? "#99EBEBF5" : "#993C3C43"
    readonly property color themeColor: Styling.color(Styling.themeColorHex)

    color: dark ? "black" : "#F2F2F7"

    component SettingsRow: AbstractButton {
        id: row
        property string symbol
        property color accent: root.themeColor
        property string title
        property string subtitle
        property bool destructive: false
        Layout.fillWidth: true
        leftPadding: 14
        rightPadding: 14
        topPadding: 10
        bottomPadding: 10
        implicitHeight: Math.max(56, implicitContentHeight + topPadding + bottomPadding)
        background: Rectangle {
            radius: 14
            color: row.down ? (root.dark ? "#2C2C2E" : "#E5E5EA") : (root.dark ? "#1C1C1E" : "white")
        }
        contentItem: RowLayout {
            spacing: 12
            Rectangle {
                implicitWidth: 32
                implicitHeight: 32
                radius: 10
                color: Styling.colorWithOpacity(row.destructive ? Styling.destructiveColor : row.accent, 0.16)
                Image {
                    anchors.centerIn: parent
                    source: Styling.symbolSource(row.symbol, row.destructive ? Styling.destructiveColor : row.accent)
                    sourceSize.width: 16
                    sourceSize.height: 16
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: row.title
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: row.destructive ? Styling.destructiveColor : root.primaryColor
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    visible: row.subtitle !== ""
                    text: row.subtitle
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: root.secondaryColor
                    wrapMode: Text.WordWrap
                }
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.DragAndOvershootBounds

        ColumnLayout {
            id: column
            x: 16
            y: 24
            width: parent.width - 32
            spacing: 12

            Text {
                text: LocalizationManager.loc("Datos y respaldo")
                textFormat: Text.PlainText
                font.pixelSize: 28
                font.bold: true
                color: root.primaryColor
            }

            SettingsRow {
                objectName: "accountsRow"
                visible: root.accountsPage !== null
                symbol: "creditcard.fill"
                title: LocalizationManager.loc("Cuentas")
                onClicked: {
                    const stack = root.StackView.view as StackView
                    if (stack)
                        stack.push(root.accountsPage)
                }
            }

            SettingsRow {
                objectName: "categoriesRow"
                visible: root.categoriesPage !== null
                symbol: "tag.fill"
                title: LocalizationManager.loc("Categorías")
                onClicked: {
                    const stack = root.StackView.view as StackView
                    if (stack)
                        stack.push(root.categoriesPage)
                }
            }

            SettingsRow {
                objectName: "appearanceRow"
                visible: root.appearancePage !== null
                symbol: "paintpalette.fill"
                title: LocalizationManager.loc("Personalización y Apariencia")
                onClicked: {
                    const stack = root.StackView.view as StackView
                    if (stack)
                        stack.push(root.appearancePage)
                }
            }

            SettingsRow {
                objectName: "exportRow"
                symbol: "square.and.arrow.up"
                title: LocalizationManager.loc("Exportar respaldo")
                subtitle: LocalizationManager.loc("Guarda una copia de todos tus datos en un archivo.")
                onClicked: {
                    if (root.viewModel.exportBackup()) {
                        shareSheet.items = [root.viewModel.exportedFile]
                        shareSheet.open()
                    }
                }
            }

            SettingsRow {
                objectName: "restoreRow"
                symbol: "square.and.arrow.down"
                title: LocalizationManager.loc("Restaurar desde un respaldo")
                subtitle: LocalizationManager.loc("Reemplaza tus datos con los de un archivo de respaldo.")
                onClicked: openDialog.show()
            }

            SettingsRow {
                objectName: "importFileRow"
                symbol: "doc.text.fill"
                title: LocalizationManager.loc("Importar datos de un archivo")
                subtitle: LocalizationManager.loc("Trae movimientos, cuentas y más desde un archivo CSV, JSON o XML.")
                enabled: !importer.isAnalyzing
                onClicked: importDialog.show()
            }

            SettingsRow {
                objectName: "cloudRow"
                symbol: "icloud.fill"
                title: root.viewModel ? root.viewModel.cloudStatusMessage : ""
                subtitle: root.viewModel ? (root.viewModel.cloudStatusDetail !== root.viewModel.cloudStatusMessage ? root.viewModel.cloudStatusDetail + " · " : "")
                    + LocalizationManager.loc("Última sincronización: ") + root.viewModel.lastSyncText : ""
                enabled: root.viewModel !== null && !root.viewModel.isSyncing
                onClicked: root.viewModel.requestManualSync()
            }

            SettingsRow {
                objectName: "introductionRow"
                symbol: "sparkles"
                title: LocalizationManager.loc("Ver Introducción de Orvik")
                onClicked: root.viewModel.showIntroduction()
            }

            SettingsRow {
                objectName: "resetRow"
                symbol: "trash.fill"
                destructive: true
                title: LocalizationManager.loc("Restablecer la app")
                subtitle: LocalizationManager.loc("Borra tus cuentas, movimientos y demás datos.")
                onClicked: root.viewModel.requestFactoryReset()
            }
        }
    }

    ExportShareSheet {
        id: shareSheet
        anchors.fill: parent
    }

    AppFileDialog {
        id: openDialog
        objectName: "restoreFileDialog"
        title: LocalizationManager.loc("Elegir respaldo")
        fileMode: FileDialog.OpenFile
        nameFilters: ["JSON (*.json)", LocalizationManager.loc("Todos los archivos") + " (*)"]
        startFolder: root.viewModel ? root.viewModel.backupFolder : ""
        onChosen: file => root.viewModel.openBackupFile(file)
    }

    ImportScreenLauncher {
        id: importer
    }

    AppFileDialog {
        id: importDialog
        objectName: "importFileDialog"
        title: LocalizationManager.loc("Elegir archivo para importar")
        fileMode: FileDialog.OpenFile
        nameFilters: [LocalizationManager.loc("Archivos de datos") + " (*.csv *.json *.xml *.txt)", LocalizationManager.loc("Todos los archivos") + " (*)"]
        onChosen: file => importer.openFile(file)
    }

    // The import screen, over the whole window.
    ImportScreenSheet {
        parent: Overlay.overlay
        launcher: importer
    }

    // What the picked file gave: why it could not be read, or what was imported.
    Dialog {
        objectName: "importNotice"
        modal: true
        readonly property string message: importer.errorMessage !== "" ? importer.errorMessage : importer.noticeMessage
        visible: message !== "" && !importer.isPresented
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        width: Math.min(300, root.width - 48)
        padding: 16
        closePolicy: Popup.CloseOnEscape
        onClosed: {
            importer.dismissError()
            importer.dismissNotice()
        }
        contentItem: ColumnLayout {
            spacing: 12
            Text {
                objectName: "importNoticeText"
                Layout.fillWidth: true
                text: importer.errorMessage !== "" ? importer.errorMessage : importer.noticeMessage
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 13
                color: root.primaryColor
            }
            Button {
                Layout.fillWidth: true
                text: LocalizationManager.loc("Aceptar")
                onClicked: {
                    importer.dismissError()
                    importer.dismissNotice()
                }
            }
        }
    }

    // The preview sheet, over the whole tab.
    Popup {
        objectName: "previewPopup"
        modal: true
        visible: root.viewModel !== null && root.viewModel.isPreviewPresented
        x: 0
        y: 0
        width: root.width
        height: root.height
        padding: 0
        closePolicy: Popup.NoAutoClose
        contentItem: BackupImportPreviewSheet {
            model: root.viewModel ? root.viewModel.previewSheet : null
        }
    }

    Dialog {
        objectName: "resetConfirmation"
        modal: true
        visible: root.viewModel !== null && root.viewModel.isResetConfirmationPresented
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        width: Math.min(320, root.width - 48)
        padding: 16
        closePolicy: Popup.CloseOnEscape
        onClosed: {
            if (root.viewModel && root.viewModel.isResetConfirmationPresented)
                root.viewModel.cancelFactoryReset()
        }
        contentItem: ColumnLayout {
            spacing: 12
            Text {
                Layout.fillWidth: true
                text: LocalizationManager.loc("¿Borrar todos los datos?")
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 17
                font.bold: true
                color: root.primaryColor
            }
            Text {
                Layout.fillWidth: true
                text: LocalizationManager.loc("Se eliminarán tus cuentas, movimientos, categorías, objetivos, presupuestos y conversaciones. Esta acción no se puede deshacer.")
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 13
                color: root.primaryColor
            }
            Button {
                objectName: "confirmReset"
                Layout.fillWidth: true
                text: LocalizationManager.loc("Borrar todo")
                palette.buttonText: Styling.destructiveColor
                onClicked: root.viewModel.confirmFactoryReset()
            }
            Button {
                objectName: "cancelReset"
                Layout.fillWidth: true
                text: LocalizationManager.loc("Cancelar")
                onClicked: root.viewModel.cancelFactoryReset()
            }
        }
    }

    Dialog {
        objectName: "alert"
        modal: true
        visible: root.viewModel !== null && root.viewModel.isAlertPresented
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        width: Math.min(300, root.width - 48)
        padding: 16
        closePolicy: Popup.CloseOnEscape
        onClosed: {
            if (root.viewModel && root.viewModel.isAlertPresented)
                root.viewModel.dismissAlert()
        }
        contentItem: ColumnLayout {
            spacing: 12
            Text {
                Layout.fillWidth: true
                text: root.viewModel ? root.viewModel.alertTitle : ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 17
                font.bold: true
                color: root.primaryColor
            }
            Text {
                Layout.fillWidth: true
                text: root.viewModel ? root.viewModel.alertMessage : ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 13
                color: root.primaryColor
            }
            Button {
                Layout.fillWidth: true
                text: LocalizationManager.loc("Aceptar")
                onClicked: root.viewModel.dismissAlert()
            }
        }
    }
}

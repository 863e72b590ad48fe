pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.FormComponents
import Cofrelo.Import

// The import screen's list: the file card and the kinds found, with the bar's Cancel and
// Import; while a run writes, the progress view takes the list's place. The two alerts tell
// the outcome.
Rectangle {
    id: root
    objectName: "importFieldMappingView"
    property ImportMappingModel viewModel: null
    property ImportRunController run: null
    // Pushes the column page of a kind (the sheet's stack does it).
    signal reviewRequested(string kindId)

    property bool dark: Styling.darkAppearance
    readonly property color primaryColor: dark ? "white" : "black"
    readonly property color secondaryColor: dark ? "#99EBEBF5" : "#993C3C43"
    readonly property color cardColor: Styling.cardColor(dark)
    readonly property color orange: dark ? "#FF9F0A" : Styling.warningColor
    readonly property color themeColor: Styling.surfaceThemeColor
    readonly property bool importing: run !== null && run.isImporting

    color: dark ? "black" : Styling.groupedBackgroundColor

    component Symbol: Image {
        property string name
        property color tint
        property real size: 16
        source: Styling.symbolSource(name, tint)
        sourceSize.width: size
        sourceSize.height: size
        width: size
        height: size
        fillMode: Image.PreserveAspectFit
    }

    // The bar: Cancel, the title and Import (N).
    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 52
        z: 1
        GlassNavButton {
            id: cancelButton
            objectName: "importCancel"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: LocalizationManager.loc("Cancelar")
            onClicked: root.run.cancelAndClose()
        }
        ImportBarTitle {
            objectName: "importTitle"
            anchors.verticalCenter: parent.verticalCenter
            room: importButton.x - 8 - (cancelButton.x + cancelButton.width + 8)
            x: Math.max(cancelButton.x + cancelButton.width + 8, Math.min((bar.width - implicitWidth) / 2, importButton.x - 8 - implicitWidth))
            height: bar.height
            text: LocalizationManager.loc("Importar Datos")
            color: root.primaryColor
        }
        GlassNavButton {
            id: importButton
            objectName: "importStart"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: root.run ? root.run.importButtonText : ""
            isProminent: true
            color: root.themeColor
            enabled: root.run !== null && root.run.canStart
            opacity: enabled ? 1 : 0.4
            onClicked: root.run.startReview()
        }
    }

    // The progress view, in the list's place.
    ColumnLayout {
        objectName: "importProgressView"
        visible: root.importing
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 20
        Item { Layout.fillHeight: true }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 40
            Layout.rightMargin: 40
            spacing: 8
            Text {
                text: LocalizationManager.loc("Importando...")
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: root.primaryColor
            }
            ProgressBar {
                objectName: "importProgressBar"
                Layout.fillWidth: true
                from: 0
                to: 1
                value: root.run ? root.run.importProgress : 0
            }
            Text {
                objectName: "importProgressText"
                text: root.run ? root.run.progressText : ""
                textFormat: Text.PlainText
                font.pixelSize: 15
                color: root.secondaryColor
            }
        }
        GlassNavButton {
            objectName: "importProgressCancel"
            Layout.alignment: Qt.AlignHCenter
            text: LocalizationManager.loc("Cancelar")
            color: Styling.destructiveColor
            onClicked: root.run.cancel()
        }
        Item { Layout.fillHeight: true }
    }

    Flickable {
        id: list
        objectName: "importList"
        visible: !root.importing
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        clip: true
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            y: 8
            width: list.width - 32
            spacing: 8

            // The file card.
            Rectangle {
                objectName: "importFileCard"
                Layout.fillWidth: true
                implicitHeight: fileRow.implicitHeight + 24
                radius: 12
                color: root.cardColor
                RowLayout {
                    id: fileRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12
                    Symbol {
                        name: "doc.text.fill"
                        tint: root.themeColor
                        size: 28
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 3
                        Text {
                            objectName: "importFileName"
                            Layout.fillWidth: true
                            text: root.viewModel ? root.viewModel.fileName : ""
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: root.primaryColor
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Text {
                            objectName: "importSummaryLine"
                            Layout.fillWidth: true
                            text: root.viewModel ? root.viewModel.summaryLine : ""
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            color: root.secondaryColor
                            wrapMode: Text.WordWrap
                        }
                    }
                }
            }

            // The file's dates read either way: the person says which, by two of them written out.
            Rectangle {
                objectName: "importDateOrderCard"
                visible: root.viewModel !== null && root.viewModel.asksDateOrder
                Layout.fillWidth: true
                implicitHeight: dateOrderColumn.implicitHeight + 24
                radius: 12
                color: root.cardColor
                ColumnLayout {
                    id: dateOrderColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    spacing: 8
                    Text {
                        Layout.fillWidth: true
                        text: LocalizationManager.loc("Formato de las fechas")
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: root.primaryColor
                        wrapMode: Text.WordWrap
                    }
                    AppSegmentedControl {
                        objectName: "importMainDateOrder"
                        Layout.fillWidth: true
                        options: root.viewModel ? root.viewModel.dateOrderOptions : []
                        current: root.viewModel ? root.viewModel.dateOrderIndex : 0
                        onPicked: value => root.viewModel.dateOrderIndex = value
                    }
                }
            }

            // The account the file's movements go into.
            Rectangle {
                objectName: "importAccountCard"
                visible: root.viewModel !== null && root.viewModel.asksAccount
                Layout.fillWidth: true
                implicitHeight: accountColumn.implicitHeight + 24
                radius: 12
                color: root.cardColor
                ColumnLayout {
                    id: accountColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    spacing: 8
                    Text {
                        Layout.fillWidth: true
                        text: LocalizationManager.loc("Cuenta de los movimientos")
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: root.secondaryColor
                        wrapMode: Text.WordWrap
                    }
                    AppComboBox {
                        objectName: "importAccountPicker"
                        Layout.fillWidth: true
                        model: root.viewModel ? root.viewModel.accountPicker.optionTexts : []
                        currentIndex: root.viewModel ? root.viewModel.accountPicker.index : -1
                        displayText: currentIndex < 0 ? LocalizationManager.loc("Elige una cuenta") : currentText
                        onActivated: index => root.viewModel.accountPicker.index = index
                    }
                    AppTextField {
                        objectName: "importNewAccountName"
                        visible: root.viewModel !== null && root.viewModel.accountPicker.createsAccount
                        Layout.fillWidth: true
                        placeholderText: LocalizationManager.loc("Nombre de la cuenta")
                        text: root.viewModel ? root.viewModel.accountPicker.newAccountName : ""
                        onTextEdited: root.viewModel.accountPicker.newAccountName = text
                    }
                    AppSegmentedControl {
                        objectName: "importNewAccountKind"
                        visible: root.viewModel !== null && root.viewModel.accountPicker.createsAccount
                        Layout.fillWidth: true
                        options: [
                            { value: false, text: LocalizationManager.loc("Débito"), objectName: "importNewAccountDebit" },
                            { value: true, text: LocalizationManager.loc("Tarjeta de Crédito"), objectName: "importNewAccountCard" }
                        ]
                        current: root.viewModel ? root.viewModel.accountPicker.newAccountIsCard : false
                        onPicked: value => root.viewModel.accountPicker.newAccountIsCard = value
                    }
                    ImportNewAccountCurrency {
                        visible: root.viewModel !== null && root.viewModel.accountPicker.createsAccount
                        Layout.fillWidth: true
                        picker: root.viewModel ? root.viewModel.accountPicker : null
                        textColor: root.primaryColor
                        buttonName: "importNewAccountCurrency"
                    }
                }
            }

            // Amounts whose direction the file does not tell: the person says which way they go.
            Rectangle {
                objectName: "importDirectionCard"
                visible: root.viewModel !== null && root.viewModel.asksAmountDirection
                Layout.fillWidth: true
                implicitHeight: directionColumn.implicitHeight + 24
                radius: 12
                color: root.cardColor
                ColumnLayout {
                    id: directionColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 12
                    spacing: 8
                    Text {
                        objectName: "importDirectionQuestion"
                        Layout.fillWidth: true
                        text: root.viewModel ? root.viewModel.amountDirectionQuestion : ""
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: root.primaryColor
                        wrapMode: Text.WordWrap
                    }
                    AppSegmentedControl {
                        objectName: "importDirectionChoice"
                        Layout.fillWidth: true
                        options: [
                            { value: true, text: LocalizationManager.loc("Cargos"), objectName: "importDirectionCharges" },
                            { value: false, text: LocalizationManager.loc("Abonos"), objectName: "importDirectionDeposits" }
                        ]
                        current: root.viewModel ? root.viewModel.amountsAreCharges : true
                        onPicked: value => root.viewModel.amountsAreCharges = value
                    }
                    // Two rows of the file under each answer, as that answer reads them.
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Repeater {
                            model: [
                                { name: "importDirectionChargeExamples", lines: root.viewModel ? root.viewModel.chargeExamples : [] },
                                { name: "importDirectionDepositExamples", lines: root.viewModel ? root.viewModel.depositExamples : [] }
                            ]
                            delegate: ColumnLayout {
                                id: examples
                                required property var modelData
                                objectName: examples.modelData.name
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                Layout.alignment: Qt.AlignTop
                                spacing: 4
                                Repeater {
                                    model: examples.modelData.lines
                                    delegate: Text {
                                        required property string modelData
                                        Layout.fillWidth: true
                                        text: modelData
                                        textFormat: Text.PlainText
                                        font.pixelSize: 12
                                        color: root.secondaryColor
                                        wrapMode: Text.WordWrap
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // The kinds found.
            Item {
                Layout.fillWidth: true
                Layout.topMargin: 16
                implicitHeight: Math.max(foundTitle.implicitHeight, selectAll.implicitHeight)
                Text {
                    id: foundTitle
                    anchors.left: parent.left
                    anchors.leftMargin: 4
                    anchors.right: selectAll.visible ? selectAll.left : parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: LocalizationManager.loc("Datos Encontrados")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: root.secondaryColor
                    elide: Text.ElideRight
                }
                AbstractButton {
                    id: selectAll
                    objectName: "importSelectAll"
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.viewModel !== null && root.viewModel.showsSelectAll
                    contentItem: Text {
                        text: root.viewModel ? root.viewModel.selectAllText : ""
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: root.themeColor
                    }
                    onClicked: root.viewModel.toggleSelectAll()
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: rows.implicitHeight
                radius: 12
                color: root.cardColor
                ColumnLayout {
                    id: rows
                    width: parent.width
                    spacing: 0
                    Repeater {
                        model: root.viewModel ? root.viewModel.entityRows : []
                        delegate: AbstractButton {
                            id: row
                            required property var modelData
                            required property int index
                            objectName: "importEntityRow_" + modelData.id
                            Layout.fillWidth: true
                            leftPadding: 12
                            rightPadding: 12
                            topPadding: 10
                            bottomPadding: 10
                            onClicked: root.reviewRequested(row.modelData.id)
                            background: Rectangle {
                                color: row.down ? (root.dark ? "#2C2C2E" : "#E5E5EA") : "transparent"
                                radius: 12
                                Rectangle {
                                    visible: row.index > 0
                                    x: 62
                                    width: parent.width - x
                                    height: 0.5
                                    color: root.dark ? "#38383A" : "#C6C6C8"
                                }
                            }
                            contentItem: RowLayout {
                                spacing: 12
                                AbstractButton {
                                    objectName: "importEntityToggle_" + row.modelData.id
                                    implicitWidth: 26
                                    implicitHeight: 26
                                    onClicked: root.viewModel.toggleSelection(row.modelData.id)
                                    contentItem: Item {
                                        Symbol {
                                            anchors.centerIn: parent
                                            visible: row.modelData.selected
                                            name: "checkmark.circle.fill"
                                            tint: root.themeColor
                                            size: 24
                                        }
                                        Rectangle {
                                            anchors.centerIn: parent
                                            visible: !row.modelData.selected
                                            width: 21
                                            height: 21
                                            radius: 10.5
                                            color: "transparent"
                                            border.width: 1.8
                                            border.color: Styling.colorWithOpacity(root.secondaryColor, 0.4)
                                        }
                                    }
                                }
                                Rectangle {
                                    implicitWidth: 38
                                    implicitHeight: 38
                                    radius: 10
                                    color: Styling.colorWithOpacity(root.themeColor, row.modelData.selected ? 0.15 : 0.06)
                                    Symbol {
                                        anchors.centerIn: parent
                                        name: row.modelData.icon
                                        tint: row.modelData.selected ? root.themeColor : root.secondaryColor
                                        size: 18
                                    }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 3
                                    RowLayout {
                                        spacing: 6
                                        Text {
                                            text: row.modelData.name
                                            textFormat: Text.PlainText
                                            font.pixelSize: 16
                                            font.weight: row.modelData.selected ? Font.DemiBold : Font.Normal
                                            color: row.modelData.selected ? root.primaryColor : root.secondaryColor
                                        }
                                        Symbol {
                                            visible: row.modelData.warns
                                            name: "exclamationmark.triangle.fill"
                                            tint: root.orange
                                            size: 11
                                        }
                                    }
                                    Text {
                                        objectName: "importEntityDetail_" + row.modelData.id
                                        Layout.fillWidth: true
                                        text: row.modelData.detail
                                        textFormat: Text.PlainText
                                        font.pixelSize: row.modelData.warns ? 11 : 12
                                        color: row.modelData.warns ? root.orange : root.secondaryColor
                                        elide: row.modelData.warns ? Text.ElideRight : Text.ElideNone
                                        maximumLineCount: row.modelData.warns ? 1 : 100
                                        wrapMode: row.modelData.warns ? Text.NoWrap : Text.WordWrap
                                    }
                                }
                                AbstractButton {
                                    objectName: "importEntityReview_" + row.modelData.id
                                    onClicked: root.reviewRequested(row.modelData.id)
                                    contentItem: RowLayout {
                                        spacing: 4
                                        Text {
                                            text: LocalizationManager.loc("Revisar")
                                            textFormat: Text.PlainText
                                            font.pixelSize: 12
                                            font.weight: Font.Medium
                                            color: root.themeColor
                                        }
                                        Symbol {
                                            name: "chevron.right"
                                            tint: Styling.colorWithOpacity(root.secondaryColor, 0.4)
                                            size: 10
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Text {
                Layout.fillWidth: true
                Layout.leftMargin: 4
                Layout.rightMargin: 4
                text: LocalizationManager.loc("Selecciona los tipos de datos que deseas importar a la aplicación.")
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 12
                color: root.secondaryColor
            }
        }
    }

    // The shared currency picker: a pick sets only the new account's currency.
    CurrencyPickerView {
        objectName: "importCurrencySheet"
        visible: root.viewModel !== null && root.viewModel.accountPicker.showingCurrencyPicker
        anchors.fill: parent
        z: 5
        selectedCurrencyCode: root.viewModel ? root.viewModel.accountPicker.newAccountCurrency : ""
        onChosen: code => root.viewModel.accountPicker.pickCurrency(code)
        onDismissed: root.viewModel.accountPicker.showingCurrencyPicker = false
    }

    // The two outcomes, in the app's alert.
    AppAlert {
        objectName: "importErrorAlert"
        shown: root.run !== null && root.run.showingErrorAlert
        closePolicy: Popup.CloseOnEscape
        title: LocalizationManager.loc("Error al importar")
        message: root.run ? root.run.errorMessage : ""
        messageName: "importErrorText"
        buttons: [{ "name": "importErrorOk", "text": LocalizationManager.loc("Aceptar"), "action": () => root.run.dismissError() }]
        onDismissed: if (root.run && root.run.showingErrorAlert) root.run.dismissError()
    }

    AppAlert {
        objectName: "importSuccessAlert"
        shown: root.run !== null && root.run.showingSuccessAlert
        closePolicy: Popup.CloseOnEscape
        title: root.run ? root.run.successTitle : ""
        message: root.run ? root.run.successMessage : ""
        messageName: "importSuccessText"
        // Its one button confirms, Escape too.
        buttons: [{ "name": "importSuccessOk", "text": LocalizationManager.loc("Aceptar"), "action": () => root.run.confirmSuccess() }]
        onDismissed: if (root.run && root.run.showingSuccessAlert) root.run.confirmSuccess()
    }
}

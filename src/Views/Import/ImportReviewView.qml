pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.FormComponents
import Cofrelo.Import

// "Revisar Importación": the counts, the account, the questions the file leaves open (the order
// of its dates, the direction of its amounts), the first movements with a switch and a
// duplicate badge each, and "Importar"; while the run is on, its progress and "Cancelar".
Rectangle {
    id: root
    objectName: "importReviewView"
    property ImportReviewViewModel viewModel: null
    property bool dark: Styling.darkAppearance
    readonly property color primaryColor: dark ? "white" : "black"
    readonly property color secondaryColor: dark ? "#99EBEBF5" : "#993C3C43"
    readonly property color cardColor: Styling.cardColor(dark)
    readonly property color orange: dark ? "#FF9F0A" : Styling.warningColor
    readonly property bool importing: viewModel !== null && viewModel.isImporting

    color: dark ? "black" : Styling.groupedBackgroundColor

    // The bar: "Cancelar" closes the screen, the title in the middle.
    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 56
        GlassNavButton {
            id: closeButton
            objectName: "importReviewClose"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            color: root.primaryColor
            text: LocalizationManager.loc("Cancelar")
            onClicked: root.viewModel.close()
        }
        // Centred in the bar, or beside the button when the smallest window has no room for that.
        Text {
            objectName: "importReviewTitle"
            readonly property real room: bar.width - closeButton.x - closeButton.width - 8 - 12
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, room)
            x: Math.max((bar.width - width) / 2, closeButton.x + closeButton.width + 8)
            elide: Text.ElideRight
            text: LocalizationManager.loc("Revisar Importación")
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: root.primaryColor
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: bar.height
        visible: !root.importing
        spacing: 12

        // The questions and the rows scroll as one, so the rows get the room the questions leave.
        Flickable {
            id: list
            objectName: "importReviewList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: content
                width: list.width
                spacing: 12
                // The counts.
                Rectangle {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    implicitHeight: summary.implicitHeight + 24
                    radius: 12
                    color: root.cardColor
                    ColumnLayout {
                        id: summary
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 6
                        Text {
                            objectName: "importReviewTotal"
                            text: LocalizationManager.loc("Total de registros:") + " " + (root.viewModel ? root.viewModel.totalCount : 0)
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            color: root.primaryColor
                        }
                        Text {
                            objectName: "importReviewSelected"
                            text: LocalizationManager.loc("Seleccionados:") + " " + (root.viewModel ? root.viewModel.selectedCount : 0)
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            color: root.primaryColor
                        }
                        Text {
                            objectName: "importReviewWarnings"
                            visible: root.viewModel !== null && root.viewModel.warningCount > 0
                            text: LocalizationManager.loc("Advertencias:") + " " + (root.viewModel ? root.viewModel.warningCount : 0)
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            color: root.orange
                        }
                        Text {
                            objectName: "importReviewStoredNotice"
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: root.viewModel ? root.viewModel.storedNotice : ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 15
                            color: root.primaryColor
                        }
                        Text {
                            objectName: "importReviewRateNotice"
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: root.viewModel ? root.viewModel.rateNotice : ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 15
                            color: root.orange
                        }
                        Text {
                            objectName: "importReviewCurrencyNotice"
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: root.viewModel ? root.viewModel.currencyNotice : ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 15
                            color: root.orange
                        }
                        Text {
                            objectName: "importReviewApproximateRateNotice"
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: root.viewModel ? root.viewModel.approximateRateNotice : ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 15
                            color: root.orange
                        }
                    }
                }

                // The account the movements go into.
                Rectangle {
                    objectName: "importReviewAccountCard"
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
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
                            objectName: "importReviewAccountPicker"
                            Layout.fillWidth: true
                            model: root.viewModel ? root.viewModel.accountPicker.optionTexts : []
                            currentIndex: root.viewModel ? root.viewModel.accountPicker.index : -1
                            displayText: currentIndex < 0 ? LocalizationManager.loc("Elige una cuenta") : currentText
                            onActivated: index => root.viewModel.accountPicker.index = index
                        }
                        AppTextField {
                            objectName: "importReviewNewAccountName"
                            visible: root.viewModel !== null && root.viewModel.accountPicker.createsAccount
                            Layout.fillWidth: true
                            placeholderText: LocalizationManager.loc("Nombre de la cuenta")
                            text: root.viewModel ? root.viewModel.accountPicker.newAccountName : ""
                            onTextEdited: root.viewModel.accountPicker.newAccountName = text
                        }
                        AppSegmentedControl {
                            objectName: "importReviewNewAccountKind"
                            visible: root.viewModel !== null && root.viewModel.accountPicker.createsAccount
                            Layout.fillWidth: true
                            options: [
                                { value: false, text: LocalizationManager.loc("Débito"), objectName: "importReviewNewAccountDebit" },
                                { value: true, text: LocalizationManager.loc("Tarjeta de Crédito"), objectName: "importReviewNewAccountCard" }
                            ]
                            current: root.viewModel ? root.viewModel.accountPicker.newAccountIsCard : false
                            onPicked: value => root.viewModel.accountPicker.newAccountIsCard = value
                        }
                        ImportNewAccountCurrency {
                            visible: root.viewModel !== null && root.viewModel.accountPicker.createsAccount
                            Layout.fillWidth: true
                            picker: root.viewModel ? root.viewModel.accountPicker : null
                            textColor: root.primaryColor
                            buttonName: "importReviewNewAccountCurrency"
                        }
                    }
                }

                // Amounts whose sign does not tell their currency: the person says which.
                ImportCurrencyQuestionCards {
                    objectName: "importReviewCurrencyQuestions"
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    questions: root.viewModel ? root.viewModel.currencyQuestions : null
                    cardColor: root.cardColor
                    primaryColor: root.primaryColor
                }

                // The file's dates read either way: the person says which, by two of them written out.
                Rectangle {
                    objectName: "importReviewDateOrderCard"
                    visible: root.viewModel !== null && root.viewModel.asksDateOrder
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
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
                            objectName: "importReviewDateOrderTitle"
                            Layout.fillWidth: true
                            text: LocalizationManager.loc("Formato de las fechas")
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: root.primaryColor
                            wrapMode: Text.WordWrap
                        }
                        AppSegmentedControl {
                            objectName: "importReviewDateOrder"
                            Layout.fillWidth: true
                            options: root.viewModel ? root.viewModel.dateOrderOptions : []
                            current: root.viewModel ? root.viewModel.dateOrderIndex : 0
                            onPicked: value => root.viewModel.dateOrderIndex = value
                        }
                    }
                }

                // Amounts whose direction the file does not tell: the person says which way they go.
                Rectangle {
                    objectName: "importReviewDirectionCard"
                    visible: root.viewModel !== null && root.viewModel.asksAmountDirection
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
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
                            objectName: "importReviewDirectionQuestion"
                            Layout.fillWidth: true
                            text: root.viewModel ? root.viewModel.amountDirectionQuestion : ""
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: root.primaryColor
                            wrapMode: Text.WordWrap
                        }
                        AppSegmentedControl {
                            objectName: "importReviewDirectionChoice"
                            Layout.fillWidth: true
                            options: [
                                { value: true, text: LocalizationManager.loc("Cargos"), objectName: "importReviewDirectionCharges" },
                                { value: false, text: LocalizationManager.loc("Abonos"), objectName: "importReviewDirectionDeposits" }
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
                                    { name: "importReviewDirectionChargeExamples", lines: root.viewModel ? root.viewModel.chargeExamples : [] },
                                    { name: "importReviewDirectionDepositExamples", lines: root.viewModel ? root.viewModel.depositExamples : [] }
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

                Text {
                    objectName: "importReviewPreviewHeader"
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    text: LocalizationManager.loc("Vista previa (máx. 100 filas)")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: root.secondaryColor
                    elide: Text.ElideRight
                }
                // The shown rows (a hundred at most), each drawn at once.
                Column {
                    Layout.fillWidth: true
                    spacing: 1
                    Repeater {
                        model: root.viewModel ? root.viewModel.rows : null
                        delegate: ImportReviewRow {
                            id: rowItem
                            width: list.width - 32
                            x: 16
                            color: root.cardColor
                            primaryColor: root.primaryColor
                            secondaryColor: root.secondaryColor
                            cautionColor: root.orange
                            onToggled: on => root.viewModel.setSelected(rowItem.index, on)
                        }
                    }
                }
            }
        }

        GlassNavButton {
            objectName: "importReviewStart"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 16
            isProminent: true
            color: root.primaryColor
            enabled: root.viewModel !== null && root.viewModel.canImport
            opacity: enabled ? 1 : 0.4
            text: root.viewModel ? root.viewModel.importButtonText : ""
            onClicked: root.viewModel.startImport()
        }
    }

    // The run under way.
    ColumnLayout {
        objectName: "importReviewProgress"
        visible: root.importing
        anchors.centerIn: parent
        width: parent.width - 64
        spacing: 16
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: LocalizationManager.loc("Importando transacciones...")
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: root.primaryColor
        }
        ProgressBar {
            Layout.fillWidth: true
            from: 0
            to: 1
            value: root.viewModel ? root.viewModel.progress : 0
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: root.viewModel ? root.viewModel.progressText : ""
            textFormat: Text.PlainText
            font.pixelSize: 15
            color: root.secondaryColor
        }
        GlassNavButton {
            objectName: "importReviewCancelRun"
            Layout.alignment: Qt.AlignHCenter
            text: LocalizationManager.loc("Cancelar")
            color: Styling.destructiveColor
            onClicked: root.viewModel.cancelImport()
        }
    }

    // The shared currency picker: a pick sets only the new account's currency.
    CurrencyPickerView {
        objectName: "importReviewCurrencySheet"
        visible: root.viewModel !== null && root.viewModel.accountPicker.showingCurrencyPicker
        anchors.fill: parent
        z: 5
        selectedCurrencyCode: root.viewModel ? root.viewModel.accountPicker.newAccountCurrency : ""
        onChosen: code => root.viewModel.accountPicker.pickCurrency(code)
        onDismissed: root.viewModel.accountPicker.showingCurrencyPicker = false
    }

    AppAlert {
        objectName: "importReviewErrorAlert"
        shown: root.viewModel !== null && root.viewModel.showingErrorAlert
        closePolicy: Popup.CloseOnEscape
        title: LocalizationManager.loc("Error al importar")
        message: root.viewModel ? root.viewModel.errorMessage : ""
        messageName: "importReviewErrorText"
        onClosed: {
            if (root.viewModel)
                root.viewModel.showingErrorAlert = false
        }
        buttons: [{ "text": LocalizationManager.loc("Aceptar"), "action": () => root.viewModel.showingErrorAlert = false }]
    }
}

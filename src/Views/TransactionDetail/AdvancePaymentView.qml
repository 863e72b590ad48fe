pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.TransactionDetail

// "Adelantar Pago": the amount in the purchase's currency with its limit, the source account,
// the settled notice, "Cancelar" and "Guardar".
Item {
    id: root
    objectName: "advancePaymentView"
    property AdvancePaymentViewModel viewModel: null
    property bool dark: Styling.darkAppearance
    readonly property color textColor: dark ? "white" : Styling.primaryTextColor
    readonly property var vm: viewModel

    RowLayout {
        id: toolbar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        GlassNavButton {
            objectName: "advanceCancel"
            text: LocalizationManager.loc("Cancelar")
            onClicked: root.vm.cancel()
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: LocalizationManager.loc("Adelantar Pago")
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.bold: true
            color: root.textColor
        }
        GlassNavButton {
            objectName: "advanceSave"
            text: LocalizationManager.loc("Guardar")
            enabled: root.vm !== null && root.vm.canSave
            opacity: enabled ? 1 : 0.4
            onClicked: root.vm.save()
        }
    }

    ColumnLayout {
        anchors.top: toolbar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 20
        spacing: 10

        Text {
            text: LocalizationManager.loc("Monto a adelantar")
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Styling.secondaryTextColor
        }
        RowLayout {
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 4
            Text {
                text: root.vm ? root.vm.currencySymbol : ""
                textFormat: Text.PlainText
                font.pixelSize: 34
                font.bold: true
                color: Styling.warningColor
            }
            TextField {
                id: amountField
                objectName: "advanceAmountField"
                Layout.fillWidth: true
                placeholderText: "0.00"
                text: root.vm ? root.vm.amountString : ""
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                font.pixelSize: 34
                font.bold: true
                color: Styling.warningColor
                background: null
                focus: true
                onTextEdited: root.vm.amountString = text
            }
        }
        Text {
            objectName: "advanceHint"
            Layout.fillWidth: true
            text: root.vm ? root.vm.hintText : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            color: Styling.secondaryTextColor
        }

        Text {
            Layout.topMargin: 12
            text: LocalizationManager.loc("Cuenta de Origen")
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Styling.secondaryTextColor
        }
        AppComboBox {
            id: accountPicker
            objectName: "advanceAccountPicker"
            Layout.fillWidth: true
            displayText: currentIndex > 0 ? currentText : LocalizationManager.loc("Selecciona una cuenta")
            model: {
                const names = [LocalizationManager.loc("Selecciona una cuenta")]
                for (const a of (root.vm ? root.vm.accounts : []))
                    names.push(a.name)
                return names
            }
            currentIndex: root.vm ? root.vm.selectedAccountIndex + 1 : 0
            onActivated: index => root.vm.selectedAccountIndex = index - 1
        }
        Text {
            objectName: "advanceConversionMessage"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.vm ? root.vm.conversionMessage : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            color: Styling.destructiveColor
        }
        Text {
            objectName: "advanceSettled"
            Layout.topMargin: 12
            Layout.fillWidth: true
            visible: root.vm !== null && root.vm.isSettled
            text: LocalizationManager.loc("Esta compra ya ha sido liquidada por completo.")
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 15
            color: Styling.positiveColor
        }
        Text {
            objectName: "advanceError"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.vm ? root.vm.errorMessage : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 13
            color: Styling.destructiveColor
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Editors

// Minimal movement form: every value lives in the view-model; this file only lays it out.
Page {
    id: root
    required property var viewModel
    width: 390
    height: 844

    Component.onCompleted: viewModel.onAppear()

    header: ToolBar {
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "cancelButton"
                text: LocalizationManager.loc("Cancelar")
                onClicked: root.viewModel.dismiss()
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.viewModel.isEditing ? LocalizationManager.loc("Editar Movimiento") : LocalizationManager.loc("Nuevo Movimiento")
                font.bold: true
            }
            ToolButton {
                objectName: "saveButton"
                text: LocalizationManager.loc("Guardar")
                enabled: root.viewModel.canSave
                onClicked: root.viewModel.evaluateDateChangeAndSave()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Label {
            objectName: "errorLabel"
            Layout.fillWidth: true
            visible: root.viewModel.errorMessage.length > 0
            text: root.viewModel.errorMessage
            color: Styling.destructiveColor
            wrapMode: Text.WordWrap
        }

        ComboBox {
            objectName: "typeBox"
            Layout.fillWidth: true
            model: ["Gasto", "Ingreso", "Transferencia"]
            displayText: LocalizationManager.loc(root.viewModel.type)
            currentIndex: model.indexOf(root.viewModel.type)
            onActivated: index => root.viewModel.type = model[index]
        }

        TextField {
            objectName: "amountField"
            Layout.fillWidth: true
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            placeholderText: root.viewModel.transactionCurrency
            text: root.viewModel.amountString
            onTextEdited: root.viewModel.amountString = text
        }

        TextField {
            objectName: "titleField"
            Layout.fillWidth: true
            placeholderText: LocalizationManager.loc("Descripción (ej. Supermercado, Cine)")
            text: root.viewModel.title
            onTextEdited: root.viewModel.title = text
        }

        ComboBox {
            objectName: "accountBox"
            Layout.fillWidth: true
            model: root.viewModel.accountNames
            currentIndex: root.viewModel.selectedAccountIndex
            onActivated: index => root.viewModel.selectedAccountIndex = index
        }

        Switch {
            objectName: "reminderSwitch"
            text: LocalizationManager.loc("Recordatorio de Pago")
            checked: root.viewModel.hasReminders
            onToggled: root.viewModel.hasReminders = checked
        }

        Item { Layout.fillHeight: true }
    }

    Dialog {
        objectName: "dateChangeDialog"
        anchors.centerIn: parent
        width: parent.width - 32
        modal: true
        visible: root.viewModel.showingBackwardAlert || root.viewModel.showingSameMonthAlert || root.viewModel.showingForwardAlert
        title: root.viewModel.showingForwardAlert ? LocalizationManager.loc("Modificar fecha de inicio")
             : root.viewModel.showingBackwardAlert ? LocalizationManager.loc("Cambio de Fecha")
             : LocalizationManager.loc("Trasladar Movimientos")

        ColumnLayout {
            anchors.fill: parent
            Button {
                visible: !root.viewModel.showingForwardAlert
                text: LocalizationManager.loc("Aceptar")
                onClicked: root.viewModel.acceptDateChangeAlert()
            }
            Button {
                visible: root.viewModel.showingForwardAlert
                text: LocalizationManager.loc("Eliminar pagos anteriores")
                onClicked: root.viewModel.deletePreviousPaymentsAndSave()
            }
            Button {
                visible: root.viewModel.showingForwardAlert
                text: LocalizationManager.loc("Mantener pagos anteriores")
                onClicked: root.viewModel.keepPreviousPaymentsAndSave()
            }
            Button {
                text: LocalizationManager.loc("Cancelar")
                onClicked: root.viewModel.cancelDateChange()
            }
        }
    }
}

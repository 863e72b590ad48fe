import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Editors

// Minimal account form: every value lives in the view-model; this file only lays it out.
Page {
    id: root
    required property var viewModel
    width: 390
    height: 844

    Component.onCompleted: viewModel.fillFormOnAppear()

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
                text: root.viewModel.isEditing ? LocalizationManager.loc("Editar Cuenta") : LocalizationManager.loc("Nueva Cuenta")
                font.bold: true
            }
            ToolButton {
                objectName: "saveButton"
                text: LocalizationManager.loc("Guardar")
                enabled: !root.viewModel.isSaveDisabled
                onClicked: root.viewModel.saveAccount()
            }
        }
    }

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: parent.width
            spacing: 12

            Label {
                objectName: "errorLabel"
                Layout.fillWidth: true
                Layout.margins: 16
                visible: root.viewModel.errorMessage.length > 0
                text: root.viewModel.errorMessage
                color: Styling.destructiveColor
                wrapMode: Text.WordWrap
            }

            TextField {
                objectName: "nameField"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                placeholderText: LocalizationManager.loc("Nombre de la cuenta")
                text: root.viewModel.name
                onTextEdited: root.viewModel.name = text
            }

            ComboBox {
                objectName: "typeBox"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                model: root.viewModel.accountTypes
                displayText: root.viewModel.accountTypeDisplayName(root.viewModel.accountType)
                currentIndex: root.viewModel.accountTypes.indexOf(root.viewModel.accountType)
                onActivated: index => root.viewModel.accountType = root.viewModel.accountTypes[index]
            }

            TextField {
                objectName: "amountField"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                text: root.viewModel.mainAmountText
                onTextEdited: root.viewModel.mainAmountText = text
                onActiveFocusChanged: root.viewModel.isMainAmountFocused = activeFocus
            }

            Label {
                Layout.leftMargin: 16
                text: LocalizationManager.loc("Moneda") + ": " + root.viewModel.currencyCode
            }

            Switch {
                objectName: "defaultSwitch"
                Layout.leftMargin: 16
                text: LocalizationManager.loc("Cuenta principal")
                checked: root.viewModel.isDefault
                onToggled: root.viewModel.isDefault = checked
            }

            Switch {
                objectName: "hiddenSwitch"
                Layout.leftMargin: 16
                text: LocalizationManager.loc("Ocultar cuenta")
                checked: root.viewModel.isHidden
                onToggled: root.viewModel.isHidden = checked
            }

            Button {
                objectName: "deleteButton"
                Layout.leftMargin: 16
                visible: root.viewModel.isEditing
                text: LocalizationManager.loc("Eliminar Cuenta")
                onClicked: root.viewModel.showingDeleteConfirmation = true
            }
        }
    }

    Dialog {
        objectName: "deleteDialog"
        anchors.centerIn: parent
        width: parent.width - 32
        modal: true
        visible: root.viewModel.showingDeleteConfirmation
        title: root.viewModel.deleteConfirmationTitle
        onClosed: root.viewModel.showingDeleteConfirmation = false

        ColumnLayout {
            anchors.fill: parent
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: LocalizationManager.loc("Eliminar esta cuenta borrará permanentemente todos sus movimientos asociados y modificará tus balances acumulados. Si solo deseas dejar de ver la cuenta y conservar tus registros históricos, elige 'Ocultar cuenta'.")
            }
            Button {
                text: LocalizationManager.loc("Ocultar cuenta (Recomendado)")
                onClicked: root.viewModel.hideEditedAccount()
            }
            Button {
                text: LocalizationManager.loc("Eliminar cuenta y movimientos")
                onClicked: root.viewModel.deleteEditedAccount()
            }
            Button {
                text: LocalizationManager.loc("Cancelar")
                onClicked: root.viewModel.showingDeleteConfirmation = false
            }
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Components

// The list's hide and delete confirmations: the movement alert, the recurring and instalment
// option dialogs and the receipt deletion alert. Each shows while its flag is up and its
// payload is kept; the buttons call the actions, which do the work.
Item {
    id: root
    property var actions: null
    property bool dark: Styling.darkAppearance

    component ConfirmDialog: Dialog {
        id: dialog
        property string message
        // [{ text, destructive, action }]
        property var buttons: []
        property bool shown: false
        signal dismissedWithoutChoice()
        property bool chosen: false

        modal: true
        visible: shown
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        width: Math.min(300, root.width - 48)
        padding: 16
        onAboutToShow: chosen = false
        onClosed: {
            if (!chosen)
                dismissedWithoutChoice()
        }
        contentItem: ColumnLayout {
            spacing: 12
            Text {
                Layout.fillWidth: true
                text: dialog.message
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 13
                color: root.dark ? "white" : Styling.primaryTextColor
            }
            Repeater {
                model: dialog.buttons
                Button {
                    required property var modelData
                    Layout.fillWidth: true
                    objectName: "dialogButton_" + modelData.text
                    text: modelData.text
                    palette.buttonText: modelData.destructive ? Styling.destructiveColor : (root.dark ? "white" : Styling.linkColor)
                    onClicked: {
                        dialog.chosen = true
                        dialog.close()
                        modelData.action()
                    }
                }
            }
        }
    }

    ConfirmDialog {
        objectName: "deleteAlert"
        title: root.actions ? root.actions.deleteAlertTitle : ""
        message: root.actions ? root.actions.deleteAlertMessage : ""
        shown: root.actions !== null && root.actions.showingDeleteConfirmation && root.actions.hasTransactionToDelete
        buttons: [
            { text: root.actions ? root.actions.deleteAlertButton : "", destructive: true, action: () => root.actions.confirmDeleteAlert() },
            { text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.actions.showingDeleteConfirmation = false },
        ]
        onDismissedWithoutChoice: root.actions.showingDeleteConfirmation = false
    }

    ConfirmDialog {
        objectName: "fixedOptions"
        title: LocalizationManager.loc("Movimiento Recurrente")
        message: LocalizationManager.loc("¿Qué deseas hacer con este cobro recurrente?")
        shown: root.actions !== null && root.actions.showingFixedOptions && root.actions.hasTransactionToDelete
        buttons: [
            { text: LocalizationManager.loc("Ocultar solo este mes"), destructive: true, action: () => root.actions.hideSelectedOccurrenceDay() },
            { text: LocalizationManager.loc("Detener este y futuros"), destructive: true, action: () => root.actions.endSelectedSeries() },
            { text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.actions.showingFixedOptions = false },
        ]
        onDismissedWithoutChoice: root.actions.showingFixedOptions = false
    }

    ConfirmDialog {
        objectName: "installmentOptions"
        title: LocalizationManager.loc("Eliminar Cuota a Plazos")
        message: LocalizationManager.loc("Esta transacción es un pago a plazos. ¿Qué deseas hacer?")
        shown: root.actions !== null && root.actions.showingInstallmentOptions && root.actions.hasTransactionToDelete
        buttons: [
            { text: LocalizationManager.loc("Eliminar todos los registros"), destructive: true, action: () => root.actions.deleteSelectedPurchase() },
            { text: LocalizationManager.loc("Eliminar únicamente movimientos futuros"), destructive: true, action: () => root.actions.truncateSelectedPurchase() },
            { text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.actions.showingInstallmentOptions = false },
        ]
        onDismissedWithoutChoice: root.actions.showingInstallmentOptions = false
    }

    ConfirmDialog {
        objectName: "ticketAlert"
        title: LocalizationManager.loc("Eliminar Ticket")
        message: root.actions ? root.actions.ticketAlertMessage : ""
        shown: root.actions !== null && root.actions.showingTicketDeleteAlert && root.actions.hasTicketToDelete
        buttons: [
            { text: LocalizationManager.loc("Eliminar ticket completo"), destructive: true, action: () => root.actions.deleteSelectedTicket() },
            { text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.actions.showingTicketDeleteAlert = false },
        ]
        onDismissedWithoutChoice: root.actions.showingTicketDeleteAlert = false
    }
}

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

    // The app's alert; its buttons are named "dialogButton_" and their text.
    component ConfirmDialog: AppAlert {
        signal dismissedWithoutChoice()
        onDismissed: dismissedWithoutChoice()
        property var choices: []
        buttons: choices.map(choice => Object.assign({ "name": "dialogButton_" + choice.text }, choice))
    }

    ConfirmDialog {
        objectName: "deleteAlert"
        title: root.actions ? root.actions.deleteAlertTitle : ""
        message: root.actions ? root.actions.deleteAlertMessage : ""
        shown: root.actions !== null && root.actions.showingDeleteConfirmation && root.actions.hasTransactionToDelete
        choices: [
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
        choices: [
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
        choices: [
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
        choices: [
            { text: LocalizationManager.loc("Eliminar ticket completo"), destructive: true, action: () => root.actions.deleteSelectedTicket() },
            { text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.actions.showingTicketDeleteAlert = false },
        ]
        onDismissedWithoutChoice: root.actions.showingTicketDeleteAlert = false
    }
}

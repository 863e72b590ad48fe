import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Categories
import Cofrelo.Components
import Cofrelo.Editors
import Cofrelo.TransactionDetail

// The movement detail: toolbar, header card, the action buttons, and every sheet and dialog
// of the screen bound to its flag on the section of the view-model that owns it.
Item {
    id: root
    objectName: "transactionDetailView"
    property TransactionDetailViewModel viewModel: null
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
            objectName: "closeButton"
            text: LocalizationManager.loc("Cerrar")
            onClicked: root.vm.close()
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: LocalizationManager.loc("Detalle de Movimiento")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 17
            font.bold: true
            color: root.textColor
        }
        GlassNavButton {
            objectName: "editButton"
            text: LocalizationManager.loc("Editar")
            isProminent: true
            onClicked: root.vm.actions.showingEditSheet = true
        }
    }

    Flickable {
        id: scroller
        objectName: "detailScroller"
        anchors.top: toolbar.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true

        ColumnLayout {
            id: column
            width: scroller.width
            spacing: 20

            TransactionDetailHeaderCard {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 10
                viewModel: root.vm
            }

            TransactionDetailDetailsCard {
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                viewModel: root.vm
                dark: root.dark
            }

            Text {
                objectName: "detailError"
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                visible: root.vm !== null && root.vm.errorMessage.length > 0
                text: root.vm ? root.vm.errorMessage : ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 14
                color: Styling.destructiveColor
            }

            TransactionDetailActionsCard {
                Layout.fillWidth: true
                Layout.topMargin: 10
                viewModel: root.vm
                dark: root.dark
            }
        }
    }

    // The sheet contents are handed to the presenters' loaders; they reach this file's ids
    // through its context.
    // qmllint disable unqualified
    SheetPresenter {
        id: editorSheet
        objectName: "editorSheet"
        anchors.fill: parent
        presented: root.vm !== null && root.vm.actions.showingEditSheet && root.vm.actions.editor !== null
        interactiveDismissEnabled: !root.editorHasDraft
        onAttemptedDismiss: if (root.editorHasDraft) discardDraftAlert.open()
        onCloseRequested: root.vm.actions.showingEditSheet = false
        contentComponent: Component {
            AddTransactionView {
                viewModel: root.vm.actions.editor
                width: editorSheet.areaWidth
                height: editorSheet.sheetHeight - 14
                background: null
            }
        }
    }

    // Esc or a tap beside the editor holding typed changes asks before dropping them.
    readonly property bool editorHasDraft: root.vm !== null && root.vm.actions.editorHasUnsavedChanges
    DiscardChangesAlert {
        id: discardDraftAlert
        onDiscarded: root.vm.actions.showingEditSheet = false
    }

    SheetPresenter {
        id: advanceSheet
        objectName: "advanceSheet"
        anchors.fill: parent
        presented: root.vm !== null && root.vm.actions.showingAdvancePaymentSheet && root.vm.actions.advancePayment !== null
        onCloseRequested: root.vm.actions.showingAdvancePaymentSheet = false
        contentComponent: Component {
            AdvancePaymentView {
                viewModel: root.vm.actions.advancePayment as AdvancePaymentViewModel
                width: advanceSheet.areaWidth
                height: advanceSheet.sheetHeight - 14
            }
        }
    }
    // qmllint enable unqualified

    // "Editar categoría": the shown category in the category editor.
    AddCategorySheet {
        objectName: "categoryEditorSheet"
        presented: root.vm !== null && root.vm.details.categoryToEdit !== ""
        categoryId: root.vm ? root.vm.details.categoryToEdit : ""
        onSaved: root.vm.details.clearCategoryToEdit()
        onDeleted: root.vm.details.clearCategoryToEdit()
        onClosed: root.vm.details.clearCategoryToEdit()
    }

    DetailAlert {
        objectName: "variableDeleteAlert"
        title: LocalizationManager.loc("Eliminar Gasto Variable")
        message: root.vm ? root.vm.removal.variableDeleteMessage : ""
        shown: root.vm !== null && root.vm.removal.showingVariableDeleteAlert
        buttons: [
            { text: LocalizationManager.loc("Eliminar"), destructive: true, action: () => root.vm.removal.deleteVariableExpenseRecord() },
            { text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.vm.removal.showingVariableDeleteAlert = false },
        ]
        onDismissed: root.vm.removal.showingVariableDeleteAlert = false
    }

    DetailAlert {
        objectName: "deleteConfirmation"
        title: LocalizationManager.loc("¿Eliminar este movimiento?")
        message: root.vm ? root.vm.removal.deleteConfirmationMessage : ""
        shown: root.vm !== null && root.vm.removal.showingDeleteConfirmation
        buttons: [
            { text: LocalizationManager.loc("Eliminar Movimiento"), destructive: true, action: () => root.vm.removal.deleteTransactionRecord() },
            { text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.vm.removal.showingDeleteConfirmation = false },
        ]
        onDismissed: root.vm.removal.showingDeleteConfirmation = false
    }

    DetailAlert {
        objectName: "installmentDeleteOptions"
        title: LocalizationManager.loc("Eliminar Cuota a Plazos")
        message: LocalizationManager.loc("¿Deseas eliminar todo el historial de la compra o sólo las cuotas pendientes futuras?")
        shown: root.vm !== null && root.vm.removal.showingInstallmentDeleteOptions
        buttons: [
            { text: LocalizationManager.loc("Eliminar todos los registros"), destructive: true, action: () => root.vm.removal.deleteTransactionRecord() },
            { text: LocalizationManager.loc("Eliminar únicamente movimientos futuros"), destructive: true, action: () => root.vm.removal.deleteOnlyFuture() },
            { text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.vm.removal.showingInstallmentDeleteOptions = false },
        ]
        onDismissed: root.vm.removal.showingInstallmentDeleteOptions = false
    }

    DetailAlert {
        objectName: "stopFixedAlert"
        title: LocalizationManager.loc("Detener Movimiento Recurrente")
        message: LocalizationManager.loc("Puedes detener la recurrencia desde hoy o desde una fecha anterior (ej. si no se pagó o se canceló antes), o eliminar toda la serie.")
        shown: root.vm !== null && root.vm.removal.showingStopFixedAlert
        buttons: {
            const list = [{ text: LocalizationManager.loc("Detener a partir de hoy"), destructive: true, action: () => root.vm.removal.stopFromToday() }]
            if (root.vm && root.vm.removal.stopFromTargetText.length > 0)
                list.push({ text: root.vm.removal.stopFromTargetText, destructive: true, action: () => root.vm.removal.stopFromTarget() })
            list.push({ text: LocalizationManager.loc("Elegir fecha de cancelación..."), destructive: false, action: () => root.vm.removal.chooseStopDate() })
            list.push({ text: LocalizationManager.loc("Eliminar todo por completo"), destructive: true, action: () => root.vm.removal.deleteTransactionRecord() })
            list.push({ text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.vm.removal.showingStopFixedAlert = false })
            return list
        }
        onDismissed: root.vm.removal.showingStopFixedAlert = false
    }

    DetailAlert {
        objectName: "confirmDateDialog"
        title: root.vm ? root.vm.confirmation.confirmDateTitle : ""
        message: root.vm ? root.vm.confirmation.confirmDateMessage : ""
        shown: root.vm !== null && root.vm.confirmation.showingConfirmDateDialog
        buttons: [
            { text: root.vm ? root.vm.confirmation.todayButtonText : "", destructive: false, action: () => root.vm.confirmation.confirmToday() },
            { text: root.vm ? root.vm.confirmation.scheduledButtonText : "", destructive: false, action: () => root.vm.confirmation.confirmScheduled() },
            { text: LocalizationManager.loc("Personalizar fecha..."), destructive: false, action: () => root.vm.confirmation.chooseConfirmationDate() },
            { text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.vm.confirmation.showingConfirmDateDialog = false },
        ]
        onDismissed: root.vm.confirmation.showingConfirmDateDialog = false
    }

    DetailAlert {
        objectName: "advanceConfirmAlert"
        title: root.vm ? root.vm.confirmation.advanceAlertTitle : ""
        message: root.vm ? root.vm.confirmation.advanceAlertMessage : ""
        shown: root.vm !== null && root.vm.confirmation.showingAdvanceConfirmAlert
        buttons: [
            { text: LocalizationManager.loc("Confirmar Anticipo (Hoy)"), destructive: false, action: () => root.vm.confirmation.confirmToday() },
            { text: LocalizationManager.loc("Personalizar fecha..."), destructive: false, action: () => root.vm.confirmation.chooseAdvanceDate() },
            { text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.vm.confirmation.showingAdvanceConfirmAlert = false },
        ]
        onDismissed: root.vm.confirmation.showingAdvanceConfirmAlert = false
    }

    DetailDateSheet {
        objectName: "stopDateSheet"
        picker: root.vm ? root.vm.removal.stopDate : null
        title: LocalizationManager.loc("Fecha de Cancelación")
        confirmText: LocalizationManager.loc("Finalizar")
        themeColor: root.vm ? root.vm.appThemeColor : "#34C759"
        onConfirmed: root.vm.removal.confirmStopDate()
    }

    DetailDateSheet {
        objectName: "registrationDateSheet"
        picker: root.vm ? root.vm.confirmation.customDate : null
        title: LocalizationManager.loc("Personalizar fecha...")
        confirmText: LocalizationManager.loc("Confirmar")
        themeColor: root.vm ? root.vm.appThemeColor : "#34C759"
        onConfirmed: root.vm.confirmation.confirmCustomDate()
    }
}

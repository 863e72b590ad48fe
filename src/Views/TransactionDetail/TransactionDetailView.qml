import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cofrelo.Categories
import Cofrelo.Components
import Cofrelo.Editors
import Cofrelo.TransactionDetail

// The movement detail: toolbar, header card, the action buttons, and every sheet and dialog
// of the screen bound to its flag on the view-model.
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
            onClicked: root.vm.showingEditSheet = true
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

    // Behind the editor sheet the screen goes black.
    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: root.vm !== null && root.vm.showingEditSheet ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }

    // The sheet contents are handed to the presenters' loaders; they reach this file's ids
    // through its context.
    // qmllint disable unqualified
    SheetPresenter {
        id: editorSheet
        objectName: "editorSheet"
        anchors.fill: parent
        presented: root.vm !== null && root.vm.showingEditSheet && root.vm.editor !== null
        onCloseRequested: root.vm.showingEditSheet = false
        contentComponent: Component {
            AddTransactionView {
                viewModel: root.vm.editor
                width: editorSheet.width
                height: editorSheet.sheetHeight - 14
                background: null
            }
        }
    }

    SheetPresenter {
        id: advanceSheet
        objectName: "advanceSheet"
        anchors.fill: parent
        presented: root.vm !== null && root.vm.showingAdvancePaymentSheet && root.vm.advancePayment !== null
        onCloseRequested: root.vm.showingAdvancePaymentSheet = false
        contentComponent: Component {
            AdvancePaymentView {
                viewModel: root.vm.advancePayment as AdvancePaymentViewModel
                width: advanceSheet.width
                height: advanceSheet.sheetHeight - 14
            }
        }
    }
    // qmllint enable unqualified

    // "Editar categoría": the shown category in the category editor.
    AddCategorySheet {
        objectName: "categoryEditorSheet"
        presented: root.vm !== null && root.vm.categoryToEdit !== ""
        categoryId: root.vm ? root.vm.categoryToEdit : ""
        onSaved: root.vm.clearCategoryToEdit()
        onDeleted: root.vm.clearCategoryToEdit()
        onClosed: root.vm.clearCategoryToEdit()
    }

    DetailAlert {
        objectName: "variableDeleteAlert"
        title: LocalizationManager.loc("Eliminar Gasto Variable")
        message: root.vm ? root.vm.variableDeleteMessage : ""
        shown: root.vm !== null && root.vm.showingVariableDeleteAlert
        buttons: [
            { text: LocalizationManager.loc("Eliminar"), destructive: true, action: () => root.vm.deleteVariableExpenseRecord() },
            { text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.vm.showingVariableDeleteAlert = false },
        ]
        onDismissed: root.vm.showingVariableDeleteAlert = false
    }

    DetailAlert {
        objectName: "deleteConfirmation"
        title: LocalizationManager.loc("¿Eliminar este movimiento?")
        message: root.vm ? root.vm.deleteConfirmationMessage : ""
        shown: root.vm !== null && root.vm.showingDeleteConfirmation
        buttons: [
            { text: LocalizationManager.loc("Eliminar Movimiento"), destructive: true, action: () => root.vm.deleteTransactionRecord() },
            { text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.vm.showingDeleteConfirmation = false },
        ]
        onDismissed: root.vm.showingDeleteConfirmation = false
    }

    DetailAlert {
        objectName: "installmentDeleteOptions"
        title: LocalizationManager.loc("Eliminar Cuota a Plazos")
        message: LocalizationManager.loc("¿Deseas eliminar todo el historial de la compra o sólo las cuotas pendientes futuras?")
        shown: root.vm !== null && root.vm.showingInstallmentDeleteOptions
        buttons: [
            { text: LocalizationManager.loc("Eliminar todos los registros"), destructive: true, action: () => root.vm.deleteTransactionRecord() },
            { text: LocalizationManager.loc("Eliminar únicamente movimientos futuros"), destructive: true, action: () => root.vm.deleteOnlyFuture() },
            { text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.vm.showingInstallmentDeleteOptions = false },
        ]
        onDismissed: root.vm.showingInstallmentDeleteOptions = false
    }

    DetailAlert {
        objectName: "stopFixedAlert"
        title: LocalizationManager.loc("Detener Movimiento Recurrente")
        message: LocalizationManager.loc("Puedes detener la recurrencia desde hoy o desde una fecha anterior (ej. si no se pagó o se canceló antes), o eliminar toda la serie.")
        shown: root.vm !== null && root.vm.showingStopFixedAlert
        buttons: {
            const list = [{ text: LocalizationManager.loc("Detener a partir de hoy"), destructive: true, action: () => root.vm.stopFromToday() }]
            if (root.vm && root.vm.stopFromTargetText.length > 0)
                list.push({ text: root.vm.stopFromTargetText, destructive: true, action: () => root.vm.stopFromTarget() })
            list.push({ text: LocalizationManager.loc("Elegir fecha de cancelación..."), destructive: false, action: () => root.vm.chooseStopDate() })
            list.push({ text: LocalizationManager.loc("Eliminar todo por completo"), destructive: true, action: () => root.vm.deleteTransactionRecord() })
            list.push({ text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.vm.showingStopFixedAlert = false })
            return list
        }
        onDismissed: root.vm.showingStopFixedAlert = false
    }

    DetailAlert {
        objectName: "confirmDateDialog"
        title: root.vm ? root.vm.confirmDateTitle : ""
        message: root.vm ? root.vm.confirmDateMessage : ""
        shown: root.vm !== null && root.vm.showingConfirmDateDialog
        buttons: [
            { text: root.vm ? root.vm.todayButtonText : "", destructive: false, action: () => root.vm.confirmToday() },
            { text: root.vm ? root.vm.scheduledButtonText : "", destructive: false, action: () => root.vm.confirmScheduled() },
            { text: LocalizationManager.loc("Personalizar fecha..."), destructive: false, action: () => root.vm.chooseConfirmationDate() },
            { text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.vm.showingConfirmDateDialog = false },
        ]
        onDismissed: root.vm.showingConfirmDateDialog = false
    }

    DetailAlert {
        objectName: "advanceConfirmAlert"
        title: root.vm ? root.vm.advanceAlertTitle : ""
        message: root.vm ? root.vm.advanceAlertMessage : ""
        shown: root.vm !== null && root.vm.showingAdvanceConfirmAlert
        buttons: [
            { text: LocalizationManager.loc("Confirmar Anticipo (Hoy)"), destructive: false, action: () => root.vm.confirmToday() },
            { text: LocalizationManager.loc("Personalizar fecha..."), destructive: false, action: () => root.vm.chooseAdvanceDate() },
            { text: LocalizationManager.loc("Cancelar"), destructive: false, action: () => root.vm.showingAdvanceConfirmAlert = false },
        ]
        onDismissed: root.vm.showingAdvanceConfirmAlert = false
    }

    DetailDateSheet {
        objectName: "stopDateSheet"
        viewModel: root.vm
        title: LocalizationManager.loc("Fecha de Cancelación")
        confirmText: LocalizationManager.loc("Finalizar")
        themeColor: root.vm ? root.vm.appThemeColor : "#34C759"
        selectedDay: root.vm ? root.vm.customStopFixedDay : ({ "year": 2001, "month": 1, "day": 1 })
        shown: root.vm !== null && root.vm.showingCustomStopFixedDatePicker
        onPicked: (year, month, day) => root.vm.pickCustomStopFixedDay(year, month, day)
        onConfirmed: root.vm.confirmStopDate()
        onCancelled: root.vm.cancelStopDate()
    }

    DetailDateSheet {
        objectName: "registrationDateSheet"
        viewModel: root.vm
        title: LocalizationManager.loc("Personalizar fecha...")
        confirmText: LocalizationManager.loc("Confirmar")
        themeColor: root.vm ? root.vm.appThemeColor : "#34C759"
        selectedDay: root.vm ? root.vm.customConfirmationDay : ({ "year": 2001, "month": 1, "day": 1 })
        shown: root.vm !== null && root.vm.showingCustomDatePicker
        onPicked: (year, month, day) => root.vm.pickCustomConfirmationDay(year, month, day)
        onConfirmed: root.vm.confirmCustomDate()
        onCancelled: root.vm.cancelCustomDate()
    }
}

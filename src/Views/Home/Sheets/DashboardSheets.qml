import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Discrepancy
import Cofrelo.Editors
import Cofrelo.Home
import Cofrelo.Objectives
import Cofrelo.Review
import Cofrelo.TransactionDetail

// Every presentation of the home screen over all its layouts: the sheets on the shared
// presenter, the assistant's one-button alert and the file pickers, one at a time as the
// sheets controller orders them.
// The sheet contents are components handed to the presenter's loader; they reach this
// file's ids through its context.
// qmllint disable unqualified
Item {
    id: root
    objectName: "dashboardSheets"
    property FinanceDashboardViewModel viewModel: null
    readonly property alias sheets: sheetsController
    readonly property alias capture: captureController
    readonly property string presentedSheet: sheetsController.presentedSheet
    readonly property bool dark: Styling.darkAppearance

    DashboardSheetsController {
        id: sheetsController
        screen: root.viewModel
    }

    DashboardCaptureController {
        id: captureController
        screen: root.viewModel
    }

    readonly property bool editorShown: presentedSheet === "transactionConfig" || presentedSheet === "accountConfig"
        || presentedSheet === "objectiveConfig" || presentedSheet === "addAccount" || presentedSheet === "accountToEdit"

    SheetPresenter {
        id: presenter
        objectName: "sheetPresenter"
        anchors.fill: parent
        presented: ((root.editorShown || root.presentedSheet === "accountForDiscrepancy" || root.detailShown) && sheetsController.editor !== null)
            || root.presentedSheet === "ticketOptions" || (root.explanationShown && sheetsController.editor !== null)
            || (root.presentedSheet === "ticketPreview" && sheetsController.editor !== null)
            || (root.presentedSheet === "pendingWalletReviews" && sheetsController.editor !== null)
            || (root.presentedSheet === "statementPreview" && sheetsController.editor !== null)
        // The account editor sizes its own sheet; the others take the sheet table's heights.
        detents: {
            const accountEditor = presenter.contentItem as AddAccountView
            if (accountEditor !== null && accountEditor.sheetDetents.length > 0)
                return accountEditor.sheetDetents
            return sheetsController.presentedDetents.length > 0 ? sheetsController.presentedDetents : ["large"]
        }
        surfaceStyle: sheetsController.presentedStyle === "plain" ? "plain" : "material"
        interactiveDismissEnabled: !root.editorHasDraft
        onAttemptedDismiss: if (root.editorHasDraft) discardDraftAlert.open()
        onCloseRequested: sheetsController.closePresented()
        contentComponent: {
            switch (root.presentedSheet) {
            case "transactionConfig":
                return transactionEditor
            case "objectiveConfig":
                return objectiveEditor
            case "accountConfig":
            case "addAccount":
            case "accountToEdit":
                return accountEditor
            case "ticketOptions":
                return ticketOptions
            case "accountForDiscrepancy":
                return discrepancyDetector
            case "transactionDetail":
            case "occurrenceDetail":
                return transactionDetail
            case "alertsModal":
                return alertsModal
            case "movementsBreakdown":
                return movementsBreakdown
            case "calculationExplanation":
                return calculationExplanation
            case "ticketPreview":
                return ticketPreview
            case "pendingWalletReviews":
                return pendingWalletReviews
            case "statementPreview":
                return statementPreview
            }
            return null
        }
    }

    Component {
        id: transactionEditor
        AddTransactionView {
            viewModel: sheetsController.editor
            width: presenter.width
            height: presenter.sheetHeight - 14
            background: null
        }
    }

    Component {
        id: accountEditor
        AddAccountView {
            viewModel: sheetsController.editor
            width: presenter.width
            height: presenter.sheetHeight - 14
            background: null
        }
    }

    Component {
        id: objectiveEditor
        AddObjectiveView {
            viewModel: sheetsController.editor as AddObjectiveViewModel
            width: presenter.width
            height: presenter.sheetHeight - 14
        }
    }

    readonly property bool detailShown: presentedSheet === "transactionDetail" || presentedSheet === "occurrenceDetail"

    Component {
        id: transactionDetail
        TransactionDetailView {
            viewModel: sheetsController.editor as TransactionDetailViewModel
            width: presenter.width
            height: presenter.sheetHeight - 14
        }
    }

    // The notifications sheet and the figures' explanations.
    readonly property bool explanationShown: presentedSheet === "alertsModal" || presentedSheet === "movementsBreakdown"
        || presentedSheet === "calculationExplanation"

    Component {
        id: alertsModal
        AlertsModal {
            viewModel: sheetsController.editor as AlertsModalModel
            width: presenter.width
            height: presenter.sheetHeight - 14
        }
    }

    Component {
        id: movementsBreakdown
        DashboardMovementsBreakdownSheetView {
            viewModel: sheetsController.editor as DashboardMovementsBreakdownSheetViewModel
            width: presenter.width
            height: presenter.sheetHeight - 14
        }
    }

    Component {
        id: calculationExplanation
        CalculationExplanationView {
            viewModel: sheetsController.editor as CalculationExplanationViewModel
            width: presenter.width
            height: presenter.sheetHeight - 14
        }
    }

    Component {
        id: ticketPreview
        TicketPreviewView {
            viewModel: sheetsController.editor as TicketPreviewViewModel
            width: presenter.width
            height: presenter.sheetHeight - 14
        }
    }

    Component {
        id: statementPreview
        StatementPreviewView {
            viewModel: sheetsController.editor as StatementPreviewViewModel
            width: presenter.width
            height: presenter.sheetHeight - 14
        }
    }

    Component {
        id: discrepancyDetector
        BalanceDiscrepancyDetectorView {
            viewModel: sheetsController.editor as BalanceDiscrepancyDetectorViewModel
            width: presenter.width
            height: presenter.sheetHeight - 14
        }
    }

    Component {
        id: pendingWalletReviews
        PendingWalletReviewsSheet {
            viewModel: sheetsController.editor as PendingWalletReviewsViewModel
            width: presenter.width
            height: presenter.sheetHeight - 14
        }
    }

    Component {
        id: ticketOptions
        Column {
            objectName: "ticketOptions"
            topPadding: 12
            spacing: 4
            Repeater {
                model: [
                    { "source": "camera", "label": "Tomar Foto" },
                    { "source": "photoLibrary", "label": "Elegir de Galería" },
                    { "source": "documentPicker", "label": "Elegir Archivo" },
                    { "source": "statementDocumentPicker", "label": "Cargar Estado de Cuenta" }
                ]
                delegate: ItemDelegate {
                    required property var modelData
                    objectName: "ticketOption_" + modelData.source
                    width: presenter.width
                    height: 52
                    leftPadding: 24
                    text: LocalizationManager.loc(modelData.label)
                    font.pixelSize: 17
                    onClicked: sheetsController.chooseTicketSource(modelData.source)
                }
            }
        }
    }

    AppAlert {
        id: parsingErrorAlert
        objectName: "parsingErrorAlert"
        shown: root.presentedSheet === "parsingError"
        closePolicy: Popup.CloseOnEscape
        title: LocalizationManager.loc("Error al procesar")
        message: sheetsController.parsingErrorMessage
        buttons: [{ "text": LocalizationManager.loc("Aceptar"), "action": () => {} }]
        onClosed: if (root.presentedSheet === "parsingError") sheetsController.closePresented()
    }

    // A document of the other kind: read it again as that kind, go on with this reading, or
    // drop it (Escape drops it too).
    AppAlert {
        id: documentMismatchAlert
        objectName: "documentMismatchAlert"
        readonly property DashboardDocumentsController documents: root.viewModel ? root.viewModel.documents : null
        shown: root.presentedSheet === "documentMismatch"
        closePolicy: Popup.CloseOnEscape
        title: documents ? documents.mismatchTitle : ""
        message: documents ? documents.mismatchMessage : ""
        buttons: [
            { "name": "documentMismatchSwitch", "text": documents ? documents.mismatchSwitchTitle : "",
              "action": () => documentMismatchAlert.documents.switchDocumentKind() },
            { "name": "documentMismatchContinue", "text": documents ? documents.mismatchContinueTitle : "",
              "action": () => documentMismatchAlert.documents.continueWithDocumentKind() },
            { "name": "documentMismatchCancel", "text": LocalizationManager.loc("Cancelar"), "destructive": true,
              "action": () => documentMismatchAlert.documents.cancelDocumentMismatch() }
        ]
        onClosed: if (root.presentedSheet === "documentMismatch") sheetsController.closePresented()
    }

    AppAlert {
        id: assistantAlert
        objectName: "assistantAlert"
        shown: root.presentedSheet === "aiAlert"
        closePolicy: Popup.CloseOnEscape
        title: sheetsController.alertTitle
        message: sheetsController.alertMessage
        buttons: [{ "name": "assistantAlertButton", "text": LocalizationManager.loc("Entendido"), "action": () => {} }]
        onClosed: if (root.presentedSheet === "aiAlert") sheetsController.closePresented()
    }

    // A swipe, a tap beside the sheet (the tab bar included) or Escape while an editor holds
    // typed changes asks before dropping them; keeping them (or Escape on the question) leaves
    // the editor as it was.
    readonly property bool editorHasDraft: root.editorShown && sheetsController.editor !== null
        && root.viewModel !== null && root.viewModel.presentation.editorHasUnsavedChanges
    DiscardChangesAlert {
        id: discardDraftAlert
        onDiscarded: sheetsController.closePresented()
    }

    TicketPickers {
        objectName: "ticketPickers"
        presentedSheet: root.presentedSheet
        capture: captureController
        onPickerClosed: sheetsController.closePresented()
    }

    DocumentAnalysisOverlay {
        anchors.fill: parent
        capture: captureController
        appThemeColor: root.viewModel ? root.viewModel.appThemeColor : Styling.themeColorHex
    }
}

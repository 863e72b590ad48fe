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

    Dialog {
        id: parsingErrorAlert
        objectName: "parsingErrorAlert"
        anchors.centerIn: parent
        width: Math.min(parent.width - 80, 270)
        modal: true
        visible: root.presentedSheet === "parsingError"
        closePolicy: Popup.CloseOnEscape
        title: LocalizationManager.loc("Error al procesar")
        onClosed: if (root.presentedSheet === "parsingError") sheetsController.closePresented()
        contentItem: Label {
            text: sheetsController.parsingErrorMessage
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        footer: DialogButtonBox {
            Button {
                text: LocalizationManager.loc("Aceptar")
                flat: true
                onClicked: parsingErrorAlert.close()
            }
        }
    }

    // A document of the other kind: read it again as that kind, go on with this reading, or
    // drop it (Escape drops it too).
    Dialog {
        id: documentMismatchAlert
        objectName: "documentMismatchAlert"
        readonly property DashboardDocumentsController documents: root.viewModel ? root.viewModel.documents : null
        anchors.centerIn: parent
        width: Math.min(parent.width - 60, 300)
        modal: true
        visible: root.presentedSheet === "documentMismatch"
        closePolicy: Popup.CloseOnEscape
        title: documents ? documents.mismatchTitle : ""
        onClosed: if (root.presentedSheet === "documentMismatch") sheetsController.closePresented()
        contentItem: Label {
            text: documentMismatchAlert.documents ? documentMismatchAlert.documents.mismatchMessage : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        footer: Column {
            width: documentMismatchAlert.width
            Button {
                objectName: "documentMismatchSwitch"
                width: parent.width
                flat: true
                text: documentMismatchAlert.documents ? documentMismatchAlert.documents.mismatchSwitchTitle : ""
                onClicked: documentMismatchAlert.documents.switchDocumentKind()
            }
            Button {
                objectName: "documentMismatchContinue"
                width: parent.width
                flat: true
                text: documentMismatchAlert.documents ? documentMismatchAlert.documents.mismatchContinueTitle : ""
                onClicked: documentMismatchAlert.documents.continueWithDocumentKind()
            }
            Button {
                objectName: "documentMismatchCancel"
                width: parent.width
                flat: true
                text: LocalizationManager.loc("Cancelar")
                palette.buttonText: "#FF3B30"
                onClicked: documentMismatchAlert.documents.cancelDocumentMismatch()
            }
        }
    }

    Dialog {
        id: assistantAlert
        objectName: "assistantAlert"
        anchors.centerIn: parent
        width: Math.min(parent.width - 80, 270)
        modal: true
        visible: root.presentedSheet === "aiAlert"
        closePolicy: Popup.CloseOnEscape
        title: sheetsController.alertTitle
        onClosed: if (root.presentedSheet === "aiAlert") sheetsController.closePresented()
        contentItem: Label {
            objectName: "assistantAlertMessage"
            text: sheetsController.alertMessage
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        footer: DialogButtonBox {
            Button {
                objectName: "assistantAlertButton"
                text: LocalizationManager.loc("Entendido")
                flat: true
                onClicked: assistantAlert.close()
            }
        }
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

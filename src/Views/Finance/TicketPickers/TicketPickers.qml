import QtQuick
import QtQuick.Dialogs
import Cofrelo.Components
import Cofrelo.Home

// The receipt and statement pickers of the home screen: file dialogs for pictures and PDF
// files (there is no camera here, so the camera entry opens the picture dialog). Each opens
// while its flag on the view-model is up; the chosen file's bytes go to the view-model's checks.
Item {
    id: root
    property FinanceDashboardViewModel viewModel: null

    readonly property bool wantsPicture: viewModel !== null && (viewModel.showingCamera || viewModel.showingPhotoLibrary)
    readonly property bool wantsReceiptFile: viewModel !== null && viewModel.showingDocumentPicker
    readonly property bool wantsStatementFile: viewModel !== null && viewModel.showingStatementDocumentPicker
    readonly property string pictureFilter: LocalizationManager.loc("Imágenes") + " (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG *.heic *.HEIC)"
    readonly property string documentFilter: LocalizationManager.loc("PDF e imágenes")
        + " (*.pdf *.PDF *.jpg *.jpeg *.png *.JPG *.JPEG *.PNG *.heic *.HEIC)"

    onWantsPictureChanged: if (wantsPicture) pictureDialog.open()
    onWantsReceiptFileChanged: if (wantsReceiptFile) receiptDialog.open()
    onWantsStatementFileChanged: if (wantsStatementFile) statementDialog.open()

    function closeReceiptPickers() {
        if (!root.viewModel)
            return
        root.viewModel.showingCamera = false
        root.viewModel.showingPhotoLibrary = false
        root.viewModel.showingDocumentPicker = false
    }

    TicketPickerReader {
        id: reader
    }

    FileDialog {
        id: pictureDialog
        objectName: "ticketPictureDialog"
        title: LocalizationManager.loc("Elige la foto del ticket")
        nameFilters: [root.pictureFilter]
        onAccepted: {
            root.closeReceiptPickers()
            reader.deliverReceipt(root.viewModel, selectedFile)
        }
        onRejected: root.closeReceiptPickers()
    }

    FileDialog {
        id: receiptDialog
        objectName: "ticketFileDialog"
        title: LocalizationManager.loc("Elige el ticket")
        nameFilters: [root.documentFilter]
        onAccepted: {
            root.closeReceiptPickers()
            reader.deliverReceipt(root.viewModel, selectedFile)
        }
        onRejected: root.closeReceiptPickers()
    }

    FileDialog {
        id: statementDialog
        objectName: "statementFileDialog"
        title: LocalizationManager.loc("Elige el estado de cuenta")
        nameFilters: [root.documentFilter]
        onAccepted: {
            root.viewModel.showingStatementDocumentPicker = false
            reader.deliverStatement(root.viewModel, selectedFile)
        }
        onRejected: root.viewModel.showingStatementDocumentPicker = false
    }
}

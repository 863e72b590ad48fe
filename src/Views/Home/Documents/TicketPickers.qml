import QtQuick
import QtQuick.Dialogs
import Cofrelo.Components
import Cofrelo.Home

// The receipt and statement pickers of the home screen: file dialogs for pictures and for PDF
// and image files (there is no camera here, so the camera entry opens the picture dialog),
// starting in the person's pictures (receipts) or documents (statements), then where the
// last file was chosen.
// A dialog opens while the sheets show its picker; the chosen file goes to the capture
// controller, and the dialog's end (chosen or cancelled) closes the picker.
Item {
    id: root
    property string presentedSheet: ""
    property DashboardCaptureController capture: null
    // The dialog last asked to open (its objectName), for checks without a native window.
    property string requestedDialog: ""
    signal pickerClosed()

    readonly property bool wantsPicture: presentedSheet === "camera" || presentedSheet === "photoLibrary"
    readonly property bool wantsReceiptFile: presentedSheet === "documentPicker"
    readonly property bool wantsStatementFile: presentedSheet === "statementDocumentPicker"
    readonly property string pictureFilter: LocalizationManager.loc("Imágenes") + " (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG *.heic *.HEIC)"
    readonly property string documentFilter: LocalizationManager.loc("PDF e imágenes")
        + " (*.pdf *.PDF *.jpg *.jpeg *.png *.JPG *.JPEG *.PNG)"

    onWantsPictureChanged: if (wantsPicture) openDialog(pictureDialog)
    onWantsReceiptFileChanged: if (wantsReceiptFile) openDialog(receiptDialog)
    onWantsStatementFileChanged: if (wantsStatementFile) openDialog(statementDialog)
    Component.onCompleted: {
        if (wantsPicture)
            openDialog(pictureDialog)
        else if (wantsReceiptFile)
            openDialog(receiptDialog)
        else if (wantsStatementFile)
            openDialog(statementDialog)
    }

    function openDialog(dialog: AppFileDialog) {
        root.requestedDialog = dialog.objectName
        dialog.show()
    }

    AppFileDialog {
        id: pictureDialog
        objectName: "ticketPictureDialog"
        title: LocalizationManager.loc("Elige la foto del ticket")
        startLocation: "pictures"
        nameFilters: [root.pictureFilter]
        onChosen: file => {
            root.pickerClosed()
            if (root.capture)
                root.capture.pickPhoto(file)
        }
        onRejected: root.pickerClosed()
    }

    AppFileDialog {
        id: receiptDialog
        objectName: "ticketFileDialog"
        title: LocalizationManager.loc("Elige el ticket")
        startLocation: "pictures"
        nameFilters: [root.documentFilter]
        onChosen: file => {
            root.pickerClosed()
            if (root.capture)
                root.capture.pickReceiptFile(file)
        }
        onRejected: root.pickerClosed()
    }

    AppFileDialog {
        id: statementDialog
        objectName: "statementFileDialog"
        title: LocalizationManager.loc("Elige el estado de cuenta")
        startLocation: "documents"
        nameFilters: [root.documentFilter]
        onChosen: file => {
            root.pickerClosed()
            if (root.capture)
                root.capture.pickStatementFile(file)
        }
        onRejected: root.pickerClosed()
    }
}

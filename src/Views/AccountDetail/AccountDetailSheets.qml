pragma ComponentBehavior: Bound

import QtQuick
import Cofrelo.Components
import Cofrelo.Discrepancy
import Cofrelo.Editors
import Cofrelo.TransactionDetail
import Cofrelo.AccountDetail

// The account detail's sheets on one presenter: the movement editor, the movement detail and
// the discrepancy check, each while its view-model is open. A swipe down, a backdrop tap or Esc
// closes the one shown; an editor holding typed changes asks first.
Item {
    id: root
    objectName: "accountDetailSheets"
    property AccountDetailViewModel viewModel: null
    readonly property string presentedSheet: !viewModel ? ""
        : viewModel.editor !== null ? "editor"
        : viewModel.detail !== null ? "detail"
        : viewModel.discrepancy !== null ? "discrepancy" : ""

    SheetPresenter {
        id: presenter
        objectName: "sheetPresenter"
        anchors.fill: parent
        presented: root.presentedSheet.length > 0
        detents: ["large"]
        surfaceStyle: root.presentedSheet === "detail" ? "plain" : "material"
        interactiveDismissEnabled: !root.editorHasDraft
        onAttemptedDismiss: if (root.editorHasDraft) discardDraftAlert.open()
        onCloseRequested: {
            if (root.presentedSheet === "editor")
                root.viewModel.showingAddTransaction = false
            else if (root.presentedSheet === "detail")
                root.viewModel.closeDetail()
            else
                root.viewModel.showingDiscrepancyDetector = false
        }
        contentComponent: root.presentedSheet === "editor" ? editorSheet
            : root.presentedSheet === "detail" ? detailSheet
            : root.presentedSheet === "discrepancy" ? discrepancySheet : null
    }

    Component {
        id: editorSheet
        AddTransactionView {
            viewModel: root.viewModel.editor as AddTransactionViewModel
            width: presenter.width
            height: presenter.sheetHeight - 14
            background: null
        }
    }

    Component {
        id: detailSheet
        TransactionDetailView {
            viewModel: root.viewModel.detail as TransactionDetailViewModel
            width: presenter.width
            height: presenter.sheetHeight - 14
        }
    }

    Component {
        id: discrepancySheet
        BalanceDiscrepancyDetectorView {
            viewModel: root.viewModel.discrepancy as BalanceDiscrepancyDetectorViewModel
            width: presenter.width
            height: presenter.sheetHeight - 14
        }
    }

    readonly property bool editorHasDraft: root.presentedSheet === "editor" && root.viewModel.editorHasUnsavedChanges
    DiscardChangesAlert {
        id: discardDraftAlert
        onDiscarded: root.viewModel.showingAddTransaction = false
    }
}

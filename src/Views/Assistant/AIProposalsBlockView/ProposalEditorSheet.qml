import QtQuick
import Cofrelo.Components
import Cofrelo.Assistant
import Cofrelo.Editors
import Cofrelo.Categories
import Cofrelo.Objectives
import Cofrelo.Budgets

// qmllint disable unqualified
// (The sheet's content reaches this file's ids through its context.)
// The editor a proposal card opened, as a sheet over the whole window: the movement editor in
// draft mode or the ordinary editor of the record kind. Closing it in any way closes the editor;
// one holding typed changes asks first.
SheetPresenter {
    id: root
    objectName: "proposalEditorSheet"
    property AIProposalsBlockViewModel block: null
    readonly property string kind: block ? block.editorKind : ""
    // The editor on show: kept while the sheet slides away after the block closed it.
    property QtObject shownEditor: null
    property string shownKind: ""
    function follow() {
        if (block && block.editor) {
            shownEditor = block.editor
            shownKind = block.editorKind
        }
    }
    Component.onCompleted: follow()
    Connections {
        target: root.block
        function onEditorChanged() {
            root.follow()
        }
    }

    coversWindow: true
    anchors.fill: parent
    presented: kind !== ""
    // Esc or a tap beside an editor holding typed changes asks before dropping them.
    readonly property bool editorHasDraft: block !== null && block.editorHasUnsavedChanges
    interactiveDismissEnabled: !editorHasDraft
    onAttemptedDismiss: if (editorHasDraft) discardDraftAlert.open()
    onCloseRequested: root.block.closeEditor()
    DiscardChangesAlert {
        id: discardDraftAlert
        onDiscarded: root.block.closeEditor()
    }
    // The sheet lies in the card's block but rises over the window: its content takes the
    // window's width, not the block's.
    contentComponent: Component {
        Loader {
            width: root.areaWidth
            height: root.sheetHeight - 14
            sourceComponent: root.shownKind === "transaction" ? transactionEditor
                           : root.shownKind === "account" ? accountEditor
                           : root.shownKind === "category" ? categoryEditor
                           : root.shownKind === "goal" ? goalEditor
                           : root.shownKind === "budget" ? budgetEditor
                           : null
        }
    }
    Component {
        id: transactionEditor
        AddTransactionView {
            viewModel: root.shownEditor
            background: null
        }
    }
    Component {
        id: accountEditor
        AddAccountView {
            viewModel: root.shownEditor
            background: null
        }
    }
    Component {
        id: categoryEditor
        AddCategoryView {
            viewModel: root.shownEditor as AddCategoryViewModel
            onCloseRequested: root.block.closeEditor()
        }
    }
    Component {
        id: goalEditor
        AddObjectiveView {
            viewModel: root.shownEditor as AddObjectiveViewModel
        }
    }
    Component {
        id: budgetEditor
        AddBudgetView {
            viewModel: root.shownEditor as AddBudgetViewModel
        }
    }
}

pragma ComponentBehavior: Bound

import QtQuick
import Cofrelo.Components
import Cofrelo.Budgets

// The budget list: the search row where the layout shows it, then the empty state, the
// no-match line or one row per budget (identified by the budget's id). Rows only record
// what the user asked for; the screen's sheets and alert follow.
Column {
    id: root
    property BudgetsViewModel viewModel: null
    property bool showsSearchRow: true
    property bool searchOwnsFocus: false
    // Space above and below the search row.
    property real searchTopPadding: 12
    property real searchBottomPadding: 16
    readonly property int listState: viewModel ? viewModel.listState : BudgetsViewModel.Empty
    readonly property color primary: Styling.foregroundColor
    readonly property color themeColor: Styling.surfaceColor(viewModel ? viewModel.appThemeColor : "")

    spacing: 20

    Item {
        width: root.width
        height: visible ? search.height + root.searchTopPadding + root.searchBottomPadding : 0
        visible: root.showsSearchRow
        BudgetsSearchRow {
            id: search
            objectName: "listSearchRow"
            x: 16
            y: root.searchTopPadding
            width: parent.width - 32
            viewModel: root.viewModel
            ownsFocus: root.searchOwnsFocus && root.showsSearchRow
        }
    }

    BudgetsEmptyState {
        width: root.width
        visible: root.listState === BudgetsViewModel.Empty
        viewModel: root.viewModel
    }

    Text {
        objectName: "budgetsNoMatch"
        width: root.width
        visible: root.listState === BudgetsViewModel.NoMatch
        topPadding: 40
        horizontalAlignment: Text.AlignHCenter
        text: LocalizationManager.loc("No se encontraron presupuestos")
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: 15
        color: Styling.colorWithOpacity(root.primary, 0.6)
    }

    Repeater {
        objectName: "budgetRows"
        model: root.listState === BudgetsViewModel.Rows && root.viewModel ? root.viewModel.rows : null
        delegate: BudgetItemRow {
            id: row
            required budgetId
            required title
            required spentText
            required limitText
            required remainingText
            required remainingIsNegative
            required progress
            required isOverBudget
            required colorHex
            required icon
            required contentIsDark
            objectName: "budgetRow-" + budgetId
            x: 20
            width: root.width - 40
            onSelected: root.viewModel.presentation.select(row.budgetId)
            onEditRequested: root.viewModel.presentation.edit(row.budgetId)
            onDeleteRequested: root.viewModel.presentation.requestDelete(row.budgetId)
        }
    }
}

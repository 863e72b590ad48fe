pragma ComponentBehavior: Bound

import QtQuick
import Cofrelo.Components
import Cofrelo.Recurring

// The selected scope's list: the search and filter row (while the section is neither
// expanded nor sticky), the section cards, the variable section of the monthly scope and the
// empty state. Hosted by the portrait white section and the landscape list panel.
Column {
    id: list
    property RecurringTransactionsViewModel viewModel: null
    property bool dark: Styling.darkAppearance
    // A short page: less room around the search row and the section titles.
    property bool compact: false
    readonly property RecurringListController listState: viewModel ? viewModel.list : null
    readonly property RecurringLayoutController layout: viewModel ? viewModel.layout : null
    readonly property color accent: Styling.themeAccent(viewModel ? viewModel.appThemeColor : "", dark)

    objectName: "recurringContentList"
    // Where the first section's first row ends below the list's top (0: no row shows).
    readonly property real firstRowBottom: {
        const card = cards.count > 0 ? cards.itemAt(0) as RecurringSectionCard : null
        return card && card.firstRowBottom > 0 ? card.y + card.firstRowBottom : 0
    }

    // The search and filter row goes here.
    Item {
        id: searchRowSlot
        objectName: "searchRowSlot"
        visible: list.layout !== null && list.layout.listShowsSearchRow
        width: list.width
        height: visible ? (list.compact ? 4 + 44 + 8 : 12 + 44 + 16) : 0
        RecurringSearchRow {
            y: list.compact ? 4 : 12
            width: parent.width
            viewModel: list.viewModel
            searchFocused: list.layout !== null && list.layout.isSearchFocused
            onSearchFocusEdited: focused => {
                if (list.layout)
                    list.layout.isSearchFocused = focused
            }
        }
    }

    Repeater {
        id: cards
        model: list.listState ? list.listState.sectionCards : []
        RecurringSectionCard {
            required property var modelData
            width: list.width
            viewModel: list.viewModel
            section: modelData
            dark: list.dark
            accent: list.accent
            compact: list.compact
        }
    }

    RecurringVariableSection {
        visible: list.listState !== null && list.listState.showsVariableSection
        width: list.width
        viewModel: list.viewModel
        dark: list.dark
    }

    RecurringEmptyState {
        visible: list.listState !== null && list.listState.showsEmptyState
        width: list.width
        viewModel: list.viewModel
        dark: list.dark
    }
}

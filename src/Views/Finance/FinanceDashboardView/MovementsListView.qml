pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Cofrelo.Components
import Cofrelo.Home

// The home screen's movements list: header row, day sections or the empty message, and the
// sheets and dialogs its rows open. Everything it shows comes from `listModel`
// (MovementListModel) and `actions` (MovementListActions); the host owns the filter and search
// state and receives the user's choices through the signals.
Item {
    id: root
    property var listModel: null
    property var actions: null
    // What the rows' menus, receipt cards and receipt items act through (a MovementListController).
    property var rowActions: null
    property bool forceShowFilters: false
    property bool isWhiteSectionExpanded: false
    property string selectedFilter: ""
    property string basis: "Caja"
    property string searchText: ""
    property bool isSearchActive: false
    property bool isSearchFocused: false
    property string appThemeColor: Styling.themeColorHex
    property bool dark: Styling.darkAppearance

    // Screens of other parts, shown in the list's sheets once they exist (null until then).
    property Component movementDetailSheet: null
    property Component cardStatementSheet: null
    property Component breakdownSheet: null
    property Component walletReviewSheet: null
    property bool showingMovementDetail: false
    property bool showingCardStatement: false
    property bool showingBreakdown: false
    property bool showingWalletReviews: false

    readonly property color primaryColor: dark ? "white" : Styling.primaryTextColor
    readonly property color secondaryColor: dark ? "#AEAEB2" : "#6C6C70"

    signal filterChosen(string value)
    signal expandRequested()
    signal searchStarted()
    signal searchTextEdited(string text)
    signal searchCleared()
    signal searchCancelled()
    signal searchFocusChanged(bool focused)
    // A tap on a movement row; the host routes it (MovementListController.openRow).
    signal rowTapped(int row)
    signal walletReviewsRequested()
    signal sheetClosed(string sheet)

    implicitWidth: 390
    implicitHeight: 600

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        MovementsListHeader {
            objectName: "listHeader"
            Layout.fillWidth: true
            visible: root.forceShowFilters || !root.isWhiteSectionExpanded
            selectedFilter: root.selectedFilter
            filterChoices: root.listModel ? root.listModel.filterChoices(root.basis, root.selectedFilter) : []
            searchText: root.searchText
            isSearchActive: root.isSearchActive
            isSearchFocused: root.isSearchFocused
            appThemeColor: root.appThemeColor
            dark: root.dark
            onFilterChosen: value => root.filterChosen(value)
            onTitleTapped: {
                if (!root.isWhiteSectionExpanded)
                    root.expandRequested()
            }
            onSearchStarted: root.searchStarted()
            onSearchTextEdited: text => root.searchTextEdited(text)
            onSearchCleared: root.searchCleared()
            onSearchCancelled: root.searchCancelled()
            onSearchFocusChanged: focused => root.searchFocusChanged(focused)
        }

        Text {
            objectName: "emptyMessage"
            Layout.fillWidth: true
            Layout.margins: 16
            visible: root.listModel !== null && root.listModel.isEmpty
            text: root.listModel ? root.listModel.emptyMessage : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: root.secondaryColor
            font.pixelSize: 15
        }

        Text {
            objectName: "errorMessage"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            visible: root.actions !== null && root.actions.errorMessage.length > 0
            text: root.actions ? root.actions.errorMessage : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: Styling.destructiveColor
            font.pixelSize: 14
            TapHandler { onTapped: root.actions.clearError() }
        }

        ListView {
            id: list
            objectName: "sectionsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.listModel !== null && !root.listModel.isEmpty
            clip: true
            model: root.listModel
            spacing: 0
            delegate: MovementsListRow {
                width: ListView.view.width
                primaryColor: root.primaryColor
                secondaryColor: root.secondaryColor
                dark: root.dark
                accentColor: Styling.themeAccent(root.appThemeColor, root.dark)
                onTapped: row => root.rowTapped(row)
                onMenuChosen: (row, action) => {
                    if (root.rowActions)
                        root.rowActions.chooseMenu(row, action)
                }
                onTicketToggled: row => {
                    if (root.rowActions)
                        root.rowActions.toggleTicket(row)
                }
                onItemTapped: (row, item) => {
                    if (root.rowActions)
                        root.rowActions.openTicketItem(row, item)
                }
                onItemMenuChosen: (row, item, action) => {
                    if (root.rowActions)
                        root.rowActions.chooseTicketItemMenu(row, item, action)
                }
            }
        }
    }

    // Sheets of screens built elsewhere.
    Repeater {
        model: [
            { name: "movementDetail", open: root.showingMovementDetail, sheet: root.movementDetailSheet },
            { name: "cardStatement", open: root.showingCardStatement, sheet: root.cardStatementSheet },
            { name: "breakdown", open: root.showingBreakdown, sheet: root.breakdownSheet },
            { name: "walletReviews", open: root.showingWalletReviews, sheet: root.walletReviewSheet },
        ]
        Loader {
            required property var modelData
            objectName: modelData.name + "Sheet"
            anchors.fill: parent
            active: modelData.open && modelData.sheet !== null
            sourceComponent: modelData.sheet
            onActiveChanged: {
                if (!active && !modelData.open)
                    root.sheetClosed(modelData.name)
            }
        }
    }

    // "OpenPendingWalletReviews" opens the review sheet, on a later turn of the event loop.
    NotificationObserver {
        name: "OpenPendingWalletReviews"
        onPosted: walletReviewsLater.restart()
    }
    Timer {
        id: walletReviewsLater
        interval: 0
        onTriggered: root.walletReviewsRequested()
    }

    MovementDeleteDialogs {
        anchors.fill: parent
        actions: root.actions
        dark: root.dark
    }

    CustomRegistrationDateSheet {
        anchors.fill: parent
        actions: root.actions
        appThemeColor: root.appThemeColor
        dark: root.dark
    }
}

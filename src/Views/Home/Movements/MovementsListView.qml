pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Home
import Cofrelo.Movements

// The home screen's movements list: header row, day sections or the empty message, and the
// sheets and dialogs its rows open. Everything it shows comes from `listModel`
// (MovementListModel) and `actions` (MovementListActions); the host owns the filter and search
// state and receives the user's choices through the signals.
Item {
    id: root
    property MovementListModel listModel: null
    property MovementListActions actions: null
    // What the rows' menus, receipt cards and receipt items act through.
    property MovementListController rowActions: null
    property bool forceShowFilters: false
    property bool isWhiteSectionExpanded: false
    property string selectedFilter: ""
    property string basis: "Caja"
    property string searchText: ""
    property bool isSearchActive: false
    property bool isSearchFocused: false
    property string appThemeColor: Styling.themeColorHex
    property bool dark: Styling.darkAppearance
    // The movements panel that hosts the list (portrait); none in landscape.
    property DashboardPanelController panel: null
    // The home screen, for the section of estimates hidden this month (none: no section).
    property FinanceDashboardViewModel screen: null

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

    // How far below the list's top its first movement (or receipt) row ends while the list
    // rests at its top: the first day's header alone when that day has none, the top block
    // alone while there are no rows.
    property real restingPeek: 0
    // A short page: the top block takes less height.
    property bool compactHeader: false
    function measureRestingPeek() {
        const first = list.count > 0 ? list.itemAtIndex(0) as MovementsListRow : null
        const second = list.count > 1 ? list.itemAtIndex(1) as MovementsListRow : null
        const row = first !== null && first.kind === "header" && second !== null && second.kind !== "header" ? second : first
        const bottom = row !== null ? row.y + row.height - list.originY : 0
        restingPeek = list.anchors.topMargin + list.topMargin + bottom
    }
    // Once the list has laid out its rows after a change.
    Timer {
        id: peekMeasure
        interval: 0
        onTriggered: root.measureRestingPeek()
    }

    // One flickable for the whole list: inside the movements panel it scrolls only while the
    // panel is expanded, starts under the sticky header's margin (its rows scroll out of sight
    // there, never under the header) and reports every offset change to the panel.
    ListView {
        id: list
        objectName: "sectionsList"
        anchors.fill: parent
        anchors.topMargin: root.panel ? root.panel.listTopMargin : 0
        clip: true
        model: root.listModel
        spacing: 0
        interactive: root.panel === null || root.panel.isExpanded
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragAndOvershootBounds
        boundsMovement: Flickable.FollowBoundsBehavior
        // The top block above the first row.
        topMargin: listTop.height
        onCountChanged: peekMeasure.restart()
        onContentHeightChanged: peekMeasure.restart()
        Component.onCompleted: peekMeasure.restart()
        // The hidden estimates follow the last movement, then 120 of empty panel.
        bottomMargin: listBottom.height + (root.panel !== null ? 120 : 0)
        // A list resting at its top stays there when the margin above it changes: a change of
        // layout, not a scroll, so the tracker does not see it.
        property real restingTopMargin: 0
        onTopMarginChanged: {
            // A return to the top under way ends at the new top.
            const returning = backToTop.running
            backToTop.stop()
            if (returning || (!moving && contentY <= originY - restingTopMargin + 0.5)) {
                const watched = tracker.flickable
                tracker.flickable = null
                contentY = originY - topMargin
                tracker.flickable = watched
            }
            restingTopMargin = topMargin
            peekMeasure.restart()
        }

        // The list's top block, scrolled with the rows (a header component of a view cannot
        // be bound to this file).
        Column {
            id: listTop
            parent: list.contentItem
            y: list.originY - height
            width: list.width

            // The top anchor: the grabber while collapsed, an empty line while expanded.
            Item {
                objectName: "whiteSectionTopAnchor"
                width: parent.width
                visible: root.panel !== null
                height: root.panel !== null && !root.panel.isExpanded ? 23 : 0

                Rectangle {
                    objectName: "grabber"
                    visible: parent.height > 0
                    x: (parent.width - width) / 2
                    y: 10
                    width: 48
                    height: 5
                    radius: 2.5
                    color: Styling.colorWithOpacity(root.secondaryColor, 0.6)
                }
                // The grabber's box grown by 20 on every side: a tap or a drag of more than 15 up expands.
                MouseArea {
                    objectName: "grabberHitArea"
                    enabled: parent.height > 0
                    x: (parent.width - 48) / 2 - 20
                    y: -20
                    width: 88
                    height: 63
                    preventStealing: true
                    property real pressY: 0
                    property bool moved: false
                    onPressed: mouse => { pressY = mouse.y; moved = false }
                    onPositionChanged: mouse => { if (Math.abs(mouse.y - pressY) >= 10) moved = true }
                    onReleased: mouse => {
                        if (!root.panel)
                            return
                        if (moved)
                            root.panel.grabberDragEnded(mouse.y - pressY)
                        else
                            root.panel.grabberTapped()
                    }
                }
            }

            MovementsListHeader {
                objectName: "listHeader"
                width: parent ? parent.width : 0
                compact: root.compactHeader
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
                width: parent ? parent.width : 0
                padding: 16
                visible: root.listModel !== null && root.listModel.isEmpty
                text: root.listModel ? root.listModel.emptyMessage : ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: root.secondaryColor
                font.pixelSize: 15
            }

            Text {
                objectName: "errorMessage"
                width: parent ? parent.width : 0
                leftPadding: 16
                rightPadding: 16
                visible: root.actions !== null && root.actions.errorMessage.length > 0
                text: root.actions ? root.actions.errorMessage : ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: Styling.destructiveColor
                font.pixelSize: 14
                TapHandler { onTapped: root.actions.clearError() }
            }
        }

        // After the day groups (or the empty message): the estimates hidden for the month.
        Item {
            id: listBottom
            parent: list.contentItem
            y: list.originY + list.contentHeight
            width: list.width
            height: hiddenSection.shown ? hiddenSection.height + 16 : 0

            HiddenEstimatesSection {
                id: hiddenSection
                objectName: "hiddenEstimatesSection"
                y: 16
                width: parent.width
                controller: root.screen !== null ? hiddenEstimates : null
                dark: root.dark
            }
            DashboardPendingController {
                id: hiddenEstimates
                screen: root.screen
            }
        }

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

        ListScrollTracker {
            id: tracker
            flickable: root.panel !== null ? list : null
            onScrolled: (offset, isTracking) => root.panel.handleWhiteSectionScroll(offset, isTracking)
            onScrollDirection: isScrollingDown => root.panel.handleDirectionChange(isScrollingDown)
        }

        // Back to the top anchor.
        NumberAnimation {
            id: backToTop
            target: list
            property: "contentY"
            duration: 320
            easing.type: Easing.OutCubic
        }
        Connections {
            target: root.panel
            function onScrollToTopRequested() {
                backToTop.stop()
                backToTop.from = list.contentY
                backToTop.to = list.originY - list.topMargin
                backToTop.start()
            }
        }
    }

    // Sheets of screens built elsewhere, over the whole window (a row or a card of the header
    // opens them wherever the list sits).
    Item {
        objectName: "listSheets"
        parent: Overlay.overlay
        anchors.fill: parent
        Repeater {
            model: [
                { name: "movementDetail", open: root.showingMovementDetail, sheet: root.movementDetailSheet },
                { name: "cardStatement", open: root.showingCardStatement, sheet: root.cardStatementSheet },
                { name: "breakdown", open: root.showingBreakdown, sheet: root.breakdownSheet },
                { name: "walletReviews", open: root.showingWalletReviews, sheet: root.walletReviewSheet },
            ]
            BoundLoader {
                required property var modelData
                objectName: modelData.name + "Sheet"
                anchors.fill: parent
                fillsHeight: true
                active: modelData.open && modelData.sheet !== null
                sourceComponent: modelData.sheet
                onActiveChanged: {
                    if (!active && !modelData.open)
                        root.sheetClosed(modelData.name)
                }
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

import QtQuick
import Cofrelo.Components
import Cofrelo.Home

// Portrait: the dark header and the movements section scroll together in one column, or the
// movements section is expanded over the whole screen; above them the sticky header or the
// month row; with the section expanded, the account picker hangs under the account pill over
// an invisible backdrop that closes it.
Item {
    id: root
    objectName: "dashboardPortraitLayout"
    property DashboardLayoutController layout: null
    property FinanceDashboardViewModel viewModel: null
    property Component headerComponent: null
    property Component whiteSectionComponent: null
    property Component stickyHeaderComponent: null
    property Component monthRowComponent: null
    property Component dropdownComponent: null
    // While set (a launch waiting for the home screen's first frame with its figures), the
    // movements list under the header is not built as long as its top is below the window.
    property bool holdListBelowFold: false
    readonly property bool expanded: layout !== null && layout.showsExpandedWhiteSection
    readonly property color accent: Styling.surfaceColor(layout ? layout.accentColorHex : Styling.themeColorHex)

    // Once built, the list under the header stays.
    property bool columnListReleased: !holdListBelowFold
    property bool figuresShown: false
    readonly property real panelOverlap: layout !== null ? layout.panelOverlap : 0
    // How much of the header's bottom the resting panel covers now.
    readonly property real coveredHeader: Math.max(0, panelOverlap - column.contentY)
    readonly property bool columnListInView: figuresShown && headerSlot.height - panelOverlap - column.contentY < column.height
    onHoldListBelowFoldChanged: if (!holdListBelowFold) columnListReleased = true
    onColumnListInViewChanged: if (columnListInView) columnListReleased = true
    Connections {
        target: root.viewModel
        enabled: !root.figuresShown
        // After the header's own updates to the figures.
        function onRecomputed() { figuresShownLater.start() }
    }

    Timer {
        id: figuresShownLater
        interval: 0
        onTriggered: root.figuresShown = true
    }

    // The movements panel's scroll rules, reactions and drags (both forms).
    DashboardPanelController {
        id: panelController
        objectName: "panelController"
        screen: root.viewModel
    }

    // Where the fixed bars end: the navigation bar's 44, or the top strip under it. What the
    // column scrolls above this line is clipped away, so nothing is drawn under the bars and a
    // click on a bar never reaches the content behind it.
    readonly property real fixedBarsBottom: Math.max(44, topStrip.height)

    // The header column, with the movements section under the header block.
    Item {
        id: columnClip
        objectName: "headerColumnClip"
        anchors.fill: parent
        anchors.topMargin: root.fixedBarsBottom
        clip: true

        Flickable {
            id: column
            objectName: "headerScrollColumn"
            y: -columnClip.anchors.topMargin
            width: root.width
            height: root.height
            visible: !root.expanded
            opacity: root.expanded ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 250 } }
            contentWidth: width
            contentHeight: columnContent.height
            boundsBehavior: Flickable.DragAndOvershootBounds
            flickableDirection: Flickable.VerticalFlick

            onContentYChanged: if (root.layout) root.layout.handleTopMarker(-contentY)
            // A wheel or a flick that carries the column to its end hands over to the panel, as
            // a finger's pull past it does: the wheel never overshoots far or fast enough.
            onAtYEndChanged: if (root.layout && atYEnd && moving && !dragging && contentHeight > height) root.layout.handleOverscrollBottom()

            ListScrollTracker {
                flickable: column
                onScrolled: (offset, isTracking) => root.layout.handleScrollReport(offset, isTracking)
                onOverscrollBottom: root.layout.handleOverscrollBottom()
            }

            Connections {
                target: root.layout
                function onScrollToTopRequested() { scrollHome.restart() }
            }
            NumberAnimation {
                id: scrollHome
                target: column
                property: "contentY"
                to: 0
                duration: 380
                easing.type: Easing.OutCubic
            }

            Column {
                id: columnContent
                width: column.width

                // As tall as the layout says from the header's own height, which it reports.
                // While the resting panel lies over its lower part, the header is cut off at
                // the panel's top: what the panel covers takes no click (a click on the panel's
                // title row never reaches the cards under it).
                Item {
                    width: parent.width
                    height: headerSlot.height

                    Item {
                        objectName: "darkHeaderClip"
                        width: parent.width
                        height: Math.max(0, parent.height - root.coveredHeader)
                        clip: root.coveredHeader > 0

                        BoundLoader {
                            id: headerSlot
                            objectName: "darkHeaderSlot"
                            width: parent.width
                            height: root.layout ? root.layout.headerBlockHeight : 0
                            fillsHeight: true
                            sourceComponent: root.headerComponent
                            readonly property real contentHeight: item ? item.implicitHeight : 0
                            onContentHeightChanged: if (root.layout) root.layout.reportHeaderContentHeight(contentHeight)
                            Component.onCompleted: if (root.layout) root.layout.reportHeaderContentHeight(contentHeight)
                        }
                    }
                }

                DashboardWhitePanel {
                    objectName: "whiteSectionContainer"
                    visible: root.layout !== null && !root.layout.showExpandedCards
                    width: parent.width
                    height: visible ? root.height : 120
                    accent: root.accent
                    panel: panelController
                    listActive: !root.expanded && root.columnListReleased
                    listComponent: root.whiteSectionComponent
                    // The header block leaves the panel room for its first row at rest.
                    onRestingPeekChanged: if (root.layout) root.layout.reportPanelPeek(restingPeek)
                    // On a short page it rests over the header's lower part and stays there while
                    // the header scrolls up from under it, then scrolls with the column.
                    transform: Translate { y: -root.coveredHeader }
                }
            }

            // A swipe from the left edge to the right closes the expanded cards.
            DragHandler {
                target: null
                yAxis.enabled: false
                dragThreshold: 30
                onActiveChanged: if (!active && root.layout)
                    root.layout.handleColumnDragEnd(centroid.pressPosition.x, centroid.position.x - centroid.pressPosition.x,
                        centroid.position.y - centroid.pressPosition.y)
            }
        }
    }

    // The movements section over the whole screen.
    DashboardWhitePanel {
        objectName: "expandedWhiteSectionContainer"
        width: parent.width
        height: parent.height
        visible: root.expanded || y < root.height
        y: root.expanded ? 0 : root.height
        Behavior on y { SpringAnimation { spring: 3.5; damping: 0.4; epsilon: 0.5 } }
        accent: root.accent
        panel: panelController
        listActive: root.expanded
        listComponent: root.whiteSectionComponent
        // A click anywhere on it stays in it, also where the list leaves room for the bars
        // over its top; the drags above still see it.
        MouseArea {
            objectName: "expandedPanelBody"
            anchors.fill: parent
            z: -1
        }
    }

    // Closes the account picker: a tap, or a drag of 10 or more, on the body.
    MouseArea {
        objectName: "dropdownBackdrop"
        anchors.fill: parent
        visible: root.layout !== null && root.layout.showsDropdown
        z: 1
        onReleased: root.layout.closeDropdown()
    }

    // The top strip: the sticky header (measured) or the month row; the layout gives the
    // sticky header's place (a loader keeps its last height after it unloads).
    Column {
        id: topStrip
        objectName: "topStrip"
        width: parent.width
        z: 2
        DragObserver {
            objectName: "stickyHeaderDrag"
            minimumDistance: 15
            width: parent.width
            height: root.layout ? root.layout.stickyStripHeight : 0
            visible: sticky.active
            onDragChanged: root.layout.stickyHeaderDragMoved(translation.x, translation.y)
            onEnded: root.layout.handleStickyHeaderDrag(translation.x, translation.y, predictedEndTranslation.x,
                predictedEndTranslation.y)
            onCancelled: root.layout.stickyHeaderDragCancelled()

            BoundLoader {
                id: sticky
                objectName: "stickyHeaderSlot"
                width: parent.width
                active: root.layout !== null && root.layout.showsStickyHeader
                sourceComponent: root.stickyHeaderComponent
                onHeightChanged: if (root.layout) root.layout.reportStickyHeaderHeight(active ? height : 0)
                onActiveChanged: if (root.layout) root.layout.reportStickyHeaderHeight(active ? height : 0)
            }
        }
        BoundLoader {
            objectName: "monthRowSlot"
            width: parent.width
            active: root.layout !== null && root.layout.showsMonthRow
            sourceComponent: root.monthRowComponent
        }
    }

    BoundLoader {
        objectName: "accountPickerDropdown"
        z: 100
        x: root.layout ? root.layout.dropdownPosition.x : 16
        y: root.layout ? root.layout.dropdownPosition.y : 54
        width: Math.min(300, root.width - 48)
        active: root.layout !== null && root.layout.showsDropdown
        sourceComponent: root.dropdownComponent
        scale: active ? 1 : 0.92
        transformOrigin: Item.Top
    }
}

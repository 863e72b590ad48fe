import QtQuick
import Cofrelo.Components
import Cofrelo.Home

// Landscape: two columns without a gap. The left one, half the width, holds the controls row,
// the period row and the dark header in a scroller of its own; the movements panel fills the
// rest with rounded leading corners. No drags of its own: months step by the period row.
Item {
    id: root
    objectName: "dashboardLandscapeLayout"
    property DashboardLayoutController layout: null
    property FinanceDashboardViewModel viewModel: null
    property Component headerComponent: null
    property Component whiteSectionComponent: null
    property Component monthRowComponent: null
    property Component controlsComponent: null
    readonly property real columnWidth: layout ? layout.columnWidth : width / 2

    Column {
        id: left
        objectName: "landscapeLeftColumn"
        x: root.layout ? root.layout.insetLeading : 20
        y: root.layout ? root.layout.insetTop : 16
        width: root.columnWidth - x - 16
        height: root.height - y - (root.layout ? root.layout.insetBottom : 18)

        BoundLoader {
            id: controls
            objectName: "controlsRowSlot"
            width: parent.width
            sourceComponent: root.controlsComponent
        }
        Item { width: 1; height: 4 }
        BoundLoader {
            id: period
            objectName: "periodRowSlot"
            width: root.layout ? root.layout.headerWidth : parent.width
            sourceComponent: root.monthRowComponent
        }
        Item { width: 1; height: 6 }
        Flickable {
            objectName: "landscapeHeaderScroller"
            width: parent.width
            height: Math.max(0, left.height - controls.height - period.height - 10)
            clip: true
            contentWidth: width
            contentHeight: header.height + 24
            boundsBehavior: Flickable.DragAndOvershootBounds
            flickableDirection: Flickable.VerticalFlick
            BoundLoader {
                id: header
                objectName: "landscapeHeaderSlot"
                width: root.layout ? root.layout.headerWidth : parent.width
                sourceComponent: root.headerComponent
            }
        }
    }

    DashboardWhitePanel {
        objectName: "landscapeMovementsPanel"
        x: root.columnWidth
        width: root.width - root.columnWidth
        height: root.height
        radius: 28
        leadingCorners: true
        accent: Styling.surfaceColor(root.layout ? root.layout.accentColorHex : Styling.themeColorHex)

        BoundLoader {
            objectName: "landscapeMovementsSlot"
            anchors.fill: parent
            fillsHeight: true
            anchors.leftMargin: 16
            anchors.rightMargin: root.layout ? root.layout.insetTrailing : 20
            anchors.topMargin: root.layout ? root.layout.insetTop : 16
            anchors.bottomMargin: root.layout ? root.layout.insetBottom : 18
            sourceComponent: root.whiteSectionComponent
        }
    }
}

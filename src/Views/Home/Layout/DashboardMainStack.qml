pragma ComponentBehavior: Bound

import QtQuick
import Cofrelo.Components
import Cofrelo.Home

// The home screen's layout area: the dark background tinted by the active account, and the
// portrait or the landscape layout chosen from the container's size. The pieces the layouts
// place come in as components; an empty slot leaves its place empty.
Item {
    id: root
    objectName: "dashboardMainStack"
    property FinanceDashboardViewModel viewModel: null
    property Component headerComponent: null
    property Component whiteSectionComponent: null
    property Component stickyHeaderComponent: null
    property Component monthRowComponent: null
    property Component dropdownComponent: null
    property Component controlsComponent: null
    // Parts not on screen wait while this is set (see DashboardPortraitLayout).
    property bool holdOffscreenParts: false
    readonly property alias layout: layoutController

    DashboardLayoutController {
        id: layoutController
        screen: root.viewModel
        containerWidth: root.width
        containerHeight: root.height
    }

    AppThemeBackground {
        objectName: "darkThemeBackground"
        anchors.fill: parent
        colorHex: layoutController.accentColorHex
    }

    // Landscape only once the controller has both of the container's sides: a
    // container sized a side at a time (as it is made) builds no layout it then throws away.
    readonly property bool layoutCurrent: layoutController.containerWidth === root.width && layoutController.containerHeight === root.height
    readonly property bool landscapeShown: layoutController.isLandscape && layoutCurrent
    BoundLoader {
        objectName: root.landscapeShown ? "landscapeLayoutSlot" : "portraitLayoutSlot"
        anchors.fill: parent
        fillsHeight: true
        sourceComponent: root.landscapeShown ? landscape : portrait
    }

    Component {
        id: portrait
        DashboardPortraitLayout {
            layout: layoutController
            viewModel: root.viewModel
            headerComponent: root.headerComponent
            whiteSectionComponent: root.whiteSectionComponent
            stickyHeaderComponent: root.stickyHeaderComponent
            monthRowComponent: root.monthRowComponent
            dropdownComponent: root.dropdownComponent
            holdListBelowFold: root.holdOffscreenParts
        }
    }

    Component {
        id: landscape
        DashboardLandscapeLayout {
            layout: layoutController
            viewModel: root.viewModel
            headerComponent: root.headerComponent
            whiteSectionComponent: root.whiteSectionComponent
            monthRowComponent: root.monthRowComponent
            controlsComponent: root.controlsComponent
        }
    }
}

import QtQuick
import QtQuick.Window
import Cofrelo.Components
import Cofrelo.Home

// The white movements section's surface: the sheet background in the accent colour, cross-fading
// when the active account changes, with rounded top corners (portrait) or rounded leading
// corners (landscape). In portrait, with a `panel`, it is the movements panel: a solid bottom
// from 100 below its top, the glass rim along its rounded top, the list (`listComponent`) and
// the drags over its whole area (expand, collapse, month swipes).
Item {
    id: root
    property color accent: Styling.defaultThemeColor
    property bool dark: Styling.darkAppearance
    property real radius: 32
    // True: the leading corners are rounded and the trailing ones square (landscape).
    property bool leadingCorners: false
    property DashboardPanelController panel: null
    property Component listComponent: null
    property bool listActive: false
    default property alias content: contentArea.data
    // How much of the panel its list needs on screen at rest to show its first row whole.
    readonly property real restingPeek: {
        const list = listSlot.item as MovementsListView
        return list ? list.restingPeek : 0
    }

    // Not clipped: it fills the corners' rectangle from 100 below the top, behind the rounded top.
    Rectangle {
        objectName: "panelSolidBottom"
        visible: root.panel !== null
        y: 100
        width: parent.width
        height: Math.max(0, parent.height - 100)
        color: root.dark ? Styling.sheetDarkBackground(root.accent) : "white"
        Behavior on color { ColorAnimation { duration: 250; easing.type: Easing.InOutQuad } }
    }

    Item {
        anchors.fill: parent
        clip: true
        BottomSheetBackground {
            x: 0
            y: 0
            width: parent.width + (root.leadingCorners ? root.radius : 0)
            height: parent.height + (root.leadingCorners ? 0 : root.radius)
            radius: root.radius
            themeColor: root.accent
            dark: root.dark
            Behavior on themeColor { ColorAnimation { duration: 250; easing.type: Easing.InOutQuad } }
        }
    }

    // The panel drag (from 10) and, inside it, the month swipe (from 25); both only watch.
    DragObserver {
        id: panelDrag
        objectName: "panelDrag"
        anchors.fill: parent
        minimumDistance: 10
        onPressed: if (root.panel) root.panel.panelPressed()
        onDragChanged: if (root.panel) root.panel.panelDragChanged()
        onEnded: if (root.panel) root.panel.panelDragEnded(translation.y)

        DragObserver {
            id: monthSwipe
            objectName: "monthSwipe"
            anchors.fill: parent
            minimumDistance: 25
            onDragChanged: if (root.panel) root.panel.monthSwipeChanged(translation.x, translation.y)
            onEnded: if (root.panel) root.panel.monthSwipeEnded(translation.x, translation.y, predictedEndTranslation.x)
            onCancelled: if (root.panel) root.panel.monthSwipeCancelled()

            Item {
                id: contentArea
                anchors.fill: parent

                BoundLoader {
                    id: listSlot
                    objectName: "panelListSlot"
                    anchors.fill: parent
                    fillsHeight: true
                    // Built across frames, so that no frame waits for the whole list.
                    asynchronous: true
                    active: root.listActive && root.listComponent !== null
                    sourceComponent: root.listComponent
                    onLoaded: {
                        const list = listSlot.item as MovementsListView
                        if (list)
                            list.panel = Qt.binding(() => root.panel)
                    }
                }
            }
        }
    }

    SheetRim {
        objectName: "panelRim"
        anchors.fill: parent
        visible: root.panel !== null
        radius: Styling.adaptSheetCornerRadius(root.radius, Window.width > 0 ? Window.width : 390,
            Window.height > 0 ? Window.height : 844)
        themeColor: root.accent
        dark: root.dark
    }
}

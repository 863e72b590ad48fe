import QtQuick
import Cofrelo.Components

// Lays out a coach-mark tooltip above or below a highlighted rectangle of an area it fills
// exactly, centred across the full width, and places it again when its measured height
// changes. `content` gets the placement as `placement` ({topY, isBelow}).
Item {
    id: root
    property rect targetRect
    property size screenSize
    property real safeTop: 0
    property real safeBottom: 0
    property real spacing: 14
    property real screenMargin: 16
    property real bottomBarInset: 84
    property Component content
    property real measuredHeight: TutorialTooltipSupport.defaultMeasuredHeight

    readonly property var placement: TutorialTooltipSupport.placement(targetRect, screenSize.width, screenSize.height,
        safeTop, safeBottom, measuredHeight, spacing, screenMargin, bottomBarInset)

    width: screenSize.width
    height: screenSize.height

    Loader {
        id: tooltip
        objectName: "tooltipContent"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(0, root.placement.topY)
        sourceComponent: root.content
        property var placement: root.placement
        onHeightChanged: {
            if (TutorialTooltipSupport.acceptsMeasuredHeight(root.measuredHeight, height))
                root.measuredHeight = height
        }
    }
}

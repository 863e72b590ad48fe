import QtQuick

// The list of a tab screen's white section. It fills the section but ends at the screen's
// bottom edge (a resting section reaches below it), so its end never lies under the tab bar;
// it scrolls while the section is raised, and a wheel turned down over the resting section
// raises it, as a drag up does.
Flickable {
    id: list
    // The screen's white-section layout controller.
    property var layout: null
    // How far the section reaches below the screen's bottom edge.
    property real overhang: 0
    readonly property bool raised: layout !== null && layout.isWhiteSectionExpanded

    anchors.fill: parent
    anchors.bottomMargin: Math.max(0, overhang)
    interactive: raised
    clip: true
    boundsBehavior: Flickable.DragAndOvershootBounds
    contentWidth: width

    WheelHandler {
        enabled: !list.raised && list.layout !== null
        target: null
        onWheel: event => list.layout.wheelTurned(event.angleDelta.y)
    }
}

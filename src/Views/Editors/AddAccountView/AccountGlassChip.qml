import QtQuick
import Cofrelo.Components

// A capsule of glass holding a row of content; a tap reports `tapped` while interactive.
Item {
    id: chip
    property bool interactive: true
    property bool tinted: false
    property color tint: "transparent"
    property string glassType: "regular"
    property real chipHeight: 38
    property real horizontalPadding: 12
    default property alias content: inner.data
    signal tapped()
    implicitWidth: Math.max(chipHeight, inner.implicitWidth + 2 * horizontalPadding)
    implicitHeight: chipHeight
    GlassSurface {
        anchors.fill: parent
        glassType: chip.glassType
        tinted: chip.tinted
        tint: chip.tint
        interactive: chip.interactive
        shape: "capsule"
    }
    Row {
        id: inner
        anchors.centerIn: parent
        spacing: 5
    }
    MouseArea {
        anchors.fill: parent
        enabled: chip.interactive
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.tapped()
    }
}

import QtQuick
import Cofrelo.Components

// The header's dark glass card, bottom to top: the dark veil, black at 0.65, the accent at 0.12,
// and a one-point rim of the accent at 0.18.
Item {
    id: root
    property color accent: Styling.defaultThemeColor
    property real radius: 20

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: Styling.glassMaterial(true)
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: Qt.rgba(0, 0, 0, 0.65)
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: Styling.colorWithOpacity(root.accent, 0.12)
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: "transparent"
        border.width: 1
        border.color: Styling.colorWithOpacity(root.accent, 0.18)
    }
}

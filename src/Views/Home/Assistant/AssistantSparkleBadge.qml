import QtQuick
import Cofrelo.Components

// The assistant's sparkle on a tinted disc, at the head of its floating cards.
Rectangle {
    id: root
    property color accent: Styling.defaultThemeColor
    width: 28
    height: 28
    radius: 14
    color: Qt.rgba(accent.r, accent.g, accent.b, 0.18)
    AppIconView {
        anchors.centerIn: parent
        icon: "sparkles"
        defaultIcon: "sparkles"
        symbolSize: 13
        color: root.accent
    }
}

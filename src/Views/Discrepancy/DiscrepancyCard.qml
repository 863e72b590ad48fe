import QtQuick
import Cofrelo.Components

// The detector's card surface: a dark fill washed with the theme colour and a theme rim in
// the dark appearance, white with a faint black rim in the light one, over a soft shadow.
Item {
    id: root
    property real radius: 20
    property bool dark: Styling.darkAppearance
    property color themeColor: Styling.surfaceThemeColor

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        radius: root.radius
        color: Styling.colorWithOpacity("black", root.dark ? 0.35 : 0.06)
        opacity: 0.6
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.dark ? Styling.blend(Styling.color("#101012"), root.themeColor, 0.06) : "white"
        border.width: 1
        border.color: root.dark ? Styling.colorWithOpacity(root.themeColor, 0.18) : Styling.colorWithOpacity("black", 0.06)
    }
}

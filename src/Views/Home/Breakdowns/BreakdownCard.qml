import QtQuick
import Cofrelo.Components
import Cofrelo.Home

// The dark card surface of the statement sheet: near-black washed with the theme colour,
// a 1-point outline (the theme colour at 18 % unless given) and a soft shadow.
Item {
    id: root
    property color themeColor: Styling.defaultThemeColor
    property real radius: 20
    property color strokeColor: Styling.colorWithOpacity(themeColor, 0.18)

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: -4
        radius: root.radius
        color: Styling.colorWithOpacity("black", 0.35)
        opacity: 0.5
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: "#101012"
        Rectangle {
            anchors.fill: parent
            radius: root.radius
            color: Styling.colorWithOpacity(root.themeColor, 0.06)
        }
        border.width: 1
        border.color: root.strokeColor
    }
}

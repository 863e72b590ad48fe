import QtQuick
import Cofrelo.Components

// The sheet's background: black or the grouped colour, veiled with the objective colour.
Item {
    id: root
    property color accent: Styling.defaultThemeColor
    property bool dark: Styling.darkAppearance

    Rectangle {
        anchors.fill: parent
        color: root.dark ? "black" : Styling.groupedBackgroundColor
    }
    Rectangle {
        anchors.fill: parent
        color: root.accent
        opacity: root.dark ? 0.18 : 0.1
        Behavior on color { ColorAnimation { duration: 350; easing.type: Easing.InOutQuad } }
    }
}

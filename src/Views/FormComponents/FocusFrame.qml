import QtQuick
import Cofrelo.Components

// The ring a form control draws around itself while it has the keyboard.
Rectangle {
    property color tint: Styling.foregroundColor
    color: "transparent"
    radius: 10
    border.width: 2
    border.color: Styling.colorWithOpacity(tint, 0.6)
}

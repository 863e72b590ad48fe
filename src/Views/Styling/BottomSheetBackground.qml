import QtQuick
import Cofrelo.Components

// The themed background of sheets and white content panels.
Rectangle {
    id: root
    property color themeColor: Styling.surfaceThemeColor
    property bool dark: Styling.darkAppearance

    color: dark ? Styling.sheetDarkBackground(themeColor) : "white"

    Rectangle {
        anchors.fill: parent
        visible: !root.dark
        gradient: Gradient {
            GradientStop { position: 0.0; color: Styling.colorWithOpacity(root.themeColor, 0.15) }
            GradientStop { position: 0.5; color: Styling.colorWithOpacity(root.themeColor, 0.04) }
            GradientStop { position: 1.0; color: "white" }
        }
    }
}

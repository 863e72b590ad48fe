import QtQuick
import Cofrelo.Components

// The full-screen backdrop of secondary screens: black or white, washed at the top with the
// stored theme colour.
Rectangle {
    id: root
    property bool dark: Styling.darkAppearance
    readonly property color baseColor: dark ? "black" : "white"
    readonly property color themeColor: Styling.surfaceThemeColor

    color: baseColor

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Styling.colorWithOpacity(root.themeColor, root.dark ? 0.22 : 0.18) }
            GradientStop { position: 0.5; color: Styling.colorWithOpacity(root.themeColor, root.dark ? 0.06 : 0.05) }
            GradientStop { position: 1.0; color: root.baseColor }
        }
    }
}

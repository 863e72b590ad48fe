import QtQuick
import Cofrelo.Components

// A dark, theme-tinted full-screen background from a given colour or else the stored theme
// colour; the same in light and dark appearance. Changes of colour fade over 0.3 s.
Rectangle {
    id: root
    property string colorHex: ""
    readonly property color accent: Styling.surfaceColor(Styling.resolvedThemeHex(colorHex))

    color: "black"

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop {
                position: 0.0
                color: Styling.colorWithOpacity(root.accent, 0.22)
                Behavior on color { ColorAnimation { duration: 300; easing.type: Easing.InOutQuad } }
            }
            GradientStop {
                position: 0.5
                color: Styling.colorWithOpacity(root.accent, 0.06)
                Behavior on color { ColorAnimation { duration: 300; easing.type: Easing.InOutQuad } }
            }
            GradientStop { position: 1.0; color: "black" }
        }
    }
}

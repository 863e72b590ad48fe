import QtQuick
import Cofrelo.Components

// The white movements section's surface: the sheet background in the accent colour, cross-fading
// when the active account changes, with rounded top corners (portrait) or rounded leading
// corners (landscape) and the glass rim.
Item {
    id: root
    property color accent: Styling.defaultThemeColor
    property bool dark: Styling.darkAppearance
    property real radius: 32
    // True: the leading corners are rounded and the trailing ones square (landscape).
    property bool leadingCorners: false
    default property alias content: contentArea.data

    Item {
        anchors.fill: parent
        clip: true
        BottomSheetBackground {
            x: 0
            y: 0
            width: parent.width + (root.leadingCorners ? root.radius : 0)
            height: parent.height + (root.leadingCorners ? 0 : root.radius)
            radius: root.radius
            themeColor: root.accent
            dark: root.dark
            Behavior on themeColor { ColorAnimation { duration: 250; easing.type: Easing.InOutQuad } }
        }
    }

    Item {
        id: contentArea
        anchors.fill: parent
    }
}

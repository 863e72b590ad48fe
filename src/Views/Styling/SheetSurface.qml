import QtQuick
import QtQuick.Window
import Cofrelo.Components

// The look every presented sheet gets: the themed background with rounded top corners at the
// device-adapted radius, and the rim along its top edge. Content goes inside.
Item {
    id: root
    property string themeColorHex: Styling.themeColorHex
    property bool dark: Styling.darkAppearance
    // Negative: the standard sheet radius of the window.
    property real requestedCornerRadius: -1
    readonly property real cornerRadius: Styling.adaptSheetCornerRadius(requestedCornerRadius,
        Window.width > 0 ? Window.width : 390, Window.height > 0 ? Window.height : 844)
    readonly property color themeColor: Styling.surfaceColor(themeColorHex)
    default property alias content: contentArea.data

    Item {
        anchors.fill: parent
        clip: true

        BottomSheetBackground {
            x: 0
            y: 0
            width: parent.width
            height: parent.height + root.cornerRadius
            radius: root.cornerRadius
            themeColor: root.themeColor
            dark: root.dark
        }
    }

    Item {
        id: contentArea
        anchors.fill: parent
    }

    SheetRim {
        anchors.fill: parent
        radius: root.cornerRadius
        themeColor: root.themeColor
        dark: root.dark
    }
}

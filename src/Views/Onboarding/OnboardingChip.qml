import QtQuick
import QtQuick.Controls
import Cofrelo.Components

// A quick-start chip of the onboarding steps: a colour dot or an emoji, then its label, on a
// capsule.
AbstractButton {
    id: root
    property string label
    // A colour dot when set, else the emoji.
    property string dotColorHex
    property string emoji
    property bool dark: Styling.darkAppearance
    readonly property color primaryColor: dark ? "white" : "black"
    leftPadding: 13
    rightPadding: 13
    topPadding: 8
    bottomPadding: 8
    background: Rectangle {
        radius: height / 2
        color: Styling.colorWithOpacity(root.dark ? "#2C2C2E" : "white", root.dark ? 0.8 : 0.95)
        border.width: 1
        border.color: Styling.colorWithOpacity(root.primaryColor, root.visualFocus ? 0.5 : 0.08)
    }
    contentItem: Row {
        spacing: 6
        Rectangle {
            visible: root.dotColorHex !== ""
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: 4
            color: Styling.color(root.dotColorHex)
        }
        Text {
            visible: root.dotColorHex === ""
            anchors.verticalCenter: parent.verticalCenter
            text: root.emoji
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.family: Styling.emojiFontFamily
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: root.primaryColor
        }
    }
}

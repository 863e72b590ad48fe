import QtQuick
import Cofrelo.Components

// A glass capsule button of the contributions sheet: a symbol and a text, on clear glass or,
// while `highlighted`, on regular glass filled with the accent.
Item {
    id: root
    property string icon
    property string text
    property string trailingText
    property string trailingIcon
    property real iconSize: 14
    property real textSize: 13
    property int textWeight: Font.DemiBold
    property color labelColor: Styling.foregroundColor
    property bool highlighted: false
    property color accent: Styling.defaultThemeColor
    property real tintOpacity: 0.8
    property real horizontalPadding: 14
    property real verticalPadding: 8
    property real spacing: 6
    signal clicked()

    implicitWidth: label.implicitWidth + 2 * horizontalPadding
    implicitHeight: Math.max(38, label.implicitHeight + 2 * verticalPadding)

    GlassSurface {
        anchors.fill: parent
        glassType: root.highlighted ? "regular" : "clear"
        interactive: true
        shape: "capsule"
    }
    // The accent's tint, as the app's other filled glass buttons draw it.
    Rectangle {
        anchors.fill: parent
        visible: root.highlighted
        radius: height / 2
        color: Styling.colorWithOpacity(root.accent, root.tintOpacity)
    }

    Row {
        id: label
        anchors.centerIn: parent
        spacing: root.spacing
        AppIconView {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.icon !== ""
            icon: root.icon
            defaultIcon: root.icon
            symbolSize: root.iconSize
            color: root.labelColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.text !== ""
            text: root.text
            textFormat: Text.PlainText
            font.pixelSize: root.textSize
            font.weight: root.textWeight
            color: root.labelColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.trailingText !== ""
            text: root.trailingText
            textFormat: Text.PlainText
            font.pixelSize: root.textSize - 1
            font.bold: true
            color: root.labelColor
        }
        AppIconView {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.trailingIcon !== ""
            icon: root.trailingIcon
            defaultIcon: root.trailingIcon
            symbolSize: root.iconSize - 3
            color: root.labelColor
        }
    }

    TapHandler {
        enabled: root.enabled
        onTapped: root.clicked()
    }
}

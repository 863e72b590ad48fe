import QtQuick
import QtQuick.Layouts
import Cofrelo.Components

// A capsule button with a symbol and a title (shown as written): the theme colour when
// selected, the plain background otherwise. Every tap runs `clicked`.
Item {
    id: root
    property string title
    property string icon
    property bool isSelected: false
    property string themeColorHex: Styling.themeColorHex
    signal clicked()

    readonly property color foreground: isSelected ? "white" : Styling.foregroundColor

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 14

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 1
        anchors.bottomMargin: -1
        radius: height / 2
        color: Qt.rgba(0, 0, 0, root.isSelected ? 0.15 : 0.04)
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.isSelected ? Styling.color(root.themeColorHex) : Styling.windowBackgroundColor
    }
    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 6
        AppIconView {
            icon: root.icon
            defaultIcon: root.icon
            symbolSize: 12
            color: root.foreground
        }
        Text {
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: root.isSelected ? Font.Bold : Font.Medium
            color: root.foreground
        }
    }
    TapHandler { onTapped: root.clicked() }
}

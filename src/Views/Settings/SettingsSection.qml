import QtQuick
import QtQuick.Layouts
import Cofrelo.Components

// A group of settings rows under an optional header, with an optional footer text.
ColumnLayout {
    id: section
    property string header
    property string footer
    readonly property color secondaryColor: Styling.secondaryTextColor
    default property alias rows: rowsColumn.data
    Layout.fillWidth: true
    spacing: 6

    Text {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        visible: section.header !== ""
        text: section.header.toUpperCase()
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: section.secondaryColor
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: rowsColumn.implicitHeight
        radius: 12
        clip: true
        color: "transparent"
        ColumnLayout {
            id: rowsColumn
            width: parent.width
            spacing: 0
        }
    }
    Text {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        visible: section.footer !== ""
        text: section.footer
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: 12
        color: section.secondaryColor
    }
}

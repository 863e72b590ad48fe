import QtQuick
import Cofrelo.Components

// One theme colour: a 38-point disc with a thin rim, a ring when selected, and its name (and
// an optional subtitle) below. The whole cell takes clicks.
Item {
    id: swatch
    property string name
    property string subtitle
    property string hex
    property bool selected: false
    property color primaryColor: Styling.foregroundColor
    property color secondaryColor: Styling.secondaryTextColor
    signal chosen()

    implicitWidth: subtitle.length > 0 ? 82 : 68
    implicitHeight: column.implicitHeight

    Column {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 48
            height: 48
            Rectangle {
                anchors.centerIn: parent
                width: 38
                height: 38
                radius: 19
                color: Styling.color(swatch.hex)
                border.width: 1
                border.color: Qt.rgba(swatch.primaryColor.r, swatch.primaryColor.g, swatch.primaryColor.b, 0.2)
            }
            Rectangle {
                objectName: "selectionRing"
                anchors.centerIn: parent
                visible: swatch.selected
                width: 46
                height: 46
                radius: 23
                color: "transparent"
                border.width: 2.5
                border.color: swatch.primaryColor
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: swatch.width
            horizontalAlignment: Text.AlignHCenter
            text: swatch.name
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: swatch.selected ? Font.Bold : Font.Medium
            color: swatch.primaryColor
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: swatch.width
            visible: swatch.subtitle.length > 0
            horizontalAlignment: Text.AlignHCenter
            text: swatch.subtitle
            textFormat: Text.PlainText
            font.pixelSize: 9
            color: swatch.secondaryColor
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: swatch.chosen()
    }
}

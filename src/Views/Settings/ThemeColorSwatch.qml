import QtQuick
import Cofrelo.Components

// One theme colour: a 38-point disc with a thin rim, a ring when selected, and its name below
// (on one line, or as many as nameLines allows). The whole cell takes clicks.
Item {
    id: swatch
    property string name
    // Lines the name may take (device finishes: two).
    property int nameLines: 1
    property string hex
    property bool selected: false
    property color primaryColor: Styling.foregroundColor
    property color secondaryColor: Styling.secondaryTextColor
    signal chosen()

    implicitWidth: nameLines > 1 ? 82 : 68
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
            wrapMode: swatch.nameLines > 1 ? Text.WordWrap : Text.NoWrap
            maximumLineCount: swatch.nameLines
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: swatch.chosen()
    }
}

import QtQuick
import QtQuick.Controls
import Cofrelo.Components

// The bottom button of an onboarding page: its text and a chevron on the theme colour.
AbstractButton {
    id: root
    property string label
    readonly property color themeColor: Styling.color(Styling.themeColorHex)
    topPadding: 16
    bottomPadding: 16
    background: Rectangle {
        radius: 18
        color: root.themeColor
    }
    contentItem: Item {
        implicitHeight: 22
        Row {
            anchors.centerIn: parent
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.label
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.bold: true
                color: "white"
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                source: Styling.symbolSource("chevron.right", "white")
                sourceSize.width: 13
                sourceSize.height: 13
            }
        }
    }
}

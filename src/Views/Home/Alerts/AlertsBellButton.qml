import QtQuick
import Cofrelo.Components

// The alerts bell: the round glass face with "bell.fill" and, while alerts wait, a red badge
// with their number on its top-trailing corner. The badge takes no touches.
Item {
    id: root
    property int count: 0
    signal clicked()

    implicitWidth: 44
    implicitHeight: 44

    GlassCircleButton {
        anchors.fill: parent
        symbol: "bell.fill"
        onClicked: root.clicked()
    }

    Rectangle {
        objectName: "alertsBadge"
        visible: root.count > 0
        x: root.width - width + 3
        y: -3
        height: 18
        width: Math.max(18, badgeText.implicitWidth + 8)
        radius: height / 2
        color: Styling.destructiveColor
        Text {
            id: badgeText
            objectName: "alertsBadgeText"
            anchors.centerIn: parent
            text: root.count.toString()
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.bold: true
            color: "white"
        }
    }
}

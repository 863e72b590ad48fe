import QtQuick
import Cofrelo.Components

// A compact card of a movement or an objective that a reply refers to, with an optional
// heading above it.
Item {
    id: root
    property string heading
    property string title
    property string detail
    property string symbol
    property color themeColor: "#34C759"
    signal tapped()

    implicitHeight: (heading !== "" ? headingText.height + 6 : 0) + 56

    Text {
        id: headingText
        visible: root.heading !== ""
        text: root.heading
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Styling.secondaryTextColor
    }

    Rectangle {
        objectName: "recordCard"
        y: root.heading !== "" ? headingText.height + 6 : 0
        width: parent.width
        height: 56
        radius: 14
        color: Styling.colorWithOpacity(Styling.foregroundColor, 0.06)

        AppIconView {
            id: icon
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            icon: root.symbol
            defaultIcon: "tag.fill"
            symbolSize: 20
            color: root.themeColor
        }
        Text {
            anchors.left: icon.right
            anchors.leftMargin: 12
            anchors.right: amount.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: Styling.foregroundColor
        }
        Text {
            id: amount
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            text: root.detail
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: Styling.secondaryTextColor
        }
        TapHandler {
            onTapped: root.tapped()
        }
    }
}

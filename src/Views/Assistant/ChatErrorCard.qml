import QtQuick
import Cofrelo.Components

// A failed reply: its kind as a title, the message, and "Reintentar" (off while a reply is
// being written).
Rectangle {
    id: root
    property string title
    property string symbol
    property string messageText
    property bool isTyping: false
    property color themeColor: "#34C759"
    signal retryRequested()

    implicitHeight: content.implicitHeight + 32
    radius: 18
    color: Styling.colorWithOpacity(themeColor, 0.10)
    border.color: Styling.colorWithOpacity(themeColor, 0.35)
    border.width: 1

    Column {
        id: content
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 10

        Row {
            spacing: 8
            AppIconView {
                icon: root.symbol
                defaultIcon: "exclamationmark.triangle.fill"
                symbolSize: 18
                color: root.themeColor
            }
            Text {
                objectName: "errorCardTitle"
                text: root.title
                font.pixelSize: 16
                font.weight: Font.Bold
                color: Styling.foregroundColor
            }
        }
        Text {
            width: parent.width
            text: root.messageText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 15
            color: Styling.secondaryTextColor
        }
        Rectangle {
            objectName: "retryButton"
            width: retryRow.implicitWidth + 28
            height: 36
            radius: 18
            color: root.themeColor
            opacity: root.isTyping ? 0.4 : 1
            Row {
                id: retryRow
                anchors.centerIn: parent
                spacing: 6
                AppIconView {
                    icon: "arrow.clockwise"
                    defaultIcon: "arrow.clockwise"
                    symbolSize: 14
                    color: "white"
                }
                Text {
                    text: LocalizationManager.loc("Reintentar")
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: "white"
                }
            }
            TapHandler {
                enabled: !root.isTyping
                onTapped: root.retryRequested()
            }
        }
    }
}

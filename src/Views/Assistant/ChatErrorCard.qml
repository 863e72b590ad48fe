import QtQuick
import Cofrelo.Components

// A failed reply: its kind as an orange symbol and title, the message in full, and
// "Reintentar" in the theme accent (off while a reply is being written).
Item {
    id: root
    property string title
    property string symbol
    property string messageText
    property bool isTyping: false
    property string appThemeColor: Styling.themeColorHex
    readonly property bool dark: Styling.darkAppearance
    readonly property color tint: Styling.warningColor
    readonly property color accent: Styling.themeAccent(appThemeColor, dark)
    signal retryRequested()

    implicitHeight: card.height + 8

    Rectangle {
        id: card
        objectName: "errorCard"
        y: 4
        width: parent.width
        height: content.implicitHeight + 28
        radius: 16
        color: Styling.fillColor(root.dark)
        border.color: Styling.colorWithOpacity(root.tint, 0.2)
        border.width: 1

        Column {
            id: content
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 10

            Row {
                spacing: 8
                AppIconView {
                    objectName: "errorCardSymbol"
                    anchors.verticalCenter: parent.verticalCenter
                    icon: root.symbol
                    defaultIcon: "exclamationmark.triangle.fill"
                    symbolSize: 14
                    color: root.tint
                }
                Text {
                    objectName: "errorCardTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.title
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    color: root.tint
                }
            }
            Text {
                objectName: "errorCardMessage"
                width: parent.width
                text: root.messageText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: font.pixelSize * 1.2 + 3
                font.pixelSize: 15
                color: Styling.foregroundColor
            }
            Item {
                width: parent.width
                height: retry.height + 2
                Rectangle {
                    id: retry
                    objectName: "retryButton"
                    y: 2
                    width: retryRow.implicitWidth + 28
                    height: retryRow.implicitHeight + 14
                    radius: height / 2
                    color: Styling.colorWithOpacity(root.accent, 0.12)
                    border.color: Styling.colorWithOpacity(root.accent, 0.25)
                    border.width: 1
                    opacity: root.isTyping ? 0.4 : 1
                    Row {
                        id: retryRow
                        anchors.centerIn: parent
                        spacing: 6
                        AppIconView {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: "arrow.clockwise"
                            defaultIcon: "arrow.clockwise"
                            symbolSize: 12
                            color: root.accent
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: LocalizationManager.loc("Reintentar")
                            font.pixelSize: 12
                            font.weight: Font.Bold
                            color: root.accent
                        }
                    }
                    TapHandler {
                        enabled: !root.isTyping
                        onTapped: root.retryRequested()
                    }
                }
            }
        }
    }
}

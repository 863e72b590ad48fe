import QtQuick
import QtQuick.Layouts
import Cofrelo.Components

// The frame every inquiry card shares: a rounded panel, 16 of padding, and the header row
// (symbol, title, badge) above the card's own content.
Rectangle {
    id: card
    property string symbol
    property color tint
    property string title
    property string badgeText
    property color badgeTint: tint
    property bool titleIsName: false
    property real spacing: 12
    default property alias content: body.data
    readonly property bool dark: Styling.darkAppearance
    readonly property color primaryColor: dark ? "white" : "black"
    readonly property color secondaryColor: dark ? "#99EBEBF5" : "#993C3C43"

    implicitWidth: 360
    implicitHeight: body.implicitHeight + 32
    radius: 18
    antialiasing: true
    color: Styling.cardColor(dark)

    ColumnLayout {
        id: body
        anchors.fill: parent
        anchors.margins: 16
        spacing: card.spacing

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Image {
                Layout.alignment: Qt.AlignVCenter
                source: Styling.symbolSource(card.symbol, card.tint)
                sourceSize.width: 20
                sourceSize.height: 20
            }
            Text {
                objectName: "snippetTitle"
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                font.pixelSize: card.titleIsName ? 17 : 15
                font.weight: Font.DemiBold
                color: card.titleIsName ? card.primaryColor : card.secondaryColor
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Rectangle {
                objectName: "snippetBadge"
                visible: card.badgeText.length > 0
                implicitWidth: badgeLabel.implicitWidth + 16
                implicitHeight: badgeLabel.implicitHeight + 6
                radius: height / 2
                color: Qt.rgba(card.badgeTint.r, card.badgeTint.g, card.badgeTint.b, 0.15)
                Text {
                    id: badgeLabel
                    anchors.centerIn: parent
                    text: card.badgeText
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.bold: true
                    color: card.badgeTint
                }
            }
        }
    }
}

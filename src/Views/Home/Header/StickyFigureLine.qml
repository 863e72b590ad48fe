import QtQuick
import Cofrelo.Components

// One line of the sticky header's figure column: a symbol, then the amount in bold, after its
// caption when it has one. A captioned line shrinks to 0.75 before it is cut; a plain one is
// cut. The whole line is the tap target.
Item {
    id: root
    property string symbol
    property color symbolColor
    property string caption
    property string amount
    property color textColor
    property real maximumWidth: 200
    signal tapped()

    readonly property real naturalWidth: icon.width + 3 + captionText.implicitWidth + amountText.implicitWidth
    readonly property real fit: caption.length > 0 && naturalWidth > maximumWidth
        ? Math.max(0.75, maximumWidth / naturalWidth) : 1
    implicitWidth: Math.min(naturalWidth * fit, maximumWidth)
    implicitHeight: 16

    Row {
        id: content
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        scale: root.fit
        transformOrigin: Item.Right
        AppIconView {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            icon: root.symbol
            symbolSize: 12
            color: root.symbolColor
        }
        Text {
            id: captionText
            anchors.verticalCenter: parent.verticalCenter
            visible: root.caption.length > 0
            text: root.caption
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: root.textColor
        }
        Text {
            id: amountText
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, root.maximumWidth / root.fit - 15 - captionText.implicitWidth))
            elide: Text.ElideRight
            text: root.amount
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.bold: true
            color: root.textColor
        }
    }

    TapHandler { onTapped: root.tapped() }
}

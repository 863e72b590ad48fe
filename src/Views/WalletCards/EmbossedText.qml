import QtQuick
import Cofrelo.WalletCards

// A text with the embossed look: a faint dark shadow on the side the text sits on and a faint
// light edge opposite, both following the card's tilt offsets.
Item {
    id: root
    property string text
    property color color: "white"
    property real pixelSize: 13
    property int weight: Font.Normal
    property real xPos: -1
    property real yPos: -1
    property real dx: 0
    property real dy: 0
    property real depthScale: 1
    property int elide: Text.ElideNone

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    EmbossValues {
        id: values
        xPos: root.xPos
        yPos: root.yPos
        dx: root.dx
        dy: root.dy
        depthScale: root.depthScale
    }

    Text {
        x: values.lightX
        y: values.lightY
        width: label.width
        text: root.text
        textFormat: Text.PlainText
        elide: root.elide
        font: label.font
        color: Qt.rgba(1, 1, 1, values.lightOpacity)
    }
    Text {
        x: values.darkX
        y: values.darkY
        width: label.width
        text: root.text
        textFormat: Text.PlainText
        elide: root.elide
        font: label.font
        color: Qt.rgba(0, 0, 0, values.darkOpacity)
    }
    Text {
        id: label
        width: root.width > 0 ? root.width : implicitWidth
        text: root.text
        textFormat: Text.PlainText
        elide: root.elide
        color: root.color
        font.pixelSize: root.pixelSize
        font.weight: root.weight
    }
}

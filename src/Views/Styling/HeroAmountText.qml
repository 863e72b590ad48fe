import QtQuick
import Cofrelo.Components

// A large amount whose decimals are drawn smaller and fainter than the integer part.
Item {
    id: root
    property string amount
    property real integerSize: 40
    property int weight: Font.Bold
    property string fontFamily: ""
    property color color: Styling.primaryTextColor
    property real decimalScale: 0.74
    property real decimalOpacity: 0.65

    readonly property var parts: Styling.heroParts(amount, integerSize, decimalScale)

    implicitWidth: integerText.implicitWidth + decimalText.implicitWidth
    implicitHeight: integerText.implicitHeight

    Text {
        id: integerText
        text: root.parts.integer
        textFormat: Text.PlainText
        color: root.color
        font.pixelSize: root.integerSize
        font.weight: root.weight
        font.family: root.fontFamily.length > 0 ? root.fontFamily : Application.font.family
    }

    Text {
        id: decimalText
        x: integerText.implicitWidth
        anchors.baseline: integerText.baseline
        visible: text.length > 0
        text: root.parts.decimal
        textFormat: Text.PlainText
        color: Styling.colorWithOpacity(root.color, root.decimalOpacity)
        font.pixelSize: root.parts.decimalSize
        font.weight: root.weight
        font.family: integerText.font.family
    }
}

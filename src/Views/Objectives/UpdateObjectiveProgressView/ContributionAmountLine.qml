import QtQuick
import Cofrelo.Components

// "+", the currency symbol and the typed amount ("0" while empty) at 48 points; only the
// amount shrinks, down to 40 %, to stay on one line.
Row {
    id: root
    property string symbol
    property string amountText
    property color accent: Styling.defaultThemeColor
    property color textColor: Styling.foregroundColor
    property real maximumWidth: 300

    spacing: 4

    Text {
        id: plus
        text: "+"
        textFormat: Text.PlainText
        font.pixelSize: 48
        font.bold: true
        color: root.accent
    }
    Text {
        id: symbolText
        text: root.symbol
        textFormat: Text.PlainText
        font.pixelSize: 48
        font.bold: true
        color: root.accent
    }
    Text {
        objectName: "amountText"
        width: Math.min(implicitWidth, Math.max(0, root.maximumWidth - plus.width - symbolText.width - 2 * root.spacing))
        height: plus.height
        text: root.amountText === "" ? "0" : root.amountText
        textFormat: Text.PlainText
        font.pixelSize: 48
        font.bold: true
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 19
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: root.textColor
    }
}

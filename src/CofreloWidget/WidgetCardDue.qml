import QtQuick
import Cofrelo.Widget

// A credit card's amount on its strip with "Por pagar" below it.
Column {
    id: root
    property string valueText
    property string dueText
    property color primaryColor
    property color secondaryColor

    spacing: 0

    Text {
        anchors.right: parent.right
        text: root.valueText
        font.pixelSize: 11
        font.bold: true
        color: root.primaryColor
    }
    Text {
        anchors.right: parent.right
        text: root.dueText
        font.pixelSize: 7
        font.weight: WidgetFontWeights.drawn(Font.Medium)
        color: root.secondaryColor
    }
}

import QtQuick
import Cofrelo.Components

// One segment of the basis switch: its symbol and, when shown, its label.
Item {
    id: root
    property bool selected: false
    property bool showsLabel: true
    property string symbol
    property string label
    property color color: Styling.primaryTextColor
    property real iconSize: 13
    property real fontSize: 13
    property real spacing: 6
    property real padding: 12
    readonly property real naturalWidth: showsLabel ? 2 * padding + iconSize + spacing + labelText.implicitWidth : height

    clip: true
    enabled: false

    Row {
        anchors.centerIn: parent
        spacing: root.showsLabel ? root.spacing : 0
        width: Math.min(implicitWidth, root.width - (root.showsLabel ? 2 * root.padding : 0))

        AppIconView {
            anchors.verticalCenter: parent.verticalCenter
            icon: root.symbol
            symbolSize: root.iconSize
            color: Styling.colorWithOpacity(root.color, root.selected ? 1.0 : 0.6)
        }

        Text {
            id: labelText
            anchors.verticalCenter: parent.verticalCenter
            visible: root.showsLabel
            opacity: root.showsLabel ? 1 : 0
            scale: root.showsLabel ? 1 : 0.85
            transformOrigin: Item.Left
            text: root.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.round(root.fontSize * 0.75)
            width: Math.min(implicitWidth, Math.max(0, root.width - 2 * root.padding - root.iconSize - root.spacing))
            color: Styling.colorWithOpacity(root.color, root.selected ? 1.0 : 0.6)
            font.pixelSize: root.fontSize
            font.weight: root.selected ? Font.Bold : Font.Medium
            Behavior on opacity { NumberAnimation { duration: 200 } }
            Behavior on scale { NumberAnimation { duration: 200 } }
        }
    }
}

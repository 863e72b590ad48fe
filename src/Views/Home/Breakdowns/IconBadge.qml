import QtQuick
import Cofrelo.Components

// A 42-point round icon badge on its accent: a disc, or for a forecast or a budget a dashed
// ring inside the edge with a lighter disc.
Item {
    id: root
    property string icon
    property string defaultIcon
    property color accent: "gray"
    property bool dashed: false

    implicitWidth: 42
    implicitHeight: 42

    Canvas {
        anchors.fill: parent
        visible: root.dashed
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.strokeStyle = Styling.colorWithOpacity(root.accent, 0.6)
            ctx.lineWidth = 1.5
            ctx.setLineDash([4, 3])
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, width / 2 - 0.75, 0, 2 * Math.PI)
            ctx.stroke()
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Styling.colorWithOpacity(root.accent, root.dashed ? 0.12 : 0.15)
    }
    AppIconView {
        anchors.centerIn: parent
        icon: root.icon
        defaultIcon: root.defaultIcon
        emojiSize: 18
        symbolSize: 17
        color: root.accent
    }
}

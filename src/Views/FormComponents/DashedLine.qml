import QtQuick
import QtQuick.Shapes

// One horizontal line through the vertical middle of its frame; the caller sets the dash.
Shape {
    id: root
    property color strokeColor: "gray"
    property real lineWidth: 1
    property var dashPattern: [4, 4]

    ShapePath {
        strokeColor: root.strokeColor
        strokeWidth: root.lineWidth
        strokeStyle: ShapePath.DashLine
        dashPattern: root.dashPattern
        fillColor: "transparent"
        startX: 0
        startY: root.height / 2
        PathLine { x: root.width; y: root.height / 2 }
    }
}

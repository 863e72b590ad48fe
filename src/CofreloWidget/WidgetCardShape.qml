import QtQuick
import QtQuick.Shapes

// A card outline with rounded top corners and square bottom corners.
Shape {
    id: root
    property real radius: 10
    property color fillColor: "transparent"
    property color strokeColor: "transparent"
    property real strokeWidth: -1
    property ShapeGradient fill: null

    ShapePath {
        fillColor: root.fillColor
        fillGradient: root.fill
        strokeColor: root.strokeColor
        strokeWidth: root.strokeWidth
        startX: 0; startY: root.height
        PathLine { x: 0; y: root.radius }
        PathArc { x: root.radius; y: 0; radiusX: root.radius; radiusY: root.radius }
        PathLine { x: root.width - root.radius; y: 0 }
        PathArc { x: root.width; y: root.radius; radiusX: root.radius; radiusY: root.radius }
        PathLine { x: root.width; y: root.height }
        PathLine { x: 0; y: root.height }
    }
}

import QtQuick
import QtQuick.Shapes

// A rounded card shape filled with a diagonal gradient (the shine band); the gradient's ends
// are unit points of the card.
Shape {
    id: root
    property real radius: 20
    property point gradientStart: Qt.point(0, 0)
    property point gradientEnd: Qt.point(1, 1)
    // Opacities of the seven stops: white, the last one black.
    property var stopOpacities: [0, 0, 0, 0, 0, 0, 0]

    ShapePath {
        strokeWidth: -1
        fillGradient: LinearGradient {
            x1: root.gradientStart.x * root.width
            y1: root.gradientStart.y * root.height
            x2: root.gradientEnd.x * root.width
            y2: root.gradientEnd.y * root.height
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, root.stopOpacities[0]) }
            GradientStop { position: 0.15; color: Qt.rgba(1, 1, 1, root.stopOpacities[1]) }
            GradientStop { position: 0.35; color: Qt.rgba(1, 1, 1, root.stopOpacities[2]) }
            GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, root.stopOpacities[3]) }
            GradientStop { position: 0.65; color: Qt.rgba(1, 1, 1, root.stopOpacities[4]) }
            GradientStop { position: 0.85; color: Qt.rgba(1, 1, 1, root.stopOpacities[5]) }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, root.stopOpacities[6]) }
        }
        startX: root.radius
        startY: 0
        PathLine { x: root.width - root.radius; y: 0 }
        PathArc { x: root.width; y: root.radius; radiusX: root.radius; radiusY: root.radius }
        PathLine { x: root.width; y: root.height - root.radius }
        PathArc { x: root.width - root.radius; y: root.height; radiusX: root.radius; radiusY: root.radius }
        PathLine { x: root.radius; y: root.height }
        PathArc { x: 0; y: root.height - root.radius; radiusX: root.radius; radiusY: root.radius }
        PathLine { x: 0; y: root.radius }
        PathArc { x: root.radius; y: 0; radiusX: root.radius; radiusY: root.radius }
    }
}

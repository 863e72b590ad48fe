import QtQuick
import QtQuick.Shapes
import Cofrelo.Assistant

// A band hanging from the top edge down to a travelling wave, filled with a horizontal
// gradient of three colours.
Shape {
    id: root
    property real phase: 0
    property real amplitude: 0
    property real frequency: 1
    property real baselineYRatio: 0.5
    property real harmonicOffset: 0
    property list<color> colors: ["transparent", "transparent", "transparent"]
    // The gradient runs from the trailing to the leading edge.
    property bool reversed: false
    readonly property var points: RainbowWaveGeometry.travelingWavePoints(width, height, phase, amplitude, frequency,
                                                                          baselineYRatio, harmonicOffset)

    ShapePath {
        strokeWidth: -1
        strokeColor: "transparent"
        fillGradient: LinearGradient {
            x1: root.reversed ? root.width : 0
            x2: root.reversed ? 0 : root.width
            y1: 0
            y2: 0
            GradientStop { position: 0; color: root.colors[0] }
            GradientStop { position: 0.5; color: root.colors[1] }
            GradientStop { position: 1; color: root.colors[2] }
        }
        PathPolyline { path: root.points }
    }
}

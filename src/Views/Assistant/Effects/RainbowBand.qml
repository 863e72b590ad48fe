import QtQuick
import QtQuick.Shapes
import Cofrelo.Assistant

// One looping wave band of the glass and keyboard views: a gradient across the band's width,
// shown inside its wave outline.
Shape {
    id: root
    property real viewWidth: 0
    property real waveBaseline: 0
    property real amplitude: 0
    property real wavelength: 1
    property bool inverted: false
    property real step: 4
    property list<color> colors: []
    readonly property var points: viewWidth > 0
        ? RainbowWaveGeometry.loopingBandPoints(viewWidth, height, waveBaseline, amplitude, wavelength, inverted, step) : []

    ShapePath {
        strokeWidth: -1
        strokeColor: "transparent"
        fillGradient: LinearGradient {
            x1: 0
            y1: 0
            x2: root.width
            y2: 0
            GradientStop { position: 0; color: root.colors.length > 0 ? root.colors[0] : "transparent" }
            GradientStop { position: 0.25; color: root.colors.length > 1 ? root.colors[1] : "transparent" }
            GradientStop { position: 0.5; color: root.colors.length > 2 ? root.colors[2] : "transparent" }
            GradientStop { position: 0.75; color: root.colors.length > 3 ? root.colors[3] : "transparent" }
            GradientStop { position: 1; color: root.colors.length > 4 ? root.colors[4] : "transparent" }
        }
        PathPolyline { path: root.points }
    }
}

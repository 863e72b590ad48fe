import QtQuick
import QtQuick.Shapes
import Cofrelo.Assistant

// One looping wave band of the glass and keyboard views: a gradient across the band's width
// inside its wave outline. With a clip radius the band stays in place, moved by `offset` and
// cut to the view's rounded rectangle; without one its caller moves it.
Shape {
    id: root
    property real viewWidth: 0
    property real waveBaseline: 0
    property real amplitude: 0
    property real wavelength: 1
    property bool inverted: false
    property real step: 4
    property real bandWidth: width
    property real offset: 0
    property real clipRadius: -1
    property list<color> colors: []
    readonly property var outline: viewWidth > 0 && clipRadius < 0
        ? RainbowWaveGeometry.loopingBandPoints(viewWidth, height, waveBaseline, amplitude, wavelength, inverted, step) : []
    readonly property bool clipped: clipRadius >= 0
    readonly property real gradientStart: clipped ? offset : 0

    ShapePath {
        strokeWidth: -1
        strokeColor: "transparent"
        fillGradient: LinearGradient {
            x1: root.gradientStart
            y1: 0
            x2: root.gradientStart + root.bandWidth
            y2: 0
            GradientStop { position: 0; color: root.colors.length > 0 ? root.colors[0] : "transparent" }
            GradientStop { position: 0.25; color: root.colors.length > 1 ? root.colors[1] : "transparent" }
            GradientStop { position: 0.5; color: root.colors.length > 2 ? root.colors[2] : "transparent" }
            GradientStop { position: 0.75; color: root.colors.length > 3 ? root.colors[3] : "transparent" }
            GradientStop { position: 1; color: root.colors.length > 4 ? root.colors[4] : "transparent" }
        }
        PathPolyline {
            path: root.clipped ? RainbowWaveGeometry.clippedBandPoints(root.viewWidth, root.height, root.waveBaseline, root.amplitude,
                                                                       root.wavelength, root.inverted, root.step, root.offset, root.clipRadius)
                               : root.outline
        }
    }
}

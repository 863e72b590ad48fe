import QtQuick
import QtQuick.Shapes
import Cofrelo.Assistant

// A translucent rainbow inside the view's rectangle: a shimmer sliding left, an upper wave
// band sliding left and a lower band sliding right. Active shows and moves them; inactive
// hides them and stops the loops. Everything stays inside the rounded rectangle (a capsule
// unless told otherwise): the layers keep still and their gradients and outlines move.
Item {
    id: root
    objectName: "rainbowGlassView"
    property real cornerRadius: 24
    property bool isCapsule: true
    property bool isActive: true
    readonly property var layout: RainbowWaveGeometry.glassLayoutFor(width, height, cornerRadius, isCapsule)
    readonly property real radius: layout.valid ? layout.radius : 0
    readonly property bool moving: isActive && layout.valid

    clip: true

    LoopingTranslation {
        id: shimmerLoop
        from: 0
        to: -root.width
        duration: 7.5
    }
    LoopingTranslation {
        id: band1Loop
        from: 0
        to: root.layout.valid ? -root.layout.travel1 : 0
        duration: 4.8
    }
    LoopingTranslation {
        id: band2Loop
        from: root.layout.valid ? -root.layout.travel2 : 0
        to: 0
        duration: 6.2
    }
    FrameAnimation {
        running: root.moving
        onTriggered: {
            shimmerLoop.advance(frameTime)
            band1Loop.advance(frameTime)
            band2Loop.advance(frameTime)
        }
    }
    // Stopping puts the layers back at rest.
    onMovingChanged: {
        if (!moving) {
            shimmerLoop.reset()
            band1Loop.reset()
            band2Loop.reset()
        }
    }

    Shape {
        objectName: "glassShimmer"
        width: root.width
        height: root.height
        opacity: root.isActive ? 0.4 : 0
        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: shimmerLoop.offset
                y1: 0
                x2: shimmerLoop.offset + (root.layout.valid ? root.layout.shimmerWidth : 0)
                y2: 0
                GradientStop { position: 0; color: "#A6851FEB" }
                GradientStop { position: 1 / 7; color: "#99059EF2" }
                GradientStop { position: 2 / 7; color: "#8C0DD18C" }
                GradientStop { position: 3 / 7; color: "#8CF5991A" }
                GradientStop { position: 4 / 7; color: "#A6F22E7A" }
                GradientStop { position: 5 / 7; color: "#A6851FEB" }
                GradientStop { position: 6 / 7; color: "#99059EF2" }
                GradientStop { position: 1; color: "#8C0DD18C" }
            }
            PathPolyline { path: RainbowWaveGeometry.roundedRectPoints(root.width, root.height, root.radius) }
        }
    }
    RainbowBand {
        objectName: "glassBand1"
        width: root.width
        height: root.height
        opacity: root.isActive ? 0.55 : 0
        viewWidth: root.layout.valid ? root.width : 0
        bandWidth: root.layout.valid ? root.layout.band1Width : 0
        offset: band1Loop.offset
        clipRadius: root.radius
        waveBaseline: root.layout.baseline1 ?? 0
        amplitude: root.layout.amplitude1 ?? 0
        wavelength: root.layout.travel1 ?? 1
        step: 3
        colors: ["#B200A6D9", "#A61A59D9", "#B27A1AD9", "#B2EB268C", "#B200A6D9"]
    }
    RainbowBand {
        objectName: "glassBand2"
        width: root.width
        height: root.height
        opacity: root.isActive ? 0.5 : 0
        viewWidth: root.layout.valid ? root.width : 0
        bandWidth: root.layout.valid ? root.layout.band2Width : 0
        offset: band2Loop.offset
        clipRadius: root.radius
        waveBaseline: root.layout.baseline2 ?? 0
        amplitude: root.layout.amplitude2 ?? 0
        wavelength: root.layout.travel2 ?? 1
        inverted: true
        step: 3
        colors: ["#B2F22673", "#A6FA8C1F", "#A60DCC80", "#B2008CE6", "#B2F22673"]
    }
}

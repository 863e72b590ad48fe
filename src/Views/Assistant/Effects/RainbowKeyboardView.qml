import QtQuick
import Cofrelo.Assistant

// The rainbow of the assistant's keyboard area: a translucent dark base, a shimmer sliding
// left, an upper wave band sliding left, a lower one sliding right and a dark shade along the
// top edge. Speaking speeds the loops up with the audio level; a change of speed keeps where
// each loop is.
Item {
    id: root
    objectName: "rainbowKeyboardView"
    property bool isSpeaking: false
    property real audioLevel: 0
    readonly property var layout: RainbowWaveGeometry.keyboardLayoutFor(width, height)
    readonly property real speed: RainbowWaveGeometry.keyboardSpeedFor(isSpeaking, audioLevel)

    clip: true

    LoopingTranslation {
        id: shimmerLoop
        objectName: "keyboardShimmerLoop"
        from: 0
        to: -root.width
        duration: 9
        speed: root.speed
    }
    LoopingTranslation {
        id: band1Loop
        from: 0
        to: root.layout.valid ? -root.layout.travel1 : 0
        duration: 5.5
        speed: root.speed
    }
    LoopingTranslation {
        id: band2Loop
        from: root.layout.valid ? -root.layout.travel2 : 0
        to: 0
        duration: 7.5
        speed: root.speed
    }
    FrameAnimation {
        running: root.layout.valid
        onTriggered: {
            shimmerLoop.advance(frameTime)
            band1Loop.advance(frameTime)
            band2Loop.advance(frameTime)
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "#6B000000"
    }
    Rectangle {
        objectName: "keyboardShimmer"
        x: shimmerLoop.offset
        width: root.layout.valid ? root.layout.shimmerWidth : 0
        height: root.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#73851FEB" }
            GradientStop { position: 1 / 6; color: "#66059EF2" }
            GradientStop { position: 2 / 6; color: "#610DD18C" }
            GradientStop { position: 3 / 6; color: "#61F5991A" }
            GradientStop { position: 4 / 6; color: "#6BF22E7A" }
            GradientStop { position: 5 / 6; color: "#73851FEB" }
            GradientStop { position: 1; color: "#66059EF2" }
        }
    }
    RainbowBand {
        objectName: "keyboardBand1"
        x: band1Loop.offset
        width: root.layout.valid ? root.layout.band1Width : 0
        height: root.height
        viewWidth: root.layout.valid ? root.width : 0
        waveBaseline: root.layout.baseline1 ?? 0
        amplitude: root.layout.amplitude1 ?? 0
        wavelength: root.layout.travel1 ?? 1
        step: 4
        colors: ["#8000A6D9", "#731A59D9", "#807A1AD9", "#80EB268C", "#8000A6D9"]
    }
    RainbowBand {
        objectName: "keyboardBand2"
        x: band2Loop.offset
        width: root.layout.valid ? root.layout.band2Width : 0
        height: root.height
        viewWidth: root.layout.valid ? root.width : 0
        waveBaseline: root.layout.baseline2 ?? 0
        amplitude: root.layout.amplitude2 ?? 0
        wavelength: root.layout.travel2 ?? 1
        inverted: true
        step: 4
        colors: ["#80F22673", "#73FA8C1F", "#730DCC80", "#80008CE6", "#80F22673"]
    }
    Rectangle {
        objectName: "keyboardShade"
        width: root.width
        height: root.layout.valid ? root.layout.shadeHeight : 0
        gradient: Gradient {
            GradientStop { position: 0; color: "#D9000000" }
            GradientStop { position: 0.45; color: "#33000000" }
            GradientStop { position: 1; color: "transparent" }
        }
    }
}

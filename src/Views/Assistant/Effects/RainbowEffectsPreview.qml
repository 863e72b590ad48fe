import QtQuick
import Cofrelo.Assistant

// The assistant's rainbow effects side by side, to look at them and to render them in tests:
// the wave background, the glass view as a capsule and as a rounded rectangle, the keyboard
// view, and the input background that draws nothing.
Item {
    id: root
    objectName: "rainbowEffectsPreview"
    width: 390
    height: 844
    property bool speaking: false

    AIRainbowWaveBackground {
        objectName: "previewWaveBackground"
        anchors.fill: parent
        isActive: true
        isSpeaking: root.speaking
        isProcessing: false
        audioLevel: 0.5
    }
    Column {
        x: 20
        y: 420
        width: root.width - 40
        spacing: 16
        RainbowGlassView {
            objectName: "previewGlassCapsule"
            width: parent.width
            height: 56
            isCapsule: true
        }
        RainbowGlassView {
            objectName: "previewGlassRounded"
            width: parent.width
            height: 80
            isCapsule: false
            cornerRadius: 24
        }
        AIRainbowGlassInputBackground {
            objectName: "previewInputBackground"
            width: parent.width
            height: 56
            cornerRadius: 28
        }
        RainbowKeyboardView {
            objectName: "previewKeyboard"
            width: parent.width
            height: 200
            isSpeaking: root.speaking
            audioLevel: 0.5
        }
    }
}

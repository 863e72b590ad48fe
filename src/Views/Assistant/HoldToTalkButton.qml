import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Assistant

// The microphone disc: pressed and held to speak. It acts on the press flag itself, at the
// press and at the release, never on a click. Without a recogniser it is drawn faded, a press
// says at once why, and a short press still opens the typed input.
Item {
    id: root
    objectName: "holdToTalkButton"
    width: 38
    height: 38
    property HoldToTalkController controller: HoldToTalkController {}
    readonly property bool listening: AssistantInputState.isListening
    readonly property color accent: Styling.themeAccent(Styling.themeColorHex, Styling.darkAppearance)

    Rectangle {
        objectName: "listeningHalo"
        anchors.centerIn: parent
        width: 38
        height: 38
        radius: 19
        visible: root.listening
        color: Styling.colorWithOpacity(root.accent, 0.25)
        scale: 1.2
        SequentialAnimation on opacity {
            running: root.listening
            loops: Animation.Infinite
            NumberAnimation { from: 1; to: 0.4; duration: 800; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 0.4; to: 1; duration: 800; easing.type: Easing.InOutQuad }
        }
    }
    Rectangle {
        id: disc
        anchors.centerIn: parent
        width: 34
        height: 34
        radius: 17
        color: root.accent
        opacity: root.controller.voiceAvailable ? 1 : 0.45
        scale: press.pressed ? 0.9 : 1.0
        Behavior on scale { NumberAnimation { duration: 140; easing.type: Easing.OutBack } }
        AppIconView {
            anchors.centerIn: parent
            icon: "sparkles"
            defaultIcon: "sparkles"
            symbolSize: 14
            color: "white"
        }
    }
    MouseArea {
        id: press
        anchors.fill: parent
        hoverEnabled: true
        onPressedChanged: root.controller.pressedChanged(pressed)
    }
    // Said at once on a press without dictation, and on hover.
    ToolTip.visible: !root.controller.voiceAvailable
        && (root.controller.showingUnavailableMessage || (press.containsMouse && !press.pressed))
    ToolTip.text: root.controller.unavailableMessage
}

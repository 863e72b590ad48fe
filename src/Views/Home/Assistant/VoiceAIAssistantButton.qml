pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Home

// The assistant's round button: a sparkle at rest, a microphone in a turning rainbow halo
// while dictating, a wave while the command is handled. A right click or a long press offers
// the microphone or the keyboard, the answer card and the written analysis. Without a
// recogniser it is dimmed and says why.
Item {
    id: root
    objectName: "voiceAssistantButton"
    property DashboardAssistantController assistant: null
    readonly property VoiceAIAssistantButtonModel model: buttonModel
    readonly property bool idle: buttonModel.state === "idle"

    implicitWidth: 44
    implicitHeight: 44

    VoiceAIAssistantButtonModel {
        id: buttonModel
        assistant: root.assistant
    }

    // The halo, only while dictating or handling the command.
    Rectangle {
        id: halo
        anchors.fill: parent
        radius: width / 2
        visible: !root.idle
        opacity: buttonModel.state === "listening" ? 0.7 : 0.5
        scale: 1.15
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Styling.destructiveColor }
            GradientStop { position: 0.25; color: "#FFCC00" }
            GradientStop { position: 0.5; color: Styling.positiveColor }
            GradientStop { position: 0.75; color: Styling.linkColor }
            GradientStop { position: 1.0; color: "#AF52DE" }
        }
        RotationAnimation on rotation {
            running: halo.visible
            from: 0
            to: 360
            duration: 3000
            loops: Animation.Infinite
        }
    }

    GlassCircleButton {
        id: face
        anchors.fill: parent
        symbol: buttonModel.symbol
        opacity: buttonModel.isAvailable || !root.idle ? 1 : 0.45
        onClicked: buttonModel.press()

        Rectangle {
            anchors.centerIn: parent
            width: 44
            height: 44
            radius: 22
            z: -1
            visible: !root.idle
            color: Qt.rgba(1, 1, 1, 0.85)
        }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: root.openMenu()
    }
    TapHandler {
        onLongPressed: root.openMenu()
    }

    // The menu is built the first time it is asked for.
    property AppMenu menu: null
    function openMenu() {
        if (!menu)
            menu = menuComponent.createObject(root) as AppMenu
        menu.popup()
    }
    Component {
        id: menuComponent
        AppMenu {
            objectName: "voiceAssistantMenu"
            dark: true

            AppMenuItem {
                objectName: "voiceAssistantMicrophone"
                text: LocalizationManager.loc("Micrófono")
                icon.source: Styling.symbolSource("mic.fill", "white")
                onTriggered: buttonModel.chooseMicrophone()
            }
            AppMenuItem {
                objectName: "voiceAssistantKeyboard"
                text: LocalizationManager.loc("Teclado")
                icon.source: Styling.symbolSource("keyboard.fill", "white")
                onTriggered: buttonModel.chooseKeyboard()
            }
            AppMenuSeparator {}
            AppMenuItem {
                objectName: "voiceAssistantAnswerCard"
                text: LocalizationManager.loc("Consulta en Inicio")
                icon.source: Styling.symbolSource("bubble.left.and.bubble.right.fill", "white")
                onTriggered: if (root.assistant) root.assistant.showingDashboardAIChatContainer = true
            }
            AppMenuItem {
                objectName: "voiceAssistantAnalysis"
                text: LocalizationManager.loc("Análisis financiero")
                icon.source: Styling.symbolSource("sparkles", "white")
                onTriggered: if (root.assistant) root.assistant.showingAIAnalysis = true
            }
        }
    }

    AppToolTip {
        objectName: "voiceUnavailableTip"
        visible: buttonModel.showingUnavailableMessage
        text: buttonModel.unavailableMessage
        timeout: 3500
        delay: 0
        onVisibleChanged: if (!visible) buttonModel.showingUnavailableMessage = false
    }
}

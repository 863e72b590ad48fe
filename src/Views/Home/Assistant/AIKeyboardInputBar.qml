import QtQuick
import QtQuick.Controls
import Cofrelo.Components
import Cofrelo.Home

// The home screen's keyboard bar for typed assistant commands: a microphone that hands over
// to dictation, a field of one to four lines and a round send button. Enter sends
// (Shift+Enter breaks the line), Escape or a downward drag closes it.
Rectangle {
    id: root
    objectName: "aiKeyboardInputBar"
    property DashboardAssistantController assistant: null
    property string themeColor: "#34C759"
    readonly property bool canSend: assistant !== null && assistant.canSendAIKeyboardPrompt
    // The field holds the keyboard focus exactly while the screen says so.
    readonly property bool wantsFocus: assistant !== null && assistant.isAIInputFocused
    onWantsFocusChanged: if (wantsFocus) field.forceActiveFocus()
    Component.onCompleted: if (wantsFocus) field.forceActiveFocus()

    implicitHeight: Math.max(38, field.implicitHeight) + 16
    radius: 28
    color: Qt.rgba(0.08, 0.08, 0.1, 0.92)
    border.color: Qt.rgba(1, 1, 1, 0.22)
    border.width: 1

    Row {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 10

        Rectangle {
            objectName: "aiKeyboardMicButton"
            width: 38
            height: 38
            radius: 19
            anchors.verticalCenter: parent.verticalCenter
            color: Qt.rgba(1, 1, 1, 0.2)
            border.color: Qt.rgba(1, 1, 1, 0.28)
            border.width: 0.8
            AppIconView {
                anchors.centerIn: parent
                icon: "mic.fill"
                defaultIcon: "mic.fill"
                symbolSize: 16
                color: "white"
            }
            TapHandler { onTapped: root.assistant.switchToVoiceFromKeyboardInput() }
        }

        ScrollView {
            id: scroller
            width: row.width - 38 * 2 - row.spacing * 2
            height: Math.min(field.implicitHeight, 4 * 22 + 12)
            anchors.verticalCenter: parent.verticalCenter
            TextArea {
                id: field
                objectName: "aiKeyboardField"
                wrapMode: TextEdit.Wrap
                color: "white"
                placeholderText: LocalizationManager.loc("Escribe o pregunta…")
                placeholderTextColor: Qt.rgba(1, 1, 1, 0.65)
                background: null
                font.pixelSize: 17
                text: root.assistant ? root.assistant.aiKeyboardPrompt : ""
                onTextChanged: if (root.assistant && root.assistant.aiKeyboardPrompt !== text) root.assistant.aiKeyboardPrompt = text
                onActiveFocusChanged: if (root.assistant && !activeFocus && root.assistant.isAIInputFocused) root.assistant.dismissAIKeyboard()
                Keys.onReturnPressed: event => {
                    if (event.modifiers & Qt.ShiftModifier) {
                        event.accepted = false
                        return
                    }
                    root.assistant.sendAIKeyboardPrompt()
                }
                Keys.onEnterPressed: root.assistant.sendAIKeyboardPrompt()
                Keys.onEscapePressed: root.assistant.dismissAIKeyboard()
            }
        }

        Rectangle {
            objectName: "aiKeyboardSendButton"
            width: 38
            height: 38
            radius: 19
            anchors.verticalCenter: parent.verticalCenter
            color: root.canSend ? root.themeColor : Qt.rgba(1, 1, 1, 0.12)
            Behavior on color { ColorAnimation { duration: 250 } }
            AppIconView {
                anchors.centerIn: parent
                icon: "arrow.up"
                defaultIcon: "arrow.up"
                symbolSize: 16
                color: "white"
            }
            TapHandler {
                enabled: root.canSend
                onTapped: root.assistant.sendAIKeyboardPrompt()
            }
        }
    }

    DragHandler {
        target: null
        yAxis.enabled: true
        xAxis.enabled: false
        onTranslationChanged: if (translation.y > 15) root.assistant.dismissAIKeyboard()
    }
}

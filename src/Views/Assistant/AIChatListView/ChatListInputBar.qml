import QtQuick
import Cofrelo.Components
import Cofrelo.Assistant

// The plain input under the chat list and its chats: a text line with send, or stop while
// the shown chat waits for its reply.
Rectangle {
    id: root
    property AIChatDetailViewModel chat: null
    readonly property bool typing: root.chat !== null && root.chat.isTyping
    signal submitted(string text)
    signal stopRequested()

    function clear() { field.clear() }

    height: 48
    radius: 24
    color: Styling.darkAppearance ? "#2C2C2E" : "white"
    border.color: Styling.colorWithOpacity(Styling.foregroundColor, 0.12)

    TextInput {
        id: field
        objectName: "chatInputField"
        anchors.left: parent.left
        anchors.right: button.left
        anchors.leftMargin: 18
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        clip: true
        font.pixelSize: 16
        color: Styling.foregroundColor
        // A stopped reply takes its question back into the field.
        text: root.chat !== null ? root.chat.currentMessage : ""
        onTextEdited: {
            if (root.chat !== null)
                root.chat.currentMessage = text
        }
        onAccepted: root.submitted(text)

        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: field.text === ""
            text: LocalizationManager.loc("Pregunta a tu asistente...")
            font.pixelSize: 16
            color: Styling.secondaryTextColor
        }
    }

    Rectangle {
        id: button
        objectName: "chatSendButton"
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        radius: 18
        color: Styling.themeAccent(Styling.themeColorHex, Styling.darkAppearance)
        AppIconView {
            anchors.centerIn: parent
            icon: root.typing ? "stop.fill" : "arrow.up"
            defaultIcon: root.typing ? "xmark" : "arrow.up"
            symbolSize: 16
            color: Styling.contrastText(Styling.themeColorHex, Styling.darkAppearance)
        }
        TapHandler {
            onTapped: {
                if (root.typing)
                    root.stopRequested()
                else
                    root.submitted(field.text)
            }
        }
    }
}

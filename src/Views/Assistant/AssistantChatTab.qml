import QtQuick
import Cofrelo.Components
import Cofrelo.Assistant

// The assistant tab until its chat list exists: one conversation (a new one, or the one the
// shell selects) with a plain input that sends and stops through the assistant's
// notifications.
Item {
    id: root
    objectName: "assistantChatTab"
    property AIChatDetailViewModel viewModel: AIChatDetailViewModel {}

    AssistantInputBarModel {
        id: input
    }

    AIChatDetailView {
        anchors.fill: parent
        viewModel: root.viewModel
    }

    // Here the conversation is the tab's root, with no way back but the tab bar: an edit that
    // ends brings the bar back.
    Connections {
        target: root.viewModel
        function onEditingChanged() {
            if (!root.viewModel.isEditing)
                TabBarVisibility.slideUpIfNeeded("AssistantChatTab", true)
        }
    }

    Rectangle {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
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
            text: root.viewModel.currentMessage
            onTextEdited: root.viewModel.currentMessage = text
            onAccepted: root.submit()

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
            color: Styling.themeAccent(root.viewModel.appThemeColor, Styling.darkAppearance)
            AppIconView {
                anchors.centerIn: parent
                icon: root.viewModel.isTyping ? "stop.fill" : "arrow.up"
                defaultIcon: root.viewModel.isTyping ? "xmark" : "arrow.up"
                symbolSize: 16
                color: Styling.contrastText(root.viewModel.appThemeColor, Styling.darkAppearance)
            }
            TapHandler {
                onTapped: {
                    if (root.viewModel.isTyping)
                        input.stop()
                    else
                        root.submit()
                }
            }
        }
    }

    function submit() {
        if (input.submit(field.text))
            field.clear()
    }
}

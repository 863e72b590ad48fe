import QtQuick
import Cofrelo.Components
import Cofrelo.Assistant

// The assistant tab until its chat list exists: one conversation (a new one, or the one the
// shell selects); prompts and the stop button come from the input bars over the tab bar.
Item {
    id: root
    objectName: "assistantChatTab"
    property AIChatDetailViewModel viewModel: AIChatDetailViewModel {}

    AIChatDetailView {
        anchors.fill: parent
        viewModel: root.viewModel
    }

    // A question taken back (a stopped reply) or a message being edited goes to the raised
    // input, which then opens.
    Connections {
        target: root.viewModel
        function onCurrentMessageChanged() {
            if (root.viewModel.currentMessage === "")
                return
            AssistantInputState.promptText = root.viewModel.currentMessage
            AssistantInputState.activateKeyboard()
        }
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
}

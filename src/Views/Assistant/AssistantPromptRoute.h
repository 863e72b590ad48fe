#pragma once

#include <QString>
#include <QUuid>

class AIChatTaskManager;
class AssistantInputState;
struct AssistantServices;
class NotificationCenter;

// Where the assistant input bars hand a prompt, and their stop button. Both bars go through
// these functions; each prompt becomes exactly one notification, posted at once.
namespace AssistantPromptRoute {

enum class Route {
    none, // a blank prompt: nothing is posted
    chat, // "SendChatMessageFromGlobalInput", the open conversation screen
    chatList, // "SendChatFromChatListView", the chats tab's list
    floatingChat, // "SendFloatingChatMessage", the home screen's floating conversation
    command, // "ExecuteAIAssistantCommand", the home screen's command handler
};

// The first that holds: a conversation screen is open, the chats tab is selected, a floating
// conversation is set (typed prompts only), else the home screen's command.
Route routeFor(bool insideChat, int currentTab, bool hasFloatingChat, bool spoken);
QString notificationName(Route route);

// Sends `text` trimmed, from the raised input (`spoken` false) or the microphone: a success
// haptic, then the typed road clears promptText and the spoken road ends listening, the
// command road raises isProcessing, and one notification with the prompt goes out. A blank
// prompt changes nothing and gives Route::none. Posts on `board`.
Route send(AssistantInputState& input, AssistantServices& haptics, const QString& text, bool spoken, NotificationCenter& board);

// The conversation the bars address: the open screen's, else the floating one (null when
// neither is set).
QUuid addressedSessionId(const AssistantInputState& input);
bool isGeneratingInAddressed(const AssistantInputState& input, const AIChatTaskManager& tasks);
// Stops the addressed conversation's reply: a medium haptic, the task manager's cancel, then
// "CancelAIChatGeneration" with its id. False (and nothing happens) when none is addressed.
bool stop(const AssistantInputState& input, AssistantServices& haptics, AIChatTaskManager& tasks, NotificationCenter& board);

} // namespace AssistantPromptRoute

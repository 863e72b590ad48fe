/*
 * Picks the one receiver of a prompt from the state of the screen and tells it through the
 * notification board. send() trims the text, chooses the route, updates the input state and posts
 * last, while stop() and the generating check share the same choice of conversation.
 */
#include "Views/Assistant/AssistantPromptRoute.h"

#include "Assistant/AIChatTaskManager.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Text.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/AssistantServices.h"
#include "Views/Styling/ShellNotifications.h"

namespace AssistantPromptRoute {

namespace {
constexpr int chatsTab = 3;
} // namespace

Route routeFor(bool insideChat, int currentTab, bool hasFloatingChat, bool spoken)
{
    if (insideChat)
        return Route::chat;
    // Tested before the floating chat, so on tab 3 a prompt goes to the list even if a floating
    // conversation is set.
    if (currentTab == chatsTab)
        return Route::chatList;
    if (hasFloatingChat && !spoken)
        return Route::floatingChat;
    return Route::command;
}

QString notificationName(Route route)
{
    switch (route) {
    case Route::chat: return ShellNotifications::sendChatMessageFromGlobalInput;
    case Route::chatList: return ShellNotifications::sendChatFromChatListView;
    case Route::floatingChat: return ShellNotifications::sendFloatingChatMessage;
    case Route::command: return ShellNotifications::executeAIAssistantCommand;
    // No notification belongs to this value; send() does not get here with it, as it returns early
    // on a blank prompt.
    case Route::none: break;
    }
    return {};
}

Route send(AssistantInputState& input, AssistantServices& haptics, const QString& text, bool spoken, NotificationCenter& board)
{
    const QString prompt = Text::trimmed(text);
    if (prompt.isEmpty())
        return Route::none;
    haptics.successNotification();
    const Route route = routeFor(input.isInsideChat(), input.currentTab(), input.hasFloatingChat(), spoken);
    if (spoken)
        input.setListening(false);
    else
        input.setPromptText({});
    // Raised before the post, so that a handler which lowers the flag while the post is running is
    // not overruled afterwards.
    if (route == Route::command)
        input.setProcessing(true);
    board.post(notificationName(route), prompt);
    return route;
}

QUuid addressedSessionId(const AssistantInputState& input)
{
    return input.activeChatSessionId().isNull() ? input.floatingChatSessionId() : input.activeChatSessionId();
}

bool isGeneratingInAddressed(const AssistantInputState& input, const AIChatTaskManager& tasks)
{
    const QUuid id = addressedSessionId(input);
    // With no conversation addressed the answer is false, without asking the task manager.
    return !id.isNull() && tasks.isGenerating(id);
}

bool stop(const AssistantInputState& input, AssistantServices& haptics, AIChatTaskManager& tasks, NotificationCenter& board)
{
    const QUuid id = addressedSessionId(input);
    if (id.isNull())
        return false;
    haptics.mediumImpact();
    tasks.cancelGeneration(id);
    board.post(ShellNotifications::cancelAIChatGeneration, QVariant::fromValue(id));
    return true;
}

} // namespace AssistantPromptRoute

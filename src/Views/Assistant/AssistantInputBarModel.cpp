/*
 * Turns the input's two actions into posts on the shared notification center, so it needs no link
 * to the conversation screen.
 */
#include "Views/Assistant/AssistantInputBarModel.h"

#include "Managers/AIChatTaskManager.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Text.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ShellNotifications.h"

bool AssistantInputBarModel::submit(const QString& text)
{
    const QString prompt = Text::trimmed(text);
    if (prompt.isEmpty())
        return false;
    NotificationCenter::shared().post(ShellNotifications::sendChatMessageFromGlobalInput, prompt);
    return true;
}

void AssistantInputBarModel::stop()
{
    const AssistantInputState& input = AssistantInputState::shared();
    // The open conversation comes first; the floating one is used only when none is open.
    const QUuid id = input.activeChatSessionId().isNull() ? input.floatingChatSessionId() : input.activeChatSessionId();
    // The screen in view first takes its unanswered question back, which it does only while
    // the reply is still pending.
    NotificationCenter::shared().post(ShellNotifications::cancelAIChatGeneration, QVariant::fromValue(id));
    // Cancelling needs a real id, whereas the notification above goes out even with a null one.
    if (!id.isNull())
        (m_tasks ? *m_tasks : AIChatTaskManager::shared()).cancelGeneration(id);
}

#include "moc_AssistantInputBarModel.cpp"

#pragma once

#include <QString>

class AIChatDetailViewModel;
class AIChatSession;

// The conversation screen's send, cancel, retry and edit flow. It works on the screen's own
// state (the pending text, edit mode, typing) so that each fact is held once.
class AIChatSendFlow {
public:
    explicit AIChatSendFlow(AIChatDetailViewModel& screen)
        : m_screen(screen)
    {
    }

    void sendMessage(const QString& customText);
    void cancelSendMessage();
    void retryMessage(const QString& failedMessageId);
    void startEditing(const QString& messageId);
    void cancelEditing();
    void continueEditing();
    // Saves the screen's context; a failure is rolled back, logged and shown.
    bool saveOrRollBack();

private:
    void startRequest(AIChatSession& session, const QString& prompt);

    AIChatDetailViewModel& m_screen;
};

#pragma once

#include <functional>

#include <QString>

class DashboardState;

// Runs the assistant's commands and floating-chat follow-ups on the home screen; each screen
// has its own (DashboardState::commandRouter). Main thread only.
class DashboardCommandRouter {
public:
    virtual ~DashboardCommandRouter() = default;

    // Routes one command; may leave an editor open or the budgets screen pushed on `screen`.
    // Calls `done` once, on the main thread, when the command has been handled.
    virtual void handleVoiceCommand(DashboardState& screen, const QString& transcript,
        std::function<void()> done) = 0;
    // Continues the open floating chat with `prompt`.
    virtual void handleFloatingChatFollowUp(DashboardState& screen, const QString& prompt) = 0;
    // The answer card's follow-up: continues the card's conversation (one is made for the
    // first) and shows the reply in the card.
    virtual void sendFollowUpFromDashboardCard(DashboardState& screen, const QString& prompt) = 0;
    // Hides the home screen's answer card and shows its conversation in the chats tab.
    virtual void openDashboardSessionInChats(DashboardState& screen) = 0;
};

#pragma once

#include <functional>

#include "Assistant/AIContextData.h"
#include "Assistant/Cloud/CloudModelClient.h"
#include "Models/FastActionResult.h"
#include "Views/Home/DashboardCommandRouter.h"

class AIChatSession;
class FinanceAIService;
class GeminiService;

// The home screen's assistant commands: a question (or an order nothing understood) starts a
// "Nuevo Chat" shown as the floating chat; an order becomes a prefilled movement, account or
// objective editor, or a budget written at once; an order the instant parser must ask about
// shows its question in the floating chat and writes nothing. The cloud model reads orders
// only while it is the user's assistant; otherwise, and when it fails, the instant parser does.
class DashboardAssistantRouter final : public DashboardCommandRouter {
public:
    using EntityOutcome = CloudModelClient::Outcome<FastActionResult>;
    struct Sources {
        // The cloud model's reading of one command as one proposed record; answers once.
        std::function<void(const QString& input, const AIContextData& context, const QString& today,
            std::function<void(EntityOutcome)> done)>
            extractEntity;
        // Whether the user's assistant is the cloud model, so that commands may be sent to it.
        std::function<bool()> usesCloud;
    };
    explicit DashboardAssistantRouter(Sources sources);
    // The app's: `cloudModel` and the provider choice of `assistant`, which outlive the sources.
    static Sources appSources(GeminiService& cloudModel, const FinanceAIService& assistant);

    void handleVoiceCommand(DashboardState& screen, const QString& transcript, std::function<void()> done) override;
    void handleFloatingChatFollowUp(DashboardState& screen, const QString& prompt) override;
    void sendFollowUpFromDashboardCard(DashboardState& screen, const QString& prompt) override;
    void openDashboardSessionInChats(DashboardState& screen) override;

    // A proposal whose figures and dates can open an editor: amounts finite and within the
    // input bounds, dates readable "yyyy-MM-dd" texts (an absent date is today).
    static bool isSound(const FastActionResult& result);

private:
    // The copy of the finances for one command, built the first time a path sends it.
    class CommandContext;
    void conclude(DashboardState& screen, const QString& text, CommandContext& context,
        const std::optional<FastActionResult>& result);
    void openResult(DashboardState& screen, const FastActionResult& result);
    void writeBudget(DashboardState& screen, const AIProposedBudget& proposal);
    // A contribution to the stored objective the proposal names, saved at once, as a budget is.
    void writeContribution(DashboardState& screen, const AIProposedGoal& proposal);
    // The payment of a stored series' waiting occurrence the proposal names, confirmed at once.
    void writeSeriesPayment(DashboardState& screen, const AIProposedTransaction& proposal);
    // A "Nuevo Chat" for the home's floating chat; null without a store.
    static AIChatSession* newFloatingChat(DashboardState& screen);
    // Shows `session` as the floating chat, its keyboard up for the person's answer.
    static void showFloatingChat(DashboardState& screen, AIChatSession& session);
    void startConversation(DashboardState& screen, const QString& text, const AIContextData& context);
    // The reader's question, shown in a new floating chat after the person's message as the chat
    // would answer it; nothing is asked of the assistant and no record but the chat is written.
    static void askInFloatingChat(DashboardState& screen, const QString& text, const QString& question);
    // Appends the person's message to `session`.
    static void record(AIChatSession& session, const QString& text);
    // Saves the conversation; a failure is logged, the answer goes on.
    static void saveConversation(DashboardState& screen, const char* what);
    // Records the user's message in `session` and starts the answer.
    static void recordAndAnswer(DashboardState& screen, AIChatSession& session, const QString& text,
        const AIContextData& context, std::function<void(const QString& reply)> onReply = {});

    Sources m_sources;
};

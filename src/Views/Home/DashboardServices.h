#pragma once

#include <functional>

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>

#include "App/ShellServices.h"
#include "Assistant/AIContextData.h"
#include "Assistant/LiquidityAlert.h"

class AIChatSession;
class DashboardState;
class ModelContext;

// The services of other subsystems that the home screen and its sections call: the program
// that shows the screen builds one set (Shell's ScreenServices), tests build their own.
struct DashboardServices {
    // The name a missing set is reported by.
    static constexpr const char* name = "dashboard";

    // The receipt and statement analyses started for a picked document. Each raises the
    // screen's parsing flag while it reads and, when it ends, lowers it, clears the pick and
    // opens the review or an alert. `force` false keeps the document-type mismatch check.
    using Parse = void(DashboardState& screen, const QByteArray& data, const QString& mimeType, bool force);
    RequiredService<Parse> parseTicket { "parseTicket" };
    RequiredService<Parse> parseStatement { "parseStatement" };

    // A light tap of the device's haptic engine (month steps, a collapsing drag).
    RequiredService<void()> lightImpact { "lightImpact" };
    // A medium tap (a choice in the account picker).
    RequiredService<void()> mediumImpact { "mediumImpact" };

    // The rule-based risk analysis over every account, movement, variable expense, objective
    // and budget read from `readContext` (the risk thread's own context, kept from one check to the next).
    RequiredService<QList<LiquidityAlert>(ModelContext& readContext, const QString& baseCurrency)> analyzeRisks { "analyzeRisks" };

    // The copy of the user's finances handed to the assistant, from the screen's store lists.
    RequiredService<AIContextData(DashboardState& screen)> buildDashboardAIContext { "buildDashboardAIContext" };
    // Starts the assistant's answer in a conversation and returns at once; `onReply`, when
    // given, gets the reply's text (or the failure's) on the main thread.
    RequiredService<void(AIChatSession& session, const QString& prompt, const std::optional<AIContextData>& context, ModelContext& store,
        std::function<void(const QString& reply)> onReply)>
        startAssistantAnswer { "startAssistantAnswer" };

    // Puts the tab bar behind the screen while a home tutorial shows (true) and back in front
    // (false); unset where there is no tab bar.
    std::function<void(bool behind)> setTabBarBehindTutorial;
};

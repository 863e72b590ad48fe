#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include "Assistant/AIContextData.h"
#include "Assistant/FinanceAIService.h"
#include "Language/ExchangeRateService.h"

class AIChatMessage;
class SessionEntityRegistry;

// The rule-based agent: classifies one Spanish request, answers what it can with verified
// figures and proposal blocks, runs the assistant's own tools for the model and chooses the
// tools the model may call. Changes nothing but the registry's tags.
namespace AutonomousAgent {

struct Request {
    QString actualUserMessage;
    QList<AIChatMessage*> history; // earlier messages, oldest first
    const AIContextData* context = nullptr;
    const OrvikFinancialHealthReport* report = nullptr;
    std::shared_ptr<SessionEntityRegistry> registry;
    QString cashAccountName;
    QString todayString; // "yyyy-MM-dd"
    QString langName;
    // The screen the input bar last reported, for a context that carries none.
    std::optional<AppScreenContext> reportedScreen;
    // The assistant's tools can run (they are this app's own code).
    bool toolsAvailable = true;
    ExchangeRateService::Table rates;
};

FinanceAIService::AutonomousAgentAnalysis run(const Request& request);

} // namespace AutonomousAgent

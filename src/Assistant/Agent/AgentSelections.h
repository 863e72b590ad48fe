#pragma once

#include <QSet>

#include "Assistant/Agent/AgentRun.h"

struct AIProposedBudget;

// Selections over the context and the conversation that the routes share.
namespace AgentSelections {

AgentSetup buildSetup(const AutonomousAgent::Request& request);

// Accounts whose type names rewards, lower-cased; movements of those accounts never count.
QSet<QString> rewardAccountNames(const QList<AIAccountDTO>& accounts);
// Movements at $0.00, waiting for an account review or in a "por revisar" account, newest first.
QList<AITransactionDTO> zeroAmountMovements(const AIContextData& context);
// The texts of the assistant's earlier replies, oldest first.
QStringList previousAssistantTexts(const QList<AIChatMessage*>& history);
// "En lo que va del año has gastado", "Este mes has gastado" or "Has gastado".
QString spendingLeadPhrase(const QString& normalizedMessage);
// What proposed budget changes free per month: each lowered limit's difference.
double freedPerMonth(const QList<AIProposedBudget>& proposals);
// "Comida (a $2,400.00 MXN/mes)".
QString budgetAdjustmentLabel(const AIProposedBudget& proposal, const AgentRun& run);

} // namespace AgentSelections

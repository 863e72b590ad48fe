#pragma once

#include <optional>

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "Managers/AgentIntents.h"
#include "Managers/AutonomousAgent.h"

struct AIProposedBudget;

// The working values of one agent run: the set-up figures every route starts from, the
// intent flags and the record the routes and the tail fill in.
struct AgentSetup {
    QString currencyCode;
    QString normalizedMessage;
    QList<AIAccountDTO> visibleAccounts;
    QList<AIAccountDTO> liquidAccounts; // highest balance first
    QList<AIAccountDTO> creditCardAccounts;
    std::optional<AIAccountDTO> primaryAccount;
    QString primaryAccountName;
    double primaryCash = 0;
    double otherLiquidTotal = 0;
    double realLiquidity = 0;
    double totalCommitments = 0;
    std::optional<AIAccountDTO> dueCard;
    double totalPagoExigible = 0;
    double objectivesSaved = 0;
    QString objectivesList;
    double pendingIncome = 0;
    std::optional<double> historyAmount;
    std::optional<QString> historyConcept;
    std::optional<double> queryAmount;
    std::optional<QString> queryConcept;
    QString lastAssistantText;
    QStringList searchTokens;
    QStringList expenseCategoryNames;
};

struct AgentRun {
    const AutonomousAgent::Request& request;
    AgentSetup setup;
    AgentIntents::Flags flags;
    FinanceAIService::AutonomousAgentAnalysis record;
    QStringList toolOutputs;

    // Money as every agent text writes it: the run's currency, rounded to cents.
    QString fmt(double amount) const;
};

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

// The routes of the chain; each fills the record of the run. A route returns false when it
// lacks its inputs, so the next one is tried.
namespace AgentRoutes {

bool alertSolution(AgentRun& run);
bool appHelp(AgentRun& run);
bool zeroAmountMovements(AgentRun& run);
bool financialSynthesis(AgentRun& run);
bool actionPlan(AgentRun& run);
void goalProposal(AgentRun& run);
bool monthlySpending(AgentRun& run);
void purchaseViability(AgentRun& run);
void saveInstead(AgentRun& run);
void installmentEvaluation(AgentRun& run);
void spendingReduction(AgentRun& run);

// The fenced block of `tag` holding the records' JSON array, appended to the record's
// required blocks; nothing when the records cannot be encoded.
void appendProposalBlock(AgentRun& run, const char* tag, const nlohmann::ordered_json& records);
// A blank line and the first required block, when there is one.
QString blockSuffix(const AgentRun& run);

} // namespace AgentRoutes

// After the routes: the tools the agent runs itself, the default tools for the model, the
// tool texts and the visible screen added to the brief.
namespace AgentToolStage {

void run(AgentRun& run);
// The search tool's matches told with exact figures.
QString searchAnswer(const AgentRun& run, const QList<AITransactionDTO>& matches, const QString& searchConcept);

} // namespace AgentToolStage

/*
 * Turns one request into an analysis record in four steps: build the setup, classify it into
 * flags, let the routes answer, then run the tool stage. A single AgentRun carries the state
 * through all of them, and its record is the result. The order matters, as each step reads what
 * the earlier ones wrote.
 */
#include "Assistant/Agent/AutonomousAgent.h"

#include "Assistant/Agent/AgentRoutes.h"
#include "Assistant/Agent/AgentSelections.h"
#include "Assistant/Agent/AgentToolStage.h"

namespace AutonomousAgent {

namespace {

// The first route whose test holds answers; a route without its inputs lets the next test
// decide, except the instalment route, which ends the chain.
void runRoutes(AgentRun& run)
{
    const AgentIntents::Flags& f = run.flags;
    if (f.isAlertSolutionRequest && AgentRoutes::alertSolution(run))
        return;
    if (f.isAppHelpQuestion && AgentRoutes::appHelp(run))
        return;
    if (f.isZeroAmountMovementsQuery && AgentRoutes::zeroAmountMovements(run))
        return;
    if (f.isFinancialDiagnosisQuery && AgentRoutes::financialSynthesis(run))
        return;
    if (f.isAdviceQuery && AgentRoutes::actionPlan(run))
        return;
    // This route gives back no result to test, so once the flag holds the chain ends here,
    // whatever the route managed to do.
    if (f.isGoalCreationRequest)
        return AgentRoutes::goalProposal(run);
    if (f.isMonthlySpendingQuery && AgentRoutes::monthlySpending(run))
        return;
    if (f.isPurchaseViabilityQuery)
        return AgentRoutes::purchaseViability(run);
    if (f.isSaveInsteadQuery)
        return AgentRoutes::saveInstead(run);
    if (f.isInstallmentPurchaseQuery)
        return AgentRoutes::installmentEvaluation(run);
    if (f.isSpendingReductionQuery)
        return AgentRoutes::spendingReduction(run);
}

} // namespace

FinanceAIService::AutonomousAgentAnalysis run(const Request& request)
{
    AgentRun agent { request, AgentSelections::buildSetup(request), {}, {}, {} };
    const AgentSetup& s = agent.setup;
    agent.flags = AgentIntents::classify({ s.normalizedMessage, s.lastAssistantText, s.searchTokens, s.queryAmount,
        s.queryConcept, s.historyAmount, s.historyConcept, s.recordsAMovement });
    auto& r = agent.record;
    r.category = AgentIntents::categoryFor(agent.flags);
    r.isRiskFramedQuestion = agent.flags.isRiskFramedQuestion;
    r.isMalaIdeaFramedQuestion = agent.flags.isMalaIdeaFramedQuestion;
    r.isObjectivesQuery = agent.flags.isObjectivesQuery;
    r.currencyCode = s.currencyCode;
    // Must come before the tool stage, which appends its search answer to a route's proposal and
    // offers default tools only if no route selected any.
    runRoutes(agent);
    AgentToolStage::run(agent);
    return agent.record;
}

} // namespace AutonomousAgent

#pragma once

#include "Assistant/Agent/AgentRun.h"
#include "Platform/Json.h"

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
void appendProposalBlock(AgentRun& run, const char* tag, const OrderedJson& records);
// A blank line and the first required block, when there is one.
QString blockSuffix(const AgentRun& run);

} // namespace AgentRoutes

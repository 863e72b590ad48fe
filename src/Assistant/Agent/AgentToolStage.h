#pragma once

#include "Assistant/Agent/AgentRun.h"

// After the routes: the tools the agent runs itself, the default tools for the model, the
// tool texts and the visible screen added to the brief.
namespace AgentToolStage {

void run(AgentRun& run);
// The search tool's matches told with exact figures.
QString searchAnswer(const AgentRun& run, const QList<AITransactionDTO>& matches, const QString& searchConcept);

} // namespace AgentToolStage

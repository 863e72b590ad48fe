#pragma once

#include <memory>

#include "Assistant/AssistantContextBuilder.h"
#include "Views/Movements/DashboardScreenContext.h"

class DashboardState;

// The home view-model's side of the screen context: what the assistant reads of the screen as
// it is now.
namespace DashboardScreenContext {

// The description of the screen as it is now, with its recompute's card debts.
std::shared_ptr<Description> updateDashboardScreenContext(AssistantInputState& input, const DashboardState& screen);

// The screen's store lists as the assistant's copy of the user's finances is built from.
AssistantContextBuilder::Records storeRecords(const DashboardState& screen);

// What the instant parser reads of the screen's store lists, as that copy holds it: account
// names, types and currencies, each card's statement due, category names and types, budget categories and limits, objectives, series
// with their waiting occurrence. Nothing else is filled (no balances or spending): it reads
// orders and is never sent.
struct ParserLists {
    QList<AIAccountDTO> accounts;
    QList<AICategoryDTO> categories;
    QList<AIBudgetDTO> budgets;
    QList<AIObjectiveDTO> objectives;
    QList<AISeriesDTO> series;
};
ParserLists parserLists(const DashboardState& screen);

} // namespace DashboardScreenContext

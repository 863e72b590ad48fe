/*
 * Gathers what the assistant needs from the home screen's current state. One function completes
 * the derived input and passes it to the overload that builds the description, while two others
 * copy the store lists for the finance copy and for the instant parser. Each call reads the screen
 * afresh and keeps nothing between calls.
 */
#include "Views/Home/Assistant/HomeScreenContext.h"

#include "Assistant/AssistantContextSnapshots.h"
#include "Engine/Cards/CardDebt.h"
#include "Engine/EngineMovements.h"
#include "Engine/EngineOccurrences.h"
#include "Models/FinanceAccount.h"
#include "Platform/Clock.h"
#include "Views/Home/Alerts/DashboardAlerts.h"
#include "Views/Home/DashboardState.h"

namespace DashboardScreenContext {

std::shared_ptr<Description> updateDashboardScreenContext(AssistantInputState& input, const DashboardState& screen)
{
    DashboardDerivedInput in = screen.derivedInput();
    // The derived input's card debts and owed figures are replaced by those the alerts part
    // already holds, so the description and the alerts agree.
    const NotificationManager::CardFigures known = screen.part<DashboardAlerts>()->cardFigures();
    in.currentCardDebts = known.debts;
    in.currentOwed = known.owed;
    return updateDashboardScreenContext(input, std::move(in), screen);
}

AssistantContextBuilder::Records storeRecords(const DashboardState& screen)
{
    AssistantContextBuilder::Records r;
    r.transactions = screen.allTransactions();
    r.accounts = screen.allAccounts();
    r.variableExpenses = screen.variableExpenses();
    r.budgets = screen.budgets();
    r.objectives = screen.allObjectives();
    r.categories = screen.allCategories();
    return r;
}

ParserLists parserLists(const DashboardState& screen)
{
    ParserLists lists;
    lists.accounts.reserve(screen.allAccounts().size());
    // A card's statement due, for "pagué la tarjeta": one occurrence table for every card.
    std::optional<ConfirmedOccurrenceMap> confirmed;
    std::optional<ParentMap> parents;
    const Date now = Clock::now();
    for (FinanceAccount* a : screen.allAccounts()) {
        AIAccountDTO d;
        d.id = a->id;
        d.name = a->name;
        d.type = a->type().rawValue();
        d.currencyCode = a->currencyCode;
        if (a->type() == AccountType::credit) {
            // Built at the first credit account and reused for the others; with no card, neither
            // pass over the movements is made. Both tables are filled together, so testing one
            // covers both.
            if (!confirmed) {
                confirmed = EngineOccurrences::getConfirmedOccurrences(screen.allTransactions());
                parents = EngineMovements::referencedParentMap(screen.allTransactions());
            }
            // A negative due is passed on as 0: -50 becomes 0, while 120 stays 120. Accounts of
            // other types keep the field's default.
            d.pagoExigible = std::max(0.0, CardDebt::statementDue(a, screen.allTransactions(), now, &*confirmed, &*parents));
        }
        lists.accounts.append(std::move(d));
    }
    lists.categories = AssistantContextSnapshots::categories(screen.allCategories());
    lists.budgets = AssistantContextSnapshots::budgets(screen.budgets(), {});
    lists.objectives = AssistantContextSnapshots::objectives(screen.allObjectives());
    lists.series = AssistantContextSnapshots::series(screen.allTransactions());
    return lists;
}

} // namespace DashboardScreenContext

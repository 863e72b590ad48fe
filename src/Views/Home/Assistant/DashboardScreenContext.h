#pragma once

#include <optional>

#include <QString>

#include "Assistant/AssistantContextBuilder.h"
#include "Views/Home/DashboardDerived.h"

class AssistantInputState;
class FinanceDashboardViewModel;

namespace DashboardScreenContext {

// The screen name the home screen reports under, on tab 0.
inline constexpr const char* screenName = "Inicio (Dashboard Financiero)";
inline constexpr int tabIndex = 0;

// The Spanish text that describes the visible home screen to the assistant: basis view,
// period, the card in the carousel with its figures, the movements panel, the six newest
// movements in the list's order and up to three alerts. The summary's sums are in the base currency; a selected
// account's figures and each movement in their account's currency. None while the home tab is not active or one of the
// category-expense, budgets or account-detail screens is open (the previous context stays).
std::optional<QString> dashboardScreenContextText(const DashboardDerivedInput& in);

// Builds the text and hands it to `input` and the engine, replacing the
// current context. Returns false, changing nothing, when the guard holds the home screen back.
bool updateDashboardScreenContext(AssistantInputState& input, const DashboardDerivedInput& in);

// An amount in the base currency as the context writes it (never masked); "$0.00" when it
// cannot be formatted.
QString amountText(double amount, const QString& currencyCode);
// Day of month and abbreviated month name in the device locale ("15 jun", "Jun 15").
QString movementDateText(Date date);

// The screen's store lists as the assistant's copy of the user's finances is built from.
AssistantContextBuilder::Records storeRecords(const FinanceDashboardViewModel& screen);

// What the instant parser reads of the screen's store lists, as that copy holds it: account
// names and types, category names and types, budget categories and limits. Nothing else is
// filled (no balances or spending): it reads orders and is never sent.
struct ParserLists {
    QList<AIAccountDTO> accounts;
    QList<AICategoryDTO> categories;
    QList<AIBudgetDTO> budgets;
};
ParserLists parserLists(const FinanceDashboardViewModel& screen);

} // namespace DashboardScreenContext

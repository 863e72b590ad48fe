#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "Engine/FinanceSummaries.h"
#include "Models/VirtualTransaction.h"

class Budget;
class EngineContext;
class FinanceTransaction;

// The rules every screen that sets spending against budgets shares.
namespace BudgetRules {

// An entry that stands for a budget rather than a movement: an id starting "budget-", or a
// title starting "presupuesto:" or "presupuesto " in any letter case.
bool isBudgetEntry(const VirtualTransaction& occurrence);

// The first budget of each non-empty category key, in the order given; budgets without a
// category or with a blank name are left out.
QList<Budget*> uniqueBudgets(const QList<Budget*>& budgets);

// The spending of a period per category key: the categories' entries of the engine's
// spending summed by key; spending without category adds nothing.
QHash<QString, double> spentByCategory(const FinanceSummaries::Spending& spending);

// A month's spending as the budgets screen counts it: the commitments basis, without
// variable estimates or budget entries, converted into `baseCurrencyCode`.
FinanceSummaries::Spending monthSpending(const EngineContext& engine, const QList<FinanceTransaction*>& transactions, Date month,
    const QString& baseCurrencyCode);
// What one budget spent of `spending`, matched as the budgets screen matches: by the
// category's key in `byCategory` (spentByCategory of the same spending); a budget without
// category takes the spending without category.
double budgetSpent(const Budget& budget, const QHash<QString, double>& byCategory, const FinanceSummaries::Spending& spending);

} // namespace BudgetRules

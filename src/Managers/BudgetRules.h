#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "Models/VirtualTransaction.h"

class Budget;
class FinanceTransaction;

// The rules every screen that sets spending against budgets shares.
namespace BudgetRules {

// An entry that stands for a budget rather than a movement: an id starting "budget-", or a
// title starting "presupuesto:" or "presupuesto " in any letter case.
bool isBudgetEntry(const VirtualTransaction& occurrence);

// The first budget of each non-empty category key, in the order given; budgets without a
// category or with a blank name are left out.
QList<Budget*> uniqueBudgets(const QList<Budget*>& budgets);

// The currency a movement's amount is stored in: its account's, else its own code, else
// `baseCurrencyCode`.
QString amountCurrency(const FinanceTransaction* transaction, const QString& baseCurrencyCode);

// Expense spending per category key, each occurrence converted from its movement's currency
// into `baseCurrencyCode`. Income, transfers, budget entries and occurrences without a
// categorised movement add nothing.
QHash<QString, double> spentByCategory(const QList<VirtualTransaction>& occurrences, const QString& baseCurrencyCode);

} // namespace BudgetRules

/*
 * Sets spending against budgets through one shared value, the category key of EngineFigures, so
 * categories that are different objects with equal keys count as one. monthSpending gets a month's
 * figures, spentByCategory adds them up per key, and budgetSpent reads one budget's share. The map
 * and the spending handed to budgetSpent must come from the same period, because a budget without
 * category bypasses the map.
 */
#include "Engine/BudgetRules.h"

#include <QSet>

#include "Engine/Projections/FinanceProjections.h"
#include "Engine/EngineContext.h"
#include "Engine/EngineFigures.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Text.h"

namespace BudgetRules {

bool isBudgetEntry(const VirtualTransaction& occurrence)
{
    // Most ids start otherwise: the first character settles them.
    if (!occurrence.id.isEmpty() && occurrence.id.front() == u'b' && occurrence.id.startsWith(QLatin1String("budget-")))
        return true;
    // Only a "p" of either case lower-cases to one: other titles need no lower-cased copy.
    if (occurrence.title.isEmpty() || (occurrence.title.front() != u'p' && occurrence.title.front() != u'P'))
        return false;
    const QString title = Text::lowercased(occurrence.title);
    return title.startsWith(QLatin1String("presupuesto:")) || title.startsWith(QLatin1String("presupuesto "));
}

QList<Budget*> uniqueBudgets(const QList<Budget*>& budgets)
{
    QList<Budget*> out;
    QSet<QString> seen;
    for (Budget* budget : budgets) {
        const TransactionCategory* category = budget->category.get();
        if (!category)
            continue;
        const QString key = EngineFigures::categoryKey(category);
        if (key.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        out.append(budget);
    }
    return out;
}

QHash<QString, double> spentByCategory(const FinanceSummaries::Spending& spending)
{
    QHash<QString, double> spent;
    // Entries that share a key add up: 30 and 20 under one key give 50. The entry without category
    // is left out here; budgetSpent reads it from the spending itself.
    for (const FinanceSummaries::CategorySpending& entry : spending.byCategory)
        if (entry.category)
            spent[EngineFigures::categoryKey(entry.category)] += entry.amount;
    return spent;
}

FinanceSummaries::Spending monthSpending(const EngineContext& engine, const QList<FinanceTransaction*>& transactions, Date month,
    const QString& baseCurrencyCode)
{
    return FinanceSummaries(engine).spendingOf(
        FinanceProjections::generateProjections(transactions, month, {}, true, AccountingBasis::accrual, nullptr, nullptr), transactions, baseCurrencyCode);
}

double budgetSpent(const Budget& budget, const QHash<QString, double>& byCategory, const FinanceSummaries::Spending& spending)
{
    const TransactionCategory* category = budget.category.get();
    // A category that spent nothing has no entry in the map and gives 0.
    return category ? byCategory.value(EngineFigures::categoryKey(category), 0) : spending.of(nullptr);
}

} // namespace BudgetRules

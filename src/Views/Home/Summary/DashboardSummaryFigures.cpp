/*
 * Turns the engine's spending results into the numbers the summary cards draw. One path goes from
 * a month's spending to category groups and then to bar segments; the other goes from a period's
 * accrual entries to the total spent, which is set against the sum of the limits. Nothing is kept
 * between calls.
 */
#include "Views/Home/Summary/DashboardSummaryFigures.h"

#include <algorithm>
#include <cmath>

#include <QHash>

#include "Engine/Projections/FinanceProjections.h"
#include "Engine/BudgetRules.h"
#include "Models/Budget.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Text.h"
#include "UI/HexColor.h"
#include "Views/Home/DashboardState.h"

namespace DashboardSummaryFigures {

QList<CategoryExpenseData> categoryExpenses(const FinanceSummaries::Spending& spending)
{
    QList<CategoryExpenseData> groups;
    for (const FinanceSummaries::CategorySpending& entry : spending.byCategory) {
        CategoryExpenseData group;
        group.category = entry.category;
        group.amount = entry.amount;
        groups.append(group);
    }
    return groups;
}

QList<CategoryExpenseData> computeWidgetCategoryExpenses(const FinanceManager& engine, Date month, const TransactionList& transactions, const QString& baseCurrencyCode)
{
    return categoryExpenses(engine.summaries().spending(transactions, month, baseCurrencyCode));
}

double totalBudgetSpent(const QList<Budget*>& budgets, const FinanceSummaries::Spending& spending)
{
    double total = 0;
    for (const Budget* budget : budgets) {
        // A budget without a category adds nothing, while two budgets on one category each add its
        // full spending.
        if (const TransactionCategory* category = budget->category.get())
            total += spending.of(category);
    }
    return total;
}

double computeTotalBudgetSpent(const FinanceManager& engine, const QList<Budget*>& budgets, const QList<VirtualTransaction>& accrualProjections,
    const TransactionList& transactions, const QString& baseCurrencyCode)
{
    // Returns before the engine computes any spending, as there is nothing to match it with.
    if (budgets.isEmpty())
        return 0;
    return totalBudgetSpent(budgets, engine.summaries().spendingOf(accrualProjections, transactions, baseCurrencyCode));
}

double totalBudgetedAmount(const QList<Budget*>& uniqueBudgets)
{
    double total = 0;
    for (const Budget* budget : uniqueBudgets)
        total += budget->monthlyLimit;
    return total;
}

QList<VirtualTransaction> accrualProjections(const BudgetPeriod& period)
{
    // In range mode the month is ignored. The dates may come in either order: a start on the 20th
    // and an end on the 5th give the 5th to the 20th.
    if (period.isDateRangeMode) {
        const DateRange range { std::min(period.startDate, period.endDate), std::max(period.startDate, period.endDate) };
        return FinanceProjections::generateProjections(period.transactions, range, {}, true, AccountingBasis::accrual);
    }
    return FinanceProjections::generateProjections(period.transactions, period.month, {}, true, AccountingBasis::accrual, nullptr, nullptr);
}

QList<MiniExpenseSegment> makeGroupedSegments(const QList<CategoryExpenseData>& categoryData, double totalExpenses)
{
    QList<MiniExpenseSegment> result;
    double remainder = 0;
    // For a total of 200, amounts 120, 72, 5 and 3 give pieces of 0.6 and 0.36; the last two fall
    // under 0.05 and merge into one piece of 8 / 200 = 0.04. The total must be above zero, which
    // the caller checks.
    for (const CategoryExpenseData& item : categoryData) {
        const double ratio = item.amount / totalExpenses;
        if (ratio >= 0.05) {
            MiniExpenseSegment segment;
            if (item.category) {
                segment.id = Text::uuidString(item.category->id);
                segment.color = HexColor::fromHex(item.category->colorHex);
            } else {
                // There is no category id to use here, so the amount distinguishes the piece, and
                // its id changes whenever the amount does.
                segment.id = QStringLiteral("nocat-") + Text::shortestDouble(item.amount);
                segment.color = HexColor::fromHex(QStringLiteral("#8E8E93"));
            }
            segment.ratio = ratio;
            result.append(segment);
        } else {
            remainder += item.amount;
        }
    }
    if (remainder > 0)
        result.append({ QStringLiteral("others_grouped"), QColor::fromRgbF(0.55f, 0.55f, 0.55f), remainder / totalExpenses });
    return result;
}

double budgetProgress(double budgeted, double spent)
{
    // The check on the budget also prevents a division by zero. Only the upper end is capped, so a
    // negative spent amount would give a negative share.
    return budgeted > 0 ? std::min(spent / budgeted, 1.0) : 0;
}

bool isOverBudget(double budgeted, double spent)
{
    // Spending exactly the budget is not over it: 100 of 100 is false, 100.01 of 100 is true.
    return budgeted > 0 && spent > budgeted;
}

} // namespace DashboardSummaryFigures

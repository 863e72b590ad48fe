#include "Views/Home/Summary/DashboardSummaryFigures.h"

#include <algorithm>
#include <cmath>

#include <QHash>

#include "Managers/BudgetRules.h"
#include "Models/Budget.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Text.h"
#include "UI/HexColor.h"
#include "Views/Home/FinanceDashboardViewModel.h"

namespace DashboardSummaryFigures {

QList<CategoryExpenseData> computeWidgetCategoryExpenses(
    Date month, const TransactionList& transactions, const QString& baseCurrencyCode, const Calendar& calendar)
{
    const FinanceManager& engine = FinanceManager::shared();
    // The calendar month of `month` in the calendar's time zone.
    const Date start = calendar.startOfMonth(month);
    const Date end = calendar.startOfNextMonth(month);

    // Groups in the order their first movement came; the null id stands for no category.
    QList<CategoryExpenseData> groups;
    QHash<QUuid, qsizetype> indexOf;
    for (FinanceTransaction* t : transactions) {
        // The month first: it rules out most movements with one comparison.
        if (t->date < start || !(t->date < end))
            continue;
        if (t->type() != TransactionType::expense)
            continue;
        TransactionCategory* category = t->category.get();
        const QUuid key = category ? category->id : QUuid();
        const double amount = engine.convert(t->totalAmount, BudgetRules::amountCurrency(t, baseCurrencyCode), baseCurrencyCode);
        const auto found = indexOf.constFind(key);
        if (found == indexOf.constEnd()) {
            indexOf.insert(key, groups.size());
            CategoryExpenseData group;
            group.category = category;
            group.amount = amount;
            groups.append(group);
        } else {
            CategoryExpenseData& group = groups[*found];
            group.category = category;
            group.amount += amount;
        }
    }
    std::stable_sort(groups.begin(), groups.end(),
        [](const CategoryExpenseData& a, const CategoryExpenseData& b) { return a.amount > b.amount; });
    return groups;
}

double computeTotalBudgetSpent(
    const QList<Budget*>& budgets, const QList<VirtualTransaction>& accrualProjections, const QString& baseCurrencyCode)
{
    if (budgets.isEmpty())
        return 0;
    const FinanceManager& engine = FinanceManager::shared();
    QHash<QUuid, double> spent;
    for (const VirtualTransaction& entry : accrualProjections) {
        if (entry.type != TransactionType::expense || BudgetRules::isBudgetEntry(entry))
            continue;
        const FinanceTransaction* record = entry.originalTransaction;
        const TransactionCategory* category = record ? record->category.get() : nullptr;
        if (!category)
            continue;
        spent[category->id] += engine.convert(entry.amount, BudgetRules::amountCurrency(record, baseCurrencyCode), baseCurrencyCode);
    }
    double total = 0;
    for (const Budget* budget : budgets) {
        if (const TransactionCategory* category = budget->category.get())
            total += spent.value(category->id, 0);
    }
    return total;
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
    const FinanceManager& engine = FinanceManager::shared();
    if (period.isDateRangeMode) {
        const DateRange range { std::min(period.startDate, period.endDate), std::max(period.startDate, period.endDate) };
        return engine.generateProjections(period.transactions, range, {}, true, AccountingBasis::accrual);
    }
    return engine.generateProjections(period.transactions, period.month, {}, true, AccountingBasis::accrual, nullptr, nullptr);
}

QList<MiniExpenseSegment> makeGroupedSegments(const QList<CategoryExpenseData>& categoryData, double totalExpenses)
{
    QList<MiniExpenseSegment> result;
    double remainder = 0;
    for (const CategoryExpenseData& item : categoryData) {
        const double ratio = item.amount / totalExpenses;
        if (ratio >= 0.05) {
            MiniExpenseSegment segment;
            if (item.category) {
                segment.id = Text::uuidString(item.category->id);
                segment.color = HexColor::fromHex(item.category->colorHex);
            } else {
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
    return budgeted > 0 ? std::min(spent / budgeted, 1.0) : 0;
}

bool isOverBudget(double budgeted, double spent)
{
    return budgeted > 0 && spent > budgeted;
}

} // namespace DashboardSummaryFigures

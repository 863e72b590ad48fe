#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include "Engine/FinanceManager.h"
#include "Models/StoredEnumerations.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"

class Budget;
struct CategoryExpenseData;

// The figures behind the "Transacciones" and "Presupuesto" summary cards: spending per
// category of a month, the budgeted and spent totals, and the category bar's pieces.
// Pure functions; amounts of other currencies are converted into the base currency first.
namespace DashboardSummaryFigures {

// A period's spending per category as the engine counts it (FinanceManager::spending), largest first.
QList<CategoryExpenseData> categoryExpenses(const FinanceSummaries::Spending& spending);
QList<CategoryExpenseData> computeWidgetCategoryExpenses(const FinanceManager& engine, Date month, const TransactionList& transactions, const QString& baseCurrencyCode);

// The sum over `budgets` of the period's spending (FinanceManager::spendingOf the accrual
// entries) in each budget's category, matched by identity and never capped at the limit; no
// budgets give 0.
double totalBudgetSpent(const QList<Budget*>& budgets, const FinanceSummaries::Spending& spending);
double computeTotalBudgetSpent(const FinanceManager& engine,
    const QList<Budget*>& budgets, const QList<VirtualTransaction>& accrualProjections, const TransactionList& transactions,
    const QString& baseCurrencyCode);

// The sum of the monthly limits.
double totalBudgetedAmount(const QList<Budget*>& uniqueBudgets);

// The period whose accrual entries the spent figure reads.
struct BudgetPeriod {
    TransactionList transactions;
    Date month;
    bool isDateRangeMode = false;
    Date startDate;
    Date endDate;
};
// The period's entries under the accrual basis with no variable items: the month's, or those
// of the range from the earlier to the later of the two dates.
QList<VirtualTransaction> accrualProjections(const BudgetPeriod& period);

// One piece of the category bar.
struct MiniExpenseSegment {
    QString id;
    QColor color;
    double ratio = 0;
};
// A piece per item of 5 % or more of `totalExpenses` (in the order given), then one grey
// "others_grouped" piece for the rest when it is above 0.
QList<MiniExpenseSegment> makeGroupedSegments(const QList<CategoryExpenseData>& categoryData, double totalExpenses);

// The budget bar's filled share: spent / budgeted capped at 1; 0 without a budget.
double budgetProgress(double budgeted, double spent);
// Spent strictly above a budgeted amount above 0.
bool isOverBudget(double budgeted, double spent);

} // namespace DashboardSummaryFigures

// The home screen's budget and category figures and the breakdown lists.
#include "Views/Home/FinanceDashboardViewModel.h"

#include "Engine/BudgetRules.h"
#include "Models/FinanceAccount.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Home/FinanceDashboardViewModelTask.h"
#include "Views/Home/Header/DashboardHeaderRules.h"
#include "Views/Home/Summary/DashboardActiveSummary.h"
#include "Views/Home/Summary/DashboardSummaryFigures.h"

QList<Budget*> FinanceDashboardViewModel::uniqueBudgets() const
{
    return BudgetRules::uniqueBudgets(m_budgets);
}

double FinanceDashboardViewModel::totalBudgetedAmount() const
{
    return DashboardSummaryFigures::totalBudgetedAmount(uniqueBudgets());
}

double FinanceDashboardViewModel::totalBudgetSpentAmount() const
{
    // With m_dataVersion above 0 the figure is worked out from m_budgetSpentInput, which must be
    // set by then, not from the live lists. It is computed on the first read and kept until
    // m_cachedTotalBudgetSpent is reset.
    if (m_dataVersion > 0) {
        if (!m_cachedTotalBudgetSpent) {
            const BudgetSpentInput& in = *m_budgetSpentInput;
            m_cachedTotalBudgetSpent = DashboardSummaryFigures::computeTotalBudgetSpent(engine(),
                in.budgets, DashboardSummaryFigures::accrualProjections(in.period), in.period.transactions, in.baseCurrencyCode);
        }
        return *m_cachedTotalBudgetSpent;
    }
    // At version 0 the live members are read and nothing is kept, so each call computes again. No
    // budgets gives 0 without building the projections.
    const QList<Budget*> budgets = uniqueBudgets();
    if (budgets.isEmpty())
        return 0;
    const QList<VirtualTransaction> entries = DashboardSummaryFigures::accrualProjections(
        { m_allTransactions, m_selectedMonth, m_isDateRangeMode, m_startDate, m_endDate });
    return DashboardSummaryFigures::computeTotalBudgetSpent(engine(), budgets, entries, m_allTransactions, baseCurrencyCode());
}

QList<CategoryExpenseData> FinanceDashboardViewModel::transactionsWidgetCategoryExpenses() const
{
    // The same split as for the budget figure: the stored list from version 1 on, a fresh
    // computation before that.
    if (m_dataVersion > 0)
        return m_cachedWidgetCategoryExpenses;
    return DashboardSummaryFigures::computeWidgetCategoryExpenses(engine(), m_selectedMonth, m_allTransactions, baseCurrencyCode());
}

QList<VirtualTransaction> FinanceDashboardViewModel::movementsForBreakdown(DashboardBreakdownType type) const
{
    // The rules get their whole input here, filled again on each call. Budgets go in without
    // duplicates, while the other lists go in as they are held.
    DashboardHeaderRules::BreakdownInput in;
    in.virtualTransactions = m_virtualTransactions;
    in.carouselProgress = m_carouselProgress;
    in.sortedDashboardAccounts = m_sortedDashboardAccounts;
    in.basis = basis();
    in.includeVariableIncomeInAccrual = includeVariableIncomeInAccrual();
    in.isDateRangeMode = m_isDateRangeMode;
    in.uniqueBudgets = uniqueBudgets();
    in.variableExpenses = m_variableExpenses;
    return DashboardHeaderRules::movementsForBreakdown(type, in, Calendar::current(), Date::now());
}

void FinanceDashboardViewModel::deduplicateBudgetsAndCleanup()
{
    if (m_context)
        engine().automation().cleanAndDeduplicateBudgetsAndCategories(*m_context);
}

std::optional<AccountDetail::MonthFigures> FinanceDashboardViewModel::accountMonth(const FinanceAccount* account) const
{
    // No month figures exist for a null account, a credit account or a date range. The nullopt
    // sends computeActiveSummary on to its general calculation.
    if (!account || account->type() == AccountType::credit || m_isDateRangeMode)
        return std::nullopt;
    // One entry is kept, for the last account, data version and month asked for. Alternating
    // between two accounts computes each time, and a change in the movements shows up only once
    // m_dataVersion or the month moves.
    const AccountMonthKey key { account->id, m_dataVersion, m_selectedMonth.timeIntervalSinceReferenceDate() };
    if (!m_accountMonth || m_accountMonth->first != key) {
        // The detail's own reading: the one engine, over every movement, for the month.
        auto* target = const_cast<FinanceAccount*>(account);
        m_accountMonth.emplace(key, AccountDetail::compute(engine(), target, m_allTransactions, m_selectedMonth));
    }
    return m_accountMonth->second;
}

ActiveAccountSummary FinanceDashboardViewModel::computeActiveSummary(int activeIndex) const
{
    // An account's money in and out of the month is what its detail counts, on either basis.
    if (activeIndex >= 0 && activeIndex < m_sortedDashboardAccounts.size()) {
        // An index outside the list, such as -1, skips this shortcut and is passed on unchanged to
        // the general calculation below.
        if (const auto month = accountMonth(m_sortedDashboardAccounts.at(activeIndex))) {
            ActiveAccountSummary summary;
            summary.income = month->income;
            // All three expense figures take the same value: a month with 300 spent reports 300 as
            // expense, confirmed and projected alike. The remaining fields keep their defaults.
            summary.expense = summary.confirmedExpense = summary.totalProjectedExpense = month->expense;
            return summary;
        }
    }
    ActiveSummaryInput input;
    input.accounts = m_sortedDashboardAccounts;
    input.virtualTransactions = m_virtualTransactions;
    input.showVariableEstimates = showVariableEstimates();
    input.selectedMonth = m_selectedMonth;
    input.cachedCardData = m_cachedCardData;
    // The leading :: is needed to reach the free function; without it the name would resolve to
    // this one-argument member and not compile.
    return ::computeActiveSummary(engine(), *m_simulation, input, activeIndex);
}

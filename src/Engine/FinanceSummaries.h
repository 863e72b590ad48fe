#pragma once

#include <optional>
#include <vector>

#include <QList>
#include <QString>

#include "Engine/EngineLists.h"
#include "Engine/EngineEnv.h"
#include "Engine/FinanceModels.h"
#include "Engine/MovementRows.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"

class Budget;
class FinanceAccount;
class EngineContext;
class FinanceTransaction;
class TransactionCategory;
class VariableRecurringExpense;

// The summaries read off the engine's figures: a card's or account's metrics, the recurring
// totals, an account's month, what was spent by category and what the budgets leave unspent.
// Made per call; main thread only.
class FinanceSummaries {
public:
    explicit FinanceSummaries(const EngineContext& engine) : m_engine(engine) {}

    SharedCardMetrics cardMetrics(FinanceAccount* account, const std::optional<CardFinancialData>& cachedData,
        const TransactionList& allTransactions = {}, std::optional<Date> evaluatedTargetDate = std::nullopt) const;
    RecurringCalculationSummary calculateRecurringSummary(const TransactionList& transactions,
        const QList<VariableRecurringExpense*>& variableExpenses, bool includeLongTermInMonthly, const QString& baseCurrencyCode) const;
    // The same over a movement index of the movements (FinanceProjections::indexMovements()):
    // only its series and plans are read, and a kept index's cards' walks are kept.
    RecurringCalculationSummary calculateRecurringSummaryIn(const EngineState::Env& env, const EngineState::MovementIndex& index,
        const QList<VariableRecurringExpense*>& variableExpenses, bool includeLongTermInMonthly, const QString& baseCurrencyCode) const;
    static ActiveAccountSummary computeActiveAccountSummary(FinanceAccount* account, const QList<VirtualTransaction>& virtualTransactions,
        bool showVariableEstimates = true);

    // What was spent in a period: the expense occurrences the accrual basis places in it that
    // have happened (dated up to today and not waiting for confirmation; movements under
    // review count once reviewed), each converted into `baseCurrency`. An instalment purchase
    // counts each instalment once it is confirmed; transfers, variable estimates and budget
    // entries are no spending.
    struct CategorySpending {
        TransactionCategory* category = nullptr;
        double amount = 0;
    };
    struct Spending {
        double total = 0;
        // Largest first, one entry per category id (one for no category); ties keep first-seen order.
        QList<CategorySpending> byCategory;
        // The occurrences counted, in projection order.
        QList<VirtualTransaction> occurrences;
        double of(const TransactionCategory* category) const;
    };
    Spending spending(const TransactionList& transactions, Date month, const QString& baseCurrency) const;
    Spending spending(const TransactionList& transactions, const DateRange& days, const QString& baseCurrency) const;
    // The same over occurrences already projected on the accrual basis from `transactions`.
    Spending spendingOf(const QList<VirtualTransaction>& accrualOccurrences, const TransactionList& transactions,
        const QString& baseCurrency) const;
    // `parents`: the series and plans the movements name (DashboardCalculationResult::parents).
    Spending spendingOf(const QList<VirtualTransaction>& accrualOccurrences, const ParentMap& parents, const QString& baseCurrency) const;
    QList<BudgetUnspentItem> calculateUnspentBudgets(const QList<Budget*>& budgets, const QList<VirtualTransaction>& virtualTransactions,
        Date month, bool isDateRangeMode = false) const;
    // The first budget of each category key with a limit, in the budgets' order.
    struct BudgetedCategory {
        QString key;
        double limit = 0;
        TransactionCategory* category = nullptr;
    };
    static QList<BudgetedCategory> budgetedCategories(const QList<Budget*>& budgets);
    // calculateUnspentBudgets() of a month of now or later, with what each budgeted category
    // spent given, in `budgeted`'s order.
    static QList<BudgetUnspentItem> unspentBudgets(const QList<BudgetedCategory>& budgeted, const std::vector<double>& spent);

private:
    // The summary of the series among `movements` and of the running `installments`.
    RecurringCalculationSummary recurringSummaryOf(const EngineState::Env& env, const TransactionList& movements,
        TransactionList installments, const QList<VariableRecurringExpense*>& variableExpenses, bool includeLongTermInMonthly,
        const QString& baseCurrencyCode) const;

    const EngineContext& m_engine;
};

#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Assistant/AIContextData.h"
#include "Engine/FinanceModels.h"
#include "Models/AppScreenContext.h"

class Budget;
class FinanceAccount;
class FinanceManager;
class FinanceObjective;
class FinanceTransaction;
class ModelContext;
class TransactionCategory;
class VariableRecurringExpense;

// Builds the copy of the user's finances that one assistant request carries: a snapshot of
// every record, the engine's headline figures, the monthly spending figures, the risk
// alerts, the finances text and the screen the user is on. "Now" and the calendar are fixed
// once per build; each engine figure is computed once and shared by the steps that read it.
namespace AssistantContextBuilder {

struct Records {
    QList<FinanceTransaction*> transactions;
    QList<FinanceAccount*> accounts;
    QList<VariableRecurringExpense*> variableExpenses;
    QList<Budget*> budgets;
    QList<FinanceObjective*> objectives;
    QList<TransactionCategory*> categories;

    // Every record of the six kinds in the store, unfiltered, in the store's order.
    static Records fetch(ModelContext& context);
};

// This month's dashboard on both bases as the assistant reads it: variable estimates shown,
// variable income left out of accrual. With `cashProjectsAccrualMonth` the cash result also
// carries the month's accrual occurrences.
struct MonthDashboards {
    DashboardCalculationResult cash;
    DashboardCalculationResult accrual;
};
MonthDashboards monthDashboards(const FinanceManager& engine, const Records& records, Date monthStart, const QString& baseCurrencyCode,
    bool cashProjectsAccrualMonth = false);

// `screenContext` is the screen last reported to the assistant's input bar (none before the
// first report). Reads the long-term preference and the exchange rates; writes nothing.
AIContextData buildAIContextData(const FinanceManager& engine, const Records& records, const QString& baseCurrencyCode,
    const std::optional<AppScreenContext>& screenContext);

} // namespace AssistantContextBuilder

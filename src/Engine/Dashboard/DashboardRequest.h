#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Engine/EngineLists.h"
#include "Engine/FinanceSummaries.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"

class Budget;
class MovementIndexState;
class SimulationEnvironment;
class VariableRecurringExpense;

// What the dashboard's figures are asked for: the records, the month or range of days, the
// basis and the options.
struct DashboardRequest {
    TransactionList transactions;
    AccountList accounts;
    QList<VariableRecurringExpense*> variableExpenses;
    QList<Budget*> budgets;
    // FinanceSummaries::budgetedCategories() of `budgets`, when the caller keeps it.
    std::optional<QList<FinanceSummaries::BudgetedCategory>> budgetedCategories;
    Date month;
    bool isDateRangeMode = false;
    std::optional<Date> startDate;
    std::optional<Date> endDate;
    bool showVariableEstimates = true;
    bool includeVariableIncomeInAccrual = false;
    AccountingBasis basis = AccountingBasis::cash;
    QString baseCurrencyCode = QStringLiteral("MXN");
    const SimulationEnvironment* simulation = nullptr;
    // Also place `month` on the accrual basis without variable estimates.
    bool projectAccrualMonth = false;
    // Also list what pendingConfirmations() lists now, from the same pass.
    bool listPendingConfirmations = false;
    // What the caller keeps of `transactions` between requests, told of every change to
    // them since the last one (none: every movement is read).
    MovementIndexState* movementState = nullptr;
};

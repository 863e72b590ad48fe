/*
 * Carries the movements, accounts, period, option flags and accounting basis for one recompute as
 * a single value; unless set otherwise it runs on cash basis with variable estimates shown.
 */
#pragma once

#include "Managers/FinanceModels.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"
#include "Views/Finance/FinanceDashboardView/FinanceDashboardViewModel.h"

class Budget;
class VariableRecurringExpense;

// One recompute's inputs, copied from the screen when it is asked for.
struct FinanceDashboardViewModel::RecomputeTask {
    TransactionList transactions;
    AccountList accounts;
    // Copying the task copies these pointers, not the objects they point to.
    QList<VariableRecurringExpense*> variableExpenses;
    QList<Budget*> budgets;
    Date month;
    bool isDateRangeMode = false;
    Date startDay;
    Date endDay;
    bool showVariableEstimates = true;
    bool includeVariableIncomeInAccrual = false;
    AccountingBasis basis = AccountingBasis::cash;
};

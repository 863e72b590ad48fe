#pragma once

#include <QHash>
#include <QString>

#include "Engine/FinanceModels.h"
#include "Engine/SimulationEnvironment.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Home/Summary/DashboardSummaryFigures.h"

class Budget;
class VariableRecurringExpense;

// One recompute: the engine's request, made from the screen's state when it is asked for and
// handed to the engine as it is.
struct FinanceDashboardViewModel::RecomputeTask {
    FinanceManager::DashboardRequest request;
};

// An engine result and the key of the inputs it was computed from.
struct FinanceDashboardViewModel::KeptResult {
    QString key;
    DashboardCalculationResult result;
};

// The month's spending and its inputs (the entries held, so that the very same list is known by its data).
struct FinanceDashboardViewModel::KeptSpending {
    QList<VirtualTransaction> entries;
    ParentMap parents;
    QString baseCurrencyCode;
    double today = 0;
    qint64 accounts = 0;
    qint64 categories = 0;
    FinanceSummaries::Spending spent;
};

// The budgets the engine reads, one per category, with their budgeted categories, chosen at
// the budgets' and categories' revisions.
struct FinanceDashboardViewModel::KeptBudgets {
    std::pair<qint64, qint64> revisions;
    QList<Budget*> budgets;
    QList<FinanceSummaries::BudgetedCategory> budgeted;
};

// What the last result's budget-spent figure is worked out from under the cash basis.
struct FinanceDashboardViewModel::BudgetSpentInput {
    QList<Budget*> budgets;
    DashboardSummaryFigures::BudgetPeriod period;
    QString baseCurrencyCode;
};

// The values the change observers compare between two looks at the screen.
struct FinanceDashboardViewModel::Observed {
    StoreRevisions revisions;
    Date selectedMonth;
    bool showVariableEstimates = true;
    bool includeVariableIncome = false;
    QHash<SimulationKey, SimulatedAmount> simulatedPayments;
    AccountingBasis basis = AccountingBasis::cash;
    qint64 cardIndex = -1;
    QString searchText;
    std::optional<TransactionType> filter;
    bool isTabActive = true;
    Step homeTutorialStep = Step::chooseBasis;
    bool hasPending = false;
    qint64 storeRevision = 0;
    QString baseCurrencyCode;
};

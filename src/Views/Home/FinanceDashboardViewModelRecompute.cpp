#include "Views/Home/FinanceDashboardViewModel.h"

#include <algorithm>
#include <utility>

#include "Engine/BudgetRules.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Views/Home/Alerts/DashboardAlerts.h"
#include "Views/Home/DashboardSearchState.h"
#include "Views/Home/FinanceDashboardViewModelTask.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Home/Layout/DashboardLayoutController.h"
#include "Views/Home/Summary/DashboardSummaryFigures.h"

// The recompute: the request built from the screen's state, the engine run folded to one per
// turn of the event loop, its result applied in one step, and the derived figures' input.

// Four checks stand between a change and the engine, each after the one before:
// 1. the observed snapshot (evaluateObservers) sees that a value the figures read moved since
//    the last look, and asks for a recompute;
// 2. the input signature (calculateDerivedData) drops the request when the screen's inputs are
//    those of the last request;
// 3. the kept-result key (runRecompute) serves one of the last results made from the same
//    inputs in the same minute, and the engine does not run;
// 4. the movement index (m_movementIndex), told of every saved change, lets the engine that
//    does run re-read only the movements that changed.
void FinanceDashboardViewModel::calculateDerivedData()
{
    if (!m_context)
        return;
    const QString signature = inputSignature();
    if (signature == m_lastCalculatedSignature && m_dataVersion > 0)
        return;
    m_lastCalculatedSignature = signature;

    const Calendar cal = Calendar::current();
    auto task = std::make_unique<RecomputeTask>();
    FinanceManager::DashboardRequest& request = task->request;
    fillRequest(request);
    const std::pair<qint64, qint64> budgetRevisions { m_revisions.budgets, m_revisions.categories };
    if (!m_uniqueBudgets || m_uniqueBudgets->revisions != budgetRevisions) {
        const QList<Budget*> unique = BudgetRules::uniqueBudgets(m_budgets);
        m_uniqueBudgets = std::make_unique<KeptBudgets>(KeptBudgets { budgetRevisions, unique, FinanceSummaries::budgetedCategories(unique) });
    }
    request.budgets = m_uniqueBudgets->budgets;
    request.budgetedCategories = m_uniqueBudgets->budgeted;
    request.isDateRangeMode = m_isDateRangeMode;
    request.startDate = cal.startOfDay(m_startDate);
    request.endDate = cal.startOfDay(m_endDate);
    request.movementState = &m_movementIndex;
    // The month's spending reads accrual entries: under accrual in month mode the result's
    // own, else the engine places the month on that basis in the same pass.
    request.projectAccrualMonth = !(request.basis == AccountingBasis::accrual && !request.isDateRangeMode);
    // The bell's waiting confirmations come from the same pass.
    request.listPendingConfirmations = true;

    // Requests that arrive before the queued one has run are folded into it: the latest
    // inputs win and the engine runs once.
    m_pendingTask = std::move(task);
    if (!m_taskQueued) {
        m_taskQueued = true;
        QMetaObject::invokeMethod(this, [this] { runPendingRecompute(); }, Qt::QueuedConnection);
    }
}

void FinanceDashboardViewModel::fillRequest(FinanceManager::DashboardRequest& request) const
{
    request.transactions = m_allTransactions;
    request.accounts = m_allAccounts;
    request.month = m_selectedMonth;
    request.showVariableEstimates = showVariableEstimates();
    request.includeVariableIncomeInAccrual = includeVariableIncomeInAccrual();
    request.basis = basis();
    if (request.basis == AccountingBasis::accrual && !request.includeVariableIncomeInAccrual) {
        for (VariableRecurringExpense* item : m_variableExpenses) {
            if (item->movementType() != TransactionType::income)
                request.variableExpenses.append(item);
        }
    } else {
        request.variableExpenses = m_variableExpenses;
    }
    request.baseCurrencyCode = baseCurrencyCode();
    request.simulation = m_simulation.get();
}

void FinanceDashboardViewModel::runPendingRecompute()
{
    m_taskQueued = false;
    if (!m_pendingTask)
        return;
    const std::unique_ptr<RecomputeTask> task = std::move(m_pendingTask);
    runRecompute(*task);
}

void FinanceDashboardViewModel::runRecompute(const RecomputeTask& task)
{
    if (!m_context)
        return;
    ++m_engineRuns;
    const FinanceManager& engine = this->engine();
    const FinanceManager::DashboardRequest& request = task.request;
    // The month's accrual entries are the result's own unless the engine was asked to place them.
    const bool accrualMonth = !request.projectAccrualMonth;
    DashboardCalculationResult result;
    const QString key = engineKey(task);
    const auto kept = std::find_if(m_keptResults.begin(), m_keptResults.end(), [&key](const auto& k) { return k->key == key; });
    if (kept != m_keptResults.end()) {
        result = (*kept)->result;
        std::rotate(kept, kept + 1, m_keptResults.end());
    } else {
        ++m_engineCalls;
        result = engine.calculateDashboardData(request);
        if (m_keptResults.size() >= 4)
            m_keptResults.erase(m_keptResults.begin());
        m_keptResults.push_back(std::make_unique<KeptResult>(KeptResult { key, result }));
    }

    // The carousel before this result, and the account on screen.
    const double progressBefore = m_carouselProgress;
    const QList<FinanceAccount*> accountsBefore = m_sortedDashboardAccounts;
    std::optional<QUuid> shownAccount;
    if (FinanceAccount* account = MovementList::activeAccount(m_carouselProgress, m_sortedDashboardAccounts);
        account && DashboardLayoutController::cardIndex(m_carouselProgress) >= 0)
        shownAccount = account->id;

    // Apply, in one step.
    m_evaluatedTargetDate = result.evaluatedTargetDate;
    m_cachedAccountBalances = result.cachedAccountBalances;
    m_cachedCardData = result.cards.data;
    m_currentCardDebts = result.cards.currentDebts;
    m_currentStatementDebts = result.cards.currentStatementDebts;
    m_currentOwed = result.cards.currentOwed;
    m_sortedDashboardAccounts = result.sortedDashboardAccounts;

    const auto indexOf = [this](const QUuid& id) -> qsizetype {
        for (qsizetype i = 0; i < m_sortedDashboardAccounts.size(); ++i) {
            if (m_sortedDashboardAccounts.at(i)->id == id)
                return i;
        }
        return -1;
    };
    bool targetApplied = false;
    if (m_pendingTargetAccountId) {
        if (const qsizetype k = indexOf(*m_pendingTargetAccountId); k >= 0) {
            m_carouselProgress = double(k);
            m_pendingTargetAccountId.reset();
            targetApplied = true;
        }
    }
    if (!targetApplied && shownAccount) {
        if (const qsizetype k = indexOf(*shownAccount); k >= 0)
            m_carouselProgress = double(k);
    }

    m_figuresStoreRevision = m_storeRevision;
    m_recomputedBell = { m_storeRevision, Calendar::current().startOfDay(Date::now()).timeIntervalSinceReferenceDate(),
        result.pendingConfirmations.value_or(QList<VirtualTransaction> {}) };
    m_ownedTransactions = result.ownedTransactions;
    m_virtualTransactions = result.virtualTransactions;
    QList<std::pair<AppSettings::Key, QVariant>> changedFigures;
    const AppSettings& settings = m_settings.get();
    const auto store = [&changedFigures, &settings](AppSettings::Key key, double value) {
        if (settings.storedDouble(key) != value)
            changedFigures.append({ key, value });
    };
    store(AppSettings::Key::dashTotalIncome, result.total.income);
    store(AppSettings::Key::dashTotalExpense, result.total.expense);
    store(AppSettings::Key::dashPendingIncome, result.pending.income);
    store(AppSettings::Key::dashPendingExpense, result.pending.expense);
    store(AppSettings::Key::dashTotalVariableEstimate, result.totalVariableEstimate);
    store(AppSettings::Key::dashCurrentLiquidity, result.currentLiquidity);
    // An edit this recompute follows is stamped in the same write.
    takeEditStamps(changedFigures);
    // Written quietly: their followers read them on figuresChanged() below; the file is
    // written off this path.
    m_applyingResult = true;
    m_settings.get().setValuesDeferred(changedFigures);
    m_applyingResult = false;
    m_figures = { result.currentPatrimonio, result.pendingAtToday.income, result.pendingAtToday.expense, result.completed.income,
        result.completed.expense, result.devengado.income, result.devengado.expense, result.cards.statementsOwed,
        result.deudaAcumuladaTDCs };
    const QList<VirtualTransaction>& spentFrom = accrualMonth ? result.virtualTransactions : *result.accrualMonthOccurrences;
    const double today = Calendar::current().startOfDay(Date::now()).timeIntervalSinceReferenceDate();
    const KeptSpending* keptSpent = m_keptSpending.get();
    if (!(keptSpent && keptSpent->entries.constData() == spentFrom.constData() && keptSpent->entries.size() == spentFrom.size() && keptSpent->today == today
            && keptSpent->accounts == m_revisions.accounts && keptSpent->categories == m_revisions.categories
            && keptSpent->baseCurrencyCode == request.baseCurrencyCode && keptSpent->parents == result.parents))
        m_keptSpending = std::make_unique<KeptSpending>(KeptSpending { spentFrom, result.parents, request.baseCurrencyCode, today,
            m_revisions.accounts, m_revisions.categories, engine.summaries().spendingOf(spentFrom, result.parents, request.baseCurrencyCode) });
    const FinanceSummaries::Spending& spent = m_keptSpending->spent;
    m_cachedWidgetCategoryExpenses = DashboardSummaryFigures::categoryExpenses(spent);
    // The budget-spent figure reads the month's accrual entries in month mode; over a range,
    // under cash, a projection of its own, made only when the figure is read.
    m_budgetSpentInput = std::make_unique<BudgetSpentInput>(BudgetSpentInput { request.budgets,
        { request.transactions, request.month, request.isDateRangeMode, *request.startDate, *request.endDate }, request.baseCurrencyCode });
    m_cachedTotalBudgetSpent.reset();
    if (request.budgets.isEmpty())
        m_cachedTotalBudgetSpent = 0;
    else if (!request.isDateRangeMode)
        m_cachedTotalBudgetSpent = DashboardSummaryFigures::totalBudgetSpent(request.budgets, spent);
    else if (request.basis == AccountingBasis::accrual)
        m_cachedTotalBudgetSpent = DashboardSummaryFigures::computeTotalBudgetSpent(
            engine, request.budgets, result.virtualTransactions, request.transactions, request.baseCurrencyCode);
    ++m_dataVersion;
    // The list is rebuilt before anything is signalled: no follower reads the previous
    // result's rows, whose movements may be gone.
    updateFilteredList();
    // The alerts follow the fresh figures: mirrored once per recompute, not per request.
    m_alerts->refreshAndScheduleCheck();

    emit figuresChanged();
    // Not QList's ==, which hands two empty lists' null data to memcmp.
    if (m_carouselProgress != progressBefore || accountsBefore.size() != m_sortedDashboardAccounts.size()
        || !std::equal(accountsBefore.cbegin(), accountsBefore.cend(), m_sortedDashboardAccounts.cbegin()))
        emit carouselChanged();
    emit recomputed();
    scheduleObserverCheck();
}

const QList<VirtualTransaction>& FinanceDashboardViewModel::listedEntries() const
{
    if (Text::trimmed(m_search->searchText()).isEmpty())
        return m_virtualTransactions;
    const Calendar cal = Calendar::current();
    const Date now = Date::now();
    const auto key = std::make_tuple(m_dataVersion, basis(), showVariableEstimates(), cal.startOfDay(now));
    if (m_searchedSpan && m_searchedSpan->key == key)
        return m_searchedSpan->entries;
    // A search finds a movement in any month: from the first movement's month to the later of
    // the period's and today's, and to an instalment purchase's last cuota.
    Date low = cal.startOfMonth(std::min(m_selectedMonth, now));
    Date high = cal.startOfMonth(std::max(m_selectedMonth, now));
    for (const FinanceTransaction* t : m_allTransactions) {
        low = std::min(low, cal.startOfMonth(t->date));
        if (!t->isFixed && t->installments > 1)
            high = std::max(high, cal.startOfMonth(cal.addingMonths(int(t->installments) - 1, t->date)));
    }
    // Each month as its own list shows it; what a month lists from another (a payment still
    // waiting from before) is found in its own.
    FinanceManager::DashboardRequest request;
    fillRequest(request);
    SearchedSpan span { key, {}, {} };
    for (Date month = low; !(month > high);) {
        request.month = month;
        DashboardCalculationResult result = engine().calculateDashboardData(request);
        for (VirtualTransaction& entry : result.virtualTransactions)
            if (cal.isSameMonth(entry.date, month))
                span.entries.append(std::move(entry));
        span.owned += result.ownedTransactions;
        const Date next = cal.addingMonths(1, month);
        if (!(next > month))
            break;
        month = next;
    }
    m_searchedSpan = std::move(span);
    return m_searchedSpan->entries;
}

void FinanceDashboardViewModel::updateFilteredList()
{
    MovementListInput input;
    input.virtualTransactions = listedEntries();
    input.carouselProgress = m_carouselProgress;
    input.sortedDashboardAccounts = m_sortedDashboardAccounts;
    input.searchText = m_search->searchText();
    input.selectedMonth = m_selectedMonth;
    input.selectedFilter = m_search->selectedFilter();
    input.basis = basis();
    input.showVariableEstimates = showVariableEstimates();
    input.variableExpenses = m_variableExpenses;
    input.dataVersion = m_dataVersion;
    input.baseCurrencyCode = baseCurrencyCode();
    input.engine = &engine();
    MovementListOutput output = m_listBuilder.build(input, Calendar::current(), Date::now());
    m_sortedGroups = std::move(output.sortedGroups);
    m_filteredVariableEstimates = std::move(output.filteredVariableEstimates);
    emit movementListChanged();
}

DashboardDerivedInput FinanceDashboardViewModel::derivedInput() const
{
    DashboardDerivedInput in;
    in.engine = &engine();
    in.isDateRangeMode = m_isDateRangeMode;
    in.selectedMonth = m_selectedMonth;
    in.startDate = m_startDate;
    in.endDate = m_endDate;
    in.basis = basis();
    in.monthTransitionDirection = m_monthTransitionDirection;
    in.currentLiquidity = currentLiquidity();
    in.currentPatrimonio = m_figures.currentPatrimonio;
    in.pendingIncome = pendingIncome();
    in.pendingExpense = pendingExpense();
    in.cardStatementsOwed = m_figures.cardStatementsOwed;
    in.debts = m_figures.debts;
    in.completedIncome = m_figures.completedIncome;
    in.completedExpense = m_figures.completedExpense;
    in.totalIncome = totalIncome();
    in.totalExpense = totalExpense();
    in.cachedCardData = m_cachedCardData;
    in.cachedAccountBalances = m_cachedAccountBalances;
    in.virtualTransactions = m_virtualTransactions;
    in.ownedTransactions = m_ownedTransactions;
    in.allAccounts = m_allAccounts;
    in.allTransactions = m_allTransactions;
    in.variableExpenses = m_variableExpenses;
    in.storedAlerts = m_storedAlerts;
    in.baseCurrencyCode = baseCurrencyCode();
    in.firstFinancialActivityDate = firstFinancialActivityDate();
    in.activeDashboardAccount = activeDashboardAccount();
    in.isWhiteSectionExpanded = m_frame->isWhiteSectionExpanded();
    in.showExpandedCards = m_frame->showExpandedCards();
    in.isTabActive = m_isTabActive;
    in.showingCategoryExpenses = m_presentation->showingCategoryExpenses();
    in.showingBudgets = m_presentation->showingBudgets();
    in.selectedAccountForDetail = m_details->selectedAccountForDetail();
    in.hasSeenHomeTutorial = hasSeenHomeTutorial();
    in.hasSeenPendingSectionTutorial = hasSeenPendingSectionTutorial();
    in.showingHomeTutorial = m_showingHomeTutorial;
    in.showingPendingSectionTutorial = m_showingPendingSectionTutorial;
    return in;
}

#include "Views/Home/FinanceDashboardViewModel.h"

#include "Views/Home/DashboardSearchState.h"
#include "Views/Home/FinanceDashboardViewModelTask.h"
#include "Views/Home/Layout/DashboardLayoutController.h"

// The change observers: the values the screen watches are compared on the next turn of the
// event loop after any change, and each difference runs its follow-up once.

void FinanceDashboardViewModel::scheduleObserverCheck()
{
    if (m_observerCheckQueued)
        return;
    m_observerCheckQueued = true;
    QMetaObject::invokeMethod(this, [this] { evaluateObservers(); }, Qt::QueuedConnection);
}

FinanceDashboardViewModel::Observed FinanceDashboardViewModel::observe() const
{
    Observed o;
    o.revisions = m_revisions;
    o.selectedMonth = m_selectedMonth;
    o.showVariableEstimates = showVariableEstimates();
    o.includeVariableIncome = includeVariableIncomeInAccrual();
    o.simulatedPayments = m_simulation->simulatedPayments();
    o.basis = basis();
    o.cardIndex = DashboardLayoutController::cardIndex(m_carouselProgress);
    o.searchText = m_search->searchText();
    o.filter = m_search->selectedFilter();
    o.isTabActive = m_isTabActive;
    o.homeTutorialStep = m_homeTutorialStep;
    o.hasPending = hasPendingTransactions();
    o.storeRevision = m_storeRevision;
    o.baseCurrencyCode = baseCurrencyCode();
    return o;
}

void FinanceDashboardViewModel::evaluateObservers()
{
    m_observerCheckQueued = false;
    const Observed now = observe();
    const Observed old = *m_lastObserved;
    *m_lastObserved = now;

    // The layout's own observers: the basis hand-off and the period's direction and memory.
    if (now.basis != old.basis)
        handleBasisTransition(now.basis);
    if (now.selectedMonth != old.selectedMonth) {
        const double a = old.selectedMonth.timeIntervalSinceReferenceDate();
        const double b = m_selectedMonth.timeIntervalSinceReferenceDate();
        if (b != a) {
            m_monthTransitionDirection = b > a ? 1 : -1;
            emit periodChanged();
        }
        if (isAccrual())
            m_compromisosSelectedMonth = m_selectedMonth;
    }

    // Saves of movements, accounts and variable items are the user's financial edits.
    const bool edited = now.revisions.transactions != old.revisions.transactions || now.revisions.accounts != old.revisions.accounts
        || now.revisions.variableExpenses != old.revisions.variableExpenses;
    const bool recompute = now.revisions != old.revisions || now.selectedMonth != old.selectedMonth
        || now.showVariableEstimates != old.showVariableEstimates || now.includeVariableIncome != old.includeVariableIncome
        || now.simulatedPayments != old.simulatedPayments || now.basis != old.basis
        || now.storeRevision != old.storeRevision || now.baseCurrencyCode != old.baseCurrencyCode;
    if (recompute)
        calculateDerivedData();
    // A queued recompute stamps the edit with its figures and mirrors the alerts once after.
    if (edited) {
        m_editAwaitingRecompute = true;
        if (!m_pendingTask)
            recordUserFinancialEdit();
    }

    if (now.cardIndex != old.cardIndex || now.searchText != old.searchText || now.filter != old.filter)
        updateFilteredList();

    if (now.isTabActive && !old.isTabActive)
        emit tabActivated();
    // Only while the tour shows: once it ended, the basis is the one the person had.
    if (now.homeTutorialStep != old.homeTutorialStep && m_showingHomeTutorial)
        switchBasisForStep(m_homeTutorialStep);
    if (now.hasPending != old.hasPending)
        checkTriggerPendingSectionTutorial();
}

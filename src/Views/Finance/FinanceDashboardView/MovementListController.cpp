/*
 * Supplies a dashboard section with its movement list, row actions and payment breakdown, all
 * driven by the attached screen. Attaching a screen rebuilds the actions, connects the screen's
 * signals and then brings list and breakdown up to date. The breakdown's visibility is derived
 * from the screen's selection, so closing it means asking the screen to clear that selection and
 * following the resulting change.
 */
#include "Views/Finance/FinanceDashboardView/MovementListController.h"

#include "Models/FinanceAccount.h"
#include "Views/Finance/FinanceDashboardView/FinanceDashboardViewModel.h"
#include "Views/Finance/FinanceDashboardView/MovementList.h"
#include "Views/Finance/FinanceDashboardView/MovementListActions.h"
#include "Views/Finance/FinanceDashboardView/MovementListModel.h"
#include "Views/Finance/TDCPaymentBreakdownView/TDCPaymentBreakdownViewModel.h"

MovementListController::MovementListController(QObject* parent)
    : DashboardSection(parent)
    , m_model(new MovementListModel(this))
    , m_breakdown(new TDCPaymentBreakdownViewModel(this))
{
    // The local showing flag is left alone here; followSelectedBreakdown() updates it once the
    // screen's selection is empty.
    connect(m_breakdown, &TDCPaymentBreakdownViewModel::closeRequested, this, [this] {
        if (screen())
            screen()->closePaymentBreakdown();
    });
    connect(m_breakdown, &TDCPaymentBreakdownViewModel::payRequested, this, &MovementListController::cardPaymentRequested);
}

MovementListController::~MovementListController() = default;

QObject* MovementListController::listModel() const { return m_model; }
QObject* MovementListController::actionsObject() const { return m_actions; }
QObject* MovementListController::breakdownObject() const { return m_breakdown; }

// The refreshes below read screen(), not the argument, so screen() must already return the new
// value when this is called.
void MovementListController::screenAttached(FinanceDashboardViewModel* screen)
{
    delete m_actions;
    m_actions = nullptr;
    if (screen && screen->modelContext()) {
        m_actions = new MovementListActions(*screen->modelContext(), this);
        connect(screen, &FinanceDashboardViewModel::movementListChanged, this, &MovementListController::refreshList);
        // The actions are the receiver, so this connection goes away when they are deleted on the
        // next attach.
        connect(screen, &FinanceDashboardViewModel::sheetsDismissed, m_actions, &MovementListActions::dismissAll);
        connect(screen, &FinanceDashboardViewModel::presentationChanged, this, &MovementListController::followSelectedBreakdown);
    }
    refreshList();
    followSelectedBreakdown();
    emit actionsChanged();
}

void MovementListController::refreshList()
{
    if (!screen()) {
        m_model->setList({}, {});
        return;
    }
    const FinanceAccount* active = MovementList::activeAccount(screen()->carouselProgress(), screen()->sortedDashboardAccounts());
    const bool cashOnCard = screen()->basis() == AccountingBasis::cash && active && active->type() == AccountType::credit;
    m_model->setList(screen()->sortedGroups(), { cashOnCard, screen()->selectedMonth() });
}

void MovementListController::followSelectedBreakdown()
{
    // Null when there is no screen or no model context; an empty optional means nothing is
    // selected. Both count as not showing.
    const auto* selected = screen() && screen()->modelContext() ? &screen()->selectedTDCPaymentBreakdown() : nullptr;
    const bool showing = selected && selected->has_value();
    // Loads on the change from hidden to showing, and before the signal, so listeners find the
    // breakdown filled. If presentationChanged fires twice with a selection held, the first call
    // loads and emits, and the second does neither.
    if (showing && !m_showingBreakdown)
        m_breakdown->setBreakdown(*screen()->modelContext(), **selected);
    if (showing != m_showingBreakdown) {
        m_showingBreakdown = showing;
        emit showingBreakdownChanged();
    }
}

void MovementListController::openRow(int row)
{
    if (!screen())
        return;
    if (const VirtualTransaction* occurrence = m_model->occurrenceAt(row)) {
        if (occurrence->originalTransaction && !occurrence->isVariableEstimate && !MovementList::isConsolidatedPayment(*occurrence))
            screen()->selectOccurrenceForDetail(*occurrence);
    }
}

// The picker starts at today for an advance and at the occurrence's own date otherwise; with no
// actions the request is dropped.
void MovementListController::requestCustomConfirmationDate(const VirtualTransaction& occurrence, bool fromAdvance)
{
    if (m_actions)
        m_actions->requestCustomDate(occurrence, fromAdvance ? Date::now() : occurrence.date);
}

#include "moc_MovementListController.cpp"

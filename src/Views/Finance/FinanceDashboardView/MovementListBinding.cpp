/*
 * Feeds a movement list from a view-model and mirrors dialog state between that view-model and a
 * list-actions object. Attaching a view-model rebuilds the actions, wires the signals, pulls the
 * current dialog state and fills the list. After that, list changes flow one way into the model,
 * while dialog changes flow both ways through a pull and a push that share one re-entrancy flag.
 */
#include "Views/Finance/FinanceDashboardView/MovementListBinding.h"

#include "Models/FinanceAccount.h"
#include "Views/Finance/FinanceDashboardView/FinanceDashboardViewModel.h"
#include "Views/Finance/FinanceDashboardView/MovementList.h"
#include "Views/Finance/FinanceDashboardView/MovementListActions.h"
#include "Views/Finance/FinanceDashboardView/MovementListModel.h"

MovementListBinding::MovementListBinding(QObject* parent)
    : QObject(parent)
    , m_model(new MovementListModel(this))
{
}

MovementListBinding::~MovementListBinding() = default;

QObject* MovementListBinding::listModel() const { return m_model; }
QObject* MovementListBinding::actions() const { return m_actions; }

void MovementListBinding::setViewModel(FinanceDashboardViewModel* viewModel)
{
    if (m_viewModel == viewModel)
        return;
    // Without this, a replaced view-model that is still alive would go on triggering refreshes and
    // pulls here.
    if (m_viewModel)
        disconnect(m_viewModel, nullptr, this, nullptr);
    // Deleting the old actions also drops their dialogsChanged connection, so they can't push into
    // the next view-model.
    delete m_actions;
    m_actions = nullptr;
    m_viewModel = viewModel;
    if (m_viewModel && m_viewModel->modelContext()) {
        m_actions = new MovementListActions(*m_viewModel->modelContext(), this);
        connect(m_viewModel, &FinanceDashboardViewModel::movementListChanged, this, &MovementListBinding::refreshList);
        connect(m_viewModel, &FinanceDashboardViewModel::presentationChanged, this, &MovementListBinding::pullDialogs);
        connect(m_actions, &MovementListActions::dialogsChanged, this, &MovementListBinding::pushDialogs);
        // Picks up dialogs that were already open before the connections existed.
        pullDialogs();
    }
    // Runs for a null view-model too, which empties the list.
    refreshList();
    emit viewModelChanged();
}

void MovementListBinding::refreshList()
{
    if (!m_viewModel) {
        m_model->setList({}, {});
        return;
    }
    const FinanceAccount* active = MovementList::activeAccount(m_viewModel->carouselProgress(), m_viewModel->sortedDashboardAccounts());
    // True just for cash basis with a credit account active in the carousel; a different basis,
    // another account type or no active account gives false.
    const bool cashOnCard = m_viewModel->basis() == AccountingBasis::cash && active && active->type() == AccountType::credit;
    m_model->setList(m_viewModel->sortedGroups(), { cashOnCard, m_viewModel->selectedMonth() });
}

void MovementListBinding::pullDialogs()
{
    // The flag stops a dialogsChanged raised by one of the setters below from entering
    // pushDialogs() and writing half-copied state back.
    if (m_syncing || !m_viewModel || !m_actions)
        return;
    m_syncing = true;
    FinanceDashboardViewModel& vm = *m_viewModel;
    // Payloads are adopted before the showing flags, so a dialog that opens on its flag finds its
    // data in place.
    m_actions->adoptTransactionToDelete(vm.transactionToDelete);
    if (vm.ticketToDelete)
        m_actions->adoptTicketToDelete(vm.ticketToDelete->id, vm.ticketToDelete->name, vm.ticketToDelete->items);
    m_actions->adoptPendingForCustomDate(vm.pendingVTForCustomDate, vm.customConfirmationDate);
    m_actions->setShowingDeleteConfirmation(vm.showingDeleteConfirmation);
    m_actions->setShowingFixedOptions(vm.showingFixedOptions);
    m_actions->setShowingInstallmentOptions(vm.showingInstallmentOptions);
    m_actions->setShowingTicketDeleteAlert(vm.showingTicketDeleteAlert);
    m_actions->setShowingCustomDatePicker(vm.showingCustomDatePicker);
    m_syncing = false;
}

void MovementListBinding::pushDialogs()
{
    if (m_syncing || !m_viewModel || !m_actions)
        return;
    m_syncing = true;
    FinanceDashboardViewModel& vm = *m_viewModel;
    vm.transactionToDelete = m_actions->transactionToDeleteSource();
    if (const auto& ticket = m_actions->ticketToDelete())
        vm.ticketToDelete = TicketDeletePayload { ticket->id, ticket->name, m_actions->ticketItemsSource() };
    vm.pendingVTForCustomDate = m_actions->pendingForCustomDateSource();
    vm.customConfirmationDate = m_actions->customConfirmationDate();
    vm.showingDeleteConfirmation = m_actions->showingDeleteConfirmation();
    vm.showingFixedOptions = m_actions->showingFixedOptions();
    vm.showingInstallmentOptions = m_actions->showingInstallmentOptions();
    vm.showingTicketDeleteAlert = m_actions->showingTicketDeleteAlert();
    vm.showingCustomDatePicker = m_actions->showingCustomDatePicker();
    // Called while m_syncing is still set, so a presentationChanged raised from here returns early
    // from pullDialogs() instead of copying the same values back.
    vm.notifyPresentationChanged();
    m_syncing = false;
}

void MovementListBinding::openRow(int row)
{
    if (!m_viewModel)
        return;
    if (const VirtualTransaction* occurrence = m_model->occurrenceAt(row)) {
        // Estimates, consolidated payments and occurrences with no original transaction are
        // ignored when tapped.
        if (occurrence->originalTransaction && !occurrence->isVariableEstimate && !MovementList::isConsolidatedPayment(*occurrence))
            m_viewModel->selectOccurrenceForDetail(*occurrence);
    }
}

#include "moc_MovementListBinding.cpp"

#include "Views/Finance/FinanceDashboardView/MovementListController.h"

#include "Models/FinanceAccount.h"
#include "Views/Finance/FinanceDashboardView/FinanceDashboardViewModel.h"
#include "Views/Finance/FinanceDashboardView/MovementList.h"
#include "Views/Finance/FinanceDashboardView/MovementListActions.h"
#include "Views/Finance/FinanceDashboardView/MovementListModel.h"

MovementListController::MovementListController(QObject* parent)
    : QObject(parent)
    , m_model(new MovementListModel(this))
{
}

MovementListController::~MovementListController() = default;

QObject* MovementListController::listModel() const { return m_model; }
QObject* MovementListController::actionsObject() const { return m_actions; }

void MovementListController::setScreen(FinanceDashboardViewModel* screen)
{
    if (m_screen == screen)
        return;
    if (m_screen)
        disconnect(m_screen, nullptr, this, nullptr);
    delete m_actions;
    m_actions = nullptr;
    m_screen = screen;
    if (m_screen && m_screen->modelContext()) {
        m_actions = new MovementListActions(*m_screen->modelContext(), this);
        connect(m_screen, &FinanceDashboardViewModel::movementListChanged, this, &MovementListController::refreshList);
        connect(m_screen, &FinanceDashboardViewModel::sheetsDismissed, m_actions, &MovementListActions::dismissAll);
    }
    refreshList();
    emit screenChanged();
    emit actionsChanged();
}

void MovementListController::refreshList()
{
    if (!m_screen) {
        m_model->setList({}, {});
        return;
    }
    const FinanceAccount* active = MovementList::activeAccount(m_screen->carouselProgress(), m_screen->sortedDashboardAccounts());
    const bool cashOnCard = m_screen->basis() == AccountingBasis::cash && active && active->type() == AccountType::credit;
    m_model->setList(m_screen->sortedGroups(), { cashOnCard, m_screen->selectedMonth() });
}

void MovementListController::openRow(int row)
{
    if (!m_screen)
        return;
    if (const VirtualTransaction* occurrence = m_model->occurrenceAt(row)) {
        if (occurrence->originalTransaction && !occurrence->isVariableEstimate && !MovementList::isConsolidatedPayment(*occurrence))
            m_screen->selectOccurrenceForDetail(*occurrence);
    }
}

void MovementListController::requestCustomConfirmationDate(const VirtualTransaction& occurrence, bool fromAdvance)
{
    if (m_actions)
        m_actions->requestCustomDate(occurrence, fromAdvance ? Date::now() : occurrence.date);
}

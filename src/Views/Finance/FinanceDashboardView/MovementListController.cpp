#include "Views/Finance/FinanceDashboardView/MovementListController.h"

#include "Models/FinanceAccount.h"
#include "Views/Finance/FinanceDashboardView/FinanceDashboardViewModel.h"
#include "Views/Finance/FinanceDashboardView/MovementList.h"
#include "Views/Finance/FinanceDashboardView/MovementListActions.h"
#include "Views/Finance/FinanceDashboardView/MovementListModel.h"

MovementListController::MovementListController(QObject* parent)
    : DashboardSection(parent)
    , m_model(new MovementListModel(this))
{
}

MovementListController::~MovementListController() = default;

QObject* MovementListController::listModel() const { return m_model; }
QObject* MovementListController::actionsObject() const { return m_actions; }

void MovementListController::screenAttached(FinanceDashboardViewModel* screen)
{
    delete m_actions;
    m_actions = nullptr;
    if (screen && screen->modelContext()) {
        m_actions = new MovementListActions(*screen->modelContext(), this);
        connect(screen, &FinanceDashboardViewModel::movementListChanged, this, &MovementListController::refreshList);
        connect(screen, &FinanceDashboardViewModel::sheetsDismissed, m_actions, &MovementListActions::dismissAll);
    }
    refreshList();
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

void MovementListController::openRow(int row)
{
    if (!screen())
        return;
    if (const VirtualTransaction* occurrence = m_model->occurrenceAt(row)) {
        if (occurrence->originalTransaction && !occurrence->isVariableEstimate && !MovementList::isConsolidatedPayment(*occurrence))
            screen()->selectOccurrenceForDetail(*occurrence);
    }
}

void MovementListController::requestCustomConfirmationDate(const VirtualTransaction& occurrence, bool fromAdvance)
{
    if (m_actions)
        m_actions->requestCustomDate(occurrence, fromAdvance ? Date::now() : occurrence.date);
}

#include "moc_MovementListController.cpp"

/*
 * Holds the ids of the budgets being edited, shown in detail or awaiting deletion, and looks each
 * one up in the store only when it is needed, so no budget pointer is kept between calls. A null
 * id means that nothing is chosen. Changes of state are announced through the one changed()
 * signal, after which listeners read back whatever they need. Going from detail to editor passes
 * through a third id and a timer, and deletion takes two calls: requestDelete(), then
 * confirmDelete().
 */
#include "Views/Budgets/BudgetsView/BudgetsPresentationController.h"

#include "Language/LocalizationManager.h"
#include "Models/Budget.h"
#include "Models/TransactionCategory.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Views/Budgets/BudgetsLogging.h"

BudgetsPresentationController::BudgetsPresentationController(ModelContext* context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    m_handOver.setSingleShot(true);
    m_handOver.setInterval(editHandOverDelayMs);
    connect(&m_handOver, &QTimer::timeout, this, [this] {
        // The pending id is cleared once moved, so it holds a value only between editFromDetail()
        // and this timeout.
        m_budgetToEdit = m_pendingEdit;
        m_pendingEdit = {};
        emit changed();
    });
}

QUuid BudgetsPresentationController::parse(const QString& id)
{
    // Text that does not parse becomes the null id, so select() or edit() with such text clears
    // the current choice.
    return Text::parseUuid(id).value_or(QUuid());
}

Budget* BudgetsPresentationController::find(const QUuid& id) const
{
    return m_context ? m_context->fetchById<Budget>(id) : nullptr;
}

QString BudgetsPresentationController::nameOf(const Budget* budget)
{
    return budget && budget->category ? budget->category->name : QString();
}

QString BudgetsPresentationController::budgetToEditId() const
{
    return m_budgetToEdit.isNull() ? QString() : Text::uuidString(m_budgetToEdit);
}

QString BudgetsPresentationController::selectedBudgetForDetailId() const
{
    return m_selectedForDetail.isNull() ? QString() : Text::uuidString(m_selectedForDetail);
}

QString BudgetsPresentationController::budgetToDeleteId() const
{
    return m_budgetToDelete.isNull() ? QString() : Text::uuidString(m_budgetToDelete);
}

QString BudgetsPresentationController::editorBudgetName() const
{
    return nameOf(budgetToEdit());
}

QString BudgetsPresentationController::detailBudgetName() const
{
    return nameOf(selectedBudgetForDetail());
}

void BudgetsPresentationController::setShowingAddBudget(bool showing)
{
    if (showing == m_showingAddBudget)
        return;
    m_showingAddBudget = showing;
    emit changed();
}

void BudgetsPresentationController::select(const QString& budgetId)
{
    m_selectedForDetail = parse(budgetId);
    emit changed();
}

void BudgetsPresentationController::edit(const QString& budgetId)
{
    m_budgetToEdit = parse(budgetId);
    emit changed();
}

void BudgetsPresentationController::requestDelete(const QString& budgetId)
{
    m_budgetToDelete = parse(budgetId);
    m_showingDeleteAlert = true;
    emit changed();
}

void BudgetsPresentationController::closeEditor()
{
    // The editor opens either for a new budget or for an existing one, so both marks are tested
    // and cleared. A second close finds nothing set and emits nothing.
    if (!m_showingAddBudget && m_budgetToEdit.isNull())
        return;
    m_showingAddBudget = false;
    m_budgetToEdit = {};
    emit changed();
}

void BudgetsPresentationController::closeDetail()
{
    if (m_selectedForDetail.isNull())
        return;
    m_selectedForDetail = {};
    emit changed();
}

void BudgetsPresentationController::editFromDetail()
{
    if (m_selectedForDetail.isNull())
        return;
    // The id is saved before the selection is cleared, as it would otherwise be lost. Listeners
    // hear of the closed detail before the delay starts; calling start() on a running timer begins
    // the delay again.
    m_pendingEdit = m_selectedForDetail;
    m_selectedForDetail = {};
    emit changed();
    m_handOver.start();
}

void BudgetsPresentationController::cancelDelete()
{
    if (!m_showingDeleteAlert)
        return;
    m_showingDeleteAlert = false;
    emit changed();
}

bool BudgetsPresentationController::confirmDelete()
{
    // The alert closes whatever the outcome. cancelDelete() leaves m_budgetToDelete alone, so the
    // id can still be looked up on the next line.
    cancelDelete();
    Budget* budget = find(m_budgetToDelete);
    if (!budget)
        return false;
    // A budget was found, so the context is alive and needs no further null check.
    m_context->remove(budget);
    StoreError error;
    if (!m_context->save(&error)) {
        // Without the rollback the failed removal would stay pending in the context.
        m_context->rollback();
        qCWarning(lcBudgets).noquote() << QStringLiteral("Deleting budget: %1").arg(error.toString());
        m_errorMessage = loc("No se pudo eliminar el presupuesto. Inténtalo de nuevo.");
        emit changed();
        return false;
    }
    return true;
}

void BudgetsPresentationController::clearError()
{
    if (m_errorMessage.isEmpty())
        return;
    m_errorMessage.clear();
    emit changed();
}

#include "moc_BudgetsPresentationController.cpp"

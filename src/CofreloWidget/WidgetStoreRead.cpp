#include "CofreloWidget/WidgetStoreRead.h"

#include "CofreloWidget/WidgetLogging.h"
#include "CofreloWidget/WidgetStoreSnapshot.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"

WidgetStoreRead::WidgetStoreRead(ModelContainer* container)
    : m_container(container ? container : FinanceContainerProvider::createContainer())
{
    if (!m_container) {
        qCWarning(lcWidget) << "the store could not be opened";
        return;
    }
    // The records come straight from the file; a file the direct read cannot take is read
    // through a model context instead.
    m_snapshot = WidgetStoreSnapshot::read(m_container->configuration().filePath);
    if (m_snapshot) {
        m_accounts = m_snapshot->accounts();
        m_transactions = m_snapshot->transactions();
        m_variableExpenses = m_snapshot->variableExpenses();
        m_budgets = m_snapshot->budgets();
        m_readable = true;
        return;
    }
    ModelContext* records = context();
    if (!records) {
        qCWarning(lcWidget) << "the store could not be read";
        return;
    }
    m_accounts = records->fetch<FinanceAccount>();
    m_transactions = records->fetch<FinanceTransaction>();
    m_variableExpenses = records->fetch<VariableRecurringExpense>();
    m_budgets = records->fetch<Budget>();
    m_readable = records->readError().isNull();
    if (!m_readable) {
        qCWarning(lcWidget) << "the store could not be read:" << records->readError().description;
        m_accounts.clear();
        m_transactions.clear();
        m_variableExpenses.clear();
        m_budgets.clear();
    }
}

WidgetStoreRead::~WidgetStoreRead() = default;

ModelContext* WidgetStoreRead::context()
{
    if (!m_context && m_container)
        m_context = m_container->makeContext();
    return m_context.get();
}

const QList<FinanceObjective*>& WidgetStoreRead::objectives()
{
    if (!m_objectives) {
        ModelContext* records = m_readable ? context() : nullptr;
        m_objectives = records ? records->fetch<FinanceObjective>() : QList<FinanceObjective*>();
    }
    return *m_objectives;
}

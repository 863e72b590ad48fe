#include "CofreloWidget/WidgetStoreRead.h"

#include "CofreloWidget/WidgetLogging.h"
#include "Engine/LedgerSnapshot.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"

WidgetStoreRead::WidgetStoreRead(ModelContainer* container, Movements movements)
    : m_container(container ? container : FinanceContainerProvider::createContainer())
    , m_movements(movements)
{
    if (!m_container)
        qCWarning(lcWidget) << "the store could not be opened";
}

WidgetStoreRead::~WidgetStoreRead() = default;

ModelContext* WidgetStoreRead::context()
{
    if (!m_context && m_container)
        m_context = m_container->makeContext();
    return m_context.get();
}

bool WidgetStoreRead::isReadable()
{
    if (m_ledgerRead)
        return *m_ledgerRead;
    m_ledgerRead = false;
    if (!m_container)
        return false;
    // The records come straight from the file; a file the direct read cannot take is read
    // through a model context instead.
    const QString& file = m_container->configuration().filePath;
    // What the month's figures read stays whole: the sums end before last month.
    const Calendar& calendar = Calendar::current();
    const Date lastMonth = calendar.addingMonths(-1, calendar.startOfMonth(Date::now()));
    if (m_movements == Movements::settledSummed)
        m_snapshot = LedgerSnapshot::readSummingSettled(file, lastMonth);
    else if (m_movements == Movements::months)
        m_snapshot = LedgerSnapshot::readMonthsFrom(file, lastMonth);
    if (!m_snapshot)
        m_snapshot = LedgerSnapshot::read(file);
    if (m_snapshot) {
        m_summedCounts = m_snapshot->summedCounts();
        m_accounts = m_snapshot->accounts();
        m_transactions = m_snapshot->transactions();
        m_variableExpenses = m_snapshot->variableExpenses();
        m_budgets = m_snapshot->budgets();
        m_ledgerRead = true;
        return true;
    }
    ModelContext* records = context();
    if (!records)
        return false;
    QList<FinanceAccount*> accounts = records->fetch<FinanceAccount>();
    QList<FinanceTransaction*> transactions = records->fetch<FinanceTransaction>();
    QList<VariableRecurringExpense*> variableExpenses = records->fetch<VariableRecurringExpense>();
    QList<Budget*> budgets = records->fetch<Budget>();
    if (!records->readError().isNull()) {
        qCWarning(lcWidget) << "the store could not be read:" << records->readError().description;
        return false;
    }
    m_accounts = accounts;
    m_transactions = transactions;
    m_variableExpenses = variableExpenses;
    m_budgets = budgets;
    m_ledgerRead = true;
    return true;
}

const QList<FinanceObjective*>* WidgetStoreRead::objectives()
{
    if (!m_objectives) {
        m_objectives.emplace();
        if (m_container) {
            m_objectiveSnapshot = LedgerSnapshot::readObjectives(m_container->configuration().filePath);
            if (m_objectiveSnapshot) {
                *m_objectives = m_objectiveSnapshot->objectives();
            } else if (ModelContext* records = context()) {
                QList<FinanceObjective*> objectives = records->fetch<FinanceObjective>();
                if (records->readError().isNull())
                    *m_objectives = objectives;
                else
                    qCWarning(lcWidget) << "the store could not be read:" << records->readError().description;
            }
        }
    }
    return m_objectives->has_value() ? &**m_objectives : nullptr;
}

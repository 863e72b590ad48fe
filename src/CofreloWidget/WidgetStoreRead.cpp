/*
 * Reads the store for one reload in steps that fall back from cheap to costly: a direct read of
 * the file first, then a model context over a container. isReadable() fills the four ledger lists
 * and objectives() the objectives, and each remembers its outcome, so a second call reads nothing.
 * Both get the file from filePath(), which opens nothing, and reach container() only through
 * context(). The accessors in the header only hand out the lists, so isReadable() has to run
 * before them.
 */
#include "CofreloWidget/WidgetStoreRead.h"

#include <QDir>
#include <QFileInfo>

#include "CofreloWidget/WidgetLogging.h"
#include "Engine/Ledger/LedgerSnapshot.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppPaths.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"

ModelContainer* WidgetStoreSource::opened() const
{
    return m_container ? m_container : m_store ? m_store->opened() : nullptr;
}

ModelContainer* WidgetStoreSource::open() const
{
    return m_container ? m_container : m_store ? m_store->container() : nullptr;
}

std::unique_ptr<ModelContext> WidgetStoreSource::makeContext(const char* what) const
{
    ModelContainer* container = open();
    if (!container)
        return nullptr;
    StoreError error;
    std::unique_ptr<ModelContext> context = container->makeContext(&error);
    if (!context)
        qCWarning(lcWidget).noquote() << "the" << what << "could not be read:" << error.description;
    return context;
}

WidgetStoreRead::WidgetStoreRead(WidgetStoreSource source, Movements movements)
    : m_source(source)
    , m_container(source.opened())
    , m_movements(movements)
{
}

// Defaulted here and not in the header, where LedgerSnapshot and ModelContext are only declared:
// the unique_ptr members need the complete types to delete them.
WidgetStoreRead::~WidgetStoreRead() = default;

ModelContainer* WidgetStoreRead::container()
{
    // One attempt per read: after a failure the flag keeps the ledger and the objectives from each
    // trying to open the store and logging the same warning again.
    if (!m_container && !m_openTried) {
        m_openTried = true;
        m_container = m_source.open();
        if (!m_container)
            qCWarning(lcWidget) << "the store could not be opened";
    }
    return m_container;
}

QString WidgetStoreRead::filePath() const
{
    // Looks at the member and not at container(), so that asking for the path never opens the
    // store.
    if (m_container)
        return m_container->configuration().filePath;
    // Where the provider's container opens it.
    const QString folder = AppPaths::appGroupContainer();
    const QString file = folder.isEmpty() ? QString() : QDir(folder).filePath(FinanceContainerProvider::storeFileName());
    // A missing file is left to the container, which reports it.
    return QFileInfo::exists(file) ? file : QString();
}

ModelContext* WidgetStoreRead::context()
{
    if (!m_context && container()) {
        StoreError error;
        m_context = m_container->makeContext(&error);
        if (!m_context)
            qCWarning(lcWidget).noquote() << "the store could not be read:" << error.description;
    }
    return m_context.get();
}

bool WidgetStoreRead::isReadable()
{
    if (m_ledgerRead)
        return *m_ledgerRead;
    // Set before anything is tried, so that each failing return below leaves false as the
    // remembered answer.
    m_ledgerRead = false;
    // The records come straight from the file; a file the direct read cannot take is read
    // through a model context instead.
    const QString file = filePath();
    if (!file.isEmpty()) {
        // What the month's figures read stays whole: the sums end before last month.
        const Calendar& calendar = Calendar::current();
        // The month's start comes first, then the step back: on 15 March this is 1 March and then
        // 1 February.
        const Date lastMonth = calendar.addingMonths(-1, calendar.startOfMonth(Date::now()));
        if (m_movements == Movements::settledSummed)
            // Copied: the sums and the few movements read whole are a hundred or so pages far
            // apart, one read each; through a map each first touch is a fault that maps the
            // file's pages around it as well, which costs the snapshot more.
            m_snapshot = LedgerSnapshot::readSummingSettled(file, lastMonth);
        else if (m_movements == Movements::months)
            m_snapshot = LedgerSnapshot::readMonthsFrom(file, lastMonth);
        // Reached for Movements::whole and also when the narrower read gave nothing; only when
        // this fails too is a context used.
        if (!m_snapshot)
            m_snapshot = LedgerSnapshot::read(file);
    }
    if (m_snapshot) {
        m_summedCounts = m_snapshot->summedCounts();
        m_accounts = m_snapshot->accounts();
        m_transactions = m_snapshot->transactions();
        m_variableExpenses = m_snapshot->variableExpenses();
        m_budgets = m_snapshot->budgets();
        m_ledgerRead = true;
        return true;
    }
    // Every movement comes whole from here on, whatever m_movements asks for, so m_summedCounts
    // stays empty.
    ModelContext* records = context();
    if (!records)
        return false;
    QList<FinanceAccount*> accounts = records->fetch<FinanceAccount>();
    QList<FinanceTransaction*> transactions = records->fetch<FinanceTransaction>();
    QList<VariableRecurringExpense*> variableExpenses = records->fetch<VariableRecurringExpense>();
    QList<Budget*> budgets = records->fetch<Budget>();
    // Checked before any member is assigned: a failed fetch leaves all four lists empty, not some
    // of them filled.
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
    // The outer optional says that a read was tried, the inner one that it succeeded. emplace()
    // sets the first alone, so a failure is remembered as null, while a store without objectives
    // gives a pointer to an empty list.
    if (!m_objectives) {
        m_objectives.emplace();
        const QString file = filePath();
        if (!file.isEmpty())
            m_objectiveSnapshot = LedgerSnapshot::readObjectives(file);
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
    return m_objectives->has_value() ? &**m_objectives : nullptr;
}

#pragma once

#include <cmath>
#include <memory>
#include <optional>

#include <QHash>
#include <QList>

class Budget;
class FinanceContainerProvider;
class FinanceAccount;
class FinanceObjective;
class FinanceTransaction;
class ModelContainer;
class ModelContext;
class VariableRecurringExpense;
class LedgerSnapshot;

// A stored figure as a widget shows it: one that is not a number reads as zero.
inline double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// Where the widgets read the store: a container handed (the tests'), else the program's store,
// opened only when first needed; neither: nothing to read.
class WidgetStoreSource {
public:
    WidgetStoreSource() = default;
    WidgetStoreSource(ModelContainer* container)
        : m_container(container)
    {
    }
    WidgetStoreSource(FinanceContainerProvider& store)
        : m_store(&store)
    {
    }
    // The container handed or the one the store has open; empty when there is none yet.
    ModelContainer* opened() const;
    // The same, opening the store's when it has none; empty when it cannot be opened (tried
    // again the next time).
    ModelContainer* open() const;
    // A context of its own over open(); empty when there is no store, or with why `what` (the
    // accounts, the budgets) could not be read logged when no context could be had.
    std::unique_ptr<ModelContext> makeContext(const char* what) const;

private:
    ModelContainer* m_container = nullptr;
    FinanceContainerProvider* m_store = nullptr;
};

// What one reload of the widgets reads of the store, shared by every widget it builds, each
// part read when first asked for: the accounts, movements, variable expenses and budgets in
// one LedgerSnapshot, the objectives with their contributions in another (a file the
// direct read cannot take is read through a read-only model context). Read-only; main thread.
class WidgetStoreRead {
public:
    // The settled movements before last month summed as LedgerSnapshot::readSummingSettled()
    // sums them (every widget's figures come out as from every movement); without the plain
    // one-offs before last month (LedgerSnapshot::readMonthsFrom(): this month's spending as
    // from every movement, but no balance); or every movement as stored (what the others are
    // checked against).
    enum class Movements { settledSummed, months, whole };
    // Reads the container `source` has open, else the store's file directly (its container is
    // opened only when the direct read cannot take the file).
    explicit WidgetStoreRead(WidgetStoreSource source, Movements movements = Movements::settledSummed);
    ~WidgetStoreRead();
    WidgetStoreRead(const WidgetStoreRead&) = delete;
    WidgetStoreRead& operator=(const WidgetStoreRead&) = delete;

    // Reads the ledger part; false when the store could not be opened or read, every list
    // then being empty.
    bool isReadable();
    const QList<FinanceAccount*>& accounts() const { return m_accounts; }
    const QList<FinanceTransaction*>& transactions() const { return m_transactions; }
    const QList<VariableRecurringExpense*>& variableExpenses() const { return m_variableExpenses; }
    const QList<Budget*>& budgets() const { return m_budgets; }
    // How many stored movements each summed movement of transactions() stands for.
    const QHash<const FinanceTransaction*, qint64>& summedCounts() const { return m_summedCounts; }
    // The objectives in store order; none when the store could not be opened or read.
    const QList<FinanceObjective*>* objectives();

private:
    ModelContainer* container();
    QString filePath() const;
    ModelContext* context();

    WidgetStoreSource m_source;
    ModelContainer* m_container = nullptr;
    bool m_openTried = false;
    Movements m_movements = Movements::settledSummed;
    std::optional<bool> m_ledgerRead;
    std::unique_ptr<LedgerSnapshot> m_snapshot;
    std::unique_ptr<LedgerSnapshot> m_objectiveSnapshot;
    std::unique_ptr<ModelContext> m_context;
    QList<FinanceAccount*> m_accounts;
    QList<FinanceTransaction*> m_transactions;
    QList<VariableRecurringExpense*> m_variableExpenses;
    QList<Budget*> m_budgets;
    QHash<const FinanceTransaction*, qint64> m_summedCounts;
    std::optional<std::optional<QList<FinanceObjective*>>> m_objectives;
};

#pragma once

#include <memory>
#include <optional>

#include <QList>

class Budget;
class FinanceAccount;
class FinanceObjective;
class FinanceTransaction;
class ModelContainer;
class ModelContext;
class VariableRecurringExpense;
class WidgetStoreSnapshot;

// What one reload of the widgets reads of the store, shared by every widget it builds, each
// part read when first asked for: the accounts, movements, variable expenses and budgets in
// one WidgetStoreSnapshot, the objectives with their contributions in another (a file the
// direct read cannot take is read through a read-only model context). Read-only; main thread.
class WidgetStoreRead {
public:
    // Reads `container`, else the shared store.
    explicit WidgetStoreRead(ModelContainer* container = nullptr);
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
    // The objectives in store order; none when the store could not be opened or read.
    const QList<FinanceObjective*>* objectives();

private:
    ModelContext* context();

    ModelContainer* m_container = nullptr;
    std::optional<bool> m_ledgerRead;
    std::unique_ptr<WidgetStoreSnapshot> m_snapshot;
    std::unique_ptr<WidgetStoreSnapshot> m_objectiveSnapshot;
    std::unique_ptr<ModelContext> m_context;
    QList<FinanceAccount*> m_accounts;
    QList<FinanceTransaction*> m_transactions;
    QList<VariableRecurringExpense*> m_variableExpenses;
    QList<Budget*> m_budgets;
    std::optional<std::optional<QList<FinanceObjective*>>> m_objectives;
};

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

// What one reload of the widgets reads of the store, shared by every widget it builds: the
// accounts, movements, variable expenses and budgets from one WidgetStoreSnapshot (else
// through a read-only model context), the objectives through a model context when first
// asked for. Read-only; main thread.
class WidgetStoreRead {
public:
    // Reads `container`, else the shared store.
    explicit WidgetStoreRead(ModelContainer* container = nullptr);
    ~WidgetStoreRead();
    WidgetStoreRead(const WidgetStoreRead&) = delete;
    WidgetStoreRead& operator=(const WidgetStoreRead&) = delete;

    // False when the store could not be opened or read: every list is then empty.
    bool isReadable() const { return m_readable; }

    const QList<FinanceAccount*>& accounts() const { return m_accounts; }
    const QList<FinanceTransaction*>& transactions() const { return m_transactions; }
    const QList<VariableRecurringExpense*>& variableExpenses() const { return m_variableExpenses; }
    const QList<Budget*>& budgets() const { return m_budgets; }
    // In store order.
    const QList<FinanceObjective*>& objectives();

private:
    ModelContext* context();

    ModelContainer* m_container = nullptr;
    bool m_readable = false;
    std::unique_ptr<WidgetStoreSnapshot> m_snapshot;
    std::unique_ptr<ModelContext> m_context;
    QList<FinanceAccount*> m_accounts;
    QList<FinanceTransaction*> m_transactions;
    QList<VariableRecurringExpense*> m_variableExpenses;
    QList<Budget*> m_budgets;
    std::optional<QList<FinanceObjective*>> m_objectives;
};

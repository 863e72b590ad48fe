#pragma once

#include <memory>

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include "Engine/FinanceManager.h"
#include "Engine/FinanceModels.h"
#include "Models/StoredEnumerations.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"

class AppAlert;
class Budget;
class FinanceAccount;
class FinanceObjective;
class FinanceTransaction;
class TransactionCategory;
class VariableRecurringExpense;

// One expense category's total for the period (the summary cards' category bar).
struct CategoryExpenseData {
    QUuid id = [] { static QAtomicInteger<uint> made; return QUuid(++made, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }();
    TransactionCategory* category = nullptr;
    double amount = 0;
};

// The home screen's state: the store's lists and their revisions, the period and the figures
// of the last recompute, with the signals that tell their changes. It names no section; the
// home's view-model fills it (its refetch, period steps and recompute) and the sections read it.
class DashboardState : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    // --- Live store queries ---
    const TransactionList& allTransactions() const { return m_allTransactions; }
    const AccountList& allAccounts() const { return m_allAccounts; }
    const QList<VariableRecurringExpense*>& variableExpenses() const { return m_variableExpenses; }
    const QList<TransactionCategory*>& allCategories() const { return m_allCategories; }
    const QList<Budget*>& budgets() const { return m_budgets; }
    const QList<FinanceObjective*>& allObjectives() const { return m_allObjectives; }
    // Newest first.
    const QList<AppAlert*>& storedAlerts() const { return m_storedAlerts; }
    // Grows with every change of the store's records that the figures read (saves of any
    // context or process, rollbacks, merges).
    qint64 storeRevision() const { return m_storeRevision; }
    // Whether the store changed since the figures shown were worked out: the recompute that
    // change asks for brings the figures that go with it, so sections reading both wait for it.
    bool figuresBehindStore() const { return m_figuresStoreRevision != m_storeRevision; }
    // The same per record type the figures read.
    struct StoreRevisions {
        qint64 transactions = 0;
        qint64 accounts = 0;
        qint64 variableExpenses = 0;
        qint64 categories = 0;
        qint64 budgets = 0;
        bool operator==(const StoreRevisions&) const = default;
    };
    const StoreRevisions& storeRevisions() const { return m_revisions; }

    // --- Period ---
    Date selectedMonth() const { return m_selectedMonth; }
    double selectedMonthSeconds() const { return m_selectedMonth.timeIntervalSince1970(); }
    int monthTransitionDirection() const { return m_monthTransitionDirection; }
    bool isDateRangeMode() const { return m_isDateRangeMode; }
    Date startDate() const { return m_startDate; }
    Date endDate() const { return m_endDate; }
    Date evaluatedTargetDate() const { return m_evaluatedTargetDate; }
    // The month picker's choice while it is open.
    Date tempMonth() const { return m_tempMonth; }
    Date tempStartDate() const { return m_tempStartDate; }
    Date tempEndDate() const { return m_tempEndDate; }
    bool tempIsDateRangeMode() const { return m_tempIsDateRangeMode; }
    // The commitments basis's period, kept while the cash basis shows the current month.
    Date compromisosSelectedMonth() const { return m_compromisosSelectedMonth; }
    Date compromisosStartDate() const { return m_compromisosStartDate; }
    Date compromisosEndDate() const { return m_compromisosEndDate; }
    bool compromisosIsDateRangeMode() const { return m_compromisosIsDateRangeMode; }
    AccountingBasis lastHandledBasis() const { return m_lastHandledBasis; }

    // --- Figures (written only by the recompute) ---
    const QList<VirtualTransaction>& virtualTransactions() const { return m_virtualTransactions; }
    const QList<FinanceAccount*>& sortedDashboardAccounts() const { return m_sortedDashboardAccounts; }
    const QHash<QUuid, double>& cachedAccountBalances() const { return m_cachedAccountBalances; }
    const QHash<QUuid, CardFinancialData>& cachedCardData() const { return m_cachedCardData; }
    // Each card's debt now and its statement of the current month, whatever the period shown.
    const QHash<QUuid, double>& currentCardDebts() const { return m_currentCardDebts; }
    const QHash<QUuid, double>& currentStatementDebts() const { return m_currentStatementDebts; }
    const QList<CategoryExpenseData>& cachedWidgetCategoryExpenses() const { return m_cachedWidgetCategoryExpenses; }
    double currentPatrimonio() const { return m_figures.currentPatrimonio; }
    double pendingIncomeAtToday() const { return m_figures.pendingIncomeAtToday; }
    double pendingExpenseAtToday() const { return m_figures.pendingExpenseAtToday; }
    double completedIncome() const { return m_figures.completedIncome; }
    double completedExpense() const { return m_figures.completedExpense; }
    double devengadoIncome() const { return m_figures.devengadoIncome; }
    double devengadoExpense() const { return m_figures.devengadoExpense; }
    qint64 dataVersion() const { return m_dataVersion; }
    const QString& lastCalculatedSignature() const { return m_lastCalculatedSignature; }
    bool hasPerformedInitialSetup() const { return m_hasPerformedInitialSetup; }
    int accountCount() const { return int(m_sortedDashboardAccounts.size()); }
    // Number of engine calls made by this screen (recomputes that ran).
    int engineRuns() const { return m_engineRuns; }
    // Of those, the ones that did not find their result kept.
    int engineCalls() const { return m_engineCalls; }

signals:
    // The period changed (each published value of it also has its own signal).
    void periodChanged();
    void selectedMonthChanged();
    void monthTransitionDirectionChanged();
    void dateRangeModeChanged();
    // The recompute's figures or a preference they read changed.
    void figuresChanged();
    // The store's records, the tab, the scene or the frame changed.
    void stateChanged();
    // A recompute's result was applied (figures, accounts and list).
    void recomputed();

protected:
    explicit DashboardState(QObject* parent)
        : QObject(parent)
    {
    }

    TransactionList m_allTransactions;
    AccountList m_allAccounts;
    QList<VariableRecurringExpense*> m_variableExpenses;
    QList<TransactionCategory*> m_allCategories;
    QList<Budget*> m_budgets;
    QList<FinanceObjective*> m_allObjectives;
    QList<AppAlert*> m_storedAlerts;
    qint64 m_storeRevision = 0;
    // The store revision the figures shown were worked out at.
    qint64 m_figuresStoreRevision = 0;
    StoreRevisions m_revisions;

    Date m_selectedMonth;
    int m_monthTransitionDirection = 1;
    bool m_isDateRangeMode = false;
    Date m_startDate;
    Date m_endDate;
    Date m_evaluatedTargetDate;
    Date m_tempMonth;
    Date m_tempStartDate;
    Date m_tempEndDate;
    bool m_tempIsDateRangeMode = false;
    Date m_compromisosSelectedMonth;
    Date m_compromisosStartDate;
    Date m_compromisosEndDate;
    bool m_compromisosIsDateRangeMode = false;
    AccountingBasis m_lastHandledBasis = AccountingBasis::cash;

    // The recompute's figures that are not kept in the preferences.
    struct Figures {
        double currentPatrimonio = 0;
        double pendingIncomeAtToday = 0;
        double pendingExpenseAtToday = 0;
        double completedIncome = 0;
        double completedExpense = 0;
        double devengadoIncome = 0;
        double devengadoExpense = 0;
        double cardStatementsOwed = 0;
    };
    Figures m_figures;
    QList<VirtualTransaction> m_virtualTransactions;
    QList<std::shared_ptr<FinanceTransaction>> m_ownedTransactions;
    QList<FinanceAccount*> m_sortedDashboardAccounts;
    QHash<QUuid, double> m_cachedAccountBalances;
    QHash<QUuid, CardFinancialData> m_cachedCardData;
    QHash<QUuid, double> m_currentCardDebts;
    QHash<QUuid, double> m_currentStatementDebts;
    QList<CategoryExpenseData> m_cachedWidgetCategoryExpenses;
    qint64 m_dataVersion = 0;
    QString m_lastCalculatedSignature;
    bool m_hasPerformedInitialSetup = false;
    int m_engineRuns = 0;
    int m_engineCalls = 0;
};

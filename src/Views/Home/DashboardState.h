#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QHash>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include "Engine/FinanceManager.h"
#include "Engine/FinanceModels.h"
#include "Engine/SimulationEnvironment.h"
#include "Models/StoredEnumerations.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"
#include "Views/Home/DashboardBellEntry.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Movements/AccountMonthFigures.h"
#include "Views/Movements/DashboardDerived.h"
#include "Views/Movements/TransactionGroups.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"

class AppAlert;
class Budget;
class DashboardCommandRouter;
class DashboardDetailsController;
class DashboardFrameState;
class DashboardPresentationController;
class DashboardSearchState;
class FinanceAccount;
class FinanceObjective;
class FinanceTransaction;
class ModelContext;
class NotificationCenter;
class TransactionCategory;
class VariableRecurringExpense;
enum class DashboardBreakdownType;

// One expense category's total for the period (the summary cards' category bar).
struct CategoryExpenseData {
    QUuid id = [] { static QAtomicInteger<uint> made; return QUuid(++made, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }();
    TransactionCategory* category = nullptr;
    double amount = 0;
};

// The home screen's state: the store's lists and their revisions, the period and the figures
// of the last recompute, the preferences and services the screen reads, the presentation,
// details, frame and search objects beside it, with the signals that tell their changes. It
// names no section; the home's view-model fills it (its refetch, period steps and recompute)
// and implements what the sections ask of the root (the pure virtual calls below); the
// sections take the state and read it.
class DashboardState : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    // One of the state's change signals.
    using Change = void (DashboardState::*)();

    // --- Services ---
    // The engine the screen and its sections compute with.
    const FinanceManager& engine() const { return m_engine.get(); }
    // The services of other subsystems the screen and its sections call: those handed here,
    // else those of the QML engine that created the screen.
    DashboardServices& services() const { return m_services.get(); }
    void setServices(DashboardServices& services) { m_services.set(services); }
    // The message board the screen and its sections observe and post on.
    NotificationCenter& messageBoard() const { return *m_board; }
    // The assistant input the screen and its sections report to and read: the one handed here,
    // else the one of the QML engine that created the screen.
    AssistantInputState& assistantInput() const { return m_assistantInput.get(); }
    void setAssistantInput(AssistantInputState& input) { m_assistantInput.set(input); }
    ModelContext* modelContext() const { return m_context; }
    // What runs the assistant's commands on this screen.
    virtual DashboardCommandRouter& commandRouter() = 0;
    // Delays of the delayed steps are multiplied by this (tests shorten them).
    void setDelayScale(double scale) { m_delayScale = scale; }
    double delayScale() const { return m_delayScale; }
    SimulationEnvironment& simulation() { return *m_simulation; }

    // --- The parts the root made, by type (a section reaches another through this): the
    // presentation, details, frame and search objects and the sections it owns ---
    template<class T>
    T* part() const
    {
        return static_cast<T*>(m_parts.value(&T::staticMetaObject));
    }
    QList<QObject*> parts() const { return m_parts.values(); }

    // --- Preferences (standard suite) ---
    AccountingBasis basis() const;
    void setBasis(AccountingBasis basis);
    QString basisRaw() const { return basis().rawValue(); }
    void setBasisRaw(const QString& raw);
    bool isAccrual() const { return basis() == AccountingBasis::accrual; }
    QString baseCurrencyCode() const;
    QString appThemeColor() const;
    bool showVariableEstimates() const;
    bool includeVariableIncomeInAccrual() const;
    void setIncludeVariableIncomeInAccrual(bool include);
    double totalIncome() const;
    double totalExpense() const;
    double totalVariableEstimate() const;
    double pendingIncome() const;
    double pendingExpense() const;
    double currentLiquidity() const;
    // Runs `writes`; the preference changes they make reach the screen's followers once,
    // when they are done (each key's own signal still fires as it is written).
    virtual void writePreferencesTogether(const std::function<void()>& writes) = 0;

    // --- Presentation, details, frame, search ---
    // The sheet, alert and push requests and the editors' prefills.
    DashboardPresentationController* presentation() const { return m_presentation; }
    // The movement, occurrence, breakdown, category and account shown in the detail sheets.
    DashboardDetailsController* details() const { return m_details; }
    // The panel, header, cards, picker and drag state.
    DashboardFrameState* frame() const { return m_frame; }
    // The movements list's search and type filter.
    DashboardSearchState* search() const { return m_search; }
    // Emits the presentation signal after direct writes of presentation members.
    // Inside a batch (the return to the root) the signal is sent once, when it ends.
    void notifyPresentationChanged();
    // Observed values are compared on the next turn of the event loop after any change.
    virtual void scheduleObserverCheck() = 0;
    // The cards move with the device while the screen is in front with nothing over it.
    virtual bool isCardsMotionActive() const = 0;

    // --- Carousel ---
    double carouselProgress() const { return m_carouselProgress; }
    void setCarouselProgress(double progress);
    virtual FinanceAccount* activeDashboardAccount() const = 0;
    // The cards' lists or one account's figures are shown instead of all accounts' figures.
    virtual bool showsAccountView() const = 0;
    // Back to all accounts' figures: the cards' lists close and no account stays in front.
    virtual void showAllAccounts() = 0;

    // --- Tickets, alerts, pending section ---
    // The receipts whose items the list shows.
    const QSet<QUuid>& expandedTickets() const { return m_expandedTickets; }
    void setTicketExpanded(const QUuid& ticket, bool expanded);
    // The alerts sliding out before their dismissal is stored.
    const QSet<QString>& dismissingAlertIds() const { return m_dismissingAlertIds; }
    void setAlertDismissing(const QString& id, bool dismissing);
    // The user's choice (none: the section's own rule decides).
    std::optional<bool> isPendingSectionExpanded() const { return m_isPendingSectionExpanded; }
    void setPendingSectionExpanded(std::optional<bool> expanded);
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
    // What each card asks to be paid now and what of it is late.
    const QHash<QUuid, OwedCardStatement>& currentOwed() const { return m_currentOwed; }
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

    // --- Derived values (the root works them out and keeps them) ---
    // The state the derived values read.
    virtual DashboardDerivedInput derivedInput() const = 0;
    // The figures of the account at a carousel position (all zero outside the accounts).
    virtual ActiveAccountSummary computeActiveSummary(int activeIndex) const = 0;
    // The month of an account other than a card as its detail reads it (empty in range mode,
    // and for a card, whose summary reads its statement).
    virtual std::optional<AccountDetail::MonthFigures> accountMonth(const FinanceAccount* account) const = 0;
    // The home screen's money text: the amount in the base currency, "••••••" while amounts are hidden.
    virtual QString formatCurrency(double amount) const = 0;
    // Whether an occurrence of the period waits for confirmation.
    virtual bool hasPendingTransactions() const = 0;
    virtual bool hasPendingRecompute() const = 0;
    // Recomputes the figures now.
    virtual void calculateDerivedData() = 0;
    virtual double totalBudgetedAmount() const = 0;
    virtual double totalBudgetSpentAmount() const = 0;
    virtual QList<CategoryExpenseData> transactionsWidgetCategoryExpenses() const = 0;
    // The entries behind the income or the expense total, newest first.
    virtual QList<VirtualTransaction> movementsForBreakdown(DashboardBreakdownType type) const = 0;
    // The movements list as last built.
    const QList<DailyTransactionGroup>& sortedGroups() const { return m_sortedGroups; }
    const QList<VirtualTransaction>& filteredVariableEstimates() const { return m_filteredVariableEstimates; }

    // --- Alerts and bell (worked out by the root) ---
    // The alerts that wait for the user (the alerts strip and its spacing).
    virtual int totalAlertsCount() const = 0;
    // What waits behind the bell above its alerts, its badge, the movements waiting for a
    // review, the waiting confirmation with an occurrence id, and whether the entries wait
    // for a queued recompute.
    virtual const QList<DashboardBell::Entry>& bellEntries() const = 0;
    virtual int bellCount() const = 0;
    virtual const QList<FinanceTransaction*>& bellReviews() const = 0;
    virtual std::optional<VirtualTransaction> bellConfirmation(const QString& occurrenceId) const = 0;
    virtual bool bellAwaitsRecompute() const = 0;
    // The risk check's stamps: whether the data changed since the last check, for the records
    // now and as the store last changed them.
    virtual bool hasLiquidityChanges() const = 0;
    virtual bool hasLiquidityChanges(const QString& signature) const = 0;
    virtual QString liquidityDataSignature() const = 0;
    virtual const QString& storedLiquidityDataSignature() const = 0;

    // --- What the root does when a section asks ---
    // A tap made now counts: no horizontal swipe runs and more than 0.35 s passed since the last one.
    virtual bool tapGuardPasses() const = 0;
    // A tap on a movement: its card statement, a prefilled editor, its detail, or nothing.
    virtual void handleTransactionTap(const VirtualTransaction& occurrence) = 0;
    // The editor prefilled with a payment of `amount` into `card`.
    virtual void openCardPayment(FinanceAccount* card, double amount, const QString& title) = 0;
    // The editor prefilled from a variable estimate.
    virtual void openAddTransactionForVariable(const VirtualTransaction& occurrence) = 0;
    virtual void handleBasisTransition(AccountingBasis basis) = 0;
    virtual void dismissToHomeDashboard() = 0;
    // The period's month steps and the month picker.
    virtual void goToPreviousMonth() = 0;
    virtual void goToNextMonth() = 0;
    virtual bool monthPickerPresented() const = 0;
    virtual void setMonthPickerPresented(bool shown) = 0;
    virtual void monthPickerAppeared() = 0;
    virtual void setTempMonthComponent(int month, int year) = 0;
    virtual void acceptMonthPicker() = 0;
    virtual void monthPickerToday() = 0;

    // --- Tutorials (the root runs them) ---
    virtual bool showingFirstAlertDismissalTutorial() const = 0;
    virtual void setShowingFirstAlertDismissalTutorial(bool showing) = 0;
    virtual bool showingHomeTutorial() const = 0;
    virtual int homeTutorialStepInt() const = 0;
    virtual bool showingPendingSectionTutorial() const = 0;
    virtual int pendingSectionTutorialStepInt() const = 0;
    virtual void reportTutorialFrame(int step, const QRectF& rect) = 0;
    // Asks the marked views to measure where they are now.
    virtual void requestTutorialFrames() = 0;
    virtual void homeTutorialStepChanged(int step) = 0;
    virtual void homeTutorialDismissed() = 0;
    virtual void pendingSectionTutorialDismissed() = 0;
    // The frames the marked views reported, by step number.
    virtual std::map<int, QRectF> tutorialFramesByStep() const = 0;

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
    // Any preference the screen reads changed (each published one also has its own signal).
    void preferencesChanged();
    void carouselChanged();
    void presentationChanged();
    void pendingSectionExpandedChanged();
    void tutorialChanged();
    void tutorialFramesChanged();
    void showingFirstAlertDismissalTutorialChanged();
    void movementListChanged();
    // The return to the root closed the screen's sheets; the sections close theirs.
    void sheetsDismissed();
    // The home tab came to the front.
    void tabActivated();

protected:
    explicit DashboardState(QObject* parent);
    ~DashboardState() override;

    // Lists a part the root made under its type.
    void addPart(QObject* part) { m_parts.insert(part->metaObject(), part); }

    EngineHandle m_engine { this };
    // The preferences, found as the engine is.
    SettingsHandle m_settings { this };
    AreaServicesHandle<DashboardServices> m_services { this };
    AreaServicesHandle<AssistantInputState> m_assistantInput { this };
    ModelContext* m_context = nullptr;
    NotificationCenter* m_board = nullptr;
    double m_delayScale = 1.0;
    std::unique_ptr<SimulationEnvironment> m_simulation;
    QHash<const QMetaObject*, QObject*> m_parts;

    DashboardPresentationController* m_presentation = nullptr;
    DashboardDetailsController* m_details = nullptr;
    DashboardFrameState* m_frame = nullptr;
    DashboardSearchState* m_search = nullptr;
    int m_presentationBatch = 0;
    bool m_presentationPending = false;

    double m_carouselProgress = -1;
    QSet<QUuid> m_expandedTickets;
    QSet<QString> m_dismissingAlertIds;
    std::optional<bool> m_isPendingSectionExpanded;
    QList<DailyTransactionGroup> m_sortedGroups;
    QList<VirtualTransaction> m_filteredVariableEstimates;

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
        // The cards' and loans' debt ("Deuda acumulada").
        double debts = 0;
    };
    Figures m_figures;
    QList<VirtualTransaction> m_virtualTransactions;
    QList<std::shared_ptr<FinanceTransaction>> m_ownedTransactions;
    QList<FinanceAccount*> m_sortedDashboardAccounts;
    QHash<QUuid, double> m_cachedAccountBalances;
    QHash<QUuid, CardFinancialData> m_cachedCardData;
    QHash<QUuid, double> m_currentCardDebts;
    QHash<QUuid, double> m_currentStatementDebts;
    QHash<QUuid, OwedCardStatement> m_currentOwed;
    QList<CategoryExpenseData> m_cachedWidgetCategoryExpenses;
    qint64 m_dataVersion = 0;
    QString m_lastCalculatedSignature;
    bool m_hasPerformedInitialSetup = false;
    int m_engineRuns = 0;
    int m_engineCalls = 0;
};

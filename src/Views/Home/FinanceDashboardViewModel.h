#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Engine/FinanceManager.h"
#include "Engine/FinanceModels.h"
#include "Engine/MovementIndexState.h"
#include "Engine/SimulationEnvironment.h"
#include "Models/StoredEnumerations.h"
#include "Models/VirtualTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Date.h"
#include "Platform/NotificationCenter.h"
#include "Views/Home/Alerts/DashboardBell.h"
#include "Views/Movements/DashboardDerived.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/DashboardState.h"
#include "Views/Movements/MovementList.h"
#include "Views/Movements/TransactionGroups.h"
#include "Views/Home/DashboardDetailsController.h"
#include "Views/Home/DashboardPresentationController.h"
#include "Views/Home/SheetConfigurations.h"
#include "Views/Movements/AccountMonthFigures.h"
#include "Views/Home/Tutorial/DashboardTutorial.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"

class AppAlert;
class Budget;
class DashboardAlerts;
class DashboardAssistantController;
class DashboardCommandRouter;
class DashboardDocumentsController;
class DashboardFrameState;
class DashboardHeaderFiguresController;
class DashboardSearchState;
class FinanceAccount;
class FinanceObjective;
class FinanceTransaction;
class ModelContext;
class QTimer;
class TransactionCategory;
class VariableIncomePillController;
class VariableRecurringExpense;
Q_MOC_INCLUDE("Views/Home/Assistant/DashboardAssistantController.h")
Q_MOC_INCLUDE("Views/Home/Documents/DashboardDocumentsController.h")
Q_MOC_INCLUDE("Views/Home/DashboardFrameState.h")
Q_MOC_INCLUDE("Views/Home/Header/DashboardHeaderFiguresController.h")
Q_MOC_INCLUDE("Views/Home/DashboardSearchState.h")
Q_MOC_INCLUDE("Views/Home/Summary/VariableIncomePillController.h")

class FinanceDashboardViewModel;

// The home screen's root: over its state (DashboardState: the store's lists, the period and the
// figures), the persisted figures and choices, the signature-guarded recompute through the
// engine, the change observers, the basis hand-off, the tutorials and the return to the root.
// The sections it owns hold the header's derived figures, the sheet and push requests, the
// detail selections, the variable-income pill, the receipts and statements, the assistant's
// hand-offs, the frame's state and the list's search.
class FinanceDashboardViewModel : public DashboardState, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    // Inputs and period.
    Q_PROPERTY(bool isTabActive READ isTabActive WRITE setTabActive NOTIFY tabActiveChanged)
    Q_PROPERTY(QString basis READ basisRaw WRITE setBasisRaw NOTIFY basisChanged)
    Q_PROPERTY(bool isAccrual READ isAccrual NOTIFY basisChanged)
    Q_PROPERTY(QString baseCurrencyCode READ baseCurrencyCode NOTIFY baseCurrencyCodeChanged)
    Q_PROPERTY(QString appThemeColor READ appThemeColor NOTIFY appThemeColorChanged)
    Q_PROPERTY(bool showVariableEstimates READ showVariableEstimates NOTIFY showVariableEstimatesChanged)
    Q_PROPERTY(bool includeVariableIncomeInAccrual READ includeVariableIncomeInAccrual NOTIFY includeVariableIncomeInAccrualChanged)
    Q_PROPERTY(double selectedMonthSeconds READ selectedMonthSeconds NOTIFY selectedMonthChanged)
    Q_PROPERTY(int monthTransitionDirection READ monthTransitionDirection NOTIFY monthTransitionDirectionChanged)
    Q_PROPERTY(bool isDateRangeMode READ isDateRangeMode NOTIFY dateRangeModeChanged)

    // Carousel.
    Q_PROPERTY(double carouselProgress READ carouselProgress WRITE setCarouselProgress NOTIFY carouselChanged)

    // The engine figures, the alerts count, the month picker, the pending section and the
    // tutorials are read in C++ by the sections; the sheets' and pushes' requests are on
    // `presentation`, the frame's state on `frame`, the list's search and filter on `search`.

    // Sections owned by the screen.
    Q_PROPERTY(DashboardDocumentsController* documents READ documents CONSTANT)
    Q_PROPERTY(DashboardAssistantController* assistant READ assistant CONSTANT)
    Q_PROPERTY(DashboardHeaderFiguresController* headerFigures READ headerFigures CONSTANT)
    Q_PROPERTY(DashboardDetailsController* details READ details CONSTANT)
    Q_PROPERTY(VariableIncomePillController* variableIncomePill READ variableIncomePill CONSTANT)
    Q_PROPERTY(DashboardPresentationController* presentation READ presentation CONSTANT)
    Q_PROPERTY(DashboardFrameState* frame READ frame CONSTANT)
    Q_PROPERTY(DashboardSearchState* search READ search CONSTANT)
    // Empty while the store's data is shown; else why it is not (the store could not be read again).
    Q_PROPERTY(QString dataNotShownMessage READ dataNotShownMessage NOTIFY dataNotShownChanged)

public:
    using Step = DashboardTutorialStep;
    // One of the screen's change signals, its own or its state's.
    using Change = void (FinanceDashboardViewModel::*)();

    // The app's main context (its QML engine's store's), for the QML root; inert without one.
    explicit FinanceDashboardViewModel(QObject* parent = nullptr);
    // Created by QML: reads the store and starts once it knows the QML engine that made it.
    void classBegin() override;
    void componentComplete() override {}
    FinanceDashboardViewModel(const FinanceManager& engine, ModelContext& context, NotificationCenter& board, QObject* parent = nullptr);
    ~FinanceDashboardViewModel() override;

    // What runs the assistant's commands on this screen: the router handed (a test's), else one
    // over the cloud model and the assistant of the QML engine that made the screen, made when
    // first needed.
    DashboardCommandRouter& commandRouter() override;
    void setCommandRouter(DashboardCommandRouter* router) { m_commandRouter = router; }

    // --- Screen input ---
    bool isTabActive() const { return m_isTabActive; }
    void setTabActive(bool active);

    // --- Store (its lists and revisions are the state's) ---
    QString dataNotShownMessage() const;

    // --- Preferences (standard suite) ---
    QByteArray liquidityAlertsData() const;
    double lastLiquidityCheckDate() const;
    QString lastLiquidityCheckHash() const;
    double lastUserFinancialEditDate() const;
    double firstFinancialActivityDate() const;
    QByteArray dismissedAlertIdsData() const;
    QString lastLiquidityModelUsed() const;
    bool hasSeenHomeTutorial() const;
    void setHasSeenHomeTutorial(bool seen);
    bool hasSeenPendingSectionTutorial() const;
    void setHasSeenPendingSectionTutorial(bool seen);
    bool hasSeenFirstAlertDismissalTutorial() const;
    void setHasSeenFirstAlertDismissalTutorial(bool seen);

    // --- Period ---
    void setSelectedMonth(Date month);
    // A custom range (the period picker's range mode).
    void setDateRange(Date start, Date end);
    // The first instant after the visible month.
    Date dashboardTargetDate() const;
    // Month steps exist in the commitments basis only.
    Q_INVOKABLE void stepMonth(int direction);
    // The chevrons and the month drags: one month back or forward with a light haptic, in
    // the commitments basis and month mode only.
    Q_INVOKABLE void goToPreviousMonth() override;
    Q_INVOKABLE void goToNextMonth() override;

    // Month picker (shown in the commitments basis only).
    bool monthPickerPresented() const override;
    void setMonthPickerPresented(bool shown) override;
    Q_INVOKABLE void monthPickerAppeared() override;
    Q_INVOKABLE void setTempMonthComponent(int month, int year) override;
    Q_INVOKABLE void acceptMonthPicker() override;
    Q_INVOKABLE void monthPickerToday() override;

    // --- Figures (the state's; written only by the recompute) ---
    // The figures of the account at a carousel position (all zero outside the accounts).
    ActiveAccountSummary computeActiveSummary(int activeIndex) const override;
    // The month of an account other than a card as its detail reads it (empty in range mode,
    // and for a card, whose summary reads its statement).
    std::optional<AccountDetail::MonthFigures> accountMonth(const FinanceAccount* account) const override;

    // --- Derived values (the header's figures are read through `headerFigures`) ---
    // The state the derived values read, filled from this screen.
    DashboardDerivedInput derivedInput() const override;
    // Whether an occurrence of the period waits for confirmation; worked out once per result,
    // basis and change of the store.
    bool hasPendingTransactions() const override;
    // The alerts that wait for the user (the alerts strip and its spacing).
    int totalAlertsCount() const override;
    // What waits behind the bell above its alerts: this month's payments due by today that wait
    // for a confirmation, then the purchases waiting for review; worked out once per change of
    // the store or of the day.
    const QList<DashboardBell::Entry>& bellEntries() const override;
    // The bell's badge: those entries and the unread alerts the notifications sheet lists.
    int bellCount() const override;
    // The movements waiting for a review of their account or category, in the store's order.
    const QList<FinanceTransaction*>& bellReviews() const override;
    // The waiting confirmation with that occurrence id (none once it is booked).
    std::optional<VirtualTransaction> bellConfirmation(const QString& occurrenceId) const override;
    // The bell's entries were made before the store's last change, and the recompute that
    // follows it, which lists them again, is queued.
    bool bellAwaitsRecompute() const override;
    // The stored alerts, their mirroring and the risk check.
    DashboardAlerts& alerts() const { return *m_alerts; }
    // The period's expense occurrences of a category (the category detail sheet's list).
    QList<VirtualTransaction> transactionsForCategory(const TransactionCategory* category) const
    {
        return DashboardDerived::transactionsForCategory(derivedInput(), category);
    }

    // --- Summary cards and breakdown (FinanceDashboardViewModelSummary.cpp) ---
    // The budgets, one per category key, in store order.
    QList<Budget*> uniqueBudgets() const;
    double totalBudgetedAmount() const override;
    // The recompute's figures once one was applied; before that, computed on each read.
    double totalBudgetSpentAmount() const override;
    QList<CategoryExpenseData> transactionsWidgetCategoryExpenses() const override;
    // The entries behind the income or the expense total, newest first.
    QList<VirtualTransaction> movementsForBreakdown(DashboardBreakdownType type) const override;
    // The engine's clean-up of duplicate budgets and categories (first appearance).
    void deduplicateBudgetsAndCleanup();

    // --- Movements list ---
    void updateFilteredList();
    // The entries the list is built from: the period's, or while a text is searched, those of
    // every month from the first movement's to the last instalment's, as each month lists them.
    const QList<VirtualTransaction>& listedEntries() const;
    // Whether the last list build patched the kept list (for tests and benchmarks).
    bool lastListBuildPatched() const { return m_listBuilder.lastBuildPatched(); }

    // --- Signatures ---
    qint64 transactionsHash() const;
    qint64 accountsHash() const;
    qint64 variableExpensesHash() const;
    qint64 budgetsHash() const;
    QString categoriesSignature() const;
    bool hasLiquidityChanges() const override;
    // The same for data whose risk-check stamp is `signature`.
    bool hasLiquidityChanges(const QString& signature) const override;
    // The movements, accounts and variable items hashes joined by "_" (the risk check's stamp).
    QString liquidityDataSignature() const override;
    // The same for the records as the store last changed them: hashed once per change.
    const QString& storedLiquidityDataSignature() const override;
    // The recompute's input signature for the current state: the store's revisions, the
    // period, the preferences it reads, the simulated payments and the account to show.
    QString inputSignature() const;

    // --- Recompute ---
    void calculateDerivedData() override;
    // Runs the queued recompute now, if one is queued (tests and benchmarks).
    void runPendingRecompute();
    bool hasPendingRecompute() const override { return m_pendingTask != nullptr; }
    // A recompute or an observer check is queued.
    bool hasQueuedWork() const { return m_pendingTask != nullptr || m_observerCheckQueued; }
    void handleBasisTransition(AccountingBasis basis) override;
    // Stamps the user's financial edit and mirrors the alerts, when no recompute is queued to.
    void recordUserFinancialEdit();

    // --- Appearance ---
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();

    // --- Carousel ---
    FinanceAccount* activeDashboardAccount() const override;
    // The cards' lists or one account's figures are shown instead of all accounts' figures.
    bool showsAccountView() const override;
    // Back to all accounts' figures: the cards' lists close and no account stays in front.
    void showAllAccounts() override;
    std::optional<QUuid> pendingTargetAccountId() const { return m_pendingTargetAccountId; }
    void handleSpotlightAccountNotification(const Notification& notification);

    // --- Frame, search, scene ---
    // The cards move with the device while the screen is in front with nothing over it.
    bool isCardsMotionActive() const override;
    void setScenePhaseActive(bool active);

    // --- Sections owned by the screen ---
    // The header's derived figures, texts and flags.
    DashboardHeaderFiguresController* headerFigures() const { return m_headerFigures; }
    // The variable-income pill and its label.
    VariableIncomePillController* variableIncomePill() const { return m_variableIncomePill; }

    // --- Movement rows (FinanceDashboardViewModelRows.cpp) ---
    // The home screen's money text: the amount in the base currency, "••••••" while amounts are hidden.
    Q_INVOKABLE QString formatCurrency(double amount) const override;
    // A tap made now counts: no horizontal swipe runs and more than 0.35 s passed since the last one.
    bool tapGuardPasses() const override;
    // A tap on a movement: after the guard, its card statement, the editor prefilled from a
    // statement payment without card or from an estimate, its detail, or nothing. Writes at most
    // one presentation member.
    void handleTransactionTap(const VirtualTransaction& occurrence) override;
    // The editor prefilled with a payment of `amount` into `card`, dated today, from the
    // account the engine proposes for it.
    void openCardPayment(FinanceAccount* card, double amount, const QString& title) override;
    // The editor prefilled from a variable estimate (its callers decide that it is one).
    void openAddTransactionForVariable(const VirtualTransaction& occurrence) override;

    // --- Pending section ---
    // The user's choice (none: the section's own rule decides).

    // --- Capture and assistant ---
    // The receipts and statements: pickers, picks, analyses, previews and their alerts.
    DashboardDocumentsController* documents() const { return m_documents; }
    // The assistant's keyboard, chat container and error alert.
    DashboardAssistantController* assistant() const { return m_assistant; }

    // --- Tickets, alerts ---
    // The receipts whose items the list shows.
    // A risk check is running.
    bool isCheckingLiquidity() const;
    // The alerts sliding out before their dismissal is stored.

    // --- Tutorials ---
    bool showingFirstAlertDismissalTutorial() const override { return m_showingFirstAlertDismissalTutorial; }
    void setShowingFirstAlertDismissalTutorial(bool showing) override;
    bool showingHomeTutorial() const override { return m_showingHomeTutorial; }
    Step homeTutorialStep() const { return m_homeTutorialStep; }
    int homeTutorialStepInt() const override { return int(m_homeTutorialStep); }
    bool showingPendingSectionTutorial() const override { return m_showingPendingSectionTutorial; }
    Step pendingSectionTutorialStep() const { return m_pendingSectionTutorialStep; }
    int pendingSectionTutorialStepInt() const override { return int(m_pendingSectionTutorialStep); }
    const DashboardTutorial::Frames& tutorialFrames() const { return m_tutorialFrames; }
    void setTutorialFrames(const DashboardTutorial::Frames& frames);
    Q_INVOKABLE void reportTutorialFrame(int step, const QRectF& rect) override;
    // Asks the marked views to measure where they are now (a tutorial opened or moved on).
    Q_INVOKABLE void requestTutorialFrames() override { emit tutorialFramesWanted(); }
    bool tabBarBehindTutorial() const { return m_showingHomeTutorial || m_showingPendingSectionTutorial; }

    // The automatic start (1.0 s after an appearance while not seen) and the restart.
    void startHomeTutorial();
    // The first visit's tour starts a second after the home is on show, never behind another
    // tab or the onboarding's cover, where clicks meant for that screen would move it on.
    void offerFirstHomeTutorial();
    void restartHomeTutorial();
    // The overlay moved to a step (forward or back) / was dismissed.
    Q_INVOKABLE void homeTutorialStepChanged(int step) override;
    Q_INVOKABLE void homeTutorialDismissed() override;
    Q_INVOKABLE void pendingSectionTutorialDismissed() override;
    void checkTriggerPendingSectionTutorial();
    // Shows the basis a tutorial step (or the tour's end) asks for, through the basis switch.
    void showBasisForTutorial(AccountingBasis wanted);
    // Pushes the frames to an overlay's model.
    std::map<int, QRectF> tutorialFramesByStep() const override;

    // --- Return to root ---
    void dismissAllSheets();
    void resetDashboardSubviews();
    Q_INVOKABLE void dismissToHomeDashboard() override;

    // Runs `writes`; the preference changes they make reach the screen's followers once,
    // when they are done (each key's own signal still fires as it is written).
    void writePreferencesTogether(const std::function<void()>& writes) override;

    // Observed values are compared on the next turn of the event loop after any change.
    void scheduleObserverCheck() override;

signals:
    void tabActiveChanged();
    void dataNotShownChanged();
    void basisChanged();
    void baseCurrencyCodeChanged();
    void appThemeColorChanged();
    void showVariableEstimatesChanged();
    void includeVariableIncomeInAccrualChanged();
    void tutorialFramesWanted();

private:
    struct RecomputeTask;
    struct BudgetSpentInput;
    struct Observed;
    // The preference and period values as QML last heard of them.
    struct Published {
        QString basis;
        QString baseCurrencyCode;
        QString appThemeColor;
        bool showVariableEstimates = true;
        bool includeVariableIncomeInAccrual = false;
        double selectedMonthSeconds = 0;
        int monthTransitionDirection = 1;
        bool isDateRangeMode = false;
    };
    // Signals each published value that differs from the last one heard.
    void publishChanges();
    // The follow-ups of a change of a preference the screen reads.
    void preferencesMoved();

    void init();
    void refetch(const QStringList& entityNames, bool initial);
    void connectStore();
    Observed observe() const;
    void evaluateObservers();
    void runRecompute(const RecomputeTask& task);
    // Adds the stamps of an edit not yet stamped (the last edit, the first activity once).
    void takeEditStamps(QList<std::pair<AppSettings::Key, QVariant>>& values);
    void schedule(int milliseconds, std::function<void()> step);
    void runAutomationPass();
    void setHomeTutorialShowing(bool showing);
    void setPendingSectionTutorialShowing(bool showing);
    void switchBasisForStep(Step step);

    // The request's part every engine run of the screen shares: the records, the period's month,
    // the basis and its options.
    void fillRequest(FinanceManager::DashboardRequest& request) const;
    // The engine's input key of a task: what the result depends on, the clock to the minute.
    QString engineKey(const RecomputeTask& task) const;

    DashboardCommandRouter* m_commandRouter = nullptr;
    std::unique_ptr<DashboardCommandRouter> m_ownCommandRouter;
    bool m_isTabActive = true;
    bool m_firstHomeTutorialQueued = false;
    bool m_scenePhaseActive = true;

    // What the change notices since the last refetch told: none inserted or deleted a movement,
    // so the list above still holds every movement in the store's order and is kept.
    bool m_movementNoticeSinceFetch = false;
    bool m_movementListStillHolds = true;
    // What the recompute keeps of the movements, following the store's changes.
    MovementIndexState m_movementIndex;
    bool m_dataNotShown = false;
    // The risk-check stamp and the revisions it was hashed at.
    mutable std::optional<std::pair<StoreRevisions, QString>> m_storedLiquiditySignature;
    // The last engine results by input key, newest last: a period or basis seen a moment ago
    // comes back without the engine. Emptied by every change of the store.
    struct KeptResult;
    std::vector<std::unique_ptr<KeptResult>> m_keptResults;
    // The month's spending and what it was read from: the very same entries read again under
    // the same accounts, categories, rates and day give the same spending.
    struct KeptSpending;
    std::unique_ptr<KeptSpending> m_keptSpending;
    // The budgets of distinct categories with their budgeted categories, and the budgets' and
    // categories' revisions they were chosen at.
    struct KeptBudgets;
    std::unique_ptr<KeptBudgets> m_uniqueBudgets;
    // The bell's entries and the key (store revision, data version, day) they were worked out for.
    void refreshBell() const;
    struct PendingKnown {
        qint64 dataVersion;
        AccountingBasis basis;
        StoreRevisions revisions;
        qint64 storeRevision;
        bool operator==(const PendingKnown&) const = default;
    };
    mutable std::optional<std::pair<PendingKnown, bool>> m_pendingKnown;
    mutable QString m_bellKey;
    mutable QList<VirtualTransaction> m_bellConfirmations;
    mutable QList<DashboardBell::Entry> m_bellEntries;
    // The entries are written when read, not for the count.
    mutable bool m_bellEntriesStale = false;
    // The waiting confirmations the last recompute listed, with the store revision and the day
    // they hold for.
    struct RecomputedBell {
        qint64 storeRevision = -1;
        double day = 0;
        QList<VirtualTransaction> confirmations;
    };
    RecomputedBell m_recomputedBell;
    QString bellKey() const;
    // The entries' day texts, written once per day while the locale and the time zone stay.
    mutable DashboardPending::DayTexts m_bellDayTexts;
    // The movements waiting for review in the store's order (by row key), kept up to date by the
    // saves' notices; read afresh when a notice does not tell what changed.
    struct ReviewNotice {
        const FinanceTransaction* record = nullptr;
        bool waits = false;
        qint64 rowKey = 0;
    };
    mutable QList<FinanceTransaction*> m_bellReviews;
    mutable bool m_bellReviewsKnown = false;
    mutable QList<ReviewNotice> m_bellReviewNotices;

    // Worked out on its first read after a cash-basis result; an accrual result sets it at once.
    mutable std::optional<double> m_cachedTotalBudgetSpent;
    std::unique_ptr<BudgetSpentInput> m_budgetSpentInput;
    // accountMonth() of one account, for the data version and month it was read for.
    struct AccountMonthKey {
        QUuid account;
        qint64 dataVersion = -1;
        double month = 0;
        bool operator==(const AccountMonthKey&) const = default;
    };
    mutable std::optional<std::pair<AccountMonthKey, AccountDetail::MonthFigures>> m_accountMonth;
    std::unique_ptr<RecomputeTask> m_pendingTask;
    bool m_taskQueued = false;

    // The list kept between builds, told which movements each save changed.
    MovementListBuilder m_listBuilder;
    // What the list searches while a text is searched: the entries of every month from the first
    // movement's to the last instalment's, placed as each month lists them, and the key they
    // were made under (the figures' version, the basis, the estimates, today).
    struct SearchedSpan {
        std::tuple<qint64, AccountingBasis, bool, Date> key;
        QList<VirtualTransaction> entries;
        QList<std::shared_ptr<FinanceTransaction>> owned;
    };
    mutable std::optional<SearchedSpan> m_searchedSpan;

    std::optional<QUuid> m_pendingTargetAccountId;

    bool m_showingFirstAlertDismissalTutorial = false;
    bool m_showingHomeTutorial = false;
    Step m_homeTutorialStep = Step::chooseBasis;
    // The basis shown when the home tutorial began; its end shows it again.
    AccountingBasis m_basisBeforeHomeTutorial = AccountingBasis::cash;
    bool m_showingPendingSectionTutorial = false;
    Step m_pendingSectionTutorialStep = Step::keepMonthUpdated;
    DashboardTutorial::Frames m_tutorialFrames;

    Published m_published;
    QTimer* m_automationPass = nullptr;
    std::unique_ptr<Observed> m_lastObserved;
    bool m_observerCheckQueued = false;
    std::vector<ObserverToken> m_observerTokens;
    DashboardAlerts* m_alerts = nullptr;
    DashboardDocumentsController* m_documents = nullptr;
    DashboardAssistantController* m_assistant = nullptr;
    DashboardHeaderFiguresController* m_headerFigures = nullptr;
    VariableIncomePillController* m_variableIncomePill = nullptr;
    // A result is being applied: the figures it writes are signalled with the result.
    bool m_applyingResult = false;
    // Preference writes that are signalled together when they end, and whether one moved.
    int m_preferenceBatch = 0;
    bool m_preferencesMovedInBatch = false;
    // A financial edit whose stamps are not written yet.
    bool m_editAwaitingRecompute = false;
};

/*
 * Holds the home screen's state and decides when its figures must be computed again. Store
 * notices, preference changes, search edits and simulation changes come in through connections
 * made in init(); they refresh the cached record lists and revisions, then queue one observer
 * check that leads to the recompute. The screen's areas are child controllers created here, which
 * reach each other through this object. The context may be null or be destroyed early, so store
 * work checks it first. Changes that belong together are batched, so followers hear of them once.
 */
#include "Views/Home/FinanceDashboardViewModel.h"

#include <algorithm>
#include <utility>
#include <cmath>

#include <QGuiApplication>
#include <QTimer>

#include "App/AppServices.h"
#include "Engine/BudgetRules.h"
#include "Engine/DefaultCategories.h"
#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/AppAlert.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Home/Alerts/DashboardAlerts.h"
#include "Views/Home/Alerts/DashboardBell.h"
#include "Views/Home/Assistant/DashboardAssistantController.h"
#include "Views/Home/Assistant/DashboardAssistantRouter.h"
#include "Views/Home/DashboardSearchState.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/Documents/DashboardDocumentsController.h"
#include "Views/Home/FinanceDashboardViewModelTask.h"
#include "Views/Home/Header/DashboardHeaderFiguresController.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Home/Summary/DashboardSummaryFigures.h"
#include "Views/Home/Summary/VariableIncomePillController.h"
#include "Views/Home/Tutorial/DashboardTutorialOverlayModel.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

// The record types whose changes move the figures.
const QStringList& financeEntities()
{
    // Budgets, accounts and the others listed here raise the store revision in refetch();
    // objectives and alerts are fetched there as well but leave it alone.
    static const QStringList names {
        QStringLiteral("FinanceTransaction"),
        QStringLiteral("FinanceAccount"),
        QStringLiteral("VariableRecurringExpense"),
        QStringLiteral("TransactionCategory"),
        QStringLiteral("Budget"),
    };
    return names;
}

} // namespace

FinanceDashboardViewModel::FinanceDashboardViewModel(QObject* parent)
    : DashboardState(parent)
{
}

// Both ways of building the screen must set the context, if there is one, and the board before
// init(), which uses them. If the store did not open, the context stays null and the screen starts
// with empty lists.
void FinanceDashboardViewModel::classBegin()
{
    if (ModelContainer* container = ServicesLookup::store(this).opened())
        m_context = &container->mainContext();
    m_board = &ServicesLookup::messageBoard(this);
    init();
}

FinanceDashboardViewModel::FinanceDashboardViewModel(const FinanceManager& engine, ModelContext& context, NotificationCenter& board, QObject* parent)
    : DashboardState(parent)
{
    m_context = &context;
    m_board = &board;
    // The given engine must be in place before init(), which connects to its exchange rates.
    m_engine.set(engine);
    init();
}

FinanceDashboardViewModel::~FinanceDashboardViewModel() = default;

// The order matters: the parts come first, then the first fetch, then the connections, and last
// the observed baseline, which has to see all of it.
void FinanceDashboardViewModel::init()
{
    // One reading of the clock serves every date below, so the shown, edited and commitments
    // periods start out equal even if midnight passes meanwhile.
    const Date now = Date::now();
    const Calendar cal = Calendar::current();
    const Date monthStart = cal.startOfMonth(now);
    m_simulation = std::make_unique<SimulationEnvironment>();
    m_selectedMonth = monthStart;
    m_startDate = monthStart;
    m_endDate = now;
    m_evaluatedTargetDate = now;
    m_tempMonth = monthStart;
    m_tempStartDate = monthStart;
    m_tempEndDate = now;
    m_compromisosSelectedMonth = monthStart;
    m_compromisosStartDate = monthStart;
    m_compromisosEndDate = now;
    m_alerts = new DashboardAlerts(*this);
    addPart(m_alerts);
    m_documents = new DashboardDocumentsController(this);
    addPart(m_documents);
    m_documents->setScreen(this);
    m_assistant = new DashboardAssistantController(this);
    addPart(m_assistant);
    m_assistant->setScreen(this);
    m_headerFigures = new DashboardHeaderFiguresController(this);
    m_headerFigures->setScreen(this);
    m_details = new DashboardDetailsController(this);
    m_details->setScreen(this);
    m_variableIncomePill = new VariableIncomePillController(this);
    m_variableIncomePill->setScreen(this);
    m_presentation = new DashboardPresentationController(this);
    m_presentation->setScreen(this);
    m_search = new DashboardSearchState(this);
    // The frame takes a reference to the search state, so the search must be created first.
    m_frame = new DashboardFrameState(*m_search, this);
    for (QObject* part : std::initializer_list<QObject*> { m_details, m_presentation, m_search, m_frame })
        addPart(part);
    // The list follows its search text and filter; the sections follow the frame.
    connect(m_search, &DashboardSearchState::searchTextChanged, this, &FinanceDashboardViewModel::scheduleObserverCheck);
    connect(m_search, &DashboardSearchState::selectedFilterChanged, this, &FinanceDashboardViewModel::scheduleObserverCheck);
    connect(m_frame, &DashboardFrameState::changed, this, &FinanceDashboardViewModel::stateChanged);

    m_automationPass = new QTimer(this);
    // Single shot: each appearance starts one pass, and starting the timer again while it waits
    // only moves that pass later.
    m_automationPass->setSingleShot(true);
    connect(m_automationPass, &QTimer::timeout, this, &FinanceDashboardViewModel::runAutomationPass);

    // The lists are filled before connectStore(), so the first load raises no signals and no
    // recompute.
    refetch(financeEntities() + QStringList { QStringLiteral("FinanceObjective"), QStringLiteral("AppAlert") }, true);
    connectStore();

    // Called once before periodChanged is connected, so that later calls compare with real values
    // and not with the defaults of Published.
    publishChanges();
    connect(this, &FinanceDashboardViewModel::periodChanged, this, &FinanceDashboardViewModel::publishChanges);
    connect(&m_settings.get(), &AppSettings::changed, this, [this](AppSettings::Key key) {
        // The recompute's own figure writes reach their followers through figuresChanged(); the
        // risk check's stamps move nothing the screen shows.
        if (m_applyingResult || key == AppSettings::Key::lastLiquidityCheckDate || key == AppSettings::Key::lastLiquidityCheckHash
            || key == AppSettings::Key::lastLiquidityModelUsed)
            return;
        // Inside writePreferencesTogether() the change is only noted; the batch reports it once at
        // its end.
        if (m_preferenceBatch > 0) {
            m_preferencesMovedInBatch = true;
            return;
        }
        preferencesMoved();
    });
    connect(m_simulation.get(), &SimulationEnvironment::changed, this, &FinanceDashboardViewModel::scheduleObserverCheck);
    // The days' balances convert at the rates of their build.
    connect(&m_engine.get().exchangeRates(), &ExchangeRateService::ratesChanged, this, [this] {
        // The list and the kept spending hold amounts converted at the old rates, so both are
        // dropped and built again when next needed.
        m_listBuilder.forget();
        m_keptSpending.reset();
    });
    // The cast gives null when the application is not a GUI one; the scene phase then keeps its
    // starting value.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { setScenePhaseActive(state == Qt::ApplicationActive); });
    }

    NotificationCenter& center = *m_board;
    for (const QString& name : { ShellNotifications::openAccountFromSpotlight, ShellNotifications::openAccountFromWidget,
             ShellNotifications::selectAccountInDashboard }) {
        m_observerTokens.push_back(center.addObserver(name, [this](const Notification& n) { handleSpotlightAccountNotification(n); }));
    }
    for (const QString& name : { ShellNotifications::dismissAccountDetail, ShellNotifications::resetSelectedAccount,
             ShellNotifications::resetDashboardToRoot }) {
        m_observerTokens.push_back(center.addObserver(name, [this](const Notification&) { dismissToHomeDashboard(); }));
    }
    m_observerTokens.push_back(center.addObserver(ShellNotifications::startHomeTutorial, [this](const Notification&) {
        restartHomeTutorial();
    }));

    // The baseline for later observer checks: taken any earlier, the set-up above would itself
    // look like a change.
    m_lastObserved = std::make_unique<Observed>(observe());
}

// --- Store ---

void FinanceDashboardViewModel::connectStore()
{
    if (!m_context)
        return;
    // The index follows the context before the handlers below are connected to it.
    m_movementIndex.follow(m_context);
    // Comes just before objectsDidChange(): a save that inserted or deleted no movement
    // leaves the list of movements as it was (the store orders them by key).
    connect(m_context, &ModelContext::recordsChanged, this, [this](const RecordChanges& changes) {
        const auto movement = [](const PersistentModel* record) { return record->entity().name == QLatin1String("FinanceTransaction"); };
        // Tells refetch() that this notice came; without one it cannot trust the list it holds and
        // fetches again.
        m_movementNoticeSinceFetch = true;
        // The list patches the days of the movements saved; a change it cannot place (an
        // account, a category, a variable item, a rollback) rebuilds it.
        if (!changes.known) {
            m_listBuilder.forget();
            m_bellReviewsKnown = false;
        }
        for (const auto* list : { &changes.inserted, &changes.updated, &changes.deleted }) {
            for (const PersistentModel* record : *list) {
                const QString& entity = record->entity().name;
                if (entity == QLatin1String("FinanceTransaction")) {
                    const auto* movement = static_cast<const FinanceTransaction*>(record);
                    // Called for inserted, updated and deleted movements alike, so that the day
                    // each one touches is rebuilt.
                    m_listBuilder.noteChangedMovement(movement);
                    // What the bell's review list needs of it, read while it lives.
                    const bool waits = list != &changes.deleted && DashboardBell::waitsForReview(*movement);
                    // A deleted movement is noted as not waiting, without being examined. The row
                    // key is stored beside the pointer because the record may be gone when the
                    // notices are read.
                    m_bellReviewNotices.append({ movement, waits, record->persistentRowKey() });
                    // A waiting movement without a positive row key cannot be placed by key, and
                    // past 4096 notices the patching is given up; in both cases the bell's list
                    // counts as unknown.
                    if ((waits && record->persistentRowKey() <= 0) || m_bellReviewNotices.size() > 4096)
                        m_bellReviewsKnown = false;
                } else if (entity == QLatin1String("FinanceAccount") || entity == QLatin1String("TransactionCategory")
                    || entity == QLatin1String("VariableRecurringExpense"))
                    m_listBuilder.forget();
            }
        }
        // Stays false until the next refetch: if one save inserts a movement and a second only
        // updates one before it, the list must still be fetched again.
        m_movementListStillHolds = m_movementListStillHolds && changes.known
            && std::none_of(changes.inserted.cbegin(), changes.inserted.cend(), movement)
            && std::none_of(changes.deleted.cbegin(), changes.deleted.cend(), movement);
    });
    connect(m_context, &ModelContext::objectsDidChange, this, [this](const QStringList& names) {
        refetch(names, false);
    });
    // The lists hold pointers to records of this context, so they are emptied together with the
    // pointer to it; later calls then find no context and return.
    connect(m_context, &QObject::destroyed, this, [this] {
        m_context = nullptr;
        m_movementIndex.follow(nullptr);
        m_listBuilder.forget();
        m_bellReviewsKnown = false;
        m_bellReviews.clear();
        m_bellReviewNotices.clear();
        m_allTransactions.clear();
        m_allAccounts.clear();
        m_variableExpenses.clear();
        m_allCategories.clear();
        m_budgets.clear();
        m_uniqueBudgets.reset();
        m_allObjectives.clear();
        m_storedAlerts.clear();
    });
}

// Fetches again only the lists of the named types. With `initial` every named list is fetched and
// nothing is announced.
void FinanceDashboardViewModel::refetch(const QStringList& names, bool initial)
{
    if (!m_context)
        return;
    bool relevant = false;
    for (const QString& name : names) {
        if (name == QLatin1String("FinanceTransaction")) {
            // The pointers held are kept only when a notice came and reported no insert, delete or
            // unknown change. Editing one movement's amount, for example, changes the record in
            // place and needs no fetch.
            if (initial || !m_movementNoticeSinceFetch || !m_movementListStillHolds)
                m_allTransactions = m_context->fetch<FinanceTransaction>();
            // Raised even when the list was kept, because the values inside the records may have
            // changed.
            ++m_revisions.transactions;
        } else if (name == QLatin1String("FinanceAccount")) {
            m_allAccounts = m_context->fetch<FinanceAccount>();
            ++m_revisions.accounts;
        } else if (name == QLatin1String("VariableRecurringExpense")) {
            m_variableExpenses = m_context->fetch<VariableRecurringExpense>();
            ++m_revisions.variableExpenses;
        } else if (name == QLatin1String("TransactionCategory")) {
            m_allCategories = m_context->fetch<TransactionCategory>();
            ++m_revisions.categories;
        } else if (name == QLatin1String("Budget")) {
            m_budgets = m_context->fetch<Budget>();
            ++m_revisions.budgets;
        } else if (name == QLatin1String("FinanceObjective")) {
            m_allObjectives = m_context->fetch<FinanceObjective>();
        } else if (name == QLatin1String("AppAlert")) {
            m_storedAlerts = m_context->fetch<AppAlert>();
            // Newest first; alerts with the same date keep the order of the fetch.
            std::stable_sort(m_storedAlerts.begin(), m_storedAlerts.end(), [](const AppAlert* a, const AppAlert* b) {
                return a->creationDate.timeIntervalSinceReferenceDate() > b->creationDate.timeIntervalSinceReferenceDate();
            });
        }
        // One relevant name is enough: a save of an alert and a budget moves the figures, a save
        // of the alert alone does not.
        relevant = relevant || financeEntities().contains(name);
    }
    // Both flags start over here, so the next notice is judged on its own.
    m_movementNoticeSinceFetch = false;
    m_movementListStillHolds = true;
    // Behind the store, the context lists nothing: the screen says so instead of showing zeros.
    if (std::exchange(m_dataNotShown, m_context->isBehindStore()) != m_dataNotShown)
        emit dataNotShownChanged();
    if (initial)
        return;
    if (relevant) {
        // The revision is part of the key in hasPendingTransactions(), so raising it makes that
        // kept answer stale.
        ++m_storeRevision;
        // Kept results point at records the change may have removed.
        m_keptResults.clear();
    }
    // Queued first: what follows the state knows a recompute is coming.
    scheduleObserverCheck();
    emit stateChanged();
}

QString FinanceDashboardViewModel::dataNotShownMessage() const
{
    return m_dataNotShown
        ? loc("Tus datos no se muestran todavía: no hay memoria suficiente para leerlos. Cierra otras aplicaciones; aparecerán en cuanto haya memoria.")
        : QString();
}

// --- Preferences ---

void FinanceDashboardViewModel::writePreferencesTogether(const std::function<void()>& writes)
{
    // Batches may nest. Only the outermost one, when the count is back at zero, reports, and only
    // if a preference really moved; an inner end returns before it touches the flag.
    ++m_preferenceBatch;
    writes();
    if (--m_preferenceBatch > 0 || !std::exchange(m_preferencesMovedInBatch, false))
        return;
    preferencesMoved();
}

void FinanceDashboardViewModel::preferencesMoved()
{
    // Comes first, so the single property signals are out before the broader ones, whose followers
    // may read those properties.
    publishChanges();
    emit preferencesChanged();
    emit figuresChanged();
    emit tutorialChanged();
    scheduleObserverCheck();
}

void FinanceDashboardViewModel::publishChanges()
{
    Published now;
    now.basis = basisRaw();
    now.baseCurrencyCode = baseCurrencyCode();
    now.appThemeColor = appThemeColor();
    now.showVariableEstimates = showVariableEstimates();
    now.includeVariableIncomeInAccrual = includeVariableIncomeInAccrual();
    now.selectedMonthSeconds = selectedMonthSeconds();
    now.monthTransitionDirection = m_monthTransitionDirection;
    now.isDateRangeMode = m_isDateRangeMode;
    // The new values are stored before any signal goes out: a handler that leads back here
    // compares with them and does not send the same signals again.
    const Published old = std::exchange(m_published, now);
    if (now.basis != old.basis)
        emit basisChanged();
    if (now.baseCurrencyCode != old.baseCurrencyCode)
        emit baseCurrencyCodeChanged();
    if (now.appThemeColor != old.appThemeColor)
        emit appThemeColorChanged();
    if (now.showVariableEstimates != old.showVariableEstimates)
        emit showVariableEstimatesChanged();
    if (now.includeVariableIncomeInAccrual != old.includeVariableIncomeInAccrual)
        emit includeVariableIncomeInAccrualChanged();
    if (now.selectedMonthSeconds != old.selectedMonthSeconds)
        emit selectedMonthChanged();
    if (now.monthTransitionDirection != old.monthTransitionDirection)
        emit monthTransitionDirectionChanged();
    if (now.isDateRangeMode != old.isDateRangeMode)
        emit dateRangeModeChanged();
}

// These read the settings at each call and keep no copy here, so a value written elsewhere is seen
// at once.
QByteArray FinanceDashboardViewModel::liquidityAlertsData() const { return m_settings.get().liquidityAlertsData(); }
double FinanceDashboardViewModel::lastLiquidityCheckDate() const { return m_settings.get().lastLiquidityCheckDate(); }
QString FinanceDashboardViewModel::lastLiquidityCheckHash() const { return m_settings.get().lastLiquidityCheckHash(); }
double FinanceDashboardViewModel::lastUserFinancialEditDate() const { return m_settings.get().lastUserFinancialEditDate(); }
double FinanceDashboardViewModel::firstFinancialActivityDate() const { return m_settings.get().firstFinancialActivityDate(); }
QByteArray FinanceDashboardViewModel::dismissedAlertIdsData() const { return m_settings.get().dismissedAlertIds(); }
QString FinanceDashboardViewModel::lastLiquidityModelUsed() const { return m_settings.get().lastLiquidityModelUsed(); }
bool FinanceDashboardViewModel::hasSeenHomeTutorial() const { return m_settings.get().hasSeenHomeTutorial(); }
void FinanceDashboardViewModel::setHasSeenHomeTutorial(bool seen) { m_settings.get().setHasSeenHomeTutorial(seen); }
bool FinanceDashboardViewModel::hasSeenPendingSectionTutorial() const { return m_settings.get().hasSeenPendingSectionTutorial(); }
void FinanceDashboardViewModel::setHasSeenPendingSectionTutorial(bool seen) { m_settings.get().setHasSeenPendingSectionTutorial(seen); }
bool FinanceDashboardViewModel::hasSeenFirstAlertDismissalTutorial() const { return m_settings.get().hasSeenFirstAlertDismissalTutorial(); }
void FinanceDashboardViewModel::setHasSeenFirstAlertDismissalTutorial(bool seen) { m_settings.get().setHasSeenFirstAlertDismissalTutorial(seen); }

// --- Screen input and phase ---

void FinanceDashboardViewModel::setTabActive(bool active)
{
    if (m_isTabActive == active)
        return;
    m_isTabActive = active;
    emit tabActiveChanged();
    emit stateChanged();
    scheduleObserverCheck();
    // Offered here as well as in appear(), because the tab can become active after the screen has
    // appeared.
    offerFirstHomeTutorial();
}

void FinanceDashboardViewModel::setScenePhaseActive(bool active)
{
    // The same state twice does nothing, so the period is brought up to date only on a real return
    // to the foreground.
    if (m_scenePhaseActive == active)
        return;
    m_scenePhaseActive = active;
    emit stateChanged();
    if (!active) {
        // Inactive or in the background: the assistant keyboard and its edge go away.
        m_assistant->setKeyboardRainbowVisible(false);
        m_assistant->dismissAIKeyboard();
        emit stateChanged();
        return;
    }
    // With any other basis the period the user chose is kept.
    if (basis() != AccountingBasis::cash)
        return;
    // Back in the foreground on money at hand: the period is the current month up to now,
    // also when a custom range was shown.
    const Date now = Date::now();
    const Date monthStart = Calendar::current().startOfMonth(now);
    // If the current month is already shown without a range, nothing is recomputed. After a night
    // in the background from 31 March to 1 April the month differs, and the period moves to April.
    if (m_selectedMonth != monthStart || m_isDateRangeMode) {
        m_startDate = monthStart;
        m_endDate = now;
        m_isDateRangeMode = false;
        setSelectedMonth(monthStart);
        emit periodChanged();
        calculateDerivedData();
    }
}

// --- Recompute ---

void FinanceDashboardViewModel::recordUserFinancialEdit()
{
    // The stamps may come out empty when no edit is waiting; the alerts are synced all the same.
    QList<std::pair<AppSettings::Key, QVariant>> stamps;
    takeEditStamps(stamps);
    m_settings.get().setValuesDeferred(stamps);
    m_alerts->syncAlertsToDB();
}

void FinanceDashboardViewModel::takeEditStamps(QList<std::pair<AppSettings::Key, QVariant>>& values)
{
    // The flag is taken and lowered in one step, so one edit is stamped once, by whichever caller
    // comes first.
    if (!std::exchange(m_editAwaitingRecompute, false))
        return;
    const double now = Date::now().timeIntervalSince1970();
    // Zero stands for not yet set. The first date is written once there is an account or a
    // movement, and is not moved by later edits.
    if (firstFinancialActivityDate() == 0 && (!m_allAccounts.isEmpty() || !m_allTransactions.isEmpty()))
        values.append({ AppSettings::Key::firstFinancialActivityDate, now });
    values.append({ AppSettings::Key::lastUserFinancialEditDate, now });
}

// The answer is kept with the data version, the basis and the revisions it was computed from; if
// any of them differs, the movements are gone through again. The members written must be mutable
// in effect, as this is a const read.
bool FinanceDashboardViewModel::hasPendingTransactions() const
{
    const AccountingBasis basis = this->basis();
    const PendingKnown key { m_dataVersion, basis, m_revisions, m_storeRevision };
    if (!m_pendingKnown || !(m_pendingKnown->first == key))
        m_pendingKnown.emplace(key, DashboardDerived::hasPendingTransactions(m_virtualTransactions, basis));
    return m_pendingKnown->second;
}

int FinanceDashboardViewModel::totalAlertsCount() const
{
    return m_alerts->totalAlertsCount();
}

bool FinanceDashboardViewModel::isCheckingLiquidity() const
{
    return m_alerts->isChecking();
}

// --- Appearance ---

void FinanceDashboardViewModel::schedule(int milliseconds, std::function<void()> step)
{
    // The delay follows the same scale as the other pauses: 50 ms at 1, 25 ms at 0.5. With this
    // object as context, a step still waiting is dropped when the screen is destroyed.
    QTimer::singleShot(int(std::lround(milliseconds * m_delayScale)), this, std::move(step));
}

void FinanceDashboardViewModel::appear()
{
    // Recorded on each appearance, so the basis in force now counts as already handled.
    m_lastHandledBasis = basis();
    if (basis() == AccountingBasis::cash) {
        const Date now = Date::now();
        const Date monthStart = Calendar::current().startOfMonth(now);
        // On a cash basis the screen opens on the current month up to now, dropping an old month
        // or a custom range.
        if (m_selectedMonth != monthStart || m_isDateRangeMode) {
            m_selectedMonth = monthStart;
            m_startDate = monthStart;
            m_endDate = now;
            m_isDateRangeMode = false;
            emit periodChanged();
            scheduleObserverCheck();
        }
    }
    // Runs once per screen, and only when there is a context; without one the flag stays down, so
    // a later appearance can still do it.
    if (!m_hasPerformedInitialSetup && m_context) {
        m_hasPerformedInitialSetup = true;
        deduplicateBudgetsAndCleanup();
        engine().automation().cleanAndDeduplicateBudgetsAndCategories(*m_context);
        // Seeding comes after the clean-up of duplicates, so it works on the tidied categories.
        DefaultCategories::seedIfNeeded(*m_context);
    }
    // The figures are computed after the clean-up and before the first alerts check, which comes
    // to a screen that already has them.
    calculateDerivedData();
    m_alerts->firstAppearanceCheck();
    offerFirstHomeTutorial();
    // The automation waits a quarter of a second at scale 1, which lets the screen show first;
    // disappear() cancels it if the user leaves sooner.
    m_automationPass->start(int(std::lround(250 * m_delayScale)));
}

void FinanceDashboardViewModel::disappear()
{
    m_automationPass->stop();
}

void FinanceDashboardViewModel::runAutomationPass()
{
    if (!m_context)
        return;
    const FinanceManager& engine = this->engine();
    engine.automation().processAutoConfirmations(m_context->fetch<FinanceTransaction>(), *m_context);
    // The movements are fetched a second time because the confirmations just made may have changed
    // them.
    engine.automation().checkAndApplyPendingYields(m_context->fetch<FinanceAccount>(), m_context->fetch<FinanceTransaction>(), *m_context);
}

// --- Carousel, search, panel ---

FinanceAccount* FinanceDashboardViewModel::activeDashboardAccount() const
{
    return MovementList::activeAccount(m_carouselProgress, m_sortedDashboardAccounts);
}

bool FinanceDashboardViewModel::showsAccountView() const
{
    // The expanded cards count as an account view even when the carousel rests on no account.
    return m_frame->showExpandedCards() || activeDashboardAccount() != nullptr;
}

void FinanceDashboardViewModel::showAllAccounts()
{
    m_frame->setShowExpandedCards(false);
    // -1 is the carousel's position for all accounts; 0 is the first account.
    setCarouselProgress(-1);
}

void FinanceDashboardViewModel::handleSpotlightAccountNotification(const Notification& notification)
{
    QString text;
    if (notification.object.typeId() == QMetaType::QString)
        text = notification.object.toString();
    else if (const QVariant value = notification.userInfo.value(QStringLiteral("accountId")); value.typeId() == QMetaType::QString)
        text = value.toString();
    else
        return;
    const QUuid id = QUuid::fromString(text);
    // Only the plain 36-character form is taken; an id in braces has 38 and is ignored, as is text
    // that does not parse.
    if (id.isNull() || text.size() != 36)
        return;
    // The reset runs only after the id has proved valid, so a malformed notice leaves the screen
    // as it was.
    resetDashboardSubviews();
    for (qsizetype i = 0; i < m_sortedDashboardAccounts.size(); ++i) {
        if (m_sortedDashboardAccounts.at(i)->id == id) {
            // The move waits a moment for the reset above to take effect. The position is the
            // account's index in the sorted list: the third account gives 2.0.
            schedule(50, [this, i] { setCarouselProgress(double(i)); });
            return;
        }
    }
    // The account is not in the list, perhaps because the list is not built yet; the id is kept as
    // the pending target.
    m_pendingTargetAccountId = id;
}

bool FinanceDashboardViewModel::isCardsMotionActive() const
{
    const DashboardPresentationController& p = *m_presentation;
    // The cards move only when nothing covers them: the tab and the application are active, the
    // white section is collapsed, and no sheet, picker or detail is open. A new sheet needs its
    // own condition here.
    return m_isTabActive && m_scenePhaseActive && !m_frame->isWhiteSectionExpanded() && !p.showingCategoryExpenses() && !p.showingBudgets()
        && !p.transactionConfig() && !p.accountConfig() && !p.objectiveConfig() && !p.showingAddAccount() && !p.accountToEdit()
        && !p.accountForDiscrepancy() && !p.showingAlertsModal() && !m_documents->isCapturePresented() && !m_details->selectedCategoryData()
        && !p.showingMonthPicker() && !m_details->selectedTransaction() && !m_details->selectedVirtualTransactionForDetail()
        && !m_details->selectedTDCPaymentBreakdown() && !m_details->breakdownSheetType()
        && !p.showSimulationSheet();
}

// --- Return to root ---

void FinanceDashboardViewModel::dismissAllSheets()
{
    // One presentation signal for the whole return.
    ++m_presentationBatch;
    m_assistant->dismissAIKeyboard();
    m_presentation->dismissSheets();
    m_documents->dismissPresentations();
    m_details->clearSelections();
    // The count goes down and the pending mark is cleared before the one notification, so it is
    // sent now and not repeated for the changes made in the batch.
    --m_presentationBatch;
    m_presentationPending = false;
    notifyPresentationChanged();
    emit sheetsDismissed();
}

void FinanceDashboardViewModel::setShowingFirstAlertDismissalTutorial(bool showing)
{
    if (m_showingFirstAlertDismissalTutorial == showing)
        return;
    m_showingFirstAlertDismissalTutorial = showing;
    emit showingFirstAlertDismissalTutorialChanged();
}

void FinanceDashboardViewModel::resetDashboardSubviews()
{
    // The subviews, the frame and the search go back first and the sheets close last, so followers
    // of sheetsDismissed find the rest already reset.
    m_details->setSelectedAccountForDetail(nullptr);
    m_presentation->setShowingCategoryExpenses(false);
    m_presentation->setShowingBudgets(false);
    m_frame->setShowExpandedCards(false);
    m_frame->setWhiteSectionExpanded(false);
    m_search->setSearchFocused(false);
    m_search->setSearchText(QString());
    m_search->setSelectedFilter(std::nullopt);
    emit stateChanged();
    dismissAllSheets();
}

void FinanceDashboardViewModel::dismissToHomeDashboard()
{
    resetDashboardSubviews();
    // Forgets an account asked for earlier that was not found, so it cannot pull the carousel away
    // from home later. A direct resetDashboardSubviews() leaves it waiting.
    m_pendingTargetAccountId.reset();
    setCarouselProgress(-1);
}

DashboardCommandRouter& FinanceDashboardViewModel::commandRouter()
{
    // Built on first use and then reused. The raw pointer is the one in use and the unique pointer
    // owns only the router made here, so a router already set is returned untouched.
    if (!m_commandRouter) {
        m_ownCommandRouter = std::make_unique<DashboardAssistantRouter>(
            DashboardAssistantRouter::appSources(ServicesLookup::of(this).cloudModel(), ServicesLookup::assistant(this)));
        m_commandRouter = m_ownCommandRouter.get();
    }
    return *m_commandRouter;
}

#include "moc_FinanceDashboardViewModel.cpp"

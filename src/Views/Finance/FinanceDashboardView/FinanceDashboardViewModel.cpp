/*
 * Holds the home screen's state: stored records, period, carousel, search and open sheets, with
 * preferences read through from AppSettings. A change that can affect the figures or the list
 * queues one observer check. On a later turn of the event loop, that check takes an Observed
 * value, compares it with the previous one and runs the recompute, the list filter or the tutorial
 * steps that the differences call for. Store changes enter through refetch and take the same path.
 * init loads the records and takes the first Observed value; appear does the one-time setup and
 * starts the delayed automation pass.
 */
#include "Views/Finance/FinanceDashboardView/FinanceDashboardViewModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QGuiApplication>
#include <QTimer>

#include "Managers/BudgetRules.h"
#include "Managers/Currency.h"
#include "Managers/LocalizationManager.h"
#include "Models/AppAlert.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/MonotonicClock.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Views/Finance/DashboardTutorialOverlayModel.h"
#include "Views/Finance/FinanceDashboardView/DashboardAlerts.h"
#include "Views/Finance/FinanceDashboardView/DashboardAssistantController.h"
#include "Views/Finance/FinanceDashboardView/DashboardDocumentsController.h"
#include "Views/Finance/FinanceDashboardView/DashboardDefaultCategories.h"
#include "Views/Finance/FinanceDashboardView/DashboardLayoutController.h"
#include "Views/Finance/FinanceDashboardView/DashboardServices.h"
#include "Views/Finance/FinanceDashboardView/DashboardSummaryFigures.h"
#include "Views/Finance/FinanceDashboardView/FinanceDashboardViewModelTask.h"
#include "Views/Shell/AssistantInputState.h"
#include "Views/Shell/ShellNotifications.h"

namespace {

AppSettings& settings()
{
    return AppSettings::shared();
}

// The record types whose changes move the figures.
const QStringList& financeEntities()
{
    // FinanceObjective and AppAlert are left out: refetch reloads them, but they don't raise the
    // store revision and so cause no recompute.
    static const QStringList names {
        QStringLiteral("FinanceTransaction"),
        QStringLiteral("FinanceAccount"),
        QStringLiteral("VariableRecurringExpense"),
        QStringLiteral("TransactionCategory"),
        QStringLiteral("Budget"),
    };
    return names;
}

// A keyed 64-bit hasher (FNV-style over a fixed key, eight bytes a step, finished with a 64-bit mixer). The key and
// the encoding are fixed, so equal records give equal values in every run.
class RecordHasher {
public:
    RecordHasher()
    {
        static constexpr char key[] = "cofrelo-dashboard-signature-1";
        // Changing the key changes every signature, so the liquidity hash kept in the settings
        // would no longer match and hasLiquidityChanges would answer true.
        bytes(key, sizeof key - 1);
    }
    // Eight bytes a step, then the remaining bytes one at a time.
    void bytes(const void* data, size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            quint64 word;
            // memcpy reads the word at any alignment. Ten bytes make one step of eight and two
            // single steps.
            std::memcpy(&word, p + i, 8);
            m_state ^= word;
            m_state *= 0x100000001b3ULL;
            // Multiplication carries only towards higher bits; the shift brings their influence
            // back down to the low ones.
            m_state ^= m_state >> 29;
        }
        for (; i < size; ++i) {
            m_state ^= p[i];
            m_state *= 0x100000001b3ULL;
        }
    }
    // The typed methods feed a tag before their value, so values of different types with equal
    // bytes still hash differently.
    void tag(unsigned char t) { bytes(&t, 1); }
    void integer(qint64 v) { tag('i'); bytes(&v, sizeof v); }
    void real(double v)
    {
        tag('d');
        if (v == 0)
            v = 0; // one encoding for 0 and -0
        bytes(&v, sizeof v);
    }
    void boolean(bool v) { tag(v ? 'T' : 'F'); }
    void text(const QString& s)
    {
        tag('s');
        // The length keeps neighbouring texts apart: "ab", "c" and "a", "bc" feed the same
        // characters, but the lengths 2, 1 and 1, 2.
        integer(s.size());
        bytes(s.constData(), size_t(s.size()) * sizeof(QChar));
    }
    void uuid(const QUuid& id)
    {
        tag('u');
        // The id is hashed as raw memory. A larger object would bring in extra bytes that could
        // differ between equal ids.
        static_assert(sizeof(QUuid) == 16);
        bytes(&id, sizeof id);
    }
    void date(Date d) { real(d.timeIntervalSinceReferenceDate()); }
    template<class T, class F>
    void optional(const std::optional<T>& v, F feed)
    {
        // Absent and zero stay distinct: nullopt feeds only '0', while a present 0.0 feeds '1' and
        // then the number.
        if (!v) {
            tag('0');
            return;
        }
        tag('1');
        feed(*v);
    }
    void texts(const QStringList& list)
    {
        tag('l');
        integer(list.size());
        for (const QString& s : list)
            text(s);
    }
    qint64 finish() const
    {
        // Works on a copy, so the state stays as it was. The final mixing matters because callers
        // add these results up, and poorly spread values would cancel out more easily in a sum.
        quint64 z = m_state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        return qint64(z);
    }

private:
    quint64 m_state = 0xcbf29ce484222325ULL;
};

// Count of records plus each record's value, wrapping.
template<class T, class F>
qint64 listSignature(const QList<T*>& records, F feed)
{
    // Addition makes the result independent of the fetch order: two records give 2 + h1 + h2
    // either way round. The sum is unsigned because its overflow wraps, whereas signed overflow is
    // undefined.
    quint64 total = quint64(records.size());
    for (const T* record : records) {
        RecordHasher h;
        feed(h, *record);
        total += quint64(h.finish());
    }
    return qint64(total);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

qint64 simulationHash(const QHash<SimulationKey, SimulatedAmount>& payments)
{
    // The entries are summed because QHash has no fixed iteration order; hashing them in sequence
    // could give equal contents different values.
    quint64 total = quint64(payments.size());
    for (auto it = payments.cbegin(); it != payments.cend(); ++it) {
        RecordHasher h;
        h.uuid(it.key().accountId);
        h.integer(it.key().year);
        h.integer(it.key().month);
        h.text(QString::fromStdString(it.value().str()));
        total += quint64(h.finish());
    }
    return qint64(total);
}

} // namespace

// The values the change observers compare between two looks at the screen.
struct FinanceDashboardViewModel::Observed {
    // Records are remembered as hashes, not pointers, because a live record changes in place and
    // an old pointer would show the new value.
    qint64 transactions = 0;
    qint64 accounts = 0;
    qint64 variableExpenses = 0;
    qint64 budgets = 0;
    QString categories;
    Date selectedMonth;
    bool showVariableEstimates = true;
    bool includeVariableIncome = false;
    QHash<SimulationKey, SimulatedAmount> simulatedPayments;
    AccountingBasis basis = AccountingBasis::cash;
    // Holds the card index instead of the raw progress, so a drag that stays on one card doesn't
    // filter the list again.
    qint64 cardIndex = -1;
    QString searchText;
    std::optional<TransactionType> filter;
    bool isTabActive = true;
    Step homeTutorialStep = Step::chooseBasis;
    bool hasPending = false;
    qint64 storeRevision = 0;
    QString baseCurrencyCode;
};

FinanceDashboardViewModel::FinanceDashboardViewModel(QObject* parent)
    : QObject(parent)
{
    // Without a container the context stays null: the lists remain empty, and refetch,
    // connectStore and the automation pass return at once.
    if (ModelContainer* container = FinanceContainerProvider::sharedContainer())
        m_context = &container->mainContext();
    init();
}

FinanceDashboardViewModel::FinanceDashboardViewModel(ModelContext& context, QObject* parent)
    : QObject(parent)
    , m_context(&context)
{
    init();
}

// Defined here because Observed is complete only in this file, and deleting m_lastObserved needs
// the full type.
FinanceDashboardViewModel::~FinanceDashboardViewModel() = default;

void FinanceDashboardViewModel::init()
{
    // A single reading of the clock feeds all the dates below, so they can't fall on two sides of
    // midnight.
    const Date now = Date::now();
    const Calendar cal = Calendar::current();
    const Date monthStart = cal.startOfMonth(now);
    // Must exist before the connect and the first observe() below, which both dereference it.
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
    m_documents = new DashboardDocumentsController(this);
    m_documents->setScreen(this);
    m_assistant = new DashboardAssistantController(this);
    m_assistant->setScreen(this);

    m_automationPass = new QTimer(this);
    // appear starts it and disappear stops it, so leaving the screen within the delay skips the
    // pass.
    m_automationPass->setSingleShot(true);
    connect(m_automationPass, &QTimer::timeout, this, &FinanceDashboardViewModel::runAutomationPass);
    m_variableIncomeCollapseTask = new QTimer(this);
    m_variableIncomeCollapseTask->setSingleShot(true);
    // A coarse timer, Qt's default, may fire a few percent early. The slot ignores a wake more
    // than a millisecond early and doesn't restart the timer, so the text would stay open.
    m_variableIncomeCollapseTask->setTimerType(Qt::PreciseTimer);
    connect(m_variableIncomeCollapseTask, &QTimer::timeout, this, &FinanceDashboardViewModel::collapseVariableIncomeTextIfDue);

    // The initial load fills the lists without a signal or a new revision. The two extra names are
    // needed because financeEntities lacks them.
    refetch(financeEntities() + QStringList { QStringLiteral("FinanceObjective"), QStringLiteral("AppAlert") }, true);
    connectStore();

    // The dashboard totals are settings too, so a change of any key announces the figures as well
    // as the preferences.
    connect(&settings(), &AppSettings::changed, this, [this](AppSettings::Key) {
        emit preferencesChanged();
        emit figuresChanged();
        emit tutorialChanged();
        scheduleObserverCheck();
    });
    connect(m_simulation.get(), &SimulationEnvironment::changed, this, &FinanceDashboardViewModel::scheduleObserverCheck);
    // Under a plain QCoreApplication the cast gives null, and the scene phase changes only through
    // direct calls.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { setScenePhaseActive(state == Qt::ApplicationActive); });
    }

    auto& center = NotificationCenter::shared();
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

    // Taken after the first fetch, so the loaded records don't count as a user's edit. Checks
    // queued earlier in init run only after it returns, when this value exists.
    m_lastObserved = std::make_unique<Observed>(observe());
}

// --- Store ---

void FinanceDashboardViewModel::connectStore()
{
    if (!m_context)
        return;
    connect(m_context, &ModelContext::objectsDidChange, this, [this](const QStringList& names) {
        refetch(names, false);
    });
    // The lists hold plain pointers to the context's records, so they are emptied with it. The
    // null context turns later refetches and automation passes into no-ops.
    connect(m_context, &QObject::destroyed, this, [this] {
        m_context = nullptr;
        m_allTransactions.clear();
        m_allAccounts.clear();
        m_variableExpenses.clear();
        m_allCategories.clear();
        m_budgets.clear();
        m_allObjectives.clear();
        m_storedAlerts.clear();
    });
}

void FinanceDashboardViewModel::refetch(const QStringList& names, bool initial)
{
    if (!m_context)
        return;
    bool relevant = false;
    for (const QString& name : names) {
        // Just the named types are fetched again; the other lists keep their content.
        if (name == QLatin1String("FinanceTransaction"))
            m_allTransactions = m_context->fetch<FinanceTransaction>();
        else if (name == QLatin1String("FinanceAccount"))
            m_allAccounts = m_context->fetch<FinanceAccount>();
        else if (name == QLatin1String("VariableRecurringExpense"))
            m_variableExpenses = m_context->fetch<VariableRecurringExpense>();
        else if (name == QLatin1String("TransactionCategory"))
            m_allCategories = m_context->fetch<TransactionCategory>();
        else if (name == QLatin1String("Budget"))
            m_budgets = m_context->fetch<Budget>();
        else if (name == QLatin1String("FinanceObjective"))
            m_allObjectives = m_context->fetch<FinanceObjective>();
        else if (name == QLatin1String("AppAlert")) {
            m_storedAlerts = m_context->fetch<AppAlert>();
            // Newest first. Alerts with equal dates keep the order in which they were fetched.
            std::stable_sort(m_storedAlerts.begin(), m_storedAlerts.end(), [](const AppAlert* a, const AppAlert* b) {
                return a->creationDate.timeIntervalSinceReferenceDate() > b->creationDate.timeIntervalSinceReferenceDate();
            });
        }
        relevant = relevant || financeEntities().contains(name);
    }
    if (initial)
        return;
    // Raised even if no hash moves, because the field hashes don't cover every property of a
    // record. The observer check compares this number and recomputes.
    if (relevant)
        ++m_storeRevision;
    emit stateChanged();
    scheduleObserverCheck();
}

// --- Preferences ---

AccountingBasis FinanceDashboardViewModel::basis() const
{
    // Text that names no basis counts as cash.
    return AccountingBasis::fromRawValue(settings().dashboardAccountingBasis()).value_or(AccountingBasis::cash);
}

void FinanceDashboardViewModel::setBasis(AccountingBasis basis)
{
    // Compares with what is stored, not with basis(), which also answers cash when the stored text
    // is unreadable. Comparing with basis() would then skip saving an explicit choice of cash.
    if (settings().storedText(AppSettings::Key::dashboardAccountingBasis) == basis.rawValue())
        return;
    settings().setDashboardAccountingBasis(basis.rawValue());
}

void FinanceDashboardViewModel::setBasisRaw(const QString& raw)
{
    if (const auto value = AccountingBasis::fromRawValue(raw))
        setBasis(*value);
}

QString FinanceDashboardViewModel::baseCurrencyCode() const
{
    return Currency::baseCurrencyCode();
}

QString FinanceDashboardViewModel::appThemeColor() const
{
    return settings().appThemeColor();
}

bool FinanceDashboardViewModel::showVariableEstimates() const
{
    return settings().showVariableEstimates();
}

bool FinanceDashboardViewModel::includeVariableIncomeInAccrual() const
{
    return settings().includeVariableIncomeInAccrual();
}

void FinanceDashboardViewModel::setIncludeVariableIncomeInAccrual(bool include)
{
    settings().setIncludeVariableIncomeInAccrual(include);
}

// These getters hold no copy, so the settings handler in init is what tells the view that a value
// changed.
double FinanceDashboardViewModel::totalIncome() const { return settings().dashTotalIncome(); }
double FinanceDashboardViewModel::totalExpense() const { return settings().dashTotalExpense(); }
double FinanceDashboardViewModel::totalVariableEstimate() const { return settings().dashTotalVariableEstimate(); }
double FinanceDashboardViewModel::pendingIncome() const { return settings().dashPendingIncome(); }
double FinanceDashboardViewModel::pendingExpense() const { return settings().dashPendingExpense(); }
double FinanceDashboardViewModel::currentLiquidity() const { return settings().dashCurrentLiquidity(); }
QByteArray FinanceDashboardViewModel::liquidityAlertsData() const { return settings().liquidityAlertsData(); }
double FinanceDashboardViewModel::lastLiquidityCheckDate() const { return settings().lastLiquidityCheckDate(); }
QString FinanceDashboardViewModel::lastLiquidityCheckHash() const { return settings().lastLiquidityCheckHash(); }
double FinanceDashboardViewModel::lastUserFinancialEditDate() const { return settings().lastUserFinancialEditDate(); }
double FinanceDashboardViewModel::firstFinancialActivityDate() const { return settings().firstFinancialActivityDate(); }
QByteArray FinanceDashboardViewModel::dismissedAlertIdsData() const { return settings().dismissedAlertIds(); }
QString FinanceDashboardViewModel::lastLiquidityModelUsed() const { return settings().lastLiquidityModelUsed(); }
bool FinanceDashboardViewModel::hasSeenHomeTutorial() const { return settings().hasSeenHomeTutorial(); }
void FinanceDashboardViewModel::setHasSeenHomeTutorial(bool seen) { settings().setHasSeenHomeTutorial(seen); }
bool FinanceDashboardViewModel::hasSeenPendingSectionTutorial() const { return settings().hasSeenPendingSectionTutorial(); }
void FinanceDashboardViewModel::setHasSeenPendingSectionTutorial(bool seen) { settings().setHasSeenPendingSectionTutorial(seen); }
bool FinanceDashboardViewModel::hasSeenFirstAlertDismissalTutorial() const { return settings().hasSeenFirstAlertDismissalTutorial(); }
void FinanceDashboardViewModel::setHasSeenFirstAlertDismissalTutorial(bool seen) { settings().setHasSeenFirstAlertDismissalTutorial(seen); }

// --- Screen input and phase ---

void FinanceDashboardViewModel::setTabActive(bool active)
{
    if (m_isTabActive == active)
        return;
    m_isTabActive = active;
    emit tabActiveChanged();
    emit stateChanged();
    // The check compares only start and end states: leaving the tab and returning before it runs
    // emits no tabActivated.
    scheduleObserverCheck();
}

void FinanceDashboardViewModel::setScenePhaseActive(bool active)
{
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
    // On the accrual basis the chosen period survives a stay in the background.
    if (basis() != AccountingBasis::cash)
        return;
    // Back in the foreground on money at hand: the period is the current month up to now,
    // also when a custom range was shown.
    const Date now = Date::now();
    const Date monthStart = Calendar::current().startOfMonth(now);
    // If March was shown and the app returns on 2 April, 1 March differs from 1 April and the
    // period becomes 1 April up to now. With the current month shown and no range, nothing is
    // recomputed.
    if (m_selectedMonth != monthStart || m_isDateRangeMode) {
        m_startDate = monthStart;
        m_endDate = now;
        m_isDateRangeMode = false;
        setSelectedMonth(monthStart);
        emit periodChanged();
        calculateDerivedData();
    }
}

// --- Signatures ---

qint64 FinanceDashboardViewModel::transactionsHash() const
{
    // A field fed here does more than trigger a recompute: its change makes evaluateObservers
    // record a financial edit and sync the alerts. A change to a field left out reaches the
    // figures only through the store revision. Adding or reordering fields changes the hash of
    // unchanged records, so the stored liquidity hash stops matching.
    return listSignature(m_allTransactions, [](RecordHasher& h, const FinanceTransaction& t) {
        h.uuid(t.id);
        h.real(t.totalAmount);
        h.date(t.date);
        h.optional(t.scheduledDate, [&](Date d) { h.date(d); });
        h.text(t.typeRaw);
        h.text(t.title);
        h.boolean(t.isFixed);
        h.integer(t.installments);
        h.optional(t.endDate, [&](Date d) { h.date(d); });
        h.boolean(t.isConfirmedOccurrence);
        h.optional(t.isActive, [&](bool b) { h.boolean(b); });
        h.optional(t.isCompleted, [&](bool b) { h.boolean(b); });
        h.optional(t.hiddenDates, [&](const QStringList& l) { h.texts(l); });
        h.optional(t.recurrenceFrequencyRaw, [&](const QString& s) { h.text(s); });
        h.optional(t.countImmediately, [&](bool b) { h.boolean(b); });
        h.optional(t.advancedPaymentsTotal, [&](double v) { h.real(v); });
        h.optional(t.originalAmount, [&](double v) { h.real(v); });
        h.optional(t.destinationAmount, [&](double v) { h.real(v); });
    });
}

qint64 FinanceDashboardViewModel::accountsHash() const
{
    // Name, colour and icon are included, so a purely visual change to an account also counts as a
    // financial edit.
    return listSignature(m_allAccounts, [](RecordHasher& h, const FinanceAccount& a) {
        h.uuid(a.id);
        h.text(a.name);
        h.real(a.initialBalance);
        h.optional(a.creditLimit, [&](double v) { h.real(v); });
        h.text(a.typeRaw);
        h.optional(a.statementDay, [&](int v) { h.integer(v); });
        h.optional(a.paymentDay, [&](int v) { h.integer(v); });
        h.optional(a.annualInterestRate, [&](double v) { h.real(v); });
        h.text(a.colorHex);
        h.text(a.icon);
        h.boolean(a.isHidden);
        h.text(a.currencyCode);
        h.boolean(a.yieldEnabled);
        h.optional(a.yieldRate, [&](double v) { h.real(v); });
    });
}

qint64 FinanceDashboardViewModel::variableExpensesHash() const
{
    return listSignature(m_variableExpenses, [](RecordHasher& h, const VariableRecurringExpense& v) {
        h.uuid(v.id);
        h.text(v.name);
        h.real(v.estimatedMonthlyAmount);
        h.optional(v.hiddenMonths, [&](const QStringList& l) { h.texts(l); });
        h.text(v.movementTypeRaw);
    });
}

qint64 FinanceDashboardViewModel::budgetsHash() const
{
    return listSignature(m_budgets, [](RecordHasher& h, const Budget& b) {
        const TransactionCategory* category = b.category.get();
        h.uuid(b.id);
        h.real(b.monthlyLimit);
        // A budget without a category feeds two absent marks. The name is hashed beside the id, so
        // renaming a category changes the budgets' value as well.
        h.optional(category ? std::optional<QUuid>(category->id) : std::nullopt, [&](const QUuid& id) { h.uuid(id); });
        h.optional(category ? std::optional<QString>(category->name) : std::nullopt, [&](const QString& s) { h.text(s); });
    });
}

QString FinanceDashboardViewModel::categoriesSignature() const
{
    QStringList parts;
    parts.reserve(m_allCategories.size());
    for (const TransactionCategory* c : m_allCategories) {
        // Joined in fetch order, so a different order changes this text, unlike the summed hashes.
        parts.append(Text::uuidString(c->id) + QLatin1Char('-') + c->icon + QLatin1Char('-') + c->colorHex + QLatin1Char('-')
            + c->name);
    }
    return parts.join(QLatin1Char('|'));
}

bool FinanceDashboardViewModel::hasLiquidityChanges() const
{
    // Zero means that no check has been recorded yet, so there is nothing to compare with.
    if (lastLiquidityCheckDate() == 0)
        return true;
    return liquidityDataSignature() != lastLiquidityCheckHash();
}

QString FinanceDashboardViewModel::liquidityDataSignature() const
{
    // The hashes are signed and may start with a minus, so '_' separates them, as in 12_-7_3.
    // Budgets and categories are absent, so editing them alone doesn't call for a new liquidity
    // check.
    return QString::number(transactionsHash()) + QLatin1Char('_') + QString::number(accountsHash()) + QLatin1Char('_')
        + QString::number(variableExpensesHash());
}

QString FinanceDashboardViewModel::inputSignature() const
{
    // The range ends are reduced to the start of their day below: an end date at 09:00 and one at
    // 17:30 of the same day give the same signature.
    const Calendar cal = Calendar::current();
    const QStringList parts {
        QString::number(transactionsHash()),
        QString::number(accountsHash()),
        QString::number(variableExpensesHash()),
        QString::number(budgetsHash()),
        categoriesSignature(),
        DashboardDerived::secondsText(m_selectedMonth),
        basis().rawValue(),
        boolText(showVariableEstimates()),
        boolText(includeVariableIncomeInAccrual()),
        boolText(m_isDateRangeMode),
        DashboardDerived::secondsText(cal.startOfDay(m_startDate)),
        DashboardDerived::secondsText(cal.startOfDay(m_endDate)),
        QString::number(simulationHash(m_simulation->simulatedPayments())),
        m_pendingTargetAccountId ? Text::uuidString(*m_pendingTargetAccountId) : QString(),
        // Edits the field hashes leave out (a movement moved to another account, a variable
        // item's dates) still reach the figures through the store's revision; the base
        // currency changes every converted total.
        QString::number(m_storeRevision),
        baseCurrencyCode(),
    };
    return parts.join(QLatin1Char('_'));
}

// --- Recompute ---

void FinanceDashboardViewModel::recordUserFinancialEdit()
{
    const double now = Date::now().timeIntervalSince1970();
    // Set once, while the stored value is still 0, and only if there is an account or a movement;
    // an edit that leaves both lists empty doesn't start the count.
    if (firstFinancialActivityDate() == 0 && (!m_allAccounts.isEmpty() || !m_allTransactions.isEmpty()))
        settings().setFirstFinancialActivityDate(now);
    settings().setLastUserFinancialEditDate(now);
    m_alerts->syncAlertsToDB();
}

int FinanceDashboardViewModel::totalAlertsCount() const
{
    return m_alerts->totalAlertsCount();
}

QString FinanceDashboardViewModel::mainHeaderAmountText() const
{
    return DashboardDerived::mainHeaderAmountText(derivedInput());
}

// --- Appearance ---

void FinanceDashboardViewModel::schedule(int milliseconds, std::function<void()> step)
{
    // With a scale of 0.1, a step of 1000 ms runs after 100 ms. With 0 it still waits for the
    // event loop and never runs inside the caller. Destroying the screen cancels it.
    QTimer::singleShot(int(std::lround(milliseconds * m_delayScale)), this, std::move(step));
}

void FinanceDashboardViewModel::appear()
{
    m_lastHandledBasis = basis();
    if (basis() == AccountingBasis::cash) {
        const Date now = Date::now();
        const Date monthStart = Calendar::current().startOfMonth(now);
        // On the cash basis, appearing returns to the current month and leaves a custom range. On
        // accrual the period stays as it was.
        if (m_selectedMonth != monthStart || m_isDateRangeMode) {
            m_selectedMonth = monthStart;
            m_startDate = monthStart;
            m_endDate = now;
            m_isDateRangeMode = false;
            emit periodChanged();
            scheduleObserverCheck();
        }
    }
    if (!m_hasPerformedInitialSetup && m_context) {
        // Set before the work, so it runs once per view model. Without a context the flag stays
        // false, and a later appearance with one can still do the setup.
        m_hasPerformedInitialSetup = true;
        deduplicateBudgetsAndCleanup();
        FinanceManager::shared().cleanAndDeduplicateBudgetsAndCategories(*m_context);
        // Comes after both cleanups, so the defaults are decided on the cleaned store.
        DashboardDefaultCategories::createIfNeeded(*m_context);
    }
    // Follows the setup, so the figures include its changes, and precedes the alerts' first check.
    calculateDerivedData();
    m_alerts->firstAppearanceCheck();
    if (!hasSeenHomeTutorial())
        schedule(1000, [this] { startHomeTutorial(); });
    // Starting a running timer restarts it, so two appearances in quick succession lead to one
    // pass.
    m_automationPass->start(int(std::lround(250 * m_delayScale)));
}

void FinanceDashboardViewModel::disappear()
{
    m_automationPass->stop();
}

void FinanceDashboardViewModel::runAutomationPass()
{
    // The context may have been destroyed during the delay.
    if (!m_context)
        return;
    FinanceManager& engine = FinanceManager::shared();
    engine.processAutoConfirmations(m_context->fetch<FinanceTransaction>(), *m_context);
    // The movements are fetched again, not reused from the line above, so the yields see what the
    // confirmations changed.
    engine.checkAndApplyPendingYields(m_context->fetch<FinanceAccount>(), m_context->fetch<FinanceTransaction>(), *m_context);
}

// --- Carousel, search, panel ---

void FinanceDashboardViewModel::setCarouselProgress(double progress)
{
    // NaN never equals itself, so the equality test alone would let it through every time.
    if (!std::isfinite(progress) || m_carouselProgress == progress)
        return;
    m_carouselProgress = progress;
    emit carouselChanged();
    scheduleObserverCheck();
}

FinanceAccount* FinanceDashboardViewModel::activeDashboardAccount() const
{
    return MovementList::activeAccount(m_carouselProgress, m_sortedDashboardAccounts);
}

void FinanceDashboardViewModel::handleSpotlightAccountNotification(const Notification& notification)
{
    QString text;
    // The id comes as the notification's object or under accountId. A text object takes
    // precedence, and userInfo isn't consulted even if that text is no id.
    if (notification.object.typeId() == QMetaType::QString)
        text = notification.object.toString();
    else if (const QVariant value = notification.userInfo.value(QStringLiteral("accountId")); value.typeId() == QMetaType::QString)
        text = value.toString();
    else
        return;
    const QUuid id = QUuid::fromString(text);
    // QUuid also reads the braced form of 38 characters; the length test admits only the plain
    // hyphenated form of 36.
    if (id.isNull() || text.size() != 36)
        return;
    resetDashboardSubviews();
    for (qsizetype i = 0; i < m_sortedDashboardAccounts.size(); ++i) {
        if (m_sortedDashboardAccounts.at(i)->id == id) {
            // The index is captured now and applied after the reset's signals have gone out.
            // Progress equals the index, so the first account lies at 0.
            schedule(50, [this, i] { setCarouselProgress(double(i)); });
            return;
        }
    }
    // The account isn't in the list yet, so the id waits. It is part of inputSignature, so a
    // recompute can tell this state from the one before.
    m_pendingTargetAccountId = id;
}

void FinanceDashboardViewModel::setSearchText(const QString& text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    emit searchTextChanged();
    scheduleObserverCheck();
}

void FinanceDashboardViewModel::setSearchActive(bool active)
{
    if (m_isSearchActive == active)
        return;
    m_isSearchActive = active;
    // The flag falls first and searchActiveChanged comes last, so its listeners already find the
    // text empty and the focus gone.
    if (!active) {
        setSearchFocused(false);
        setSearchText(QString());
    }
    emit searchActiveChanged();
}

void FinanceDashboardViewModel::setSearchFocused(bool focused)
{
    if (m_isSearchFocused == focused)
        return;
    m_isSearchFocused = focused;
    emit searchFocusedChanged();
}

void FinanceDashboardViewModel::setSelectedFilter(std::optional<TransactionType> filter)
{
    if (m_selectedFilter == filter)
        return;
    m_selectedFilter = filter;
    emit selectedFilterChanged();
    scheduleObserverCheck();
}

void FinanceDashboardViewModel::setSelectedFilterRaw(const QString& raw)
{
    // Text that names no type clears the filter.
    setSelectedFilter(TransactionType::fromRawValue(raw));
}

void FinanceDashboardViewModel::setWhiteSectionExpanded(bool expanded)
{
    if (m_isWhiteSectionExpanded == expanded)
        return;
    m_isWhiteSectionExpanded = expanded;
    isHeaderSticky = expanded;
    isHeaderCollapsed = expanded;
    isScrollingDown = false;
    AssistantInputState::shared().setForceInline(false);
    if (!expanded) {
        setSearchActive(false);
        // Cleared separately because setSearchActive returns early when no search was active, yet
        // text or focus may still be set.
        setSearchText(QString());
        setSearchFocused(false);
        if (m_showingAccountPickerDropdown) {
            m_showingAccountPickerDropdown = false;
            emit showingAccountPickerDropdownChanged();
        }
    }
    emit stateChanged();
}

double FinanceDashboardViewModel::dynamicStickyHeaderMargin() const
{
    if (!m_isWhiteSectionExpanded)
        return 0;
    // A height of 50 or less is not used as a measurement, and the fixed margins below apply. A
    // measured 120 gives 134.
    if (stickyHeaderHeight > 50)
        return stickyHeaderHeight + 14;
    return isScrollingDown ? 134 : 184;
}

bool FinanceDashboardViewModel::isCardsMotionActive() const
{
    // The cards move only while nothing covers them. A new sheet or subpage needs its own term
    // here, or the motion goes on behind it.
    return m_isTabActive && m_scenePhaseActive && !m_isWhiteSectionExpanded && !showingCategoryExpenses && !m_showingBudgets
        && !transactionConfig && !accountConfig && !objectiveConfig && !showingAddAccount && !accountToEdit
        && !accountForDiscrepancy && !showingAlertsModal && !m_documents->isCapturePresented() && !selectedCategoryData
        && !showingMonthPicker && !m_selectedTransaction && !m_selectedOccurrence && !m_selectedBreakdown && !breakdownSheetType
        && !showSimulationSheet;
}

// --- Variable income pill ---

void FinanceDashboardViewModel::toggleVariableIncome()
{
    // Stops the collapse left from an earlier tap, which would otherwise close the text too soon
    // after this one.
    m_variableIncomeCollapseTask->stop();
    setIncludeVariableIncomeInAccrual(!includeVariableIncomeInAccrual());
    m_showVariableIncomeText = true;
    emit stateChanged();
    calculateDerivedData();
    // The deadline is on the monotonic clock, so setting the system time can't shift it. A tap at
    // 10.0 s with scale 1 is due at 12.4 s; a wake at 12.3995 s leaves 0.0005 s, within the slack,
    // and collapses the text.
    m_variableIncomeCollapseAt = MonotonicClock::seconds() + 2.4 * m_delayScale;
    m_variableIncomeCollapseTask->start(int(std::lround(2400 * m_delayScale)));
}

void FinanceDashboardViewModel::collapseVariableIncomeTextIfDue()
{
    // A timer may wake a little early; a millisecond's slack.
    const double remaining = m_variableIncomeCollapseAt - MonotonicClock::seconds();
    if (!m_showVariableIncomeText || remaining > 0.001)
        return;
    m_showVariableIncomeText = false;
    emit stateChanged();
}

// --- Detail selections ---

void FinanceDashboardViewModel::setSelectedTransaction(FinanceTransaction* transaction)
{
    m_selectedTransaction = transaction;
    notifyPresentationChanged();
}

bool FinanceDashboardViewModel::selectOccurrenceForDetail(const VirtualTransaction& occurrence)
{
    // An occurrence with no stored movement behind it has no detail to show; the current selection
    // stays as it is.
    if (!occurrence.originalTransaction)
        return false;
    m_selectedOccurrence = occurrence;
    notifyPresentationChanged();
    return true;
}

void FinanceDashboardViewModel::setSelectedTDCPaymentBreakdown(const std::optional<TDCPaymentBreakdown>& breakdown)
{
    m_selectedBreakdown = breakdown;
    notifyPresentationChanged();
}

void FinanceDashboardViewModel::closeTransactionDetail()
{
    m_selectedTransaction = nullptr;
    notifyPresentationChanged();
    // The figures are renewed on closing without waiting for a store change to be noticed.
    calculateDerivedData();
}

void FinanceDashboardViewModel::closeOccurrenceDetail()
{
    m_selectedOccurrence.reset();
    notifyPresentationChanged();
    calculateDerivedData();
}

void FinanceDashboardViewModel::closePaymentBreakdown()
{
    m_selectedBreakdown.reset();
    notifyPresentationChanged();
    calculateDerivedData();
}

QString FinanceDashboardViewModel::breakdownSheetTypeRaw() const
{
    if (!breakdownSheetType)
        return {};
    return *breakdownSheetType == DashboardBreakdownType::income ? QStringLiteral("income") : QStringLiteral("expense");
}

void FinanceDashboardViewModel::setBreakdownSheetTypeRaw(const QString& raw)
{
    // Takes the same two words that breakdownSheetTypeRaw returns; other text, including its empty
    // answer, closes the sheet.
    if (raw == QLatin1String("income"))
        breakdownSheetType = DashboardBreakdownType::income;
    else if (raw == QLatin1String("expense"))
        breakdownSheetType = DashboardBreakdownType::expense;
    else
        breakdownSheetType.reset();
    notifyPresentationChanged();
}

// --- Return to root ---

void FinanceDashboardViewModel::notifyPresentationChanged()
{
    // Inside a batch the signal is held back and only remembered. The caller that opened the batch
    // has to notify when it ends.
    if (m_presentationBatch > 0) {
        m_presentationPending = true;
        return;
    }
    emit presentationChanged();
    scheduleObserverCheck();
}

void FinanceDashboardViewModel::dismissAllSheets()
{
    // One presentation signal for the whole return.
    ++m_presentationBatch;
    // This call and the documents' dismissal below may notify through the screen; the open batch
    // absorbs that.
    m_assistant->dismissAIKeyboard();
    showSimulationSheet = false;
    // An editor with unsaved input survives a link, a widget or an intent.
    if (!editorHasUnsavedChanges) {
        transactionConfig.reset();
        showingAddAccount = false;
        accountToEdit = nullptr;
    }
    showingAlertsModal = false;
    m_documents->dismissPresentations();
    showingCalculationExplanation = false;
    selectedCategoryData.reset();
    showingMonthPicker = false;
    m_selectedTransaction = nullptr;
    m_selectedOccurrence.reset();
    m_selectedBreakdown.reset();
    showingHiddenVariables = false;
    showingAccountDeleteAlert = false;
    // Lowered before the notification, which would otherwise hold itself back. If an outer batch
    // is still open, the call marks the change as pending again and leaves the signal to that
    // batch.
    --m_presentationBatch;
    m_presentationPending = false;
    notifyPresentationChanged();
    emit sheetsDismissed();
}

void FinanceDashboardViewModel::setShowingBudgets(bool showing)
{
    if (m_showingBudgets == showing)
        return;
    m_showingBudgets = showing;
    emit showingBudgetsChanged();
    scheduleObserverCheck();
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
    selectedAccountForDetail = nullptr;
    showingCategoryExpenses = false;
    setShowingBudgets(false);
    showExpandedCards = false;
    setWhiteSectionExpanded(false);
    // Repeated here because setWhiteSectionExpanded returns early when the section was already
    // collapsed, leaving the search untouched.
    setSearchFocused(false);
    setSearchText(QString());
    setSelectedFilter(std::nullopt);
    emit stateChanged();
    dismissAllSheets();
}

void FinanceDashboardViewModel::dismissToHomeDashboard()
{
    resetDashboardSubviews();
    // Forgets an account link that is still waiting, so it can't override the return home. The
    // position -1 lies one before the first account's card at 0.
    m_pendingTargetAccountId.reset();
    setCarouselProgress(-1);
}

// --- Change observers ---

void FinanceDashboardViewModel::scheduleObserverCheck()
{
    // Requests made before the check runs merge into one: clearing the text and the filter in the
    // same reset hashes the records once, not twice.
    if (m_observerCheckQueued)
        return;
    m_observerCheckQueued = true;
    // Queued even on the same thread, so the check sees the state after the caller has finished
    // all its changes, not halfway through.
    QMetaObject::invokeMethod(this, [this] { evaluateObservers(); }, Qt::QueuedConnection);
}

FinanceDashboardViewModel::Observed FinanceDashboardViewModel::observe() const
{
    Observed o;
    // The hashes walk every loaded record, so the cost of a check grows with the store. A value
    // that should trigger a reaction must be added to Observed, filled here and compared in
    // evaluateObservers.
    o.transactions = transactionsHash();
    o.accounts = accountsHash();
    o.variableExpenses = variableExpensesHash();
    o.budgets = budgetsHash();
    o.categories = categoriesSignature();
    o.selectedMonth = m_selectedMonth;
    o.showVariableEstimates = showVariableEstimates();
    o.includeVariableIncome = includeVariableIncomeInAccrual();
    o.simulatedPayments = m_simulation->simulatedPayments();
    o.basis = basis();
    o.cardIndex = DashboardLayoutController::cardIndex(m_carouselProgress);
    o.searchText = m_searchText;
    o.filter = m_selectedFilter;
    o.isTabActive = m_isTabActive;
    o.homeTutorialStep = m_homeTutorialStep;
    o.hasPending = hasPendingTransactions();
    o.storeRevision = m_storeRevision;
    o.baseCurrencyCode = baseCurrencyCode();
    return o;
}

void FinanceDashboardViewModel::evaluateObservers()
{
    // Cleared before the reactions below, so a change they make queues another check instead of
    // being swallowed.
    m_observerCheckQueued = false;
    const Observed now = observe();
    // A copy, because the stored value is replaced at once. With the new state stored before any
    // reaction, whatever a reaction changes shows up as a difference in the next check.
    const Observed old = *m_lastObserved;
    *m_lastObserved = now;

    // The layout's own observers: the basis hand-off and the period's direction and memory.
    if (now.basis != old.basis)
        handleBasisTransition(now.basis);
    if (now.selectedMonth != old.selectedMonth) {
        const double a = old.selectedMonth.timeIntervalSinceReferenceDate();
        // Read live and not from `now`, so a month moved by the basis hand-off above is taken into
        // account. Going from 1 March to 1 April gives direction 1, the way back gives -1.
        const double b = m_selectedMonth.timeIntervalSinceReferenceDate();
        if (b != a) {
            m_monthTransitionDirection = b > a ? 1 : -1;
            emit periodChanged();
        }
        // Only accrual remembers its month; months shown on the cash basis don't overwrite it.
        if (isAccrual())
            m_compromisosSelectedMonth = m_selectedMonth;
    }

    // Budgets and categories are not part of this: changing them recomputes the figures but isn't
    // recorded as a financial edit.
    const bool edited = now.transactions != old.transactions || now.accounts != old.accounts
        || now.variableExpenses != old.variableExpenses;
    const bool recompute = edited || now.budgets != old.budgets || now.selectedMonth != old.selectedMonth
        || now.showVariableEstimates != old.showVariableEstimates || now.includeVariableIncome != old.includeVariableIncome
        || now.simulatedPayments != old.simulatedPayments || now.categories != old.categories || now.basis != old.basis
        || now.storeRevision != old.storeRevision || now.baseCurrencyCode != old.baseCurrencyCode;
    if (recompute)
        calculateDerivedData();
    // Comes after the recompute, so the alert sync it starts follows the new figures.
    if (edited)
        recordUserFinancialEdit();

    // Also after the recompute, so the filter doesn't run on lists that are about to be replaced.
    if (now.cardIndex != old.cardIndex || now.searchText != old.searchText || now.filter != old.filter)
        updateFilteredList();

    if (now.isTabActive && !old.isTabActive)
        emit tabActivated();
    if (now.homeTutorialStep != old.homeTutorialStep)
        switchBasisForStep(m_homeTutorialStep);
    // Reacts to pending movements appearing and to the last one going away.
    if (now.hasPending != old.hasPending)
        checkTriggerPendingSectionTutorial();
}

#include "moc_FinanceDashboardViewModel.cpp"

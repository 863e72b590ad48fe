/*
 * Keeps the recurring screen's data current and filtered. Store changes, preferences, exchange
 * rates, midnight and app activation all lead to checkInputs(), which asks the render cache to
 * rebuild and, only if it did, drops the per-record caches, signals new figures and filters again.
 * Scope, filter and search changes skip that rebuild and go straight to applyFilters(), which
 * splits the summary's lists into the sections and then fills the row models. Both ways of
 * construction end in init(), which must run before anything else is used, because it creates the
 * models, timers and controllers.
 */
#include "Views/Recurring/RecurringTransactionsViewModel.h"

#include <cmath>

#include <QGuiApplication>
#include <QQmlEngine>
#include <QTimer>

#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Views/Recurring/RecurringRowTexts.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

// Multiplied by the delay scale when the banner's timer starts: a scale of 0.01 gives 25 ms.
constexpr int feedbackMilliseconds = 2500;

// Keeps the order of the given list, so the sections stay in the summary's order.
QList<FinanceTransaction*> ofType(const QList<FinanceTransaction*>& items, TransactionType type)
{
    QList<FinanceTransaction*> out;
    for (FinanceTransaction* item : items)
        if (item->type() == type)
            out.append(item);
    return out;
}

} // namespace

// Sets only the parent. The row models, timers and controllers do not exist until classBegin() has
// run.
RecurringTransactionsViewModel::RecurringTransactionsViewModel(QObject* parent)
    : QObject(parent)
{
}

void RecurringTransactionsViewModel::classBegin()
{
    // Without an opened store m_context stays null; init() still runs, and both record lists stay
    // empty.
    if (ModelContainer* container = ServicesLookup::store(this).opened())
        m_context = &container->mainContext();
    init(ServicesLookup::messageBoard(this));
}

RecurringTransactionsViewModel::RecurringTransactionsViewModel(const FinanceManager& engine, const ShownDonations& donations, ModelContext& context,
    NotificationCenter& board, QObject* parent)
    : QObject(parent)
    , m_context(&context)
{
    // The engine has to be set before init(), which reads it to follow the exchange rates and to
    // build the first summary.
    m_engine.set(engine);
    m_donations.set(donations);
    init(board);
}

RecurringTransactionsViewModel::~RecurringTransactionsViewModel() = default;

void RecurringTransactionsViewModel::init(NotificationCenter& board)
{
    m_incomeRows = new FigureRowsModel(RecurringRows::fixedRowRoles(), this);
    m_expenseRows = new FigureRowsModel(RecurringRows::fixedRowRoles(), this);
    m_longTermRows = new FigureRowsModel(RecurringRows::fixedRowRoles(), this);
    m_installmentRows = new FigureRowsModel(RecurringRows::fixedRowRoles(), this);
    m_variableRows = new FigureRowsModel(RecurringRows::variableRowRoles(), this);
    // Handed to QML by rows(): they stay the view-model's.
    for (QObject* rows : { m_incomeRows, m_expenseRows, m_longTermRows, m_installmentRows, m_variableRows })
        QQmlEngine::setObjectOwnership(rows, QQmlEngine::CppOwnership);
    m_layout = new RecurringLayoutController(this);
    m_presentation = new RecurringPresentationController(m_context, this, this);
    m_list = new RecurringListController(this);
    connect(m_presentation, &RecurringPresentationController::changed, this, &RecurringTransactionsViewModel::presentationChanged);
    m_donationTimer = new QTimer(this);
    m_donationTimer->setSingleShot(true);
    connect(m_donationTimer, &QTimer::timeout, this, &RecurringTransactionsViewModel::donateTaken);
    m_feedbackDismissTask = new QTimer(this);
    m_feedbackDismissTask->setSingleShot(true);
    connect(m_feedbackDismissTask, &QTimer::timeout, this, [this] {
        m_showLongTermFeedback = false;
        emit feedbackChanged();
    });
    m_midnight = new QTimer(this);
    m_midnight->setSingleShot(true);
    // The timer is a single shot, so each firing arms the next one; the length is worked out anew
    // because days can differ in length.
    connect(m_midnight, &QTimer::timeout, this, [this] {
        checkInputs();
        scheduleMidnightCheck();
    });

    if (m_context) {
        connect(m_context, &ModelContext::objectsDidChange, this, [this](const QStringList& names) { refetch(names); });
        // The lists hold plain pointers to the context's records, so they are emptied when it
        // goes. The raised revision makes the inputs differ from the cache's key, so the summary
        // is rebuilt without those records as well.
        connect(m_context, &QObject::destroyed, this, [this] {
            m_context = nullptr;
            m_allTransactions.clear();
            m_variableExpenses.clear();
            ++m_storeRevision;
            checkInputs();
        });
        // The one full fetch; later changes arrive through refetch(), which reads again only the
        // types that changed.
        m_allTransactions = m_context->fetch<FinanceTransaction>();
        m_variableExpenses = m_context->fetch<VariableRecurringExpense>();
    }
    // The inputs carry no rates, only this counter, so raising it is what tells the cache that
    // converted amounts are out of date.
    connect(&m_engine.get().exchangeRates(), &ExchangeRateService::ratesChanged, this, [this] {
        ++m_ratesVersion;
        checkInputs();
    });
    // Masking changes texts, not amounts: the cached rows are dropped and filled again, while the
    // summary and the search keys stay as they are.
    ServicesLookup::followMasking(*this, [this] {
        m_rowCache.clear();
        emit figuresChanged();
        fillRows();
    });
    // The cast gives null under a plain QCoreApplication, which has no application state to
    // follow. Activation matters because the day may have changed while the app was in the
    // background.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                checkInputs();
        });
    }
    m_observerTokens.push_back(board.addObserver(ShellNotifications::resetRecurringToRoot,
        [this](const Notification&) { resetToRoot(); }));
    // This first fill runs while m_header is still null; the header is built afterwards and finds
    // the summary ready.
    checkInputs();
    scheduleMidnightCheck();
    m_header = new RecurringHeaderController(*this, this);
    // The measured dark header places the white section.
    connect(m_header, &RecurringHeaderController::darkSectionHeightChanged, m_layout,
        [this] { m_layout->setDarkSectionHeight(m_header->darkSectionHeight()); });
}

// Fetches only the record types named. A changed account or category fetches nothing but still
// counts, since transactions and variable expenses refer to them: { "FinanceAccount" } alone
// raises the revision and rebuilds. Names outside these four are skipped, and if no others came
// the method ends without a check.
void RecurringTransactionsViewModel::refetch(const QStringList& names)
{
    if (!m_context)
        return;
    bool relevant = false;
    for (const QString& name : names) {
        if (name == QLatin1String("FinanceTransaction"))
            m_allTransactions = m_context->fetch<FinanceTransaction>();
        else if (name == QLatin1String("VariableRecurringExpense"))
            m_variableExpenses = m_context->fetch<VariableRecurringExpense>();
        else if (name != QLatin1String("FinanceAccount") && name != QLatin1String("TransactionCategory"))
            continue;
        relevant = true;
    }
    if (!relevant)
        return;
    // An edited record can keep its place in the list, so comparing lists would miss the edit; the
    // revision makes it visible to the cache.
    ++m_storeRevision;
    checkInputs();
}

// Waits until the start of the next day plus 50 ms, so that the check falls after midnight and not
// just before it. At 18:00 on a normal day that is 21,600,050 ms. At half a second to midnight the
// 550 ms are raised to the minimum of 1,000. The 26-hour ceiling leaves room for a 25-hour day
// when the clocks change. Calling it again restarts the same timer, so two checks never wait side
// by side.
void RecurringTransactionsViewModel::scheduleMidnightCheck()
{
    const Calendar cal = Calendar::current();
    const Date now = Clock::now();
    const double seconds = cal.startOfDay(cal.addingDays(1, now)).timeIntervalSince(now);
    m_midnight->start(int(std::clamp(std::ceil(seconds * 1000.0) + 50.0, 1000.0, 26.0 * 3600.0 * 1000.0)));
}

// --- Inputs ---

void RecurringTransactionsViewModel::followSettings(AppSettings& settings)
{
    auto preferenceChanged = [this] {
        emit preferencesChanged();
        checkInputs();
    };
    connect(&settings, &AppSettings::includeLongTermInRecurringMonthlyChanged, this, preferenceChanged);
    // Connected after the rebuild above, and Qt calls slots in the order of connection, so the
    // assistant's text is made from the new summary.
    connect(&settings, &AppSettings::includeLongTermInRecurringMonthlyChanged, this,
        &RecurringTransactionsViewModel::updateRecurringScreenContext);
    connect(&settings, &AppSettings::baseCurrencyCodeChanged, this, preferenceChanged);
    // The colour is not among the inputs, so its change needs no check.
    connect(&settings, &AppSettings::appThemeColorChanged, this, &RecurringTransactionsViewModel::preferencesChanged);
}

bool RecurringTransactionsViewModel::includeLongTermInMonthly() const
{
    return m_settings.get().includeLongTermInRecurringMonthly();
}

// The rebuild comes from the setting's change signal, not from here. The banner appears even if
// the value is the same, and a second call restarts its time: switching at 0 s and 2 s hides it at
// 4.5 s.
void RecurringTransactionsViewModel::setIncludeLongTermInMonthly(bool include)
{
    m_settings.get().setIncludeLongTermInRecurringMonthly(include);
    m_showLongTermFeedback = true;
    emit feedbackChanged();
    m_feedbackDismissTask->start(int(feedbackMilliseconds * m_delayScale));
}

QString RecurringTransactionsViewModel::baseCurrencyCode() const
{
    return m_settings.get().baseCurrencyCode();
}

QString RecurringTransactionsViewModel::appThemeColor() const
{
    return m_settings.get().appThemeColor();
}

RecurringInputs RecurringTransactionsViewModel::inputs() const
{
    RecurringInputs in;
    in.transactions = m_allTransactions;
    in.variableExpenses = m_variableExpenses;
    in.includeLongTermInMonthly = includeLongTermInMonthly();
    in.baseCurrencyCode = baseCurrencyCode();
    in.storeRevision = m_storeRevision;
    in.ratesVersion = m_ratesVersion;
    // The start of the day, not the moment: the present time would differ on each call and force a
    // rebuild every time, while this value changes once a day.
    in.today = Calendar::current().startOfDay(Clock::now());
    return in;
}

// Cheap to call when nothing has changed, as it then returns without a signal. Otherwise both
// per-record caches must be emptied before the lists are filtered: they are keyed by record
// address, and would hand back old rows and old names.
void RecurringTransactionsViewModel::checkInputs()
{
    if (!m_cache.refresh(inputs(), m_engine.get(), Calendar::current(), Clock::now()))
        return;
    m_rowCache.clear();
    m_searchKeys.clear();
    emit figuresChanged();
    applyFilters();
    // The assistant never reads figures older than the screen's.
    updateRecurringScreenContext();
}

// m_shown is set first because the assistant is told only while the screen is shown. The explicit
// update is needed although checkInputs() can make one too, since that returns early when the
// inputs are unchanged.
void RecurringTransactionsViewModel::appear()
{
    m_shown = true;
    checkInputs();
    scheduleMidnightCheck();
    updateRecurringScreenContext();
    startDonations();
}

void RecurringTransactionsViewModel::disappear()
{
    m_shown = false;
    m_feedbackDismissTask->stop();
    // A wait cut short by leaving donates at once.
    if (m_donationTimer->isActive()) {
        m_donationTimer->stop();
        donateTaken();
    }
}

// --- Summary ---

const RecurringCalculationSummary& RecurringTransactionsViewModel::summary() const
{
    // Lets callers read zeros and empty lists before the first summary exists, without testing for
    // null.
    static const RecurringCalculationSummary empty;
    return m_cache.summary ? *m_cache.summary : empty;
}

// Prefers the totals from the last rebuild. An item that is not among them is worked out on the
// spot if it has an end date, and the result is not stored; without an end date there is no total
// to give.
std::optional<FixedTotals> RecurringTransactionsViewModel::calculateFixedTotals(const FinanceTransaction& item) const
{
    const auto cached = m_cache.fixedTotals.constFind(item.id);
    if (cached != m_cache.fixedTotals.cend())
        return *cached;
    if (!item.endDate)
        return std::nullopt;
    const Calendar cal = Calendar::current();
    return RecurringFigures::computeFixedTotals(item, cal, cal.startOfDay(Clock::now()));
}

// --- Scope and filters ---

void RecurringTransactionsViewModel::setScope(RecurringScope scope)
{
    if (scope == m_scope)
        return;
    m_scope = scope;
    // The two scopes offer no frequency in common, so a kept "weekly" would match nothing among
    // the long-term series. The type filter and the search carry over.
    m_selectedFrequencyFilter.reset();
    if (scope == RecurringScope::longTerm && m_showLongTermFeedback) {
        m_showLongTermFeedback = false;
        emit feedbackChanged();
    }
    // The summary already holds the figures of both scopes, so the getters only need to be read
    // again; no rebuild takes place.
    emit figuresChanged();
    applyFilters();
    updateRecurringScreenContext();
}

void RecurringTransactionsViewModel::setScopeRaw(const QString& raw)
{
    // An unknown scope name is ignored and the current scope stays, as there must be one at any
    // time.
    if (const auto scope = RecurringScope::fromRawValue(raw))
        setScope(*scope);
}

void RecurringTransactionsViewModel::setSelectedFilter(std::optional<TransactionType> filter)
{
    if (filter == m_selectedFilter)
        return;
    m_selectedFilter = filter;
    applyFilters();
}

void RecurringTransactionsViewModel::setSelectedFilterRaw(const QString& raw)
{
    setSelectedFilter(TransactionType::fromRawValue(raw));
}

void RecurringTransactionsViewModel::setSelectedFrequencyFilter(std::optional<RecurrenceFrequency> filter)
{
    if (filter == m_selectedFrequencyFilter)
        return;
    m_selectedFrequencyFilter = filter;
    applyFilters();
}

QString RecurringTransactionsViewModel::selectedFrequencyFilterRaw() const
{
    return m_selectedFrequencyFilter ? m_selectedFrequencyFilter->rawValue() : QString();
}

void RecurringTransactionsViewModel::setSelectedFrequencyFilterRaw(const QString& raw)
{
    // The menu offers only the current scope's named frequencies.
    const QList<RecurrenceFrequency>& offered = m_scope == RecurringScope::monthly ? monthlyFrequencies() : longTermFrequencies();
    // Stays empty when nothing matches, which clears the filter. The raw value of quarterly does
    // so in the monthly scope, because it belongs to the other list.
    std::optional<RecurrenceFrequency> filter;
    for (const RecurrenceFrequency& f : offered)
        if (f.rawValue() == raw)
            filter = f;
    setSelectedFrequencyFilter(filter);
}

void RecurringTransactionsViewModel::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    applyFilters();
}

// This list and the long-term one must stay free of shared entries, and their order is the order
// of the menu.
const QList<RecurrenceFrequency>& RecurringTransactionsViewModel::monthlyFrequencies()
{
    static const QList<RecurrenceFrequency> list { RecurrenceFrequency::daily, RecurrenceFrequency::weekly,
        RecurrenceFrequency::biweekly, RecurrenceFrequency::semiMonthly, RecurrenceFrequency::monthly };
    return list;
}

const QList<RecurrenceFrequency>& RecurringTransactionsViewModel::longTermFrequencies()
{
    static const QList<RecurrenceFrequency> list { RecurrenceFrequency::bimonthly, RecurrenceFrequency::quarterly,
        RecurrenceFrequency::everyFourMonths, RecurrenceFrequency::biannual, RecurrenceFrequency::annual };
    return list;
}

QVariantList RecurringTransactionsViewModel::frequencyChoices() const
{
    QVariantList out;
    for (const RecurrenceFrequency& f : m_scope == RecurringScope::monthly ? monthlyFrequencies() : longTermFrequencies())
        out.append(QVariantMap { { QStringLiteral("raw"), f.rawValue() }, { QStringLiteral("name"), f.localizedName() },
            { QStringLiteral("checked"), m_selectedFrequencyFilter == f } });
    return out;
}

// --- Scope figures and lists ---

QList<FinanceTransaction*> RecurringTransactionsViewModel::recurringTransactions() const
{
    return m_scope == RecurringScope::monthly ? summary().monthlyTransactions : summary().longTermTransactions;
}

QList<FinanceTransaction*> RecurringTransactionsViewModel::installmentTransactions() const
{
    // Purchases in instalments belong to the monthly scope alone; the long-term scope gets an
    // empty list.
    return m_scope == RecurringScope::monthly ? summary().installmentTransactions : QList<FinanceTransaction*>();
}

double RecurringTransactionsViewModel::currentIncome() const
{
    return m_scope == RecurringScope::monthly ? summary().monthlyTotalIncome : summary().totalLongTermIncome;
}

double RecurringTransactionsViewModel::currentExpense() const
{
    return m_scope == RecurringScope::monthly ? summary().monthlyTotalExpense : summary().totalLongTermExpense;
}

double RecurringTransactionsViewModel::currentNet() const
{
    return m_scope == RecurringScope::monthly ? summary().monthlyNet : summary().longTermNet;
}

// This and the other texts are formatted on each read and never stored, so figuresChanged is
// enough to renew them after a masking or scope change.
QString RecurringTransactionsViewModel::currentIncomeText() const
{
    return Currency::format(currentIncome(), baseCurrencyCode());
}

QString RecurringTransactionsViewModel::currentExpenseText() const
{
    return Currency::format(currentExpense(), baseCurrencyCode());
}

QString RecurringTransactionsViewModel::currentNetText() const
{
    return Currency::format(currentNet(), baseCurrencyCode());
}

QString RecurringTransactionsViewModel::longTermProvisionText() const
{
    return Currency::format(summary().longTermExpensesMonthlyProvision, baseCurrencyCode());
}

QString RecurringTransactionsViewModel::totalLongTermExpenseText() const
{
    return Currency::format(summary().totalLongTermExpense, baseCurrencyCode());
}

QString RecurringTransactionsViewModel::searchQuery() const
{
    // The same normalisation as for the stored names; with a different one, contains() would miss
    // matches.
    return Text::nameKey(m_searchText);
}

// Normalises a record's names once and keeps them by address, so typing further letters only
// compares. An empty query passes before any key is made. A renamed record or category arrives
// through refetch(), whose rebuild empties the keys.
bool RecurringTransactionsViewModel::matchesSearch(const void* record, const QString& name, const TransactionCategory* category,
    const QString& query) const
{
    if (query.isEmpty())
        return true;
    auto key = m_searchKeys.constFind(record);
    if (key == m_searchKeys.cend()) {
        key = m_searchKeys.insert(record, { Text::nameKey(name), category ? Text::nameKey(category->name) : QString() });
    }
    return key->first.contains(query) || (category && key->second.contains(query));
}

// All conditions must hold. An item that is not fixed counts as monthly, whatever frequency it
// carries: the monthly filter keeps a purchase in instalments, the weekly one drops it. The search
// uses m_query, so the answer reflects the text as of the last applyFilters().
bool RecurringTransactionsViewModel::filterMatch(const FinanceTransaction& item) const
{
    if (m_selectedFilter && item.type() != *m_selectedFilter)
        return false;
    if (m_selectedFrequencyFilter) {
        const bool passes = item.isFixed ? item.recurrenceFrequency() == *m_selectedFrequencyFilter
                                         : *m_selectedFrequencyFilter == RecurrenceFrequency(RecurrenceFrequency::monthly);
        if (!passes)
            return false;
    }
    return matchesSearch(&item, item.title, item.category.get(), m_query);
}

void RecurringTransactionsViewModel::applyFilters()
{
    // Worked out once per pass and before any filtering, since filterMatch() reads it for each
    // item.
    m_query = searchQuery();
    const auto passing = [this](const QList<FinanceTransaction*>& items) {
        QList<FinanceTransaction*> out;
        for (FinanceTransaction* item : items)
            if (filterMatch(*item))
                out.append(item);
        return out;
    };
    const QList<FinanceTransaction*> scoped = recurringTransactions();
    m_filteredIncomes = passing(ofType(scoped, TransactionType::income));
    m_filteredExpenses = passing(ofType(scoped, TransactionType::expense));
    // Taken from the summary and not from the scoped list, so the long-term expenses are at hand
    // in the monthly scope too. In the long-term scope this list equals m_filteredExpenses.
    m_filteredLongTerm = passing(ofType(summary().longTermTransactions, TransactionType::expense));
    m_filteredInstallments = passing(installmentTransactions());
    m_filteredVariables.clear();
    if (m_scope == RecurringScope::monthly) {
        // Only the search narrows the variable expenses here; the type and frequency filters are
        // not consulted.
        for (VariableRecurringExpense* item : m_variableExpenses)
            if (matchesSearch(item, item->name, item->category.get(), m_query))
                m_filteredVariables.append(item);
    }
    emit filterChanged();
    fillRows();
}

// --- Presentation ---

void RecurringTransactionsViewModel::openItem(const QString& id)
{
    // An id that is not a UUID opens nothing. Fixed items and purchases are looked up first; any
    // other id is passed on as a variable expense without a lookup here.
    const auto uuid = Text::parseUuid(id);
    if (!uuid)
        return;
    for (FinanceTransaction* t : m_allTransactions) {
        if (t->id == *uuid) {
            m_presentation->openTransaction(id);
            return;
        }
    }
    m_presentation->openVariable(id);
}

void RecurringTransactionsViewModel::resetToRoot()
{
    // Scope, filters and the confirmations stay.
    m_layout->resetToRoot();
    m_presentation->resetToRoot();
    // Filters again only if there was a search text to clear.
    setSearchText(QString());
}

void RecurringTransactionsViewModel::hideLongTermFeedback()
{
    // Without this test each call would signal a change even with the banner already hidden.
    if (!m_showLongTermFeedback)
        return;
    m_showLongTermFeedback = false;
    emit feedbackChanged();
}

#include "moc_RecurringTransactionsViewModel.cpp"

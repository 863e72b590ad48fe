/*
 * Backs the category expenses screen: it keeps the chosen period, turns the stored transactions
 * into totals, donut slices and list rows, and exposes them to the view as properties and row
 * models. User actions first write the selection or another piece of state, then go through
 * figuresMayHaveChanged(), which asks figures() for a result and refills the models. figures()
 * caches its result under a key made of the period, the base currency and two revision counters,
 * so a change of data or rates has to raise its counter before a refresh. The highlight, the list
 * state and the open category live outside that key and are applied when rows are filled. Period,
 * mode and category changes also send a new text to the assistant.
 */
#include "Views/CategoryExpenses/CategoryExpensesDashboardView/CategoryExpensesDashboardViewModel.h"

#include <algorithm>

#include <QSizeF>

#include <unicode/dtfmtsym.h>

#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/SystemLocale.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "UI/DateWheels.h"
#include "UI/DeviceDisplay.h"
#include "UI/HexColor.h"
#include "Views/CategoryExpenses/CategoryExpensesLogging.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"

using namespace CategoryExpenses;

namespace {

// The donut's plot radius and its slices' radii at rest and highlighted.
constexpr double plotRadius = 67.5;
// At rest the ring runs from 43.2 to 67.5; a highlighted slice runs from 36.45 to 72.9, so it
// grows both inwards and past the plot radius.
constexpr double restInner = 0.64 * plotRadius;
constexpr double restOuter = plotRadius;
constexpr double highlightedInner = 0.54 * plotRadius;
constexpr double highlightedOuter = 1.08 * plotRadius;
constexpr double dimmedOpacity = 0.35;

// Keeps the alpha channel by writing "#AARRGGBB"; the opaque grey #8E8E93 becomes "#ff8e8e93".
QString colorText(const QColor& color)
{
    return color.name(QColor::HexArgb);
}

} // namespace

CategoryExpensesDashboardViewModel::CategoryExpensesDashboardViewModel(QObject* parent)
    : QObject(parent)
{
}

// With the default constructor, init() waits for this hook, so the row models and connections do
// not exist before it runs. If no store is open the context is not set here, and init() then skips
// fetching and still builds an empty screen.
void CategoryExpensesDashboardViewModel::classBegin()
{
    if (ModelContainer* container = ServicesLookup::store(this).opened())
        m_context = &container->mainContext();
    init();
}

CategoryExpensesDashboardViewModel::CategoryExpensesDashboardViewModel(const FinanceManager& engine, ModelContext& context, QObject* parent)
    : QObject(parent)
    , m_context(&context)
{
    // The engine has to be in place before init(), which connects to the exchange rates of
    // whatever m_engine holds at that moment.
    m_engine.set(engine);
    init();
}

CategoryExpensesDashboardViewModel::~CategoryExpensesDashboardViewModel() = default;

// Builds the state in dependency order: the period, the row models, the first fetch, the
// connections, and last the fills, which need both the models and the fetched lists. It is meant
// to run once per object, since a second run would create new models and connect the signals
// again.
void CategoryExpensesDashboardViewModel::init()
{
    const Calendar cal = Calendar::current();
    const Date now = Clock::now();
    // The range starts out as the month so far: on 20 March at 10:00 it goes from 1 March 00:00 to
    // 20 March 10:00. The end keeps its time of day here, and currentPeriod() widens it to the
    // whole day.
    m_selection.selectedMonth = cal.startOfMonth(now);
    m_selection.startDate = cal.startOfMonth(now);
    m_selection.endDate = now;
    m_wheelYear = cal.component(CalendarComponent::Year, now);
    m_segmentsModel = new FigureRowsModel(
        { "segmentId", "name", "color", "startFraction", "sweepFraction", "innerRadius", "outerRadius", "sliceOpacity" }, this);
    m_rowsModel = new FigureRowsModel({ "rowId", "name", "icon", "color", "shareText", "amountText", "highlighted" }, this);
    m_movementsModel = new FigureRowsModel({ "title", "dateText", "amountText" }, this);
    m_detail = new CategoryDetailViewModel(this);

    if (m_context) {
        refetch();
        // Only changes to these three entities matter. Accounts are not fetched here, but a
        // movement without its own currency code takes its account's, so an edited account can
        // change the converted amounts.
        connect(m_context, &ModelContext::objectsDidChange, this, [this](const QStringList& names) {
            static const QStringList relevant { QStringLiteral("FinanceTransaction"), QStringLiteral("TransactionCategory"),
                QStringLiteral("FinanceAccount") };
            if (!std::any_of(names.cbegin(), names.cend(), [](const QString& name) { return relevant.contains(name); }))
                return;
            refetch();
            figuresMayHaveChanged();
        });
        connect(m_context, &QObject::destroyed, this, [this] {
            m_context = nullptr;
            m_allTransactions.clear();
            m_allCategories.clear();
            // Without a new revision the key would still match, and figures() would hand back the
            // result computed before the lists were emptied.
            ++m_storeRevision;
            figuresMayHaveChanged();
        });
    }
    // The amounts are converted into the base currency, so new rates make the cached figures
    // outdated even though no transaction changed. The counter is what tells figures() so.
    connect(&m_engine.get().exchangeRates(), &ExchangeRateService::ratesChanged, this, [this] {
        ++m_ratesRevision;
        figuresMayHaveChanged();
    });
    // Only the formatted texts need renewing here, so no revision is raised and figures() keeps
    // its cached numbers. The slices are left alone because their rows carry no amount text.
    ServicesLookup::followMasking(*this, [this] {
        emit figuresChanged();
        emit highlightChanged();
        fillRows();
        fillMovements();
    });
    fillSegments();
    fillRows();
}

// Reloads both lists and marks the cached figures as outdated, but tells nobody; the caller has to
// refresh the view afterwards. Without a context the lists and the revision stay as they are.
void CategoryExpensesDashboardViewModel::refetch()
{
    if (!m_context)
        return;
    m_allTransactions = m_context->fetch<FinanceTransaction>();
    m_allCategories = m_context->fetch<TransactionCategory>();
    ++m_storeRevision;
}

// --- Period ---

void CategoryExpensesDashboardViewModel::setInitialMonthSeconds(double seconds)
{
    setInitialMonth(Date::fromTimeIntervalSince1970(seconds));
}

// Works once: the first call uses up the seed even when the month is already the selected one, so
// later calls cannot override what the user has picked since.
void CategoryExpensesDashboardViewModel::setInitialMonth(Date month)
{
    if (m_seeded)
        return;
    m_seeded = true;
    if (month == m_selection.selectedMonth)
        return;
    m_selection.selectedMonth = month;
    periodChanged(true);
}

QString CategoryExpensesDashboardViewModel::appThemeColor() const
{
    return m_settings.get().appThemeColor();
}

// A new base currency changes the figures key and leads to a recalculation, while a new theme
// colour is only passed on.
void CategoryExpensesDashboardViewModel::followSettings(AppSettings& settings)
{
    connect(&settings, &AppSettings::baseCurrencyCodeChanged, this, &CategoryExpensesDashboardViewModel::figuresMayHaveChanged);
    connect(&settings, &AppSettings::appThemeColorChanged, this, &CategoryExpensesDashboardViewModel::appThemeColorChanged);
}

QString CategoryExpensesDashboardViewModel::baseCurrencyCode() const
{
    return m_settings.get().baseCurrencyCode();
}

void CategoryExpensesDashboardViewModel::setDateRangeMode(bool range)
{
    if (range == m_selection.isDateRangeMode)
        return;
    // The mode is written before the refresh because the figures key reads it to decide which
    // dates count.
    m_selection.isDateRangeMode = range;
    emit dateRangeModeChanged();
    // The mode alone keeps the highlight; the assistant hears of it.
    emit dateStringChanged();
    figuresMayHaveChanged();
    updateScreenContext();
}

QString CategoryExpensesDashboardViewModel::dateString() const
{
    return CategoryExpenses::dateString(m_selection);
}

int CategoryExpensesDashboardViewModel::pickerMonth() const
{
    return Calendar::current().component(CalendarComponent::Month, m_selection.selectedMonth);
}

int CategoryExpensesDashboardViewModel::pickerYear() const
{
    return Calendar::current().component(CalendarComponent::Year, m_selection.selectedMonth);
}

QVariantMap CategoryExpensesDashboardViewModel::startParts() const
{
    return DateWheels::dayParts(m_selection.startDate);
}

QVariantMap CategoryExpensesDashboardViewModel::endParts() const
{
    return DateWheels::dayParts(m_selection.endDate);
}

QStringList CategoryExpensesDashboardViewModel::monthNames() const
{
    return DateWheels::monthNames();
}

QVariantList CategoryExpensesDashboardViewModel::yearChoices() const
{
    return DateWheels::yearChoices(m_wheelYear);
}

void CategoryExpensesDashboardViewModel::setShowingMonthPicker(bool showing)
{
    if (showing == m_showingMonthPicker)
        return;
    // The year choices are renewed before the visibility signal goes out, so a picker built in
    // response to it reads the right years.
    m_showingMonthPicker = showing;
    if (showing) {
        // The year wheel offers the years around the current one, read when it is built.
        const int year = Calendar::current().component(CalendarComponent::Year, Clock::now());
        if (year != m_wheelYear) {
            m_wheelYear = year;
            emit yearChoicesChanged();
        }
    }
    emit showingMonthPickerChanged();
}

void CategoryExpensesDashboardViewModel::setStartDate(Date date)
{
    if (date == m_selection.startDate)
        return;
    m_selection.startDate = date;
    periodChanged(false);
}

void CategoryExpensesDashboardViewModel::setEndDate(Date date)
{
    if (date == m_selection.endDate)
        return;
    m_selection.endDate = date;
    periodChanged(false);
}

// The common tail of a month or range change. Callers write the new date into m_selection first,
// because the signals, the figures and the assistant text below all read it from there. The
// highlight is dropped since it belonged to a slice of the former period.
void CategoryExpensesDashboardViewModel::periodChanged(bool monthChanged)
{
    if (monthChanged)
        emit selectedMonthChanged();
    else
        emit rangeChanged();
    emit dateStringChanged();
    setHighlightedSegmentId({});
    figuresMayHaveChanged();
    updateScreenContext();
}

// Only the sign of the direction counts: -3 goes back one month, and 0 goes forward just like 1.
// The highlight is cleared even when the month ends up unchanged.
void CategoryExpensesDashboardViewModel::stepMonth(int direction)
{
    setHighlightedSegmentId({});
    const Date moved = Calendar::current().addingMonths(direction < 0 ? -1 : 1, m_selection.selectedMonth);
    if (moved == m_selection.selectedMonth)
        return;
    m_selection.selectedMonth = moved;
    periodChanged(true);
}

// Keeps the selected year and lands on the first day of the month. The comparison is between
// instants, not months: after today() on 15 March, choosing March still counts as a change,
// because the selection moves from the 15th to the 1st.
void CategoryExpensesDashboardViewModel::chooseMonth(int month)
{
    if (month < 1 || month > 12)
        return;
    const auto date = Calendar::current().date(pickerYear(), month, 1);
    if (!date || *date == m_selection.selectedMonth)
        return;
    m_selection.selectedMonth = *date;
    periodChanged(true);
}

// Keeps the month and changes the year, again landing on the first day, so a day such as 29
// February cannot carry over into a year without it.
void CategoryExpensesDashboardViewModel::chooseYear(int year)
{
    const auto date = Calendar::current().date(year, pickerMonth(), 1);
    if (!date || *date == m_selection.selectedMonth)
        return;
    m_selection.selectedMonth = *date;
    periodChanged(true);
}

// Replaces only the day of one end of the range and keeps its time of day, down to the fraction of
// a second. The result goes through the setters, which ignore an unchanged instant.
void CategoryExpensesDashboardViewModel::chooseRangeDay(bool end, int year, int month, int day)
{
    const Calendar cal = Calendar::current();
    const Date target = end ? m_selection.endDate : m_selection.startDate;
    const DateComponents time = cal.components(target);
    const int hour = time.hour.value_or(0);
    const int minute = time.minute.value_or(0);
    const int second = time.second.value_or(0);
    if (month < 1 || month > 12)
        return;
    // A day the month lacks becomes the month's last day.
    const int length = cal.daysInMonth(year, month);
    // Day 31 picked with April gives 30. The inner max keeps the upper bound at 1 or more, as
    // std::clamp is undefined when the upper bound lies below the lower one.
    const auto date = cal.date(year, month, std::clamp(day, 1, std::max(1, length)), hour, minute, second);
    if (!date)
        return;
    // The date built above has whole seconds only. For a target at 10:15:30.25 this yields 0.25,
    // which is added back; otherwise picking the same day again would give a slightly different
    // instant and count as a change.
    const double fraction = target.timeIntervalSince(cal.settingTime(hour, minute, second, target));
    const Date picked = date->addingTimeInterval(fraction);
    if (end)
        setEndDate(picked);
    else
        setStartDate(picked);
}

void CategoryExpensesDashboardViewModel::today()
{
    const Date now = Clock::now();
    // Both comparisons have to be made before the fields are overwritten, and all fields are
    // written before the first signal, so a listener never sees a half-updated selection.
    const bool datesChanged = m_selection.selectedMonth != now || m_selection.startDate != now || m_selection.endDate != now;
    const bool modeChanged = m_selection.isDateRangeMode;
    m_selection.selectedMonth = now;
    m_selection.startDate = now;
    m_selection.endDate = now;
    m_selection.isDateRangeMode = false;
    if (modeChanged)
        emit dateRangeModeChanged();
    // periodChanged() is not used because here the month and the range move together. If only the
    // mode changes, the highlight stays, as it does in setDateRangeMode().
    if (datesChanged) {
        emit selectedMonthChanged();
        emit rangeChanged();
        setHighlightedSegmentId({});
    }
    if (datesChanged || modeChanged) {
        emit dateStringChanged();
        figuresMayHaveChanged();
        updateScreenContext();
    }
    setShowingMonthPicker(false);
}

void CategoryExpensesDashboardViewModel::done()
{
    setShowingMonthPicker(false);
}

// --- Figures ---

CategoryExpensesDashboardViewModel::FiguresKey CategoryExpensesDashboardViewModel::currentKey() const
{
    // The two counters stand for the fetched lists and the rates, so comparing keys never means
    // comparing lists. A change to those inputs that raises no counter goes unnoticed. Blanking
    // the dates of the inactive mode means that moving the range's end in month mode still finds
    // the cached result.
    FiguresKey key { m_selection, m_storeRevision, baseCurrencyCode(), m_ratesRevision };
    // The month mode ignores the range's dates and the other way round.
    if (m_selection.isDateRangeMode)
        key.selection.selectedMonth = Date();
    else
        key.selection.startDate = key.selection.endDate = Date();
    return key;
}

const CategoryExpensesDashboardViewModel::Figures& CategoryExpensesDashboardViewModel::figures() const
{
    // Calculates on demand: a call with an unchanged key returns the stored result, so the small
    // getters can call this freely. The returned reference points into m_figures, whose contents
    // the next recalculation replaces, so it should not be kept across a change of inputs.
    const FiguresKey key = currentKey();
    if (m_figures && m_figures->key == key)
        return *m_figures;
    // Counts actual calculations, not calls; a cache hit returns before this line.
    ++m_figureRuns;
    const Calendar cal = Calendar::current();
    Figures f;
    f.key = key;
    f.period = currentPeriod(cal, m_selection);
    f.previous = previousPeriod(cal, m_selection);
    // Each step feeds the next: the total is summed from the expenses, and the slices need both to
    // work out which shares are small enough to be grouped. The result is stored only once it is
    // complete.
    f.expenses = CategoryExpenses::expensesByCategory(m_engine.get(), m_allTransactions, f.period, key.baseCurrency);
    f.total = totalOf(f.expenses);
    f.segments = makeGroupedDonutSegments(f.expenses, f.total, m_allCategories);
    m_figures = std::move(f);
    return *m_figures;
}

const ExpenseList& CategoryExpensesDashboardViewModel::expensesByCategory() const
{
    return figures().expenses;
}

double CategoryExpensesDashboardViewModel::totalExpenses() const
{
    return figures().total;
}

const SegmentList& CategoryExpensesDashboardViewModel::groupedSegments() const
{
    return figures().segments;
}

QString CategoryExpensesDashboardViewModel::formatCurrency(double amount) const
{
    return Currency::format(amount, baseCurrencyCode());
}

QString CategoryExpensesDashboardViewModel::totalText() const
{
    return formatCurrency(totalExpenses());
}

int CategoryExpensesDashboardViewModel::categoryCount() const
{
    return int(expensesByCategory().size());
}

QString CategoryExpensesDashboardViewModel::categoryCountText() const
{
    const int count = categoryCount();
    // The ICU plural pattern replaces # with the count: 1 reads "1 categoría", 3 reads "3
    // categorías".
    return Text::counted(loc("{count, plural, one {# categoría} other {# categorías}}"), count);
}

bool CategoryExpensesDashboardViewModel::hasData() const
{
    return totalExpenses() > 0 && !groupedSegments().isEmpty();
}

// The shared refresh after an input has changed. It does not mark anything as outdated itself, so
// callers update the selection or a revision beforehand. With an unchanged key the figures come
// from the cache, yet the rows are still refilled and figuresChanged is still sent.
void CategoryExpensesDashboardViewModel::figuresMayHaveChanged()
{
    const int count = m_figures ? int(m_figures->expenses.size()) : -1;
    const bool had = m_figures ? (m_figures->total > 0 && !m_figures->segments.isEmpty()) : false;
    const Figures& f = figures();
    emit figuresChanged();
    if (int(f.expenses.size()) != count)
        emit categoryCountChanged();
    if (hasData() != had)
        emit hasDataChanged();
    emit highlightChanged();
    fillSegments();
    fillRows();
    // The movements depend on the period and the base currency too, so an open category sheet is
    // refilled along with the rest.
    if (m_selectedCategory)
        fillMovements();
}

// Lays the slices end to end as fractions of the drawn total. Amounts of 60, 30, 0 and 10 give
// sweeps of 0.6, 0.3 and 0.1 starting at 0, 0.6 and 0.9; the zero slice gets no row.
void CategoryExpensesDashboardViewModel::fillSegments()
{
    const SegmentList& segments = groupedSegments();
    const double drawn = drawnTotal(segments);
    QList<QVariantMap> rows;
    double start = 0;
    for (const DonutSegment& segment : segments) {
        // Written as negated comparisons so that NaN is skipped as well, and so that the division
        // below never has a zero divisor.
        if (!(segment.amount > 0) || !(drawn > 0))
            continue;
        // With no highlight each slice is fully opaque; with one, the other slices drop to 0.35.
        const bool highlighted = !m_highlightedSegmentId.isEmpty() && segment.id == m_highlightedSegmentId;
        const double sweep = segment.amount / drawn;
        rows.append({ { QStringLiteral("segmentId"), segment.id }, { QStringLiteral("name"), segment.name },
            { QStringLiteral("color"), colorText(segment.color) }, { QStringLiteral("startFraction"), start },
            { QStringLiteral("sweepFraction"), sweep },
            { QStringLiteral("innerRadius"), highlighted ? highlightedInner : restInner },
            { QStringLiteral("outerRadius"), highlighted ? highlightedOuter : restOuter },
            { QStringLiteral("sliceOpacity"), m_highlightedSegmentId.isEmpty() || highlighted ? 1.0 : dimmedOpacity } });
        start += sweep;
    }
    m_segmentsModel->setRows(rows);
}

void CategoryExpensesDashboardViewModel::fillRows()
{
    const ExpenseList& entries = expensesByCategory();
    const double total = totalExpenses();
    QList<QVariantMap> rows;
    rows.reserve(entries.size());
    // The rows keep the order of the expenses, larger first. The donut may fold small categories
    // into "others_grouped", but the list still shows them one by one, so highlighting that slice
    // marks no row here.
    for (const CategoryExpenseData& entry : entries) {
        const TransactionCategory* category = entry.category;
        // An entry without a category object is the spending that has none, and it gets a fixed
        // name, icon and grey colour instead.
        rows.append({ { QStringLiteral("rowId"), entry.id() },
            { QStringLiteral("name"), category ? category->name.get() : QStringLiteral("Sin Categoría") },
            { QStringLiteral("icon"), category ? category->icon.get() : QStringLiteral("tag.fill") },
            { QStringLiteral("color"), category ? category->colorHex.get() : QString::fromLatin1(noCategoryColor) },
            { QStringLiteral("shareText"), shareText(entry.amount, total) },
            { QStringLiteral("amountText"), formatCurrency(entry.amount) },
            { QStringLiteral("highlighted"), !m_highlightedSegmentId.isEmpty() && entry.id() == m_highlightedSegmentId } });
    }
    m_rowsModel->setRows(rows);
}

// --- Donut ---

void CategoryExpensesDashboardViewModel::setHighlightedSegmentId(const QString& id)
{
    // Makes repeated clearing harmless: stepMonth() clears the highlight and periodChanged()
    // clears it again, but the second call sends nothing. The highlight is not part of the figures
    // key, so changing it refills rows without calling for a recalculation.
    if (id == m_highlightedSegmentId)
        return;
    m_highlightedSegmentId = id;
    emit highlightedSegmentIdChanged();
    emit highlightChanged();
    fillSegments();
    fillRows();
}

// Takes the previous interval from the same cached result as the current figures, so both sides of
// the comparison belong to one selection. The earlier spending itself is not cached and is worked
// out on each call.
Comparison CategoryExpensesDashboardViewModel::comparison(const DonutSegment& segment) const
{
    const Figures& f = figures();
    return compare(segment.amount, previousExpense(m_engine.get(), segment.id, m_allTransactions, f.previous, f.key.baseCurrency));
}

QVariantMap CategoryExpensesDashboardViewModel::highlight() const
{
    const Figures& f = figures();
    const auto found = std::find_if(f.segments.cbegin(), f.segments.cend(),
        [this](const DonutSegment& s) { return !m_highlightedSegmentId.isEmpty() && s.id == m_highlightedSegmentId; });
    // Reached with no highlight, and also when no current slice carries the highlighted id. This
    // map has only two entries, so readers check "active" before using the others.
    if (found == f.segments.cend()) {
        return { { QStringLiteral("active"), false },
            { QStringLiteral("countText"), hasData() ? categoryCountText() : loc("Sin gastos") } };
    }
    const Comparison c = comparison(*found);
    // Opacity and weight follow different rules: a fresh badge is as faint as an unchanged one
    // (0.75) but bold, while rising and falling ones are bold at 0.85.
    const bool quiet = c.badge == Badge::unchanged || c.badge == Badge::fresh;
    return { { QStringLiteral("active"), true }, { QStringLiteral("name"), found->name.toUpper() },
        { QStringLiteral("color"), colorText(found->color) }, { QStringLiteral("amountText"), formatCurrency(found->amount) },
        { QStringLiteral("shareText"), shareText(found->amount, f.total) }, { QStringLiteral("badgeIcon"), badgeIcon(c.badge) },
        { QStringLiteral("badgeColor"), badgeColor(c.badge) }, { QStringLiteral("badgeText"), badgeText(c) },
        { QStringLiteral("badgeTextOpacity"), quiet ? 0.75 : 0.85 },
        { QStringLiteral("badgeTextBold"), c.badge != Badge::unchanged } };
}

// A tap toggles: on the highlighted slice it clears the highlight, on another it moves there. The
// impact counter rises in both cases, but not for a tap that hits no slice.
void CategoryExpensesDashboardViewModel::tapDonut(double x, double y, double width, double height)
{
    if (!hasData())
        return;
    const auto segment = segmentAtTouch(x, y, width, height, groupedSegments());
    if (!segment)
        return;
    ++m_lightImpacts;
    setHighlightedSegmentId(segment->id == m_highlightedSegmentId ? QString() : segment->id);
}

// Unlike a tap, a drag never clears the highlight, and moving within the same slice does nothing.
// Starting with no highlight, a drag reported over A, A and then B raises the counter twice.
void CategoryExpensesDashboardViewModel::dragDonut(double x, double y, double width, double height)
{
    if (!hasData())
        return;
    const auto segment = segmentAtTouch(x, y, width, height, groupedSegments());
    if (!segment || segment->id == m_highlightedSegmentId)
        return;
    ++m_selectionChanges;
    setHighlightedSegmentId(segment->id);
}

void CategoryExpensesDashboardViewModel::clearHighlight()
{
    setHighlightedSegmentId({});
}

// --- Category list ---

void CategoryExpensesDashboardViewModel::applyList(const ListState& next)
{
    // The list's changes go through here so that the signals match what really changed. The old
    // state is copied first because m_list is overwritten at once; a change of lastScrollY alone
    // sends no signal.
    const ListState before = m_list;
    m_list = next;
    if (before.isWhiteSectionExpanded != next.isWhiteSectionExpanded) {
        emit whiteSectionExpandedChanged();
        // The sticky header follows the sheet and always comes in with its selector.
        if (next.isWhiteSectionExpanded)
            m_list.isScrollingDown = false;
        m_isHeaderSticky = next.isWhiteSectionExpanded;
        emit headerStickyChanged();
    }
    // Compares with m_list rather than next, because expanding may just have reset the scrolling
    // flag. If it was true before and in next, only m_list shows that it became false.
    if (before.isScrollingDown != m_list.isScrollingDown)
        emit scrollingDownChanged();
}

void CategoryExpensesDashboardViewModel::setWhiteSectionExpanded(bool expanded)
{
    ListState next = m_list;
    next.isWhiteSectionExpanded = expanded;
    applyList(next);
}

// The scroll rule works on a copy, so applyList() can still compare the old state with the new
// one; a finished drag is handled the same way.
void CategoryExpensesDashboardViewModel::reportScroll(double offset)
{
    ListState next = m_list;
    handleWhiteSectionScroll(next, offset);
    applyList(next);
}

void CategoryExpensesDashboardViewModel::sheetDragEnded(double translation)
{
    ListState next = m_list;
    handleSheetDragEnded(next, translation);
    applyList(next);
}

void CategoryExpensesDashboardViewModel::setDarkSectionHeight(double height)
{
    if (height == m_darkSectionHeight)
        return;
    m_darkSectionHeight = height;
    emit darkSectionHeightChanged();
    emit collapsedOffsetChanged();
}

double CategoryExpensesDashboardViewModel::collapsedOffset() const
{
    // QSizeF::isEmpty() is true when either side is zero or less, so 844 is used until a real size
    // has been measured.
    const double screenHeight = m_containerSize.isEmpty() ? 844 : m_containerSize.height();
    return collapsedSheetOffset(screenHeight, m_darkSectionHeight);
}

// --- Layout ---

void CategoryExpensesDashboardViewModel::containerMeasured(double width, double height)
{
    const QSizeF size(width, height);
    if (size != m_containerSize) {
        // Stored before the signals, because both sheetMetrics() and collapsedOffset() read it
        // when asked again.
        m_containerSize = size;
        emit sheetMetricsChanged();
        emit collapsedOffsetChanged();
    }
    // A square container counts as vertical.
    const bool horizontal = width > height;
    if (horizontal != m_isHorizontal) {
        m_isHorizontal = horizontal;
        emit horizontalChanged();
    }
}

QVariantMap CategoryExpensesDashboardViewModel::sheetMetrics() const
{
    const DeviceDisplay::Traits traits = DeviceDisplay::desktopTraits(m_containerSize);
    const double radius = DeviceDisplay::standardSheetCornerRadius(traits);
    // The picker's height switches at a corner radius of exactly 50: 50 gives 315, 49 gives 300.
    return { { QStringLiteral("cornerRadius"), radius }, { QStringLiteral("pickerHeight"), radius >= 50 ? 315.0 : 300.0 },
        { QStringLiteral("topPadding"), DeviceDisplay::standardSheetTopPadding(traits) },
        { QStringLiteral("horizontalPadding"), DeviceDisplay::standardSheetHorizontalPadding(traits) } };
}

// --- Category movements ---

void CategoryExpensesDashboardViewModel::selectCategory(const QString& id)
{
    // Looks the id up among the expenses, not the slices, so "others_grouped" opens nothing, and
    // an unknown id leaves the current selection untouched.
    for (const CategoryExpenseData& entry : expensesByCategory()) {
        if (entry.id() != id)
            continue;
        // Choosing the open category again renews its stored amount and its movements, but the
        // assistant is told only when the category differs. This has to be checked before the
        // assignment below.
        const bool sameIdentity = m_selectedCategory && m_selectedCategory->id() == id;
        m_selectedCategory = entry;
        fillMovements();
        emit selectedCategoryChanged();
        if (!sameIdentity)
            updateScreenContext();
        return;
    }
}

void CategoryExpensesDashboardViewModel::closeCategorySheet()
{
    if (!m_selectedCategory)
        return;
    // The selection and both movement models are emptied before the signal, so listeners find a
    // consistent closed state. The assistant text then no longer includes a selected category.
    m_selectedCategory.reset();
    m_movementsModel->setRows({});
    m_detail->setContent({}, {}, {});
    emit selectedCategoryChanged();
    updateScreenContext();
}

QVariantMap CategoryExpensesDashboardViewModel::categorySheet() const
{
    if (!m_selectedCategory)
        return {};
    const TransactionCategory* category = m_selectedCategory->category;
    return { { QStringLiteral("title"), category ? category->name.get() : QStringLiteral("Sin Categoría") },
        { QStringLiteral("color"), category ? category->colorHex.get() : QString::fromLatin1(noCategoryColor) },
        { QStringLiteral("emptyText"), loc("No hay movimientos en esta categoría.") } };
}

QList<VirtualTransaction> CategoryExpensesDashboardViewModel::transactions(const std::optional<QUuid>& categoryId) const
{
    // An empty categoryId means the movements without a category, not those of all categories.
    return movementsOf(m_engine.get(), m_allTransactions, figures().period, categoryId, baseCurrencyCode());
}

void CategoryExpensesDashboardViewModel::fillMovements()
{
    // Also called when no category is open, for example when masking changes; the models are then
    // simply emptied.
    if (!m_selectedCategory) {
        m_movementsModel->setRows({});
        m_detail->setContent({}, {}, {});
        return;
    }
    const TransactionCategory* category = m_selectedCategory->category;
    QList<VirtualTransaction> occurrences = transactions(category ? std::optional<QUuid>(category->id) : std::nullopt);
    // Newest first, as the category's detail lists them.
    std::stable_sort(occurrences.begin(), occurrences.end(), [](const VirtualTransaction& a, const VirtualTransaction& b) {
        // The sort is stable, so occurrences with the same date keep the order in which
        // movementsOf() returned them.
        return a.date > b.date;
    });
    const QString base = baseCurrencyCode();
    QList<QVariantMap> rows;
    rows.reserve(occurrences.size());
    for (const VirtualTransaction& occurrence : std::as_const(occurrences)) {
        // Each amount is shown in the movement's own currency and is not converted. The rows of a
        // category that mixes currencies therefore need not add up to its amount in the list.
        rows.append({ { QStringLiteral("title"), occurrence.title }, { QStringLiteral("dateText"), formattedCapitalizedMonth(occurrence.date) },
            { QStringLiteral("amountText"), Currency::format(occurrence.amount, movementCurrency(*occurrence.originalTransaction, base)) } });
    }
    m_movementsModel->setRows(rows);
    const QVariantMap sheet = categorySheet();
    // The detail gets the same title, colour and sorted occurrences as the sheet, so the two
    // agree.
    m_detail->setContent(sheet.value(QStringLiteral("title")).toString(), sheet.value(QStringLiteral("color")).toString(), occurrences);
}

// --- Assistant ---

QString CategoryExpensesDashboardViewModel::screenContextText() const
{
    const Figures& f = figures();
    // The fields are filled by position, so this list has to follow the order of AssistantInput's
    // members. The engine is passed as a pointer that is needed only during this call.
    return assistantText({ f.expenses, dateString(), m_selectedCategory, f.period, m_allTransactions, f.key.baseCurrency, &m_engine.get() });
}

void CategoryExpensesDashboardViewModel::updateScreenContext()
{
    const QString text = screenContextText();
    // The name contains "í", which takes two bytes in UTF-8; reading it as Latin-1 would turn it
    // into two wrong characters.
    const QString name = QString::fromUtf8(assistantScreenName);
    AreaServicesHandle<AssistantInputState>(this).get().updateScreenContext(name, assistantTabIndex, text);
}

// init() sends nothing to the assistant, so the view calls this when it is shown to provide the
// text even if the user has changed nothing yet.
void CategoryExpensesDashboardViewModel::appear()
{
    updateScreenContext();
}

#include "moc_CategoryExpensesDashboardViewModel.cpp"

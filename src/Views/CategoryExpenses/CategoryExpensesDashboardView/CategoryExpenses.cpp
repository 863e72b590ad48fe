/*
 * Computes what the expenses dashboard shows: the period and the one it is compared with, spending
 * per category, donut slices and their hit test, change badges, the sheet's scroll state and a
 * text for the assistant. The functions keep no state of their own. Spending figures come through
 * spendingIn(), so groups, movements and previous amounts rest on the same engine result. Groups
 * from expensesByCategory() feed makeGroupedDonutSegments(), and getSelectedSegment() walks the
 * slices in list order, which therefore has to be the drawing order. Ids from categoryKey() link
 * groups, slices and previous amounts.
 */
#include "Views/CategoryExpenses/CategoryExpensesDashboardView/CategoryExpenses.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <numbers>

#include <QHash>

#include <unicode/coll.h>

#include "Language/Currency.h"
#include "Language/DatePatterns.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/IcuText.h"
#include "Platform/SystemLocale.h"
#include "Platform/Text.h"
#include "UI/HexColor.h"

namespace CategoryExpenses {

namespace {

// Each word's first letter upper-case, the rest lower-case.
QString capitalisedWords(const QString& text, const icu::Locale& locale)
{
    icu::UnicodeString u = IcuText::toIcu(text);
    u.toTitle(nullptr, locale);
    return IcuText::fromIcu(u);
}

// Spending without a category gets a fixed id, so it can be looked up and matched like any other
// group.
QString categoryKey(const TransactionCategory* category)
{
    return category ? Text::uuidString(category->id) : QString::fromLatin1(noCategoryId);
}

// The last whole second of the end day; the end itself when that time cannot be formed.
Date endOfDay(const Calendar& cal, Date date)
{
    const DateComponents parts = cal.components(date);
    if (!parts.year || !parts.month || !parts.day)
        return date;
    return cal.date(*parts.year, *parts.month, *parts.day, 23, 59, 59).value_or(date);
}

// Amounts in the assistant's text are written in full, never masked.
QString amountText(double amount, const QString& currencyCode)
{
    // NaN, infinity and an empty formatting result all become a zero amount, so a line of the text
    // never lacks its figure.
    if (!std::isfinite(amount))
        return QStringLiteral("$0.00");
    const QString text = Currency::format(amount, currencyCode, true);
    return text.isEmpty() ? QStringLiteral("$0.00") : text;
}

// Names and titles quoted in the assistant's text stay on one line.
QString quoted(const QString& text)
{
    return Text::singleLine(text);
}

} // namespace

QString CategoryExpenseData::id() const
{
    return categoryKey(category);
}

Date startOfMonth(const Calendar& cal, Date date)
{
    return cal.startOfMonth(date);
}

Date endOfMonth(const Calendar& cal, Date date)
{
    // One second before the next month begins: any day of April gives 30 April 23:59:59, whatever
    // the month's length.
    return cal.startOfNextMonth(cal.startOfMonth(date)).addingTimeInterval(-1);
}

Interval currentPeriod(const Calendar& cal, const PeriodSelection& s)
{
    // Both ends are widened to whole days: 3 March 15:00 to 5 March 09:00 becomes 3 March 00:00:00
    // to 5 March 23:59:59.
    if (s.isDateRangeMode)
        return { cal.startOfDay(s.startDate), endOfDay(cal, s.endDate) };
    return { startOfMonth(cal, s.selectedMonth), endOfMonth(cal, s.selectedMonth) };
}

Interval previousPeriod(const Calendar& cal, const PeriodSelection& s)
{
    if (s.isDateRangeMode) {
        // The comparison range has the same length and ends where the selected one starts: ten
        // days from 11 to 21 March are compared with 1 to 11 March.
        const double length = s.endDate.timeIntervalSince(s.startDate);
        return { s.startDate.addingTimeInterval(-length), s.startDate };
    }
    // Here the whole calendar month before is used, so the lengths may differ: March, with 31
    // days, is compared with all of February.
    const Date month = cal.addingMonths(-1, s.selectedMonth);
    return { startOfMonth(cal, month), endOfMonth(cal, month) };
}

QString dateString(const PeriodSelection& s)
{
    // The locale is fixed, so this label does not follow the device's language. The month form is
    // capitalised, "marzo 2024" becoming "Marzo 2024"; the range form is left as formatted.
    const icu::Locale locale("es_MX");
    if (!s.isDateRangeMode)
        return capitalisedWords(formatDate(s.selectedMonth, icu::UnicodeString(u"MMMM yyyy"), locale), locale);
    const icu::UnicodeString day(u"d MMM");
    return formatDate(s.startDate, day, locale) + QStringLiteral(" - ") + formatDate(s.endDate, day, locale);
}

QString movementCurrency(const FinanceTransaction& movement, const QString& baseCurrency)
{
    // The movement's own code wins over its account's, and the base currency serves only when
    // neither is there.
    if (movement.currencyCode)
        return *movement.currencyCode;
    if (const FinanceAccount* account = movement.account.get())
        return account->currencyCode;
    return baseCurrency;
}

FinanceSummaries::Spending spendingIn(const FinanceManager& engine, const TransactionList& all, const Interval& period, const QString& baseCurrency)
{
    const Calendar cal = Calendar::current();
    // The engine receives day starts: a period ending on 31 March at 23:59:59 is passed with 31
    // March 00:00:00 as its end.
    return engine.summaries().spending(all, DateRange { cal.startOfDay(period.start), cal.startOfDay(period.end) }, baseCurrency);
}

ExpenseList expensesByCategory(const FinanceManager& engine, const TransactionList& all, const Interval& period, const QString& baseCurrency)
{
    ExpenseList groups;
    // The loop runs over a data member of a temporary, which keeps the whole result alive until
    // the loop ends. A reference returned by a function would not extend its life in the same way.
    for (const FinanceSummaries::CategorySpending& entry : spendingIn(engine, all, period, baseCurrency).byCategory)
        groups.append({ entry.category, entry.amount });
    return groups;
}

double totalOf(const ExpenseList& entries)
{
    double total = 0;
    for (const CategoryExpenseData& entry : entries)
        total += entry.amount;
    return total;
}

QList<VirtualTransaction> movementsOf(const FinanceManager& engine,
    const TransactionList& all, const Interval& period, const std::optional<QUuid>& categoryId, const QString& baseCurrency)
{
    QList<VirtualTransaction> kept;
    for (const VirtualTransaction& occurrence : spendingIn(engine, all, period, baseCurrency).occurrences) {
        const TransactionCategory* category = occurrence.originalTransaction->category.get();
        // No `categoryId` means the movements without a category, not all movements. With an id, a
        // movement lacking a category is skipped before its id is read.
        if (categoryId ? category && category->id == *categoryId : category == nullptr)
            kept.append(occurrence);
    }
    return kept;
}

SegmentList makeGroupedDonutSegments(const ExpenseList& entries, double totalExpenses, const QList<TransactionCategory*>& categories)
{
    SegmentList segments;
    // Written as a negation so that NaN is rejected along with zero and negative totals; the
    // shares below divide by this value.
    if (!(totalExpenses > 0))
        return segments;
    QHash<QString, double> amounts;
    // Slices are made from `categories`, not from `entries`; an amount whose category is not in
    // that list is never looked up and gets no slice.
    for (const CategoryExpenseData& entry : entries)
        amounts.insert(entry.id(), entry.amount);

    QList<TransactionCategory*> sorted = categories;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(appLocale(), status));
    if (U_SUCCESS(status) && collator) {
        // Secondary strength ignores case but keeps accents apart: "Ropa" and "ropa" are equal and
        // keep their given order, while "papa" and "papá" are ordered.
        collator->setStrength(icu::Collator::SECONDARY);
        std::stable_sort(sorted.begin(), sorted.end(), [&](const TransactionCategory* a, const TransactionCategory* b) {
            UErrorCode s = U_ZERO_ERROR;
            // QString and ICU both hold UTF-16, so the characters are compared in place, without a
            // conversion for each comparison. Lengths are passed in code units.
            return collator->compare(reinterpret_cast<const UChar*>(a->name.constData()), int32_t(a->name.size()),
                       reinterpret_cast<const UChar*>(b->name.constData()), int32_t(b->name.size()), s)
                == UCOL_LESS;
        });
    } else {
        // Reached when ICU gives no collator; case is still ignored, but accents no longer follow
        // the language's order.
        std::stable_sort(sorted.begin(), sorted.end(), [](const TransactionCategory* a, const TransactionCategory* b) {
            return Text::lowercased(a->name) < Text::lowercased(b->name);
        });
    }

    double others = 0;
    const auto place = [&](const QString& id, const QString& name, const QColor& color) {
        const double amount = amounts.value(id, 0);
        // The share is a fraction, not a percentage: 300 of 1000 is 0.3. A share exactly at the
        // limit is grouped, which matches the `<=` in previousExpense().
        if (amount / totalExpenses > groupingShare) {
            segments.append({ id, name, amount, color });
            return;
        }
        if (amount > 0)
            others += amount;
        // A grouped category keeps an entry with amount 0, so its name and colour remain in the
        // list while the hit test and drawnTotal() pass over it. Negative amounts are not added to
        // the grouped sum.
        segments.append({ id, name, 0, color });
    };
    for (const TransactionCategory* category : sorted)
        place(categoryKey(category), category->name, HexColor::fromHex(category->colorHex));
    // Spending without a category follows the sorted names, and the grouped slice closes the list
    // even when its amount is 0.
    place(QString::fromLatin1(noCategoryId), QStringLiteral("Sin Categoría"), HexColor::fromHex(QString::fromLatin1(noCategoryColor)));
    segments.append({ QString::fromLatin1(othersGroupedId), QStringLiteral("Otros"), others, QColor::fromRgbF(0.55f, 0.55f, 0.55f) });
    return segments;
}

// Finds the slice whose running sum first reaches `value`. With amounts 50, 0 and 30, the value 50
// gives the first slice and 60 the third, because the sums are 50 and 80 and the empty one is
// skipped.
std::optional<DonutSegment> getSelectedSegment(std::optional<double> value, const SegmentList& segments)
{
    if (!value || segments.isEmpty())
        return std::nullopt;
    double running = 0;
    const DonutSegment* last = nullptr;
    for (const DonutSegment& segment : segments) {
        if (!(segment.amount > 0))
            continue;
        running += segment.amount;
        last = &segment;
        if (*value <= running)
            return segment;
    }
    // A value past the sum, as rounding of the angle can produce, falls to the last visible slice;
    // nothing is returned when no slice is visible.
    if (last)
        return *last;
    return std::nullopt;
}

double drawnTotal(const SegmentList& segments)
{
    double total = 0;
    for (const DonutSegment& segment : segments) {
        // Has to be the same test as in getSelectedSegment(), or the running sum there would not
        // end at this total.
        if (segment.amount > 0)
            total += segment.amount;
    }
    return total;
}

double touchAngle(double x, double y, double width, double height)
{
    const double dx = x - width / 2;
    const double dy = y - height / 2;
    // atan2 measures from the right, and with y growing downwards it turns clockwise; the added
    // quarter turn moves zero to the top. A touch straight above the centre gives 0, to the right
    // π/2 and to the left 3π/2. The upper left quarter comes out negative and is wrapped below, so
    // the result runs from 0 up to a full turn.
    double angle = std::atan2(dy, dx) + std::numbers::pi / 2;
    if (angle < 0)
        angle += 2 * std::numbers::pi;
    return angle;
}

std::optional<DonutSegment> segmentAtTouch(double x, double y, double width, double height, const SegmentList& segments)
{
    // The slices are drawn over the sum of the visible slices, so the angle maps onto that sum:
    // the period's total may differ (negative or unlisted categories).
    const double value = touchAngle(x, y, width, height) / (2 * std::numbers::pi) * drawnTotal(segments);
    // With 200 drawn, a touch straight to the right is a quarter turn and gives the value 50. Only
    // the direction counts; the distance from the centre plays no part.
    return getSelectedSegment(value, segments);
}

double previousExpense(const FinanceManager& engine, const QString& segmentId, const TransactionList& all, const Interval& previous, const QString& baseCurrency)
{
    const ExpenseList groups = expensesByCategory(engine, all, previous, baseCurrency);
    // The small groups are worked out afresh against the previous period's own total, so they may
    // be other categories than those grouped in the current period.
    if (segmentId == QLatin1String(othersGroupedId)) {
        const double total = totalOf(groups);
        if (!(total > 0))
            return 0;
        double sum = 0;
        for (const CategoryExpenseData& group : groups) {
            if (group.amount / total <= groupingShare)
                sum += group.amount;
        }
        return sum;
    }
    for (const CategoryExpenseData& group : groups) {
        if (group.id() == segmentId)
            return group.amount;
    }
    // A category without earlier spending counts as 0, which compare() turns into "new" when there
    // is spending now.
    return 0;
}

Comparison compare(double current, double previous)
{
    // The percentage is kept without its sign, which the badge carries: 150 after 120 is 25 and
    // rising, 90 after 120 is 25 and falling.
    if (previous > 0) {
        const double change = (current - previous) / previous * 100;
        if (change == 0)
            return { 0, Badge::unchanged };
        return { std::abs(change), change > 0 ? Badge::rising : Badge::falling };
    }
    // With nothing positive to divide by, any current spending is given a flat 100; badgeText()
    // shows a word for this case and not the number.
    if (current > 0)
        return { 100, Badge::fresh };
    return { 0, Badge::unchanged };
}

QString badgeText(const Comparison& c)
{
    switch (c.badge) {
    case Badge::unchanged: return loc("0.0% vs mes ant.");
    case Badge::fresh: return loc("Nuevo vs mes ant.");
    // The sign is put back from the badge, so 25 and rising reads "+25.0% vs mes ant.".
    case Badge::rising: return QStringLiteral("+") + oneDecimal(c.percentage) + QStringLiteral("% vs mes ant.");
    case Badge::falling: return QStringLiteral("-") + oneDecimal(c.percentage) + QStringLiteral("% vs mes ant.");
    }
    return {};
}

QString badgeIcon(Badge badge)
{
    switch (badge) {
    case Badge::unchanged: return QStringLiteral("minus");
    case Badge::fresh:
    case Badge::rising: return QStringLiteral("arrow.up");
    case Badge::falling: return QStringLiteral("arrow.down");
    }
    return {};
}

QString badgeColor(Badge badge)
{
    switch (badge) {
    case Badge::unchanged: return QStringLiteral("#99FFFFFF");
    case Badge::fresh: return QStringLiteral("#FF9F0A");
    case Badge::rising: return QStringLiteral("#FF453A");
    case Badge::falling: return QStringLiteral("#30D158");
    }
    return {};
}

QString oneDecimal(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0.0");
    // to_chars ignores the locale, so the decimal separator is always a point: 12.34 gives "12.3".
    // A number with more digits than the buffer holds reports an error and falls back to "0.0".
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    if (error != std::errc())
        return QStringLiteral("0.0");
    return QString::fromLatin1(buffer, end - buffer);
}

double sharePercent(double amount, double total)
{
    // 25 of 200 gives 12.5; a total of zero or less gives 0 and avoids the division.
    return total > 0 ? amount / total * 100 : 0;
}

QString shareText(double amount, double total)
{
    return oneDecimal(sharePercent(amount, total)) + QStringLiteral("% del total");
}

void handleWhiteSectionScroll(ListState& state, double newOffset)
{
    // While the sheet is collapsed, offsets are ignored and lastScrollY keeps its last value,
    // which handleSheetDragEnded() reads.
    if (!state.isWhiteSectionExpanded)
        return;
    // Pulling the list more than 60 beyond its top collapses the sheet.
    if (newOffset < -60)
        state.isWhiteSectionExpanded = false;
    // Close to the top the direction is always reset, even after a small movement.
    if (newOffset <= 10) {
        state.isScrollingDown = false;
    } else {
        // The difference is taken from the previous event, not from the start of the gesture.
        // Going from 100 to 103 changes nothing, and from 103 to 110 sets the flag; steps of 4 or
        // less never switch it.
        const double delta = newOffset - state.lastScrollY;
        if (delta > 4 && !state.isScrollingDown)
            state.isScrollingDown = true;
        else if (delta < -4 && state.isScrollingDown)
            state.isScrollingDown = false;
    }
    state.lastScrollY = newOffset;
}

void handleSheetDragEnded(ListState& state, double translation)
{
    // Upward drags have a negative translation. Collapsing needs a longer drag than expanding and
    // a list near its top, so that dragging down inside a scrolled list does not close the sheet.
    // The `else` keeps one drag from doing both.
    if (!state.isWhiteSectionExpanded && translation < -20)
        state.isWhiteSectionExpanded = true;
    else if (state.isWhiteSectionExpanded && translation > 30 && state.lastScrollY <= 10)
        state.isWhiteSectionExpanded = false;
}

double collapsedSheetOffset(double screenHeight, double darkSectionHeight)
{
    // Keeps at least 180 between the offset and the bottom of the screen. With a height of 800, a
    // dark section of 400 gives 410, while one of 700 gives 620 and not 710.
    return std::min(screenHeight - 180, darkSectionHeight + 10);
}

QString assistantText(const AssistantInput& in)
{
    const QString code = in.baseCurrencyCode;
    // Shares are measured against the sum of the expenses passed in, the same figure that is
    // printed as the total.
    const double total = totalOf(in.expenses);
    const auto displayName = [](const TransactionCategory* category) {
        return quoted(category ? category->name.get() : loc("Sin categoría"));
    };
    const auto share = [total](double amount) { return oneDecimal(sharePercent(amount, total)); };
    const QString separator = QString(55, QLatin1Char('=')) + QLatin1Char('\n');

    QString text;
    text += separator;
    text += QStringLiteral("SUBPANTALLA ACTIVA: TRANSACCIONES (GASTOS POR CATEGORÍA)\n");
    text += QStringLiteral("Periodo visible: ") + in.dateString + QLatin1Char('\n');
    text += separator;
    text += QStringLiteral("• IMPORTANTE PARA LA IA: El usuario se encuentra en la pantalla de 'Transacciones (Gastos por Categoría)'. "
                           "NO menciones la pantalla principal de Inicio ni el selector 'Dinero en mano' / 'Compromisos'. Explica con "
                           "claridad el Total Gastado, los porcentajes de cada categoría en la gráfica de dona y los movimientos de esta "
                           "sección.\n\n");
    text += QStringLiteral("• Total Gastado en este periodo: ") + amountText(total, code) + QLatin1Char('\n');
    text += QStringLiteral("• Cantidad de categorías con gasto: ") + QString::number(in.expenses.size()) + QStringLiteral("\n\n");
    if (in.selectedCategory) {
        text += QStringLiteral("• CATEGORÍA EN DETALLE / SELECCIONADA: '") + displayName(in.selectedCategory->category)
            + QStringLiteral("' con ") + amountText(in.selectedCategory->amount, code) + QStringLiteral(" (≈")
            + share(in.selectedCategory->amount) + QStringLiteral("% del total)\n\n");
    }
    text += QStringLiteral("• Desglose por Categorías (Gráfica de Dona y Lista):\n");
    // The cap applies to both lists, while their headings state full counts: with 30 movements the
    // heading says 30 and 12 lines follow. Categories keep the order in which they were passed.
    constexpr qsizetype maxLines = 12;
    for (qsizetype i = 0; i < std::min(maxLines, in.expenses.size()); ++i) {
        const CategoryExpenseData& entry = in.expenses.at(i);
        text += QStringLiteral("  - ") + displayName(entry.category) + QStringLiteral(": ") + amountText(entry.amount, code)
            + QStringLiteral(" (≈") + share(entry.amount) + QStringLiteral("% del total)\n");
    }

    // The engine pointer has to be set even when there are no expenses, because the movements are
    // always asked for here.
    QList<VirtualTransaction> movements = spendingIn(*in.engine, in.allTransactions, in.period, code).occurrences;
    if (movements.isEmpty())
        return text;
    // Newest first, so the cap below drops the oldest movements.
    std::stable_sort(movements.begin(), movements.end(), [](const VirtualTransaction& a, const VirtualTransaction& b) {
        return a.date > b.date;
    });
    text += QStringLiteral("\n• Movimientos de gasto visibles en este periodo (") + QString::number(movements.size())
        + QStringLiteral("):\n");
    // Movement dates follow the system's format locale, unlike the fixed one used by dateString().
    const icu::Locale locale = SystemLocale::formatLocale();
    const icu::UnicodeString datePattern = dayMonthPattern(locale);
    for (qsizetype i = 0; i < std::min(maxLines, movements.size()); ++i) {
        const VirtualTransaction& occurrence = movements.at(i);
        const FinanceTransaction* movement = occurrence.originalTransaction;
        const FinanceAccount* account = movement->account.get();
        // A missing account or an empty name leaves out the bullet too, so no separator hangs
        // loose.
        const QString accountPart = account && !account->name.isEmpty() ? QStringLiteral(" • ") + quoted(account->name) : QString();
        // The minus is written as text in front of the amount. Each movement is stated in its own
        // currency, while the totals above use the base currency, so the lines need not add up to
        // them.
        text += QStringLiteral("  * ") + formatDate(occurrence.date, datePattern, locale) + QStringLiteral(": ")
            + quoted(occurrence.title) + QStringLiteral(" (") + displayName(movement->category.get()) + accountPart
            + QStringLiteral(") -> -") + amountText(occurrence.amount, movementCurrency(*movement, code)) + QLatin1Char('\n');
    }
    return text;
}

} // namespace CategoryExpenses

/*
 * Checks the rules of the category expenses screen as plain functions, without a view model. A
 * PeriodSelection becomes an Interval, expensesByCategory filters, converts and sums the movements
 * inside it, and makeGroupedDonutSegments turns those sums into the slices that the touch
 * functions search. Comparison badges, share texts and the state of the list sheet are tested
 * beside that path. Most tests run a table of cases at the limits of a rule. The fixture's clock
 * stands on 15 June 2026, which decides what counts as already spent.
 */
#include <numbers>

#include <gtest/gtest.h>

#include "Models/FinanceAccount.h"
#include "Views/CategoryExpenses/CategoryExpensesDashboardView/CategoryExpensesFixture.h"

using namespace CategoryExpenses;

namespace {

// Month mode: the flag is false, so the period comes from the first date and the two range dates
// are mere filler.
PeriodSelection month(Date m)
{
    return { m, m, m, false };
}

// Range mode: the flag is true, so start and end decide and the selected month is filler.
PeriodSelection range(Date start, Date end)
{
    return { start, start, end, true };
}

// Numbers the slices by position, so an expected id of "2" means the third amount. Names and
// colours stay empty because the lookup by value is checked on id and amount.
SegmentList visible(std::initializer_list<double> amounts)
{
    SegmentList segments;
    int i = 0;
    for (double amount : amounts)
        segments.append({ QString::number(i++), QString(), amount, {} });
    return segments;
}

} // namespace

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CategoryExpensesRules : public CategoryExpensesFixture {};

// The amounts are powers of two, so a sum tells exactly which movements were counted: 67 can only
// be 1 + 2 + 64.
TEST_F(CategoryExpensesRules, MonthBoundsIncludeTheFirstInstantAndTheLastWholeSecond)
{
    auto* food = category(QStringLiteral("Comida"));
    movement(1, at(2026, 5, 1), food);
    movement(2, at(2026, 5, 31, 23, 59).addingTimeInterval(59), food);
    movement(4, at(2026, 5, 31, 23, 59).addingTimeInterval(60), food); // the next month
    // The last second of April, just before the interval starts.
    movement(8, at(2026, 4, 30, 23, 59).addingTimeInterval(59), food);
    movement(16, at(2026, 5, 10), food, nullptr, TransactionType::income);
    movement(32, at(2026, 5, 10), food, nullptr, TransactionType::transfer);
    auto* odd = movement(64, at(2026, 5, 10), food);
    odd->typeRaw = QStringLiteral("Otro"); // an unknown type reads as an expense

    // Day and time within the month do not matter: 17 May at 15:40 gives the whole of May.
    const Interval may = currentPeriod(*cal, month(at(2026, 5, 17, 15, 40)));
    EXPECT_EQ(may.start, at(2026, 5, 1));
    // The end is itself part of the interval: 31 May at 23:59:59, one second before June.
    EXPECT_EQ(may.end, at(2026, 6, 1).addingTimeInterval(-1));
    const ExpenseList entries = expensesByCategory(engine, all(), may, QStringLiteral("MXN"));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_DOUBLE_EQ(entries.first().amount, 1 + 2 + 64);
    // Spending is what has happened: the rest of the current month is not spent yet.
    movement(128, at(2026, 6, 14), food);
    // The day after the fixture's today, so it stays out although it lies in June.
    movement(256, at(2026, 6, 16), food);
    // The 4 is the movement at midnight on 1 June that May left out; no instant belongs to both
    // months.
    EXPECT_DOUBLE_EQ(totalOf(expensesByCategory(engine, all(), currentPeriod(*cal, month(at(2026, 6, 1))), QStringLiteral("MXN"))), 4 + 128);
}

TEST_F(CategoryExpensesRules, RangeRunsFromTheStartDayToTheEndOfTheEndDay)
{
    movement(1, at(2026, 6, 1), nullptr);
    movement(2, at(2026, 6, 10, 18), nullptr);
    // Half a second before midnight still counts, so the end of a range is not cut at the last
    // whole second.
    movement(4, at(2026, 6, 10, 23, 59).addingTimeInterval(59.5), nullptr);
    movement(8, at(2026, 5, 31, 23, 59), nullptr);
    movement(16, at(2026, 6, 11), nullptr);

    // Start and end carry times that would exclude the movements of 1 and 2 if they were used as
    // they are: 15:00 is after the first, 9:00 before the second.
    const Interval days = currentPeriod(*cal, range(at(2026, 6, 1, 15), at(2026, 6, 10, 9)));
    const ExpenseList entries = expensesByCategory(engine, all(), days, QStringLiteral("MXN"));
    ASSERT_EQ(entries.size(), 1);
    // Movements without a category share one entry with a fixed id and a null category, so callers
    // must check the pointer.
    EXPECT_EQ(entries.first().id(), QStringLiteral("no_category"));
    EXPECT_EQ(entries.first().category, nullptr);
    EXPECT_DOUBLE_EQ(entries.first().amount, 1 + 2 + 4);

    // The same day whatever the times; a start day after the end day is empty.
    EXPECT_DOUBLE_EQ(totalOf(expensesByCategory(engine, all(), currentPeriod(*cal, range(at(2026, 6, 10, 22), at(2026, 6, 10, 1))),
                         QStringLiteral("MXN"))),
        2 + 4);
    EXPECT_TRUE(expensesByCategory(engine, all(), currentPeriod(*cal, range(at(2026, 6, 11), at(2026, 6, 10))), QStringLiteral("MXN")).isEmpty());
}

TEST_F(CategoryExpensesRules, AmountsConvertFromTheMovementsCurrencyAndSortLargestFirst)
{
    auto* food = category(QStringLiteral("Comida"));
    auto* home = category(QStringLiteral("Casa"));
    auto* gifts = category(QStringLiteral("Regalos"));
    // 10 dollars at 20 pesos each.
    movement(10, at(2026, 6, 2), food, dollars);                   // account in USD: 200
    auto* own = movement(5, at(2026, 6, 3), home, pesos);
    own->currencyCode = QStringLiteral("USD");                     // the account's currency rules, as in its balance: 5
    auto* empty = movement(7, at(2026, 6, 3), home);
    empty->currencyCode = QString();                               // no account: the base currency
    movement(30, at(2026, 6, 4), nullptr);                         // no code, no account: base
    movement(0, at(2026, 6, 5), gifts);                            // a zero sum stays, last
    // Together with the 30 above this makes -20 for "no category", which sorts below the zero of
    // gifts.
    movement(-50, at(2026, 6, 6), nullptr);

    const ExpenseList entries = expensesByCategory(engine, all(), currentPeriod(*cal, month(at(2026, 6, 1))), QStringLiteral("MXN"));
    // Four entries from six movements: home and "no category" each add up two.
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries.at(0).category, food);
    EXPECT_DOUBLE_EQ(entries.at(0).amount, 200);
    EXPECT_EQ(entries.at(1).category, home);
    // 5 + 7. Had the movement's own USD code counted, home would be 100 + 7 and the order would
    // still hold, so the amount is what proves the rule.
    EXPECT_DOUBLE_EQ(entries.at(1).amount, 12);
    EXPECT_EQ(entries.at(2).category, gifts);
    EXPECT_DOUBLE_EQ(entries.at(2).amount, 0);
    EXPECT_EQ(entries.at(3).id(), QStringLiteral("no_category"));
    EXPECT_DOUBLE_EQ(entries.at(3).amount, -20);
    // The id is the text form of the category's UUID, the same key the slices and previousExpense
    // use.
    EXPECT_EQ(entries.at(0).id(), Text::uuidString(food->id));
}

// Month mode writes the month's name and the year; range mode writes both days with short months
// and no year.
TEST_F(CategoryExpensesRules, PeriodLabels)
{
    EXPECT_EQ(dateString(month(at(2025, 3, 17, 15, 40))), QStringLiteral("Marzo 2025"));
    EXPECT_EQ(dateString(range(at(2025, 3, 10, 8), at(2025, 3, 20))), QStringLiteral("10 mar - 20 mar"));
}

TEST_F(CategoryExpensesRules, SlicesGroupSharesOfFivePercentOrLessIntoOthers)
{
    auto* a = category(QStringLiteral("Auto"));
    auto* b = category(QStringLiteral("bebidas"));
    auto* c = category(QStringLiteral("Cine"));
    // Has no entry at all, yet must get a slice of 0: the slices follow the list of categories,
    // not the expenses.
    auto* idle = category(QStringLiteral("Ahorro"));
    const auto entry = [](TransactionCategory* cat, double amount) { return CategoryExpenseData { cat, amount }; };

    // Four categories plus the two fixed slices make six. The index stays tied to the category
    // whatever its amount, which the checks below rely on.
    SegmentList s = makeGroupedDonutSegments({ entry(a, 600), entry(b, 350), entry(c, 50) }, 1000, categories());
    ASSERT_EQ(s.size(), 6);
    // Categories by name without regard to case, then "Sin Categoría", then "Otros".
    EXPECT_EQ(s.at(0).id, Text::uuidString(idle->id));
    EXPECT_DOUBLE_EQ(s.at(0).amount, 0);
    EXPECT_DOUBLE_EQ(s.at(1).amount, 600);
    EXPECT_EQ(s.at(2).name, QStringLiteral("bebidas"));
    EXPECT_DOUBLE_EQ(s.at(2).amount, 350);
    // 50 of 1000 is exactly 5 %, so Cine keeps its place with 0 and its 50 turns up in "Otros".
    EXPECT_DOUBLE_EQ(s.at(3).amount, 0); // exactly 5 % is grouped
    EXPECT_EQ(s.at(4).name, QStringLiteral("Sin Categoría"));
    EXPECT_EQ(s.at(4).color, QColor(QStringLiteral("#8E8E93")));
    EXPECT_EQ(s.at(5).id, QStringLiteral("others_grouped"));
    EXPECT_EQ(s.at(5).name, QStringLiteral("Otros"));
    EXPECT_DOUBLE_EQ(s.at(5).amount, 50);

    const struct {
        double uncategorised;
        double slice;
        double others;
    } cases[] = { { 30, 0, 30 }, { 300, 300, 0 } };
    // Uncategorised spending follows the same limit: 30 of 1000 is 3 % and moves to "Otros", 300
    // is 30 % and keeps its own slice.
    for (const auto& c2 : cases) {
        s = makeGroupedDonutSegments({ entry(a, 700), entry(nullptr, c2.uncategorised) }, 1000, categories());
        EXPECT_DOUBLE_EQ(s.at(4).amount, c2.slice) << c2.uncategorised;
        EXPECT_DOUBLE_EQ(s.at(5).amount, c2.others) << c2.uncategorised;
    }

    // A negative category is a slice of 0 and lowers nothing; no total, no slices.
    s = makeGroupedDonutSegments({ entry(a, 900), entry(c, 60), entry(b, -100) }, 860, categories());
    // Bebidas, with -100, is drawn as 0 and is not moved to "Otros" either, which stays at 0
    // because Cine's 60 of 860 is about 7 %.
    EXPECT_DOUBLE_EQ(s.at(2).amount, 0);
    EXPECT_DOUBLE_EQ(s.at(5).amount, 0);
    EXPECT_TRUE(makeGroupedDonutSegments({ entry(a, 0) }, 0, categories()).isEmpty());
}

TEST_F(CategoryExpensesRules, SelectionByValueAlongTheRing)
{
    // Laid end to end, slice "1" covers up to 300, "2" up to 500 and "4" up to 1000. An upper edge
    // belongs to the slice that ends there, and slices of 0 are passed over. Values outside the
    // ring fall to the first or last drawn slice.
    const SegmentList s = visible({ 0, 300, 200, 0, 500 });
    const struct {
        std::optional<double> value;
        std::optional<QString> id;
    } cases[] = { { 0.0, "1" }, { 300.0, "1" }, { 300.5, "2" }, { 500.0, "2" }, { 1000.0, "4" }, { 1200.0, "4" }, { -5.0, "1" },
        { std::nullopt, std::nullopt } };
    for (const auto& c : cases) {
        // Without a value nothing is selected; the -1 in the message below only stands for that
        // case when a check fails.
        const auto found = getSelectedSegment(c.value, s);
        EXPECT_EQ(found ? std::optional<QString>(found->id) : std::nullopt, c.id) << c.value.value_or(-1);
    }
    // With nothing drawn there is no slice to fall back on, so even a valid value selects nothing.
    EXPECT_FALSE(getSelectedSegment(10.0, visible({ 0, 0 })));
    EXPECT_FALSE(getSelectedSegment(10.0, {}));
}

TEST_F(CategoryExpensesRules, TouchAnglesStartAtTwelveAndMapOverTheDrawnSlices)
{
    // In a 100 by 100 area the centre is (50, 50). Angles grow clockwise, so the right edge gives
    // half of pi and the left edge one and a half.
    const struct {
        double x, y, angle;
    } quarters[] = { { 50, 0, 0 }, { 100, 50, 0.5 }, { 50, 100, 1 }, { 0, 50, 1.5 } };
    for (const auto& q : quarters)
        EXPECT_NEAR(touchAngle(q.x, q.y, 100, 100), q.angle * std::numbers::pi, 1e-12) << q.x << "," << q.y;

    // A category with a negative sum lowers the period's total (800) but draws nothing: the
    // ring shows 600 and 400 over 1000, so 9 o'clock lies in the second slice.
    auto* a = category(QStringLiteral("A"));
    auto* b = category(QStringLiteral("B"));
    auto* n = category(QStringLiteral("N"));
    // Nine o'clock is three quarters of the ring. Over the drawn 1000 that is 750, past A's 600
    // and so in B; over the total of 800 it would be 600, which still belongs to A.
    const SegmentList s = makeGroupedDonutSegments({ { a, 600 }, { b, 400 }, { n, -200 } }, 800, categories());
    const struct {
        double x, y;
        TransactionCategory* expected;
    } taps[] = { { 50, 0, a }, { 100, 50, a }, { 50, 100, a }, { 0, 50, b }, { 49, 0.1, b } };
    // The tap at (49, 0.1) lies just left of twelve: almost a full turn, so it hits the last drawn
    // slice instead of the first.
    for (const auto& t : taps) {
        const auto found = segmentAtTouch(t.x, t.y, 100, 100, s);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->id, Text::uuidString(t.expected->id)) << t.x << "," << t.y;
    }
}

TEST_F(CategoryExpensesRules, PreviousPeriodWindows)
{
    // From 31 March the previous month is all of February, a month without a day 31.
    const Interval feb = previousPeriod(*cal, month(at(2025, 3, 31, 12)));
    EXPECT_EQ(feb.start, at(2025, 2, 1));
    EXPECT_EQ(feb.end, at(2025, 3, 1).addingTimeInterval(-1));
    // The window before a range has the same length and ends where the range starts: 10 to 20
    // March is ten days, so it begins on 28 February.
    const Interval before = previousPeriod(*cal, range(at(2025, 3, 10), at(2025, 3, 20)));
    EXPECT_EQ(before.start, at(2025, 2, 28));
    EXPECT_EQ(before.end, at(2025, 3, 10));
}

TEST_F(CategoryExpensesRules, ComparisonBadges)
{
    // With nothing spent before there is no percentage, so 80 after 0 is "new". A previous sum
    // below zero with no spending now reads as unchanged. From 300 to 300.01 the text rounds to
    // 0.0, but the badge still follows the sign of the change.
    const struct {
        double previous, current;
        Badge badge;
        const char* text;
        const char* icon;
        const char* color;
    } cases[] = {
        { 200, 250, Badge::rising, "+25.0% vs mes ant.", "arrow.up", "#FF453A" },
        { 200, 150, Badge::falling, "-25.0% vs mes ant.", "arrow.down", "#30D158" },
        { 200, 200, Badge::unchanged, "0.0% vs mes ant.", "minus", "#99FFFFFF" },
        { 0, 80, Badge::fresh, "Nuevo vs mes ant.", "arrow.up", "#FF9F0A" },
        { 120, 0, Badge::falling, "-100.0% vs mes ant.", "arrow.down", "#30D158" },
        { 300, 300.01, Badge::rising, "+0.0% vs mes ant.", "arrow.up", "#FF453A" },
        { -5, 0, Badge::unchanged, "0.0% vs mes ant.", "minus", "#99FFFFFF" },
    };
    for (const auto& c : cases) {
        // The current amount comes first here, while the table lists the previous one first.
        const Comparison result = compare(c.current, c.previous);
        EXPECT_EQ(result.badge, c.badge) << c.previous << " -> " << c.current;
        EXPECT_EQ(badgeText(result), QString::fromUtf8(c.text));
        EXPECT_EQ(badgeIcon(result.badge), QString::fromLatin1(c.icon));
        EXPECT_EQ(badgeColor(result.badge), QString::fromLatin1(c.color));
    }
}

TEST_F(CategoryExpensesRules, PreviousAmountsConvertAndGroupByTheirOwnShares)
{
    auto* food = category(QStringLiteral("Comida"));
    auto* trips = category(QStringLiteral("Viajes"));
    auto* small = category(QStringLiteral("Café"));
    movement(10, at(2026, 5, 3), food, dollars); // 200 MXN
    movement(1000, at(2026, 5, 4), trips);
    movement(40, at(2026, 5, 5), small);
    movement(15, at(2026, 5, 6), nullptr);
    // Income in the same category must not add to the 200.
    movement(999, at(2026, 5, 7), food, nullptr, TransactionType::income);
    const Interval may = previousPeriod(*cal, month(at(2026, 6, 1)));
    const QString mxn = QStringLiteral("MXN");
    EXPECT_DOUBLE_EQ(previousExpense(engine, Text::uuidString(food->id), all(), may, mxn), 200);
    EXPECT_DOUBLE_EQ(previousExpense(engine, QStringLiteral("no_category"), all(), may, mxn), 15);
    // Of 1255: café (3.2 %) and no category (1.2 %) were small; trips (79.7 %) were not.
    EXPECT_DOUBLE_EQ(previousExpense(engine, QStringLiteral("others_grouped"), all(), may, mxn), 55);
    // An interval whose start lies after its end holds nothing, so the result is 0 and not an
    // error.
    EXPECT_DOUBLE_EQ(previousExpense(engine, Text::uuidString(trips->id), all(), { at(2026, 7, 1), at(2026, 6, 1) }, mxn), 0);
}

TEST_F(CategoryExpensesRules, SharesAreWrittenWithOneDecimal)
{
    // A total of zero or below cannot be divided by in a meaningful way, so the share is written
    // as 0.0%.
    const struct {
        double amount, total;
        const char* text;
    } cases[] = { { 125, 1000, "12.5% del total" }, { 1, 3, "33.3% del total" }, { 2, 3, "66.7% del total" },
        { 5, 0, "0.0% del total" }, { 5, -10, "0.0% del total" } };
    for (const auto& c : cases)
        EXPECT_EQ(shareText(c.amount, c.total), QString::fromLatin1(c.text));
}

TEST_F(CategoryExpensesRules, ListSheetStateMachine)
{
    // Scroll reports while expanded: 3, 8, 12, 15 keep "not scrolling down"; 21 sets it; 18
    // keeps it; 13 clears it.
    ListState s { true, false, 0 };
    const struct {
        double offset;
        bool down;
    } reports[] = { { 3, false }, { 8, false }, { 12, false }, { 15, false }, { 21, true }, { 18, true }, { 13, false }, { 30, true },
        { 10, false } };
    // One state runs through the whole table, so each row depends on those before it: 18 keeps
    // "down" only because 21 set it. The last offset is stored even when the direction does not
    // change.
    for (const auto& r : reports) {
        handleWhiteSectionScroll(s, r.offset);
        EXPECT_EQ(s.isScrollingDown, r.down) << r.offset;
        EXPECT_EQ(s.lastScrollY, r.offset);
    }
    // -60 keeps the sheet open, -61 collapses it and clears the direction.
    s = { true, true, 50 };
    handleWhiteSectionScroll(s, -60);
    EXPECT_TRUE(s.isWhiteSectionExpanded);
    // Set by hand so the next report has something to clear.
    s.isScrollingDown = true;
    handleWhiteSectionScroll(s, -61);
    EXPECT_EQ(s, (ListState { false, false, -61 }));
    // Collapsed: reports change nothing.
    handleWhiteSectionScroll(s, 100);
    // Not even the last offset moves: it stays at -61 and does not become 100.
    EXPECT_EQ(s, (ListState { false, false, -61 }));

    // A negative translation is an upward drag. Opening needs more than 20 upward; closing needs
    // more than 30 downward and a list scrolled no further than 10, so at 11 the same drag leaves
    // the sheet open.
    const struct {
        ListState before;
        double translation;
        bool expanded;
    } drags[] = { { { false, false, 0 }, -20, false }, { { false, false, 0 }, -21, true }, { { true, false, 0 }, 30, true },
        { { true, false, 10 }, 31, false }, { { true, false, 11 }, 31, true }, { { false, false, 0 }, 100, false } };
    for (const auto& d : drags) {
        ListState state = d.before;
        handleSheetDragEnded(state, d.translation);
        EXPECT_EQ(state.isWhiteSectionExpanded, d.expanded) << d.translation << " from " << d.before.isWhiteSectionExpanded;
    }
    EXPECT_DOUBLE_EQ(collapsedSheetOffset(800, 700), 620);
    // With a dark section of 300 the sheet rests 10 below it. With 700 it stops at 620, which
    // leaves 180 of the 800 for the sheet.
    EXPECT_DOUBLE_EQ(collapsedSheetOffset(800, 300), 310);
}

TEST_F(CategoryExpensesRules, MovementsOfOneCategory)
{
    auto* food = category(QStringLiteral("Comida"));
    auto* first = movement(10, at(2026, 6, 2), food);
    movement(20, at(2026, 6, 3), nullptr);
    auto* last = movement(30, at(2026, 6, 15), food);
    movement(40, at(2026, 6, 4), food, nullptr, TransactionType::income);
    movement(50, at(2026, 6, 30), food); // still to come: not spent yet
    const Interval june = currentPeriod(*cal, month(at(2026, 6, 1)));
    TransactionList records;
    // Every occurrence here comes from a stored movement, so comparing record pointers shows which
    // ones were found, and in order of date.
    for (const VirtualTransaction& occurrence : movementsOf(engine, all(), june, food->id, QStringLiteral("MXN")))
        records.append(occurrence.originalTransaction);
    EXPECT_EQ(records, (TransactionList { first, last }));
    // No id means movements without a category, not movements of all categories: only the 20 fits.
    EXPECT_EQ(movementsOf(engine, all(), june, std::nullopt, QStringLiteral("MXN")).size(), 1);
}

/*
 * Checks the budgets screen's header figures, geometry, scrolling and dragging, first as plain
 * functions and then through the controller that keeps their state. The functions take a
 * ScrollState and change it in place, returning whether the search field lost its focus. The
 * controller applies the same thresholds to its own state and announces the results as signals, so
 * its tests depend on the order of calls. Each step there starts from the expansion, direction and
 * last offset that the previous one left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <QSignalSpy>
#include <QTest>

#include "Views/Budgets/BudgetsView/BudgetsLayoutController.h"
#include "Views/Budgets/BudgetsView/BudgetsScreenRules.h"

namespace {

using namespace BudgetsScreenRules;

TEST(BudgetsRules, HeaderFigures)
{
    // The bar turns red from a ratio of 1, the ring already above 0.9: 900 of 1000 leaves both
    // plain, 910 reddens the ring only. Percentages are cut, not rounded, so 99.999 reads 99. A
    // budget of zero or less gives ratio 0 and no red, even with 80 spent, while the remainder
    // still goes negative.
    const struct {
        double budgeted, spent;
        double remaining, ratio;
        qint64 percentage;
        bool barRed, ringRed;
    } cases[] = {
        { 1000, 250, 750, 0.25, 25, false, false },
        { 1000, 999.99, 0.01, 0.99999, 99, false, true },
        { 1000, 1000, 0, 1, 100, true, true },
        { 1000, 1500, -500, 1, 150, true, true },
        { 3, 1, 2, 1.0 / 3, 33, false, false },
        { 1000, 900, 100, 0.9, 90, false, false },
        { 1000, 910, 90, 0.91, 91, false, true },
        { 0, 0, 0, 0, 0, false, false },
        { 0, 80, -80, 0, 0, false, false },
        { -100, 50, -150, 0, 0, false, false },
        // A refund larger than the spending: no lower bound on the ratio.
        { 1000, -200, 1200, -0.2, -20, false, false },
    };
    for (const auto& c : cases) {
        const HeaderFigures f = headerFigures(c.budgeted, c.spent);
        SCOPED_TRACE(testing::Message() << c.budgeted << " / " << c.spent);
        // Compared with a tolerance because 1000 - 999.99 is not exactly 0.01 in binary.
        EXPECT_NEAR(f.remaining, c.remaining, 1e-9);
        EXPECT_NEAR(f.ratio, c.ratio, 1e-9);
        EXPECT_EQ(f.percentage, c.percentage);
        EXPECT_EQ(f.barIsRed, c.barRed);
        EXPECT_EQ(f.ringIsRed, c.ringRed);
    }
}

TEST(BudgetsRules, PercentageNeverLeavesTheIntegerRange)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(truncatedPercentage(std::nan("")), 0);
    // Converting a double outside the range of qint64 is undefined, so the result is held inside
    // it. The largest double below 2^63 is 2^63 - 1024, which is max() - 1023; the lower end,
    // -2^63, is itself a double and can be returned exactly.
    EXPECT_EQ(truncatedPercentage(inf), std::numeric_limits<qint64>::max() - 1023);
    EXPECT_EQ(truncatedPercentage(-inf), std::numeric_limits<qint64>::min());
    // Cut towards zero: rounding down would give -100.
    EXPECT_EQ(truncatedPercentage(-99.99), -99);
    // The ratio overflows to infinity here, although both inputs are finite.
    EXPECT_GT(headerFigures(1e-300, 1e300).percentage, qint64(9e18));
    EXPECT_EQ(headerFigures(1e-300, -1e300).percentage, std::numeric_limits<qint64>::min());
    EXPECT_EQ(headerFigures(inf, 5).percentage, 0);
}

TEST(BudgetsRules, BarAndGeometry)
{
    // The fill never gets narrower than 10: a quarter of 20 would be 5 and is raised to 10.
    // Negative and NaN ratios end there too.
    EXPECT_EQ(barFillWidth(300, 0), 10);
    EXPECT_EQ(barFillWidth(300, 0.5), 150);
    EXPECT_EQ(barFillWidth(300, -0.2), 10);
    EXPECT_EQ(barFillWidth(20, 0.25), 10);
    EXPECT_EQ(barFillWidth(300, std::nan("")), 10);

    EXPECT_TRUE(isLandscape(844, 390));
    // A square counts as portrait, since the width has to exceed the height.
    EXPECT_FALSE(isLandscape(500, 500));
    EXPECT_FALSE(isLandscape(390, 844));
    // The left side is half the width as a whole number: 667 / 2 = 333.5 gives 334.
    const std::pair<double, double> widths[] = { { 932, 466 }, { 844, 422 }, { 667, 334 }, { 667.4, 334 }, { 1, 1 } };
    for (const auto& [w, left] : widths)
        EXPECT_EQ(landscapeLeftWidth(w), left) << w;

    // Resting: below the header, never lower than H − 180; raised: 10.
    EXPECT_EQ(whiteSectionTop(false, 844, 250), 260);
    // The header would put it at 700 + 10 = 710, but 844 - 180 = 664 is the lowest allowed.
    EXPECT_EQ(whiteSectionTop(false, 844, 700), 664);
    EXPECT_EQ(whiteSectionTop(false, 400, 250), 220);
    EXPECT_EQ(whiteSectionTop(true, 400, 700), 10);
    // Resting needs no padding. Raised, it is 95 while scrolling down and 200 otherwise.
    EXPECT_EQ(listTopPadding(false, true), 0);
    EXPECT_EQ(listTopPadding(true, true), 95);
    EXPECT_EQ(listTopPadding(true, false), 200);
    EXPECT_EQ(pickerDetent(50), 315);
    EXPECT_EQ(pickerDetent(55), 315);
    // The taller detent begins at exactly 50.
    EXPECT_EQ(pickerDetent(49.9), 300);
}

TEST(BudgetsRules, ScrollOffsets)
{
    // States read as expanded, scrolling down, last offset, search focused, and each offset is
    // compared with the last one in the state. A resting section does not record the offset: 80
    // leaves 30 in place. Focus is lost from 3 points of movement, and the direction turns only
    // beyond 4, so small jitter does not flip the header.
    const struct {
        const char* what;
        ScrollState before;
        double offset;
        ScrollState after;
        bool resigned;
    } cases[] = {
        { "resting: only the keyboard check", { false, true, 30, false }, 80, { false, true, 30, false }, false },
        { "resting, focused, 3 points", { false, false, 30, true }, 33, { false, false, 30, false }, true },
        { "focused, 2 points", { true, false, 30, true }, 32, { true, false, 32, true }, false },
        { "exactly -60 stays", { true, false, 0, false }, -60, { true, false, -60, false }, false },
        { "-60.5 lowers", { true, false, 0, false }, -60.5, { false, false, -60.5, false }, false },
        { "overscroll clears the direction", { true, true, 40, false }, -61, { false, false, -61, false }, false },
        { "10 is the top", { true, true, 40, false }, 10, { true, false, 10, false }, false },
        { "+4 keeps", { true, false, 20, false }, 24, { true, false, 24, false }, false },
        { "+4.5 turns down", { true, false, 20, false }, 24.5, { true, true, 24.5, false }, false },
        { "-4 keeps", { true, true, 20, false }, 16, { true, true, 16, false }, false },
        { "-4.5 turns up", { true, true, 20, false }, 15.5, { true, false, 15.5, false }, false },
    };
    for (const auto& c : cases) {
        ScrollState s = c.before;
        EXPECT_EQ(handleScroll(s, c.offset), c.resigned) << c.what;
        EXPECT_EQ(s.expanded, c.after.expanded) << c.what;
        EXPECT_EQ(s.scrollingDown, c.after.scrollingDown) << c.what;
        EXPECT_EQ(s.lastScrollY, c.after.lastScrollY) << c.what;
        EXPECT_EQ(s.searchFocused, c.after.searchFocused) << c.what;
    }
}

TEST(BudgetsRules, DragReleases)
{
    // A resting section rises when dragged up by more than 20. A raised one lowers when dragged
    // down by more than 30, and only while its list is within 10 of the top, so at 10.5 a drag of
    // 31 does nothing.
    const struct {
        bool expanded;
        double lastScrollY, translation;
        bool after;
    } cases[] = {
        { false, 0, -20, false },
        { false, 0, -20.5, true },
        { false, 0, 200, false },
        { true, 10, 30, true },
        { true, 10, 30.5, false },
        { true, 10.5, 31, true },
        { true, 0, -100, true },
    };
    for (const auto& c : cases) {
        ScrollState s { c.expanded, false, c.lastScrollY, false };
        dragEnded(s, c.translation);
        EXPECT_EQ(s.expanded, c.after) << c.expanded << " " << c.lastScrollY << " " << c.translation;
    }
    ScrollState focused { false, false, 0, true };
    EXPECT_TRUE(dragChanged(focused));
    EXPECT_FALSE(focused.searchFocused);
    // The second call reports nothing, because the first already cleared the focus; a long drag
    // dismisses the keyboard once.
    EXPECT_FALSE(dragChanged(focused));
}

TEST(BudgetsLayout, SectionStickyHeaderAndSearchFocus)
{
    BudgetsLayoutController layout;
    QSignalSpy collapsed(&layout, &BudgetsLayoutController::collapsed);
    QSignalSpy keyboard(&layout, &BudgetsLayoutController::keyboardDismissRequested);
    // Values in force before any header height or window size has been reported.
    EXPECT_EQ(layout.darkSectionHeight(), 250);
    EXPECT_EQ(layout.whiteSectionTop(), 260);
    layout.setDarkHeaderHeight(300);
    // The section adds 14 to the measured header.
    EXPECT_EQ(layout.darkSectionHeight(), 314);
    layout.updateGeometry(390, 844);
    // 314 + 10 = 324 fits in a height of 844; at 480 the limit of 480 - 180 = 300 wins.
    EXPECT_EQ(layout.whiteSectionTop(), 324);
    layout.updateGeometry(390, 480);
    EXPECT_EQ(layout.whiteSectionTop(), 300);
    EXPECT_TRUE(layout.listShowsSearchRow());

    // A raise makes the header sticky and shows its controls; a lowering keeps the direction.
    layout.dragEnded(-40);
    EXPECT_TRUE(layout.isWhiteSectionExpanded());
    EXPECT_TRUE(layout.isHeaderSticky());
    EXPECT_FALSE(layout.listShowsSearchRow());
    EXPECT_EQ(layout.whiteSectionTop(), 10);
    layout.handleWhiteSectionScroll(50);
    EXPECT_TRUE(layout.isScrollingDown());
    EXPECT_EQ(layout.listTopPadding(), 95);
    // Below -60 the overscroll lowers the section and clears the direction, and collapsed is
    // emitted once for it.
    layout.handleWhiteSectionScroll(-70);
    EXPECT_FALSE(layout.isWhiteSectionExpanded());
    EXPECT_FALSE(layout.isHeaderSticky());
    EXPECT_FALSE(layout.isScrollingDown());
    EXPECT_EQ(collapsed.count(), 1);
    layout.setWhiteSectionExpanded(true);
    layout.handleWhiteSectionScroll(80);
    ASSERT_TRUE(layout.isScrollingDown());
    layout.dragEnded(50); // scrolled down the list: no lowering
    EXPECT_TRUE(layout.isWhiteSectionExpanded());
    // Lowering through the setter, unlike the overscroll above, touches neither the direction nor
    // the offset of 80; the next raise is what resets the direction.
    layout.setWhiteSectionExpanded(false);
    EXPECT_TRUE(layout.isScrollingDown());
    EXPECT_EQ(layout.lastScrollY(), 80);
    layout.setWhiteSectionExpanded(true);
    EXPECT_FALSE(layout.isScrollingDown());

    // Focus in portrait on the resting section raises it and focuses again 0.3 s later.
    layout.setWhiteSectionExpanded(false);
    layout.setSearchFocused(true);
    EXPECT_TRUE(layout.isWhiteSectionExpanded());
    // Raising replaces the field that had the focus, so the controller remembers to give it back
    // and the loss reported next must not cancel that.
    EXPECT_TRUE(layout.refocusPending());
    layout.setSearchFocused(false); // the field that had it went away with the raise
    // Waits for the timer by condition, with 2 seconds as a ceiling, so a slow machine does not
    // fail the test.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !layout.refocusPending(); }, 2000));
    EXPECT_TRUE(layout.isSearchFocused());
    // Scrolling unfocuses it and sends the keyboard down.
    layout.handleWhiteSectionScroll(layout.lastScrollY() + 3);
    EXPECT_FALSE(layout.isSearchFocused());
    EXPECT_EQ(keyboard.count(), 1);

    // Already raised, or in landscape: focus only.
    layout.setSearchFocused(true);
    EXPECT_FALSE(layout.refocusPending());
    layout.setSearchFocused(false);
    layout.setWhiteSectionExpanded(false);
    // The size has to be set before focusing, since orientation decides whether focus raises the
    // section.
    layout.updateGeometry(844, 390);
    EXPECT_TRUE(layout.isHorizontal());
    layout.setSearchFocused(true);
    EXPECT_FALSE(layout.isWhiteSectionExpanded());
    EXPECT_FALSE(layout.refocusPending());
    layout.updateGeometry(500, 500);
    EXPECT_FALSE(layout.isHorizontal());
}

TEST(BudgetsLayout, AFocusThatRaisesTheSectionIsAnnouncedAfterTheRaise)
{
    BudgetsLayoutController layout;
    // Handlers run directly as each signal is emitted, so this records the real order of emission.
    std::vector<std::string> order;
    QObject::connect(&layout, &BudgetsLayoutController::isWhiteSectionExpandedChanged, [&] { order.push_back("expanded"); });
    QObject::connect(&layout, &BudgetsLayoutController::whiteSectionTopChanged, [&] { order.push_back("top"); });
    QObject::connect(&layout, &BudgetsLayoutController::isSearchFocusedChanged, [&] { order.push_back("focus"); });
    layout.setSearchFocused(true);
    // Whoever reacts to the focus already finds the section raised and its top moved from 260 to
    // 10.
    EXPECT_EQ(order, (std::vector<std::string> { "expanded", "top", "focus" }));

    // A collapse keeps the list's last offset.
    layout.setSearchFocused(false);
    layout.handleWhiteSectionScroll(40);
    layout.setWhiteSectionExpanded(false);
    EXPECT_EQ(layout.lastScrollY(), 40);
}

} // namespace

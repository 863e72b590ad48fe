/*
 * Tests the home screen's layout rules on two levels. The DashboardLayoutRules tests call static
 * functions with plain numbers and pin their limits and rounding. The fixture tests connect a
 * controller to a screen through showWith(), report measurements, scrolls and drags to it, and
 * read the result from the controller, the frame state or the selected month. Both levels use the
 * same numbers in places, so a changed limit tends to show up in both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "Platform/Text.h"
#include "Views/Home/Assistant/DashboardAssistantController.h"
#include "Views/Home/DashboardSearchState.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Home/Layout/DashboardLayoutController.h"
#include "Views/Styling/AssistantInputState.h"

namespace {

using L = DashboardLayoutController;

// Adds a layout controller and a haptic counter to the dashboard fixture. Each test gets a fresh
// instance, so the count starts at 0, though tests set it back after steps that may already have
// raised it.
class DashboardLayoutControllerTest : public FinanceDashboardFixture {
protected:
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        // Set after the base set-up, so this counter is the one in place when a test starts.
        dashboardServices.lightImpact = [this] { ++haptics; };
        // With a scale of 0 the controller's delays run out within settle(), so no test has to
        // wait in real time.
        layout.setDelayScale(0);
    }
    void TearDown() override
    {
        FinanceDashboardFixture::TearDown();
    }
    // The basis switch as the screen's hand-off section makes it.
    void switchBasis(FinanceDashboardViewModel& screen, AccountingBasis basis)
    {
        // The basis is set before the transition is handled, and settle() lets the follow-up work
        // finish before the caller looks at the month.
        screen.setBasis(basis);
        screen.handleBasisTransition(basis);
        settle();
    }
    // Month steps by drag or by call need the accrual basis, so the tests for them start here.
    FinanceDashboardViewModel& showAccrual()
    {
        auto& screen = showWith(layout);
        switchBasis(screen, AccountingBasis::accrual);
        return screen;
    }
    int haptics = 0;
    DashboardLayoutController layout;
};

// Progress is rounded to the nearest card with halves going away from zero: 0.5 gives 1, 2.5 gives
// 3 and -0.5 gives -1, while -0.49 still gives 0. NaN and both infinities give -1, the index with
// no account.
TEST(DashboardLayoutRules, CardIndexAndActiveAccountAtTheRoundingEdges)
{
    struct Case {
        double progress;
        int index;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case c : { Case { -1, -1 }, Case { -0.5, -1 }, Case { -0.49, 0 }, Case { -0.4, 0 }, Case { 0.49, 0 }, Case { 0.5, 1 },
             Case { 1.5, 2 }, Case { 2.49, 2 }, Case { 2.5, 3 }, Case { nan, -1 }, Case { inf, -1 }, Case { -inf, -1 } })
        EXPECT_EQ(L::cardIndex(c.progress), c.index) << c.progress;
}

// The resting header is the larger of the content and a floor, and a measured first row can lower
// that floor past its usual minimum. With a container of 400 the floor is 280, but a row of 222
// makes it 400 - 222 = 178. A content that is negative or NaN counts as none.
TEST(DashboardLayoutRules, LayoutChoiceAndSizes)
{
    EXPECT_FALSE(L::landscapeFor(390, 844));
    EXPECT_TRUE(L::landscapeFor(844, 390));
    // Landscape needs more width than height, so a square is laid out as portrait.
    EXPECT_FALSE(L::landscapeFor(500, 500));

    // The header block follows its content above the resting floor (the container less 200,
    // at least 280); with the cards expanded only the content counts.
    struct Height {
        double container;
        double content;
        bool cards;
        double header;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Height h : { Height { 400, 0, false, 280 }, Height { 480, 0, false, 280 }, Height { 700, 0, false, 500 },
             Height { 844, 0, false, 644 }, Height { 844, 600, false, 644 }, Height { 844, 912, false, 912 },
             Height { 400, 300, false, 300 }, Height { 844, 430, true, 430 }, Height { 844, 912, true, 912 },
             Height { 844, -5, false, 644 }, Height { 844, nan, false, 644 } })
        EXPECT_EQ(L::portraitHeaderHeight(h.container, h.content, h.cards), h.header) << h.container << " " << h.content;

    // A first row that needs more than 200 below the panel's top lowers the floor for it, as
    // far as the content allows; the gaps of the header get the room left above that.
    for (const auto& [container, content, peek, header] : { std::tuple { 730.0, 400.0, 222.0, 508.0 },
             std::tuple { 730.0, 400.0, 150.0, 530.0 }, std::tuple { 730.0, 520.0, 222.0, 520.0 },
             std::tuple { 366.0, 400.0, 222.0, 400.0 }, std::tuple { 730.0, 400.0, nan, 530.0 },
             std::tuple { 1200.0, 600.0, 222.0, 978.0 }, std::tuple { 400.0, 100.0, 222.0, 178.0 },
             std::tuple { 400.0, 100.0, 0.0, 280.0 } })
        EXPECT_EQ(L::portraitHeaderHeight(container, content, false, peek), header) << container << " " << content << " " << peek;
    // With the cards expanded the first row has no say: the header stays at its content of 300,
    // although 730 - 222 would give 508.
    EXPECT_EQ(L::portraitHeaderHeight(730, 300, true, 222), 300);
    // The room is what the container has left after the header without its gaps and the panel's
    // share: 730 - 504 - 222 = 4.
    EXPECT_EQ(L::headerGapRoomFor(730, 504, 222), 4);
    EXPECT_EQ(L::headerGapRoomFor(730, 504, 0), 26) << "at least 200 for the panel";
    // 366 - 504 - 222 is negative, and the room stops at 0.
    EXPECT_EQ(L::headerGapRoomFor(366, 504, 222), 0);
    // An unmeasured header counts as 0, which leaves 844 - 222 = 622.
    EXPECT_EQ(L::headerGapRoomFor(844, nan, 222), 622);

    // The column hands over to the expanded section 40 past where the panel reaches its floor.
    EXPECT_FALSE(L::scrollHandsOver(40, 844, 644));
    // The header of 644 is already at its floor, so the limit is 40 itself and must be passed, not
    // just met.
    EXPECT_TRUE(L::scrollHandsOver(41, 844, 644));
    EXPECT_FALSE(L::scrollHandsOver(300, 844, 912)) << "the taller header scrolls into view first";
    // A header of 912 stands 268 above the floor of 644. With the 40 added the limit is 308, and
    // 309 is the first whole value past it.
    EXPECT_TRUE(L::scrollHandsOver(309, 844, 912));

    // On a short page the resting panel lies over the header as far as its first row needs to
    // end at the bottom, never over the headline (4 kept under it); on a tall page, or before
    // the row is measured, not at all.
    for (const auto& [container, header, peek, headline, overlap] : { std::tuple { 366.0, 463.0, 206.0, 155.0, 303.0 },
             std::tuple { 366.0, 463.0, 206.0, 300.0, 159.0 }, std::tuple { 366.0, 100.0, 206.0, 50.0, 0.0 },
             std::tuple { 366.0, 463.0, 0.0, 155.0, 0.0 }, std::tuple { 366.0, 463.0, nan, 155.0, 0.0 },
             std::tuple { 366.0, 463.0, 206.0, 0.0, 303.0 }, std::tuple { 366.0, 463.0, 206.0, nan, 303.0 },
             std::tuple { 730.0, 508.0, 222.0, 197.0, 0.0 }, std::tuple { 559.0, 463.0, 206.0, 155.0, 110.0 },
             std::tuple { 560.0, 463.0, 206.0, 155.0, 0.0 } })
        EXPECT_EQ(L::panelOverlapFor(container, header, peek, headline), overlap) << container << " " << header << " " << peek << " " << headline;
    // That panel stays put until the column has scrolled past the overlap, then hands over 40 later.
    EXPECT_FALSE(L::scrollHandsOver(343, 366, 463, 303));
    // The overlap of 303 is header plus first row less the container: 463 + 206 - 366. Adding 40
    // gives a limit of 343, which 344 passes.
    EXPECT_TRUE(L::scrollHandsOver(344, 366, 463, 303));
    // Without an overlap the header's excess counts: the floor for 366 is 280, so 463 - 280 + 40 =
    // 223.
    EXPECT_TRUE(L::scrollHandsOver(224, 366, 463, 0));

    struct Width {
        double container;
        double leading;
        double column;
        double header;
    };
    // The column is half the container, rounded: 845 gives 423. The header is the column less the
    // leading inset but never under 260, so 500 gives 260 and not 250 - 20 = 230.
    for (const Width w : { Width { 844, 73, 422, 349 }, Width { 845, 73, 423, 350 }, Width { 560, 20, 280, 260 }, Width { 500, 20, 250, 260 } }) {
        EXPECT_EQ(L::landscapeColumnWidth(w.container), w.column) << w.container;
        EXPECT_EQ(L::landscapeHeaderWidth(w.container, w.leading), w.header) << w.container;
    }

    // The dropdown hangs 8 under the pill, never closer than 16 to the leading edge.
    EXPECT_EQ(L::dropdownPlacement(QRectF()), QPointF(16, 54));
    // The x of 10 is raised to 16, and the y is 90 + 30 + 8 = 128.
    EXPECT_EQ(L::dropdownPlacement(QRectF(10, 90, 120, 30)), QPointF(16, 128));
    EXPECT_EQ(L::dropdownPlacement(QRectF(40, 90, 120, 30)), QPointF(40, 128));
    // Only the y falls back to 54, the value used for an empty frame; the x of 40 is still taken
    // from the pill.
    EXPECT_EQ(L::dropdownPlacement(QRectF(40, -40, 120, 30)), QPointF(40, 54)) << "a pill above the layout is not measured";
}

// The first pair is the distance dragged, the second the predicted one. A sideways drag has to
// exceed 35 and stay mostly level, and the prediction then picks the direction: 36 to the right
// with -70 predicted goes to the next month. Steps need the accrual basis, while a downward drag
// collapses under either. An open dropdown makes every drag ignored, which is a different outcome
// from nothing.
TEST(DashboardLayoutRules, StickyHeaderDragDecisions)
{
    using D = L::StickyDrag;
    struct Case {
        double dx, dy, pdx, pdy;
        bool dropdown, accrual;
        D outcome;
    };
    const Case cases[] = {
        { -40, 10, -40, 10, false, true, D::nextMonth },
        { 36, 5, 40, 5, false, true, D::previousMonth },
        { 36, 5, -70, 5, false, true, D::nextMonth },
        { -35, 0, -35, 0, false, true, D::nothing },
        { -40, 25, -40, 25, false, true, D::nothing },
        { -40, 10, -40, 10, false, false, D::ignored },
        { 10, 30, 10, 30, false, true, D::collapse },
        { 10, 30, 10, 30, false, false, D::collapse },
        { 30, 30, 30, 40, false, true, D::nothing },
        { 5, 20, 5, 80, false, true, D::collapse },
        { 0, -80, 0, -200, false, true, D::nothing },
        { -40, 10, -40, 10, true, true, D::ignored },
        { 10, 30, 10, 30, true, true, D::ignored },
    };
    for (const Case& c : cases)
        EXPECT_EQ(L::stickyDragOutcome(c.dx, c.dy, c.pdx, c.pdy, c.dropdown, c.accrual), c.outcome) << c.dx << "," << c.dy;
}

// The controller holds no copy of its own to update here: moving the carousel alone must change
// the index, the accent and the account key.
TEST_F(DashboardLayoutControllerTest, ActiveAccountAccentAndLayoutFollowTheScreen)
{
    auto& screen = showWith(layout);
    ASSERT_EQ(screen.sortedDashboardAccounts().size(), 2);
    // At rest the index is -1, so the accent is the app's theme color and there is no account key.
    EXPECT_EQ(layout.activeIndex(), -1);
    EXPECT_FALSE(layout.isAccountActive());
    EXPECT_EQ(layout.accentColorHex(), screen.appThemeColor());
    EXPECT_TRUE(layout.activeAccountKey().isEmpty());

    // 0.5 rounds up to card 1, so the second account is active as soon as the carousel is halfway.
    screen.setCarouselProgress(0.5);
    FinanceAccount* second = screen.sortedDashboardAccounts().at(1);
    EXPECT_EQ(layout.activeIndex(), 1);
    EXPECT_TRUE(layout.isAccountActive());
    EXPECT_EQ(layout.accentColorHex(), second->colorHex);
    EXPECT_EQ(layout.activeAccountKey(), Text::uuidString(second->id));
    screen.setCarouselProgress(1.5);
    // 1.5 rounds to 2, one past the last of the two accounts. The index is reported as it is, but
    // no account counts as active.
    EXPECT_EQ(layout.activeIndex(), 2);
    EXPECT_FALSE(layout.isAccountActive());

    layout.setContainerWidth(844);
    layout.setContainerHeight(390);
    EXPECT_TRUE(layout.isLandscape());
    EXPECT_EQ(layout.columnWidth(), 422);
    // The inset is read from the controller instead of written as a number, so the check holds for
    // any inset that leaves the width above its minimum.
    EXPECT_EQ(layout.headerWidth(), 422 - layout.insetLeading());
    layout.setContainerWidth(390);
    layout.setContainerHeight(844);
    EXPECT_FALSE(layout.isLandscape());
    EXPECT_EQ(layout.headerBlockHeight(), 644);
}

// The header block follows the measured header, the top strip the measured sticky header
// only while it shows, and a column scroll hands over only once the taller header is past.
TEST_F(DashboardLayoutControllerTest, HeaderBlockAndTopStripFollowTheirMeasuredContent)
{
    auto& screen = showWith(layout);
    int headerSignals = 0;
    QObject::connect(&layout, &DashboardLayoutController::headerBlockHeightChanged, [&] { ++headerSignals; });
    // 500 lies under the floor of 644, so neither the height nor the signal count may move.
    layout.reportHeaderContentHeight(500);
    EXPECT_EQ(layout.headerBlockHeight(), 644);
    layout.reportHeaderContentHeight(912);
    EXPECT_EQ(layout.headerBlockHeight(), 912);
    EXPECT_EQ(headerSignals, 1) << "a content under the floor moves nothing";
    // The header of 912 puts the limit at 308, so 300 is still ordinary scrolling.
    layout.handleScrollReport(300, true);
    EXPECT_FALSE(screen.frame()->isWhiteSectionExpanded()) << "the pending sections scroll into view";
    screen.frame()->setShowExpandedCards(true);
    layout.reportHeaderContentHeight(430);
    EXPECT_EQ(layout.headerBlockHeight(), 430);
    screen.frame()->setShowExpandedCards(false);
    // The last content of 430 is under the floor, which applies again once the cards are closed.
    EXPECT_EQ(layout.headerBlockHeight(), 644);
    layout.reportHeaderContentHeight(912);
    layout.handleScrollReport(309, true);
    EXPECT_TRUE(screen.frame()->isWhiteSectionExpanded());

    EXPECT_TRUE(layout.showsStickyHeader());
    layout.reportStickyHeaderHeight(272);
    EXPECT_EQ(layout.stickyStripHeight(), 272);
    screen.frame()->setWhiteSectionExpanded(false);
    EXPECT_TRUE(layout.showsMonthRow());
    EXPECT_EQ(layout.stickyStripHeight(), 0) << "the month row returns to the top";
    screen.frame()->setWhiteSectionExpanded(true);
    // The measured 272 is kept while the header is hidden and used again without a new report.
    EXPECT_EQ(layout.stickyStripHeight(), 272);
    screen.frame()->setShowExpandedCards(true);
    // Expanded cards take the strip away even though the section itself is still expanded.
    EXPECT_EQ(layout.stickyStripHeight(), 0);
}

// The list's measured first row and the header's height without its gaps reach the header
// block and the room of its gaps, each with its own signal.
TEST_F(DashboardLayoutControllerTest, TheHeaderLeavesThePanelRoomForItsFirstRow)
{
    showWith(layout);
    layout.setContainerHeight(730);
    int headerSignals = 0;
    int roomSignals = 0;
    // Connected after the container height is set, so that change is not counted.
    QObject::connect(&layout, &DashboardLayoutController::headerBlockHeightChanged, [&] { ++headerSignals; });
    QObject::connect(&layout, &DashboardLayoutController::headerGapRoomChanged, [&] { ++roomSignals; });
    layout.reportHeaderContentHeight(460);
    layout.reportHeaderHeightWithoutGaps(404);
    EXPECT_EQ(layout.headerBlockHeight(), 530);
    // No row is measured yet, so the panel gets its 200: 730 - 200 - 404 = 126. The block stays at
    // 530 because the content of 460 is lower.
    EXPECT_EQ(layout.headerGapRoom(), 126);
    EXPECT_EQ(headerSignals, 0);
    EXPECT_EQ(roomSignals, 1);
    // The row of 222 replaces the 200, so the block and the gap room both shrink by 22, each with
    // one signal.
    layout.reportPanelPeek(222);
    EXPECT_EQ(layout.headerBlockHeight(), 508);
    EXPECT_EQ(layout.headerGapRoom(), 104);
    EXPECT_EQ(headerSignals, 1);
    EXPECT_EQ(roomSignals, 2);
    layout.reportPanelPeek(222);
    layout.reportHeaderHeightWithoutGaps(404);
    layout.reportPanelPeek(0);
    EXPECT_EQ(layout.headerBlockHeight(), 508) << "a list that went away keeps the last peek";
    EXPECT_EQ(headerSignals, 1) << "an unchanged report moves nothing";
    EXPECT_EQ(roomSignals, 2);
    layout.setContainerHeight(480);
    // 480 - 222 - 404 is below zero. The lowered floor would be 258, so the content of 460 decides
    // the block height.
    EXPECT_EQ(layout.headerGapRoom(), 0);
    EXPECT_EQ(layout.headerBlockHeight(), 460) << "a short page: the content";
}

// Frames that are empty or have no height must not overwrite the last good one, or the dropdown
// would jump away from its pill.
TEST_F(DashboardLayoutControllerTest, PillFramesWithoutSizeKeepTheLastOne)
{
    auto& screen = showWith(layout);
    layout.reportAccountPillFrame(QRectF(40, 80, 100, 36));
    EXPECT_EQ(screen.frame()->accountPillFrame(), QRectF(40, 80, 100, 36));
    layout.reportAccountPillFrame(QRectF());
    layout.reportAccountPillFrame(QRectF(50, 80, 100, 0));
    EXPECT_EQ(screen.frame()->accountPillFrame(), QRectF(40, 80, 100, 36));
    // The pill's bottom is 80 + 36 = 116, and the gap of 8 makes 124.
    EXPECT_EQ(layout.dropdownPosition(), QPointF(40, 124));
}

TEST_F(DashboardLayoutControllerTest, MonthStepsAcrossTheYearOnlyInCommitmentsMonthMode)
{
    auto& screen = showAccrual();
    const Calendar cal = Calendar::current();
    screen.setSelectedMonth(cal.date(2026, 1, 1).value());
    // Cleared so that only the three steps below are counted.
    haptics = 0;
    screen.goToPreviousMonth();
    EXPECT_EQ(screen.selectedMonth(), cal.date(2025, 12, 1).value());
    EXPECT_EQ(screen.monthTransitionDirection(), -1);
    EXPECT_EQ(haptics, 1);
    screen.goToNextMonth();
    screen.goToNextMonth();
    // From December 2025 two steps forward pass January and end in February 2026.
    EXPECT_EQ(screen.selectedMonth(), cal.date(2026, 2, 1).value());
    EXPECT_EQ(screen.monthTransitionDirection(), 1);
    EXPECT_EQ(haptics, 3);
    // The commitments month follows: back in cash and again in commitments, it is restored.
    switchBasis(screen, AccountingBasis::cash);
    EXPECT_EQ(screen.selectedMonth(), monthStart());
    // A step forward and one back would cancel out, so the month alone proves nothing here; the
    // unchanged haptic count shows that neither step ran.
    screen.goToNextMonth();
    screen.goToPreviousMonth();
    EXPECT_EQ(screen.selectedMonth(), monthStart()) << "no steps in cash";
    EXPECT_EQ(haptics, 3);
    switchBasis(screen, AccountingBasis::accrual);
    EXPECT_EQ(screen.selectedMonth(), cal.date(2026, 2, 1).value());

    // A custom range blocks the steps even though the basis is still accrual.
    screen.setDateRange(at(2026, 2, 3), at(2026, 2, 20));
    const Date before = screen.selectedMonth();
    screen.goToNextMonth();
    EXPECT_EQ(screen.selectedMonth(), before) << "no steps in range mode";
    EXPECT_EQ(haptics, 3);
}

TEST_F(DashboardLayoutControllerTest, StickyHeaderDragsStepCollapseOrDoNothing)
{
    auto& screen = showAccrual();
    const Calendar cal = Calendar::current();
    screen.setSelectedMonth(cal.date(2026, 5, 1).value());
    layout.handleStickyHeaderDrag(-40, 10, -40, 10);
    EXPECT_EQ(screen.selectedMonth(), cal.date(2026, 6, 1).value());
    // The time only has to lie within the last five seconds, which leaves room for a slow run.
    EXPECT_GT(screen.frame()->lastHorizontalDragTime(), Date::now().addingTimeInterval(-5));
    // Raises the flag as a drag in progress does; the finished drag below has to lower it again.
    layout.horizontalDragChanged();
    EXPECT_TRUE(screen.frame()->isDraggingHorizontally());
    layout.handleStickyHeaderDrag(36, 5, 40, 5);
    // The flag falls after a delay, not inside the call, so the event loop has to run before it is
    // read.
    settle();
    EXPECT_EQ(screen.selectedMonth(), cal.date(2026, 5, 1).value());
    EXPECT_FALSE(screen.frame()->isDraggingHorizontally()) << "lowered after the hold";

    screen.frame()->setWhiteSectionExpanded(true);
    screen.frame()->setShowingAccountPickerDropdown(true);
    // The month steps above may have raised the count, so it starts again for the collapse.
    haptics = 0;
    layout.handleStickyHeaderDrag(10, 30, 10, 30);
    EXPECT_TRUE(screen.frame()->isWhiteSectionExpanded()) << "ignored while the dropdown is open";
    EXPECT_EQ(haptics, 0);
    screen.frame()->setShowingAccountPickerDropdown(false);
    layout.handleStickyHeaderDrag(10, 30, 10, 30);
    EXPECT_FALSE(screen.frame()->isWhiteSectionExpanded());
    EXPECT_EQ(haptics, 1);
    layout.handleStickyHeaderDrag(10, 30, 10, 30);
    EXPECT_EQ(haptics, 2) << "a collapsed section still gives the haptic";
}

// Changing the frame state alone must carry through to the search, the dropdown, the input bar and
// the layout's visibility flags. Expanding leaves the search as it is, while collapsing clears it.
TEST_F(DashboardLayoutControllerTest, ExpansionSwitchesHeaderSearchDropdownAndInputBar)
{
    auto& screen = showWith(layout);
    auto& input = *assistantInput;
    screen.search()->setSearchActive(true);
    screen.search()->setSearchText(QStringLiteral("café"));
    screen.search()->setSearchFocused(true);
    // Serves as a marker: a real expansion or collapse clears it, so its survival shows that a
    // call did nothing.
    input.setForceInline(true);

    // Collapsing a collapsed section changes nothing.
    screen.frame()->setWhiteSectionExpanded(false);
    EXPECT_TRUE(screen.search()->isSearchActive());
    EXPECT_TRUE(input.isForceInline());

    screen.frame()->setWhiteSectionExpanded(true);
    EXPECT_TRUE(screen.frame()->isHeaderSticky() && screen.frame()->isHeaderCollapsed());
    EXPECT_FALSE(screen.frame()->isScrollingDown());
    EXPECT_FALSE(input.isForceInline());
    EXPECT_EQ(screen.search()->searchText(), QStringLiteral("café")) << "expanding leaves the search";
    EXPECT_TRUE(layout.showsExpandedWhiteSection());
    EXPECT_TRUE(layout.showsStickyHeader());

    screen.frame()->setShowingAccountPickerDropdown(true);
    EXPECT_TRUE(layout.showsDropdown());
    // Set again because the expansion cleared it, so the collapse has something to clear.
    input.setForceInline(true);
    screen.frame()->setWhiteSectionExpanded(false);
    EXPECT_FALSE(screen.frame()->isHeaderSticky() || screen.frame()->isHeaderCollapsed() || screen.frame()->isScrollingDown());
    EXPECT_FALSE(screen.search()->isSearchActive() || screen.search()->isSearchFocused());
    EXPECT_TRUE(screen.search()->searchText().isEmpty());
    EXPECT_FALSE(screen.frame()->showingAccountPickerDropdown());
    EXPECT_FALSE(input.isForceInline());
    EXPECT_TRUE(layout.showsMonthRow());
    EXPECT_FALSE(layout.showsDropdown());

    // The return to the root collapses by the same road.
    screen.frame()->setWhiteSectionExpanded(true);
    screen.frame()->setShowingAccountPickerDropdown(true);
    screen.dismissToHomeDashboard();
    settle();
    EXPECT_FALSE(screen.frame()->isWhiteSectionExpanded());
    EXPECT_FALSE(screen.frame()->showingAccountPickerDropdown());
}

TEST_F(DashboardLayoutControllerTest, ColumnHandOversAndCardIndexCloseTheDropdown)
{
    auto& screen = showWith(layout);
    layout.handleScrollReport(40, true);
    // 80 is well past the limit, but with false as the second argument the report must not expand
    // the section.
    layout.handleScrollReport(80, false);
    EXPECT_FALSE(screen.frame()->isWhiteSectionExpanded());
    layout.handleScrollReport(41, true);
    EXPECT_TRUE(screen.frame()->isWhiteSectionExpanded());
    screen.frame()->setWhiteSectionExpanded(false);
    // Overscrolling at the bottom expands directly, without a scroll distance to compare.
    layout.handleOverscrollBottom();
    EXPECT_TRUE(screen.frame()->isWhiteSectionExpanded());
    screen.frame()->setWhiteSectionExpanded(false);

    screen.frame()->setShowExpandedCards(true);
    layout.handleOverscrollBottom();
    EXPECT_FALSE(screen.frame()->isWhiteSectionExpanded()) << "no hand-over with the cards expanded";
    // 60 is the limit itself and leaves the cards open; 61 further down closes them.
    layout.handleTopMarker(60);
    // Each of these three calls misses one condition: the first value must be under 50, the second
    // over 50 and the third under 50. The call with 49, 60 and 10 meets them all.
    layout.handleColumnDragEnd(50, 60, 10);
    layout.handleColumnDragEnd(49, 50, 10);
    layout.handleColumnDragEnd(49, 60, 50);
    EXPECT_TRUE(screen.frame()->showExpandedCards());
    layout.handleColumnDragEnd(49, 60, 10);
    EXPECT_FALSE(screen.frame()->showExpandedCards());
    screen.frame()->setShowExpandedCards(true);
    layout.handleTopMarker(61);
    EXPECT_FALSE(screen.frame()->showExpandedCards());

    struct Move {
        double from, to;
        bool closes;
    };
    // What counts is the rounded card, not the distance moved: 0.4 to 0.6 goes from card 0 to 1
    // and closes, while 0.6 to 1.4 is longer but stays on card 1.
    for (const Move m : { Move { 0.4, 0.6, true }, Move { 0.6, 1.4, false }, Move { -1, -0.6, false }, Move { -0.6, -0.4, true } }) {
        // The start is set before the dropdown opens, since this move can change the card too and
        // would close it.
        screen.setCarouselProgress(m.from);
        screen.frame()->setShowingAccountPickerDropdown(true);
        screen.setCarouselProgress(m.to);
        EXPECT_EQ(!screen.frame()->showingAccountPickerDropdown(), m.closes) << m.from << "->" << m.to;
    }
}

// Leaving the active phase closes the assistant's keyboard, and coming back resets the period
// under cash only.
TEST_F(DashboardLayoutControllerTest, SceneObserverResetsTheCashPeriodAndClosesTheKeyboard)
{
    auto& screen = showWith(layout);
    screen.assistant()->setShowingAIKeyboardInput(true);
    screen.assistant()->setKeyboardRainbowVisible(true);
    // Both flags are lowered at once, without settle().
    screen.setScenePhaseActive(false);
    EXPECT_FALSE(screen.assistant()->showingAIKeyboardInput());
    EXPECT_FALSE(screen.assistant()->isKeyboardRainbowVisible());

    // Back under cash with a custom range on the current month: the range goes.
    screen.setDateRange(monthStart(), Date::now());
    ASSERT_TRUE(screen.isDateRangeMode());
    screen.setScenePhaseActive(true);
    EXPECT_FALSE(screen.isDateRangeMode());
    EXPECT_EQ(screen.selectedMonth(), monthStart());
    EXPECT_EQ(screen.startDate(), monthStart());

    // Under commitments the period survives.
    switchBasis(screen, AccountingBasis::accrual);
    // A month far from the current one, so that a reset on return could not go unnoticed.
    screen.setSelectedMonth(at(2025, 3, 1, 0));
    screen.setScenePhaseActive(false);
    screen.setScenePhaseActive(true);
    EXPECT_EQ(screen.selectedMonth(), at(2025, 3, 1, 0));
}

} // namespace

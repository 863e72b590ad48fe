/*
 * Checks the panel controller on two levels: its static decision functions against tables of
 * boundary values, and a live panel attached to a dashboard screen by feeding it scroll reports,
 * drags and swipes. A scroll report is compared with the recorded lastScrollY and can change the
 * frame state, the search focus or the assistant bar at once. A change of expansion, month, basis
 * or carousel card gets a further reaction during settle(), which may put the bookkeeping and the
 * list back at the top. The tests therefore settle first, then place the resting offset, and only
 * then act. Signal spies show which steps announce something and which stay silent.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QElapsedTimer>
#include <QSignalSpy>

#include "Views/Home/DashboardSearchState.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Home/Layout/DashboardPanelController.h"
#include "Views/Styling/AssistantInputState.h"
#include "Support/TestEnvironment.h"

namespace {

using Panel = DashboardPanelController;

// Fixture that holds one controller per test. Googletest builds a new fixture object for each
// test, so the scroll bookkeeping and drag flags of one test cannot leak into the next.
class DashboardPanelControllerTest : public FinanceDashboardFixture {
protected:
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        // An empty callable turns the impact into a no-op. It is assigned after the base set-up,
        // so nothing the base puts there can replace it.
        dashboardServices.lightImpact = [] {};
    }
    void TearDown() override
    {
        FinanceDashboardFixture::TearDown();
    }
    // The screen shown with the panel expanded and its expansion reacted to.
    FinanceDashboardViewModel& showExpanded()
    {
        // The expansion has to be settled before a test places an offset, because its reaction
        // runs late and would otherwise mix with the reports under test.
        auto& screen = showWith(panel);
        screen.frame()->setWhiteSectionExpanded(true);
        settle();
        return screen;
    }
    // Writes the basis, runs the screen's transition for that same basis, then settles, so that
    // callers go on from a finished switch. The reactions test calls setBasis directly instead, to
    // watch the change alone.
    void switchBasis(FinanceDashboardViewModel& screen, AccountingBasis basis)
    {
        screen.setBasis(basis);
        screen.handleBasisTransition(basis);
        settle();
    }
    // Puts the bookkeeping at `offset` the way a settling list does (untracked).
    void restAt(double offset) { panel.handleWhiteSectionScroll(offset, false); }
    // Lets real time pass while still delivering events, so timers that fall due inside the
    // interval fire. It waits at least `ms` and can overshoot. Use it where a test must look in
    // the middle of a delay; settle() runs past the hold and would hide that moment.
    void waitMs(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms)
            testing_support::serveDueEvents();
    }

    // Held by value, so it is still alive during TearDown and is destroyed before the base
    // fixture's own members.
    DashboardPanelController panel;
};

TEST(DashboardPanelRules, PanelDragAndGrabberDecisions)
{
    using D = Panel::PanelDrag;
    struct Case {
        bool expanded;
        double dy, lastScrollY;
        D outcome;
    };
    // Both limits are strict. A collapsed panel expands below -20, so -20 does nothing and -21
    // expands, wherever the list was (the row with 50). An expanded panel collapses above 30, but
    // only with the list at 10 or less: 31 with 10 collapses, 31 with 10.5 does not. A list pulled
    // to -40 counts as being at its top.
    const Case cases[] = {
        { false, -20, 0, D::nothing }, { false, -21, 0, D::expand }, { false, 200, 0, D::nothing },
        { false, -25, 50, D::expand }, { true, 30, 0, D::nothing }, { true, 31, 0, D::collapse },
        { true, 31, 10, D::collapse }, { true, 31, -40, D::collapse }, { true, 31, 10.5, D::nothing },
        { true, -200, 0, D::nothing },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Panel::panelDragOutcome(c.expanded, c.dy, c.lastScrollY), c.outcome) << c.expanded << " " << c.dy << " " << c.lastScrollY;
    // The grabber needs less travel than the panel drag: -16 is enough here, while the panel
    // itself must pass -20.
    EXPECT_FALSE(Panel::grabberDragExpands(-15));
    EXPECT_TRUE(Panel::grabberDragExpands(-16));
    EXPECT_FALSE(Panel::grabberDragExpands(40));
}

TEST(DashboardPanelRules, MonthSwipeMarkingAndEnd)
{
    struct Mark {
        double dx, dy;
        bool marks;
    };
    // Three conditions must hold together. The sideways part must pass 25 (25 fails, 26 marks). It
    // must be more than 2.5 times the vertical part: 25.5 against 10.2 is exactly 2.5 and fails.
    // The vertical part must stay under 35: 100 against 35 has a ratio of about 2.86 and still
    // fails, so that row tests the vertical limit alone.
    for (const Mark m : { Mark { 25, 0, false }, Mark { 26, 0, true }, Mark { -26, 10, true }, Mark { -25.5, 10.2, false },
             Mark { 100, 34, true }, Mark { 100, 35, false }, Mark { 100, -36, false } })
        EXPECT_EQ(Panel::marksHorizontal(m.dx, m.dy), m.marks) << m.dx << "," << m.dy;

    using S = Panel::MonthSwipe;
    struct End {
        double dx, dy, px;
        S outcome;
    };
    // The sideways part must pass 40 whatever px says (-40 with -200 is rejected), and must be
    // more than 2.5 times the vertical part, so 50 against 20 is rejected. The vertical limit is
    // 40 here, looser than the 35 for marking: 120 against 40 has a ratio of 3 and fails on that
    // limit alone. px can overrule the direction: with dx 45, a px of -61 gives the next month,
    // while -60 leaves the previous one.
    const End ends[] = {
        { -50, -10, -50, S::nextMonth }, { 50, -10, 50, S::previousMonth }, { -50, -20, -50, S::rejected },
        { -40, 0, -200, S::rejected }, { -41, 0, -41, S::nextMonth }, { 45, 5, -61, S::nextMonth },
        { 45, 5, -60, S::previousMonth }, { -100, 39, -100, S::nextMonth }, { -120, 40, -120, S::rejected },
        { 100, 35, 100, S::previousMonth },
    };
    for (const End& e : ends)
        EXPECT_EQ(Panel::monthSwipeOutcome(e.dx, e.dy, e.px), e.outcome) << e.dx << "," << e.dy << "," << e.px;
}

// Report sequences fed to an expanded panel: direction, reveal and collapse.
TEST_F(DashboardPanelControllerTest, ScrollReportsSwitchDirectionRevealAndCollapse)
{
    struct Report {
        double offset;
        bool tracking;
    };
    // One sequence: the state before it, the reports in order, and the state expected after the
    // last one. expectInline is separate from expectDown because a reveal ends scrolling down
    // while the bar stays inline.
    struct Case {
        const char* name;
        bool scrollingDown, forceInline;
        double restingAt;
        std::vector<Report> reports;
        bool expectDown, expectInline, expectExpanded;
        double expectReveal;
    };
    // Switching down takes a tracked step of more than 6 that lands past 10: 3 to 11 switches, 3
    // to 10 lands too low, 5 to 11 is a step of exactly 6. Switching up needs a tracked step of
    // more than 6 the other way, as from 20 to 13. A smaller step above the top, -3 to -7, becomes
    // a reveal and records -7. The pull that collapses must pass -32 normally, but -45 once that
    // reveal is recorded, which is why -44 collapses only after the untracked -8 has cleared it.
    const Case cases[] = {
        { "tracked 11 from 3 switches down", false, false, 3, { { 11, true } }, true, true, true, 0 },
        { "tracked 10 is not past 10", false, false, 3, { { 10, true } }, false, false, true, 0 },
        { "delta exactly 6 does not switch", false, false, 5, { { 11, true } }, false, false, true, 0 },
        { "untracked never switches down", false, false, 3, { { 60, false }, { 120, false } }, false, false, true, 0 },
        { "tracked 7 up ends scrolling down", true, true, 20, { { 13, true } }, false, false, true, 0 },
        { "untracked never switches up", true, true, 100, { { 40, false }, { -20, false } }, true, true, true, 0 },
        { "reveal keeps the bar compact", true, true, -3, { { -7, true } }, false, true, true, -7 },
        { "after a reveal -45 keeps the panel", true, true, -3, { { -7, true }, { -45, true } }, false, true, true, -7 },
        { "after a reveal -45.5 collapses", true, true, -3, { { -7, true }, { -45.5, true } }, false, false, false, -7 },
        { "lifting the finger clears the reveal", true, true, -3, { { -7, true }, { -8, false }, { -44, true } }, false, false, false, 0 },
        { "a step of 7 from 0 ends scrolling down instead", true, true, 0, { { -7, true } }, false, false, true, 0 },
        { "a plain pull to -32 keeps the panel", false, false, 0, { { -20, true }, { -32, true } }, false, false, true, 0 },
        { "a plain pull past -32 collapses", false, false, 0, { { -20, true }, { -32.5, true } }, false, false, false, 0 },
        { "an untracked -50 never collapses", false, false, 0, { { -50, false } }, false, false, true, 0 },
        { "a tracked 0 clears the reveal", true, true, -3, { { -7, true }, { 0, true } }, false, true, true, 0 },
        { "a tracked negative keeps it", true, true, -3, { { -7, true }, { -10, true } }, false, true, true, -7 },
    };
    auto& screen = showExpanded();
    auto& input = *assistantInput;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some rows collapse the panel, so each one expands it again. This must be settled before
        // restAt, since a late reaction could set the bookkeeping back to 0 and falsify the first
        // step.
        screen.frame()->setWhiteSectionExpanded(true);
        settle();
        restAt(c.restingAt);
        // Direction and bar are written after restAt and directly, so each row starts from the
        // exact pair it names, whatever the row before it left behind.
        screen.frame()->setScrollingDown(c.scrollingDown);
        input.setForceInline(c.forceInline);
        for (const Report& r : c.reports)
            panel.handleWhiteSectionScroll(r.offset, r.tracking);
        EXPECT_EQ(screen.frame()->isScrollingDown(), c.expectDown);
        EXPECT_EQ(input.isForceInline(), c.expectInline);
        EXPECT_EQ(screen.frame()->isWhiteSectionExpanded(), c.expectExpanded);
        EXPECT_EQ(panel.scrollMetrics().stickyRevealScrollY, c.expectReveal);
        // No settle() comes before these checks. After a collapse the late reaction would replace
        // the last offset with 0.
        EXPECT_EQ(panel.scrollMetrics().lastScrollY, c.reports.back().offset) << "recorded before any reaction";
    }
}

TEST_F(DashboardPanelControllerTest, DirectionReportsWriteOnlyChangesAndOnlyWhileExpanded)
{
    auto& screen = showExpanded();
    auto& input = *assistantInput;
    // Written before the spies exist, so this change is not counted and the counts below belong to
    // the reports alone.
    screen.frame()->setScrollingDown(true);
    QSignalSpy state(&screen, &FinanceDashboardViewModel::stateChanged);
    QSignalSpy bar(&input, &AssistantInputState::stateChanged);

    // The bar released by something else while scrolling down: a down report forces it again.
    panel.handleDirectionChange(true);
    EXPECT_TRUE(input.isForceInline());
    EXPECT_EQ(state.count(), 0) << "isScrollingDown was already true";
    EXPECT_EQ(bar.count(), 1);

    // A steady scroll down: nothing observed is written again.
    restAt(20);
    state.clear();
    bar.clear();
    // Each step is 7, more than the 6 that switches down, and lands past 10, so every pass meets
    // the condition for a switch. Silence therefore shows that a value already in place is not
    // written again. The offsets run from 27 to 230.
    for (int i = 1; i <= 30; ++i) {
        panel.handleWhiteSectionScroll(20 + 7 * i, true);
        panel.handleDirectionChange(true);
    }
    EXPECT_EQ(state.count(), 0);
    EXPECT_EQ(bar.count(), 0);
    EXPECT_TRUE(screen.frame()->isScrollingDown());

    // Collapsed: reports keep the bookkeeping and direction reports write nothing.
    screen.frame()->setWhiteSectionExpanded(false);
    settle();
    // The collapse has brought the bookkeeping from 230 back to 0, and the 80 reported next must
    // leave it there.
    EXPECT_EQ(panel.scrollMetrics().lastScrollY, 0);
    state.clear();
    bar.clear();
    panel.handleWhiteSectionScroll(80, true);
    panel.handleDirectionChange(true);
    panel.handleDirectionChange(false);
    EXPECT_EQ(panel.scrollMetrics().lastScrollY, 0);
    EXPECT_FALSE(screen.frame()->isScrollingDown());
    EXPECT_EQ(state.count(), 0);
    EXPECT_EQ(bar.count(), 0);
}

// The list's margin follows the direction: offsets it reports while it re-lays out for a
// switch are recorded but do not switch the direction back.
TEST_F(DashboardPanelControllerTest, OffsetsReportedDuringTheSwitchDoNotSwitchBack)
{
    auto& screen = showExpanded();
    restAt(300);
    screen.frame()->setScrollingDown(true);
    // Counts the announcements and also bounds the recursion: if a nested report switched the
    // direction back, each switch would announce itself and call this handler again without end.
    int relayouts = 0;
    QObject::connect(&screen, &FinanceDashboardViewModel::stateChanged, &panel, [&] {
        if (++relayouts > 20)
            return;
        panel.handleWhiteSectionScroll(panel.scrollMetrics().lastScrollY + 50, true);
        panel.handleDirectionChange(true);
    });
    // The step from 300 to 290 is 10 upward, enough to end scrolling down. The announcement runs
    // the handler inside this call, and the handler reports an offset 50 further down plus a down
    // direction. One announcement in total and a final 290 show that the outer report wins.
    panel.handleWhiteSectionScroll(290, true);
    EXPECT_EQ(relayouts, 1);
    EXPECT_FALSE(screen.frame()->isScrollingDown());
    EXPECT_EQ(panel.scrollMetrics().lastScrollY, 290);
}

TEST_F(DashboardPanelControllerTest, SearchDismissalAtItsThresholdAndSilenceWhileTheDropdownIsOpen)
{
    auto& screen = showExpanded();
    QSignalSpy dismissed(&panel, &Panel::keyboardDismissRequested);
    struct Case {
        bool expanded, tracking;
        double offset;
        bool keepsFocus;
    };
    // Focus is lost when the step from 100 is larger than 2 in either direction: 102 keeps it,
    // 102.5 and 97.5 drop it. Unlike a change of direction, this needs neither tracking nor an
    // expanded panel.
    const Case cases[] = {
        { true, true, 102, true }, { true, true, 102.5, false }, { true, true, 97.5, false }, { true, false, 97.5, false },
        { false, true, 102, true }, { false, false, 102.5, false }, { false, true, 97, false },
    };
    for (const Case& c : cases) {
        // The order matters. The panel is expanded for restAt because a collapsed one does not
        // record offsets, and focus comes after restAt because the jump to 100 could itself
        // dismiss it. Without a settle() after the collapse, 100 is still the offset the report is
        // compared with. The search is opened last because a collapse ends it.
        screen.frame()->setWhiteSectionExpanded(true);
        restAt(100);
        screen.frame()->setWhiteSectionExpanded(c.expanded);
        screen.search()->setSearchActive(true);
        screen.search()->setSearchFocused(true);
        dismissed.clear();
        panel.handleWhiteSectionScroll(c.offset, c.tracking);
        EXPECT_EQ(screen.search()->isSearchFocused(), c.keepsFocus) << c.expanded << " " << c.offset;
        EXPECT_EQ(dismissed.count(), c.keepsFocus ? 0 : 1);
        if (c.expanded) {
            EXPECT_TRUE(screen.search()->isSearchActive()) << "the search stays open with its text";
        }
    }
    settle();

    // An open dropdown drops every report.
    screen.frame()->setWhiteSectionExpanded(true);
    settle();
    restAt(100);
    screen.search()->setSearchFocused(true);
    screen.frame()->setScrollingDown(true);
    screen.frame()->setShowingAccountPickerDropdown(true);
    dismissed.clear();
    // Without the dropdown these offsets would have effects: 150 is a step of 50 and would dismiss
    // the keyboard, 20 would end scrolling down, and -50 lies past the collapse limit of -32.
    for (const double offset : { 150.0, 20.0, -50.0 })
        panel.handleWhiteSectionScroll(offset, true);
    EXPECT_TRUE(screen.search()->isSearchFocused());
    EXPECT_EQ(dismissed.count(), 0);
    EXPECT_EQ(panel.scrollMetrics().lastScrollY, 100);
    EXPECT_TRUE(screen.frame()->isScrollingDown());
    EXPECT_TRUE(screen.frame()->isWhiteSectionExpanded());
}

TEST_F(DashboardPanelControllerTest, MarginFollowsTheHeaderAndTheDirection)
{
    auto& screen = showWith(panel);
    EXPECT_EQ(panel.listTopMargin(), 0);
    struct Case {
        double header;
        bool down;
        double margin;
    };
    screen.frame()->setWhiteSectionExpanded(true);
    // Above 50 the margin is the header plus 14 in both directions: 128 gives 142 and 50.5 gives
    // 64.5. At exactly 50 the header is not used that way, and the direction decides between 134
    // and 184.
    for (const Case c : { Case { 128, true, 142 }, Case { 128, false, 142 }, Case { 50, true, 134 }, Case { 50, false, 184 },
             Case { 50.5, false, 64.5 } }) {
        screen.frame()->setStickyHeaderHeight(c.header);
        screen.frame()->setScrollingDown(c.down);
        // Emitted by hand so the panel hears of the new height and direction without relying on
        // the setters to announce them.
        emit screen.stateChanged();
        EXPECT_EQ(panel.listTopMargin(), c.margin) << c.header << " " << c.down;
    }
    screen.frame()->setWhiteSectionExpanded(false);
    // Read without settle(): the margin drops to 0 at once, not with the late reaction.
    EXPECT_EQ(panel.listTopMargin(), 0);
}

TEST_F(DashboardPanelControllerTest, ReactionsReturnToTheTopAndRefreshTheAssistantButNotOnFirstDisplay)
{
    auto& input = *assistantInput;
    // Both spies are attached before the screen is shown, so anything sent during the first
    // display would be counted.
    QSignalSpy context(&input, &AssistantInputState::screenContextChanged);
    QSignalSpy toTop(&panel, &Panel::scrollToTopRequested);
    auto& screen = showWith(panel);
    EXPECT_EQ(context.count(), 0) << "nothing on first display";
    EXPECT_EQ(toTop.count(), 0);

    // Expanding only refreshes the description.
    screen.frame()->setWhiteSectionExpanded(true);
    settle();
    EXPECT_EQ(toTop.count(), 0);
    EXPECT_EQ(context.count(), 1);

    // A basis change alone (the month stays) only refreshes.
    restAt(50);
    context.clear();
    const Date month = screen.selectedMonth();
    screen.setBasis(AccountingBasis::accrual);
    settle();
    ASSERT_EQ(screen.selectedMonth(), month);
    EXPECT_EQ(toTop.count(), 0);
    EXPECT_EQ(panel.scrollMetrics().lastScrollY, 50);
    EXPECT_EQ(context.count(), 1);

    // A collapse by a pull: once reacted, the bookkeeping is back at 0 and the list at its top.
    restAt(0);
    // The step to -40 is tracked and passes -32, so the panel collapses inside the call. The
    // bookkeeping still reads -40 until the reaction runs.
    panel.handleWhiteSectionScroll(-40, true);
    EXPECT_FALSE(screen.frame()->isWhiteSectionExpanded());
    EXPECT_EQ(panel.scrollMetrics().lastScrollY, -40);
    settle();
    EXPECT_EQ(panel.scrollMetrics().lastScrollY, 0);
    EXPECT_EQ(toTop.count(), 1);
    // The spy was last cleared before the basis change, so this counts two refreshes: one for the
    // basis and one for the collapse.
    EXPECT_EQ(context.count(), 2);

    // Carousel: a move within a card does nothing; a new card scrolls only a list past 15.
    screen.frame()->setWhiteSectionExpanded(true);
    settle();
    toTop.clear();
    context.clear();
    screen.setCarouselProgress(0);
    settle();
    context.clear();
    // The card is the nearest whole number: 0.4 still belongs to card 0, 0.6 to card 1 and -0.6 to
    // card -1.
    screen.setCarouselProgress(0.4);
    settle();
    EXPECT_EQ(context.count(), 0);
    // The limit is strict: at 15 a new card leaves offset and direction alone, at 16 it resets
    // both. The description is refreshed for the new card even when the list stays.
    restAt(15);
    screen.frame()->setScrollingDown(true);
    screen.setCarouselProgress(0.6);
    settle();
    EXPECT_EQ(toTop.count(), 0);
    EXPECT_EQ(panel.scrollMetrics().lastScrollY, 15);
    EXPECT_TRUE(screen.frame()->isScrollingDown());
    EXPECT_EQ(context.count(), 1);
    restAt(16);
    screen.setCarouselProgress(-0.6);
    settle();
    EXPECT_EQ(toTop.count(), 1);
    EXPECT_EQ(panel.scrollMetrics().lastScrollY, 0);
    EXPECT_FALSE(screen.frame()->isScrollingDown());

    // A month change always returns, at the top and collapsed too.
    for (const bool expanded : { true, false }) {
        // Expanding and collapsing send signals of their own, so they are settled and the spies
        // cleared before the month changes.
        screen.frame()->setWhiteSectionExpanded(expanded);
        settle();
        toTop.clear();
        context.clear();
        screen.frame()->setScrollingDown(true);
        // March for one pass and April for the other, so the second pass is a real change of month
        // too.
        screen.setSelectedMonth(at(2025, expanded ? 3 : 4, 1, 0));
        settle();
        EXPECT_EQ(toTop.count(), 1) << expanded;
        EXPECT_FALSE(screen.frame()->isScrollingDown());
        EXPECT_EQ(context.count(), 1);
    }
}

TEST_F(DashboardPanelControllerTest, PanelDragAndGrabberExpandAndCollapse)
{
    auto& screen = showWith(panel);
    panel.grabberDragEnded(-15);
    EXPECT_FALSE(screen.frame()->isWhiteSectionExpanded());
    panel.grabberDragEnded(-16);
    EXPECT_TRUE(screen.frame()->isWhiteSectionExpanded());
    screen.frame()->setWhiteSectionExpanded(false);
    panel.grabberTapped();
    EXPECT_TRUE(screen.frame()->isWhiteSectionExpanded());
    settle();

    // The keyboard goes at the first change; the text stays.
    screen.search()->setSearchActive(true);
    screen.search()->setSearchText(QStringLiteral("renta"));
    screen.search()->setSearchFocused(true);
    QSignalSpy dismissed(&panel, &Panel::keyboardDismissRequested);
    // A drag reports many changes, but only the first finds the search focused. The second call
    // must not request the dismissal again.
    panel.panelDragChanged();
    panel.panelDragChanged();
    EXPECT_FALSE(screen.search()->isSearchFocused());
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_EQ(screen.search()->searchText(), QStringLiteral("renta"));

    // At 11 the list counts as scrolled, so the same drag of 31 that collapses from 10 does
    // nothing here.
    restAt(11);
    panel.panelDragEnded(31);
    EXPECT_TRUE(screen.frame()->isWhiteSectionExpanded()) << "the list is not at its top";
    restAt(10);
    panel.panelDragEnded(30);
    EXPECT_TRUE(screen.frame()->isWhiteSectionExpanded());
    panel.panelDragEnded(31);
    EXPECT_FALSE(screen.frame()->isWhiteSectionExpanded());
    EXPECT_TRUE(screen.search()->searchText().isEmpty()) << "a collapse ends the search";
    panel.panelDragEnded(-20);
    EXPECT_FALSE(screen.frame()->isWhiteSectionExpanded());
    panel.panelDragEnded(-21);
    EXPECT_TRUE(screen.frame()->isWhiteSectionExpanded());
}

TEST_F(DashboardPanelControllerTest, MonthSwipeStepsOnlyWhereTheGestureExists)
{
    auto& screen = showWith(panel);
    const Calendar cal = Calendar::current();
    struct Case {
        const char* name;
        bool accrual, expanded, dropdown;
        bool marks, stamps, steps;
    };
    // The gesture needs accrual, an expanded panel and a closed dropdown. Each later row breaks
    // one of these, and then the swipe must neither mark, stamp nor step.
    const Case cases[] = {
        { "commitments, expanded", true, true, false, true, true, true },
        { "cash", false, true, false, false, false, false },
        { "dropdown open", true, true, true, false, false, false },
        { "collapsed", true, false, false, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        switchBasis(screen, c.accrual ? AccountingBasis::accrual : AccountingBasis::cash);
        screen.frame()->setWhiteSectionExpanded(c.expanded);
        if (c.accrual)
            screen.setSelectedMonth(cal.date(2026, 5, 1).value());
        screen.frame()->setShowingAccountPickerDropdown(c.dropdown);
        settle();
        EXPECT_EQ(panel.monthSwipeEnabled(), c.expanded && !c.dropdown && c.accrual);
        screen.frame()->setDraggingHorizontally(false);
        // A value no real swipe can write, so any stamp is noticed. The check below compares with
        // a time taken just before the end, which shows that this very swipe wrote it.
        screen.frame()->setLastHorizontalDragTime(Date::distantPast());
        const Date month = screen.selectedMonth();

        panel.panelPressed();
        // 26 passes 25 and is 5.2 times the vertical 5, so an enabled swipe is marked. The end at
        // -50 against -10 has a ratio of 5 and steps from May to June.
        panel.monthSwipeChanged(-26, -5);
        EXPECT_EQ(screen.frame()->isDraggingHorizontally(), c.marks);
        const Date before = Date::now();
        panel.monthSwipeEnded(-50, -10, -50);
        EXPECT_EQ(screen.frame()->lastHorizontalDragTime() >= before, c.stamps);
        EXPECT_EQ(screen.selectedMonth() != month, c.steps);
        if (c.steps) {
            EXPECT_EQ(screen.selectedMonth(), cal.date(2026, 6, 1).value());
        }
        settle();
        EXPECT_FALSE(screen.frame()->isDraggingHorizontally()) << "lowered after the hold";
    }

    // To the right: the previous month; a vertical part of 20 at 50 aside is no swipe.
    switchBasis(screen, AccountingBasis::accrual);
    screen.frame()->setWhiteSectionExpanded(true);
    screen.setSelectedMonth(cal.date(2026, 5, 1).value());
    settle();
    panel.monthSwipeChanged(30, 5);
    panel.monthSwipeEnded(50, -10, 50);
    EXPECT_EQ(screen.selectedMonth(), cal.date(2026, 4, 1).value());
    screen.frame()->setLastHorizontalDragTime(Date::distantPast());
    panel.monthSwipeChanged(-30, -5);
    panel.monthSwipeEnded(-50, -20, -50);
    EXPECT_EQ(screen.selectedMonth(), cal.date(2026, 4, 1).value());
    EXPECT_EQ(screen.frame()->lastHorizontalDragTime(), Date::distantPast());
    // Never marked (vertical part between 35 and 40), still an accepted swipe.
    settle();
    // Two marking conditions fail here: 36 is over the limit of 35, and 60 is less than 2.5 times
    // 36. The end at 100 against 38 has a ratio of about 2.63 with 38 under 40, so it is accepted
    // and steps from April to May. Settling first matters, or the flag of the swipe before would
    // still be up.
    panel.monthSwipeChanged(-60, 36);
    EXPECT_FALSE(screen.frame()->isDraggingHorizontally());
    panel.monthSwipeEnded(-100, 38, -100);
    EXPECT_EQ(screen.selectedMonth(), cal.date(2026, 5, 1).value());
    EXPECT_NE(screen.frame()->lastHorizontalDragTime(), Date::distantPast());

    // A range shown: the swipe is stamped and held, the period stays.
    screen.setDateRange(at(2026, 2, 3), at(2026, 2, 20));
    settle();
    screen.frame()->setLastHorizontalDragTime(Date::distantPast());
    panel.monthSwipeChanged(-30, 0);
    EXPECT_TRUE(screen.frame()->isDraggingHorizontally());
    panel.monthSwipeEnded(-50, 0, -50);
    EXPECT_NE(screen.frame()->lastHorizontalDragTime(), Date::distantPast());
    EXPECT_EQ(screen.startDate(), at(2026, 2, 3));
    EXPECT_EQ(screen.selectedMonth(), cal.date(2026, 5, 1).value());
    settle();
    EXPECT_FALSE(screen.frame()->isDraggingHorizontally());
}

// One drag that ends both gestures: 100 to the left and 35 down with the list at its top.
TEST_F(DashboardPanelControllerTest, OneDragCollapsesAndStepsWhateverTheOrderOfItsEnds)
{
    auto& screen = showWith(panel);
    const Calendar cal = Calendar::current();
    switchBasis(screen, AccountingBasis::accrual);
    for (const double listAt : { 0.0, 50.0 }) {
        for (const bool swipeFirst : { false, true }) {
            SCOPED_TRACE(testing::Message() << "list at " << listAt << (swipeFirst ? ", swipe first" : ", drag first"));
            screen.setSelectedMonth(cal.date(2026, 5, 1).value());
            screen.frame()->setWhiteSectionExpanded(true);
            settle();
            restAt(listAt);
            // The drag of 35 passes 30 and collapses the panel if the list is at 10 or less; the
            // swipe of 100 against 35 is accepted. With the drag first and the list at 0, the
            // panel is already collapsed when the swipe ends, yet the month must still step. A
            // swipe begun while expanded is thus not refused for the panel's state at its end.
            panel.panelPressed();
            panel.panelDragChanged();
            panel.monthSwipeChanged(-30, 10);
            if (swipeFirst) {
                panel.monthSwipeEnded(-100, 35, -100);
                panel.panelDragEnded(35);
            } else {
                panel.panelDragEnded(35);
                panel.monthSwipeEnded(-100, 35, -100);
            }
            settle();
            EXPECT_EQ(screen.selectedMonth(), cal.date(2026, 6, 1).value());
            EXPECT_EQ(screen.frame()->isWhiteSectionExpanded(), listAt > 10);
        }
    }
}

TEST_F(DashboardPanelControllerTest, TheDragFlagComesDownAfterTheHoldAfterACancelAndOnANewPress)
{
    auto& screen = showWith(panel);
    switchBasis(screen, AccountingBasis::accrual);
    screen.frame()->setWhiteSectionExpanded(true);
    settle();
    // The scale must be set before the first end, because the waits below are chosen around a hold
    // of 70 ms.
    vm->setDelayScale(0.2); // the hold is 70 ms

    panel.monthSwipeChanged(-30, 0);
    ASSERT_TRUE(screen.frame()->isDraggingHorizontally());
    // At 30 this end is too short to change the month, but it still holds the flag before lowering
    // it. The check at 20 ms falls inside the hold, the one at about 140 ms well after it.
    panel.monthSwipeEnded(-30, 0, -30);
    waitMs(20);
    EXPECT_TRUE(screen.frame()->isDraggingHorizontally()) << "still held";
    waitMs(120);
    EXPECT_FALSE(screen.frame()->isDraggingHorizontally());

    // An earlier end's lowering is not cancelled: it can clear a new drag's flag.
    panel.monthSwipeChanged(-30, 0);
    panel.monthSwipeEnded(-30, 0, -30);
    // The first end is 40 ms old when the new drag marks the flag. After 60 more, about 100 ms
    // have passed since that end, so its 70 ms timer has fired although the new drag never ended.
    waitMs(40);
    panel.monthSwipeChanged(-30, 0);
    EXPECT_TRUE(screen.frame()->isDraggingHorizontally());
    waitMs(60);
    EXPECT_FALSE(screen.frame()->isDraggingHorizontally());
    panel.monthSwipeChanged(-32, 0);
    EXPECT_TRUE(screen.frame()->isDraggingHorizontally()) << "the next change marks it again";

    // A cancelled swipe lowers it like an end, and writes no time.
    screen.frame()->setLastHorizontalDragTime(Date::distantPast());
    panel.monthSwipeCancelled();
    waitMs(120);
    EXPECT_FALSE(screen.frame()->isDraggingHorizontally());
    EXPECT_EQ(screen.frame()->lastHorizontalDragTime(), Date::distantPast());

    // A swipe whose end never came: the next press lowers the flag at once.
    panel.monthSwipeChanged(-30, 0);
    ASSERT_TRUE(screen.frame()->isDraggingHorizontally());
    // No events are served between the press and the check, so the flag must come down inside the
    // call and not through a timer.
    panel.panelPressed();
    EXPECT_FALSE(screen.frame()->isDraggingHorizontally());
}

} // namespace

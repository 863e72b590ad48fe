/*
 * Checks the controller that decides how the recurring screen is laid out: whether the white
 * section is expanded, whether its header sticks, where the section rests, and what happens to the
 * search focus. The tests run without a view: they report scroll offsets, drags, sizes and focus
 * as a view would, then read the resulting state and count signals. The tables hold values on a
 * limit and just past it. Order matters, as a scroll report is judged against the one before it
 * and a collapse takes the last offset back to 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QSignalSpy>
#include <QTest>

#include "Views/Recurring/RecurringLayoutController.h"

namespace {

// Expands the section, then feeds the offsets in order.
struct ScrollCase {
    const char* name;
    bool expanded;
    // Each is compared with the one before it, the first with 0.
    std::vector<double> offsets;
    bool expectExpanded;
    bool expectScrollingDown;
    double expectLastScrollY;
};

TEST(RecurringLayout, ScrollMachineFollowsTheOffsetTable)
{
    // Steps are not added up: 10, 13, 17, 21, 25, 29 covers 19 in all, but no step exceeds 4, so
    // it never counts as scrolling down. With 20 then 16, the first step of 20 sets scrolling
    // down, and a step of -4 is not below -4, so it stays set.
    const std::vector<ScrollCase> cases {
        { "pull of exactly -60 keeps it", true, { -60 }, true, false, -60 },
        { "pull past -60 collapses and resets", true, { 20, 30, -60.5 }, false, false, 0 },
        { "10 is the top zone", true, { 20, 30, 10 }, true, false, 10 },
        { "10.5 is judged by its step", true, { 5, 10.5 }, true, true, 10.5 },
        { "a step of exactly 4 changes nothing", true, { 10, 14 }, true, false, 14 },
        { "a step above 4 scrolls down", true, { 10, 14.5 }, true, true, 14.5 },
        { "a step of exactly -4 keeps scrolling down", true, { 20, 16 }, true, true, 16 },
        { "a step below -4 scrolls up", true, { 20, 15.5 }, true, false, 15.5 },
        { "slow steps never scroll down", true, { 10, 13, 17, 21, 25, 29 }, true, false, 29 },
        { "collapsed reports change nothing", false, { 50, -80 }, false, false, 0 },
    };
    for (const ScrollCase& c : cases) {
        // A new controller for each case, since the last offset and the direction would otherwise
        // carry over.
        RecurringLayoutController layout;
        if (c.expanded)
            layout.setWhiteSectionExpanded(true);
        for (double offset : c.offsets)
            layout.handleWhiteSectionScroll(offset);
        EXPECT_EQ(layout.isWhiteSectionExpanded(), c.expectExpanded) << c.name;
        EXPECT_EQ(layout.isHeaderSticky(), c.expectExpanded) << c.name;
        EXPECT_EQ(layout.isScrollingDown(), c.expectScrollingDown) << c.name;
        EXPECT_EQ(layout.lastScrollY(), c.expectLastScrollY) << c.name;
        // Padding above the list: none when collapsed, 85 while scrolling down, 190 otherwise.
        EXPECT_EQ(layout.listTopPadding(), !c.expectExpanded ? 0 : c.expectScrollingDown ? 85 : 190) << c.name;
    }
}

TEST(RecurringLayout, DragReleasesFollowTheTable)
{
    struct Case {
        const char* name;
        bool expanded;
        // The offset reported before the drag; up to 10 still counts as the top of the list.
        double scrolledTo;
        // Negative is up, positive is down.
        double translation;
        bool expectExpanded;
    };
    // Expanding needs more than 20 up. Collapsing needs more than 30 down with the list at its
    // top: 30.5 closes the section at offset 10, while 31 leaves it open at 10.5.
    const std::vector<Case> cases {
        { "up exactly 20 while collapsed", false, 0, -20, false },
        { "up past 20 while collapsed", false, 0, -20.5, true },
        { "down exactly 30 while expanded", true, 0, 30, true },
        { "down past 30 at the top", true, 10, 30.5, false },
        { "down past 30 while scrolled into the list", true, 10.5, 31, true },
        { "down while collapsed", false, 0, 200, false },
    };
    for (const Case& c : cases) {
        RecurringLayoutController layout;
        layout.setWhiteSectionExpanded(c.expanded);
        if (c.scrolledTo != 0)
            layout.handleWhiteSectionScroll(c.scrolledTo);
        // Created after the set-up, so only the drag's own signal counts.
        QSignalSpy collapsed(&layout, &RecurringLayoutController::collapsed);
        layout.dragEnded(c.translation);
        EXPECT_EQ(layout.isWhiteSectionExpanded(), c.expectExpanded) << c.name;
        // Sent on the change from expanded to collapsed, not for a section that was collapsed all
        // along.
        EXPECT_EQ(collapsed.count(), c.expanded && !c.expectExpanded ? 1 : 0) << c.name;
        if (!c.expectExpanded) {
            EXPECT_EQ(layout.lastScrollY(), 0) << c.name;
        }
    }
}

TEST(RecurringLayout, ExpansionDrivesTheStickyHeaderAndTheSearchExpandsInPortraitOnly)
{
    RecurringLayoutController layout;
    // Shortens the delayed refocus so that it comes well within the 1000 ms waited for below.
    layout.setDelayScale(0.01);
    layout.updateGeometry(390, 844);
    // Expanding starts at the top of the list with the sticky header.
    layout.setWhiteSectionExpanded(true);
    layout.handleWhiteSectionScroll(20);
    layout.handleWhiteSectionScroll(40);
    EXPECT_TRUE(layout.isScrollingDown());
    QSignalSpy collapsed(&layout, &RecurringLayoutController::collapsed);
    layout.setWhiteSectionExpanded(false);
    EXPECT_FALSE(layout.isHeaderSticky());
    EXPECT_EQ(collapsed.count(), 1);
    layout.setWhiteSectionExpanded(true);
    // Scrolling down was true before the collapse; a new expansion must not inherit it, or the
    // list would start with the smaller padding.
    EXPECT_FALSE(layout.isScrollingDown());
    EXPECT_FALSE(layout.listShowsSearchRow());
    layout.setWhiteSectionExpanded(false);

    // The search field gaining focus while collapsed in portrait expands, then refocuses.
    layout.setSearchFocused(true);
    EXPECT_TRUE(layout.isWhiteSectionExpanded());
    EXPECT_TRUE(layout.refocusPending());
    // Focus is taken away while the refocus is pending, so the focus seen next can only come from
    // that refocus.
    layout.setSearchFocused(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return layout.isSearchFocused(); }, 1000));

    // A scroll step above 2 dismisses the keyboard; 2 keeps it.
    QSignalSpy keyboard(&layout, &RecurringLayoutController::keyboardDismissRequested);
    // The last offset is 0 after the expansion, so this is a step of exactly 2, and 4.5 is then a
    // step of 2.5.
    layout.handleWhiteSectionScroll(2);
    EXPECT_TRUE(layout.isSearchFocused());
    layout.handleWhiteSectionScroll(4.5);
    EXPECT_FALSE(layout.isSearchFocused());
    EXPECT_EQ(keyboard.count(), 1);
    // Any drag does too.
    layout.setSearchFocused(true);
    layout.dragChanged();
    EXPECT_FALSE(layout.isSearchFocused());
    EXPECT_EQ(keyboard.count(), 2);

    // In landscape, or already expanded, focusing changes nothing else.
    RecurringLayoutController wide;
    wide.updateGeometry(844, 390);
    EXPECT_TRUE(wide.isHorizontal());
    wide.setSearchFocused(true);
    EXPECT_FALSE(wide.isWhiteSectionExpanded());
    EXPECT_FALSE(wide.refocusPending());
}

TEST(RecurringLayout, Geometry)
{
    RecurringLayoutController layout;
    // Only a width greater than the height is horizontal; a square is not.
    layout.updateGeometry(390, 390);
    EXPECT_FALSE(layout.isHorizontal());
    layout.updateGeometry(391, 390);
    EXPECT_TRUE(layout.isHorizontal());
    layout.updateGeometry(390, 844);
    EXPECT_EQ(layout.whiteSectionOffset(), 200);
    layout.setDarkSectionHeight(700);
    // At least 180 stays for the section: a dark height of 700 is more than 844 - 180 = 664, so
    // 664 wins.
    EXPECT_EQ(layout.whiteSectionOffset(), 844 - 180);
    layout.setWhiteSectionExpanded(true);
    EXPECT_EQ(layout.whiteSectionOffset(), 0);
    EXPECT_EQ(RecurringLayoutController::landscapeLeftWidth(852), 426);
    // 667 / 2 = 333.5, which rounds up to 334.
    EXPECT_EQ(RecurringLayoutController::landscapeLeftWidth(667), 334);
}

// The resting section rises as far as the first row needs, never over the headline figure,
// and never lower than before.
TEST(RecurringLayout, TheRestingSectionLeavesTheFirstRowOnScreen)
{
    struct Case {
        double height, dark, reach, headline, offset;
    };
    // In the row with reach 400, the header is capped at 366 - 180 = 186, the row asks for 366 -
    // 400 = -34, and the headline stops the rise at 180 + 4 = 184. With a dark height of 150 that
    // 184 would push the section lower than the header's end, so 150 stays.
    const Case cases[] {
        { 844, 200, 0, 0, 200 }, // not measured: below the header
        { 844, 200, 300, 150, 200 }, // the row shows already
        { 366, 200, 250, 60, 366 - 250 }, // raised over the header's lower part
        { 366, 200, 400, 180, 184 }, // held under the headline
        { 366, 150, 600, 180, 150 }, // never below the header for the headline's sake
        { 366, 700, 0, 0, 366 - 180 }, // a tall header still leaves 180
    };
    for (const Case& c : cases) {
        // Labels a failure with its case, such as 366400 for height 366 and reach 400; no two rows
        // share a number.
        SCOPED_TRACE(c.height * 1000 + c.reach);
        RecurringLayoutController layout;
        layout.updateGeometry(320, c.height);
        layout.setDarkSectionHeight(c.dark);
        QSignalSpy moved(&layout, &RecurringLayoutController::whiteSectionOffsetChanged);
        layout.reportRestingRoom(c.reach, c.headline);
        EXPECT_EQ(layout.whiteSectionOffset(), c.offset);
        // A report with a measurement signals once even where the offset stays, as at 844 with
        // reach 300; a report of two zeros is silent.
        EXPECT_EQ(moved.count(), c.reach > 0 || c.headline > 0 ? 1 : 0);
        EXPECT_EQ(layout.isShortPage(), c.height < 560);
        layout.setWhiteSectionExpanded(true);
        EXPECT_EQ(layout.whiteSectionOffset(), 0);
    }
}

TEST(RecurringLayout, AFocusThatExpandsTheSectionIsAnnouncedBeforeTheExpansion)
{
    RecurringLayoutController layout;
    // Direct connections run inside the emit, so this records the order of the signals. The slots
    // are connected in another order than the one expected, so connecting does not decide the
    // result.
    std::vector<std::string> order;
    QObject::connect(&layout, &RecurringLayoutController::isWhiteSectionExpandedChanged, [&] { order.push_back("expanded"); });
    QObject::connect(&layout, &RecurringLayoutController::whiteSectionOffsetChanged, [&] { order.push_back("offset"); });
    QObject::connect(&layout, &RecurringLayoutController::isSearchFocusedChanged, [&] { order.push_back("focus"); });
    layout.setSearchFocused(true);
    EXPECT_EQ(order, (std::vector<std::string> { "focus", "expanded", "offset" }));

    // The refocus after the expansion only takes the focus back, even once collapsed again.
    layout.setDelayScale(0.01);
    // The shorter delay is set on the line above, before the next focus starts a new refocus.
    layout.setSearchFocused(false);
    layout.setWhiteSectionExpanded(false);
    layout.setSearchFocused(true);
    layout.setSearchFocused(false);
    // Collapsed with a refocus pending. A fresh focus would expand the section, as above; the
    // delayed one must not, or it would undo a collapse made in the meantime.
    layout.setWhiteSectionExpanded(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return layout.isSearchFocused(); }, 1000));
    EXPECT_FALSE(layout.isWhiteSectionExpanded());
}

} // namespace

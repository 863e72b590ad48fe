/*
 * Drives DashboardFrameState and DashboardSearchState without any QML and watches their signals
 * through QSignalSpy. The frame is built on a search state, so a change to the expanded section
 * reaches the search as well. An AssistantInputState is registered on the frame before the first
 * expansion. The checks cover the end values, how often each signal fires, and that no listener
 * sees a half-made change.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Views/Home/DashboardSearchState.h"
#include "Views/Home/DashboardFrameState.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"

TEST(DashboardFrameStateTest, ExpandingMovesTheHeaderAndCollapsingEndsSearchAndPicker)
{
    DashboardSearchState search;
    DashboardFrameState frame(search);
    const std::unique_ptr<AssistantInputState> input = AssistantInputState::make();
    // The handle takes a reference while the unique_ptr keeps ownership, so the input state has to
    // live as long as the frame uses it.
    AreaServicesHandle<AssistantInputState>(&frame).set(*input);
    QSignalSpy expanded(&frame, &DashboardFrameState::whiteSectionExpandedChanged);
    QSignalSpy sticky(&frame, &DashboardFrameState::headerStickyChanged);
    QSignalSpy scrolling(&frame, &DashboardFrameState::scrollingDownChanged);
    QSignalSpy margin(&frame, &DashboardFrameState::dynamicStickyHeaderMarginChanged);
    QSignalSpy changed(&frame, &DashboardFrameState::changed);
    // Every value is in place when the first signal is heard.
    bool consistent = true;
    QObject::connect(&frame, &DashboardFrameState::whiteSectionExpandedChanged, [&] {
        consistent = consistent && frame.isHeaderSticky() == frame.isWhiteSectionExpanded()
            && frame.isHeaderCollapsed() == frame.isWhiteSectionExpanded() && !frame.isScrollingDown();
    });

    EXPECT_EQ(frame.dynamicStickyHeaderMargin(), 0);
    frame.setWhiteSectionExpanded(true);
    EXPECT_TRUE(frame.isHeaderSticky());
    EXPECT_TRUE(frame.isHeaderCollapsed());
    EXPECT_FALSE(frame.isScrollingDown());
    // No height has been reported yet, so 130 takes its place and 14 is added, which gives 144.
    EXPECT_EQ(frame.dynamicStickyHeaderMargin(), 130 + 14);
    EXPECT_EQ(expanded.count(), 1);
    EXPECT_EQ(sticky.count(), 1);
    EXPECT_EQ(scrolling.count(), 1);
    EXPECT_EQ(margin.count(), 1);
    EXPECT_EQ(changed.count(), 1) << "one notice for the whole change";

    frame.setWhiteSectionExpanded(true);
    EXPECT_EQ(changed.count(), 1) << "no change, no signal";

    search.setSearchActive(true);
    search.setSearchText(QStringLiteral("café"));
    search.setSearchFocused(true);
    // The filter is set along with the text, the focus and the picker because it is the one value
    // that must outlive the collapse.
    search.setSelectedFilterRaw(QStringLiteral("Gasto"));
    frame.setShowingAccountPickerDropdown(true);
    frame.setWhiteSectionExpanded(false);
    EXPECT_FALSE(search.isSearchActive());
    EXPECT_TRUE(search.searchText().isEmpty());
    EXPECT_FALSE(search.isSearchFocused());
    EXPECT_EQ(search.selectedFilterRaw(), QStringLiteral("Gasto")) << "the filter stays";
    EXPECT_FALSE(frame.showingAccountPickerDropdown());
    EXPECT_FALSE(frame.isHeaderSticky());
    EXPECT_EQ(frame.dynamicStickyHeaderMargin(), 0);
    // Read last, so it covers the signal of the collapse as well as that of the expansion. One bad
    // reading in either leaves it false for good.
    EXPECT_TRUE(consistent);
}

// Above 50 the margin is the measured height plus 14, whatever the direction. A height of 40 is
// not used that way: the margin is then 184, or 134 while scrolling down.
TEST(DashboardFrameStateTest, StickyHeaderMarginFollowsTheMeasuredHeightAndDirection)
{
    DashboardSearchState search;
    DashboardFrameState frame(search);
    const std::unique_ptr<AssistantInputState> input = AssistantInputState::make();
    AreaServicesHandle<AssistantInputState>(&frame).set(*input);
    frame.setWhiteSectionExpanded(true);
    QSignalSpy margin(&frame, &DashboardFrameState::dynamicStickyHeaderMarginChanged);

    struct Case {
        double height;
        bool scrollingDown;
        double expected;
    };
    // The order matters, since the state carries over from case to case. 96 + 14 gives 110, the
    // two rows of 40 differ only in direction, and 51 + 14 gives 65 just above the limit.
    const Case cases[] = { { 96, false, 110 }, { 40, false, 184 }, { 40, true, 134 }, { 51, true, 65 } };
    for (const Case& c : cases) {
        frame.setStickyHeaderHeight(c.height);
        frame.setScrollingDown(c.scrollingDown);
        EXPECT_EQ(frame.dynamicStickyHeaderMargin(), c.expected) << c.height << " " << c.scrollingDown;
    }
    // One signal per case: 144 to 110, to 184, to 134, to 65. The setter that repeats its old
    // value in a case adds none.
    EXPECT_EQ(margin.count(), 4);
    frame.setScrollingDown(false);
    EXPECT_EQ(margin.count(), 4) << "above 50 the direction does not move it";
}

// The search keeps text exactly as typed while it is active and drops it with the focus on
// leaving. A raw filter that matches no transaction type is stored as empty, so the typed and the
// raw getter agree that nothing is filtered.
TEST(DashboardSearchStateTest, LeavingSearchDropsFocusAndTextAndUnknownFiltersShowAll)
{
    DashboardSearchState search;
    QSignalSpy text(&search, &DashboardSearchState::searchTextChanged);
    QSignalSpy filter(&search, &DashboardSearchState::selectedFilterChanged);
    search.setSearchActive(true);
    search.setSearchText(QStringLiteral("  renta "));
    EXPECT_EQ(search.searchText(), QStringLiteral("  renta ")) << "kept as typed";
    search.setSearchFocused(true);
    search.setSearchActive(false);
    EXPECT_FALSE(search.isSearchFocused());
    EXPECT_TRUE(search.searchText().isEmpty());
    // One signal for the typed text and one for clearing it.
    EXPECT_EQ(text.count(), 2);

    search.setSelectedFilterRaw(QStringLiteral("Ingreso"));
    EXPECT_EQ(search.selectedFilter(), std::optional<TransactionType>(TransactionType::income));
    search.setSelectedFilterRaw(QStringLiteral("nada"));
    EXPECT_FALSE(search.selectedFilter().has_value());
    EXPECT_TRUE(search.selectedFilterRaw().isEmpty());
    // Both calls count as changes: first to "Ingreso", then from it back to empty.
    EXPECT_EQ(filter.count(), 2);
}

/*
 * Checks when a back drag pops a screen, from the stack depth and the drag's distance, width and
 * velocity.
 */
#include <gtest/gtest.h>

#include "Views/Styling/BackNavigation.h"

TEST(BackNavigation, PopsOnlyWhenThereIsAScreenToGoBackTo)
{
    EXPECT_FALSE(BackNavigation::canGoBack(0));
    EXPECT_FALSE(BackNavigation::canGoBack(1));
    EXPECT_TRUE(BackNavigation::canGoBack(2));

    struct Case {
        int depth;
        double dx, width, velocity;
        bool pops;
    };
    // A slow drag needs a third of the width, 130 of 390. A flick needs less, but 59 fails even at
    // velocity 1000, where 60 passes at 400.
    const Case cases[] = {
        { 2, 130, 390, 0, true },     // a third of the width
        { 2, 129, 390, 0, false },
        { 2, 60, 390, 400, true },    // a short flick
        { 2, 59, 390, 1000, false },
        { 2, -200, 390, 2000, false },// leftwards
        { 1, 390, 390, 2000, false }, // the root screen stays
    };
    for (const auto& c : cases)
        EXPECT_EQ(BackNavigation::dragPops(c.depth, c.dx, c.width, c.velocity), c.pops) << c.depth << " " << c.dx;
}

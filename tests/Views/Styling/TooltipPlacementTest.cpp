#include <gtest/gtest.h>

#include "Views/Styling/TooltipPlacement.h"
#include "Views/Styling/TutorialTooltipSupport.h"

namespace {

// Screen 852 high, safe area 59 / 34, margin 16, spacing 14, bottom bar 84, window inset 34:
// top limit 75, bottom limit 718.
TooltipPlacement place(double top, double bottom, double height = 220, double left = 20, double width = 100)
{
    return TooltipPlacementCalculator::calculate(QRectF(left, top, width, bottom - top), QSizeF(393, 852),
        QMarginsF(0, 59, 0, 34), height, 14, 16, 84, 34.0);
}

} // namespace

TEST(TooltipPlacement, ChoosesTheSideAndClampsIntoTheBand)
{
    struct Case {
        double top, bottom, height;
        double topY;
        bool below;
    };
    const Case cases[] = {
        { 100, 200, 220, 214, true },   // only below fits
        { 600, 700, 220, 366, false },  // only above fits
        { 350, 400, 220, 414, true },   // both fit, centre in the upper half
        { 416, 436, 220, 450, true },   // centre exactly at half the height
        { 430, 440, 220, 196, false },  // both fit, lower half, more room above
        { 300, 350, 500, 218, true },   // neither fits: below wins, clamped over the target
        { 350, 443, 300, 418, true },   // neither fits, equal room: the tie goes below
        { 300, 350, 700, 75, true },    // taller than the band: pinned to the top limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << "-" << c.bottom << " h" << c.height);
        const auto p = place(c.top, c.bottom, c.height);
        EXPECT_DOUBLE_EQ(p.topY, c.topY);
        EXPECT_EQ(p.isBelow, c.below);
    }
}

TEST(TooltipPlacement, DegenerateInputsFallBackToDefinedPositions)
{
    const auto empty = TooltipPlacementCalculator::calculate(QRectF(), QSizeF(393, 852), QMarginsF(0, 59, 0, 34), 220, 14, 16, 84, 34.0);
    EXPECT_DOUBLE_EQ(empty.topY, 286.5);
    EXPECT_TRUE(empty.isBelow);
    const auto flat = TooltipPlacementCalculator::calculate(QRectF(10, 300, 100, 0), QSizeF(393, 852), QMarginsF(0, 59, 0, 34), 220, 14, 16, 84, 34.0);
    EXPECT_EQ(flat, empty);

    // No bottom safe area and no bar: the window inset (34) and the minimum bar (80) hold,
    // so the bottom limit is 722 and a centred tooltip sits at (75 + 722 - 220) / 2.
    const auto minimums = TooltipPlacementCalculator::calculate(QRectF(), QSizeF(393, 852), QMarginsF(0, 59, 0, 0), 220, 14, 16, 0, 34.0);
    EXPECT_DOUBLE_EQ(minimums.topY, 288.5);
    // Without an active window the inset counts as 34 too.
    const auto noWindow = TooltipPlacementCalculator::calculate(QRectF(), QSizeF(393, 852), QMarginsF(0, 59, 0, 0), 220, 14, 16, 0, std::nullopt);
    EXPECT_EQ(noWindow, minimums);

    // The horizontal position of the target plays no part.
    EXPECT_EQ(place(100, 200, 220, 0, 40), place(100, 200, 220, 350, 40));
}

TEST(TooltipPlacement, MeasuredHeightRules)
{
    EXPECT_DOUBLE_EQ(TooltipMeasuredHeight::reduce(220, 38), 220);
    EXPECT_DOUBLE_EQ(TooltipMeasuredHeight::reduce(220, 40), 220);
    EXPECT_DOUBLE_EQ(TooltipMeasuredHeight::reduce(220, 41), 41);
    EXPECT_FALSE(TooltipMeasuredHeight::accepts(220, 38));
    EXPECT_FALSE(TooltipMeasuredHeight::accepts(220, 221.5));
    EXPECT_FALSE(TooltipMeasuredHeight::accepts(220, 222));
    EXPECT_TRUE(TooltipMeasuredHeight::accepts(220, 223));
    EXPECT_TRUE(TooltipMeasuredHeight::accepts(220, 150));
}

TEST(TutorialTooltipCard, BadgeText)
{
    EXPECT_EQ(tutorialStepBadgeText(QStringLiteral("Paso extra"), 1, 5), QStringLiteral("Paso extra"));
    EXPECT_EQ(tutorialStepBadgeText(QString(), 2, 5), QStringLiteral("Paso 2 de 5"));
    EXPECT_EQ(tutorialStepBadgeText(std::nullopt, 12, 3), QStringLiteral("Paso 12 de 3"));
    EXPECT_EQ(tutorialStepBadgeText(std::nullopt, -1, 0), QStringLiteral("Paso -1 de 0"));
    EXPECT_TRUE(tutorialStepBadgeText(std::nullopt, 2, std::nullopt).isEmpty());
    EXPECT_TRUE(tutorialStepBadgeText(std::nullopt, std::nullopt, std::nullopt).isEmpty());
}

/*
 * Pins down the free functions behind the simulation sheet: amount texts, slider positions,
 * percentages, colours, interest, typed input and swipes. They are called with plain values and
 * need no fixture, model or clock. Most tests are tables whose rows sit on both sides of a limit,
 * and some feed one function's result to the next, as the sheet's figures depend on each other. A
 * changed limit or rounding therefore shows up as a single failing row, printed with its input.
 */
#include <gtest/gtest.h>

#include "Views/Simulation/SimulationRules.h"

using namespace SimulationRules;

namespace {

TEST(SimulationRulesTest, AmountTextHasDecimalsOnlyWhenNeeded)
{
    // Whether decimals appear is decided on the amount before rounding: 99.999 is not whole, so it
    // gets two decimals and rounds to "100.00", not "100".
    const struct { double amount; const char* text; } cases[] = {
        { 1500, "1500" }, { 1500.5, "1500.50" }, { 99.999, "100.00" }, { 0, "0" }, { 812.5, "812.50" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(amountText(c.amount), QString::fromLatin1(c.text)) << c.amount;
}

TEST(SimulationRulesTest, SliderMovesSnapAtTheEndsAndRoundToCents)
{
    // Positions up to 0.005 give nothing, though 0.005 of 1000 would be 5. Near the top the whole
    // debt is taken, cents included: 0.998 of 1000.55 gives 1000.55, not 998.55. Positions outside
    // 0 to 1 are clamped.
    const struct { double debt; double position; double amount; const char* text; int percent; } cases[] = {
        { 1000, 0.3, 300, "300", 30 },
        { 1000, 0.3337, 333.7, "333.70", 33 },
        { 1000, 0.004, 0, "0", 0 },
        { 1000, 0.005, 0, "0", 0 },
        { 1000, 0.996, 1000, "1000", 100 },
        { 1000.55, 0.998, 1000.55, "1000.55", 100 },
        { 1000, -3, 0, "0", 0 },
        { 1000, 7, 1000, "1000", 100 },
    };
    for (const auto& c : cases) {
        const double amount = amountForSlider(c.position, c.debt);
        EXPECT_DOUBLE_EQ(amount, c.amount) << c.position;
        EXPECT_EQ(sliderText(amount), QString::fromLatin1(c.text)) << c.position;
        EXPECT_EQ(percentage(amount, c.debt), c.percent) << c.position;
    }
}

TEST(SimulationRulesTest, PercentageRoundsHalvesAwayAndClamps)
{
    // The percentage is rounded but the position is not: 999 of 1000 is 100 % at 0.999. The 1e20
    // row needs the clamp to come before any conversion to int, which could not hold the ratio.
    // Without a debt the result is full, with no division by zero.
    const struct { double planned; double debt; int percent; double position; } cases[] = {
        { 335, 1000, 34, 0.335 },
        { 334.9, 1000, 33, 0.3349 },
        { 999, 1000, 100, 0.999 },
        { 2000, 1000, 100, 1 },
        { 1e20, 1000, 100, 1 },
        { -50, 1000, 0, 0 },
        { 300, 0, 100, 1 },        // no debt
        { 0, 0.001, 100, 1 },      // 0.001 counts as none
        { 0, 0.0011, 0, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(percentage(c.planned, c.debt), c.percent) << c.planned << " of " << c.debt;
        EXPECT_DOUBLE_EQ(sliderPosition(c.planned, c.debt), c.position) << c.planned << " of " << c.debt;
    }
}

TEST(SimulationRulesTest, StatusColoursFollowThePercentage)
{
    // Only a full 100 gets the first colour. Since percentage(999, 1000) rounds to 100, that plan
    // gets it too, although hasRemaining(1000, 999) is still true.
    EXPECT_EQ(statusColor(100), QStringLiteral("#34C759"));
    EXPECT_EQ(statusColor(0), QStringLiteral("#FF3B30"));
    EXPECT_EQ(statusColor(30), QStringLiteral("#0A84FF"));
    EXPECT_EQ(statusColor(99), QStringLiteral("#0A84FF"));
}

TEST(SimulationRulesTest, InterestOfTheUnpaidRestWithAndWithoutARate)
{
    // The rest is 6000. Without a rate 65 % a year applies: 6000 * 0.65 / 12 = 325, times 1.16 is
    // 377. With 45 % it is 225, times 1.16, or 261.
    EXPECT_NEAR(monthlyInterest(remainingBalance(10000, 4000), std::nullopt), 377, 1e-9);
    EXPECT_NEAR(monthlyInterest(remainingBalance(10000, 4000), 45), 261, 1e-9);
    // A rest of half a cent counts as paid, while 2 cents do not. Paying more than the debt leaves
    // 0, never a negative rest.
    EXPECT_FALSE(hasRemaining(100, 99.995));
    EXPECT_TRUE(hasRemaining(100, 99.98));
    EXPECT_TRUE(hasRemaining(1000, 999));
    EXPECT_FALSE(hasRemaining(1000, 2000));
    EXPECT_DOUBLE_EQ(remainingBalance(1000, 2000), 0);
}

TEST(SimulationRulesTest, TypedAmountsKeepDigitsOnePointAndTheCaps)
{
    // The first comma or point becomes the point and later ones are dropped. Whole digits stop at
    // 11 and decimals at 2, counted apart and cut without rounding, so a point after too many
    // digits still counts: ".678" ends as ".67". Empty text is worth 0, but a lone point has no
    // value.
    const struct { const char16_t* typed; const char* text; std::optional<double> value; } cases[] = {
        { u"1,5", "1.5", 1.5 },
        { u"1.2.3", "1.23", 1.23 },
        { u"12a", "12", 12 },
        { u"", "", 0 },
        { u".", ".", std::nullopt },
        { u",", ".", std::nullopt },
        { u"a.b", ".", std::nullopt },
        { u"12.", "12.", 12 },
        { u".5", ".5", 0.5 },
        { u"-3e5", "35", 35 },
        { u"\u0661\u0662\u0663.\u0664", "123.4", 123.4 },        // Arabic-Indic digits
        { u"\u0967\u0968,\u0969", "12.3", 12.3 },                // Devanagari digits
        { u"\uFF19\uFF19", "99", 99 },                           // full-width digits
        { u"\u00B2\u00BD7", "7", 7 },                            // superscript and fraction: not digits
        { u"1.23456", "1.23", 1.23 },
        { u"123456789012345678901", "12345678901", 12345678901 },
        { u"123456789012345.678", "12345678901.67", 12345678901.67 },
    };
    for (const auto& c : cases) {
        const QString filtered = filterTypedAmount(QString::fromUtf16(c.typed));
        EXPECT_EQ(filtered, QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(typedValue(filtered), c.value) << c.text;
    }
}

TEST(SimulationRulesTest, SwipeStepsByDistanceOrFlickWhenHorizontal)
{
    // A negative first value steps forward. At 31 it is enough by itself, while 20 needs a third
    // value as large as 70, and 28 with 40 does nothing. In the 40, 45 row the second value
    // outweighs the first, so there is no step.
    const struct { double w; double h; double p; int step; } cases[] = {
        { -31, 10, -31, 1 },
        { 31, 10, 31, -1 },
        { -20, 5, -70, 1 },
        { -28, 0, -40, 0 },
        { 40, 45, 40, 0 },
        { 35, 0, 35, -1 },
        { 20, 2, 70, -1 },
        { 0, 0, 0, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(swipeStep(c.w, c.h, c.p), c.step) << c.w << "," << c.h << "," << c.p;
}

TEST(SimulationRulesTest, SwipeGateWaitsForQuietSlidersAndNoFocusedField)
{
    // The third argument must get past 0.4: exactly 0.4 is refused and 0.5 passes. With a generous
    // 5, any one of the three flags still refuses.
    EXPECT_TRUE(swipeAllowed(false, false, 0.5, false));
    EXPECT_FALSE(swipeAllowed(false, false, 0.3, false));
    EXPECT_FALSE(swipeAllowed(false, false, 0.4, false));
    EXPECT_FALSE(swipeAllowed(true, false, 5, false));
    EXPECT_FALSE(swipeAllowed(false, true, 5, false));
    EXPECT_FALSE(swipeAllowed(false, false, 5, true));
}

TEST(SimulationRulesTest, InterestNoteNamesTheFirstRateOnlyWhenEveryCardHasOne)
{
    const QString configured = QStringLiteral("Intereses calculados con tasa configurada (%1%). Puedes ajustarla en los ajustes de cada tarjeta.");
    const QString average = QStringLiteral("Intereses calculados con tasa anual promedio (65%). Configura tu CAT/tasa en cada tarjeta.");
    // The rate is written without needless decimals, 45.0 as "45". With differing rates the first
    // one is named, and one card without a rate, or no cards, switches to the average text.
    EXPECT_EQ(interestRateNote({ 45.0, 45.0 }), configured.arg(QStringLiteral("45")));
    EXPECT_EQ(interestRateNote({ 45.5 }), configured.arg(QStringLiteral("45.5")));
    EXPECT_EQ(interestRateNote({ 45.0, 60.0 }), configured.arg(QStringLiteral("45")));
    EXPECT_EQ(interestRateNote({ 45.0, std::nullopt }), average);
    EXPECT_EQ(interestRateNote({}), average);
}

} // namespace

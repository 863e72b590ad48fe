/*
 * Checks the rules that decide how a budget's row looks: dark or light content, progress, bar
 * geometry, and where colour, icon and title come from. The first two tests run on plain values,
 * and the last one needs a store because it compares budgets with and without a category. Content
 * colour follows the luminance of the fill, except when the budget is overspent, and the bar's
 * fill in turn decides where the amounts go.
 */
#include <gtest/gtest.h>

#include "Models/Budget.h"
#include "Models/TransactionCategory.h"
#include "Support/BudgetsAndRecurringFixture.h"
#include "UI/HexColor.h"
#include "Views/Budgets/BudgetsView/BudgetItemRowRules.h"

namespace {

TEST(BudgetItemRowRules, LuminanceOfValidAndMalformedHexTexts)
{
    struct Case {
        const char* hex;
        bool light;
    };
    // The cut between dark and light lies somewhere from 0.559 to 0.669. A leading # and outer
    // spaces are dropped, and only 3, 6 or 8 characters are accepted, with alpha first in the
    // longest form. Length is judged before the digits, so "FFFFFG" passes as six characters and
    // is read up to the G.
    const Case cases[] = {
        { "#FF9F0A", true },   // about 0.669
        { "#34C759", false },  // about 0.559
        { "FFF", true },       // each digit doubled
        { "#000", false },
        { "#80FFFFFF", true }, // alpha ignored
        { "#00FFFFFF", true },
        { "#FF000000", false },
        { "  #E8E6E1 ", true },
        { "#FFFFF", false },   // five characters
        { "#FFFFFFF", false }, // seven characters
        { "", false },
        { "#GGGGGG", false },  // no leading digit: black
        { "FFFFFG", true },    // leading digits 0xFFFFF: (15, 255, 255)
        { "FFGGFF", false },   // leading digits 0xFF: blue only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        const bool expected = c.light;
        EXPECT_EQ(HexColor::isLight(QString::fromLatin1(c.hex)), expected);
        // Never near-black content on the red fill of an overspent budget.
        EXPECT_EQ(BudgetItemRowRules::contentIsDark(QString::fromLatin1(c.hex), false), expected);
        EXPECT_FALSE(BudgetItemRowRules::contentIsDark(QString::fromLatin1(c.hex), true));
    }
}

TEST(BudgetItemRowRules, ProgressAndBarGeometryAtBothThresholds)
{
    // A zero limit gives 0 instead of a division by zero. Other ratios are not clamped, neither
    // above 1 nor below 0.
    EXPECT_DOUBLE_EQ(BudgetItemRowRules::progress(50, 0), 0);
    EXPECT_DOUBLE_EQ(BudgetItemRowRules::progress(150, 100), 1.5);
    EXPECT_DOUBLE_EQ(BudgetItemRowRules::progress(-20, 100), -0.2);
    EXPECT_FALSE(BudgetItemRowRules::isOverBudget(100, 100));
    EXPECT_TRUE(BudgetItemRowRules::isOverBudget(100.01, 100));
    // Over budget compares the amounts, so spending 5 against a limit of 0 counts although its
    // progress is 0.
    EXPECT_TRUE(BudgetItemRowRules::isOverBudget(5, 0));

    struct Case {
        double progress;
        double width;
        double fill;
        bool inside;
    };
    // The fill grows from the 48 of the icon to the full width: 0.3 of 300 gives 48 + 0.3 * 252 =
    // 123.6. Progress outside 0 to 1 is held at those ends. Amounts go inside when progress is
    // above 0.45 or the room is under 125.
    const Case cases[] = {
        { 0.3, 300, 123.6, false },  // room 166.4
        { 0.5, 300, 174, true },
        { 0.4, 250, 128.8, true },   // room 111.2
        { 0.45, 300, 161.4, false }, // exactly 0.45 with room 128.6 stays outside
        { 0, 183, 48, false },       // room exactly 125
        { 0, 182.9, 48, true },      // room just below 125
        { -0.5, 300, 48, false },    // a negative spend: the icon's circle
        { 1.7, 300, 300, true },     // overspent: full
        { 1, 300, 300, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << " " << c.width);
        const BudgetItemRowRules::Bar bar = BudgetItemRowRules::bar(c.progress, c.width);
        EXPECT_NEAR(bar.fillWidth, c.fill, 1e-9);
        // Room is what remains right of the fill after a gap of 10, and it goes down to -10 on a
        // full bar.
        EXPECT_NEAR(bar.room, c.width - c.fill - 10, 1e-9);
        EXPECT_EQ(bar.amountsInside, c.inside);
    }
}

// Empty on purpose: it gives this test the store under its own suite name, because gtest does not
// allow TEST and TEST_F to share one.
class BudgetItemRowChoices : public BudgetsAndRecurringFixture {};

TEST_F(BudgetItemRowChoices, CategoryColourAndIconWinOverTheBudgets)
{
    TransactionCategory* food = add(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense, QStringLiteral("#FF3B30"), QStringLiteral("🍔")));
    Budget* withCategory = add(new Budget(food, 100, QStringLiteral("#34C759"), QStringLiteral("🍕")));
    Budget* without = add(new Budget(nullptr, 100, QStringLiteral("#34C759"), QStringLiteral("🍕")));
    EXPECT_EQ(BudgetItemRowRules::colorHex(*withCategory), QStringLiteral("#FF3B30"));
    EXPECT_EQ(BudgetItemRowRules::icon(*withCategory), QStringLiteral("🍔"));
    EXPECT_EQ(BudgetItemRowRules::title(*withCategory), QStringLiteral("Comida"));
    EXPECT_EQ(BudgetItemRowRules::colorHex(*without), QStringLiteral("#34C759"));
    EXPECT_EQ(BudgetItemRowRules::icon(*without), QStringLiteral("🍕"));
    // The row's fallback title differs from the detail sheet's, which reads "Presupuesto".
    EXPECT_EQ(BudgetItemRowRules::title(*without), QStringLiteral("Sin Categoría"));
}

} // namespace

/*
 * Drives the models behind the budgets, objectives and summary steps directly, without loading a
 * page. Records go in through the fixture's context and are saved. The step's list is then read
 * after one turn of the event loop, since it follows the store's events. Editors are opened and
 * saved through the step itself, and a fresh context shows what really reached the store. Expected
 * texts depend on the locale held by the fixture and on the base currency, which some tests switch
 * and the teardown puts back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Language/Currency.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Support/FormatLocale.h"
#include "Views/Budgets/AddBudgetView/AddBudgetViewModel.h"
#include "Views/Objectives/AddObjectiveView/AddObjectiveViewModel.h"
#include "Views/Onboarding/OnboardingFixture.h"
#include "Views/Onboarding/OnboardingStep4BudgetsViewModel.h"
#include "Views/Onboarding/OnboardingStep6ObjectivesViewModel.h"
#include "Views/Onboarding/OnboardingStep7SummaryViewModel.h"

namespace {

class OnboardingListSteps : public OnboardingFixture {
protected:
    // Runs even when a test stops at a failed ASSERT, so a base currency switched to EUR halfway
    // does not stay in the settings.
    void TearDown() override
    {
        settings.setBaseCurrencyCode(QStringLiteral("MXN"));
        OnboardingFixture::TearDown();
    }
    // Reads a cell the way a delegate would, by role name. QHash::key gives 0 for an unknown name,
    // which is Qt::DisplayRole, so a misspelt name shows up as a wrong value and not as a lookup
    // error.
    static QVariant role(const OnboardingListStepModel& step, int row, const char* name)
    {
        LiveQueryModel* rows = step.rows();
        return rows->data(rows->index(row), rows->roleNames().key(name));
    }
    // The store's events reach the live lists on the next turn of the event loop.
    static void settle() { QCoreApplication::processEvents(); }

    // A member, so it is in force from before SetUp until after TearDown and amounts group as
    // 4,500.00 on whatever machine runs the tests.
    testing_support::FormatLocale locale { "es_MX" };
};

// The fraction is worked out once and feeds both the percentage and the bar. 199.9 of 200 gives
// 0.9995, which truncates to 99 and not 100, while the bar still fills 199.9 of its 200 points.
// 300 of 200 is capped at 1. A negative saving keeps its sign in the text (-10 of 100 reads -10)
// but the bar stays at its minimum of 6.
TEST_F(OnboardingListSteps, ObjectiveProgressTruncatesAndTheFillKeepsItsMinimum)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double current, target;
        int percent;
        double fill; // over a 200-point track
    };
    // The odd rows pin the guards: a target of zero or less gives 0, an infinite saving counts as
    // full, and NaN or minus infinity counts as nothing. In the last row both inputs are finite,
    // yet -1e308 / 1e-308 overflows to minus infinity, so checking the inputs alone would not be
    // enough.
    const Case cases[] = {
        { 50, 200, 25, 50 },
        { 199.9, 200, 99, 199.9 },
        { 300, 200, 100, 200 },
        { 80, 0, 0, 6 },
        { 80, -5, 0, 6 },
        { -10, 100, -10, 6 },
        { nan, 100, 0, 6 },
        { inf, 100, 100, 200 },
        { -inf, 100, 0, 6 },
        { 5, nan, 0, 6 },
        { -1e308, 1e-308, 0, 6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " of " << c.target);
        const double fraction = OnboardingStep6ObjectivesViewModel::progressFraction(c.current, c.target);
        // A fraction that is not finite would have no defined whole percentage, so this must hold
        // before the next two checks mean anything.
        EXPECT_TRUE(std::isfinite(fraction));
        EXPECT_EQ(OnboardingStep6ObjectivesViewModel::wholePercent(fraction), c.percent);
        EXPECT_NEAR(OnboardingStep6ObjectivesViewModel::fillWidth(200, fraction), c.fill, 1e-9);
    }
    EXPECT_EQ(OnboardingStep6ObjectivesViewModel::percentText(0.25), QStringLiteral("25% completado"));
    // The width keeps its own guard against NaN, apart from the one in progressFraction.
    EXPECT_DOUBLE_EQ(OnboardingStep6ObjectivesViewModel::fillWidth(200, nan), 6);
}

// Store order, the category's look or the fallbacks, the limit in the base currency (never
// masked) and a count title only once there is a budget.
TEST_F(OnboardingListSteps, TheBudgetsStepListsEveryBudgetWithItsCategoryOrTheFallbacks)
{
    // Built over an empty store and kept for the whole test, so the later counts prove that the
    // same list follows each save.
    OnboardingStep4BudgetsViewModel step(context(), settings);
    EXPECT_EQ(step.count(), 0);
    EXPECT_EQ(step.countTitle(), QString());

    auto* food = add(new TransactionCategory(QStringLiteral("Alimentos"), TransactionType::expense, QStringLiteral("#FF9F0A"), QStringLiteral("🛒")));
    add(new Budget(food, 4500));
    ASSERT_TRUE(context().save());
    settle();
    ASSERT_EQ(step.count(), 1);
    EXPECT_EQ(step.countTitle(), QStringLiteral("Presupuestos Definidos (1)"));

    // A budget without a category takes the fallback name, icon and colour. It gets a colour of
    // its own to show that the row ignores it; the fallback colour is the same value that
    // Alimentos was given above.
    auto* orphan = add(new Budget(nullptr, 1234.5));
    orphan->colorHex = QStringLiteral("#123456");
    ASSERT_TRUE(context().save());
    settle();
    ASSERT_EQ(step.count(), 2);
    EXPECT_EQ(role(step, 0, "name").toString(), QStringLiteral("Alimentos"));
    EXPECT_EQ(role(step, 0, "icon").toString(), QStringLiteral("🛒"));
    EXPECT_EQ(role(step, 1, "name").toString(), QStringLiteral("Sin categoría"));
    EXPECT_EQ(role(step, 1, "icon").toString(), QStringLiteral("tag.fill"));
    EXPECT_EQ(role(step, 1, "colorHex").toString(), QStringLiteral("#FF9F0A")) << "the budget's own colour is not used";

    // With masking on, the limits must still show their figures. The hook is set through a static
    // call and not on the fixture, so it is emptied again at the end of the test.
    Currency::setPrivacyMaskingHook([] { return true; });
    settings.setBaseCurrencyCode(QStringLiteral("MXN"));
    EXPECT_EQ(role(step, 0, "limitText").toString(), QStringLiteral("$4,500.00"));
    // The rows are read again with no save in between, so the text follows the base currency at
    // the time of reading. The amount is not converted: 1234.5 becomes EUR 1,234.50, with a
    // no-break space after the code.
    settings.setBaseCurrencyCode(QStringLiteral("EUR"));
    EXPECT_EQ(role(step, 1, "limitText").toString(), QStringLiteral("EUR\u00A01,234.50"));
    Currency::setPrivacyMaskingHook({});
}

// Either button opens a new, empty editor; its save shows at once and closes the sheet; a
// closed sheet writes nothing.
TEST_F(OnboardingListSteps, BothAddButtonsOpenAnEmptyEditorWhoseSaveListsTheRecord)
{
    // One budget is stored beforehand, so the count after the editor's save must be 2 and a preset
    // limit would have something to come from.
    auto* food = add(new TransactionCategory(QStringLiteral("Alimentos"), TransactionType::expense));
    add(new Budget(food, 100));
    ASSERT_TRUE(context().save());

    OnboardingStep4BudgetsViewModel budgets(context(), settings);
    budgets.addTapped();
    auto* first = qobject_cast<AddBudgetViewModel*>(budgets.editor());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->amountString(), QString()) << "no limit preset";
    budgets.closeSheet();
    EXPECT_EQ(budgets.editor(), nullptr);
    // Opening again after a close must give a usable editor; the pointer from the first opening is
    // not read any more.
    budgets.addTapped();
    auto* budgetEditor = qobject_cast<AddBudgetViewModel*>(budgets.editor());
    ASSERT_NE(budgetEditor, nullptr);
    budgetEditor->setName(QStringLiteral("Transporte"));
    budgetEditor->setAmountString(QStringLiteral("800"));
    ASSERT_TRUE(budgetEditor->saveBudget());
    settle();
    EXPECT_EQ(budgets.editor(), nullptr) << "the editor's save closes the sheet";
    EXPECT_EQ(budgets.count(), 2);
    // Read through a separate context, so the count comes from what was saved and not from objects
    // the first context still holds.
    EXPECT_EQ(int(freshContext()->fetch<Budget>().size()), 2);

    OnboardingStep6ObjectivesViewModel objectives(context());
    // This step gets the settings through the lookup, where the budgets step takes them in its
    // constructor. They are handed over before the first editor opens.
    ServicesLookup::hand(objectives, settings);
    EXPECT_EQ(objectives.countTitle(), QString());
    objectives.addTapped();
    auto* cancelled = qobject_cast<AddObjectiveViewModel*>(objectives.editor());
    ASSERT_NE(cancelled, nullptr);
    cancelled->setTitle(QStringLiteral("Sin guardar"));
    objectives.closeSheet();
    settle();
    EXPECT_EQ(int(freshContext()->fetch<FinanceObjective>().size()), 0);
    objectives.addTapped();
    auto* objectiveEditor = qobject_cast<AddObjectiveViewModel*>(objectives.editor());
    ASSERT_NE(objectiveEditor, nullptr);
    EXPECT_EQ(objectiveEditor->title(), QString()) << "every opening starts empty";
    objectiveEditor->setTitle(QStringLiteral("Vacaciones"));
    objectiveEditor->setTargetAmountString(QStringLiteral("20000"));
    ASSERT_TRUE(objectiveEditor->saveObjective());
    settle();
    EXPECT_EQ(objectives.editor(), nullptr);
    ASSERT_EQ(objectives.count(), 1);
    EXPECT_EQ(objectives.countTitle(), QStringLiteral("Objetivos Fijados (1)"));
    // Only a title and a target were typed, so the saving is 0 and 0 of 20,000 reads 0%.
    EXPECT_EQ(role(objectives, 0, "percentText").toString(), QStringLiteral("0% completado"));
    EXPECT_EQ(role(objectives, 0, "targetText").toString(), QStringLiteral("$20,000.00"));
}

// The target in the objective's own currency, whatever the base currency is.
TEST_F(OnboardingListSteps, AnObjectiveShowsItsTargetInItsOwnCurrency)
{
    settings.setBaseCurrencyCode(QStringLiteral("MXN"));
    // The target comes first and the saving second: 500 / 2000 is 0.25, which a double holds
    // exactly. The base currency is MXN, so a row that used it would read $2,000.00.
    add(new FinanceObjective(QStringLiteral("Viaje"), 2000, 500, QStringLiteral("🎯"), QStringLiteral("#FF2D55"), Date::now(), std::nullopt, QStringLiteral("EUR")));
    ASSERT_TRUE(context().save());
    // Built after the save, so the first load already holds the row and no turn of the event loop
    // is needed.
    OnboardingStep6ObjectivesViewModel step(context());
    ASSERT_EQ(step.count(), 1);
    EXPECT_EQ(role(step, 0, "targetText").toString(), QStringLiteral("EUR\u00A02,000.00"));
    EXPECT_EQ(role(step, 0, "percentText").toString(), QStringLiteral("25% completado"));
    EXPECT_DOUBLE_EQ(role(step, 0, "progress").toDouble(), 0.25);
}

// Every account, budget and objective counts; a movement counts as recurring exactly when it
// is fixed, active or not; changes show at once.
TEST_F(OnboardingListSteps, TheSummaryCountsWhatTheStoreHoldsLive)
{
    OnboardingStep7SummaryViewModel summary(context());
    EXPECT_EQ(summary.accountCount() + summary.budgetCount() + summary.recurringCount() + summary.objectiveCount(), 0);

    // Each kind includes a record that a stricter count would leave out: a hidden account, a
    // paused fixed movement and an objective already reached. Of the three movements two are
    // fixed, so recurring is 2.
    add(new FinanceAccount(QStringLiteral("BBVA"), AccountType::debit, 0));
    add(new FinanceAccount(QStringLiteral("Oculta"), AccountType::cash, 0))->isHidden = true;
    add(new Budget(nullptr, 100));
    auto* fixed = add(new FinanceTransaction());
    fixed->isFixed = true;
    auto* paused = add(new FinanceTransaction());
    paused->isFixed = true;
    paused->isActive = false;
    add(new FinanceTransaction());
    auto* done = add(new FinanceObjective(QStringLiteral("Listo"), 100, 100));
    ASSERT_TRUE(context().save());
    settle();
    EXPECT_EQ(summary.accountCount(), 2);
    EXPECT_EQ(summary.budgetCount(), 1);
    EXPECT_EQ(summary.recurringCount(), 2);
    EXPECT_EQ(summary.objectiveCount(), 1);
    const QVariantList metrics = summary.metrics();
    ASSERT_EQ(metrics.size(), 4);
    EXPECT_EQ(metrics[2].toMap().value("label").toString(), QStringLiteral("Recurrentes"));
    EXPECT_EQ(metrics[2].toMap().value("count").toInt(), 2);

    // One removal and one edit in the same save. The movement still exists but is no longer fixed,
    // which leaves the paused one as the only recurring movement.
    context().remove(done);
    fixed->isFixed = false;
    ASSERT_TRUE(context().save());
    settle();
    EXPECT_EQ(summary.objectiveCount(), 0);
    EXPECT_EQ(summary.recurringCount(), 1);
    EXPECT_EQ(OnboardingStep7SummaryViewModel::tips().size(), 3);
}

} // namespace

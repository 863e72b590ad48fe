/*
 * Loads the onboarding pages as real QML over the test's own store, shows them in a window,
 * captures them and fails on warnings. Most pages go through one helper that loads, shows and then
 * runs the caller's checks; the first two and the cover are loaded in their own test, where the
 * cover is also moved between steps through its view model. Items are found by object name, so
 * renaming one in the QML breaks the checks here. Each load builds a new page, so a filled page
 * reads the store afresh and does not update an earlier one.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>

#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Support/QmlTesting.h"
#include "Views/Onboarding/OnboardingCarouselViewModel.h"
#include "Views/Onboarding/OnboardingFixture.h"

namespace {

using testing_support::findItem;

class OnboardingScreens : public OnboardingFixture {
protected:
    // Pages are loaded over sharedStore.opened(), so the shared store must be given this test's
    // container first, and the container comes from the base set-up.
    void SetUp() override
    {
        OnboardingFixture::SetUp();
        sharedStore.adopt(container.get());
    }
    void TearDown() override
    {
        // Let go before the base teardown, so the shared store does not keep a pointer to a
        // container that is about to go away.
        sharedStore.adopt(nullptr);
        OnboardingFixture::TearDown();
    }
    // One step page at the window's size: loaded without warnings, captured, then checked.
    void loadStep(const char* file, const QString& shot, const std::function<void(QQuickItem*)>& check)
    {
        SCOPED_TRACE(file);
        auto page = loadWithHaptics(QString::fromLatin1(file));
        EXPECT_QML_LOADS_CLEANLY(page);
        auto* item = qobject_cast<QQuickItem*>(page.object.get());
        // A failed ASSERT returns from this helper only; the test that called it goes on with its
        // next page.
        ASSERT_NE(item, nullptr);
        QQuickWindow window;
        window.resize(390, 844);
        EXPECT_TRUE(testing_support::showAndCapture(window, item, shot));
        // Runs once the page has been shown, since visibility and widths mean little before it
        // sits in a window.
        check(item);
        // Checked a second time because showing the page and running the checks can set off
        // bindings that had not run at load.
        EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join('\n').toStdString();
    }
};

TEST_F(OnboardingScreens, TheCoverAndItsPagesLoadCleanly)
{
    // These two pages need no records, so a clean load and a capture are enough. The capture takes
    // the file's base name, such as OnboardingStep1WelcomeView.
    for (const char* file : { "Onboarding/OnboardingStep1WelcomeView.qml", "Onboarding/OnboardingStep2ImportView.qml" }) {
        SCOPED_TRACE(file);
        auto page = loadWithHaptics(QString::fromLatin1(file));
        EXPECT_QML_LOADS_CLEANLY(page);
        auto* item = qobject_cast<QQuickItem*>(page.object.get());
        ASSERT_NE(item, nullptr);
        QQuickWindow window;
        EXPECT_TRUE(testing_support::showAndCapture(window, item, QFileInfo(QString::fromLatin1(file)).baseName()));
        EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join('\n').toStdString();
    }

    auto cover = loadWithHaptics(QStringLiteral("Onboarding/OnboardingCarouselView.qml"));
    EXPECT_QML_LOADS_CLEANLY(cover);
    auto* item = qobject_cast<QQuickItem*>(cover.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("onboarding-cover")));
    // Appearing seeded the categories; the header shows the first step without side controls.
    EXPECT_EQ(freshContext()->fetch<TransactionCategory>().size(), 7);
    // The very view model the page is bound to, so the calls below move what is on screen.
    auto* vm = item->property("viewModel").value<OnboardingCarouselViewModel*>();
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(findItem(item, QStringLiteral("onboardingStepText"))->property("text").toString(), QStringLiteral("Paso 1 de 7"));
    EXPECT_FALSE(findItem(item, QStringLiteral("onboardingBack"))->isVisible());
    EXPECT_FALSE(findItem(item, QStringLiteral("onboardingSkip"))->isVisible());
    // The capsule of the current step is 22 wide. Capsules are numbered from 0 while the text
    // counts from 1, so "Paso 1 de 7" goes with capsule 0.
    EXPECT_DOUBLE_EQ(findItem(item, QStringLiteral("onboardingCapsule0"))->width(), 22);
    vm->nextStep();
    // The condition never comes true on purpose: this simply serves events for 500 ms, so that the
    // change of step has finished before anything is captured or measured. The result is ignored
    // for that reason.
    testing_support::serveUntil([] { return false; }, 500);
    EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("onboarding-start-choice")));
    EXPECT_TRUE(findItem(item, QStringLiteral("onboardingSkip"))->isVisible());
    EXPECT_DOUBLE_EQ(findItem(item, QStringLiteral("onboardingCapsule1"))->width(), 22);
    // The last page keeps back but offers no skip.
    vm->setCurrentStep(vm->totalSteps() - 1);
    testing_support::serveUntil([] { return false; }, 500);
    EXPECT_TRUE(findItem(item, QStringLiteral("onboardingBack"))->isVisible());
    EXPECT_FALSE(findItem(item, QStringLiteral("onboardingSkip"))->isVisible());
    // Jumps from the last page straight back to the second, so the warnings checked below also
    // cover leaving the summary and moving backwards.
    vm->setCurrentStep(1);
    testing_support::serveUntil([] { return false; }, 500);
    EXPECT_TRUE(cover.warnings.isEmpty()) << cover.warnings.join('\n').toStdString();
}

// The accounts and recurring steps over a small store: a few accounts, a category and fixed
// movements; empty first, then filled.
TEST_F(OnboardingScreens, TheAccountsAndRecurringStepsLoadCleanly)
{
    // No check beyond what loadStep does itself: these pages only have to load, show and stay free
    // of warnings.
    const auto load = [this](const char* file, const QString& shot) { loadStep(file, shot, [](QQuickItem*) {}); };
    load("Onboarding/OnboardingStep3AccountsView.qml", QStringLiteral("onboarding-accounts-empty"));
    load("Onboarding/OnboardingStep5RecurringView.qml", QStringLiteral("onboarding-recurring-empty"));

    add(new FinanceAccount(QStringLiteral("Nu"), AccountType::credit, 0));
    add(new FinanceAccount(QStringLiteral("BBVA"), AccountType::debit, 12500));
    auto* rent = add(new TransactionCategory(QStringLiteral("Vivienda"), TransactionType::expense, QStringLiteral("#8E8E93"), QStringLiteral("🏠")));
    // The rent has a category and the salary below has none, so the recurring page draws both
    // kinds of row.
    auto* rentPayment = add(new FinanceTransaction());
    rentPayment->title = QStringLiteral("Renta / Hipoteca");
    rentPayment->totalAmount = 9500;
    rentPayment->isFixed = true;
    rentPayment->category = rent;
    auto* salary = add(new FinanceTransaction());
    salary->title = QStringLiteral("Sueldo / Nómina");
    salary->totalAmount = 22000;
    salary->isFixed = true;
    salary->setType(TransactionType::income);
    // Saved before loading, since the page is expected to show what the store holds.
    ASSERT_TRUE(context().save());
    load("Onboarding/OnboardingStep3AccountsView.qml", QStringLiteral("onboarding-accounts"));
    load("Onboarding/OnboardingStep5RecurringView.qml", QStringLiteral("onboarding-recurring"));
}

// The budgets, objectives and summary steps, empty and then over a small store.
TEST_F(OnboardingScreens, TheBudgetsObjectivesAndSummaryStepsLoadCleanly)
{
    const auto load = [this](const char* file, const QString& shot, const std::function<void(QQuickItem*)>& check) {
        loadStep(file, shot, check);
    };
    // An item that does not exist counts as not visible, so EXPECT_FALSE holds whether the page
    // hides the item or does not create it. EXPECT_TRUE needs it to exist.
    const auto visible = [](QQuickItem* root, const char* name) {
        QQuickItem* item = findItem(root, QString::fromLatin1(name));
        return item && item->isVisible();
    };
    load("Onboarding/OnboardingStep4BudgetsView.qml", QStringLiteral("onboarding-budgets-empty"), [&](QQuickItem* item) {
        EXPECT_TRUE(visible(item, "budgetStepEmptyCard"));
        EXPECT_FALSE(visible(item, "budgetStepRecords"));
    });
    load("Onboarding/OnboardingStep6ObjectivesView.qml", QStringLiteral("onboarding-objectives-empty"), [&](QQuickItem* item) {
        EXPECT_TRUE(visible(item, "objectiveSuggestionTags"));
    });

    auto* food = add(new TransactionCategory(QStringLiteral("Alimentos"), TransactionType::expense, QStringLiteral("#FF9F0A"), QStringLiteral("🛒")));
    add(new Budget(food, 4500));
    // A budget without a category, so the page also has to draw the fallback look; it makes the
    // second row, budgetStepRow1.
    add(new Budget(nullptr, 900));
    add(new FinanceObjective(QStringLiteral("Vacaciones"), 20000, 5000, QStringLiteral("🏖️"), QStringLiteral("#007AFF")));
    // A target of 0 brings the division guard into the page: the row must draw without a warning
    // even though no fraction can be worked out.
    add(new FinanceObjective(QStringLiteral("Fondo de emergencia"), 0, 0, QStringLiteral("target"), QStringLiteral("#AF52DE")));
    add(new FinanceAccount(QStringLiteral("BBVA"), AccountType::debit, 1000));
    auto* rent = add(new FinanceTransaction());
    rent->isFixed = true;
    ASSERT_TRUE(context().save());
    load("Onboarding/OnboardingStep4BudgetsView.qml", QStringLiteral("onboarding-budgets"), [&](QQuickItem* item) {
        EXPECT_FALSE(visible(item, "budgetStepEmptyCard"));
        EXPECT_EQ(findItem(item, QStringLiteral("budgetStepCount"))->property("text").toString(), QStringLiteral("Presupuestos Definidos (2)"));
        EXPECT_TRUE(visible(item, "budgetStepRow1"));
    });
    load("Onboarding/OnboardingStep6ObjectivesView.qml", QStringLiteral("onboarding-objectives"), [&](QQuickItem* item) {
        // The fill expected here is that of Vacaciones, 5,000 of 20,000. The other objective has
        // nothing saved and would not fill a quarter of its track.
        QQuickItem* fill = findItem(item, QStringLiteral("objectiveStepRowFill"));
        ASSERT_NE(fill, nullptr);
        ASSERT_NE(fill->parentItem(), nullptr);
        // The parent is the track, so the check holds at whatever width the layout gives it; half
        // a point is allowed for rounding.
        EXPECT_NEAR(fill->width(), fill->parentItem()->width() / 4, 0.5) << "a quarter saved fills a quarter of the track";
    });
    load("Onboarding/OnboardingStep7SummaryView.qml", QStringLiteral("onboarding-summary"), [&](QQuickItem* item) {
        QStringList counts;
        // The count has the same name in each card, so the card is found first and the count is
        // looked up inside it.
        for (int i = 0; i < 4; ++i)
            counts.append(findItem(findItem(item, QStringLiteral("summaryMetric%1").arg(i)), QStringLiteral("summaryMetricCount"))->property("text").toString());
        // In card order: one account, two budgets, one fixed movement and two objectives.
        EXPECT_EQ(counts, (QStringList { "1", "2", "1", "2" }));
    });
}

} // namespace

/*
 * Drives the onboarding cover the way a person would, through taps, keys and typing on items found
 * by object name, then checks the result on screen and in the store. Two separate tests, each with
 * its own GuiDriver, walk the same seven steps and fill in different pages: the first registers an
 * account and a recurring movement, the second a budget and an objective. Pages left empty are
 * passed with their continue button. Step order matters, since each tap relies on the page the
 * previous one opened. Both end by closing the cover, then checking the completed setting and that
 * no warnings were collected.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "Engine/FinanceManager.h"
#include "Gui/OnboardingJourney.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Support/QmlTesting.h"
#include "Views/Onboarding/OnboardingStep3AccountsViewModel.h"
#include "Views/Onboarding/OnboardingStep5RecurringViewModel.h"

using onboarding_journey::stepText;
using onboarding_journey::tap;
using testing_support::GuiDriver;

namespace {

// Goes from the page's loader to the view it loaded, and from there to that view's viewModel
// property. Returns null if the loader never appears, nothing is loaded yet, or the property does
// not hold a T, so callers assert on the result before using it.
template<class T>
T* stepModel(const GuiDriver& gui, const QString& page)
{
    QQuickItem* loader = gui.waitForItem(page);
    if (!loader)
        return nullptr;
    QObject* view = loader->property("item").value<QObject*>();
    return view ? view->property("viewModel").value<T*>() : nullptr;
}

// Looks once, without waiting, so callers let the page settle first. A missing item and a hidden
// one both give false, and isVisible is also false when a parent is hidden. A false result
// therefore does not prove that the item exists.
bool shown(const GuiDriver& gui, const QString& name)
{
    QQuickItem* item = gui.item(name);
    return item && item->isVisible();
}

// Returns a count instead of a yes or no so that a duplicate is caught: a category created twice
// gives 2 and fails a check for 1. The match is exact, including case.
int categoriesNamed(GuiDriver& gui, const QString& name)
{
    int n = 0;
    for (const TransactionCategory* c : gui.store().fetch<TransactionCategory>())
        n += c->name.get() == name ? 1 : 0;
    return n;
}

} // namespace

// A new person reaches the accounts page through the cover's buttons, saves "Nu" from its chip
// and sees it listed; on the recurring page a template opened and closed with Esc leaves no
// category, one saved with a typed amount is listed with its new category, and the finish
// button closes the cover.
TEST(OnboardingStepsJourney, AccountsAndCommitmentsAreRegisteredFromTheSteps)
{
    GuiDriver gui(GuiDriver::Options { false, true });
    // One category of the person's own: the starters are not added, so templates create theirs.
    gui.store().insert(new TransactionCategory(QStringLiteral("Alimentos"), TransactionType::expense));
    gui.store().save();
    gui.open();
    tap(gui, QStringLiteral("takeControlButton"));
    tap(gui, QStringLiteral("startChoiceContinue"));
    EXPECT_EQ(stepText(gui), QStringLiteral("Paso 3 de 7"));
    // The pointer belongs to the loaded page, so it is used only while the accounts page is open.
    // The recurring page's model is looked up separately once that page is reached.
    auto* accounts = stepModel<OnboardingStep3AccountsViewModel>(gui, QStringLiteral("accountsPage"));
    ASSERT_NE(accounts, nullptr);
    EXPECT_FALSE(shown(gui, QStringLiteral("registeredAccounts")));
    gui.screenshot(QStringLiteral("onboarding-steps-accounts"));
    QQuickItem* firstChip = gui.waitForItem(QStringLiteral("accountChip0"));
    QQuickItem* secondChip = gui.waitForItem(QStringLiteral("accountChip1"));
    EXPECT_TRUE(testing_support::apart(firstChip, secondChip));
    EXPECT_TRUE(testing_support::apart(gui.waitForItem(QStringLiteral("addDebitCard")), gui.waitForItem(QStringLiteral("addCreditCard"))));

    tap(gui, QStringLiteral("accountChip1"));
    // The view model's editor pointer tells whether the sheet is open: non-null after a chip is
    // tapped, null again once the sheet is saved or dropped.
    ASSERT_TRUE(GuiDriver::waitFor([&] { return accounts->accountEditor() != nullptr; }));
    QQuickItem* name = gui.waitForItem(QStringLiteral("nameField"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("Nu"));
    // Gives the sheet time to come to rest, so the picture and the tap on the save button do not
    // meet it halfway.
    GuiDriver::settle(500);
    gui.screenshot(QStringLiteral("onboarding-steps-account-sheet"));
    tap(gui, QStringLiteral("saveButton"));
    // Waits for both effects of saving. The count alone could be reached with the sheet still
    // open, and a closed sheet alone would not show that anything was registered.
    ASSERT_TRUE(GuiDriver::waitFor([&] { return accounts->accountCount() == 1 && accounts->accountEditor() == nullptr; }));
    QQuickItem* row = gui.waitForItem(QStringLiteral("accountRow0"));
    ASSERT_NE(row, nullptr);
    GuiDriver::settle(500);
    // Looked up again once settled: the list may have rebuilt the row.
    row = gui.waitForItem(QStringLiteral("accountRow0"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isVisible());
    // An assert, not an expect, because the next line dereferences the same item without a check.
    ASSERT_TRUE(shown(gui, QStringLiteral("registeredAccountsTitle")));
    EXPECT_EQ(gui.item(QStringLiteral("registeredAccountsTitle"))->property("text").toString(), QStringLiteral("CUENTAS REGISTRADAS (1)"));
    // Read from the store and not the view model, to show the account was really kept. The test
    // never picks a type, so credit has to come with the chip, as the name "Nu" does.
    const QList<FinanceAccount*> stored = gui.store().fetch<FinanceAccount>();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first()->type(), AccountType::credit);
    gui.screenshot(QStringLiteral("onboarding-steps-account-saved"));

    // A chip's editor with its name changed asks before Esc drops it; nothing more is stored.
    tap(gui, QStringLiteral("accountChip0"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return accounts->accountEditor() != nullptr; }));
    ASSERT_NE(gui.waitForItem(QStringLiteral("nameField")), nullptr);
    GuiDriver::settle(500);
    testing_support::expectEscAsksBeforeDroppingAnAppendedDraft(gui, [&] { return accounts->accountEditor() != nullptr; },
        QStringLiteral("nameField"));
    // The one account is "Nu" from before; a dropped draft left in the store would make it 2.
    EXPECT_EQ(gui.store().fetch<FinanceAccount>().size(), 1);
    GuiDriver::settle(500);

    // Budgets and objectives are passed with nothing entered, so three taps lead from step 3 to
    // step 6.
    tap(gui, QStringLiteral("accountsContinue"));
    tap(gui, QStringLiteral("budgetsContinue"));
    tap(gui, QStringLiteral("objectivesContinue"));
    EXPECT_EQ(stepText(gui), QStringLiteral("Paso 6 de 7"));
    // The number in this class name is not the number on screen: its page is shown as step 6 of 7.
    auto* recurring = stepModel<OnboardingStep5RecurringViewModel>(gui, QStringLiteral("recurringPage"));
    ASSERT_NE(recurring, nullptr);
    EXPECT_FALSE(shown(gui, QStringLiteral("recurringSuccessBanner")));
    gui.screenshot(QStringLiteral("onboarding-steps-recurring"));

    // "Agua" opened, then closed with Esc: nothing stored.
    tap(gui, QStringLiteral("templateChip3"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return recurring->movementEditor() != nullptr; }));
    GuiDriver::settle(500);
    gui.key(Qt::Key_Escape);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return recurring->movementEditor() == nullptr; }));
    // Counted only after the editor is gone, so a category created on opening and left behind
    // would be found here.
    EXPECT_EQ(categoriesNamed(gui, QStringLiteral("Servicios")), 0);

    // "Agua" with its title changed asks before Esc drops it; still nothing stored.
    tap(gui, QStringLiteral("templateChip3"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return recurring->movementEditor() != nullptr; }));
    ASSERT_NE(gui.waitForItem(QStringLiteral("titleField")), nullptr);
    GuiDriver::settle(600);
    testing_support::expectEscAsksBeforeDroppingAnAppendedDraft(gui, [&] { return recurring->movementEditor() != nullptr; });
    EXPECT_EQ(categoriesNamed(gui, QStringLiteral("Servicios")), 0);
    EXPECT_TRUE(gui.store().fetch<FinanceTransaction>().isEmpty());
    GuiDriver::settle(500);

    // "Netflix" with a typed amount: the movement and its new category.
    tap(gui, QStringLiteral("templateChip7"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return recurring->movementEditor() != nullptr; }));
    QQuickItem* title = gui.waitForItem(QStringLiteral("titleField"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Netflix"));
    GuiDriver::settle(600);
    // Typed without tapping a field first, so the open editor must already send keys to the
    // amount. The stored total of 149 checked below confirms it.
    gui.type(QStringLiteral("149"));
    GuiDriver::settle(300);
    gui.screenshot(QStringLiteral("onboarding-steps-movement-sheet"));
    tap(gui, QStringLiteral("saveButton"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return recurring->hasCommitments() && recurring->movementEditor() == nullptr; }));
    // The store was seeded with "Alimentos" alone, so this category can only come from saving the
    // template, and exactly once.
    EXPECT_EQ(categoriesNamed(gui, QStringLiteral("Suscripciones")), 1);
    const QList<FinanceTransaction*> movements = gui.store().fetch<FinanceTransaction>();
    ASSERT_EQ(movements.size(), 1);
    EXPECT_DOUBLE_EQ(movements.first()->totalAmount, 149);
    EXPECT_TRUE(movements.first()->isFixed);
    // Stops here if the movement has no category, since the next line reads its name.
    ASSERT_NE(movements.first()->category.get(), nullptr);
    EXPECT_EQ(movements.first()->category->name.get(), QStringLiteral("Suscripciones"));
    QQuickItem* commitment = gui.waitForItem(QStringLiteral("commitmentRow0"));
    ASSERT_NE(commitment, nullptr);
    GuiDriver::settle(500);
    EXPECT_TRUE(shown(gui, QStringLiteral("recurringSuccessBanner")));
    ASSERT_TRUE(shown(gui, QStringLiteral("commitmentsTitle")));
    EXPECT_EQ(gui.item(QStringLiteral("commitmentsTitle"))->property("text").toString(), QStringLiteral("COMPROMISOS REGISTRADOS (1)"));
    gui.screenshot(QStringLiteral("onboarding-steps-commitment-saved"));

    tap(gui, QStringLiteral("recurringFinish"));
    EXPECT_EQ(stepText(gui), QStringLiteral("Paso 7 de 7"));
    tap(gui, QStringLiteral("summaryFinish"));
    // The cover counts as closed once its welcomePage item no longer exists; the completed setting
    // is read after that wait.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("welcomePage")) == nullptr; }));
    EXPECT_TRUE(gui.engine().settings().hasCompletedOnboarding());
    // Any collected warning fails the test, and the failure message lists them one per line.
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// On the budgets page a person creates a first budget with a typed limit; on the objectives
// page an editor closed with Esc stores nothing and one saved with a typed name and target is
// listed; the summary counts both, and its button closes the cover.
TEST(OnboardingStepsJourney, BudgetsAndObjectivesAreSetAndTheSummaryCountsThem)
{
    // Unlike the first test, nothing is inserted before opening, so the starter categories are
    // there for the budget editor to choose from.
    GuiDriver gui(GuiDriver::Options { false, true });
    gui.open();
    tap(gui, QStringLiteral("takeControlButton"));
    tap(gui, QStringLiteral("startChoiceContinue"));
    tap(gui, QStringLiteral("accountsContinue"));
    ASSERT_EQ(stepText(gui), QStringLiteral("Paso 4 de 7"));
    EXPECT_TRUE(shown(gui, QStringLiteral("budgetStepEmptyCard")));
    EXPECT_TRUE(testing_support::clearOfTabBar(gui, gui.waitForItem(QStringLiteral("budgetStepCreate"))));
    gui.screenshot(QStringLiteral("onboarding-steps-budgets"));

    // The editor with its name changed asks before Esc drops it; nothing is stored.
    tap(gui, QStringLiteral("budgetStepCreate"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("nameField")), nullptr);
    GuiDriver::settle(600);
    testing_support::expectEscAsksBeforeDroppingAnAppendedDraft(gui,
        [&] {
            // A sheet item may exist without being open, so its presented property decides. A
            // missing sheet counts as closed.
            QQuickItem* sheet = gui.item(QStringLiteral("budgetStepSheet"));
            return sheet && sheet->property("presented").toBool();
        },
        QStringLiteral("nameField"));
    EXPECT_TRUE(gui.store().fetch<Budget>().isEmpty());
    GuiDriver::settle(500);

    tap(gui, QStringLiteral("budgetStepCreate"));
    QQuickItem* budgetEditor = gui.waitForItem(QStringLiteral("addBudgetView"));
    ASSERT_NE(budgetEditor, nullptr);
    GuiDriver::settle(600);
    QQuickItem* budgetName = gui.waitForItem(QStringLiteral("nameField"));
    ASSERT_NE(budgetName, nullptr);
    // Also shows that the changed name from the dropped draft did not carry over: "Alimentos"
    // still has no budget and is offered again.
    EXPECT_EQ(budgetName->property("text").toString(), QStringLiteral("Alimentos")) << "the first expense category without a budget";
    // Tapping the amount first sends the digits there and not into the name.
    tap(gui, QStringLiteral("amountDisplay"));
    gui.type(QStringLiteral("3000"));
    GuiDriver::settle(300);
    gui.screenshot(QStringLiteral("onboarding-steps-budget-sheet"));
    tap(gui, QStringLiteral("saveButton"));
    QQuickItem* budgetRow = gui.waitForItem(QStringLiteral("budgetStepRow0"));
    ASSERT_NE(budgetRow, nullptr);
    GuiDriver::settle(500);
    // Looked up again once settled: the list may have rebuilt the row.
    budgetRow = gui.waitForItem(QStringLiteral("budgetStepRow0"));
    ASSERT_NE(budgetRow, nullptr);
    EXPECT_TRUE(budgetRow->isVisible());
    EXPECT_FALSE(shown(gui, QStringLiteral("budgetStepEmptyCard")));
    EXPECT_EQ(gui.item(QStringLiteral("budgetStepCount"))->property("text").toString(), QStringLiteral("Presupuestos Definidos (1)"));
    QQuickItem* limit = gui.waitForItem(QStringLiteral("budgetStepRowLimit"));
    ASSERT_NE(limit, nullptr);
    // The typed 3000 appears here as formatted currency, while the stored limit checked below
    // stays the plain number.
    EXPECT_EQ(limit->property("text").toString(), QStringLiteral("$3,000.00"));
    EXPECT_TRUE(testing_support::apart(limit, gui.waitForItem(QStringLiteral("budgetStepRowName"))));
    const auto budgets = gui.store().fetch<Budget>();
    ASSERT_EQ(budgets.size(), 1);
    EXPECT_DOUBLE_EQ(budgets.first()->monthlyLimit, 3000);
    gui.screenshot(QStringLiteral("onboarding-steps-budget-saved"));

    tap(gui, QStringLiteral("budgetsContinue"));
    ASSERT_EQ(stepText(gui), QStringLiteral("Paso 5 de 7"));
    tap(gui, QStringLiteral("objectiveStepCreate"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("addObjectiveView")), nullptr);
    GuiDriver::settle(600);
    gui.key(Qt::Key_Escape);
    // An untouched editor closes on the first Esc, without the question a changed draft brings.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("addObjectiveView")) == nullptr; }));
    EXPECT_EQ(stepText(gui), QStringLiteral("Paso 5 de 7")) << "Esc closes only the sheet";
    EXPECT_TRUE(gui.store().fetch<FinanceObjective>().isEmpty());

    tap(gui, QStringLiteral("objectiveStepCreate"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("addObjectiveView")), nullptr);
    GuiDriver::settle(600);
    // The order matters: with no tap first, the text goes into the title, and the tap on the
    // amount then redirects the digits. Both stored values are checked below.
    gui.type(QStringLiteral("Viaje"));
    tap(gui, QStringLiteral("amountDisplay"));
    gui.type(QStringLiteral("8000"));
    GuiDriver::settle(300);
    gui.screenshot(QStringLiteral("onboarding-steps-objective-sheet"));
    tap(gui, QStringLiteral("saveButton"));
    QQuickItem* objectiveRow = gui.waitForItem(QStringLiteral("objectiveStepRow0"));
    ASSERT_NE(objectiveRow, nullptr);
    GuiDriver::settle(500);
    const auto objectives = gui.store().fetch<FinanceObjective>();
    ASSERT_EQ(objectives.size(), 1);
    EXPECT_EQ(objectives.first()->title.get(), QStringLiteral("Viaje"));
    EXPECT_DOUBLE_EQ(objectives.first()->targetAmount, 8000);
    // No progress was entered towards the 8000 target, so the row starts at zero percent.
    EXPECT_EQ(gui.waitForItem(QStringLiteral("objectiveStepRowPercent"))->property("text").toString(), QStringLiteral("0% completado"));
    gui.screenshot(QStringLiteral("onboarding-steps-objective-saved"));

    tap(gui, QStringLiteral("objectivesContinue"));
    tap(gui, QStringLiteral("recurringFinish"));
    ASSERT_EQ(stepText(gui), QStringLiteral("Paso 7 de 7"));
    QStringList counts;
    for (int i = 0; i < 4; ++i) {
        QQuickItem* card = gui.waitForItem(QStringLiteral("summaryMetric%1").arg(i));
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(testing_support::insideWindow(card));
        // The count is searched inside its own card because the four cards share the same child
        // name.
        counts.append(testing_support::findItem(card, QStringLiteral("summaryMetricCount"))->property("text").toString());
    }
    // One budget and one objective were saved, but no account or movement, so two cards read 1 and
    // two read 0. The list also fixes the order of the cards.
    EXPECT_EQ(counts, (QStringList { "0", "1", "0", "1" }));
    // The tips card scrolls clear of the finish button.
    QQuickItem* tips = gui.waitForItem(QStringLiteral("summaryTips"));
    ASSERT_NE(tips, nullptr);
    // The wheel is sent over the card's current centre. The positions are compared only after the
    // scroll has settled, since the same item then reports its new place.
    gui.wheel(GuiDriver::rect(tips).center().toPoint(), -720);
    GuiDriver::settle(600);
    EXPECT_TRUE(testing_support::apart(tips, gui.waitForItem(QStringLiteral("summaryFinish"))));
    gui.screenshot(QStringLiteral("onboarding-steps-summary"));
    tap(gui, QStringLiteral("summaryFinish"));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("welcomePage")) == nullptr; }));
    EXPECT_TRUE(gui.engine().settings().hasCompletedOnboarding());
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

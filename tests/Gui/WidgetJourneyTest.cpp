/*
 * Checks that a tap on a widget leads to the right screen of the running app. Each test saves
 * records, opens the app, fills a widget's view model with an entry from its timeline provider and
 * passes it to tapWidget(), which draws it in a window of its own and returns the link asked for.
 * The test itself then carries that link to the app's MainTabViewModel, standing in for the system
 * that would deliver it. Widget and app meet only through the stored records and the link, so the
 * records must be saved before an entry is made.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include "CofreloWidget/BudgetListWidgetViewModel.h"
#include "CofreloWidget/CofreloWidgetBundle.h"
#include "CofreloWidget/NextCommitmentWidgetViewModel.h"
#include "CofreloWidget/ObjectiveListWidgetViewModel.h"
#include "CofreloWidget/PendingItemsWidgetViewModel.h"
#include "CofreloWidget/WidgetStoreRead.h"
#include "Engine/FinanceManager.h"
#include "Language/ExchangeRateService.h"
#include "Models/FinanceAccount.h"
#include "CofreloWidget/WidgetRenderer.h"
#include "Models/Budget.h"
#include "Models/FinanceObjective.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Support/GuiDriver.h"
#include "Views/Shell/MainTabViewModel.h"
#include "Views/Styling/Styling.h"

using testing_support::GuiDriver;

namespace {

// Clicks the middle of the widget's window and returns the link it asks the app to open.
QString tapWidget(WidgetViewModel* model, const QString& kind)
{
    // Filled by makeWindow(), so a window that fails to build reports its reasons in the message
    // below.
    QStringList errors;
    // The widget program's own styling.
    const AppSettings settings;
    // Declared before the window, which is built on it: locals are destroyed in reverse order, so
    // the window goes first.
    const std::unique_ptr<Styling> styling = Styling::make(settings);
    auto window = WidgetRenderer::makeWindow(*styling, model, kind, &errors);
    // An EXPECT with an early return, because the ASSERT macros cannot be used in a function that
    // returns a value. The caller then gets an empty link, which fails its own comparison.
    EXPECT_TRUE(window) << errors.join('\n').toStdString();
    if (!window)
        return {};
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The spy has to be in place before the click, as it records only the signals sent after it
    // was made.
    QSignalSpy links(model, &WidgetViewModel::linkRequested);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(window->width() / 2, window->height() / 2));
    // The first argument of the first signal is the link. No signal at all gives an empty string
    // instead of reading from an empty list.
    return links.isEmpty() ? QString() : links.first().first().toString();
}

} // namespace

// A tap on the budget list widget opens the app on its budgets screen, one on the objective
// list widget on the objectives tab; both widgets read the store the app shows.
TEST(WidgetJourney, ATapOnAListWidgetOpensItsScreen)
{
    // The widget program's own engine.
    AppSettings settings;
    // Declared in order of dependence, settings, rates, engine, so each one outlives the object
    // built from it.
    const ExchangeRateService rates { settings };
    const FinanceManager engine { rates };
    GuiDriver gui;
    auto* food = gui.store().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    gui.store().insert(new Budget(food, 3000));
    gui.store().insert(new FinanceObjective(QStringLiteral("Viaje"), 10000, 2500));
    // The provider's snapshot and the app's screens both draw on these records, so they are saved
    // before either is asked.
    ASSERT_TRUE(gui.store().save());
    gui.open();
    auto* tabs = gui.window()->findChild<MainTabViewModel*>();
    ASSERT_NE(tabs, nullptr);

    BudgetListWidgetViewModel budgets { settings };
    budgets.setEntry(BudgetListTimelineProvider(engine).snapshot({}));
    // Fatal, because the next line takes the first element of the list.
    ASSERT_EQ(budgets.entry().budgets.size(), 1);
    EXPECT_EQ(budgets.entry().budgets.first().categoryName, QStringLiteral("Comida"));
    const QString budgetsLink = tapWidget(&budgets, BudgetListWidget().kind);
    EXPECT_EQ(budgetsLink, QStringLiteral("cofrelo://budgets"));
    ASSERT_TRUE(tabs->handleIncomingUrl(budgetsLink));
    // Given 5000 ms, as the screen is opened by the link and not by a click on something already
    // in view.
    QQuickItem* budgetsScreen = gui.waitForItem(QStringLiteral("budgetsView"), 5000);
    ASSERT_NE(budgetsScreen, nullptr);
    EXPECT_TRUE(testing_support::insideWindow(budgetsScreen));
    EXPECT_NE(gui.waitForText(QStringLiteral("Comida")), nullptr);
    // Leaves the budgets screen before the second link is handled.
    gui.key(Qt::Key_Escape);

    ObjectiveListWidgetViewModel objectives { settings };
    objectives.setEntry(ObjectiveListTimelineProvider(settings).snapshot({}));
    ASSERT_EQ(objectives.entry().objectives.size(), 1);
    EXPECT_DOUBLE_EQ(objectives.entry().objectives.first().currentAmount, 2500);
    const QString objectivesLink = tapWidget(&objectives, ObjectiveListWidget().kind);
    EXPECT_EQ(objectivesLink, QStringLiteral("cofrelo://objectives"));
    ASSERT_TRUE(tabs->handleIncomingUrl(objectivesLink));
    // The tab number changes on the view model; the root item of that tab is then checked
    // separately, so both the state and the drawn page are covered.
    EXPECT_TRUE(GuiDriver::waitFor([tabs] { return tabs->selectedTab() == 2; }));
    QQuickItem* objectivesRoot = gui.waitForItem(QStringLiteral("tabRoot2"));
    ASSERT_NE(objectivesRoot, nullptr);
    EXPECT_TRUE(testing_support::insideWindow(objectivesRoot));
    EXPECT_NE(gui.waitForText(QStringLiteral("Viaje")), nullptr);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// A tap on the next-commitment accessory opens the card's statement breakdown for its
// cut-off; one on the pending-items accessory opens the commitments tab.
TEST(WidgetJourney, ATapOnALockScreenAccessoryOpensItsScreen)
{
    // The widget program's own engine.
    AppSettings settings;
    const ExchangeRateService rates { settings };
    const FinanceManager engine { rates };
    GuiDriver gui;
    auto* card = gui.store().insert(new FinanceAccount(QStringLiteral("Visa Oro"), AccountType::credit, 0));
    // Day 28 exists in every month, so the cut-off never falls on a missing day whenever the test
    // runs.
    card->statementDay = 28;
    ASSERT_TRUE(gui.store().save());
    gui.open();
    auto* tabs = gui.window()->findChild<MainTabViewModel*>();
    ASSERT_NE(tabs, nullptr);

    NextCommitmentWidgetViewModel next { settings };
    {
        // The read object lives only within these braces and is gone before the tap and before the
        // app handles the link.
        WidgetStoreRead records(&gui.store().container());
        next.setEntry(NextCommitmentTimelineProvider(engine).entry(records, Date::now()));
    }
    ASSERT_TRUE(next.hasCommitment());
    EXPECT_EQ(next.title(), QStringLiteral("Corte Visa Oro"));
    const QString nextLink = tapWidget(&next, NextCommitmentWidget().kind);
    // Only the start of the link is compared, up to the account's id. The entry was made from the
    // current time, so the rest is left free.
    EXPECT_TRUE(nextLink.startsWith(QStringLiteral("cofrelo://breakdown?accountId=") + Text::uuidString(card->id))) << nextLink.toStdString();
    ASSERT_TRUE(tabs->handleIncomingUrl(nextLink));
    QQuickItem* breakdown = gui.waitForItem(QStringLiteral("tdcPaymentBreakdownView"), 5000);
    ASSERT_NE(breakdown, nullptr);
    EXPECT_TRUE(testing_support::insideWindow(breakdown));
    gui.key(Qt::Key_Escape);
    // The breakdown must be gone before the next link is handled, so that the commitments tab is
    // not looked for beneath it.
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("tdcPaymentBreakdownView")) == nullptr; }));

    PendingItemsWidgetViewModel pending { settings };
    // The family is set before the entry and the tap, so the window is made for the accessory form
    // of this widget.
    pending.setFamily(QStringLiteral("accessoryRectangular"));
    pending.setEntry(PendingItemsTimelineProvider(engine).snapshot({}));
    // An empty text here means the entry was read normally, without a message in place of its
    // content.
    EXPECT_TRUE(pending.entry().unavailableText.isEmpty());
    const QString pendingLink = tapWidget(&pending, PendingItemsWidget().kind);
    EXPECT_EQ(pendingLink, QStringLiteral("cofrelo://commitments"));
    ASSERT_TRUE(tabs->handleIncomingUrl(pendingLink));
    EXPECT_TRUE(GuiDriver::waitFor([tabs] { return tabs->selectedTab() == 1; }));
    EXPECT_NE(gui.waitForItem(QStringLiteral("tabRoot1")), nullptr);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include "CofreloWidget/BudgetListWidgetViewModel.h"
#include "CofreloWidget/CofreloWidgetBundle.h"
#include "CofreloWidget/ObjectiveListWidgetViewModel.h"
#include "CofreloWidget/WidgetRenderer.h"
#include "Models/Budget.h"
#include "Models/FinanceObjective.h"
#include "Models/TransactionCategory.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Views/Shell/MainTabViewModel.h"

using testing_support::GuiDriver;

namespace {

// Clicks the middle of the widget's window and returns the link it asks the app to open.
QString tapWidget(WidgetViewModel* model, const QString& kind)
{
    QStringList errors;
    auto window = WidgetRenderer::makeWindow(model, kind, &errors);
    EXPECT_TRUE(window) << errors.join('\n').toStdString();
    if (!window)
        return {};
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QSignalSpy links(model, &WidgetViewModel::linkRequested);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(window->width() / 2, window->height() / 2));
    return links.isEmpty() ? QString() : links.first().first().toString();
}

} // namespace

// A tap on the budget list widget opens the app on its budgets screen, one on the objective
// list widget on the objectives tab; both widgets read the store the app shows.
TEST(WidgetJourney, ATapOnAListWidgetOpensItsScreen)
{
    GuiDriver gui;
    auto* food = gui.store().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    gui.store().insert(new Budget(food, 3000));
    gui.store().insert(new FinanceObjective(QStringLiteral("Viaje"), 10000, 2500));
    ASSERT_TRUE(gui.store().save());
    gui.open();
    auto* tabs = gui.window()->findChild<MainTabViewModel*>();
    ASSERT_NE(tabs, nullptr);

    BudgetListWidgetViewModel budgets;
    budgets.setEntry(BudgetListTimelineProvider().snapshot({}));
    ASSERT_EQ(budgets.entry().budgets.size(), 1);
    EXPECT_EQ(budgets.entry().budgets.first().categoryName, QStringLiteral("Comida"));
    const QString budgetsLink = tapWidget(&budgets, BudgetListWidget().kind);
    EXPECT_EQ(budgetsLink, QStringLiteral("cofrelo://budgets"));
    ASSERT_TRUE(tabs->handleIncomingUrl(budgetsLink));
    QQuickItem* budgetsScreen = gui.waitForItem(QStringLiteral("budgetsView"), 5000);
    ASSERT_NE(budgetsScreen, nullptr);
    EXPECT_TRUE(testing_support::insideWindow(budgetsScreen));
    EXPECT_NE(gui.waitForText(QStringLiteral("Comida")), nullptr);
    gui.key(Qt::Key_Escape);

    ObjectiveListWidgetViewModel objectives;
    objectives.setEntry(ObjectiveListTimelineProvider().snapshot({}));
    ASSERT_EQ(objectives.entry().objectives.size(), 1);
    EXPECT_DOUBLE_EQ(objectives.entry().objectives.first().currentAmount, 2500);
    const QString objectivesLink = tapWidget(&objectives, ObjectiveListWidget().kind);
    EXPECT_EQ(objectivesLink, QStringLiteral("cofrelo://objectives"));
    ASSERT_TRUE(tabs->handleIncomingUrl(objectivesLink));
    EXPECT_TRUE(GuiDriver::waitFor([tabs] { return tabs->selectedTab() == 2; }));
    QQuickItem* objectivesRoot = gui.waitForItem(QStringLiteral("tabRoot2"));
    ASSERT_NE(objectivesRoot, nullptr);
    EXPECT_TRUE(testing_support::insideWindow(objectivesRoot));
    EXPECT_NE(gui.waitForText(QStringLiteral("Viaje")), nullptr);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

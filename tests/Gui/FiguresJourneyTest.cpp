#include <gtest/gtest.h>

#include <QQuickItem>

#include "Gui/NewUserJourney.h"
#include "Language/Currency.h"

using testing_support::GuiDriver;
using testing_support::reachable;

namespace {

class FiguresJourney : public NewUserJourney {};

} // namespace

// The month's spending reads the same on Transacciones and on the budgets, both reached from
// the home's summary cards: only the groceries have happened this month.
TEST_F(FiguresJourney, SpendingReadsTheSameOnTransaccionesAndTheBudgets)
{
    const QString spent = Currency::format(engine.summaries().spending(gui.store().fetch<FinanceTransaction>(), thisMonth(),
                                                                 QStringLiteral("MXN")).total, QStringLiteral("MXN"));
    ASSERT_EQ(spent, Currency::format(300, QStringLiteral("MXN")));

    QQuickItem* transactions = gui.waitForItem(QStringLiteral("transactionsCard"));
    ASSERT_NE(transactions, nullptr);
    ASSERT_TRUE(reachable(gui, transactions));
    gui.click(transactions);
    ASSERT_NE(gui.waitForItem(QStringLiteral("categoryExpensesDashboardView")), nullptr);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return textOf(QStringLiteral("donutAmount")) == spent; })) << textOf(QStringLiteral("donutAmount")).toStdString();
    gui.screenshot(QStringLiteral("figures-transacciones"));
    // Back with the screen's own button, once the screen has slid in.
    GuiDriver::settle(1200);
    gui.click(gui.waitForItem(QStringLiteral("backButton")));
    GuiDriver::settle(1200);

    QQuickItem* budgets = gui.waitForItem(QStringLiteral("budgetCard"));
    ASSERT_NE(budgets, nullptr);
    ASSERT_TRUE(reachable(gui, budgets));
    gui.click(budgets);
    ASSERT_NE(gui.waitForItem(QStringLiteral("budgetsView")), nullptr);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return textOf(QStringLiteral("budgetsSpent")) == spent; })) << textOf(QStringLiteral("budgetsSpent")).toStdString();
    gui.screenshot(QStringLiteral("figures-budgets"));
}

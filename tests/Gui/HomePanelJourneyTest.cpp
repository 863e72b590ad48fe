#include <gtest/gtest.h>

#include <QQuickItem>

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"

using testing_support::clearOfTabBar;
using testing_support::GuiDriver;

// A month of movements: the wheel scrolls the home, then the panel, to its last movement,
// which ends above the tab bar.
TEST(HomePanelJourney, TheWheelReachesTheLastMovementAboveTheTabBar)
{
    testing_support::PinnedClock clock;
    GuiDriver gui;
    ModelContext& store = gui.store();
    const Calendar calendar = Calendar::current();
    auto* debit = store.insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 25000));
    for (int day = 1; day <= 14; ++day)
        store.insert(new FinanceTransaction(QStringLiteral("Compra %1").arg(day), 100 + day, calendar.date(2026, 6, day, 12).value(),
            TransactionType::expense, nullptr, debit));
    ASSERT_TRUE(store.save());
    gui.open();
    ASSERT_NE(gui.waitForText(QStringLiteral("Compra 14")), nullptr);
    // The page ends above the bars and draws nothing behind them.
    QQuickItem* pages = gui.item(QStringLiteral("tabPages"));
    QQuickItem* bars = gui.item(QStringLiteral("tabBar"));
    ASSERT_TRUE(pages && bars);
    EXPECT_TRUE(pages->clip());
    EXPECT_LE(GuiDriver::rect(pages).bottom(), GuiDriver::rect(bars).top() + 0.5);
    // The oldest movement is the list's last. Positions are read once the list has come to rest.
    // The panel swaps its collapsed list for the expanded one: the shown list is looked up each time.
    const auto atRest = [&] {
        return GuiDriver::waitFor([&] {
            QQuickItem* list = gui.item(QStringLiteral("sectionsList"));
            return list && !list->property("moving").toBool();
        }, 5000);
    };
    QQuickItem* last = nullptr;
    for (int notch = 0; notch < 40 && !(last && clearOfTabBar(gui, last)); ++notch) {
        gui.wheel(QPointF(40, 600), -240);
        atRest();
        last = gui.itemWithText(QStringLiteral("Compra 1"));
    }
    gui.screenshot(QStringLiteral("gui-home-panel-end"));
    // Looked up again after each step: the list may rebuild or drop a row's item.
    last = gui.itemWithText(QStringLiteral("Compra 1"));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(clearOfTabBar(gui, last));
    // Wheeled further, it stays there: the list ends above the bar.
    for (int notch = 0; notch < 4; ++notch)
        gui.wheel(QPointF(40, 600), -240);
    ASSERT_TRUE(atRest()) << "the list kept moving";
    last = gui.itemWithText(QStringLiteral("Compra 1"));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(clearOfTabBar(gui, last));
}

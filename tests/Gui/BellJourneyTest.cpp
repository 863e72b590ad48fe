#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "Assistant/LiquidityAlert.h"
#include "Gui/NewUserJourney.h"
#include "Platform/AppSettings.h"

using testing_support::GuiDriver;
using testing_support::reachable;

namespace {

class BellJourney : public NewUserJourney {};

} // namespace

// From the home's bell to Renta's detail: the badge counts the four entries the sheet lists
// and the risk alerts the wired risk engine found, Renta opens its detail, confirming it there
// drops it from the bell, and the home stays in "Dinero en mano" throughout.
TEST_F(BellJourney, TheBellListsWhatWaitsAndConfirmingRentaKeepsTheBasis)
{
    ASSERT_EQ(basis(), QStringLiteral("Caja"));
    QQuickItem* badge = gui.waitForItem(QStringLiteral("alertsBadgeText"));
    ASSERT_NE(badge, nullptr);
    const auto riskAlerts = [this] { return int(LiquidityAlerts::decode(settings.liquidityAlertsData()).value_or(QList<LiquidityAlert> {}).size()); };
    ASSERT_TRUE(GuiDriver::waitFor([&] { return riskAlerts() > 0 && badge->property("text").toString() == QString::number(4 + riskAlerts()); }));
    QQuickItem* bell = gui.waitForItem(QStringLiteral("alertsBellButton"));
    ASSERT_TRUE(reachable(gui, bell));
    gui.click(bell);

    QQuickItem* sheet = gui.waitForItem(QStringLiteral("alertsModal"));
    ASSERT_NE(sheet, nullptr);
    const QStringList names { QStringLiteral("waitingEntry_Despensa anual"), QStringLiteral("waitingEntry_Renta"),
        QStringLiteral("waitingEntry_Café"), QStringLiteral("waitingEntry_Kiosco") };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QQuickItem* entry = gui.waitForItem(name);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(testing_support::insideWindow(entry));
    }
    EXPECT_EQ(gui.itemWithText(QStringLiteral("Sin Notificaciones")), nullptr);
    gui.screenshot(QStringLiteral("bell-sheet"));

    gui.click(gui.waitForItem(QStringLiteral("waitingEntry_Renta")));
    QQuickItem* confirm = gui.waitForItem(QStringLiteral("action_confirm"));
    ASSERT_NE(confirm, nullptr);
    ASSERT_NE(gui.waitForText(QStringLiteral("Por confirmar")), nullptr);
    // The sheet ends above the assistant bar over the tab bar: its button is wheeled into view.
    QQuickItem* details = gui.waitForItem(QStringLiteral("detailScroller"));
    ASSERT_NE(details, nullptr);
    // Looked up again each time: the sheet may rebuild its actions while it moves.
    confirm = testing_support::wheelIntoReach(gui, QStringLiteral("detailScroller"),
        [&] { return gui.waitForItem(QStringLiteral("action_confirm")); }, -360);
    ASSERT_TRUE(testing_support::reachable(gui, confirm));
    gui.click(confirm);
    GuiDriver::settle(1000);
    EXPECT_EQ(basis(), QStringLiteral("Caja"));
    gui.click(gui.waitForUncoveredText(QStringLiteral("Cerrar")));
    GuiDriver::settle(1500);
    gui.screenshot(QStringLiteral("bell-after-confirm"));
    EXPECT_EQ(basis(), QStringLiteral("Caja"));
    ASSERT_NE(gui.waitForText(QStringLiteral("Dinero en mano")), nullptr);
    EXPECT_TRUE(GuiDriver::waitFor([&] {
        QQuickItem* text = gui.item(QStringLiteral("alertsBadgeText"));
        return text && text->property("text").toString() == QString::number(3 + riskAlerts());
    }));
}

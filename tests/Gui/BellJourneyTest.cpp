#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "Platform/AppSettings.h"
#include "Support/GuiDriver.h"
#include "Support/NewUserFixture.h"

using testing_support::GuiDriver;
using testing_support::reachable;

namespace {

// A new user's first week (the shared fixture's records) in the app's own store, the window
// open on the home screen in "Dinero en mano".
class BellJourney : public NewUserFixture {
protected:
    void SetUp() override
    {
        LocalizationManager::shared().setLanguage(AppLanguage::Spanish);
        AppSettings::shared().setValue(AppSettings::Key::baseCurrencyCode, QStringLiteral("MXN"));
        build(gui.store());
        ASSERT_TRUE(gui.store().save());
        gui.open();
    }
    void TearDown() override { LocalizationManager::shared().setLanguage(AppLanguage::System); }

    QString basis() const { return AppSettings::shared().dashboardAccountingBasis(); }

    GuiDriver gui;
};

} // namespace

TEST_F(BellJourney, TheBellListsWhatWaitsAndConfirmingRentaKeepsTheBasis)
{
    ASSERT_EQ(basis(), QStringLiteral("Caja"));
    QQuickItem* card = gui.waitForItem(QStringLiteral("pendingCard_Renta"));
    ASSERT_NE(card, nullptr);
    gui.screenshot(QStringLiteral("bell-home"));
    gui.click(card);
    QQuickItem* confirm = gui.waitForItem(QStringLiteral("action_confirm"));
    ASSERT_NE(confirm, nullptr);
    gui.screenshot(QStringLiteral("bell-detail"));
    gui.click(confirm);
    GuiDriver::settle(1500);
    gui.screenshot(QStringLiteral("bell-confirmed"));
    EXPECT_EQ(basis(), QStringLiteral("Caja"));
    gui.click(gui.waitForUncoveredText(QStringLiteral("Cerrar")));
    GuiDriver::settle(2500);
    gui.screenshot(QStringLiteral("bell-closed"));
    EXPECT_EQ(basis(), QStringLiteral("Caja"));
}

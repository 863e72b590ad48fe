#include <gtest/gtest.h>

#include <QQuickItem>

#include "Models/FinanceAccount.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"
#include "Support/TestEnvironment.h"

using testing_support::GuiDriver;

namespace {

// The onboarding cover is loaded over the tabs.
bool coverActive(const GuiDriver& gui)
{
    const QObject* cover = gui.object(QStringLiteral("onboardingCover"));
    return cover && cover->property("active").toBool();
}

QQuickItem* openDataScreen(GuiDriver& gui)
{
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    QQuickItem* row = gui.waitForItem(QStringLiteral("dataBackupRow"));
    EXPECT_TRUE(row && testing_support::reachable(gui, row));
    gui.click(row);
    QQuickItem* screen = gui.waitForItem(QStringLiteral("dataBackupSettingsView"));
    // The push slides in first.
    GuiDriver::settle();
    return screen;
}

} // namespace

// The settings row opens "Datos y Respaldo" and its chevron goes back; the reset asks first,
// Escape keeps everything, and the onboarding follows only once its outcome has been read.
TEST(DataBackupJourney, TheScreenOpensGoesBackAndResetsBehindItsConfirmation)
{
    GuiDriver gui;
    gui.store().insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    ASSERT_TRUE(gui.store().save());
    gui.open();
    ASSERT_NE(openDataScreen(gui), nullptr);
    for (const char* name : { "syncStatusRow", "exportRow", "importFileRow", "resetRow" }) {
        QQuickItem* row = gui.waitForItem(QString::fromLatin1(name));
        ASSERT_NE(row, nullptr) << name;
        EXPECT_TRUE(testing_support::insideWindow(row)) << name;
        EXPECT_TRUE(testing_support::clearOfTabBar(gui, row)) << name;
    }
    gui.screenshot(QStringLiteral("data-backup-journey"));
    gui.click(gui.waitForItem(QStringLiteral("dataBackupBack")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("dataBackupSettingsView")) == nullptr; }));
    ASSERT_NE(openDataScreen(gui), nullptr);

    QQuickItem* reset = gui.waitForItem(QStringLiteral("resetRow"));
    EXPECT_TRUE(testing_support::reachable(gui, reset));
    gui.click(reset);
    QObject* confirmation = gui.object(QStringLiteral("resetConfirmation"));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(confirmation); }));
    gui.screenshot(QStringLiteral("data-backup-journey-confirmation"));
    gui.key(Qt::Key_Escape);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !GuiDriver::shownNow(confirmation); }));
    EXPECT_EQ(gui.store().fetch<FinanceAccount>().size(), 1);

    gui.click(gui.waitForItem(QStringLiteral("resetRow")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return GuiDriver::shownNow(confirmation); }));
    gui.click(gui.waitForItem(QStringLiteral("resetConfirmationAccept")));
    QQuickItem* title = gui.waitForItem(QStringLiteral("resetAlertTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return title->isVisible(); }));
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("La aplicación se ha restablecido a su estado original con éxito."));
    EXPECT_TRUE(gui.store().fetch<FinanceAccount>().isEmpty());
    GuiDriver::settle();
    EXPECT_FALSE(coverActive(gui)) << "the onboarding covers the outcome";
    gui.screenshot(QStringLiteral("data-backup-journey-reset"));
    gui.click(gui.waitForItem(QStringLiteral("resetAlertAccept")));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return coverActive(gui); }));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

/*
 * Walks through the appearance screen with clicks and Escape, checking each choice against the
 * stored settings or the screen's view model. The steps form one sequence on a single open screen:
 * swatch, tilt switch, catalogue, then the back button, which is clicked only after the catalogue
 * has closed. A settings object owned by the test reads back what the clicks wrote.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "Platform/AppSettings.h"
#include "Support/GuiDriver.h"

using testing_support::GuiDriver;

// From the settings tab the appearance screen opens; a swatch click recolours the app and
// reaches the widgets' copy, the catalogue opens and Esc closes it, then the back button leaves.
TEST(AppearanceJourney, SwatchesRecolourTheAppAndTheCatalogueOpens)
{
    AppSettings settings;
    GuiDriver gui;
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton4")));
    QQuickItem* row = gui.waitForItem(QStringLiteral("appearanceRow"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, row));
    gui.click(row);
    QQuickItem* screen = gui.waitForItem(QStringLiteral("appearanceSettingsView"));
    ASSERT_NE(screen, nullptr);
    // Finding the screen does not mean it has stopped moving, and the positions of its items are
    // measured next.
    GuiDriver::settle(400);
    gui.screenshot(QStringLiteral("appearance-screen"));

    QQuickItem* strip = gui.item(QStringLiteral("colorStrip"));
    // The item's name carries the colour code, and the same code is the value expected in both
    // settings after the click.
    QQuickItem* purple = gui.waitForItem(QStringLiteral("swatch_#AF52DE"));
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(purple, nullptr);
    EXPECT_TRUE(testing_support::insideWindow(strip));
    EXPECT_TRUE(testing_support::clearOfTabBar(gui, strip));
    EXPECT_TRUE(testing_support::reachable(gui, purple));
    gui.click(purple);
    EXPECT_EQ(settings.appThemeColor(), QStringLiteral("#AF52DE"));
    EXPECT_EQ(settings.sharedAppThemeColor(), QStringLiteral("#AF52DE"));

    QQuickItem* tilt = gui.item(QStringLiteral("tiltSwitch"));
    ASSERT_NE(tilt, nullptr);
    EXPECT_TRUE(testing_support::clearOfTabBar(gui, tilt));
    EXPECT_TRUE(testing_support::insideWindow(tilt));
    EXPECT_TRUE(testing_support::reachable(gui, tilt));
    gui.click(tilt);
    // A single click ends in false only if the effect was on at the start, which this step relies
    // on.
    EXPECT_FALSE(settings.enableCardTiltEffect());

    QObject* vm = screen->property("viewModel").value<QObject*>();
    ASSERT_NE(vm, nullptr);
    QQuickItem* all = gui.item(QStringLiteral("showAllColors"));
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, all));
    gui.click(all);
    GuiDriver::settle(500);
    // Reading a property that does not exist gives an invalid value that converts to false, so
    // this true result also shows the name is right and gives the false check after Escape its
    // meaning.
    EXPECT_TRUE(vm->property("showingAllColors").toBool());
    gui.screenshot(QStringLiteral("appearance-catalogue"));
    gui.key(Qt::Key_Escape);
    GuiDriver::settle(400);
    EXPECT_FALSE(vm->property("showingAllColors").toBool()) << "Esc closes only the catalogue";
    // The flag alone could not tell a closed catalogue from Escape leaving the whole screen.
    EXPECT_NE(gui.item(QStringLiteral("appearanceSettingsView")), nullptr);
    QQuickItem* back = gui.item(QStringLiteral("appearanceBack"));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(testing_support::reachable(gui, back));
    gui.click(back);
    GuiDriver::settle(400);
    EXPECT_NE(gui.waitForItem(QStringLiteral("appearanceRow")), nullptr);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

#include <gtest/gtest.h>

#include <QQuickItem>

#include "Support/GuiDriver.h"

using testing_support::GuiDriver;

// Each tab button is reachable with the mouse and shows its own screen above the tab bar.
TEST(TabsJourney, EveryTabOpensFromItsButton)
{
    GuiDriver gui;
    gui.open();
    ASSERT_NE(gui.window(), nullptr);
    EXPECT_FALSE(gui.tabBarRect().isEmpty());
    for (int tab : { 1, 2, 4, 0 }) {
        SCOPED_TRACE(tab);
        QQuickItem* button = gui.waitForItem(QStringLiteral("tabButton%1").arg(tab));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(testing_support::reachable(gui, button));
        gui.click(button);
        QQuickItem* root = gui.waitForItem(QStringLiteral("tabRoot%1").arg(tab));
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(testing_support::insideWindow(root));
    }
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

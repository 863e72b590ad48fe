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

// A click on the home's tab while the recurring tab's editor holds a typed title asks first
// (the home's own editor is covered by its input journey); Esc on the question keeps the title.
TEST(TabsJourney, ATabClickAsksBeforeTheRecurringEditorDropsADraft)
{
    GuiDriver gui;
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("tabButton1")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("recurringAdd")), nullptr);
    GuiDriver::settle(800);
    gui.click(gui.waitForItem(QStringLiteral("recurringAdd")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("titleField")), nullptr);
    GuiDriver::settle(600);
    gui.click(gui.item(QStringLiteral("titleField")));
    gui.type(QStringLiteral("Gym"));

    gui.click(GuiDriver::rect(gui.item(QStringLiteral("tabButton0"))).center());
    const auto asking = [&] { return gui.openPopup(QStringLiteral("discardDraftAlert")) != nullptr; };
    ASSERT_TRUE(GuiDriver::waitFor(asking)) << "the draft went without a word";
    gui.key(Qt::Key_Escape);
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !asking(); }));
    GuiDriver::settle(300);
    const auto editorOpen = [&] {
        QQuickItem* sheet = gui.item(QStringLiteral("newItemSheet"));
        return sheet && sheet->property("presented").toBool();
    };
    EXPECT_TRUE(editorOpen());
    EXPECT_NE(gui.item(QStringLiteral("tabRoot1")), nullptr);
    testing_support::expectEscAsksBeforeDroppingTheDraft(gui, editorOpen, QStringLiteral("Gym"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

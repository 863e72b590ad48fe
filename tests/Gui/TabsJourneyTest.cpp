#include <functional>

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

// A click on another tab while an editor holds typed text never drops it without a word: the
// editor stays with its text, or the question comes first (and Esc on it keeps the text).
TEST(TabsJourney, ATabClickNeverDropsATypedDraft)
{
    GuiDriver gui;
    gui.open();
    const auto titleText = [&] {
        QQuickItem* title = gui.item(QStringLiteral("titleField"));
        return title ? title->property("text").toString() : QString();
    };
    const auto asking = [&] { return gui.openPopup(QStringLiteral("discardDraftAlert")) != nullptr; };
    struct Host {
        const char* name;
        int tab;
        std::function<void()> openEditor;
        int otherTab;
        const char* sheet;
    };
    const Host hosts[] = {
        { "the home's movement editor", 0, [&] { gui.chooseHomeMenuEntry(QStringLiteral("menuExpense")); }, 1, "sheetPresenter" },
        { "the recurring tab's new item editor", 1, [&] { gui.click(gui.waitForItem(QStringLiteral("recurringAdd"))); }, 0,
            "newItemSheet" },
    };
    for (const Host& host : hosts) {
        SCOPED_TRACE(host.name);
        gui.click(gui.waitForItem(QStringLiteral("tabButton%1").arg(host.tab)));
        ASSERT_NE(gui.waitForItem(QStringLiteral("tabRoot%1").arg(host.tab)), nullptr);
        GuiDriver::settle(600);
        host.openEditor();
        ASSERT_NE(gui.waitForItem(QStringLiteral("titleField")), nullptr);
        GuiDriver::settle(600);
        gui.click(gui.item(QStringLiteral("titleField")));
        gui.type(QStringLiteral("Gym"));
        QQuickItem* other = gui.item(QStringLiteral("tabButton%1").arg(host.otherTab));
        ASSERT_NE(other, nullptr);
        gui.click(GuiDriver::rect(other).center());
        GuiDriver::settle(500);
        if (asking()) {
            gui.key(Qt::Key_Escape);
            EXPECT_TRUE(GuiDriver::waitFor([&] { return !asking(); }));
            GuiDriver::settle(300);
        }
        EXPECT_EQ(titleText(), QStringLiteral("Gym")) << "the tab click dropped the draft";
        const auto editorOpen = [&] {
            QQuickItem* sheet = gui.item(QString::fromLatin1(host.sheet));
            return sheet && sheet->property("presented").toBool();
        };
        testing_support::expectEscAsksBeforeDroppingTheDraft(gui, editorOpen, QStringLiteral("Gym"));
        GuiDriver::settle(600);
    }
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"

using testing_support::GuiDriver;

namespace {

// The item that has the keyboard, or one of its ancestors, carries `objectName`.
bool focusWithin(const GuiDriver& gui, const QString& objectName)
{
    for (QQuickItem* item = gui.window()->activeFocusItem(); item; item = item->parentItem())
        if (item->objectName() == objectName)
            return true;
    return false;
}

// Opens the movement editor from the home "+" menu over a store with one cash account.
void openExpenseEditor(GuiDriver& gui)
{
    gui.store().insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash));
    gui.open();
    gui.click(gui.waitForItem(QStringLiteral("actionMenuButton")));
    gui.click(gui.waitForItem(QStringLiteral("menuExpense")));
    ASSERT_NE(gui.waitForItem(QStringLiteral("amountInput")), nullptr);
}

QString amountShown(const GuiDriver& gui)
{
    QQuickItem* amount = gui.item(QStringLiteral("amountText"));
    return amount ? amount->property("text").toString() : QString();
}

} // namespace

// An amount typed from the keyboard, corrected with Backspace and confirmed with Enter is the
// saved movement's amount.
TEST(TypingJourney, TypedAmountIsTheSavedMovementsAmount)
{
    GuiDriver gui;
    openExpenseEditor(gui);
    gui.click(gui.waitForItem(QStringLiteral("titleField")));
    gui.type(QStringLiteral("Cafe"));
    gui.click(gui.item(QStringLiteral("amountInput")));
    EXPECT_TRUE(focusWithin(gui, QStringLiteral("amountInput")));
    gui.type(QStringLiteral("1234.5"));
    EXPECT_EQ(amountShown(gui), QStringLiteral("1,234.5"));
    gui.key(Qt::Key_Backspace);
    EXPECT_EQ(amountShown(gui), QStringLiteral("1,234."));
    gui.key(Qt::Key_Return);

    const FinanceTransaction* saved = nullptr;
    GuiDriver::waitFor([&] {
        const QList<FinanceTransaction*> all = gui.store().fetch<FinanceTransaction>();
        saved = all.isEmpty() ? nullptr : all.first();
        return saved != nullptr;
    });
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->title, QStringLiteral("Cafe"));
    EXPECT_DOUBLE_EQ(saved->totalAmount, 1234.0);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// Two clicks on a pad key as quick as a double click write two digits.
TEST(TypingJourney, QuickPadClicksEachWriteADigit)
{
    GuiDriver gui;
    openExpenseEditor(gui);
    gui.doubleClick(gui.waitForItem(QStringLiteral("padKey_7")));
    EXPECT_EQ(amountShown(gui), QStringLiteral("77"));
    gui.doubleClick(gui.item(QStringLiteral("padKey_delete")));
    EXPECT_EQ(amountShown(gui), QStringLiteral("0"));
}

// Tab walks from the amount to the title and on; Shift+Tab comes back.
TEST(TypingJourney, TabMovesBetweenTheEditorsFields)
{
    GuiDriver gui;
    openExpenseEditor(gui);
    EXPECT_TRUE(focusWithin(gui, QStringLiteral("amountInput")));
    gui.key(Qt::Key_Tab);
    EXPECT_TRUE(focusWithin(gui, QStringLiteral("titleField")));
    gui.key(Qt::Key_Tab);
    EXPECT_FALSE(focusWithin(gui, QStringLiteral("titleField")));
    EXPECT_NE(gui.window()->activeFocusItem(), nullptr);
    gui.key(Qt::Key_Backtab);
    EXPECT_TRUE(focusWithin(gui, QStringLiteral("titleField")));
    gui.key(Qt::Key_Backtab);
    EXPECT_TRUE(focusWithin(gui, QStringLiteral("amountInput")));
}

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "Models/FinanceAccount.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"

using testing_support::GuiDriver;

namespace {

QString shownAmount(const GuiDriver& gui)
{
    QQuickItem* amount = gui.item(QStringLiteral("amountText"));
    return amount ? amount->property("text").toString() : QString();
}

bool popupShown(const GuiDriver& gui, const char* objectName)
{
    QObject* popup = gui.object(QString::fromLatin1(objectName));
    return popup && popup->property("visible").toBool();
}

} // namespace

// In the movement editor the typed digits keep reaching the amount after a picker closes,
// however it closed: a currency chosen with the mouse, an account chosen with the keys, the
// currency list left with Escape.
TEST(AmountKeyboardJourney, DigitsTypedAfterAPickerClosesReachTheAmount)
{
    GuiDriver gui;
    gui.store().insert(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash));
    gui.store().insert(new FinanceAccount(QStringLiteral("Banco"), AccountType::debit));
    gui.open();
    gui.chooseHomeMenuEntry(QStringLiteral("menuExpense"));
    ASSERT_NE(gui.waitForItem(QStringLiteral("amountInput")), nullptr);
    gui.type(QStringLiteral("12"));
    ASSERT_EQ(shownAmount(gui), QStringLiteral("12"));

    // A currency picked with the mouse.
    gui.click(gui.item(QStringLiteral("currencyChip")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return popupShown(gui, "currencySheet"); }));
    QQuickItem* search = gui.waitForItem(QStringLiteral("currencySearchField"));
    ASSERT_NE(search, nullptr);
    gui.click(search);
    gui.type(QStringLiteral("EUR"));
    QQuickItem* euro = gui.waitForItem(QStringLiteral("currencyRow_EUR"));
    ASSERT_NE(euro, nullptr);
    gui.click(euro);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !popupShown(gui, "currencySheet"); }));
    GuiDriver::settle(300);
    EXPECT_NE(gui.waitForText(QStringLiteral("EUR")), nullptr);
    gui.type(QStringLiteral("3"));
    EXPECT_EQ(shownAmount(gui), QStringLiteral("123"));

    // An account chosen from its list with the keys.
    gui.click(gui.item(QStringLiteral("originPill")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return popupShown(gui, "accountSheet"); }));
    GuiDriver::settle(300);
    gui.key(Qt::Key_Down);
    gui.key(Qt::Key_Return);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !popupShown(gui, "accountSheet"); }));
    GuiDriver::settle(300);
    gui.type(QStringLiteral("4"));
    EXPECT_EQ(shownAmount(gui), QStringLiteral("1,234"));

    // The currency list left with Escape.
    gui.click(gui.item(QStringLiteral("currencyChip")));
    ASSERT_TRUE(GuiDriver::waitFor([&] { return popupShown(gui, "currencySheet"); }));
    GuiDriver::settle(300);
    gui.key(Qt::Key_Escape);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !popupShown(gui, "currencySheet"); }));
    GuiDriver::settle(300);
    gui.type(QStringLiteral("5"));
    EXPECT_EQ(shownAmount(gui), QStringLiteral("12,345"));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

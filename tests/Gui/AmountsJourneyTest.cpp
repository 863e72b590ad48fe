#include <gtest/gtest.h>

#include <QQuickItem>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Platform/Store/ModelContext.h"
#include "Support/FormatLocale.h"
#include "Support/GuiDriver.h"

using testing_support::GuiDriver;

// With a C system locale the home's balance is written as the editors write the same amount:
// the app language's grouping and symbol, not POSIX's "MX$ 8700.00".
TEST(AmountsJourney, TheHomeBalanceGroupsLikeTheEditors)
{
    testing_support::FormatLocale posix("en_US_POSIX");
    GuiDriver gui;
    gui.language().setLanguage(AppLanguage::Spanish);
    gui.store().insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::cash, 8700));
    ASSERT_TRUE(gui.store().save());
    gui.open();

    QQuickItem* hero = gui.waitForItem(QStringLiteral("heroAmount"));
    ASSERT_NE(hero, nullptr);
    const QString shown = hero->property("amount").toString();
    EXPECT_EQ(shown, QStringLiteral("$8,700.00"));
    // The movement editor shows the currency's symbol beside the amount's editing text.
    const QString edited = Currency::symbolFor(QStringLiteral("MXN")) + Currency::formatForEditing(8700);
    EXPECT_EQ(Currency::splitFormatted(shown).integerPart, edited);
    gui.screenshot(QStringLiteral("amounts-home"));
}

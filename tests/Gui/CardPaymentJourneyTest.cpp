#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Support/GuiDriver.h"

using testing_support::GuiDriver;
using testing_support::reachable;

namespace {

// "Efectivo" (473.50) first in the store, then "Banco Nómina" (6,234.50) and the card "Tarjeta
// Oro" (statement day 25, payment day 10) with 1,299 bought before the May cut-off: its
// statement was due on 10 June; now is 2026-06-15 12:00 in Mexico City.
class CardPaymentJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModelContext& store = gui.store();
        store.insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash, 473.5));
        store.insert(new FinanceAccount(QStringLiteral("Banco Nómina"), AccountType::debit, 6234.5));
        auto* card = store.insert(new FinanceAccount(QStringLiteral("Tarjeta Oro"), AccountType::credit));
        card->statementDay = 25;
        card->paymentDay = 10;
        card->creditLimit = 50000;
        store.insert(new FinanceTransaction(QStringLiteral("Pantalla"), 1299, Calendar::current().date(2026, 5, 20, 12).value(),
            TransactionType::expense, nullptr, card));
        ASSERT_TRUE(store.save());
    }

    // Scrolls the header column with the wheel until the item lies above the panel.
    bool scrollIntoView(const QString& name)
    {
        for (int step = 0; step < 20; ++step) {
            QQuickItem* item = gui.waitForItem(name);
            QQuickItem* panel = gui.item(QStringLiteral("whiteSectionContainer"));
            if (!item || !panel)
                return false;
            if (GuiDriver::rect(item).bottom() <= GuiDriver::rect(panel).top())
                return true;
            gui.wheel(QPointF(40, 440), -120);
        }
        return false;
    }

    // The card's statement shown in the home's pending section, above the panel.
    bool showPendingStatement()
    {
        if (!scrollIntoView(QStringLiteral("pendingHeader")))
            return false;
        if (!gui.item(QStringLiteral("pendingCards")))
            gui.click(gui.waitForItem(QStringLiteral("pendingHeader")));
        return gui.waitForItem(statementName) != nullptr && scrollIntoView(statementName);
    }

    // The texts drawn inside the open popup.
    static QStringList textsIn(QObject* popup)
    {
        QStringList out;
        auto* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
        for (const QQuickItem* item : GuiDriver::drawnInside(content)) {
            const QString text = item->property("text").toString();
            if (!text.isEmpty())
                out.append(text);
        }
        return out;
    }

    const QString statementName = QStringLiteral("pendingCard_Pago Tarjeta Oro");
    testing_support::PinnedClock clock;
    GuiDriver gui;
};

} // namespace

// "Pagar" on the overdue statement opens the transfer dated today, from the account that
// can pay it, and its origin menu does not offer the card it pays.
TEST_F(CardPaymentJourney, PayOnThePendingStatementProposesTodayFromTheAccountThatCanPay)
{
    gui.open();
    ASSERT_TRUE(showPendingStatement());
    QQuickItem* pay = gui.waitForItem(QStringLiteral("pendingAction"));
    ASSERT_NE(pay, nullptr);
    ASSERT_NE(gui.itemWithText(QStringLiteral("Pagar")), nullptr);
    ASSERT_TRUE(reachable(gui, pay));
    gui.click(pay);

    QQuickItem* dateText = gui.waitForItem(QStringLiteral("dateChipText"));
    ASSERT_NE(dateText, nullptr) << "the editor opens";
    GuiDriver::settle(600);
    EXPECT_EQ(dateText->property("text").toString(), QStringLiteral("Hoy")) << "not back-dated to the due day";
    QQuickItem* origin = gui.item(QStringLiteral("originPill"));
    QQuickItem* destination = gui.item(QStringLiteral("destinationPill"));
    ASSERT_NE(origin, nullptr);
    ASSERT_NE(destination, nullptr);
    EXPECT_EQ(origin->property("chipData").toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Banco Nómina"));
    EXPECT_EQ(destination->property("chipData").toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Tarjeta Oro"));

    gui.click(origin);
    QObject* menu = nullptr;
    ASSERT_TRUE(GuiDriver::waitFor([&] { return (menu = gui.openPopup(QStringLiteral("accountSheet"))) != nullptr; }));
    GuiDriver::settle(300);
    const QStringList offered = textsIn(menu);
    EXPECT_TRUE(offered.contains(QStringLiteral("Efectivo"))) << offered.join(", ").toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("Banco Nómina"))) << offered.join(", ").toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("Tarjeta Oro"))) << offered.join(", ").toStdString();
    gui.screenshot(QStringLiteral("card-payment-origin-menu"));
    gui.key(Qt::Key_Escape);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("accountSheet")) == nullptr; }));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

// The statement's "Desglose de Pago" › "Pagar Tarjeta • $…" opens the payment from "Banco
// Nómina"; its origin list opened and the same account picked again, the first click on
// "Guardar" (held as a hand holds it) stores the one payment and closes the editor.
TEST_F(CardPaymentJourney, TheBreakdownsPaymentIsStoredOnTheFirstClickAfterTheOriginIsPickedAgain)
{
    gui.open();
    ASSERT_TRUE(showPendingStatement());
    gui.click(gui.waitForItem(statementName));
    ASSERT_NE(gui.waitForItem(QStringLiteral("tdcPaymentBreakdownView")), nullptr) << "the statement opens its breakdown";
    GuiDriver::settle(600);
    QQuickItem* payLabel = gui.waitForItem(QStringLiteral("payLabel"));
    ASSERT_NE(payLabel, nullptr);
    EXPECT_TRUE(payLabel->property("text").toString().startsWith(QStringLiteral("Pagar Tarjeta • $")))
        << payLabel->property("text").toString().toStdString();
    gui.click(gui.waitForItem(QStringLiteral("payButton")));

    QQuickItem* origin = gui.waitForItem(QStringLiteral("originPill"));
    ASSERT_NE(origin, nullptr) << "the payment's editor opens";
    GuiDriver::settle(600);
    EXPECT_EQ(origin->property("chipData").toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Banco Nómina"));
    gui.heldClick(origin);
    QObject* menu = nullptr;
    ASSERT_TRUE(GuiDriver::waitFor([&] { return (menu = gui.openPopup(QStringLiteral("accountSheet"))) != nullptr; }))
        << "the first click on the origin did not open its list";
    QQuickItem* same = gui.waitForUncoveredText(QStringLiteral("Banco Nómina"));
    ASSERT_NE(same, nullptr);
    gui.heldClick(same);
    ASSERT_TRUE(GuiDriver::waitFor([&] { return gui.openPopup(QStringLiteral("accountSheet")) == nullptr; }));

    const auto payments = [&] {
        int count = 0;
        for (const FinanceTransaction* movement : gui.store().fetch<FinanceTransaction>())
            count += movement->type() == TransactionType::transfer ? 1 : 0;
        return count;
    };
    gui.heldClick(gui.item(QStringLiteral("saveButton")));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return payments() == 1; }, 2000)) << "the first click on Guardar stored nothing";
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.item(QStringLiteral("originPill")) == nullptr; })) << "the editor stayed open";
    GuiDriver::settle(300);
    EXPECT_EQ(payments(), 1);
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}

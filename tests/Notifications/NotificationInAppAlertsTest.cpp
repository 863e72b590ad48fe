#include <functional>

#include <gtest/gtest.h>

#include "Engine/StoreFixture.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Notifications/NotificationManager.h"
#include "Platform/Text.h"
#include "Support/TestLanguage.h"
#include "Support/FormatLocale.h"

namespace {

// A card (cut-off 5th, payment 25th) with a purchase of 1,500 on 20 May 2026, a debit
// account holding `funds`, and the clock pinned where each test says.
class InAppAlertsTest : public StoreTest {
protected:
    void SetUp() override
    {
        appLanguage.setLanguage(AppLanguage::Spanish);
        debit = account(QStringLiteral("Nómina"), AccountType::debit, 1000);
        oro = account(QStringLiteral("Oro"), AccountType::credit);
        oro->statementDay = 5;
        oro->paymentDay = 25;
        oro->notifyStatementAndPayment = true;
        oro->colorHex = QStringLiteral("#AA0000");
        movement(QStringLiteral("Pantalla"), 1500, at(2026, 5, 20, 12), TransactionType::expense, oro);
        ASSERT_TRUE(ctx().save());
    }
    void TearDown() override { appLanguage.setLanguage(AppLanguage::System); }

    QList<AccountInAppAlert> alertsAt(Date now)
    {
        Clock::pin(now);
        return NotificationManager::generateInAppAlerts(allAccounts(), all());
    }
    QString cardId() const { return Text::uuidString(oro->id); }

    testing_support::FormatLocale formatLocale { "es_MX" };
    FinanceAccount* debit = nullptr;
    FinanceAccount* oro = nullptr;
};

} // namespace

TEST_F(InAppAlertsTest, CutOffDatesAroundAMomentAndTheirDueDates)
{
    Clock::pin(at(2026, 5, 20, 12));
    auto& nm = notifications;
    EXPECT_EQ(nm.recentAndUpcomingCutoffDates(10, at(2026, 5, 20, 12)),
        (QList<Date> { at(2026, 4, 10, 9), at(2026, 5, 10, 9), at(2026, 6, 10, 9), at(2026, 7, 10, 9) }));
    // Day 31 is clamped to each month's length.
    EXPECT_EQ(nm.recentAndUpcomingCutoffDates(31, at(2026, 2, 15, 12)),
        (QList<Date> { at(2026, 1, 31, 9), at(2026, 2, 28, 9), at(2026, 3, 31, 9), at(2026, 4, 30, 9) }));

    struct Case {
        int statement, payment;
        Date cutoff, due;
    };
    const Case cases[] = {
        { 10, 30, at(2026, 2, 10, 9), at(2026, 2, 28, 9) },
        { 10, 30, at(2028, 2, 10, 9), at(2028, 2, 29, 9) },
        { 25, 15, at(2026, 1, 25, 9), at(2026, 2, 15, 9) },
        { 15, 15, at(2026, 3, 15, 9), at(2026, 4, 15, 9) },
        { 31, 5, at(2026, 1, 31, 9), at(2026, 2, 5, 9) },
        { 1, 31, at(2026, 4, 1, 9), at(2026, 4, 30, 9) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutoff.isoString().toStdString());
        EXPECT_EQ(nm.paymentDueDate(c.cutoff, c.statement, c.payment), c.due);
    }
}

TEST_F(InAppAlertsTest, WindowsTextsAndSeverities)
{
    // Before the cut-off moment on its day: nothing yet.
    EXPECT_TRUE(alertsAt(at(2026, 6, 5, 8, 59)).isEmpty());

    // On the cut-off day from 09:00: the cut-off alert with the day's own text.
    auto alerts = alertsAt(at(2026, 6, 5, 10));
    ASSERT_EQ(alerts.size(), 1);
    const AccountInAppAlert& cutoff = alerts[0];
    EXPECT_EQ(cutoff.id, QStringLiteral("cutoff-") + cardId() + QStringLiteral("-2026-6"));
    EXPECT_TRUE(cutoff.isCutoff);
    EXPECT_EQ(cutoff.severity, QStringLiteral("medium"));
    EXPECT_EQ(cutoff.date, at(2026, 6, 5, 9));
    EXPECT_DOUBLE_EQ(cutoff.amount, 1500);
    EXPECT_EQ(cutoff.accountColorHex, QStringLiteral("#AA0000"));
    EXPECT_EQ(cutoff.title, QStringLiteral("Fecha de Corte - Oro"));
    EXPECT_TRUE(cutoff.message.startsWith(QStringLiteral("Hoy es la fecha de corte de tu tarjeta Oro. Debes pagar ")));
    EXPECT_TRUE(cutoff.message.endsWith(QStringLiteral("(fecha límite: 25 de junio).")));
    EXPECT_TRUE(cutoff.message.contains(cutoff.formattedAmount));
    // In English the due day is written the English way, not "25 de June".
    appLanguage.setLanguage(AppLanguage::English);
    const auto english = alertsAt(at(2026, 6, 5, 10));
    appLanguage.setLanguage(AppLanguage::Spanish);
    ASSERT_EQ(english.size(), 1);
    EXPECT_TRUE(english[0].message.endsWith(QStringLiteral("(due date: June 25)."))) << english[0].message.toStdString();

    // The day before the due date: the cut-off alert's later text and the "tomorrow" payment
    // alert, urgent because the liquid funds (1,000) do not cover 1,500.
    alerts = alertsAt(at(2026, 6, 24, 12));
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_TRUE(alerts[0].message.startsWith(QStringLiteral("Fecha de corte de tu tarjeta Oro. Saldo para no generar intereses: ")));
    const AccountInAppAlert& tomorrow = alerts[1];
    EXPECT_EQ(tomorrow.id, QStringLiteral("payment-") + cardId() + QStringLiteral("-2026-6"));
    EXPECT_FALSE(tomorrow.isCutoff);
    EXPECT_EQ(tomorrow.date, at(2026, 6, 25, 9));
    EXPECT_EQ(tomorrow.title, QStringLiteral("Recordatorio de Pago - Oro"));
    EXPECT_TRUE(tomorrow.message.startsWith(QStringLiteral("Mañana es la fecha límite de pago de tu tarjeta Oro.")));
    EXPECT_EQ(tomorrow.severity, QStringLiteral("high"));

    // Enough money at hand (2,000; a hidden account does not count): only "medium".
    debit->initialBalance = 2000;
    auto* hidden = account(QStringLiteral("Oculta"), AccountType::debit, -5000);
    hidden->isHidden = true;
    ASSERT_TRUE(ctx().save());
    EXPECT_EQ(alertsAt(at(2026, 6, 24, 12)).at(1).severity, QStringLiteral("medium"));

    // On the due date: "today", always urgent.
    alerts = alertsAt(at(2026, 6, 25, 10));
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_TRUE(alerts[1].message.startsWith(QStringLiteral("Hoy es la fecha límite de pago de tu tarjeta Oro.")));
    EXPECT_EQ(alerts[1].severity, QStringLiteral("high"));

    // After it the payment is late, and stays late through the next cut, until a payment covers
    // it: the alert names the amount and the last payment day it missed; the cut-off alert of
    // 5 July says what of its balance is late, never "para no generar intereses".
    struct Late {
        const char* name;
        Date now;
        qsizetype alerts;
        int missedMonth;
    };
    const Late late[] = {
        { "the day after", at(2026, 6, 26, 12), 1, 6 },
        { "ten days after", at(2026, 7, 4, 12), 1, 6 },
        { "after the next cut", at(2026, 7, 5, 12), 2, 6 },
        { "after the next payment day", at(2026, 7, 26, 12), 1, 7 },
    };
    for (const Late& c : late) {
        SCOPED_TRACE(c.name);
        alerts = alertsAt(c.now);
        ASSERT_EQ(alerts.size(), c.alerts);
        const AccountInAppAlert& payment = alerts.last();
        EXPECT_EQ(payment.id, QStringLiteral("payment-%1-2026-%2").arg(cardId()).arg(c.missedMonth));
        EXPECT_FALSE(payment.isCutoff);
        EXPECT_EQ(payment.message, QStringLiteral("Tu pago de $1,500.00 de la tarjeta Oro está atrasado: venció el 25 de %1. Págalo cuanto antes para "
                                                  "limitar los intereses.")
                                       .arg(c.missedMonth == 6 ? QStringLiteral("junio") : QStringLiteral("julio")));
        EXPECT_EQ(payment.severity, QStringLiteral("high"));
        EXPECT_DOUBLE_EQ(payment.amount, 1500);
        for (const AccountInAppAlert& alert : alerts)
            EXPECT_FALSE(alert.message.contains(QStringLiteral("no generar intereses"))) << alert.message.toStdString();
    }
    EXPECT_EQ(alertsAt(at(2026, 7, 5, 12)).first().message,
        QStringLiteral("Hoy es la fecha de corte de tu tarjeta Oro. Debes pagar $1,500.00 (fecha límite: 25 de julio), de los que $1,500.00 están "
                       "atrasados desde el 25 de junio."));
    // A payment that covers part of it leaves the rest late; one that covers it all ends it.
    movement(QStringLiteral("Abono"), 1000, at(2026, 7, 6, 12), TransactionType::transfer, debit, oro);
    ASSERT_TRUE(ctx().save());
    alerts = alertsAt(at(2026, 7, 7, 12));
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_TRUE(alerts.last().message.startsWith(QStringLiteral("Tu pago de $500.00 de la tarjeta Oro está atrasado"))) << alerts.last().message.toStdString();
    movement(QStringLiteral("Abono"), 500, at(2026, 7, 7, 12), TransactionType::transfer, debit, oro);
    ASSERT_TRUE(ctx().save());
    EXPECT_TRUE(alertsAt(at(2026, 7, 8, 12)).isEmpty());
}

TEST_F(InAppAlertsTest, CardsThatProduceNothing)
{
    const Date dueDay = at(2026, 6, 25, 10);
    ASSERT_FALSE(alertsAt(dueDay).isEmpty());
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        { "hidden card", [&] { oro->isHidden = true; } },
        { "reminders off", [&] { oro->notifyStatementAndPayment = false; } },
        { "no statement day", [&] { oro->statementDay = std::nullopt; } },
        { "no payment day", [&] { oro->paymentDay = std::nullopt; } },
        { "debt of 0.01", [&] { movement(QStringLiteral("Abono"), 1499.99, at(2026, 5, 21, 12), TransactionType::transfer, debit, oro); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_TRUE(alertsAt(dueDay).isEmpty());
        ctx().rollback();
    }
}

TEST_F(InAppAlertsTest, KnownCardFiguresAreReadForTheirMonthOnly)
{
    // The day before the due date: the cut-off and the "tomorrow" alert, both due 25 June.
    const QList<AccountInAppAlert> computed = alertsAt(at(2026, 6, 24, 12));
    ASSERT_EQ(computed.size(), 2);
    auto withKnown = [&](const NotificationManager::CardFigures& known) {
        return NotificationManager::generateInAppAlerts(allAccounts(), all(), known);
    };
    NotificationManager::CardFigures known;
    known.debts.insert(oro->id, 1500);
    known.statementMonths.insert(oro->id, at(2026, 6, 1));
    known.statementDebts.insert(oro->id, 1500);
    EXPECT_EQ(withKnown(known), computed);

    // A statement amount given for June is the one both alerts show; for another month it is computed.
    known.statementDebts[oro->id] = 900;
    const QList<AccountInAppAlert> given = withKnown(known);
    ASSERT_EQ(given.size(), 2);
    EXPECT_DOUBLE_EQ(given[0].amount, 900);
    EXPECT_DOUBLE_EQ(given[1].amount, 900);
    known.statementMonths[oro->id] = at(2026, 7, 1);
    EXPECT_EQ(withKnown(known), computed);

    // A card known to owe nothing raises nothing.
    known.debts[oro->id] = 0;
    EXPECT_TRUE(withKnown(known).isEmpty());
}

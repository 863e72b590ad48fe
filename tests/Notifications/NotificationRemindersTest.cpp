/*
 * Follows reminders from planning to answer: requests are built from movements and cards, placed
 * in a notification center, delivered on time or late, and confirmed or snoozed through their
 * buttons. The fixture joins a store, a pinned clock, one center and one manager, and the tests
 * move the clock by hand to make requests due. Planning reads the current movements, while an
 * answer finds its movement or card again through the ids in the notice's user info. Refreshes run
 * at once or on a worker thread, and those results are applied through the event loop, so such
 * tests serve events before they look.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>

#include <SQLiteCpp/SQLiteCpp.h>

#include <sys/resource.h>

#include "Engine/FinanceBalances.h"
#include "Engine/StoreFixture.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceTransaction.h"
#include "Notifications/NotificationManager.h"
#include "Platform/SyncJson.h"
#include "Platform/Text.h"
#include "Platform/UserNotificationCenter.h"
#include "Support/TestLanguage.h"
#include "Support/ChildUnderLimit.h"
#include "Support/TestEnvironment.h"

namespace {

// Shares one center and one replaceable manager between the steps of a test. The center starts and
// ends without pending requests, so nothing a test plans is left for the next one.
class RemindersTest : public StoreTest {
protected:
    // The manager is driven by hand: no save here runs the program's follow-ups.
    RemindersTest()
    {
        // Takes the follow-up object off the context and destroys it, so a later save plans no
        // reminders by itself. Without this the counts of pending requests and refreshes would
        // depend on how often a test saves.
        delete SaveFollowUps::of(ctx());
        center.removeAllPendingRequests();
    }
    ~RemindersTest() override
    {
        // This body runs before the members and the base fixture are destroyed. Waiting here lets
        // a running worker finish while the store, the center and the manager still exist.
        manager->waitForRefresh();
        center.removeAllPendingRequests();
    }
    // A new manager over an empty pending list: nothing refreshed or counted yet.
    void startAfresh()
    {
        // The refresh count and the 300-second throttle belong to the manager, so replacing it
        // resets both. The center outlives the swap and would keep the old requests, which is why
        // it is emptied separately.
        manager = std::make_unique<NotificationManager>(center, appLanguage);
        center.removeAllPendingRequests();
    }

    // Plans the reminder without adding it to the center, so a test can inspect it or use it as a
    // delivered one. The result is empty when the movement gets no reminder, which several tests
    // rely on.
    std::optional<NotificationRequest> request(const FinanceTransaction& t) { return NotificationManager::financeRequest(t, Clock::now(), all(), std::nullopt); }
    // Hands back a copy of the match, or nothing, so the result stays usable after the center's
    // list changes.
    std::optional<NotificationRequest> pending(const QString& identifier)
    {
        for (const NotificationRequest& r : center.pendingRequests())
            if (r.identifier == identifier)
                return r;
        return std::nullopt;
    }
    // Both days and the switch are needed before a card gets reminders; clearing the payment day
    // or turning the switch off leaves it with none.
    FinanceAccount* card(const QString& name, int statementDay, int paymentDay)
    {
        auto* c = account(name, AccountType::credit);
        c->statementDay = statementDay;
        c->paymentDay = paymentDay;
        c->notifyStatementAndPayment = true;
        return c;
    }
    // What a delivered reminder carries back to the watcher.
    NotificationRequest delivered(const FinanceTransaction& t)
    {
        // A test function that returns a value can't use ASSERT, so a missing request is reported
        // by EXPECT and an empty one is returned. The test then goes on, and its later checks may
        // fail as a result of this one.
        auto r = request(t);
        EXPECT_TRUE(r);
        return r.value_or(NotificationRequest {});
    }

    // The reminder of a one-off's day as a planner left it before the day came (none is
    // planned for one done by its day): what its buttons carry back.
    static NotificationRequest plannedEarlier(const FinanceTransaction& t)
    {
        // Built by hand with just the two entries the confirm path needs here: the movement's id
        // and its scheduled date. The date is the movement's own moment, such as 20:00, and not
        // 09:00, so the answer must not depend on the hour.
        NotificationRequest r;
        r.identifier = NotificationManager::financeIdentifier(t.id);
        r.content.userInfo = { { QStringLiteral("transactionId"), Text::uuidString(t.id) },
            { QStringLiteral("scheduledDate"), SyncJson::iso8601Text(t.date) } };
        return r;
    }

    // Members are destroyed in reverse order, so the manager, which refers to the center, goes
    // first. Swapping these two declarations would leave the manager with a dead reference during
    // its destruction.
    UserNotificationCenter center;
    std::unique_ptr<NotificationManager> manager = std::make_unique<NotificationManager>(center, appLanguage);
};

// The clock stands at 15 June 2026, 12:00 in Mexico City.
TEST_F(RemindersTest, MovementRemindersCarryTheirTextsCategoryAndUserInfo)
{
    auto* debit = account(QStringLiteral("Nómina"), AccountType::debit);
    auto* credit = account(QStringLiteral("Oro"), AccountType::credit);
    credit->currencyCode = QStringLiteral("USD");
    auto* unnamed = account(QString(), AccountType::debit);
    struct Case {
        const char* name;
        FinanceTransaction* movement;
        QString title, body, category, code;
    };
    // Planned at noon on 15 June, the monthly rent from 20 January falls next on 20 June. Its text
    // still says "Hoy", because it is written for the day it will be shown and not for the day it
    // is planned.
    auto* rent = series(QStringLiteral("Renta"), 8000, at(2026, 1, 20), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    auto* coffee = movement(QStringLiteral("Café"), 50, at(2026, 6, 16), TransactionType::expense, credit);
    auto* pay = series(QStringLiteral("Sueldo"), 20000, at(2026, 1, 30), TransactionType::income, RecurrenceFrequency::monthly);
    auto* transfer = movement(QStringLiteral("Ahorro"), 100, at(2026, 6, 17), TransactionType::transfer, credit);
    auto* noName = movement(QStringLiteral("Luz"), 300, at(2026, 6, 18), TransactionType::expense, unnamed);
    auto* tv = movement(QStringLiteral("Tele"), 12000, at(2026, 4, 10), TransactionType::expense, debit);
    // From 10 April the instalments fall on 10 April, 10 May, 10 June and 10 July. The first three
    // are past on 15 June, so the reminder is for number 4, at 12000 / 12 = 1000.
    tv->installments = 12;
    // The currency follows the movement's account, so the same kind of expense reads in USD on the
    // card and in MXN on the debit account. A movement without an account is expected in MXN.
    const Case cases[] = {
        { "expense on an account", rent, QStringLiteral("Recordatorio de Pago - Nómina"),
            QStringLiteral("Hoy: Renta (Nómina) por ") + Currency::format(8000, QStringLiteral("MXN")), NotificationCategories::expenseReminder,
            QStringLiteral("MXN") },
        { "expense on a card", coffee, QStringLiteral("Recordatorio de Pago - Oro"),
            QStringLiteral("Hoy: Café (Oro) por ") + Currency::format(50, QStringLiteral("USD")), NotificationCategories::creditExpenseReminder,
            QStringLiteral("USD") },
        { "income without account", pay, QStringLiteral("Recordatorio de Ingreso"),
            QStringLiteral("Hoy: Sueldo (") + Currency::format(20000, QStringLiteral("MXN")) + QLatin1Char(')'),
            NotificationCategories::incomeReminder, QStringLiteral("MXN") },
        { "a transfer reads as income, also on a card", transfer, QStringLiteral("Recordatorio de Ingreso - Oro"),
            QStringLiteral("Hoy: Ahorro (Oro) por ") + Currency::format(100, QStringLiteral("USD")), NotificationCategories::incomeReminder,
            QStringLiteral("USD") },
        { "an empty account name counts as none", noName, QStringLiteral("Recordatorio de Pago"),
            QStringLiteral("Hoy: Luz (") + Currency::format(300, QStringLiteral("MXN")) + QLatin1Char(')'), NotificationCategories::expenseReminder,
            QStringLiteral("MXN") },
        { "fourth of twelve instalments", tv, QStringLiteral("Recordatorio de Pago - Nómina"),
            QStringLiteral("Hoy vence la cuota 4 de 12 de Tele en Nómina por ") + Currency::format(1000, QStringLiteral("MXN")) + QStringLiteral(" (Total: ")
                + Currency::format(12000, QStringLiteral("MXN")) + QStringLiteral(")."),
            NotificationCategories::expenseReminder, QStringLiteral("MXN") },
    };
    for (const Case& c : cases) {
        c.movement->hasReminders = true;
        const auto r = request(*c.movement);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->identifier, QStringLiteral("finance-") + Text::uuidString(c.movement->id)) << c.name;
        EXPECT_EQ(r->content.title, c.title) << c.name;
        EXPECT_EQ(r->content.body, c.body) << c.name;
        EXPECT_EQ(r->content.categoryIdentifier, c.category) << c.name;
        EXPECT_TRUE(r->content.defaultSound) << c.name;
        const QVariantMap& info = r->content.userInfo;
        EXPECT_EQ(info.value(QStringLiteral("notificationType")).toString(), QStringLiteral("financeTransaction")) << c.name;
        EXPECT_EQ(info.value(QStringLiteral("transactionId")).toString(), Text::uuidString(c.movement->id)) << c.name;
        EXPECT_EQ(info.value(QStringLiteral("currencyCode")).toString(), c.code) << c.name;
        // The amount carried is that of one instalment: 1000 for the television, with 12000 shown
        // in the text as the total. For the others it is simply their whole amount.
        EXPECT_DOUBLE_EQ(info.value(QStringLiteral("amount")).toDouble(), c.movement->installmentAmount()) << c.name;
        // 09:00 local of the due day, written in UTC.
        const auto due = NotificationManager::nextUpcomingDueDate(*c.movement, Clock::now(), all());
        // The due date is worked out again from the same movements and clock as the request, so
        // the trigger and the user info are both held to the one search.
        ASSERT_TRUE(due) << c.name;
        EXPECT_EQ(info.value(QStringLiteral("scheduledDate")).toString(), SyncJson::iso8601Text(due->date)) << c.name;
        EXPECT_TRUE(info.value(QStringLiteral("scheduledDate")).toString().endsWith(QLatin1Char('Z'))) << c.name;
        ASSERT_TRUE(r->calendarTrigger) << c.name;
        EXPECT_EQ(r->calendarTrigger->fireDate(), due->date) << c.name;
        EXPECT_EQ(r->calendarTrigger->hour, 9) << c.name;
        // The instalment keys are present for the television alone. Their absence elsewhere
        // matters as much as their value, since a reader may use the key to tell an instalment
        // from a plain movement.
        EXPECT_EQ(info.contains(QStringLiteral("installmentCurrent")), c.movement == tv) << c.name;
    }
    EXPECT_EQ(request(*tv)->content.userInfo.value(QStringLiteral("installmentCurrent")).toInt(), 4);
    EXPECT_EQ(request(*tv)->content.userInfo.value(QStringLiteral("installmentTotal")).toInt(), 12);
}

TEST_F(RemindersTest, SchedulingReplacesAndSkipsWhatWantsNoReminder)
{
    auto* gym = series(QStringLiteral("Gym"), 500, at(2026, 1, 5), TransactionType::expense, RecurrenceFrequency::monthly);
    gym->hasReminders = true;
    manager->scheduleFinanceNotification(*gym);
    // The second call finds a request with the same identifier and replaces it. Identifiers derive
    // from the movement's id, so planning again never piles up copies.
    manager->scheduleFinanceNotification(*gym);
    EXPECT_EQ(manager->pendingIdentifiers(), QStringList { NotificationManager::financeIdentifier(gym->id) }) << "one request per movement";
    // The fifth of June is already past on the 15th, so the series moves on to 5 July at 09:00.
    EXPECT_EQ(pending(NotificationManager::financeIdentifier(gym->id))->fireDate, at(2026, 7, 5, 9));

    auto* today = movement(QStringLiteral("Hoy"), 10, at(2026, 6, 15, 8), TransactionType::expense);
    today->hasReminders = true;
    EXPECT_FALSE(request(*today)) << "today's 09:00 has passed";
    gym->isActive = false;
    // Scheduling doubles as cancelling: the earlier request is removed even when the movement no
    // longer earns a new one. A caller that changes a series can therefore call this without first
    // asking whether a reminder is still wanted.
    manager->scheduleFinanceNotification(*gym);
    EXPECT_TRUE(manager->pendingIdentifiers().isEmpty()) << "a stopped series loses its reminder";
}

TEST_F(RemindersTest, ABranchedSeriesKeepsItsRemindersAndOnlyOccurrencesAreSkipped)
{
    // "Renta" edited from August on, keeping the payments before: the old series ends and a
    // new one carries its id as its parent.
    auto* old = series(QStringLiteral("Renta"), 8000, at(2026, 1, 20), TransactionType::expense, RecurrenceFrequency::monthly);
    old->endDate = at(2026, 8, 1);
    auto* branch = series(QStringLiteral("Renta"), 8500, at(2026, 8, 20), TransactionType::expense, RecurrenceFrequency::monthly);
    // Both the branch and the paid occurrence carry a parent id. What sets them apart is the
    // confirmed-occurrence flag, so a check on the parent id alone would silence the branch as
    // well.
    branch->parentTransactionID = old->id;
    auto* paid = movement(QStringLiteral("Renta"), 8000, at(2026, 6, 20), TransactionType::expense);
    paid->parentTransactionID = old->id;
    paid->isConfirmedOccurrence = true;
    for (auto* t : { old, branch, paid })
        t->hasReminders = true;
    struct Case {
        const char* name;
        FinanceTransaction* movement;
        std::optional<Date> due;
    };
    // The old series could fall on 20 June and 20 July before its end on 1 August. June is taken
    // by the paid child, which has no scheduled date and so counts by its own day, leaving July.
    const Case cases[] = {
        { "the ended series, skipping its confirmed June payment", old, at(2026, 7, 20, 9) },
        { "the branch, from its own start", branch, at(2026, 8, 20, 9) },
        { "an occurrence of a series", paid, std::nullopt },
    };
    for (const Case& c : cases) {
        const auto due = NotificationManager::nextUpcomingDueDate(*c.movement, Clock::now(), all());
        EXPECT_EQ(due ? std::optional<Date>(due->date) : std::nullopt, c.due) << c.name;
        const auto r = request(*c.movement);
        // The request is held to the same day as the search. For the occurrence both sides are
        // empty, which shows that the reminder switch alone does not bring a reminder about.
        EXPECT_EQ(r && r->calendarTrigger ? std::optional<Date>(r->calendarTrigger->fireDate()) : std::nullopt, c.due) << c.name;
    }
    manager->scheduleFinanceNotification(*branch);
    EXPECT_TRUE(pending(NotificationManager::financeIdentifier(branch->id)));
}

TEST_F(RemindersTest, CardRemindersNameTheAmountToPayAndTheirDays)
{
    auto* oro = card(QStringLiteral("Oro"), 20, 10);
    oro->isHidden = true; // hidden cards keep their reminders
    auto* debit = account(QStringLiteral("Nómina"), AccountType::debit, 10000);
    // The purchase of 1 June falls in the statement cut on 20 June, which is payable by 10 July.
    // That chain gives the 1200 in the texts and both dates named in them.
    movement(QStringLiteral("Compra"), 1200, at(2026, 6, 1, 12), TransactionType::expense, oro);

    const auto requests = NotificationManager::accountRequests(*oro, all(), Clock::now());
    // The order is fixed: the two coming cut-offs first, then the payment reminder. The code
    // below, and other tests here, read the payment reminder as the third element, so they check
    // the size before they index.
    ASSERT_EQ(requests.size(), 3);
    const QString id = Text::uuidString(oro->id);
    EXPECT_EQ(requests[0].identifier, QStringLiteral("account-cutoff-") + id + QStringLiteral("-0"));
    EXPECT_EQ(requests[0].calendarTrigger->fireDate(), at(2026, 6, 20, 9));
    EXPECT_EQ(requests[1].calendarTrigger->fireDate(), at(2026, 7, 20, 9));
    EXPECT_EQ(requests[0].content.title, QStringLiteral("Fecha de Corte - Oro"));
    EXPECT_EQ(requests[0].content.body, QStringLiteral("Hoy es la fecha de corte de tu tarjeta Oro. Debes pagar ")
            + Currency::format(1200, QStringLiteral("MXN")) + QStringLiteral(" para no generar intereses (fecha límite: 10 de julio)."));
    EXPECT_TRUE(requests[0].content.categoryIdentifier.isEmpty());
    const NotificationRequest& payment = requests[2];
    EXPECT_EQ(payment.identifier, QStringLiteral("account-payment-") + id);
    EXPECT_EQ(payment.calendarTrigger->fireDate(), at(2026, 7, 9, 9)) << "the day before the due date";
    EXPECT_EQ(payment.content.categoryIdentifier, NotificationCategories::accountPaymentReminder);
    EXPECT_EQ(payment.content.body, QStringLiteral("Mañana es la fecha límite de pago de tu tarjeta Oro. Tu saldo por pagar de este mes es de ")
            + Currency::format(1200, QStringLiteral("MXN")) + QStringLiteral(". Recuerda realizar tu pago para evitar intereses."));
    // The whole map is compared, so an extra key would fail as well as a missing one. The card's
    // id and the pending amount are what the confirm button later works from.
    EXPECT_EQ(payment.content.userInfo,
        (QVariantMap { { QStringLiteral("notificationType"), QStringLiteral("accountPayment") }, { QStringLiteral("accountId"), id },
            { QStringLiteral("accountName"), QStringLiteral("Oro") }, { QStringLiteral("pendingAmount"), 1200.0 },
            { QStringLiteral("currencyCode"), QStringLiteral("MXN") } }));

    // Paid off: both cut-offs say so in the card's own currency, and no payment reminder.
    oro->currencyCode = QStringLiteral("EUR");
    // The payment of 1200 clears the purchase, so the payment reminder disappears and two requests
    // remain. The cut-offs stay, because the statement day comes round whether or not money is
    // owed.
    engine.automation().recordCardPayment(oro, 1200, at(2026, 6, 2), debit, ctx());
    const auto paid = NotificationManager::accountRequests(*oro, all(), Clock::now());
    ASSERT_EQ(paid.size(), 2);
    EXPECT_EQ(paid[1].content.body, QStringLiteral("Hoy es la fecha de corte de tu tarjeta Oro. Tu saldo a pagar es de ")
            + Currency::format(0, QStringLiteral("EUR")) + QStringLiteral(" (sin adeudo en este periodo)."));

    struct Off {
        const char* name;
        FinanceAccount* account;
    };
    auto* off = card(QStringLiteral("Apagada"), 20, 10);
    off->notifyStatementAndPayment = false;
    auto* noDay = card(QStringLiteral("Sin día"), 20, 10);
    noDay->paymentDay = std::nullopt;
    // Three separate reasons give an empty list: the switch is off, the payment day is missing, or
    // the account is not a card. The second card has a statement day, so one of the two days is
    // not enough.
    for (const Off& c : { Off { "switch off", off }, Off { "no payment day", noDay }, Off { "not a card", debit } })
        EXPECT_TRUE(NotificationManager::accountRequests(*c.account, all(), Clock::now()).isEmpty()) << c.name;
}

// "Confirmar pago" on a card in another currency than the paying account records the card's
// figure converted for the account, and the card's figure reaching the card; without a rate it
// stores nothing and says why.
TEST_F(RemindersTest, ConfirmingACardPaymentFromAnotherCurrencyConvertsOrRefuses)
{
    struct Case {
        const char* name;
        const char* cardCurrency;
        std::optional<double> leaves;
    };
    // The card owes 60 in its own currency. In dollars 1200 leaves the paying account, a rate of
    // 20 pesos; the other row has no rate, so the optional is empty and stands for a refusal.
    const Case cases[] = {
        { "a card in dollars", "USD", 1200 },
        { "no rate for the card's currency", "XOF", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one store, so the currency code is added to the names to tell the accounts of
        // one row from those of the other.
        auto* oro = card(QStringLiteral("Oro ") + QLatin1String(c.cardCurrency), 20, 10);
        oro->currencyCode = QString::fromLatin1(c.cardCurrency);
        auto* debit = account(QStringLiteral("Nómina ") + QLatin1String(c.cardCurrency), AccountType::debit, 100000);
        movement(QStringLiteral("Compra"), 60, at(2026, 5, 10, 12), TransactionType::expense, oro);
        ASSERT_TRUE(ctx().save());
        const auto requests = NotificationManager::accountRequests(*oro, all(), Clock::now());
        ASSERT_EQ(requests.size(), 3);
        const qsizetype before = all().size();

        NotificationRequest notice;
        // The return value says whether a payment was booked, while the notice is filled in both
        // cases. The caller must look at the former to learn the outcome, as a refusal also comes
        // with text to show.
        EXPECT_EQ(manager->confirmFromNotification(engine, ctx(), requests[2], NotificationActions::confirmAccountPayment, &notice),
            c.leaves.has_value());
        // Balances are read a minute after the pinned moment, so a payment booked at that moment
        // lies clearly in the past and is counted.
        const Date now = Clock::now().addingTimeInterval(60);
        EXPECT_DOUBLE_EQ(FinanceBalances::balance(debit, all(), now, nullptr, nullptr), 100000 - c.leaves.value_or(0));
        // The card goes from -60 to 0 on success: it receives its own figure, 60, and not the 1200
        // that left the account. After a refusal it still stands at -60.
        EXPECT_DOUBLE_EQ(FinanceBalances::balance(oro, all(), now, nullptr, nullptr), c.leaves ? 0 : -60);
        if (c.leaves) {
            EXPECT_EQ(notice.content.title, QStringLiteral("✓ Pago de Tarjeta Registrado"));
        } else {
            // An unchanged number of movements and a context without changes show that the refusal
            // left nothing half done that a later save could write.
            EXPECT_EQ(all().size(), before);
            EXPECT_FALSE(ctx().hasChanges());
            EXPECT_EQ(notice.content.title, QStringLiteral("Pago de tarjeta no registrado"));
            EXPECT_EQ(notice.content.body, QStringLiteral("No hay tipo de cambio de XOF a MXN. Registra el pago a Oro XOF desde la app."));
        }
    }
}

// A reminder shown on its day keeps its "today" and "tomorrow"; one shown long after (no Cofrelo
// process ran) names the day it was due instead. A card whose name starts with "Tarjeta" is
// not called "tarjeta Tarjeta ...".
TEST_F(RemindersTest, ALateReminderNamesTheDayItWasDue)
{
    auto* debit = account(QStringLiteral("Nómina"), AccountType::debit, 10000);
    auto* rent = series(QStringLiteral("Renta"), 8000, at(2026, 1, 20), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    auto* light = movement(QStringLiteral("Luz"), 300, at(2026, 6, 25), TransactionType::expense, debit);
    // From 22 April the third instalment falls on 22 June, which is the one planned here. The
    // number belongs to the request, so it still reads 3 of 12 in October although later
    // instalments have come due by then.
    auto* tv = movement(QStringLiteral("Tele"), 12000, at(2026, 4, 22), TransactionType::expense, debit);
    tv->installments = 12;
    auto* oro = card(QStringLiteral("Tarjeta Oro"), 20, 10);
    movement(QStringLiteral("Compra"), 1200, at(2026, 6, 1, 12), TransactionType::expense, oro);
    QList<NotificationRequest> requests = NotificationManager::accountRequests(*oro, all(), Clock::now());
    for (FinanceTransaction* t : { rent, light, tv }) {
        t->hasReminders = true;
        requests.append(delivered(*t));
    }
    // All requests are added while the clock stands at 15 June, before any is due. From here on
    // moving the clock decides what gets delivered, and nothing is planned again in between.
    for (const NotificationRequest& r : requests)
        center.add(r);
    QHash<QString, NotificationContent> shown;
    QObject::connect(&center, &UserNotificationCenter::delivered, &center,
        [&](const NotificationRequest& r) { shown.insert(r.identifier, r.content); });
    const auto body = [&](const QString& identifier) { return shown.value(identifier).body; };
    const QString mxn = QStringLiteral("MXN");

    // On time: 20 June, 09:00 and a few seconds.
    Clock::pin(at(2026, 6, 20, 9).addingTimeInterval(30));
    // At this moment the rent and the first cut-off, both due at 09:00 on 20 June, are delivered.
    // The other requests stay pending for the late delivery below.
    center.deliverDueRequests();
    EXPECT_EQ(shown.value(NotificationManager::financeIdentifier(rent->id)).title, QStringLiteral("Recordatorio de Pago - Nómina"));
    EXPECT_EQ(body(NotificationManager::financeIdentifier(rent->id)), QStringLiteral("Hoy: Renta (Nómina) por ") + Currency::format(8000, mxn));
    EXPECT_EQ(body(NotificationManager::cutoffIdentifier(oro->id, 0)), QStringLiteral("Hoy es la fecha de corte de tu tarjeta Oro. Debes pagar ")
            + Currency::format(1200, mxn) + QStringLiteral(" para no generar intereses (fecha límite: 10 de julio)."));

    // Late: on 1 October.
    shown.clear();
    Clock::pin(at(2026, 10, 1, 12));
    center.deliverDueRequests();
    EXPECT_EQ(shown.value(NotificationManager::financeIdentifier(light->id)).title, QStringLiteral("Recordatorio de Pago - Nómina (atrasado)"));
    EXPECT_EQ(body(NotificationManager::financeIdentifier(light->id)), QStringLiteral("Previsto para el 25 de junio: Luz (Nómina) por ") + Currency::format(300, mxn));
    EXPECT_EQ(body(NotificationManager::financeIdentifier(tv->id)), QStringLiteral("El 22 de junio venció la cuota 3 de 12 de Tele en Nómina por ")
            + Currency::format(1000, mxn) + QStringLiteral(" (Total: ") + Currency::format(12000, mxn) + QStringLiteral(")."));
    // Planned on 15 June, before the statement due on 10 July: unpaid on 20 July, it is late.
    EXPECT_EQ(body(NotificationManager::cutoffIdentifier(oro->id, 1)), QStringLiteral("El 20 de julio fue la fecha de corte de tu tarjeta Oro. Debes pagar ")
            + Currency::format(1200, mxn) + QStringLiteral(" (fecha límite: 10 de agosto), de los que ") + Currency::format(1200, mxn)
            + QStringLiteral(" están atrasados desde el 10 de julio."));
    EXPECT_EQ(body(NotificationManager::paymentIdentifier(oro->id)), QStringLiteral("Fecha límite de pago de tu tarjeta Oro: 10 de julio. Tu saldo por pagar de este mes es de ")
            + Currency::format(1200, mxn) + QStringLiteral(". Recuerda realizar tu pago para evitar intereses."));
    // The words for today and tomorrow must be gone from every late text, including the payment
    // reminder, which was due the day before the payment date and would have said "Mañana".
    for (const NotificationContent& content : shown)
        EXPECT_FALSE(content.body.contains(QStringLiteral("Hoy")) || content.body.contains(QStringLiteral("Mañana"))) << content.body.toStdString();
}

// A cuota shown after its time on its own day still falls due today: it says "Hoy vence" and
// is not marked late; shown on a later day it names the day it was due, marked late.
TEST_F(RemindersTest, ACuotaShownLaterOnItsDayStillFallsDueToday)
{
    // Seven in the morning comes before the reminder's hour, so the instalment of this very day is
    // still planned. From noon the search would move on to 15 July.
    Clock::pin(at(2026, 6, 15, 7));
    auto* oro = card(QStringLiteral("Oro"), 20, 10);
    auto* tv = movement(QStringLiteral("Tele"), 12000, at(2026, 4, 15, 9), TransactionType::expense, oro);
    tv->installments = 12;
    tv->hasReminders = true;
    ASSERT_TRUE(ctx().save());
    const QString each = Currency::format(1000, QStringLiteral("MXN"));
    const QString total = Currency::format(12000, QStringLiteral("MXN"));
    struct Case {
        const char* name;
        double after;
        QString title;
        QString body;
    };
    // The offsets are seconds after 09:00. An hour later it is 10:00 on the same day and the text
    // is unchanged; 25 hours later it is 10:00 on 16 June, and the title and the text both turn
    // late. The day decides, not the length of the delay.
    const Case cases[] = {
        { "three minutes after its time", 180, QStringLiteral("Recordatorio de Pago - Oro"),
            QStringLiteral("Hoy vence la cuota 3 de 12 de Tele en Oro por %1 (Total: %2).").arg(each, total) },
        { "an hour after its time", 3600, QStringLiteral("Recordatorio de Pago - Oro"),
            QStringLiteral("Hoy vence la cuota 3 de 12 de Tele en Oro por %1 (Total: %2).").arg(each, total) },
        { "the next day", 25 * 3600, QStringLiteral("Recordatorio de Pago - Oro (atrasado)"),
            QStringLiteral("El 15 de junio venció la cuota 3 de 12 de Tele en Oro por %1 (Total: %2).").arg(each, total) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row left the clock after the reminder's hour, so it is set back before
        // planning. The pending list is emptied too, so that one delivery per row can be expected.
        Clock::pin(at(2026, 6, 15, 7));
        center.removeAllPendingRequests();
        const auto planned = request(*tv);
        ASSERT_TRUE(planned && planned->calendarTrigger);
        const std::optional<Date> fire = planned->calendarTrigger->fireDate();
        ASSERT_TRUE(fire);
        ASSERT_TRUE(cal.isSameDay(*fire, at(2026, 6, 15)));
        center.add(*planned);
        QList<NotificationContent> shown;
        // The slot writes to this row's list by reference. The connection is cut right after the
        // delivery, since the center lives on and would otherwise call into a list that is gone.
        const QMetaObject::Connection seen
            = QObject::connect(&center, &UserNotificationCenter::delivered, &center, [&](const NotificationRequest& r) { shown.append(r.content); });
        Clock::pin(fire->addingTimeInterval(c.after));
        center.deliverDueRequests();
        QObject::disconnect(seen);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].title, c.title);
        EXPECT_EQ(shown[0].body, c.body);
    }
}

// A month without any process of the app: when it opens again, only what is still owed is
// reminded, once, and nothing recorded as done.
TEST_F(RemindersTest, AMonthLaterOnlyWhatIsStillOwedIsRemindedOnce)
{
    // The starting morning is chosen so that all later due days of January lie ahead. Everything
    // below is planned from here and then left alone until 3 February.
    Clock::pin(at(2027, 1, 3, 8));
    auto* cash = account(QStringLiteral("Efectivo"), AccountType::cash, 5000);
    // An older store kept the switch on for what was bought today.
    auto* coffee = movement(QStringLiteral("Café"), 86.96, at(2027, 1, 3, 8), TransactionType::expense, cash);
    auto* dentist = movement(QStringLiteral("Dentista"), 900, at(2027, 1, 10, 12), TransactionType::expense, cash);
    auto* gift = movement(QStringLiteral("Regalo"), 300, at(2027, 1, 12, 12), TransactionType::expense, cash);
    // The next dates are 5 January for the rent, 7 January for the gym and 20 January for the
    // second instalment of the television.
    auto* rent = series(QStringLiteral("Renta"), 6500, at(2026, 12, 5, 10), TransactionType::expense, RecurrenceFrequency::monthly, cash);
    auto* gym = series(QStringLiteral("Gym"), 500, at(2026, 12, 7, 10), TransactionType::expense, RecurrenceFrequency::monthly, cash);
    auto* tv = movement(QStringLiteral("Tele"), 6000, at(2026, 12, 20, 10), TransactionType::expense, cash);
    tv->installments = 6;
    auto* oro = card(QStringLiteral("Tarjeta Oro"), 20, 10);
    // Bought on 15 December, this is in the statement of 20 December, payable by 10 January. The
    // other card has no purchase, so its cut-offs are planned with nothing to pay.
    movement(QStringLiteral("Súper"), 1215.50, at(2026, 12, 15, 12), TransactionType::expense, oro);
    auto* nu = card(QStringLiteral("Nu"), 20, 10);
    QList<NotificationRequest> requests = NotificationManager::accountRequests(*oro, all(), Clock::now());
    requests.append(NotificationManager::accountRequests(*nu, all(), Clock::now()));
    for (FinanceTransaction* t : { coffee, dentist, gift, rent, gym, tv })
        t->hasReminders = true;
    // The planner gives the coffee, done since it was bought, no reminder: the one the older
    // version planned for it is read back.
    EXPECT_FALSE(request(*coffee));
    // Planning as of 2 January at 08:00 makes the coffee of the 3rd a future one-off, which does
    // get a reminder. That request stands in for one left in an older pending list.
    requests.append(NotificationManager::financeRequest(*coffee, at(2027, 1, 2, 8), all(), std::nullopt).value_or(NotificationRequest {}));
    for (FinanceTransaction* t : { dentist, gift, rent, gym, tv })
        requests.append(delivered(*t));
    for (const NotificationRequest& r : requests)
        center.add(r);
    // Settled before the reminders fell due, while no process planned them again: the gift
    // confirmed in place, the gym's January paid.
    gift->date = at(2027, 1, 4, 10);
    gift->hasReminders = false;
    auto* paid = movement(QStringLiteral("Gym"), 500, at(2027, 1, 6, 10), TransactionType::expense, cash);
    paid->parentTransactionID = gym->id;
    paid->isConfirmedOccurrence = true;
    // The scheduled day is what ties this payment to the gym's reminder of 7 January, although the
    // money moved on the 6th.
    paid->scheduledDate = at(2027, 1, 7, 10);

    // The center passes the overdue requests through this function and delivers those it returns.
    // It reads accounts and movements at delivery time, so what was settled after planning is
    // seen.
    center.setLateCheck([this](const QList<NotificationRequest>& overdue) {
        return NotificationManager::stillOwed(overdue, allAccounts(), all(), Clock::now());
    });
    QStringList shown;
    QObject::connect(&center, &UserNotificationCenter::delivered, &center, [&](const NotificationRequest& r) { shown.append(r.identifier); });
    Clock::pin(at(2027, 2, 3, 12));
    center.deliverDueRequests();
    // Four remain: the rent, the instalment, and the cut-off and payment of the card with a debt.
    // The coffee, the dentist and the gift are done, the gym is paid, and the card without
    // purchases owes nothing. The second cut-off, on 20 February, is not due yet.
    QStringList owed { NotificationManager::financeIdentifier(rent->id), NotificationManager::financeIdentifier(tv->id),
        NotificationManager::cutoffIdentifier(oro->id, 0), NotificationManager::paymentIdentifier(oro->id) };
    // Both lists are sorted because the test fixes which reminders are shown, not the order they
    // arrive in.
    std::sort(owed.begin(), owed.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, owed);
    shown.clear();
    // A second delivery at the same moment shows nothing, so neither the delivered requests nor
    // the dropped ones stay in the pending list to come back.
    center.deliverDueRequests();
    EXPECT_TRUE(shown.isEmpty()) << "reminded once";

    // A one-off recorded ahead is owed while it waits; from its own day on it is done, as the
    // planner, the detail and the figures say: its notice delivered late is dropped.
    struct Case {
        const char* name;
        Date now;
        bool owed;
    };
    // The clock goes back so that the dentist's reminder of 10 January can be planned afresh. The
    // rows below pass their own moment to the check and do not depend on the pinned clock.
    Clock::pin(at(2027, 1, 3, 8));
    const NotificationRequest ahead = delivered(*dentist);
    const Case cases[] = {
        { "the day before", at(2027, 1, 9, 15), true },
        { "its day, before its reminder's hour", at(2027, 1, 10, 8), false },
        { "its day, after its hour", at(2027, 1, 10, 15), false },
        { "the day after", at(2027, 1, 11, 8), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotificationManager::stillOwed({ ahead }, allAccounts(), all(), c.now).contains(ahead.identifier), c.owed) << c.name;
    // The notice still carries 10 January while the movement now says the 9th. On the 8th that day
    // lies ahead, so the mismatch between the two dates, and not a day gone by, is what drops the
    // notice.
    dentist->date = at(2027, 1, 9, 12);
    EXPECT_FALSE(NotificationManager::stillOwed({ ahead }, allAccounts(), all(), at(2027, 1, 8, 15)).contains(ahead.identifier))
        << "its day moved by a confirmation";
}

TEST_F(RemindersTest, RemindersAndTheirAnswersReadInTheLanguageShown)
{
    // Restores the language in its destructor, so an ASSERT that returns early can't leave later
    // tests running in English. It is made before the requests are planned, as their texts are
    // written in the language of that moment.
    struct English {
        explicit English(LocalizationManager& language)
            : language(language)
        {
            language.setLanguage(AppLanguage::English);
        }
        ~English() { language.setLanguage(AppLanguage::System); }
        LocalizationManager& language;
    } english(appLanguage);
    auto* debit = account(QStringLiteral("Payroll"), AccountType::debit, 10000);
    auto* oro = card(QStringLiteral("Gold"), 20, 10);
    auto* rent = series(QStringLiteral("Rent"), 8000, at(2026, 1, 20), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    auto* pay = series(QStringLiteral("Salary"), 20000, at(2026, 1, 30), TransactionType::income, RecurrenceFrequency::monthly);
    auto* tv = movement(QStringLiteral("TV"), 12000, at(2026, 4, 10), TransactionType::expense, debit);
    tv->installments = 12;
    auto* phone = movement(QStringLiteral("Phone"), 6000, at(2026, 4, 10), TransactionType::expense);
    phone->installments = 6;
    // In the statement of 20 May, due on 10 Jun: late.
    movement(QStringLiteral("Shop"), 1200, at(2026, 5, 10, 12), TransactionType::expense, oro);
    struct Case {
        const char* name;
        FinanceTransaction* movement;
        const char* title;
        const char* body;
    };
    // Both instalment rows are number 4, on 10 July, since both purchases date from 10 April:
    // 12000 / 12 and 6000 / 6 each give 1000. They differ in the account, whose name drops out of
    // both title and body when there is none.
    const Case cases[] = {
        { "series on an account", rent, "Payment Reminder - Payroll", "Today: Rent (Payroll) for MX$8,000.00" },
        { "income without account", pay, "Income Reminder", "Today: Salary (MX$20,000.00)" },
        { "instalment on an account", tv, "Payment Reminder - Payroll",
            "Instalment 4 of 12 of TV on Payroll is due today: MX$1,000.00 (Total: MX$12,000.00)." },
        { "instalment without account", phone, "Payment Reminder", "Instalment 4 of 6 of Phone is due today: MX$1,000.00 (Total: MX$6,000.00)." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.movement->hasReminders = true;
        const auto r = request(*c.movement);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->content.title, QString::fromUtf8(c.title));
        EXPECT_EQ(r->content.body, QString::fromUtf8(c.body));
        // Stable identifiers let a plan in a new language replace the pending request in the old
        // one instead of standing beside it.
        EXPECT_EQ(r->identifier, NotificationManager::financeIdentifier(c.movement->id)) << "identifiers do not follow the language";
    }

    const auto cardRequests = NotificationManager::accountRequests(*oro, all(), Clock::now());
    ASSERT_EQ(cardRequests.size(), 3);
    EXPECT_EQ(cardRequests[0].identifier, NotificationManager::cutoffIdentifier(oro->id, 0));
    EXPECT_EQ(cardRequests[0].content.title, QStringLiteral("Statement Date - Gold"));
    // The amount to pay and the late part are both 1200, because the late purchase is the card's
    // whole debt. A late part replaces the wording about avoiding interest.
    EXPECT_EQ(cardRequests[0].content.body, QStringLiteral("Today is the statement date of your Gold card. Pay MX$1,200.00 (due date: July 10), of "
                                                           "which MX$1,200.00 has been late since June 10."));
    EXPECT_EQ(cardRequests[2].content.title, QStringLiteral("Payment Reminder - Gold"));
    EXPECT_EQ(cardRequests[2].content.body, QStringLiteral("Tomorrow is the payment due date of your Gold card. Your balance due is MX$1,200.00, of "
                                                           "which MX$1,200.00 has been late since June 10. Pay it as soon as you can to limit the interest."));
    const QList<NotificationCategory> categories = NotificationManager::categories();
    ASSERT_FALSE(categories.isEmpty());
    EXPECT_EQ(categories[0].actions[0].title, QStringLiteral("Confirm charge"));

    // Saved first, so that what the confirmations below write is their own change and not the
    // set-up of the test.
    ASSERT_TRUE(ctx().save());
    NotificationRequest notice;
    ASSERT_TRUE(manager->confirmFromNotification(engine, ctx(), delivered(*rent), NotificationActions::confirmPayment, &notice));
    EXPECT_EQ(notice.content.title, QStringLiteral("✓ Payment Confirmed"));
    EXPECT_EQ(notice.content.body, QStringLiteral("The payment of Rent for MX$8,000.00 was recorded."));
    // The request was planned before the rent was confirmed and is still accepted. The answer is
    // worded in the language shown when the button is pressed.
    ASSERT_TRUE(manager->confirmFromNotification(engine, ctx(), cardRequests[2], NotificationActions::confirmAccountPayment, &notice));
    EXPECT_EQ(notice.content.title, QStringLiteral("✓ Card Payment Recorded"));
    EXPECT_EQ(notice.content.body, QStringLiteral("A payment of MX$1,200.00 to Gold was recorded."));

    // Paid, and a purchase in the statement of 20 Jun: nothing is late.
    movement(QStringLiteral("Shop"), 1200, at(2026, 6, 10, 12), TransactionType::expense, oro);
    ASSERT_TRUE(ctx().save());
    const auto onTime = NotificationManager::accountRequests(*oro, all(), Clock::now());
    ASSERT_EQ(onTime.size(), 3);
    EXPECT_EQ(onTime[0].content.body, QStringLiteral("Today is the statement date of your Gold card. Pay MX$1,200.00 to avoid interest (due date: July 10)."));
    // With the old debt paid and the new purchase payable on 10 July, the same two requests return
    // to the wording that speaks of avoiding interest.
    EXPECT_EQ(onTime[2].content.body, QStringLiteral("Tomorrow is the payment due date of your Gold card. Your balance due this month is "
                                                     "MX$1,200.00. Remember to make your payment to avoid interest."));
}

// A language change rewrites what is already pending, the buttons and the late title, at
// once and when a background refresh that began in the former language is still running.
TEST_F(RemindersTest, ALanguageChangeRewritesPendingRemindersButtonsAndTheLateTitle)
{
    auto* nomina = account(QStringLiteral("Nómina"), AccountType::debit, 10000);
    auto* oro = card(QStringLiteral("Oro"), 20, 10);
    auto* rent = series(QStringLiteral("Renta"), 8000, at(2026, 1, 20), TransactionType::expense, RecurrenceFrequency::monthly, nomina);
    rent->hasReminders = true;
    movement(QStringLiteral("Tienda"), 1200, at(2026, 5, 10, 12), TransactionType::expense, oro);
    ASSERT_TRUE(ctx().save());
    // Button titles are stored in the center when the categories are set up, so they keep their
    // language until they are set up again. Doing it here gives the language change something old
    // to replace.
    manager->setupNotificationCategories();
    manager->refreshAllAccountReminders(ctx(), true);
    // The manager gets a function rather than the store itself and asks it when the language
    // changes. It stays registered until an empty function replaces it.
    manager->rewriteRemindersOnLanguageChange([this] { return container.get(); });
    // Runs on every way out of the test. Background mode is turned off first, so the return to the
    // system language is planned at once, and the function that captures this fixture is removed
    // last.
    const auto undo = qScopeGuard([this] {
        manager->setRefreshesInBackground(false);
        appLanguage.setLanguage(AppLanguage::System);
        manager->rewriteRemindersOnLanguageChange({});
    });

    struct Shown {
        const char* rent;
        const char* cutoff;
        const char* confirm;
        const char* late;
    };
    // An ASSERT inside a lambda leaves the lambda and not the test. The presence checks keep the
    // following lines from reading an empty optional, and the caller then carries on with its next
    // step.
    const auto expectShown = [&](const Shown& want) {
        ASSERT_TRUE(pending(NotificationManager::financeIdentifier(rent->id)));
        EXPECT_EQ(pending(NotificationManager::financeIdentifier(rent->id))->content.title, QString::fromUtf8(want.rent));
        ASSERT_TRUE(pending(NotificationManager::cutoffIdentifier(oro->id, 0)));
        EXPECT_EQ(pending(NotificationManager::cutoffIdentifier(oro->id, 0))->content.title, QString::fromUtf8(want.cutoff));
        EXPECT_EQ(center.category(NotificationCategories::expenseReminder)->actions[0].title, QString::fromUtf8(want.confirm));
        EXPECT_EQ(center.lateTitle(QStringLiteral("Renta")), QString::fromUtf8(want.late));
    };
    const Shown spanish { "Recordatorio de Pago - Nómina", "Fecha de Corte - Oro", "Confirmar pago", "Renta (atrasado)" };
    const Shown english { "Payment Reminder - Nómina", "Statement Date - Oro", "Confirm payment", "Renta (late)" };
    {
        SCOPED_TRACE("at start");
        expectShown(spanish);
    }
    // In this mode the change is complete when the call returns: reminders, buttons and the late
    // title are checked with no event served in between.
    appLanguage.setLanguage(AppLanguage::English);
    {
        SCOPED_TRACE("English, planned at once");
        expectShown(english);
    }

    manager->setRefreshesInBackground(true);
    // The language must change while a refresh runs: one that ended before the call returned
    // (its thread done first on a busy machine) is started again.
    bool running = false;
    // The clock moves 301 seconds each time because an unforced refresh within 300 seconds of the
    // last one does nothing. Twenty tries bound the loop, and the assertion after it stops the
    // test if no refresh was caught running.
    for (int attempt = 0; attempt < 20 && !running; ++attempt) {
        Clock::advance(301);
        manager->refreshAllAccountReminders(ctx());
        running = manager->isRefreshing();
    }
    ASSERT_TRUE(running);
    appLanguage.setLanguage(AppLanguage::Spanish);
    // The worker began by reading in English. When the wait is over the pending texts must be
    // Spanish, so its older result may not be what remains.
    manager->waitForRefresh();
    {
        SCOPED_TRACE("Spanish, over a refresh begun in English");
        expectShown(spanish);
    }
    appLanguage.setLanguage(AppLanguage::English);
    // The end of a background refresh is handled by the event loop of this thread, so the test has
    // to serve events; sleeping would never see it finish.
    ASSERT_TRUE(testing_support::serveUntil([&] { return !manager->isRefreshing(); }));
    {
        SCOPED_TRACE("English, in the background");
        expectShown(english);
    }
}

// A manager that ends before the program does is followed no more: neither a language change
// nor the end of a background refresh it started reaches it.
TEST_F(RemindersTest, AManagerGoneBeforeTheProgramHearsNothingMore)
{
    auto* gym = series(QStringLiteral("Gym"), 500, at(2026, 1, 5), TransactionType::expense, RecurrenceFrequency::monthly);
    gym->hasReminders = true;
    ASSERT_TRUE(ctx().save());
    int storeAsked = 0;
    {
        auto shortLived = std::make_unique<NotificationManager>(center, appLanguage);
        // The counter shows whether the manager asked for the store. It has to stay at zero, as
        // the language changes after this manager is gone.
        shortLived->rewriteRemindersOnLanguageChange([this, &storeAsked] {
            ++storeAsked;
            return container.get();
        });
        shortLived->setRefreshesInBackground(true);
        shortLived->refreshAllAccountReminders(ctx());
        ASSERT_TRUE(shortLived->isRefreshing());
        // Waits for the worker's reading alone, not for its result to be applied. Leaving the
        // scope now destroys the manager in between, which is the moment under test.
        shortLived->waitForRefreshRead();
    }
    // Gives any queued end of the refresh its chance to run. Without this pass the empty list
    // would prove little, as the event would simply not have been handled yet.
    QCoreApplication::processEvents();
    EXPECT_TRUE(center.pendingRequests().isEmpty()) << "what it read is planned by the next refresh, not applied by a manager gone";
    const auto undo = qScopeGuard([this] { appLanguage.setLanguage(AppLanguage::System); });
    appLanguage.setLanguage(AppLanguage::English);
    QCoreApplication::processEvents();
    EXPECT_EQ(storeAsked, 0);
    EXPECT_TRUE(center.pendingRequests().isEmpty());
}

TEST_F(RemindersTest, PaymentReminderMovesToTheNextCycleOnceItsDayHasPassed)
{
    // Cut-off on the 1st, due on the 16th: the reminder of 15 June 09:00 has passed at noon.
    auto* oro = card(QStringLiteral("Oro"), 1, 16);
    // The purchase of 20 May is in the statement of 1 June, due on 16 June; that of 10 June goes
    // into the statement of 1 July, due on 16 July.
    movement(QStringLiteral("Mayo"), 500, at(2026, 5, 20, 12), TransactionType::expense, oro);
    movement(QStringLiteral("Junio"), 300, at(2026, 6, 10, 12), TransactionType::expense, oro);
    const auto requests = NotificationManager::accountRequests(*oro, all(), Clock::now());
    ASSERT_EQ(requests.size(), 3);
    // One day before 16 July, at 09:00. The amount expected with it is 500 + 300 = 800, of which
    // the 500 is named as late.
    EXPECT_EQ(requests[2].calendarTrigger->fireDate(), at(2026, 7, 15, 9));
    // The July statement holds June's purchase only; May's, due tomorrow, is late by then unless
    // paid, and is asked for with it until a payment plans the reminder again.
    EXPECT_DOUBLE_EQ(requests[2].content.userInfo.value(QStringLiteral("pendingAmount")).toDouble(), 800);
    EXPECT_TRUE(requests[2].content.body.contains(QStringLiteral("de los que ") + Currency::format(500, QStringLiteral("MXN"))
        + QStringLiteral(" están atrasados desde el 16 de junio")))
        << requests[2].content.body.toStdString();
    // The payment of 500 covers May's part, so the plan drops to 300 and loses its late clause
    // while the number of requests stays at three. It has no source account, which makes no
    // difference to the card's side.
    movement(QStringLiteral("Pago"), 500, at(2026, 6, 15, 11), TransactionType::transfer, nullptr, oro);
    const auto paid = NotificationManager::accountRequests(*oro, all(), Clock::now());
    ASSERT_EQ(paid.size(), 3);
    EXPECT_DOUBLE_EQ(paid[2].content.userInfo.value(QStringLiteral("pendingAmount")).toDouble(), 300);
    EXPECT_FALSE(paid[2].content.body.contains(QStringLiteral("atrasad"))) << paid[2].content.body.toStdString();
}

TEST_F(RemindersTest, RefreshPlansEveryCardAndMovementAndIsThrottled)
{
    auto* oro = card(QStringLiteral("Oro"), 20, 10);
    auto* gym = series(QStringLiteral("Gym"), 500, at(2026, 1, 5), TransactionType::expense, RecurrenceFrequency::monthly);
    gym->hasReminders = true;
    ASSERT_TRUE(ctx().save());
    manager->refreshAllAccountReminders(ctx());
    // The card owes nothing, so it contributes two cut-offs and no payment reminder; with the
    // series that makes three.
    EXPECT_EQ(manager->pendingIdentifiers(),
        (QStringList { NotificationManager::cutoffIdentifier(oro->id, 0), NotificationManager::cutoffIdentifier(oro->id, 1),
            NotificationManager::financeIdentifier(gym->id) }));
    EXPECT_EQ(manager->accountRefreshCount(), 1);

    // The switch is changed in memory and not saved. A refresh on this thread reads the context's
    // own objects, so the forced one below sees it.
    oro->notifyStatementAndPayment = false;
    Clock::advance(299);
    manager->refreshAllAccountReminders(ctx());
    // After 299 seconds the call returns without planning, and the card keeps requests it should
    // no longer have. That is the price of the throttle, and the forced call is the way past it.
    EXPECT_EQ(manager->accountRefreshCount(), 1) << "within 300 s nothing happens";
    EXPECT_EQ(manager->pendingIdentifiers().size(), 3);
    manager->refreshAllAccountReminders(ctx(), true);
    EXPECT_EQ(manager->accountRefreshCount(), 2);
    // A refresh also removes what no longer applies: both cut-offs of the switched-off card go,
    // and the series keeps its reminder.
    EXPECT_EQ(manager->pendingIdentifiers(), QStringList { NotificationManager::financeIdentifier(gym->id) });
}

// Every pending request as stored, by identifier.
QMap<QString, QByteArray> stored(const QList<NotificationRequest>& requests)
{
    // The map sorts by identifier, so two plans compare equal whatever order their requests were
    // added in. The encoded bytes stand for the whole stored form, so a difference in any stored
    // field shows.
    QMap<QString, QByteArray> out;
    for (const NotificationRequest& r : requests)
        out.insert(r.identifier, UserNotificationCenter::encodeRequest(r));
    return out;
}

TEST_F(RemindersTest, ABackgroundRefreshPlansWhatARefreshAtOnceDoesAndKeepsWhatChangedMeanwhile)
{
    auto* oro = card(QStringLiteral("Oro"), 20, 10);
    movement(QStringLiteral("Compra"), 700, at(2026, 6, 1, 12), TransactionType::expense, oro);
    auto* gym = series(QStringLiteral("Gym"), 500, at(2026, 1, 5), TransactionType::expense, RecurrenceFrequency::monthly);
    gym->hasReminders = true;
    auto* rent = series(QStringLiteral("Renta"), 8000, at(2026, 1, 25), TransactionType::expense, RecurrenceFrequency::monthly, oro);
    rent->hasReminders = true;
    auto* tv = movement(QStringLiteral("Tele"), 12000, at(2026, 4, 10), TransactionType::expense, oro);
    tv->installments = 12;
    tv->hasReminders = true;
    ASSERT_TRUE(ctx().save());
    manager->refreshAllAccountReminders(ctx(), true);
    const QMap<QString, QByteArray> atOnce = stored(center.pendingRequests());
    // Six requests: two cut-offs and the payment reminder of the card, plus one for each of the
    // three movements.
    ASSERT_EQ(atOnce.size(), 6);

    // Emptying the center first means the comparison below can't pass on requests left by the
    // refresh at once, and a new manager is not held back by the throttle.
    startAfresh();
    manager->setRefreshesInBackground(true);
    // Background mode is switched off on every way out, before the fixture is taken apart.
    const auto foreground = qScopeGuard([this] { manager->setRefreshesInBackground(false); });
    manager->refreshAllAccountReminders(ctx());
    EXPECT_TRUE(manager->isRefreshing());
    ASSERT_TRUE(testing_support::serveUntil([&] { return !manager->isRefreshing(); }));
    EXPECT_EQ(stored(center.pendingRequests()), atOnce);
    EXPECT_EQ(manager->accountRefreshCount(), 1);

    // The worker reads the store, then this thread edits one series and deletes another
    // before the refresh is applied: its older reading changes neither.
    Clock::advance(301);
    manager->refreshAllAccountReminders(ctx());
    ASSERT_TRUE(manager->isRefreshing());
    // Holds this thread until the worker has read the store, so the edits below are certain to be
    // newer than its reading. The result is not applied yet, as no events are served here.
    manager->waitForRefreshRead();
    gym->title = QStringLiteral("Gimnasio");
    // The id is copied before the removal because the pointer must not be used afterwards, while
    // cancelling the reminder still needs the id.
    const QUuid rentId = rent->id;
    ctx().remove(rent);
    ASSERT_TRUE(ctx().save());
    // The explicit schedule and cancel calls mark these two movements as handled after the
    // worker's reading. When the refresh is applied it must leave the new title in place and not
    // bring the deleted rent back.
    manager->scheduleFinanceNotification(*gym);
    manager->cancelFinanceNotification(rentId);
    ASSERT_TRUE(testing_support::serveUntil([&] { return !manager->isRefreshing(); }));
    ASSERT_TRUE(pending(NotificationManager::financeIdentifier(gym->id)));
    EXPECT_TRUE(pending(NotificationManager::financeIdentifier(gym->id))->content.body.contains(QStringLiteral("Gimnasio")));
    EXPECT_FALSE(pending(NotificationManager::financeIdentifier(rentId)));
    EXPECT_TRUE(pending(NotificationManager::financeIdentifier(tv->id))) << "the rest is planned again";
    // The count rises by one for the second refresh, so dropping parts of its result does not
    // cause an extra one.
    EXPECT_EQ(manager->accountRefreshCount(), 2);

    // A refresh at once while one runs in the background wins over it.
    Clock::advance(301);
    manager->refreshAllAccountReminders(ctx());
    manager->waitForRefreshRead();
    tv->hasReminders = false;
    ASSERT_TRUE(ctx().save());
    // The forced refresh plans from the saved state without the television's reminder. The
    // worker's reading is older and still holds it, so applying that result afterwards would bring
    // it back.
    manager->refreshAllAccountReminders(ctx(), true);
    ASSERT_TRUE(testing_support::serveUntil([&] { return !manager->isRefreshing(); }));
    EXPECT_FALSE(pending(NotificationManager::financeIdentifier(tv->id)));
}

// No context for the worker's read (memory ran out): the refresh ends, says so, plans nothing
// and is planned again by the next one.
TEST_F(RemindersTest, ABackgroundRefreshWithoutAContextSaysSoAndIsPlannedAgain)
{
    auto* gym = series(QStringLiteral("Gym"), 500, at(2026, 1, 5), TransactionType::expense, RecurrenceFrequency::monthly);
    gym->hasReminders = true;
    ASSERT_TRUE(ctx().save());
    startAfresh();
    manager->setRefreshesInBackground(true);
    const auto foreground = qScopeGuard([this] { manager->setRefreshesInBackground(false); });
    // Nothing between here and the line that resets the switch can return early. Both the failure
    // switch and the captured error output are global, so an ASSERT in between would leak them
    // into later tests.
    ModelContainer::failContextsForTesting(true);
    testing::internal::CaptureStderr();
    manager->refreshAllAccountReminders(ctx());
    const bool ended = testing_support::serveUntil([&] { return !manager->isRefreshing(); });
    const std::string log = testing::internal::GetCapturedStderr();
    ModelContainer::failContextsForTesting(false);
    ASSERT_TRUE(ended);
    // The log is checked because the refresh has no other way to report here: it simply ends, with
    // no reminder planned.
    EXPECT_NE(log.find("The reminders could not be planned: out of memory; tried again later"), std::string::npos) << log;
    EXPECT_FALSE(pending(NotificationManager::financeIdentifier(gym->id)));

    // The clock passes the throttle, and the next ordinary refresh plans the series. The failed
    // one leaves nothing behind that has to be reset by hand.
    Clock::advance(301);
    manager->refreshAllAccountReminders(ctx());
    ASSERT_TRUE(testing_support::serveUntil([&] { return !manager->isRefreshing(); }));
    EXPECT_TRUE(pending(NotificationManager::financeIdentifier(gym->id)));
}

TEST_F(RemindersTest, ABackgroundRefreshWithNoRoomForItsThreadIsPlannedOnThisOne)
{
#ifdef COFRELO_ADDRESS_SANITIZER
    GTEST_SKIP() << "an address-space limit does not mix with the address sanitizer";
#else
    auto* gym = series(QStringLiteral("Gym"), 500, at(2026, 1, 5), TransactionType::expense, RecurrenceFrequency::monthly);
    gym->hasReminders = true;
    ASSERT_TRUE(ctx().save());
    startAfresh();
    manager->setRefreshesInBackground(true);
    const auto foreground = qScopeGuard([this] { manager->setRefreshesInBackground(false); });
    rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    // Only the soft limit is lowered in this copy. The hard limit stays as it was, so the process
    // may raise the soft one again without extra rights.
    rlimit tight = before;
    // Room for small allocations, none for another thread's stack.
    tight.rlim_cur = rlim_t(testing_support::statusBytes("VmSize")) + (rlim_t(6) << 20);
    // The limit is the address space in use now plus 6 MiB. A thread's stack usually takes 8 MiB
    // on Linux, so starting the worker fails while ordinary allocations still fit.
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    manager->refreshAllAccountReminders(ctx());
    const bool refreshing = manager->isRefreshing();
    // Restored before anything is checked, because a failed expectation allocates memory for its
    // message.
    setrlimit(RLIMIT_AS, &before);
    EXPECT_FALSE(refreshing) << "planned and applied at once";
    EXPECT_TRUE(pending(NotificationManager::financeIdentifier(gym->id)));
    // The pending request and a count of one show that the refresh fell back to this thread and
    // ran a single time.
    EXPECT_EQ(manager->accountRefreshCount(), 1);
#endif
}

TEST_F(RemindersTest, ConfirmingBooksOncePerDay)
{
    auto* debit = account(QStringLiteral("Nómina"), AccountType::debit, 1000);
    auto* gym = series(QStringLiteral("Gym"), 500, at(2026, 1, 5), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    gym->hasReminders = true;
    auto* concert = movement(QStringLiteral("Concierto"), 900, at(2026, 6, 20), TransactionType::expense, debit);
    concert->hasReminders = true;
    ASSERT_TRUE(ctx().save());
    const NotificationRequest original = delivered(*gym);
    NotificationRequest snoozed = original;
    // The copy differs in its identifier alone and carries the same user info, like a snoozed
    // reminder does. What decides whether a day is booked is therefore the movement and its
    // scheduled day, not the request's name.
    snoozed.identifier += QStringLiteral("-snooze");
    const NotificationRequest concertNotice = delivered(*concert);

    NotificationRequest notice;
    ASSERT_TRUE(manager->confirmFromNotification(engine, ctx(), original, NotificationActions::confirmPayment, &notice));
    EXPECT_EQ(notice.content.title, QStringLiteral("✓ Pago Confirmado"));
    EXPECT_EQ(notice.content.body, QStringLiteral("Se registró el pago de Gym por ") + Currency::format(500, QStringLiteral("MXN")) + QLatin1Char('.'));
    EXPECT_TRUE(notice.identifier.startsWith(QLatin1String("feedback-")));
    // The notice is cleared before the next call, so the texts checked afterwards can't be left
    // over from the first confirmation.
    notice = {};
    EXPECT_FALSE(manager->confirmFromNotification(engine, ctx(), snoozed, NotificationActions::confirmPayment, &notice)) << "the snoozed copy books nothing";
    EXPECT_EQ(notice.content.title, QStringLiteral("Gym"));
    EXPECT_EQ(notice.content.body, QStringLiteral("Este movimiento ya fue confirmado.")) << "and says so";
    qsizetype occurrences = 0;
    // Counts the children of the series directly in the store, so a second booking would show even
    // if the answer had denied it.
    for (const FinanceTransaction* t : all())
        occurrences += t->parentTransactionID.get() == gym->id ? 1 : 0;
    EXPECT_EQ(occurrences, 1);

    ASSERT_TRUE(manager->confirmFromNotification(engine, ctx(), concertNotice, NotificationActions::confirmCharge, &notice));
    EXPECT_EQ(notice.content.title, QStringLiteral("✓ Cargo Confirmado")) << "the wording follows the button";
    EXPECT_FALSE(concert->hasReminders);
    // The pinned clock stands still during the call, which makes this exact comparison possible. A
    // one-off is changed in place and gets no child, unlike a series.
    EXPECT_EQ(concert->date, Clock::now()) << "a future one-off moves to the moment of confirming";
    EXPECT_FALSE(ctx().hasChanges());
    notice = {};
    EXPECT_FALSE(manager->confirmFromNotification(engine, ctx(), concertNotice, NotificationActions::confirmCharge, &notice));
    EXPECT_EQ(notice.content.body, QStringLiteral("Este movimiento ya fue confirmado."));

    // Confirmed in the app first: the notice books nothing more.
    auto* light = series(QStringLiteral("Luz"), 300, at(2026, 1, 20), TransactionType::expense, RecurrenceFrequency::monthly, debit);
    light->hasReminders = true;
    ASSERT_TRUE(ctx().save());
    const NotificationRequest lightNotice = delivered(*light);
    // The app confirms the occurrence under 20 June at 09:00, the day the notice was planned for,
    // so the later answer from the notice finds it taken.
    engine.automation().confirmOccurrence(light, at(2026, 6, 20, 9), Clock::now(), std::nullopt, ctx());
    ASSERT_TRUE(ctx().save());
    EXPECT_FALSE(manager->confirmFromNotification(engine, ctx(), lightNotice, NotificationActions::confirmPayment, &notice));

    NotificationRequest unknown = original;
    // A well-formed id that belongs to no movement, as after a deletion, is refused.
    unknown.content.userInfo[QStringLiteral("transactionId")] = Text::uuidString(QUuid::createUuid());
    EXPECT_FALSE(manager->confirmFromNotification(engine, ctx(), unknown, NotificationActions::confirmPayment, &notice));
}

// The notice of a one-off dated today or earlier, planned by an earlier version with its reminder
// switch on, or shown on its day: the one-off is done by its day, so its confirm button changes
// nothing and says it was already confirmed, in the language of the app.
TEST_F(RemindersTest, ConfirmingAOneOffDoneByItsDayChangesNothingAndSaysSo)
{
    auto* debit = account(QStringLiteral("Nómina"), AccountType::debit, 1000);
    struct Case {
        const char* name;
        Date date;
        bool reminder;
    };
    // At noon on 15 June the rows cover yesterday, earlier and later today, and the first instant
    // of today. The one dated 20:00 shows that the day counts and not the hour. In the last row
    // the reminder switch is already off.
    const Case cases[] = {
        { "dated yesterday", at(2026, 6, 14, 10), true },
        { "dated earlier today", at(2026, 6, 15, 8), true },
        { "dated later today", at(2026, 6, 15, 20), true },
        { "the first hour of today", at(2026, 6, 15), true },
        { "confirmed in place before", at(2026, 6, 15, 11), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dentist = movement(QStringLiteral("Dentista"), 700, c.date, TransactionType::expense, debit);
        dentist->hasReminders = c.reminder;
        ASSERT_TRUE(ctx().save());
        const NotificationRequest reminder = plannedEarlier(*dentist);
        // Both confirm buttons give the same answer here. The wording that differs by button
        // belongs to a confirmation that books something.
        for (const QString& key : { NotificationActions::confirmPayment, NotificationActions::confirmCharge }) {
            NotificationRequest notice;
            EXPECT_FALSE(manager->confirmFromNotification(engine, ctx(), reminder, key, &notice)) << "nothing saved";
            EXPECT_FALSE(ctx().hasChanges());
            EXPECT_EQ(dentist->date, c.date) << "its day stays";
            EXPECT_EQ(dentist->hasReminders, c.reminder) << "its stored switch stays: the rules read it as off";
            EXPECT_EQ(notice.content.title, QStringLiteral("Dentista"));
            EXPECT_EQ(notice.content.body, QStringLiteral("Este movimiento ya fue confirmado."));
            EXPECT_TRUE(notice.identifier.startsWith(QLatin1String("feedback-")));
        }
        {
            appLanguage.setLanguage(AppLanguage::English);
            // The language goes back at the end of this block, so the next row reads its Spanish
            // texts again.
            const auto spanish = qScopeGuard([this] { appLanguage.setLanguage(AppLanguage::System); });
            NotificationRequest notice;
            EXPECT_FALSE(manager->confirmFromNotification(engine, ctx(), reminder, NotificationActions::confirmPayment, &notice));
            EXPECT_EQ(notice.content.body, QStringLiteral("This transaction was already confirmed."));
        }
        // 1000 - 700 = 300, and the row dated 20:00 today counts in full already at noon.
        EXPECT_DOUBLE_EQ(FinanceBalances::balance(debit, all(), Clock::now(), nullptr, nullptr), 300) << "counted once, by its day";
        // Removed and saved before the next row; two dentists together would leave the account at
        // -400.
        ctx().remove(dentist);
        ASSERT_TRUE(ctx().save());
    }
}

// The button itself: the notice that says so is shown although nothing was written, and the
// answer ends once it is.
TEST_F(RemindersTest, TheConfirmButtonOfADoneOneOffShowsItsAnswerWithoutAWrite)
{
    auto* dentist = movement(QStringLiteral("Dentista"), 700, at(2026, 6, 15, 20), TransactionType::expense);
    dentist->hasReminders = true;
    ASSERT_TRUE(ctx().save());
    const NotificationRequest reminder = plannedEarlier(*dentist);
    // The provider hands the answer this fixture's own store, so its changes can be checked
    // through the same context.
    FinanceContainerProvider store;
    store.adopt(container.get());
    int done = 0;
    manager->answerAction(store, engine, reminder, NotificationActions::confirmPayment, [&] { ++done; });
    std::optional<NotificationRequest> answer;
    // The reply is looked up by its prefix, as the rest of the identifier is not fixed by this
    // test.
    for (const NotificationRequest& r : center.pendingRequests())
        if (r.identifier.startsWith(QLatin1String("feedback-")))
            answer = r;
    ASSERT_TRUE(answer) << "an answer is shown";
    EXPECT_EQ(answer->content.title, QStringLiteral("Dentista"));
    EXPECT_EQ(answer->content.body, QStringLiteral("Este movimiento ya fue confirmado."));
    EXPECT_FALSE(ctx().hasChanges());
    EXPECT_EQ(dentist->date, at(2026, 6, 15, 20));
    // The notice is due shortly after the pinned moment, so the clock moves one second on. The
    // loop then serves events for up to 5 real seconds, until the center has shown the notice and
    // the callback has run.
    Clock::advance(1);
    QElapsedTimer waited;
    waited.start();
    while (done == 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(done, 1) << "the answer ends once its notice is shown";
}

// A one-off confirmed from its notice ahead of its day takes its cashback to the new day, in the
// notice's one save.
TEST_F(RemindersTest, ConfirmingAOneOffFromItsNoticeMovesItsCashbackWithIt)
{
    auto* rewards = account(QStringLiteral("Recompensas"), AccountType::debit);
    auto* oro = account(QStringLiteral("Oro"), AccountType::credit);
    oro->hasCashbackEnabled = true;
    oro->cashbackPercentage = 2;
    oro->cashbackDestinationAccountId = rewards->id;
    auto* concert = movement(QStringLiteral("Concierto"), 900, at(2026, 6, 20), TransactionType::expense, oro);
    concert->hasReminders = true;
    // Creates the linked cashback movement for the purchase. Its id is stored in the purchase, and
    // that link is how a later confirmation finds what has to move along.
    engine.automation().handleCashback(concert, ctx());
    ASSERT_TRUE(concert->linkedCashbackTransactionId.get());
    FinanceTransaction* cashback = ctx().fetchById<FinanceTransaction>(*concert->linkedCashbackTransactionId.get());
    ASSERT_NE(cashback, nullptr);
    ASSERT_TRUE(ctx().save());
    NotificationRequest notice;
    ASSERT_TRUE(manager->confirmFromNotification(engine, ctx(), delivered(*concert), NotificationActions::confirmCharge, &notice));
    // The confirmation has saved both movements by the time it returns; no unsaved cashback date
    // is left waiting for another save.
    EXPECT_FALSE(ctx().hasChanges());
    EXPECT_EQ(concert->date, Clock::now());
    EXPECT_EQ(cashback->date, Clock::now());
}

TEST_F(RemindersTest, ACardPaymentPaysWhatIsOwedNowFromAnAccountThatCoversIt)
{
    auto* oro = card(QStringLiteral("Oro"), 20, 10);
    // Starts rich, but its movements have spent it: the engine's balance decides.
    auto* spent = account(QStringLiteral("Gastada"), AccountType::debit, 5000);
    // 5000 - 4900 leaves 100, too little for 1200, while the savings account starts at 0 and holds
    // 3000. Choosing by initial balance would pick the wrong account.
    movement(QStringLiteral("Renta"), 4900, at(2026, 5, 1), TransactionType::expense, spent);
    auto* savings = account(QStringLiteral("Ahorro"), AccountType::digital, 0);
    movement(QStringLiteral("Depósito"), 3000, at(2026, 5, 1), TransactionType::income, savings);
    movement(QStringLiteral("Compra"), 1200, at(2026, 5, 10, 12), TransactionType::expense, oro);
    ASSERT_TRUE(ctx().save());

    NotificationRequest reminder;
    reminder.identifier = NotificationManager::paymentIdentifier(oro->id);
    // The reminder is written by hand with an amount of 9999, far from the real debt, so a payment
    // that trusted the notice would stand out.
    reminder.content.userInfo = { { QStringLiteral("accountId"), Text::uuidString(oro->id) }, { QStringLiteral("pendingAmount"), 9999.0 } };
    NotificationRequest notice;
    ASSERT_TRUE(manager->confirmFromNotification(engine, ctx(), reminder, NotificationActions::confirmAccountPayment, &notice));
    const FinanceTransaction* payment = nullptr;
    // The payment is found by the title it is given, "Pago" followed by the card's name.
    for (const FinanceTransaction* t : all())
        if (t->title.get() == QStringLiteral("Pago Oro"))
            payment = t;
    ASSERT_TRUE(payment);
    EXPECT_DOUBLE_EQ(payment->totalAmount, 1200) << "recomputed, not the stale amount of the notice";
    ASSERT_TRUE(payment->account);
    EXPECT_EQ(payment->account->id, savings->id);
    EXPECT_EQ(notice.content.title, QStringLiteral("✓ Pago de Tarjeta Registrado"));
    EXPECT_EQ(notice.content.body, QStringLiteral("Se registró el pago de ") + Currency::format(1200, QStringLiteral("MXN")) + QStringLiteral(" a Oro."));

    const qsizetype before = all().size();
    // The same notice again books nothing, since the debt is worked out anew and is now zero. The
    // last count confirms that no movement was added by this call or the next.
    EXPECT_FALSE(manager->confirmFromNotification(engine, ctx(), reminder, NotificationActions::confirmAccountPayment, &notice)) << "paid: nothing left";
    reminder.content.userInfo[QStringLiteral("pendingAmount")] = 0.01;
    EXPECT_FALSE(manager->confirmFromNotification(engine, ctx(), reminder, NotificationActions::confirmAccountPayment, &notice));
    EXPECT_EQ(all().size(), before);
}

// With no account that covers the payment, the one with the most money pays it, whatever
// its type or place in the store.
TEST_F(RemindersTest, ACardPaymentNoAccountCoversComesFromTheRichest)
{
    auto* oro = card(QStringLiteral("Oro"), 20, 10);
    // Neither 100 nor 900 covers 1200, so the account with 900 pays and goes below zero. The cash
    // account comes first in the store, which rules out a choice by position.
    account(QStringLiteral("Efectivo"), AccountType::cash, 100);
    auto* savings = account(QStringLiteral("Ahorro"), AccountType::digital, 900);
    movement(QStringLiteral("Compra"), 1200, at(2026, 5, 10, 12), TransactionType::expense, oro);
    ASSERT_TRUE(ctx().save());

    NotificationRequest reminder;
    reminder.identifier = NotificationManager::paymentIdentifier(oro->id);
    reminder.content.userInfo = { { QStringLiteral("accountId"), Text::uuidString(oro->id) }, { QStringLiteral("pendingAmount"), 1200.0 } };
    // The notice pointer may be null when the caller has no use for the text.
    ASSERT_TRUE(manager->confirmFromNotification(engine, ctx(), reminder, NotificationActions::confirmAccountPayment, nullptr));
    const FinanceTransaction* payment = nullptr;
    for (const FinanceTransaction* t : all())
        if (t->title.get() == QStringLiteral("Pago Oro"))
            payment = t;
    ASSERT_TRUE(payment && payment->account);
    EXPECT_EQ(payment->account->id, savings->id);
}

TEST_F(RemindersTest, AFailedSaveRollsBackAndAnnouncesNothing)
{
    auto* gym = series(QStringLiteral("Gym"), 500, at(2026, 1, 5), TransactionType::expense, RecurrenceFrequency::monthly);
    gym->hasReminders = true;
    ASSERT_TRUE(ctx().save());
    const NotificationRequest reminder = delivered(*gym);
    {
        // A second connection, closed at the end of the block, adds a trigger that aborts each
        // insert into the movement table. Confirming a series has to insert an occurrence, so the
        // save fails inside the database.
        SQLite::Database db(dir.filePath(QStringLiteral("Cofrelo.sqlite")).toStdString(), SQLite::OPEN_READWRITE);
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON FinanceTransaction BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    }
    NotificationRequest notice;
    EXPECT_FALSE(manager->confirmFromNotification(engine, ctx(), reminder, NotificationActions::confirmPayment, &notice));
    // No pending changes and a single movement show that the new occurrence was taken back from
    // the context. The untouched notice keeps the user from being told of a payment that was not
    // stored.
    EXPECT_FALSE(ctx().hasChanges());
    EXPECT_EQ(all().size(), 1);
    EXPECT_TRUE(notice.identifier.isEmpty());
}

TEST_F(RemindersTest, SnoozeAddsTheSameNoticeAnHourLaterAndChains)
{
    auto* gym = series(QStringLiteral("Gym"), 500, at(2026, 1, 5), TransactionType::expense, RecurrenceFrequency::monthly);
    gym->hasReminders = true;
    const NotificationRequest reminder = delivered(*gym);
    int done = 0;
    FinanceContainerProvider store;
    store.adopt(container.get());
    // Snoozing finishes before the call returns, so the callback has run by the next line. An
    // answer that shows a notice, in contrast, ends later.
    manager->answerAction(store, engine, reminder, NotificationActions::snooze1Hour, [&] { ++done; });
    EXPECT_EQ(done, 1);
    const auto snoozed = pending(reminder.identifier + QStringLiteral("-snooze"));
    ASSERT_TRUE(snoozed);
    // The hour runs from the moment of the answer, not from the time the reminder was due.
    EXPECT_EQ(snoozed->fireDate, Clock::now().addingTimeInterval(3600));
    EXPECT_EQ(snoozed->content.title, reminder.content.title);
    EXPECT_EQ(snoozed->content.body, reminder.content.body);
    EXPECT_EQ(snoozed->content.categoryIdentifier, reminder.content.categoryIdentifier) << "the same buttons";
    EXPECT_EQ(snoozed->content.userInfo, reminder.content.userInfo);
    // Snoozing a snoozed reminder adds the suffix again, which gives the new request a name of its
    // own beside the first.
    manager->answerAction(store, engine, *snoozed, NotificationActions::snooze1Hour, [&] { ++done; });
    EXPECT_TRUE(pending(reminder.identifier + QStringLiteral("-snooze-snooze")));
    // An unknown action must still call back, or whoever waits for the answer would wait for ever;
    // this is the third of the three calls counted.
    manager->answerAction(store, engine, *snoozed, QStringLiteral("something-else"), [&] { ++done; });
    EXPECT_EQ(done, 3);
}

TEST_F(RemindersTest, TheAssistantNoticeIsARequestOfItsOwn)
{
    const QUuid session = QUuid::createUuid();
    // An empty title falls back to the assistant's name, and the markdown signs are stripped, so
    // "## *Hola* `ya`" reads "Hola ya".
    manager->sendAIChatResponseNotification(session, QString(), QStringLiteral("## *Hola* `ya`"));
    // Once the signs and the white space are gone nothing is left of this text, so a general
    // sentence takes its place. The title that was given is kept.
    manager->sendAIChatResponseNotification(session, QStringLiteral("Café"), QStringLiteral("#*`  \n"));
    const auto requests = center.pendingRequests();
    ASSERT_EQ(requests.size(), 2);
    // Two answers in the same conversation get different identifiers, so the second does not
    // replace the first. The shared prefix still ties both to the conversation.
    EXPECT_NE(requests[0].identifier, requests[1].identifier);
    for (const auto& r : requests)
        EXPECT_TRUE(r.identifier.startsWith(QStringLiteral("aichat-") + Text::uuidString(session) + QLatin1Char('-')));
    EXPECT_EQ(requests[0].content.title, QStringLiteral("Asistente Cofrelo"));
    EXPECT_EQ(requests[0].content.body, QStringLiteral("Hola ya"));
    EXPECT_EQ(requests[0].fireDate, Clock::now().addingTimeInterval(0.5));
    EXPECT_EQ(requests[1].content.title, QStringLiteral("Café"));
    EXPECT_EQ(requests[1].content.body, QStringLiteral("Tu consulta financiera ha sido respondida."));
    EXPECT_EQ(requests[1].content.userInfo.value(QStringLiteral("chatSessionId")).toString(), Text::uuidString(session));
    EXPECT_EQ(center.authorizationStatus(), NotificationAuthorization::authorized) << "an undetermined status asks";
}

TEST(NotificationCategoriesTest, FourCategoriesWithTheirTwoButtons)
{
    UserNotificationCenter center;
    testing_support::TestLanguage language;
    NotificationManager manager(center, language);
    manager.setupNotificationCategories();
    const auto categories = center.notificationCategories();
    ASSERT_EQ(categories.size(), 4);
    // The center must hold the list the manager builds, in the same order and with nothing lost.
    EXPECT_EQ(categories, NotificationManager::categories());
    const auto payment = center.category(NotificationCategories::accountPaymentReminder);
    ASSERT_TRUE(payment);
    ASSERT_EQ(payment->actions.size(), 2);
    // The confirm action comes first and the snooze second. Other tests read the confirm title
    // through index 0, so the order is part of what is fixed here.
    EXPECT_EQ(payment->actions[0], (NotificationAction { NotificationActions::confirmAccountPayment, QStringLiteral("Confirmar pago"), QStringLiteral("creditcard.fill") }));
    EXPECT_EQ(payment->actions[1].identifier, NotificationActions::snooze1Hour);
    const auto expense = center.category(NotificationCategories::expenseReminder);
    EXPECT_EQ(expense->actions[0], (NotificationAction { NotificationActions::confirmPayment, QStringLiteral("Confirmar pago"), QStringLiteral("checkmark.circle.fill") }));
    EXPECT_EQ(center.category(NotificationCategories::creditExpenseReminder)->actions[0].title, QStringLiteral("Confirmar cargo"));
    EXPECT_EQ(center.category(NotificationCategories::incomeReminder)->actions[1].title, QStringLiteral("Recordar en 1 hora"));
    // An empty identifier finds no category, so a cut-off reminder, whose category is empty, gets
    // no buttons.
    EXPECT_FALSE(center.category(QString()));
}

} // namespace

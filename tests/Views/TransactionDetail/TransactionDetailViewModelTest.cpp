/*
 * Exercises the detail view model and its header, actions, removal, details and confirmation parts
 * without loading a screen. A test stores a movement, series, purchase or forecast through the
 * fixture, opens a detail on it, alone or with one scheduled occurrence, and reads back what the
 * parts would show. Confirmations start with handleConfirmAction, which confirms at once, raises a
 * dialog or does nothing; a dialog is then answered through confirmToday or the custom date
 * picker. Where saving matters, the record is fetched again through reread() rather than taken
 * from the object in hand.
 */
#include <functional>

#include <gtest/gtest.h>

#include "Language/Currency.h"
#include "Notifications/NotificationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Views/TransactionDetail/DetailFixture.h"
#include "Views/TransactionDetail/TransactionDetailConfirmationController.h"
#include "Views/TransactionDetail/TransactionDetailDatePicker.h"
#include "Views/TransactionDetail/TransactionDetailDetailsController.h"

namespace {

using Badge = TransactionDetailFigures::StatusBadge;

class DetailState : public DetailFixture {
protected:
    // The base set-up comes first, then the base currency is fixed to MXN: a movement without an
    // account falls back to it, and the currency badge tests start from it.
    void SetUp() override
    {
        DetailFixture::SetUp();
        settings.setBaseCurrencyCode(QStringLiteral("MXN"));
    }
    // Keeps the entries whose kind is "button" and skips other kinds in the list. The screen order
    // is preserved, so comparing with a QStringList checks order as well as content.
    static QStringList actions(const TransactionDetailViewModel& vm)
    {
        QStringList out;
        for (const QVariant& b : vm.actions()->actionButtons()) {
            if (b.toMap().value(QStringLiteral("kind")).toString() == QLatin1String("button"))
                out << b.toMap().value(QStringLiteral("action")).toString();
        }
        return out;
    }
};

// The same purchase reads differently by the way it is opened: alone it shows its 12 instalments,
// with an occurrence it shows that instalment's number, day and share, 600 / 12 = 50.
TEST_F(DetailState, AStoredMovementAndAnOccurrenceOpenWithEveryPresentationDown)
{
    auto* tele = purchase(QStringLiteral("Tele"), 600, 12, on(2026, 4, 10));
    auto plain = detail(tele);
    EXPECT_FALSE(plain->occurrence());
    EXPECT_EQ(plain->variableExpense(), nullptr);
    EXPECT_EQ(plain->transaction(), tele);
    EXPECT_EQ(plain->header()->displayTitle(), QStringLiteral("Tele (12 Cuotas)"));
    // The flags are read by name through Qt's property system. An unknown name yields an invalid
    // QVariant, which also converts to false, so a property renamed in its class has to be renamed
    // here too.
    const std::pair<const QObject*, const char*> flags[] = {
        { plain->actions(), "showingEditSheet" },
        { plain->removal(), "showingDeleteConfirmation" },
        { plain->removal(), "showingVariableDeleteAlert" },
        { plain->removal(), "showingInstallmentDeleteOptions" },
        { plain->removal(), "showingStopFixedAlert" },
        { plain->removal()->stopDate(), "showing" },
        { plain->actions(), "showingAdvancePaymentSheet" },
        { plain->confirmation(), "showingConfirmDateDialog" },
        { plain->confirmation(), "showingAdvanceConfirmAlert" },
        { plain->confirmation()->customDate(), "showing" },
    };
    for (const auto& [owner, flag] : flags)
        EXPECT_FALSE(owner->property(flag).toBool()) << owner->metaObject()->className() << "." << flag;

    auto third = detail(tele, occurrenceOf(tele, on(2026, 6, 10), 3));
    ASSERT_TRUE(third->occurrence());
    EXPECT_EQ(third->header()->displayTitle(), QStringLiteral("Tele (Cuota 3/12)"));
    EXPECT_EQ(third->displayDate(), on(2026, 6, 10));
    EXPECT_DOUBLE_EQ(third->displayAmount(), 50);
    // Pending outranks the instalments badge, which the same purchase gets once its occurrence is
    // not waiting.
    EXPECT_EQ(third->header()->statusBadge(), Badge::pending);
    EXPECT_EQ(detail(movement(QStringLiteral("Café"), 45, on(2026, 6, 1)))->header()->displayTitle(), QStringLiteral("Café"));
}

// The screen works on a FinanceTransaction, so a forecast gets a temporary one filled from its own
// fields. That movement belongs to no model context, which is why a save made while the detail is
// open must leave the number of stored movements unchanged.
TEST_F(DetailState, AForecastIsShownThroughAMovementThatIsNeverStored)
{
    auto* card = account(QStringLiteral("Nu"), AccountType::credit, QStringLiteral("USD"));
    VariableRecurringExpense::Params p;
    p.name = QStringLiteral("Luz");
    p.estimatedMonthlyAmount = 420;
    p.account = card;
    p.endDate = on(2026, 12, 1, 0);
    p.hasReminders = true;
    p.recurrenceFrequency = RecurrenceFrequency::biannual;
    auto* luz = add(new VariableRecurringExpense(p));
    // This text matches no movement type; the movement shown must still come out as an expense.
    luz->movementTypeRaw = QStringLiteral("Otra cosa");
    const qsizetype before = storedMovements();
    {
        auto vm = detail(luz);
        const FinanceTransaction* t = vm->transaction();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(vm->kind(), QStringLiteral("forecast"));
        EXPECT_EQ(t->title, QStringLiteral("Luz"));
        EXPECT_DOUBLE_EQ(t->totalAmount, 420);
        EXPECT_EQ(t->type(), TransactionType::expense);
        EXPECT_EQ(t->recurrenceFrequency(), RecurrenceFrequency::biannual);
        EXPECT_EQ(t->endDate, p.endDate);
        EXPECT_TRUE(t->hasReminders);
        // The forecast's frequency is carried over, yet the movement is neither a fixed series nor
        // an instalment purchase, so the rules for those do not apply to it.
        EXPECT_FALSE(t->isFixed);
        EXPECT_EQ(t->installments, 1);
        // No start date: now.
        EXPECT_EQ(t->date, Clock::now());
        EXPECT_EQ(t->modelContext(), nullptr);
        // Its amounts are in the forecast's account currency.
        EXPECT_EQ(vm->effectiveCurrency(), QStringLiteral("USD"));
        EXPECT_FALSE(vm->isPaidThisMonth());
        EXPECT_TRUE(vm->isPendingConfirmation());
        EXPECT_EQ(vm->header()->statusBadge(), Badge::forecast);
        EXPECT_EQ(actions(*vm), (QStringList { QStringLiteral("editForecast"), QStringLiteral("deleteForecast") }));
        // A forecast offers no confirmation.
        vm->confirmation()->handleConfirmAction();
        EXPECT_FALSE(vm->confirmation()->showingAdvanceConfirmAlert() || vm->confirmation()->showingConfirmDateDialog());
        EXPECT_FALSE(vm->confirmation()->confirmPayment(Clock::now()));
        // Saved while the detail and its temporary movement are still alive, when a stray
        // insertion would reach the store. The count after the block also covers the closing of
        // the detail.
        EXPECT_TRUE(context().save());
    }
    EXPECT_EQ(storedMovements(), before);
}

// The account's currency decides how an amount is shown, not the currency of the purchase: the
// flight cost 200 USD but is kept as 3400 pesos in a peso account. Without an account the base
// currency is used.
TEST_F(DetailState, AmountsShowInTheAccountCurrencyAndTheBadgeFollowsTheCurrencies)
{
    auto* mxn = account(QStringLiteral("BBVA"));
    auto* usd = movement(QStringLiteral("Vuelo"), 3400, on(2026, 6, 1), mxn);
    usd->originalCurrency = QStringLiteral("USD");
    usd->originalAmount = 200;
    auto vm = detail(usd);
    // totalAmount is kept in pesos: the figure is shown in pesos, not in dollars.
    EXPECT_EQ(vm->effectiveCurrency(), QStringLiteral("MXN"));
    EXPECT_FALSE(vm->shouldShowCurrencyBadge());

    auto* loose = movement(QStringLiteral("Sin cuenta"), 10, on(2026, 6, 1));
    EXPECT_EQ(detail(loose)->effectiveCurrency(), QStringLiteral("MXN"));
    EXPECT_EQ(detail(loose)->formatCurrency(10), Currency::format(10, QStringLiteral("MXN")));

    // Adding a euro account beside the peso one is enough to bring up the badge, even on a
    // movement shown in the base currency that has nothing to do with that account.
    account(QStringLiteral("Wise"), AccountType::debit, QStringLiteral("EUR"));
    EXPECT_TRUE(detail(loose)->shouldShowCurrencyBadge());
    // The base currency is now EUR while the flight stays in its account's MXN, so its badge shows
    // as well.
    settings.setBaseCurrencyCode(QStringLiteral("EUR"));
    EXPECT_TRUE(detail(usd)->shouldShowCurrencyBadge());
}

// A payment is matched to its occurrence by the day it was scheduled for, not the day it was made.
// A new detail is opened after the payment is stored, so the second look at June starts from the
// new state.
TEST_F(DetailState, PaidThisMonthMatchesTheScheduledDayOfConfirmedOccurrences)
{
    auto* rent = series(QStringLiteral("Renta"), 8000, on(2026, 1, 10));
    const VirtualTransaction june = occurrenceOf(rent, on(2026, 6, 10));
    EXPECT_FALSE(detail(rent, june)->isPaidThisMonth());
    EXPECT_TRUE(detail(rent, june)->isPendingConfirmation());

    // June's rent paid early, on 30 May: June counts as paid, May does not.
    auto* paid = confirmedChild(rent, on(2026, 5, 30), on(2026, 6, 10), 8000);
    auto vm = detail(rent, june);
    EXPECT_TRUE(vm->isPaidThisMonth());
    EXPECT_FALSE(vm->isPendingConfirmation());
    // With June paid, pending no longer holds and the badge falls through to the series' own,
    // recurring.
    EXPECT_EQ(vm->header()->statusBadge(), Badge::recurring);
    EXPECT_TRUE(actions(*vm).contains(QStringLiteral("unpay")));
    EXPECT_FALSE(detail(rent, occurrenceOf(rent, on(2026, 5, 10)))->isPaidThisMonth());
    // The payment's own screen.
    EXPECT_TRUE(detail(paid)->isPaidThisMonth());
    EXPECT_FALSE(detail(paid)->isPendingConfirmation());
}

// The button lists are compared whole, so a button added or moved for one of these kinds has to be
// changed here. The ended series stopped on 1 March, before the pinned June day: it offers resume
// and deleteHistory in place of stop, but still confirm.
TEST_F(DetailState, ActionButtonsFollowTheKindOfMovement)
{
    auto* running = series(QStringLiteral("Gym"), 500, on(2026, 1, 5));
    auto* ended = series(QStringLiteral("Netflix"), 200, on(2025, 1, 5));
    ended->endDate = on(2026, 3, 1, 0);
    auto* tele = purchase(QStringLiteral("Tele"), 600, 12, on(2026, 4, 10));
    auto* cafe = movement(QStringLiteral("Café"), 45, on(2026, 6, 1));
    cafe->requiresManualConfirmation = false;
    EXPECT_EQ(actions(*detail(running)), (QStringList { QStringLiteral("confirm"), QStringLiteral("stop") }));
    EXPECT_EQ(actions(*detail(ended)), (QStringList { QStringLiteral("confirm"), QStringLiteral("resume"), QStringLiteral("deleteHistory") }));
    // The last argument, false, makes this an occurrence that is not waiting. It therefore has no
    // confirm button, and its badge, checked at the end, is the instalments one instead of
    // pending.
    EXPECT_EQ(actions(*detail(tele, occurrenceOf(tele, on(2026, 6, 10), 3, false))),
        (QStringList { QStringLiteral("advance"), QStringLiteral("installmentOptions") }));
    EXPECT_EQ(actions(*detail(cafe)), (QStringList { QStringLiteral("delete") }));
    EXPECT_EQ(detail(tele, occurrenceOf(tele, on(2026, 6, 10), 3, false))->header()->statusBadgeText(), QStringLiteral("12 Cuotas"));
}

// Three occurrences of one series cover the three routes. Tomorrow raises the advance alert and
// yesterday the date dialog, and neither may store a payment before it is answered; today stores
// one straight away. The tomorrow and yesterday details are kept, because the date picker checks
// below continue from their open dialogs.
TEST_F(DetailState, ConfirmRoutingOpensTheRightDialogOrConfirmsAtOnce)
{
    auto* gym = series(QStringLiteral("Gym"), 500, on(2026, 1, 5));
    auto tomorrow = detail(gym, occurrenceOf(gym, on(2026, 6, 16, 0)));
    tomorrow->actions()->runAction(QStringLiteral("confirm"));
    EXPECT_TRUE(tomorrow->confirmation()->showingAdvanceConfirmAlert());
    EXPECT_TRUE(children(gym).isEmpty());

    auto yesterday = detail(gym, occurrenceOf(gym, on(2026, 6, 14)));
    yesterday->confirmation()->handleConfirmAction();
    EXPECT_TRUE(yesterday->confirmation()->showingConfirmDateDialog());
    EXPECT_TRUE(children(gym).isEmpty());

    auto today = detail(gym, occurrenceOf(gym, on(2026, 6, 15, 9)));
    today->confirmation()->handleConfirmAction();
    ASSERT_EQ(children(gym).size(), 1);
    // Confirming today's occurrence keeps its scheduled hour, 9, instead of taking the current
    // noon.
    EXPECT_EQ(children(gym)[0]->date, on(2026, 6, 15, 9));
    EXPECT_FALSE(today->confirmation()->showingConfirmDateDialog() || today->confirmation()->showingAdvanceConfirmAlert());

    // "Personalizar fecha..." presets the scheduled day from the past dialog, today from the advance one.
    yesterday->confirmation()->chooseConfirmationDate();
    EXPECT_TRUE(yesterday->confirmation()->customDate()->isShowing());
    EXPECT_EQ(yesterday->confirmation()->customDate()->date(), on(2026, 6, 14));
    // Closing the picker ends the flow: the dialog it was opened from must not come back.
    yesterday->confirmation()->customDate()->setShowing(false);
    EXPECT_FALSE(yesterday->confirmation()->customDate()->isShowing() || yesterday->confirmation()->showingConfirmDateDialog());
    tomorrow->confirmation()->chooseAdvanceDate();
    EXPECT_EQ(tomorrow->confirmation()->customDate()->date(), Clock::now());
}

// Wording depends on the movement: instalments are titled with the purchase's name, while a single
// purchase on the same card gets the general title. Income is collected ("Cobro"), and a transfer
// is worded as a payment. Messages are matched by their opening words or one fragment, which
// leaves the rest of the text free to change.
TEST_F(DetailState, DialogTextsFitInstalmentsCardsIncomeAndToday)
{
    auto* card = account(QStringLiteral("Nu"), AccountType::credit);
    auto* debit = account(QStringLiteral("BBVA"));
    auto* tele = purchase(QStringLiteral("Tele"), 600, 12, on(2026, 4, 10), card);
    auto past = detail(tele, occurrenceOf(tele, on(2026, 5, 10), 2));
    EXPECT_EQ(past->confirmation()->confirmDateTitle(), QStringLiteral("Tele"));
    EXPECT_TRUE(past->confirmation()->confirmDateMessage().startsWith(QStringLiteral("Confirmarás que esta cuota se cargó a tu tarjeta")));
    auto future = detail(tele, occurrenceOf(tele, on(2026, 7, 10), 4));
    EXPECT_EQ(future->confirmation()->advanceAlertTitle(), QStringLiteral("Tele"));
    // The occurrence falls on 10 July, but the message must name today, the day an advance would
    // be recorded.
    EXPECT_TRUE(future->confirmation()->advanceAlertMessage().contains(QStringLiteral("(15 jun 2026)")))
        << future->confirmation()->advanceAlertMessage().toStdString();

    auto* single = movement(QStringLiteral("Súper"), 900, on(2026, 6, 1), card);
    EXPECT_EQ(detail(single)->confirmation()->confirmDateTitle(), QStringLiteral("Fecha de Confirmación"));
    EXPECT_TRUE(detail(single)->confirmation()->confirmDateMessage().startsWith(QStringLiteral("Confirmarás el desembolso")));
    auto* salary = series(QStringLiteral("Nómina"), 20000, on(2026, 1, 30), debit);
    salary->setType(TransactionType::income);
    EXPECT_EQ(detail(salary, occurrenceOf(salary, on(2026, 6, 30)))->confirmation()->advanceAlertTitle(), QStringLiteral("Anticipar Cobro"));
    EXPECT_TRUE(detail(salary)->confirmation()->confirmDateMessage().startsWith(QStringLiteral("Confirmarás el ingreso")));
    auto* move = movement(QStringLiteral("Ahorro"), 100, on(2026, 7, 1), debit, TransactionType::transfer);
    EXPECT_EQ(detail(move)->confirmation()->advanceAlertTitle(), QStringLiteral("Anticipar Pago"));

    // "Detener desde %@" is not offered for today's occurrence.
    auto* gym = series(QStringLiteral("Gym"), 500, on(2026, 1, 5));
    // Hour 8 is already past at the pinned noon, yet the text stays empty: the occurrence's day
    // counts, not its time.
    EXPECT_TRUE(detail(gym, occurrenceOf(gym, on(2026, 6, 15, 8)))->removal()->stopFromTargetText().isEmpty());
    EXPECT_EQ(detail(gym, occurrenceOf(gym, on(2026, 6, 5)))->removal()->stopFromTargetText(),
        QStringLiteral("Detener desde 5 jun 2026"));
}

// A one-off dated today or earlier is done, whatever an older store kept in its reminder
// switch or a list said of it; one dated later waits, and is confirmed in place.
TEST_F(DetailState, AOneOffIsDoneFromItsDayAndOneAheadIsConfirmedInPlace)
{
    auto* cash = account(QStringLiteral("Efectivo"), AccountType::cash);
    struct Case {
        const char* name;
        Date date;
        bool fromAPendingRow;
        bool waits;
    };
    // "Bought tonight" lies eleven hours ahead and is still done, because the day decides. The two
    // cases opened from a row show that a row cannot make a past purchase wait, nor change one
    // that is ahead.
    const Case cases[] = {
        { "bought this morning", on(2026, 6, 15, 8), false, false },
        { "bought tonight", on(2026, 6, 15, 23), false, false },
        { "bought last week, opened from a row", on(2026, 6, 8), true, false },
        { "due tomorrow", on(2026, 6, 16, 9), false, true },
        { "due next month, opened from a row", on(2026, 7, 3), true, true },
    };
    for (const Case& c : cases) {
        auto* t = movement(QString::fromLatin1(c.name), 85, c.date, cash);
        // Set in all the cases, so that the date alone explains why the reminders row appears or
        // not.
        t->hasReminders = true;
        auto vm = c.fromAPendingRow ? detail(t, occurrenceOf(t, c.date)) : detail(t);
        EXPECT_EQ(vm->isPendingConfirmation(), c.waits) << c.name;
        EXPECT_EQ(vm->header()->statusBadge() == Badge::pending, c.waits) << c.name;
        EXPECT_EQ(actions(*vm).contains(QStringLiteral("confirm")), c.waits) << c.name;
        bool remindersRow = false;
        for (const QVariant& r : vm->details()->detailRows())
            remindersRow = remindersRow || r.toMap().value(QStringLiteral("id")).toString() == QLatin1String("reminders");
        EXPECT_EQ(remindersRow, c.waits) << c.name;
        vm->confirmation()->handleConfirmAction();
        EXPECT_EQ(vm->confirmation()->showingAdvanceConfirmAlert(), c.waits) << c.name;
        // With no alert open, a direct call to confirmPayment must refuse as well, so a finished
        // one-off cannot be confirmed a second time.
        if (!c.waits) {
            EXPECT_FALSE(vm->confirmation()->confirmPayment(Clock::now())) << c.name;
        }
    }

    // Confirmed ahead of its day: the same record, dated now, reminding no more.
    auto* dentist = movement(QStringLiteral("Dentista"), 900, on(2026, 6, 22), cash);
    dentist->hasReminders = true;
    // The one added is the dentist's own record, not yet in this count. Confirming must not bring
    // a further one, as it would for an occurrence of a series, which gets a child.
    const qsizetype before = storedMovements() + 1;
    auto vm = detail(dentist);
    // Scheduled by hand and asserted as pending, so that its absence at the end shows that the
    // confirmation cancelled it.
    notifications.scheduleFinanceNotification(*dentist);
    ASSERT_TRUE(notifications.isPending(NotificationManager::financeIdentifier(dentist->id)));
    vm->confirmation()->handleConfirmAction();
    ASSERT_TRUE(vm->confirmation()->confirmToday());
    EXPECT_EQ(storedMovements(), before);
    EXPECT_TRUE(children(dentist).isEmpty());
    FinanceTransaction* stored = nullptr;
    for (FinanceTransaction* t : reread().fetch<FinanceTransaction>())
        if (t->id == dentist->id)
            stored = t;
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->date, Clock::now());
    EXPECT_FALSE(stored->hasReminders);
    EXPECT_FALSE(notifications.isPending(NotificationManager::financeIdentifier(dentist->id)));
    // The detail that was open during the confirmation has to follow the change; it is not opened
    // again.
    EXPECT_FALSE(vm->isPendingConfirmation());
    EXPECT_FALSE(actions(*vm).contains(QStringLiteral("confirm")));
}

// Opened from its row and confirmed in place on a day of one's choosing, a one-off's detail shows
// the day it now has, not the one of the row it was opened from; each way of confirming alike.
TEST_F(DetailState, AOneOffConfirmedFromItsRowShowsItsNewDay)
{
    auto* cash = account(QStringLiteral("Efectivo"), AccountType::cash);
    // Finds the value of the row with id "date". Without such a row the text is empty and the
    // comparisons below fail.
    const auto dayShown = [](const TransactionDetailViewModel& vm) {
        for (const QVariant& r : vm.details()->detailRows())
            if (r.toMap().value(QStringLiteral("id")).toString() == QLatin1String("date"))
                return r.toMap().value(QStringLiteral("value")).toString();
        return QString();
    };
    struct Case {
        const char* name;
        std::function<bool(TransactionDetailConfirmationController&)> confirm;
        Date day;
    };
    const Date chosen = on(2026, 6, 10, 9);
    // The order in the second case matters: chooseAdvanceDate opens the picker and presets it to
    // now, so the chosen day has to be set after it and before confirmCustomDate reads it.
    const Case cases[] = {
        { "today", [](TransactionDetailConfirmationController& c) { return c.confirmToday(); }, Clock::now() },
        { "on a chosen day",
            [&](TransactionDetailConfirmationController& c) {
                c.chooseAdvanceDate();
                c.customDate()->setDate(chosen);
                return c.confirmCustomDate();
            },
            chosen },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* t = movement(QStringLiteral("Óptica"), 1200, on(2026, 6, 26, 12), cash);
        // The row's occurrence is passed as not waiting and without an instalment number. The
        // alert must open all the same, because the one-off is dated 26 June, ahead of today.
        auto vm = detail(t, occurrenceOf(t, t->date, std::nullopt, false));
        ASSERT_EQ(dayShown(*vm), formattedDate(on(2026, 6, 26, 12), DateTextStyle::Complete));
        vm->confirmation()->handleConfirmAction();
        ASSERT_TRUE(vm->confirmation()->showingAdvanceConfirmAlert());
        ASSERT_TRUE(c.confirm(*vm->confirmation()));
        EXPECT_EQ(dayShown(*vm), formattedDate(c.day, DateTextStyle::Complete));
        // The target day has to leave the row's 26 June too, since the occurrence the detail was
        // opened with still carries the old date.
        EXPECT_EQ(vm->targetOccurrenceDate(), c.day);
        EXPECT_FALSE(vm->isPendingConfirmation());
    }
}

// A one-off confirmed ahead of its day takes the cashback it earned to its new day, in the one
// save of the confirmation; a purchase without one, or whose cashback is gone, is confirmed alike.
TEST_F(DetailState, ConfirmingAOneOffAheadMovesItsCashbackWithIt)
{
    auto* rewards = account(QStringLiteral("Recompensas"));
    auto* oro = account(QStringLiteral("Oro"), AccountType::credit);
    // The card gives cashback in all three cases; whether a purchase earns is switched by its own
    // generatesCashback flag. The cashback is 2 % of 1000, so 20, which is the amount expected at
    // the end.
    oro->hasCashbackEnabled = true;
    oro->cashbackPercentage = 2;
    oro->cashbackDestinationAccountId = rewards->id;
    struct Case {
        const char* name;
        bool earns;
        bool cashbackDeleted;
    };
    const Case cases[] = {
        { "with its cashback", true, false },
        { "on a card without cashback", false, false },
        { "whose cashback was deleted", true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* purchase = movement(QString::fromLatin1(c.name), 1000, on(2026, 6, 22), oro);
        purchase->hasReminders = true;
        purchase->generatesCashback = c.earns;
        engine.automation().handleCashback(purchase, context());
        // The id is copied now, because it is needed later to look for the cashback record, also
        // in the case where that record has been removed.
        const std::optional<QUuid> cashbackId = purchase->linkedCashbackTransactionId.get();
        ASSERT_EQ(cashbackId.has_value(), c.earns);
        if (c.cashbackDeleted)
            context().remove(context().fetchById<FinanceTransaction>(*cashbackId));
        auto vm = detail(purchase);
        vm->confirmation()->handleConfirmAction();
        ASSERT_TRUE(vm->confirmation()->confirmToday());
        // Nothing may be left unsaved: a cashback moved after the save would still show up here as
        // a change.
        EXPECT_FALSE(context().hasChanges());
        ModelContext& file = reread();
        const FinanceTransaction* stored = file.fetchById<FinanceTransaction>(purchase->id);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->date, Clock::now());
        EXPECT_FALSE(stored->hasReminders);
        // No id means there was nothing to look up; with a deleted cashback the lookup itself must
        // come back null. Neither case may keep the purchase from being confirmed, nor bring a
        // cashback into being.
        const FinanceTransaction* cashback = cashbackId ? file.fetchById<FinanceTransaction>(*cashbackId) : nullptr;
        EXPECT_EQ(cashback != nullptr, c.earns && !c.cashbackDeleted);
        if (cashback) {
            EXPECT_EQ(cashback->date, Clock::now());
            EXPECT_EQ(cashback->totalAmount, 20);
        }
    }
}

} // namespace

/*
 * Checks what the detail screen's actions write: confirming and undoing payments, deleting,
 * stopping and resuming. A test builds records with the fixture, opens a view model through
 * detail() and calls its confirmation, removal or actions part. It then compares the file, read
 * through a new context, with the screen's state and with the counters for data changes and
 * account refreshes. The failure tests reopen the store read-only, look their records up again by
 * id and expect memory, file and counters to be as before.
 */
#include <gtest/gtest.h>

#include "Engine/FinanceManager.h"
#include "Notifications/NotificationManager.h"
#include "Platform/Clock.h"
#include "Views/TransactionDetail/DetailFixture.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

class DetailWrites : public DetailFixture {
protected:
    // Returns null once the record is gone from the file. The result lives until the next reread,
    // and stored() and children() trigger one as well.
    FinanceTransaction* find(const QUuid& id)
    {
        for (FinanceTransaction* t : reread().fetch<FinanceTransaction>())
            if (t->id == id)
                return t;
        return nullptr;
    }
    bool stored(const QUuid& id) { return find(id) != nullptr; }
};

TEST_F(DetailWrites, ConfirmingStoresOneOccurrenceWithItsShareOfTheParentAndRefusesADuplicate)
{
    auto* card = account(QStringLiteral("Nu"), AccountType::credit);
    auto* tele = purchase(QStringLiteral("Tele"), 600, 12, on(2026, 4, 10), card);
    // The parent carries foreign-currency figures so that the test can tell which ones are divided
    // among the instalments and which are copied whole.
    tele->originalAmount = 36;
    tele->originalCurrency = QStringLiteral("USD");
    tele->exchangeRateUsed = 16.6667;
    tele->destinationAmount = 600;
    tele->currencyCode = QStringLiteral("MXN");
    auto vm = detail(tele, occurrenceOf(tele, on(2026, 6, 10), 3));
    ASSERT_TRUE(vm->confirmation()->confirmPayment(on(2026, 6, 12)));
    EXPECT_EQ(dataChanges, 1);
    EXPECT_EQ(notifications.accountRefreshCount(), 1);
    const auto stored = children(tele);
    ASSERT_EQ(stored.size(), 1);
    // `c` belongs to the context behind children(), and the find() further down replaces that
    // context, so the checks on `c` have to come before it.
    const FinanceTransaction* c = stored[0];
    EXPECT_EQ(c->title, QStringLiteral("Tele (Cuota 3/12)"));
    // One instalment's share of the price: 600 / 12 = 50.
    EXPECT_DOUBLE_EQ(c->totalAmount, 50);
    EXPECT_EQ(c->date, on(2026, 6, 12));
    // The due day is kept apart from the day of payment, 10 June against 12 June; it is what
    // identifies the occurrence later.
    EXPECT_EQ(c->scheduledDate, on(2026, 6, 10));
    EXPECT_TRUE(c->isConfirmedOccurrence);
    EXPECT_FALSE(c->isFixed);
    EXPECT_EQ(c->installments, 1);
    EXPECT_FALSE(c->hasReminders);
    EXPECT_TRUE(c->generatesCashback);
    EXPECT_EQ(c->account.get()->id, card->id);
    // The original and destination amounts are split like the total, 36 / 12 = 3 and 600 / 12 =
    // 50, while the currency and the rate are carried over unchanged.
    EXPECT_DOUBLE_EQ(*c->originalAmount, 3);
    EXPECT_DOUBLE_EQ(*c->destinationAmount, 50);
    EXPECT_EQ(c->originalCurrency, QStringLiteral("USD"));
    EXPECT_EQ(c->exchangeRateUsed, 16.6667);
    EXPECT_EQ(c->currencyCode, QStringLiteral("MXN"));
    // The parent is not touched.
    EXPECT_EQ(find(tele->id)->installments, 12);
    EXPECT_TRUE(vm->isPaidThisMonth());

    // The same occurrence again, from a second screen: refused.
    auto again = detail(tele, occurrenceOf(tele, on(2026, 6, 10), 3));
    // The payment date differs from the first one, yet the call is refused, so a duplicate is
    // recognised by the occurrence and not by the day it was paid.
    EXPECT_FALSE(again->confirmation()->confirmPayment(Clock::now()));
    EXPECT_FALSE(again->errorMessage().isEmpty());
    EXPECT_EQ(children(tele).size(), 1);

    // Without an occurrence: plain title, the displayed amount, the movement's date.
    auto* gym = series(QStringLiteral("Gym"), 500, on(2026, 1, 5));
    auto plain = detail(gym);
    ASSERT_TRUE(plain->confirmation()->confirmPayment(on(2026, 1, 6)));
    ASSERT_EQ(children(gym).size(), 1);
    EXPECT_EQ(children(gym)[0]->title, QStringLiteral("Gym"));
    EXPECT_DOUBLE_EQ(children(gym)[0]->totalAmount, 500);
    EXPECT_EQ(children(gym)[0]->scheduledDate, on(2026, 1, 5));
}

TEST_F(DetailWrites, ConfirmingBooksTheSameCashbackAsTheEngine)
{
    auto* card = account(QStringLiteral("Oro"), AccountType::credit);
    auto* rewards = account(QStringLiteral("Monedero"), AccountType::cashback);
    card->hasCashbackEnabled = true;
    card->cashbackPercentage = 2;
    card->cashbackDestinationAccountId = rewards->id;
    auto* fromDetail = series(QStringLiteral("Streaming"), 200, on(2026, 3, 5), card);
    // A twin series with the same title, amount, start and card: one is confirmed by the engine
    // and the other by the screen, so any difference comes from the route taken.
    auto* fromEngine = series(QStringLiteral("Streaming"), 200, on(2026, 3, 5), card);
    ASSERT_TRUE(engine.automation().confirmOccurrence(fromEngine, on(2026, 6, 5), on(2026, 6, 6), std::nullopt, context()));
    auto vm = detail(fromDetail, occurrenceOf(fromDetail, on(2026, 6, 5)));
    ASSERT_TRUE(vm->confirmation()->confirmPayment(on(2026, 6, 6)));

    // One look at the file: each series' payment and the cashback it earned.
    ModelContext& stored = reread();
    // Both lookups share the one `stored` context. Calling children() for each series would
    // destroy the first payment before it could be compared with the second.
    const auto paymentOf = [&stored](const FinanceTransaction* parent) -> FinanceTransaction* {
        for (FinanceTransaction* t : stored.fetch<FinanceTransaction>())
            if (t->parentTransactionID == parent->id)
                return t;
        return nullptr;
    };
    // Follows the link from a payment to its cashback, and gives null when there is no payment or
    // no link, which the assertions below turn into a clean stop.
    const auto cashbackOf = [&stored](const FinanceTransaction* paid) -> FinanceTransaction* {
        return paid && paid->linkedCashbackTransactionId ? stored.fetchById<FinanceTransaction>(*paid->linkedCashbackTransactionId)
                                                         : nullptr;
    };
    const FinanceTransaction* engineChild = paymentOf(fromEngine);
    const FinanceTransaction* detailChild = paymentOf(fromDetail);
    ASSERT_TRUE(engineChild && detailChild);
    EXPECT_EQ(detailChild->title, engineChild->title);
    EXPECT_DOUBLE_EQ(detailChild->totalAmount, engineChild->totalAmount);
    EXPECT_EQ(detailChild->scheduledDate, engineChild->scheduledDate);
    const FinanceTransaction* engineCashback = cashbackOf(engineChild);
    const FinanceTransaction* detailCashback = cashbackOf(detailChild);
    ASSERT_TRUE(engineCashback && detailCashback);
    EXPECT_DOUBLE_EQ(detailCashback->totalAmount, engineCashback->totalAmount);
    // The card returns 2 percent of 200, which is 4; this pins the figure itself, as two equal but
    // wrong amounts would pass the comparison above.
    EXPECT_DOUBLE_EQ(detailCashback->totalAmount, 4);
    EXPECT_EQ(detailCashback->account->id, rewards->id);
    EXPECT_EQ(engineCashback->account->id, rewards->id);
}

TEST_F(DetailWrites, AFailedSaveRollsBackShowsTheErrorAndRunsNoFollowUp)
{
    auto* gym = series(QStringLiteral("Gym"), 500, on(2026, 1, 5));
    auto* cafe = movement(QStringLiteral("Café"), 45, on(2026, 6, 1));
    VariableRecurringExpense::Params p;
    p.name = QStringLiteral("Luz");
    auto* luz = add(new VariableRecurringExpense(p));
    // The ids outlive the reopening; the pointers are fetched again afterwards from the new
    // context.
    const QUuid gymId = gym->id;
    const QUuid cafeId = cafe->id;
    reopenReadOnly();
    // Hides the fixture's find() on purpose of scope: this one searches context(), the context the
    // view models write to, where the fixture's version would return records of a separate reread.
    auto find = [this](const QUuid& id) -> FinanceTransaction* {
        for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
            if (t->id == id)
                return t;
        return nullptr;
    };
    gym = find(gymId);
    cafe = find(cafeId);
    // value(0) yields null on an empty list, so a missing forecast is caught by the assertion
    // below.
    luz = context().fetch<VariableRecurringExpense>().value(0);
    ASSERT_TRUE(gym && cafe && luz);

    // Built directly, since detail() would first try to save to the read-only store.
    auto confirm = std::make_unique<TransactionDetailViewModel>(context(), gym, occurrenceOf(gym, on(2026, 6, 5)));
    ServicesLookup::hand(*confirm, engine);
    EXPECT_FALSE(confirm->confirmation()->confirmPayment(Clock::now()));
    EXPECT_FALSE(confirm->errorMessage().isEmpty());
    EXPECT_FALSE(confirm->isDismissed());
    EXPECT_FALSE(confirm->isBusy());

    auto remove = std::make_unique<TransactionDetailViewModel>(context(), cafe);
    ServicesLookup::hand(*remove, engine);
    EXPECT_FALSE(remove->removal()->deleteTransactionRecord());
    EXPECT_FALSE(remove->isDismissed());
    EXPECT_EQ(remove->transaction(), cafe);

    auto stop = std::make_unique<TransactionDetailViewModel>(context(), gym);
    ServicesLookup::hand(*stop, engine);
    EXPECT_FALSE(stop->removal()->stopFromToday());
    // The end date is checked on the object in memory: the failed stop must not leave it changed
    // there.
    EXPECT_FALSE(gym->endDate);
    EXPECT_FALSE(stop->isDismissed());

    auto forecast = std::make_unique<TransactionDetailViewModel>(context(), luz);
    ServicesLookup::hand(*forecast, engine);
    EXPECT_FALSE(forecast->removal()->deleteVariableExpenseRecord());
    EXPECT_FALSE(forecast->isDismissed());
    EXPECT_EQ(context().fetch<VariableRecurringExpense>().size(), 1);

    for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
        EXPECT_FALSE(t->isConfirmedOccurrence);
    // Two movements remain, the gym series and the café: no payment was left behind and nothing
    // was removed.
    EXPECT_EQ(context().fetch<FinanceTransaction>().size(), 2);
    // Listeners and account reminders hear nothing of the four failed attempts.
    EXPECT_EQ(dataChanges, 0);
    EXPECT_EQ(notifications.accountRefreshCount(), 0);
}

TEST_F(DetailWrites, UnpayRemovesThisMonthsPaymentFoundByItsScheduledDay)
{
    auto* rent = series(QStringLiteral("Renta"), 8000, on(2026, 1, 10));
    // June's rent paid on 30 May, May's rent paid on 2 June.
    auto* june = confirmedChild(rent, on(2026, 5, 30), on(2026, 6, 10), 8000);
    // Had the search gone by payment date, this record, paid on 2 June, would be taken for June's.
    // The scheduled day, 10 May, keeps it out.
    auto* may = confirmedChild(rent, on(2026, 6, 2), on(2026, 5, 10), 8000);
    const QUuid juneId = june->id;
    const QUuid mayId = may->id;
    auto vm = detail(rent, occurrenceOf(rent, on(2026, 6, 10)));
    ASSERT_TRUE(vm->confirmation()->unpayThisMonth());
    EXPECT_FALSE(stored(juneId));
    EXPECT_TRUE(stored(mayId));
    // Undoing a payment from the series' screen leaves that screen open, because its subject still
    // exists.
    EXPECT_FALSE(vm->isDismissed());
    EXPECT_FALSE(vm->isPaidThisMonth());
    EXPECT_EQ(dataChanges, 1);
    // Nothing left to unpay in June.
    EXPECT_FALSE(vm->confirmation()->unpayThisMonth());
    // The refused second call does not announce a change, so the count stays at 1.
    EXPECT_EQ(dataChanges, 1);

    // On the payment's own screen: it goes and the screen closes.
    auto own = detail(may);
    // Here the payment is itself the subject, so removing it leaves nothing to show; the series it
    // belongs to is kept.
    ASSERT_TRUE(own->confirmation()->unpayThisMonth());
    EXPECT_FALSE(stored(mayId));
    EXPECT_TRUE(own->isDismissed());
    EXPECT_TRUE(stored(rent->id));
}

TEST_F(DetailWrites, DeletingTakesOccurrencesAdvancesAndCashbackAlongAndCancelsTheirReminders)
{
    // Ahead of the clock, so that it has a reminder to cancel.
    auto* cafe = movement(QStringLiteral("Café"), 45, on(2026, 7, 1));
    auto* cashback = movement(QStringLiteral("Cashback Café"), 1, on(2026, 7, 1));
    cafe->linkedCashbackTransactionId = cashback->id;
    cafe->hasReminders = true;
    notifications.scheduleFinanceNotification(*cafe);
    ASSERT_TRUE(notifications.isPending(NotificationManager::financeIdentifier(cafe->id)));
    // Ids are copied out because the records themselves are deleted before the last checks.
    const QUuid cafeId = cafe->id;
    const QUuid cashbackId = cashback->id;
    auto vm = detail(cafe);
    // The action only opens the confirmation; the record goes when deleteTransactionRecord() is
    // called.
    vm->actions()->runAction(QStringLiteral("delete"));
    EXPECT_TRUE(vm->removal()->showingDeleteConfirmation());
    ASSERT_TRUE(vm->removal()->deleteTransactionRecord());
    EXPECT_FALSE(stored(cafeId));
    EXPECT_FALSE(stored(cashbackId));
    EXPECT_FALSE(notifications.isPending(NotificationManager::financeIdentifier(cafeId)));
    EXPECT_TRUE(vm->isDismissed());
    EXPECT_FALSE(vm->removal()->showingDeleteConfirmation());
    EXPECT_EQ(dataChanges, 1);

    auto* gym = series(QStringLiteral("Gym"), 500, on(2026, 1, 5));
    confirmedChild(gym, on(2026, 5, 5), on(2026, 5, 5), 500);
    auto* tele = purchase(QStringLiteral("Tele"), 600, 12, on(2026, 4, 10));
    confirmedChild(tele, on(2026, 5, 10), on(2026, 5, 10), 50);
    auto* advance = movement(QStringLiteral("Adelanto: Tele"), 100, on(2026, 6, 1));
    // Linked to the purchase but without the confirmed flag, which makes it an advance and not a
    // paid instalment.
    advance->parentTransactionID = tele->id;
    // storedMovements() reads the file, so the setup has to be saved before the starting count is
    // taken.
    saveSetup();
    const qsizetype before = storedMovements();
    // The local name hides the fixture's series() from here to the end of the test.
    auto series = detail(gym);
    EXPECT_TRUE(series->removal()->deleteConfirmationMessage().contains(QStringLiteral("serie")));
    ASSERT_TRUE(series->removal()->deleteTransactionRecord());
    auto bought = detail(tele);
    ASSERT_TRUE(bought->removal()->deleteTransactionRecord());
    // Five records go: the gym series and its payment, then the purchase with its payment and its
    // advance.
    EXPECT_EQ(storedMovements(), before - 5);
}

TEST_F(DetailWrites, KeepingOnlyTheInstalmentsAlreadyDue)
{
    auto* tele = purchase(QStringLiteral("Tele"), 1200, 12, on(2026, 3, 10));
    auto vm = detail(tele);
    vm->actions()->runAction(QStringLiteral("installmentOptions"));
    EXPECT_TRUE(vm->removal()->showingInstallmentDeleteOptions());
    ASSERT_TRUE(vm->removal()->deleteOnlyFuture());
    // By 15 June three instalments of 100 have fallen due, so the purchase shrinks to 3
    // instalments and a total of 300, and the price per month is unchanged.
    EXPECT_EQ(find(tele->id)->installments, 3);
    EXPECT_DOUBLE_EQ(find(tele->id)->totalAmount, 300);
    EXPECT_TRUE(vm->isDismissed());

    // Nothing due yet: the purchase goes.
    auto* fresh = purchase(QStringLiteral("Sala"), 1200, 12, on(2026, 6, 1));
    const QUuid freshId = fresh->id;
    // Bought on 1 June, it has no instalment due by 15 June, so the day of purchase does not count
    // as the first due date. With zero instalments to keep, the whole record is deleted.
    ASSERT_TRUE(detail(fresh)->removal()->deleteOnlyFuture());
    EXPECT_FALSE(stored(freshId));
}

TEST_F(DetailWrites, StoppingStoresTheStartOfTheStopDayAndTheFirstDayAsksToDelete)
{
    auto* gym = series(QStringLiteral("Gym"), 500, on(2026, 1, 5));
    auto vm = detail(gym);
    ASSERT_TRUE(vm->removal()->stopFromToday());
    // The clock stands at noon, but midnight is stored, so the stop day itself is already outside
    // the series.
    EXPECT_EQ(find(gym->id)->endDate, startOf(2026, 6, 15));
    EXPECT_TRUE(vm->isDismissed());
    EXPECT_EQ(dataChanges, 1);
    // Its last occurrence is yesterday's: the figures agree with the engine's end.
    const auto metrics = TransactionDetailFigures::fixedMetrics(*find(gym->id), Clock::now(), Calendar::current());
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->remainingOccurrences, 0);

    auto* yoga = series(QStringLiteral("Yoga"), 300, on(2026, 2, 1));
    auto fromOccurrence = detail(yoga, occurrenceOf(yoga, on(2026, 5, 1)));
    // Stops at the day of the occurrence on screen, 1 May, and not at today's date.
    ASSERT_TRUE(fromOccurrence->removal()->stopFromTarget());
    EXPECT_EQ(find(yoga->id)->endDate, startOf(2026, 5, 1));

    auto* swim = series(QStringLiteral("Natación"), 300, on(2026, 2, 1));
    auto picked = detail(swim, occurrenceOf(swim, on(2026, 4, 1)));
    // The picker opens on the occurrence's own day; nothing is stored until confirmStopDate() is
    // called.
    picked->removal()->chooseStopDate();
    EXPECT_TRUE(picked->removal()->stopDate()->isShowing());
    EXPECT_EQ(picked->removal()->stopDate()->date(), on(2026, 4, 1));
    // An earlier day than the one offered may be picked, and it too is stored as the start of that
    // day.
    picked->removal()->stopDate()->pickDay(2026, 3, 20);
    ASSERT_TRUE(picked->removal()->confirmStopDate());
    EXPECT_EQ(find(swim->id)->endDate, startOf(2026, 3, 20));

    // On the first day nothing of the series is left: the whole-series confirmation opens.
    auto* today = series(QStringLiteral("Hoy"), 100, on(2026, 6, 15, 8));
    auto first = detail(today);
    // The series begins at 08:00 on 15 June and the stop would fall at 00:00 that day, before its
    // first occurrence. The call returns false, stores no end date and leaves the decision to the
    // delete confirmation.
    EXPECT_FALSE(first->removal()->stopFromToday());
    EXPECT_TRUE(first->removal()->showingDeleteConfirmation());
    EXPECT_FALSE(find(today->id)->endDate);
    EXPECT_FALSE(first->isDismissed());
}

TEST_F(DetailWrites, DeletingAForecastRemovesOnlyTheForecast)
{
    VariableRecurringExpense::Params p;
    p.name = QStringLiteral("Luz");
    p.estimatedMonthlyAmount = 420;
    auto* luz = add(new VariableRecurringExpense(p));
    movement(QStringLiteral("Café"), 45, on(2026, 6, 1));
    saveSetup();
    // The café movement makes this count non-zero, so the later comparison would notice if
    // deleting the forecast took movements along.
    const qsizetype before = storedMovements();
    auto vm = detail(luz);
    EXPECT_EQ(vm->removal()->variableDeleteMessage(), QStringLiteral("¿Estás seguro de que deseas eliminar 'Luz'? Esta acción no se puede deshacer."));
    // Only raises the alert; deleteVariableExpenseRecord() does the removal.
    vm->actions()->runAction(QStringLiteral("deleteForecast"));
    EXPECT_TRUE(vm->removal()->showingVariableDeleteAlert());
    ASSERT_TRUE(vm->removal()->deleteVariableExpenseRecord());
    EXPECT_TRUE(reread().fetch<VariableRecurringExpense>().isEmpty());
    EXPECT_EQ(storedMovements(), before);
    EXPECT_TRUE(vm->isDismissed());
    EXPECT_EQ(dataChanges, 1);
}

TEST_F(DetailWrites, ResumingClearsTheEndDate)
{
    auto* netflix = series(QStringLiteral("Netflix"), 200, on(2025, 1, 5));
    netflix->endDate = on(2026, 3, 1, 0);
    auto vm = detail(netflix);
    // Unlike the delete actions, this one writes at once, with no confirmation in between, and the
    // screen stays open on the running series.
    vm->actions()->runAction(QStringLiteral("resume"));
    EXPECT_FALSE(find(netflix->id)->endDate);
    EXPECT_FALSE(vm->isDismissed());
    EXPECT_EQ(dataChanges, 1);
}

TEST_F(DetailWrites, ResumingIsOneSaveAndAFailedOneKeepsTheEndAndShowsTheError)
{
    auto* netflix = series(QStringLiteral("Netflix"), 200, on(2025, 1, 5));
    netflix->endDate = on(2026, 3, 1, 0);
    netflix->hasReminders = true;
    const QUuid id = netflix->id;
    auto vm = detail(netflix);
    // Taken after detail() has saved the setup, so the difference measured below belongs to the
    // resume alone.
    const int refreshes = notifications.accountRefreshCount();
    ASSERT_TRUE(vm->removal()->resumeRecurrence());
    EXPECT_FALSE(find(id)->endDate);
    // Exactly one refresh and one data change: clearing the end date and what follows from it
    // count as a single write, even with reminders switched on.
    EXPECT_EQ(notifications.accountRefreshCount(), refreshes + 1);
    EXPECT_EQ(dataChanges, 1);
    EXPECT_TRUE(vm->errorMessage().isEmpty());

    // Ended again, then the file turns read-only: the save fails, the end stays, nothing follows.
    auto* again = series(QStringLiteral("Spotify"), 120, on(2025, 1, 5));
    again->endDate = on(2026, 3, 1, 0);
    // Kept for finding the series again, as reopenReadOnly() requires records to be fetched anew.
    const QUuid againId = again->id;
    reopenReadOnly();
    FinanceTransaction* reopened = nullptr;
    for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
        if (t->id == againId)
            reopened = t;
    ASSERT_NE(reopened, nullptr);
    auto failing = std::make_unique<TransactionDetailViewModel>(context(), reopened);
    ServicesLookup::hand(*failing, engine);
    EXPECT_FALSE(failing->removal()->resumeRecurrence());
    EXPECT_FALSE(failing->errorMessage().isEmpty());
    // The end date is back on the object in memory, so the screen goes on showing an ended series.
    EXPECT_EQ(reopened->endDate, on(2026, 3, 1, 0));
    // Still the 1 from the first, successful resume; the failed one adds nothing.
    EXPECT_EQ(dataChanges, 1);
    EXPECT_FALSE(failing->isDismissed());
}

TEST_F(DetailWrites, DeletingAnEndedSeriesHistoryTakesItsOccurrencesToo)
{
    auto* gym = series(QStringLiteral("Gym"), 500, on(2026, 1, 5));
    gym->endDate = startOf(2026, 4, 1);
    // A payment from before the end date of 1 April, so it is part of the history that has to go
    // with the series.
    auto* paid = confirmedChild(gym, on(2026, 2, 5), on(2026, 2, 5), 500);
    auto* other = movement(QStringLiteral("Café"), 45, on(2026, 6, 1));
    const QUuid paidId = paid->id;
    const QUuid otherId = other->id;
    auto vm = detail(gym);
    // Leads to the same confirmation and the same delete call as a plain delete, so linked
    // payments go along while the unrelated café movement stays.
    vm->actions()->runAction(QStringLiteral("deleteHistory"));
    ASSERT_TRUE(vm->removal()->showingDeleteConfirmation());
    ASSERT_TRUE(vm->removal()->deleteTransactionRecord());
    EXPECT_FALSE(stored(paidId));
    EXPECT_TRUE(stored(otherId));
    EXPECT_TRUE(vm->isDismissed());
}

} // namespace

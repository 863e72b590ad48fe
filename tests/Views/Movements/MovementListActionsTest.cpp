/*
 * Runs the delete, hide, shorten and confirm actions of the movement list against a real store and
 * checks what was stored. Tests add records through the fixture, save them, and pass an action an
 * OccurrenceRef or open a dialog with a VirtualTransaction. Stored results are read through a
 * fresh context, so a change that stayed in memory does not count as saved. The dataChanges
 * counter and the account refresh count show whether the follow-ups ran: they belong to a
 * successful save, and not to a skipped or failed action.
 */
#include <gtest/gtest.h>

#include "Models/FinanceTransaction.h"
#include "Models/VariableRecurringExpense.h"
#include "Notifications/NotificationManager.h"
#include "Platform/Calendar.h"
#include "Support/EditorFixture.h"
#include "Views/Movements/MovementListActions.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// The list's store actions on a real store; the clock is pinned at 2026-06-15 12:00 in
// Mexico City.
class MovementListActionsTest : public EditorFixture {
protected:
    void SetUp() override
    {
        // Has to come first, as the context and the engine used below belong to the base fixture.
        EditorFixture::SetUp();
        cal = std::make_unique<Calendar>(Calendar::current());
        account = add(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit));
        actions = std::make_unique<MovementListActions>(context());
        // Hands over the engine after construction. A test that builds the actions anew has to
        // repeat this call.
        ServicesLookup::hand(*actions, engine);
    }

    // Fixed to 2026 and dereferenced without a check, so month and day must form a real date. Noon
    // is the default; tests that depend on the time of day pass their own hour.
    Date at(int month, int d, int h = 12) const { return *cal->date(2026, month, d, h); }
    FinanceTransaction* oneOff(const char* title, double amount, Date date)
    {
        return add(new FinanceTransaction(QString::fromUtf8(title), amount, date, TransactionType::expense, nullptr, account));
    }
    // The isFixed flag is what turns a plain movement into a series; its date is the first
    // occurrence.
    FinanceTransaction* series(const char* title, double amount, Date start)
    {
        auto* t = oneOff(title, amount, start);
        t->isFixed = true;
        return t;
    }
    // A purchase in instalments is one record that holds the full total: 600 over 6 instalments is
    // stored as 600, not as 100.
    FinanceTransaction* purchase(double total, int installments, Date start)
    {
        auto* t = oneOff("Pantalla", total, start);
        t->installments = installments;
        return t;
    }
    // Builds the record of an instalment already confirmed. It carries one instalment's amount and
    // points to the parent by id, the link through which deleting the purchase finds it.
    FinanceTransaction* confirmedChild(FinanceTransaction* parent, Date date)
    {
        auto* t = oneOff("Confirmado", parent->installmentAmount(), date);
        t->parentTransactionID = parent->id;
        t->isConfirmedOccurrence = true;
        t->scheduledDate = date;
        return t;
    }
    // Makes the reference as a list row would, through a projected occurrence. Leaving out the
    // instalment number gives a reference that the shortening action has to skip.
    OccurrenceRef ref(FinanceTransaction* record, Date date, std::optional<int> installment = std::nullopt)
    {
        VirtualTransaction v(record, date, installment);
        if (installment)
            v.totalInstallments = record->installments;
        return OccurrenceRef::from(v);
    }
    // The stored state, read through a fresh context.
    QList<FinanceTransaction*> stored() { return reader()->fetch<FinanceTransaction>(); }
    // Returns null when the record is no longer stored, which is how the tests prove a deletion.
    FinanceTransaction* storedById(const QUuid& id)
    {
        for (FinanceTransaction* t : stored())
            if (t->id == id)
                return t;
        return nullptr;
    }
    ModelContext* reader()
    {
        // The context is kept in a member so that it outlives the call and the fetched records can
        // still be read. The next call replaces it, so do not hold records from an earlier read.
        m_reader = freshContext();
        return m_reader.get();
    }

    using Result = MovementListActions::Result;
    std::unique_ptr<Calendar> cal;
    FinanceAccount* account = nullptr;
    std::unique_ptr<MovementListActions> actions;
    std::unique_ptr<ModelContext> m_reader;
};

} // namespace

TEST_F(MovementListActionsTest, HidingAnEstimateHidesItsOwnMonthOnce)
{
    auto* expense = add(new VariableRecurringExpense(QStringLiteral("Luz"), 500));
    saveSetup();
    // The estimate of July, whatever month the dashboard shows.
    VirtualTransaction july(expense, 480, at(7, 1));
    const OccurrenceRef estimate = OccurrenceRef::from(july);
    EXPECT_EQ(actions->hideEstimateMonth(estimate), Result::done);
    // Repeating the action still reports done, but the month is stored once and no second data
    // change is signalled.
    EXPECT_EQ(actions->hideEstimateMonth(estimate), Result::done);
    auto expenses = reader()->fetch<VariableRecurringExpense>();
    ASSERT_EQ(expenses.size(), 1);
    EXPECT_EQ(expenses.first()->hiddenMonths, QStringList { QStringLiteral("2026-07") });
    // The second hide wrote nothing, so nothing followed it.
    EXPECT_EQ(dataChanges, 1);

    // Not an estimate, or an expense gone meanwhile: nothing happens.
    EXPECT_EQ(actions->hideEstimateMonth(ref(oneOff("Café", 40, at(6, 2)), at(6, 2))), Result::skipped);
    OccurrenceRef gone = estimate;
    // A random id matches no stored expense, which stands in for one deleted after the row was
    // drawn.
    gone.variableExpenseId = QUuid::createUuid();
    EXPECT_EQ(actions->hideEstimateMonth(gone), Result::skipped);
    EXPECT_EQ(dataChanges, 1);
}

TEST_F(MovementListActionsTest, DeletingAMovementTakesItsCashbackAndNeverAWholeSeries)
{
    auto* coffee = oneOff("Café", 40, at(6, 2));
    auto* cashback = oneOff("Cashback", 2, at(6, 2));
    // The coffee holds the id of its cashback. Deleting the coffee therefore removes two of the
    // four records, leaving the rent and the taxi.
    coffee->linkedCashbackTransactionId = cashback->id;
    auto* rent = series("Renta", 8000, at(1, 1));
    auto* kept = oneOff("Taxi", 90, at(6, 3));
    saveSetup();
    // Taken before the action, because the setup may already have caused refreshes; just the
    // increase matters.
    const int refreshes = notifications.accountRefreshCount();

    EXPECT_EQ(actions->deleteMovement(ref(coffee, coffee->date)), Result::done);
    EXPECT_EQ(stored().size(), 2);
    EXPECT_EQ(storedById(kept->id)->title, QStringLiteral("Taxi"));
    EXPECT_GT(notifications.accountRefreshCount(), refreshes);
    EXPECT_EQ(dataChanges, 1);

    // A projected line of a series through the plain alert: refused.
    EXPECT_EQ(actions->deleteMovement(ref(rent, at(6, 1))), Result::skipped);
    EXPECT_NE(storedById(rent->id), nullptr);
}

TEST_F(MovementListActionsTest, SeriesOptionsHideOneDayOrStopFromTheOccurrence)
{
    // Starts at 8:00, so the midnight expected for the end date differs both from the occurrence's
    // time and from the default noon.
    auto* gym = series("Gimnasio", 500, at(1, 10, 8));
    saveSetup();
    EXPECT_EQ(actions->hideOccurrenceDay(ref(gym, at(6, 10, 8))), Result::done);
    // The same day twice is stored once, while a different day is appended to the list.
    EXPECT_EQ(actions->hideOccurrenceDay(ref(gym, at(6, 10, 8))), Result::done);
    EXPECT_EQ(storedById(gym->id)->hiddenDates, QStringList { QStringLiteral("2026-06-10") });
    EXPECT_EQ(actions->hideOccurrenceDay(ref(gym, at(7, 10, 8))), Result::done);
    EXPECT_EQ(storedById(gym->id)->hiddenDates, QStringList({ QStringLiteral("2026-06-10"), QStringLiteral("2026-07-10") }));

    // Stop from an occurrence: the end is that day's midnight; the record stays.
    EXPECT_EQ(actions->endSeries(ref(gym, at(5, 10, 8))), Result::done);
    // Midnight lies before the 8:00 occurrence of 10 May, so that occurrence is cut off too and 10
    // April is the last one before the end.
    EXPECT_EQ(storedById(gym->id)->endDate, cal->startOfDay(at(5, 10)));
    // Stopping on the first day leaves a series without occurrences, still stored.
    EXPECT_EQ(actions->endSeries(ref(gym, at(1, 10, 8))), Result::done);
    EXPECT_EQ(storedById(gym->id)->endDate, cal->startOfDay(at(1, 10)));

    // An occurrence dated before the series starts deletes the series.
    auto* later = series("Clases", 300, at(8, 1));
    saveSetup();
    EXPECT_EQ(actions->endSeries(ref(later, at(7, 1))), Result::done);
    EXPECT_EQ(storedById(later->id), nullptr);
}

TEST_F(MovementListActionsTest, InstalmentOptionsDeleteOrShortenThePurchase)
{
    // Six instalments of 100 each. The first is also present as a confirmed record of its own.
    auto* tv = purchase(600, 6, at(1, 5));
    auto* paid = confirmedChild(tv, at(1, 5));
    saveSetup();

    // Stopping from the third instalment keeps two, so the total falls with the count: 2 x 100 =
    // 200. Changing the count alone would raise each instalment to 300.
    EXPECT_EQ(actions->truncateInstallments(ref(tv, at(3, 5), 3)), Result::done);
    const FinanceTransaction* shortened = storedById(tv->id);
    ASSERT_NE(shortened, nullptr);
    EXPECT_EQ(shortened->installments, 2);
    EXPECT_DOUBLE_EQ(shortened->totalAmount, 200);
    // Without an instalment number nothing happens.
    EXPECT_EQ(actions->truncateInstallments(ref(tv, at(3, 5))), Result::skipped);

    // From the first instalment: the purchase goes, with its confirmed instalments.
    EXPECT_EQ(actions->truncateInstallments(ref(tv, at(1, 5), 1)), Result::done);
    EXPECT_EQ(storedById(tv->id), nullptr);
    EXPECT_EQ(storedById(paid->id), nullptr);

    auto* phone = purchase(1200, 12, at(2, 1));
    auto* phonePaid = confirmedChild(phone, at(2, 1));
    auto* other = oneOff("Otro", 5, at(2, 1));
    saveSetup();
    // Deletes the whole purchase although the reference names the third instalment. The confirmed
    // child goes along, and the unrelated movement of the same day stays.
    EXPECT_EQ(actions->deletePurchase(ref(phone, at(4, 1), 3)), Result::done);
    EXPECT_EQ(storedById(phone->id), nullptr);
    EXPECT_EQ(storedById(phonePaid->id), nullptr);
    EXPECT_NE(storedById(other->id), nullptr);
}

TEST_F(MovementListActionsTest, ReceiptDeletionTakesEveryStoredLineOfTheReceiptButNoSeries)
{
    const QUuid receipt = QUuid::createUuid();
    // A receipt has no record of its own: lines belong together through the shared ticketID. The
    // lambda gives each line that id and the store name.
    const auto line = [&](const char* title, Date date, TransactionType type = TransactionType::expense) {
        auto* t = oneOff(title, 10, date);
        t->setType(type);
        t->ticketID = receipt;
        t->ticketStoreName = QStringLiteral("Soriana");
        return t;
    };
    line("Leche", at(6, 12));
    line("Pan", at(6, 12));
    line("Reembolso", at(6, 12), TransactionType::income); // kept out of the list by a type filter
    line("Huevo", at(6, 11));                               // another day's group
    auto* subscription = series("Club", 99, at(6, 12));
    // The series shares the receipt's id but is neither counted nor deleted, which is why the
    // message below says 4 and not 5.
    subscription->ticketID = receipt;
    oneOff("Taxi", 90, at(6, 12));
    saveSetup();

    // The alert counts what will be deleted.
    actions->requestTicketDelete(receipt, QStringLiteral("Soriana"), {});
    EXPECT_TRUE(actions->showingTicketDeleteAlert());
    EXPECT_EQ(actions->ticketAlertMessage(),
        QStringLiteral("¿Estás seguro de que deseas eliminar el ticket \"Soriana\" y sus 4 artículos asociados? Esta acción no se puede deshacer."));

    EXPECT_TRUE(actions->deleteSelectedTicket());
    EXPECT_FALSE(actions->showingTicketDeleteAlert());
    EXPECT_TRUE(actions->hasTicketToDelete()); // the payload stays
    QStringList left;
    for (FinanceTransaction* t : stored())
        left.append(t->title);
    // What remains is the series with the receipt's id and the movement without one.
    EXPECT_EQ(left, QStringList({ QStringLiteral("Club"), QStringLiteral("Taxi") }));
    EXPECT_EQ(dataChanges, 1);
    // Nothing left to delete: no save, no follow-ups.
    EXPECT_EQ(actions->deleteTicket(receipt), Result::skipped);
    EXPECT_EQ(dataChanges, 1);
}

TEST_F(MovementListActionsTest, ConfirmingOnAChosenDateBooksOnceWithTheParentAndScheduledDay)
{
    auto* rent = series("Renta", 8000, at(1, 1, 9));
    saveSetup();
    VirtualTransaction pending(rent, at(6, 1, 9), std::nullopt, true);
    actions->requestCustomDate(pending);
    EXPECT_TRUE(actions->showingCustomDatePicker());
    EXPECT_EQ(actions->customConfirmationDate(), at(6, 1, 9)); // opens on the occurrence's own day
    // Changes the day and keeps the hour: 1 June 9:00 becomes 3 June 9:00. Dropping the time would
    // alter where the booking sorts within its day.
    actions->pickCustomDay(3);
    EXPECT_EQ(actions->customConfirmationDate(), at(6, 3, 9)); // the time of day stays
    EXPECT_TRUE(actions->confirmCustomDate());
    EXPECT_FALSE(actions->showingCustomDatePicker());
    EXPECT_FALSE(actions->hasPendingForCustomDate());

    // The confirmed flag tells the new record apart from the series, which stays in the store
    // unchanged.
    FinanceTransaction* booked = nullptr;
    for (FinanceTransaction* t : stored())
        if (t->isConfirmedOccurrence)
            booked = t;
    ASSERT_NE(booked, nullptr);
    EXPECT_EQ(booked->date, at(6, 3, 9));
    EXPECT_EQ(booked->parentTransactionID, rent->id);
    // The booking keeps two dates: the chosen 3 June as its date and the original 1 June as the
    // scheduled day, which ties it to its occurrence.
    EXPECT_EQ(booked->scheduledDate, at(6, 1, 9));
    EXPECT_DOUBLE_EQ(booked->totalAmount, 8000);
    EXPECT_EQ(dataChanges, 1);

    // The same occurrence again: refused, nothing booked.
    EXPECT_EQ(actions->confirmOnDate(OccurrenceRef::from(pending), at(6, 5)), Result::skipped);
    EXPECT_FALSE(actions->errorMessage().isEmpty());
    EXPECT_EQ(stored().size(), 2);

    // Cancel and confirm without a held occurrence book nothing.
    actions->requestCustomDate(VirtualTransaction(rent, at(7, 1, 9), std::nullopt, true));
    // Cancelling drops the held occurrence, unlike closing the picker through its setter below. A
    // confirmation afterwards has nothing to book and returns false.
    actions->cancelCustomDate();
    EXPECT_FALSE(actions->showingCustomDatePicker());
    EXPECT_FALSE(actions->confirmCustomDate());
    EXPECT_EQ(stored().size(), 2);

    // A swipe-down keeps the occurrence; the next opening replaces it and its date.
    actions->requestCustomDate(VirtualTransaction(rent, at(7, 1, 9), std::nullopt, true));
    actions->setShowingCustomDatePicker(false);
    EXPECT_TRUE(actions->hasPendingForCustomDate());
    actions->requestCustomDate(VirtualTransaction(rent, at(8, 1, 9), std::nullopt, true));
    EXPECT_EQ(actions->customConfirmationDate(), at(8, 1, 9));
    EXPECT_TRUE(actions->confirmCustomDate());
    // The series, the June booking and the August booking. The July occurrence that was swiped
    // away was replaced before the confirmation, so it is not booked.
    EXPECT_EQ(stored().size(), 3);
}

TEST_F(MovementListActionsTest, ARecordDeletedMeanwhileIsSkipped)
{
    auto* coffee = oneOff("Café", 40, at(6, 2));
    auto* gym = series("Gimnasio", 500, at(1, 10));
    saveSetup();
    // The row and the reference are made while the records still exist, as a list drawn before the
    // deletion would hold them.
    VirtualTransaction row(coffee, coffee->date, std::nullopt);
    actions->requestDelete(row);
    VirtualTransaction gymLine(gym, at(6, 10), std::nullopt);
    const OccurrenceRef gymRef = OccurrenceRef::from(gymLine);
    context().remove(coffee);
    context().remove(gym);
    // Saves the removals directly, past the actions, so the data change count is still zero when
    // the checks start.
    saveSetup();

    // The open alert still holds the coffee's occurrence; confirming it looks for the record,
    // finds none and returns false.
    EXPECT_FALSE(actions->confirmDeleteAlert());
    EXPECT_EQ(actions->hideOccurrenceDay(gymRef), Result::skipped);
    EXPECT_EQ(actions->endSeries(gymRef), Result::skipped);
    EXPECT_EQ(actions->confirmOnDate(gymRef, at(6, 10)), Result::skipped);
    EXPECT_EQ(dataChanges, 0);
}

// Runs each storing action on a store that refuses writes. Each one must report the failure, show
// the message and leave the records in memory as they were.
TEST_F(MovementListActionsTest, AFailedSaveRollsBackShowsAnErrorAndRunsNoFollowUps)
{
    oneOff("Café", 40, at(6, 2));
    series("Gimnasio", 500, at(1, 10));
    purchase(600, 6, at(1, 5));
    add(new VariableRecurringExpense(QStringLiteral("Luz"), 500));
    reopenReadOnly();
    // Built again on the context in use after reopening, with the engine handed over once more.
    // The records are looked up by title below for the same reason.
    actions = std::make_unique<MovementListActions>(context());
    ServicesLookup::hand(*actions, engine);
    const auto find = [&](const char* title) {
        for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
            if (t->title == QString::fromUtf8(title))
                return t;
        // The cast gives both returns of the lambda the same type. A bare nullptr would have a
        // type of its own and the return type could not be deduced.
        return static_cast<FinanceTransaction*>(nullptr);
    };
    FinanceTransaction* coffee = find("Café");
    FinanceTransaction* gym = find("Gimnasio");
    FinanceTransaction* tv = find("Pantalla");
    ASSERT_TRUE(coffee && gym && tv);
    const int refreshes = notifications.accountRefreshCount();

    // Stored as callables so that each action runs inside the loop, after the previous error was
    // cleared. Several share the same record, so a change left behind by one would disturb the
    // next.
    const std::vector<std::pair<const char*, std::function<Result()>>> attempts {
        { "delete", [&] { return actions->deleteMovement(ref(coffee, coffee->date)); } },
        { "hide a day", [&] { return actions->hideOccurrenceDay(ref(gym, at(6, 10))); } },
        { "end a series", [&] { return actions->endSeries(ref(gym, at(6, 10))); } },
        { "shorten", [&] { return actions->truncateInstallments(ref(tv, at(3, 5), 3)); } },
        { "delete a purchase", [&] { return actions->deletePurchase(ref(tv, at(3, 5), 3)); } },
        { "hide an estimate", [&] {
             return actions->hideEstimateMonth(OccurrenceRef::from(
                 VirtualTransaction(context().fetch<VariableRecurringExpense>().first(), 500, at(6, 1))));
         } },
        { "confirm", [&] { return actions->confirmOnDate(ref(gym, at(6, 10)), at(6, 11)); } },
    };
    for (const auto& [name, attempt] : attempts) {
        // Without this the message of the previous attempt would satisfy the check even if the
        // current one set none.
        actions->clearError();
        EXPECT_EQ(attempt(), Result::failed) << name;
        EXPECT_EQ(actions->errorMessage(), QStringLiteral("No se pudieron guardar los cambios. Inténtalo de nuevo.")) << name;
        // A pending change that survived the failure could be written by a later, unrelated save.
        EXPECT_FALSE(context().hasChanges()) << name;
    }
    // Rolled back in memory too.
    EXPECT_FALSE(coffee->isMarkedDeleted());
    EXPECT_FALSE(gym->hiddenDates.has_value());
    EXPECT_FALSE(gym->endDate.has_value());
    EXPECT_EQ(tv->installments, 6);
    // The three movements of the setup: the deletions were undone and the booking tried by the
    // confirmation is gone as well.
    EXPECT_EQ(context().fetch<FinanceTransaction>().size(), 3);
    EXPECT_EQ(dataChanges, 0);
    EXPECT_EQ(notifications.accountRefreshCount(), refreshes);
}

TEST_F(MovementListActionsTest, RowMenusRaiseTheDialogOfTheMovementsKind)
{
    auto* coffee = oneOff("Café", 40, at(6, 2));
    auto* gym = series("Gimnasio", 500, at(1, 10));
    // The two kinds overlap here, and being a series decides. Testing the instalment count first
    // would offer the purchase options for the gym.
    gym->installments = 3; // a series with an instalment count is still a series
    auto* tv = purchase(600, 6, at(1, 5));
    auto* expense = add(new VariableRecurringExpense(QStringLiteral("Luz"), 500));
    using Dialog = MovementListActions::DeleteDialog;
    VirtualTransaction estimate(expense, 500, at(6, 1));
    VirtualTransaction tvLine(tv, at(3, 5), 3);
    // Set by hand because this occurrence is built directly and not through ref, which fills in
    // the count.
    tvLine.totalInstallments = 6;
    const struct {
        VirtualTransaction occurrence;
        Dialog dialog;
        const char* title;
    } cases[] = {
        { VirtualTransaction(coffee, coffee->date, std::nullopt), Dialog::movement, "Eliminar Movimiento" },
        { estimate, Dialog::movement, "Ocultar Previsión" },
        { VirtualTransaction(gym, at(6, 10), std::nullopt), Dialog::fixedOptions, "Eliminar Movimiento" },
        { tvLine, Dialog::installmentOptions, "Eliminar Movimiento" },
        // A receipt line that is a purchase's projected line (no instalment numbers on it).
        { VirtualTransaction(tv, at(3, 5), std::nullopt), Dialog::installmentOptions, "Eliminar Movimiento" },
    };
    for (const auto& c : cases) {
        // Closes the dialog of the previous case. Otherwise its flag would still be set and the
        // checks that exactly one dialog is open would fail.
        actions->dismissAll();
        actions->requestDelete(c.occurrence);
        EXPECT_EQ(actions->showingDeleteConfirmation(), c.dialog == Dialog::movement) << c.occurrence.title.toStdString();
        EXPECT_EQ(actions->showingFixedOptions(), c.dialog == Dialog::fixedOptions) << c.occurrence.title.toStdString();
        EXPECT_EQ(actions->showingInstallmentOptions(), c.dialog == Dialog::installmentOptions) << c.occurrence.title.toStdString();
        EXPECT_EQ(actions->deleteAlertTitle(), QString::fromUtf8(c.title));
    }
    // The return to the root closes the dialogs and keeps the payload.
    actions->dismissAll();
    EXPECT_FALSE(actions->showingInstallmentOptions());
    EXPECT_TRUE(actions->hasTransactionToDelete());
    // Cancelling the alert changes nothing in the store.
    saveSetup();
    actions->requestDelete(VirtualTransaction(coffee, coffee->date, std::nullopt));
    actions->setShowingDeleteConfirmation(false);
    // Coffee, gym and purchase. The variable expense is a different record type and is not part of
    // this fetch.
    EXPECT_EQ(stored().size(), 3);
}

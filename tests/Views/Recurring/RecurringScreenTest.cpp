/*
 * Drives the recurring screen through RecurringTransactionsViewModel and its list, presentation
 * and layout controllers, and then through the real QML loaded into a window. A test usually seeds
 * records with the fixture, calls open(), acts on a controller and checks three things: the
 * controller's state, the records read back from the store, and dataChanges, which counts the
 * changes the screen announces. Deletions invalidate record pointers, so ids are copied before the
 * action and looked up afterwards. The expected dates and counts take 15 June 2026 as today.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include "Intents/FinanceIntentDonationManager.h"
#include "Notifications/NotificationManager.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Text.h"
#include "Support/QmlTesting.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Recurring/RecurringFixture.h"
#include "Views/Recurring/RecurringScreenContext.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ShellNotifications.h"
#include "Views/TransactionDetail/TransactionDetailRemovalController.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

class RecurringScreenTest : public RecurringFixture {
protected:
    // The presentation controller takes records by the text form of their id, as QML would pass
    // it, so the tests convert in one place.
    static QString id(const FinanceTransaction* t) { return Text::uuidString(t->id); }
    static QString id(const VariableRecurringExpense* v) { return Text::uuidString(v->id); }
    // Hands the model and size over as initial properties, so bindings have them from the start.
    // The load check does not stop the test, and callers still have to check that the root object
    // is an item. The result owns that object and must outlive its use.
    static testing_support::QmlLoadResult loadScreen(RecurringTransactionsViewModel* model, int width, int height)
    {
        auto loaded = testing_support::loadQml(QStringLiteral("Recurring/RecurringTransactionsView.qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(model) }, { QStringLiteral("width"), width },
                { QStringLiteral("height"), height } });
        EXPECT_QML_LOADS_CLEANLY(loaded);
        return loaded;
    }
};

TEST_F(RecurringScreenTest, SectionsFollowScopeFilterAndTheLongTermSetting)
{
    series("Sueldo", 20000, at(2026, 1, 1), RecurrenceFrequency::monthly, std::nullopt, TransactionType::income);
    series("Renta", 1000, at(2026, 1, 5), RecurrenceFrequency::monthly);
    series("Seguro", 1200, at(2026, 3, 5), RecurrenceFrequency::annual);
    purchase("TV", 1200, 12, at(2026, 3, 10));
    variable("Luz", 500);
    variable("Propinas", 800, TransactionType::income);
    auto vm = open();
    RecurringListController& list = *vm->list();
    // The annual insurance is a provision card here rather than an expense, because the monthly
    // scope with the long-term setting on shows yearly costs by their monthly share.
    EXPECT_EQ(list.sectionKeys(), (QStringList { "incomes", "expenses", "provision", "installments" }));
    EXPECT_TRUE(list.showsVariableSection());
    EXPECT_FALSE(list.showsEmptyState());
    // Card 2 is the provision: 1200 / 12 = 100.
    EXPECT_EQ(list.sectionCards().at(2).toMap().value("totalText").toString(), money(100));
    // Incomes, a divider, then expenses.
    EXPECT_EQ(vm->variableRows()->column("groupHeader"), (QVariantList { "income", "expense" }));
    // The divider sits above the first expense and not above the first income, so it appears just
    // where the two groups meet.
    EXPECT_EQ(vm->variableRows()->column("dividerBefore"), (QVariantList { false, true }));

    // Provision and instalments hold expenses, so the income filter removes them along with the
    // expense card.
    vm->setSelectedFilter(TransactionType::income);
    EXPECT_EQ(list.sectionKeys(), QStringList { "incomes" });
    EXPECT_EQ(vm->variableRows()->column("groupHeader"), QVariantList { "income" });
    vm->setSelectedFilter(TransactionType::expense);
    EXPECT_EQ(list.sectionKeys(), (QStringList { "expenses", "provision", "installments" }));
    // Variable items are incomes or expenses, so a transfer filter leaves that section nothing to
    // show and it disappears entirely.
    vm->setSelectedFilter(TransactionType::transfer);
    EXPECT_FALSE(list.showsVariableSection());
    vm->setSelectedFilter(std::nullopt);

    // Switching the setting off drops the provision card and leaves the other three as they were.
    vm->setIncludeLongTermInMonthly(false);
    EXPECT_EQ(list.sectionKeys(), (QStringList { "incomes", "expenses", "installments" }));

    // A search that matches nothing: no card, no empty state, the variable section says so.
    vm->setSearchText(QStringLiteral("zzz"));
    EXPECT_TRUE(list.sectionKeys().isEmpty());
    EXPECT_FALSE(list.showsEmptyState());
    EXPECT_EQ(list.variableEmptyText(), QStringLiteral("No hay resultados"));
    // The search is cleared before the scope changes; otherwise the next checks would see an empty
    // list for the wrong reason.
    vm->setSearchText({});

    vm->setScope(RecurringScope::longTerm);
    // Only the annual insurance is long term here. Its card reuses the "expenses" key under
    // another title and sums the full 1200 instead of the monthly 100.
    EXPECT_EQ(list.sectionKeys(), QStringList { "expenses" });
    EXPECT_EQ(list.sectionCards().first().toMap().value("title").toString(), QStringLiteral("Gastos a Largo Plazo"));
    EXPECT_EQ(list.sectionCards().first().toMap().value("totalText").toString(), money(1200));
    EXPECT_FALSE(list.showsVariableSection());
    vm->setSearchText(QStringLiteral("zzz"));
    // The insurance still exists in this scope, so a search that hides it does not bring up the
    // invitation to add a first item.
    EXPECT_FALSE(list.showsEmptyState());
}

TEST_F(RecurringScreenTest, EmptyStateConditions)
{
    {
        // The blocks in this test end each view model before more records are added and the next
        // one is opened, so every model starts from the records of its own stage.
        auto vm = open();
        RecurringListController& list = *vm->list();
        // With no records at all both scopes are empty, and the scope alone decides title, symbol
        // and button text.
        EXPECT_TRUE(list.showsEmptyState());
        EXPECT_EQ(list.emptyTitle(), QStringLiteral("Sin movimientos recurrentes"));
        EXPECT_EQ(list.emptySymbol(), QStringLiteral("arrow.2.squarepath"));
        EXPECT_EQ(list.emptyButtonText(), QStringLiteral("Agregar Recurrente"));
        EXPECT_EQ(list.variableEmptyText(), QStringLiteral("Sin movimientos variables registrados"));
        vm->setScope(RecurringScope::longTerm);
        EXPECT_EQ(list.emptyTitle(), QStringLiteral("Sin gastos a largo plazo"));
        EXPECT_EQ(list.emptySymbol(), QStringLiteral("calendar.badge.clock"));
        EXPECT_EQ(list.emptyButtonText(), QStringLiteral("Agregar Gasto a Largo Plazo"));
        // The button raises the new-item editor.
        vm->presentation()->setShowingAddTransaction(true);
        EXPECT_NE(vm->presentation()->newItemEditor(), nullptr);
    }
    // Only long-term expenses: they hold the monthly empty state back while one passes the filters.
    series("Seguro", 1200, at(2026, 3, 5), RecurrenceFrequency::annual);
    // The annual income shows that just expenses hold the empty state back: it is still stored
    // when the state appears below, both under the search and with the setting off.
    series("Bono", 5000, at(2026, 3, 5), RecurrenceFrequency::annual, std::nullopt, TransactionType::income);
    {
        auto vm = open();
        EXPECT_FALSE(vm->list()->showsEmptyState());
        vm->setSearchText(QStringLiteral("zzz"));
        // This differs from a search over monthly items, which never brings up the empty state in
        // the sections test. Here nothing monthly exists, and the one long-term expense stops
        // counting once the search rejects it.
        EXPECT_TRUE(vm->list()->showsEmptyState());
        vm->setSearchText({});
        vm->setIncludeLongTermInMonthly(false);
        EXPECT_TRUE(vm->list()->showsEmptyState());
    }
    // A variable item alone, or a purchase alone, is something to list.
    settings.setIncludeLongTermInRecurringMonthly(true);
    variable("Luz", 500);
    EXPECT_FALSE(open()->list()->showsEmptyState());
}

TEST_F(RecurringScreenTest, NewItemPresetsAndResetToRoot)
{
    auto* rent = series("Renta", 1000, at(2026, 1, 5), RecurrenceFrequency::monthly);
    auto* purchaseItem = purchase("TV", 1200, 12, at(2026, 3, 10));
    auto* luz = variable("Luz", 500);
    auto vm = open();
    RecurringPresentationController& p = *vm->presentation();
    // Raising the flag builds the editor, and its presets are read from scope and filter at that
    // moment. No filter gives an expense, the monthly scope a monthly frequency.
    p.setShowingAddTransaction(true);
    auto* editor = qobject_cast<AddTransactionViewModel*>(p.newItemEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->type, TransactionType::expense);
    EXPECT_TRUE(editor->isFixed);
    EXPECT_EQ(editor->recurrenceFrequency, RecurrenceFrequency(RecurrenceFrequency::monthly));
    // The identity joins the scope's name and the filter, with "all" for no filter, so a change of
    // either gives a different identity.
    EXPECT_EQ(p.newItemIdentity(), QStringLiteral("recurring_add_Mensuales_all"));
    // Closing first matters: the next opening has to build a fresh editor with the presets of the
    // new scope and filter.
    p.closeNewItemEditor();
    EXPECT_EQ(p.newItemEditor(), nullptr);

    vm->setScope(RecurringScope::longTerm);
    vm->setSelectedFilter(TransactionType::income);
    p.setShowingAddTransaction(true);
    editor = qobject_cast<AddTransactionViewModel*>(p.newItemEditor());
    ASSERT_NE(editor, nullptr);
    // The filter decides the type and the scope the frequency, each on its own: income from one,
    // annual from the other.
    EXPECT_EQ(editor->type, TransactionType::income);
    EXPECT_EQ(editor->recurrenceFrequency, RecurrenceFrequency(RecurrenceFrequency::annual));
    EXPECT_EQ(p.newItemIdentity(), QStringLiteral("recurring_add_A largo plazo_Ingreso"));

    // Rows and menus only set the presentation state.
    p.openTransaction(id(rent));
    EXPECT_EQ(p.selectedTransaction(), rent);
    EXPECT_NE(p.detail(), nullptr);
    p.editVariable(id(luz));
    EXPECT_NE(p.variableEditor(), nullptr);
    p.advance(id(purchaseItem));
    EXPECT_NE(p.advancePayment(), nullptr);
    // A purchase in instalments leads to a choice between cutting it and deleting it, not to the
    // plain alert that a series gets.
    p.requestDelete(id(purchaseItem));
    EXPECT_TRUE(p.showingInstallmentOptions());
    p.setShowingAddVariable(true);
    vm->layout()->setWhiteSectionExpanded(true);
    vm->setSearchText(QStringLiteral("ren"));

    // The checks follow at once, without running the event loop, so the reset has to happen while
    // the notification is being posted. The editor opened in the long-term scope is still up and
    // must go as well.
    board.post(Notification { ShellNotifications::resetRecurringToRoot, {}, {} });
    EXPECT_EQ(p.selectedTransaction(), nullptr);
    EXPECT_EQ(p.detail(), nullptr);
    EXPECT_EQ(p.variableEditor(), nullptr);
    EXPECT_EQ(p.advancePayment(), nullptr);
    EXPECT_EQ(p.newItemEditor(), nullptr);
    EXPECT_FALSE(p.showingAddTransaction());
    EXPECT_FALSE(p.showingAddVariable());
    EXPECT_FALSE(vm->layout()->isWhiteSectionExpanded());
    EXPECT_FALSE(vm->layout()->isSearchFocused());
    EXPECT_TRUE(vm->searchText().isEmpty());
    // Scope, filters and the confirmation stay.
    EXPECT_EQ(vm->scope(), RecurringScope::longTerm);
    EXPECT_EQ(vm->selectedFilter(), TransactionType::income);
    EXPECT_TRUE(p.showingInstallmentOptions());
    EXPECT_EQ(p.transactionToDelete(), purchaseItem);
}

TEST_F(RecurringScreenTest, ConfirmationTexts)
{
    auto* rent = series("Renta", 1000, at(2026, 1, 5), RecurrenceFrequency::monthly);
    // The percent sign in this name, and the "%@" in the next, would be damaged if the name were
    // treated as part of a format pattern. Both have to come out letter for letter.
    auto* once = add(new FinanceTransaction(QStringLiteral("100% café"), 50, at(2026, 6, 1), TransactionType::expense, nullptr, pesos));
    auto* luz = variable("Luz %@", 500);
    auto vm = open();
    RecurringPresentationController& p = *vm->presentation();
    p.requestDelete(id(rent));
    EXPECT_TRUE(p.showingTransactionDeleteAlert());
    // A repeating series is stopped from today on, while the one-off item below is deleted
    // outright; title and button follow the kind of record.
    EXPECT_EQ(p.transactionAlertTitle(), QStringLiteral("Detener Movimiento Recurrente"));
    EXPECT_EQ(p.transactionAlertButton(), QStringLiteral("Detener futuros a partir de hoy"));
    p.dismissConfirmations();
    // The previous question was dismissed first, so these texts can only come from the new
    // request.
    p.requestDelete(id(once));
    EXPECT_EQ(p.transactionAlertTitle(), QStringLiteral("Eliminar Movimiento"));
    EXPECT_EQ(p.transactionAlertMessage(),
        QStringLiteral("¿Estás seguro de que deseas eliminar '100% café'? Esta acción no se puede deshacer."));
    EXPECT_EQ(p.transactionAlertButton(), QStringLiteral("Eliminar"));
    p.requestVariableDelete(id(luz));
    EXPECT_EQ(p.variableAlertMessage(), QStringLiteral("¿Estás seguro de que deseas eliminar 'Luz %@'? Esta acción no se puede deshacer."));
    // "Cancelar" writes nothing.
    p.dismissConfirmations();
    EXPECT_FALSE(p.showingVariableDeleteAlert());
    // Asking and dismissing three times must not announce a change; the counter moves when a
    // confirmed action has been stored.
    EXPECT_EQ(dataChanges, 0);
}

TEST_F(RecurringScreenTest, StopDeleteAndCutDownStoreEffects)
{
    auto* started = series("Renta", 1000, at(2026, 1, 5), RecurrenceFrequency::monthly);
    started->hasReminders = true;
    // A payment from this month, made before the series is stopped, to show that stopping keeps
    // history.
    auto* june = confirmed(started, at(2026, 6, 5));
    // Starts at nine today, later than the midnight that would become its end date, so stopping it
    // would leave no occurrence.
    auto* today = series("Hoy", 100, at(2026, 6, 15, 9), RecurrenceFrequency::monthly);
    auto* future = series("Futuro", 100, at(2026, 7, 1), RecurrenceFrequency::monthly);
    auto* once = add(new FinanceTransaction(QStringLiteral("Cena"), 50, at(2026, 6, 1), TransactionType::expense, nullptr, pesos));
    // Cutting keeps the whole months since the purchase. From 10 February to 15 June that is 4, so
    // 600 / 6 * 4 = 400 remains.
    auto* kept = purchase("Seis", 600, 6, at(2026, 2, 10));
    // Nine months have passed since September but there are six instalments, so the count is
    // capped at 6 and the purchase stays as it is.
    auto* clamped = purchase("Nueve", 600, 6, at(2025, 9, 10));
    // Not one whole month has passed since 1 June. Nothing would be kept, so the cut removes the
    // purchase.
    auto* fresh = purchase("Nuevo", 600, 6, at(2026, 6, 1));
    auto* whole = purchase("Todo", 600, 6, at(2026, 2, 10));
    auto* wholePaid = confirmed(whole, at(2026, 3, 10));
    auto* luz = variable("Luz", 500);
    auto vm = open();
    RecurringPresentationController& p = *vm->presentation();
    const Date startOfToday = at(2026, 6, 15);
    // Handed to stored(), whose returned record is still read after the call, so it is declared
    // for the whole test instead of inside each step.
    std::unique_ptr<ModelContext> look;

    p.requestDelete(id(started));
    EXPECT_TRUE(p.confirmTransactionAlert());
    // The end is midnight at the start of today, not the current moment, so the comparison can be
    // exact.
    EXPECT_EQ(stored(look, started->id)->endDate, startOfToday);
    EXPECT_TRUE(exists(june->id));
    EXPECT_EQ(dataChanges, 1);

    // A series that starts today or later keeps no occurrence: it goes, after the question.
    for (FinanceTransaction* unbegun : { today, future }) {
        // The record is gone after the confirmation, so its id is copied while the pointer is
        // still valid.
        const QUuid unbegunId = unbegun->id;
        p.requestDelete(id(unbegun));
        // False here means that nothing was stopped and a second question took the place of the
        // first.
        EXPECT_FALSE(p.confirmTransactionAlert());
        EXPECT_FALSE(p.showingTransactionDeleteAlert());
        EXPECT_TRUE(p.showingSeriesDeleteConfirmation());
        // Moving on to the second question writes nothing: the stored series has no end date until
        // the user answers.
        EXPECT_FALSE(stored(look, unbegunId)->endDate);
        EXPECT_TRUE(p.confirmSeriesDelete());
        EXPECT_FALSE(p.showingSeriesDeleteConfirmation());
        EXPECT_FALSE(exists(unbegunId));
    }

    const QUuid onceId = once->id;
    p.requestDelete(id(once));
    EXPECT_TRUE(p.confirmTransactionAlert());
    EXPECT_FALSE(exists(onceId));

    struct CutCase {
        FinanceTransaction* item;
        // No value means the purchase itself is expected to be gone after the cut.
        std::optional<int> installments;
        double total;
    };
    const QUuid freshId = fresh->id;
    for (const CutCase& c : { CutCase { kept, 4, 400 }, CutCase { clamped, 6, 600 }, CutCase { fresh, std::nullopt, 0 } }) {
        const QUuid itemId = c.item->id;
        p.requestDelete(id(c.item));
        EXPECT_TRUE(p.showingInstallmentOptions());
        // Reports success for the capped case too, although no change is written there.
        EXPECT_TRUE(p.keepElapsedInstallments());
        if (!c.installments) {
            EXPECT_FALSE(exists(itemId));
            continue;
        }
        FinanceTransaction* s = stored(look, itemId);
        // Stops the test on a missing record, since the next lines read through the pointer.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->installments, *c.installments);
        EXPECT_DOUBLE_EQ(s->totalAmount, c.total);
    }
    EXPECT_FALSE(exists(freshId));

    // Deleting a purchase takes its confirmed instalments with it.
    const QUuid wholeId = whole->id;
    const QUuid wholePaidId = wholePaid->id;
    p.requestDelete(id(whole));
    EXPECT_TRUE(p.deleteAllInstallments());
    EXPECT_FALSE(exists(wholeId));
    EXPECT_FALSE(exists(wholePaidId));

    const QUuid luzId = luz->id;
    p.requestVariableDelete(id(luz));
    EXPECT_TRUE(p.confirmVariableDelete());
    bool luzLeft = false;
    // Variable items are another record type, so they are searched in a new context, which sees
    // what was saved and not what the screen's context holds in memory.
    look = freshContext();
    for (const VariableRecurringExpense* v : look->fetch<VariableRecurringExpense>())
        luzLeft = luzLeft || v->id == luzId;
    EXPECT_FALSE(luzLeft);
    // Cutting the purchase that keeps all six wrote nothing, so nothing followed it.
    EXPECT_EQ(dataChanges, 8);
    EXPECT_TRUE(p.errorMessage().isEmpty());
}

TEST_F(RecurringScreenTest, UndoRemovesTheFirstMatchingOccurrenceAndThePaidMarkFollows)
{
    auto* rent = series("Renta", 1000, at(2026, 1, 5), RecurrenceFrequency::monthly);
    rent->hasReminders = true;
    // An advance total on an ordinary series, which undoing a payment must leave alone; it is read
    // back at the end.
    rent->advancedPaymentsTotal = 10;
    // Two payments in the same month, so one undo cannot clear the paid mark. The May payment
    // after them must not be touched at all.
    auto* first = confirmed(rent, at(2026, 6, 5));
    auto* second = confirmed(rent, at(2026, 6, 6));
    confirmed(rent, at(2026, 5, 5));
    auto vm = open();
    EXPECT_TRUE(vm->isPaidThisPeriod(rent->id));
    // The undo text doubles as the sign of a paid row: it is filled while a payment of this period
    // exists and empty afterwards.
    EXPECT_EQ(vm->expenseRows()->column("undoText"), QVariantList { "Pago no realizado" });
    const QUuid firstId = first->id;
    const QUuid secondId = second->id;
    EXPECT_TRUE(vm->presentation()->unpay(id(rent)));
    EXPECT_FALSE(exists(firstId));
    EXPECT_TRUE(exists(secondId));
    // The payment of 6 June still covers the month.
    EXPECT_TRUE(vm->isPaidThisPeriod(rent->id));
    // After the undo the series must have its reminder pending again, even though another payment
    // of the month remains.
    EXPECT_TRUE(notifications.pendingIdentifiers().contains(NotificationManager::financeIdentifier(rent->id)));
    EXPECT_TRUE(vm->presentation()->unpay(id(rent)));
    EXPECT_FALSE(vm->isPaidThisPeriod(rent->id));
    EXPECT_EQ(vm->expenseRows()->column("undoText"), QVariantList { QString() });
    // May's payment is not this period's: nothing more to undo.
    EXPECT_FALSE(vm->presentation()->unpay(id(rent)));
    // Two successful undos, two announcements; the refused third adds none.
    EXPECT_EQ(dataChanges, 2);
    std::unique_ptr<ModelContext> look;
    EXPECT_EQ(stored(look, rent->id)->advancedPaymentsTotal, 10);
}

TEST_F(RecurringScreenTest, FailedSavesRollBackAndRunNoFollowUp)
{
    auto* rent = series("Renta", 1000, at(2026, 1, 5), RecurrenceFrequency::monthly);
    confirmed(rent, at(2026, 6, 5));
    auto* tv = purchase("TV", 600, 6, at(2026, 2, 10));
    variable("Luz", 500);
    // Reopening the store replaces the context these records came from, so the ids are taken first
    // and the pointers are not used again.
    const QUuid rentId = rent->id;
    const QUuid tvId = tv->id;
    reopenReadOnly();
    // The model is built directly on the read-only context and then given its input state by hand.
    auto vm = std::make_unique<RecurringTransactionsViewModel>(engine, ShownDonations(donations), context(), board);
    handInput(*vm);
    RecurringPresentationController& p = *vm->presentation();
    // Fetches from the screen's own context each time. That is the place where a change left over
    // after a failed save would show up.
    const auto find = [&](const QUuid& wanted) -> FinanceTransaction* {
        for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
            if (t->id == wanted)
                return t;
        return nullptr;
    };

    p.requestDelete(Text::uuidString(rentId));
    EXPECT_FALSE(p.confirmTransactionAlert());
    // The failure has to reach the user as a message, not just as a false result.
    EXPECT_FALSE(p.errorMessage().isEmpty());
    ASSERT_NE(find(rentId), nullptr);
    // The end date was set before the save was tried, so an empty value shows that the edit in
    // memory was taken back.
    EXPECT_FALSE(find(rentId)->endDate.has_value());
    p.clearError();

    p.requestDelete(Text::uuidString(tvId));
    EXPECT_FALSE(p.keepElapsedInstallments());
    // The same cut on a writable store would leave 4 instalments; 6 means that the change did not
    // stay in memory.
    EXPECT_EQ(find(tvId)->installments, 6);
    EXPECT_FALSE(p.deleteAllInstallments());
    EXPECT_NE(find(tvId), nullptr);
    EXPECT_FALSE(p.unpay(Text::uuidString(rentId)));
    // The payment must be back after the failed removal, and the paid mark has to agree with it.
    EXPECT_TRUE(vm->isPaidThisPeriod(rentId));
    p.requestVariableDelete(Text::uuidString(context().fetch<VariableRecurringExpense>().first()->id));
    EXPECT_FALSE(p.confirmVariableDelete());
    EXPECT_EQ(context().fetch<VariableRecurringExpense>().size(), 1);
    // Five attempts, none stored, so nothing may be told that data changed.
    EXPECT_EQ(dataChanges, 0);
}

TEST_F(RecurringScreenTest, StoppingEndsASeriesTheSameFromThisScreenAndTheMovementDetail)
{
    // What one stop from today did: stopped at once, or asked and then deleted on "Eliminar".
    struct Stop {
        // The three flags keep the path as well as the outcome, so two screens that end in the
        // same state by different questions would still count as different.
        bool stoppedAtOnce = false;
        bool asked = false;
        bool answered = false;
    };
    auto vm = open();
    RecurringPresentationController& p = *vm->presentation();
    // Answers the second question only if it was asked, so answered stays false for a series that
    // stops directly.
    const auto fromHere = [&](FinanceTransaction* s) {
        Stop out;
        p.requestDelete(id(s));
        out.stoppedAtOnce = p.confirmTransactionAlert();
        out.asked = p.showingSeriesDeleteConfirmation();
        if (out.asked)
            out.answered = p.confirmSeriesDelete();
        return out;
    };
    const auto fromDetail = [&](FinanceTransaction* s) {
        Stop out;
        // Lives for one stop and works on the same context as the recurring screen. The engine has
        // to be handed over before the removal controller is used.
        TransactionDetailViewModel detail(context(), s);
        ServicesLookup::hand(detail, engine);
        out.stoppedAtOnce = detail.removal()->stopFromToday();
        out.asked = detail.removal()->showingDeleteConfirmation();
        if (out.asked)
            out.answered = detail.removal()->deleteTransactionRecord();
        return out;
    };
    std::unique_ptr<ModelContext> look;
    // The starts are an earlier month, today at nine and a later date. The last two would keep
    // nothing before today's midnight.
    for (const Date start : { at(2026, 1, 5), at(2026, 6, 15, 9), at(2026, 7, 1) }) {
        FinanceTransaction* mine = series("Renta", 1000, start, RecurrenceFrequency::monthly);
        FinanceTransaction* theirs = series("Renta", 1000, start, RecurrenceFrequency::monthly);
        // Paid today at ten, which is after the midnight that becomes the end date. It must
        // survive when the series is merely stopped, and go when the series is deleted.
        const QUuid minePaid = confirmed(mine, at(2026, 6, 15, 10))->id;
        const QUuid theirsPaid = confirmed(theirs, at(2026, 6, 15, 10))->id;
        // The screen is already open, so the new pair has to be saved before either side acts on
        // it.
        saveSetup();
        const QUuid mineId = mine->id;
        const QUuid theirsId = theirs->id;
        const Stop here = fromHere(mine);
        const Stop there = fromDetail(theirs);
        // The two sides are compared with each other first; the branches below then fix what the
        // shared behaviour has to be.
        EXPECT_EQ(here.stoppedAtOnce, there.stoppedAtOnce);
        EXPECT_EQ(here.asked, there.asked);
        EXPECT_EQ(here.answered, there.answered);
        EXPECT_EQ(exists(mineId), exists(theirsId));
        EXPECT_EQ(exists(minePaid), exists(theirsPaid));
        // Compares with the start of today, so the series beginning at nine this morning falls
        // into the deleting branch.
        if (start < at(2026, 6, 15)) {
            // Begun earlier: ends today, its payments stay.
            EXPECT_TRUE(here.stoppedAtOnce && !here.asked);
            EXPECT_EQ(stored(look, mineId)->endDate, at(2026, 6, 15));
            EXPECT_EQ(stored(look, theirsId)->endDate, at(2026, 6, 15));
            EXPECT_TRUE(exists(minePaid));
        } else {
            // Nothing would be left: asked first, then gone with its payments.
            EXPECT_TRUE(!here.stoppedAtOnce && here.asked && here.answered);
            EXPECT_FALSE(exists(mineId));
            EXPECT_FALSE(exists(minePaid));
        }
    }
}

TEST_F(RecurringScreenTest, ARecordGoneMeanwhileIsSkipped)
{
    auto* rent = series("Renta", 1000, at(2026, 1, 5), RecurrenceFrequency::monthly);
    auto vm = open();
    RecurringPresentationController& p = *vm->presentation();
    p.requestDelete(id(rent));
    // The record disappears between the question and the answer, as it could when another screen
    // deletes it.
    context().remove(rent);
    saveSetup();
    // The alert closes by itself because its state depends on the record still being there, and a
    // late confirmation is refused rather than run on a removed record.
    EXPECT_FALSE(p.showingTransactionDeleteAlert());
    EXPECT_FALSE(p.confirmTransactionAlert());
    // The removal and save above are the test's own and do not raise the counter, which follows
    // the screen's actions.
    EXPECT_EQ(dataChanges, 0);
}

TEST_F(RecurringScreenTest, ContextTextAndWhenItIsSent)
{
    // Filled by hand, so the text is checked without a calculation behind it. The net of 18500 is
    // an input too, and the item counts left at their defaults explain the zeros in the expected
    // lines.
    RecurringCalculationSummary s;
    s.monthlyTotalExpense = 1500;
    s.totalInstallmentExpense = 100;
    s.longTermExpensesMonthlyProvision = 100;
    s.monthlyTotalIncome = 20000;
    s.monthlyNet = 18500;
    const QString mxn = QStringLiteral("MXN");
    const QString text = RecurringScreenContext::text(s, RecurringScope::monthly, true, mxn);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Guards the indexing below: a missing line would otherwise read past the end of the list.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringLiteral("• Pantalla: Movimientos Recurrentes y Compromisos"));
    EXPECT_EQ(lines[1], QStringLiteral("• Filtro activo: Compromisos Mensuales"));
    EXPECT_EQ(lines[2], QStringLiteral("• Cifra principal en el encabezado (Compromiso Mensual Total): ") + money(1500) + QStringLiteral("/mes"));
    EXPECT_EQ(lines[3], QStringLiteral("  - Gastos fijos activos (0 servicios/suscripciones fijas)"));
    EXPECT_EQ(lines[4], QStringLiteral("  - Cuotas mensuales vigentes de compras a plazos (MSI): ") + money(100) + QStringLiteral(" en 0 planes activos"));
    EXPECT_EQ(lines[5], QStringLiteral("  - Ajuste 'Incluir gastos a largo plazo en cálculo mensual': Activado (+ ") + money(100) + QStringLiteral("/mes prorrateado)"));
    EXPECT_EQ(lines[6], QStringLiteral("• Ingresos Fijos / Nómina registrados: ") + money(20000) + QStringLiteral("/mes"));
    EXPECT_EQ(lines[7], QStringLiteral("• Flujo Neto Recurrente del mes: ") + money(18500));
    EXPECT_TRUE(lines[8].startsWith(QStringLiteral("• ¿Qué ve el usuario?: El usuario está observando la tarjeta superior que indica su 'Compromiso Mensual' de ") + money(1500) + QStringLiteral(". Abajo")));
    EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));

    // A variable estimate above zero adds one line at index 5, so ten lines instead of nine, and
    // the long-term setting moves from index 5 to 6.
    s.totalVariableExpenseEstimate = 500;
    const QStringList withVariable = RecurringScreenContext::text(s, RecurringScope::longTerm, false, mxn).split(QLatin1Char('\n'));
    ASSERT_EQ(withVariable.size(), 10);
    EXPECT_EQ(withVariable[1], QStringLiteral("• Filtro activo: Largo Plazo"));
    EXPECT_EQ(withVariable[5], QStringLiteral("  - Estimación de gastos variables mensuales: ") + money(500));
    EXPECT_EQ(withVariable[6], QStringLiteral("  - Ajuste 'Incluir gastos a largo plazo en cálculo mensual': Desactivado (0)"));

    // Sent on appearing, on scope and setting changes and on a rebuild; not on a search, nor
    // while the screen is away.
    series("Renta", 1000, at(2026, 1, 5), RecurrenceFrequency::monthly);
    auto vm = open();
    AssistantInputState& assistant = *assistantInput;
    // A foreign screen name serves as a marker: as long as it is still there, this screen has sent
    // nothing.
    assistant.updateScreenContext(QStringLiteral("Otra"), 3, QString());
    // The model is open but has not appeared yet, so checking its inputs must not overwrite the
    // marker.
    vm->checkInputs();
    EXPECT_EQ(assistant.currentScreenContext().screenName, QStringLiteral("Otra"));
    vm->appear();
    EXPECT_EQ(assistant.currentScreenContext().screenName, QString::fromUtf8(RecurringScreenContext::screenName));
    EXPECT_EQ(assistant.currentScreenContext().tabIndex, 1);
    // Puts the marker back before every change, so each answer belongs to that change alone and
    // not to an earlier one.
    const auto sentAfter = [&](const std::function<void()>& change) {
        assistant.updateScreenContext(QStringLiteral("Otra"), 3, QString());
        change();
        return assistant.currentScreenContext().screenName != QStringLiteral("Otra");
    };
    EXPECT_TRUE(sentAfter([&] { vm->setScope(RecurringScope::longTerm); }));
    EXPECT_TRUE(sentAfter([&] { vm->setIncludeLongTermInMonthly(false); }));
    EXPECT_FALSE(sentAfter([&] { vm->setSearchText(QStringLiteral("r")); }));
    EXPECT_TRUE(sentAfter([&] {
        series("Gym", 300, at(2026, 1, 5), RecurrenceFrequency::monthly);
        saveSetup();
        // The rebuild after a save waits for the event loop, so events have to run before the
        // marker is read.
        QCoreApplication::processEvents();
    }));
    // 1000 + 300 = 1300, so the text that was sent comes from the rebuilt summary and not from the
    // one before the new series.
    EXPECT_TRUE(assistant.currentScreenContext().visibleSummary.contains(money(1300)));
    // From here on the screen is away, and the same kind of scope change that was sent above must
    // stay silent.
    vm->disappear();
    EXPECT_FALSE(sentAfter([&] { vm->setScope(RecurringScope::monthly); }));
}

TEST_F(RecurringScreenTest, DonationsOncePerLifetime)
{
    series("Renta", 1000, at(2026, 1, 5), RecurrenceFrequency::monthly);
    purchase("TV", 1200, 12, at(2026, 3, 10));
    variable("Luz", 500);
    auto vm = open();
    // A reference to the live list, so the waiting loop below sees donations as they arrive.
    const auto& donated = donations.donations();
    vm->appear();
    // The flag is set on appearing while the list is still empty: the donations follow after a
    // delay, and the flag keeps a second appearance from starting them again.
    EXPECT_TRUE(vm->hasDonatedIntents());
    EXPECT_TRUE(donated.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return donated.size() == 2; }, 1000));
    vm->disappear();
    vm->appear();
    // Gives a wrongly repeated donation some time to show up before the count is read again.
    QTest::qWait(30);
    EXPECT_EQ(donated.size(), 2);

    // Leaving during the wait donates at once.
    FinanceIntentDonationManager again;
    auto second = std::make_unique<RecurringTransactionsViewModel>(engine, ShownDonations(again), context(), board);
    handInput(*second);
    second->appear();
    EXPECT_TRUE(second->donationsPending());
    // The count is checked straight after this call without waiting, so the pending donations must
    // be made inside it.
    second->disappear();
    EXPECT_EQ(again.donations().size(), 2);
}

TEST_F(RecurringScreenTest, PortraitLandscapeAndEmptyLoadOffscreen)
{
    auto* rent = series("Renta", 1000, at(2026, 1, 5), RecurrenceFrequency::monthly, at(2026, 12, 6));
    confirmed(rent, at(2026, 6, 5));
    series("Sueldo", 20000, at(2026, 1, 1), RecurrenceFrequency::monthly, std::nullopt, TransactionType::income);
    series("Seguro", 1200, at(2026, 3, 5), RecurrenceFrequency::annual);
    purchase("TV", 1200, 12, at(2026, 3, 10));
    variable("Luz", 500);
    variable("Propinas", 800, TransactionType::income);
    auto vm = open();

    // Loads the screen anew for each picture but on the given model, so layout state carries over
    // from one shot to the next. The optional step runs once the window is shown and before the
    // picture is taken.
    const auto shoot = [&](RecurringTransactionsViewModel* model, int width, int height, const char* file,
                           const std::function<void()>& before = {}) {
        auto loaded = loadScreen(model, width, height);
        QQuickWindow window;
        window.resize(width, height);
        auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
        EXPECT_NE(item, nullptr);
        if (!item)
            return;
        // Sets the visual parent alone; the loaded result keeps ownership. The window is declared
        // after it and so is destroyed first, while the item still exists.
        item->setParentItem(window.contentItem());
        window.show();
        if (before)
            before();
        // Leaves time for frames to be drawn and movements to finish; grabbing at once could catch
        // a half-built screen.
        QTest::qWait(400);
        QDir().mkpath(QStringLiteral(COFRELO_BINARY_DIR "/screenshots"));
        EXPECT_TRUE(window.grabWindow().save(QStringLiteral(COFRELO_BINARY_DIR "/screenshots/") + QString::fromLatin1(file)));
        // Checked after the grab, so warnings raised while the optional step runs and the screen
        // is drawn are caught too.
        EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
    };
    shoot(vm.get(), 390, 844, "recurring-portrait.png");
    // The layout controller learns the orientation from the loaded view, so this holds only after
    // a shot has been taken: 390 by 844 is upright, 844 by 390 below is landscape.
    EXPECT_FALSE(vm->layout()->isHorizontal());
    shoot(vm.get(), 390, 844, "recurring-portrait-expanded.png", [&] { vm->layout()->setWhiteSectionExpanded(true); });
    // Expanding the white section pins the header, and that state is still there after the shot's
    // window has gone.
    EXPECT_TRUE(vm->layout()->isHeaderSticky());
    shoot(vm.get(), 844, 390, "recurring-landscape.png");
    EXPECT_TRUE(vm->layout()->isHorizontal());

    // Both record types have to go, since a single variable item is enough to keep the empty state
    // away.
    for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
        context().remove(t);
    for (VariableRecurringExpense* v : context().fetch<VariableRecurringExpense>())
        context().remove(v);
    auto empty = open();
    EXPECT_TRUE(empty->list()->showsEmptyState());
    shoot(empty.get(), 390, 844, "recurring-empty.png");
}

// A row's menu is built the first time it opens, by a right click, and opened again from
// the same one; the variable forecasts' rows do the same.
TEST_F(RecurringScreenTest, RowMenusAreBuiltWhenFirstOpened)
{
    series("Renta", 1000, at(2026, 1, 5), RecurrenceFrequency::monthly);
    variable("Luz", 500);
    auto vm = open();
    auto loaded = loadScreen(vm.get(), 390, 844);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("recurring-menus-rest")));
    // Every menu made so far, found through the items that own them.
    const std::function<void(QQuickItem*, QSet<QObject*>&)> collect = [&](QQuickItem* root, QSet<QObject*>& found) {
        for (QObject* child : root->children())
            if (child->inherits("QQuickMenu"))
                found.insert(child);
        for (QQuickItem* child : root->childItems())
            collect(child, found);
    };
    const auto allMenus = [&] {
        QSet<QObject*> found;
        collect(window.contentItem(), found);
        return found;
    };
    // Counts just the two kinds of row menu by object name, so another control's menu inside the
    // window does not disturb the numbers.
    const auto menus = [&] {
        int n = 0;
        for (QObject* o : allMenus())
            n += o->objectName() == QLatin1String("rowMenu") || o->objectName() == QLatin1String("variableMenu") ? 1 : 0;
        return n;
    };
    EXPECT_EQ(menus(), 0) << "no menu before one is asked for";

    // Clicks the middle of the target in scene coordinates, which match window coordinates because
    // the content item fills the window.
    const auto rightClick = [&](QQuickItem* target) {
        const QPointF at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(&window, Qt::RightButton, {}, at.toPoint());
    };
    // The texts of the open menu's shown entries.
    const auto shownMenuTexts = [&] {
        QStringList texts;
        for (QObject* menu : allMenus()) {
            if (!menu->property("opened").toBool())
                continue;
            for (int i = 0; i < menu->property("count").toInt(); ++i) {
                QQuickItem* entry = nullptr;
                // The menu's C++ class is not public, so itemAt is called by name. The entry stays
                // null if the call fails, which the next line allows for.
                QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, i));
                if (entry && entry->isVisible())
                    texts.append(entry->property("text").toString());
            }
        }
        return texts;
    };
    // The copy of an item a person sees: shown and inside the window.
    const std::function<QQuickItem*(QQuickItem*, const QString&)> shownIn = [&](QQuickItem* root, const QString& name) -> QQuickItem* {
        // A hidden parent hides everything below it, so the whole branch is skipped. This leaves
        // out the copies of a row that belong to the other orientation.
        if (!root->isVisible())
            return nullptr;
        const QRectF r = root->mapRectToScene(QRectF(0, 0, root->width(), root->height()));
        // The limits repeat the size the screen was loaded with. An item scrolled out of view is
        // still visible to Qt, so the position of its centre has to be checked as well.
        if (root->objectName() == name && r.width() > 0 && QRectF(0, 0, 390, 844).contains(r.center()))
            return root;
        for (QQuickItem* child : root->childItems())
            if (QQuickItem* found = shownIn(child, name))
                return found;
        return nullptr;
    };
    const auto shown = [&](const QString& name) { return shownIn(item, name); };
    QQuickItem* amount = shown(QStringLiteral("rowAmount"));
    ASSERT_NE(amount, nullptr);
    // The second round repeats the click on the same row: a menu rebuilt on every opening would
    // raise the count to 2.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        rightClick(amount);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownMenuTexts().contains(QStringLiteral("Eliminar")); }, 2000));
        EXPECT_TRUE(shownMenuTexts().contains(QStringLiteral("Editar")));
        EXPECT_EQ(menus(), 1) << "one menu, kept for the next time";
        QTest::keyClick(&window, Qt::Key_Escape);
        // The menu must be fully closed before the next click, or that click would go to the open
        // menu instead of the row.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownMenuTexts().isEmpty(); }, 2000));
    }

    QQuickItem* variableRow = shown(QStringLiteral("variableRow"));
    ASSERT_NE(variableRow, nullptr);
    rightClick(variableRow);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownMenuTexts().contains(QStringLiteral("Ver Detalle")); }, 2000));
    // The series row's menu, kept from before, plus the new one for the variable row.
    EXPECT_EQ(menus(), 2);
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

// A long section builds its rows a batch at a time across frames rather than all at once, in
// the list's order, and a change that replaces the rows starts over the same way; the last row
// comes in the end.
TEST_F(RecurringScreenTest, ALongSectionBuildsItsRowsAFewAtATime)
{
    // Numbers below ten are padded to two digits, so each title is distinct and has the same
    // length. The temporary byte array lives until the series() call has returned.
    for (int i = 1; i <= 40; ++i)
        series(QStringLiteral("Fijo %1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData(), 100.0 * i, at(2026, 1, 5), RecurrenceFrequency::monthly);
    auto vm = open();
    auto loaded = loadScreen(vm.get(), 390, 844);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    // Searched inside the white section on purpose, so that the portrait list is measured and not
    // another copy of the content.
    QQuickItem* list = testing_support::findItem(testing_support::findItem(item, QStringLiteral("whiteSection")),
        QStringLiteral("recurringContentList"));
    ASSERT_NE(list, nullptr);
    // The titles of the rows built so far in the portrait list, in tree order.
    const auto builtTitles = [&] {
        QStringList titles;
        for (const QString& text : testing_support::textsBelow(list))
            if (text.startsWith(QStringLiteral("Fijo ")))
                titles.append(text);
        return titles;
    };
    // The section's card says how many rows its batches have reached: a first batch of at most
    // 10, then one batch a frame (a busy machine may let a frame pass before the list is read).
    const auto sectionCard = [list] { return testing_support::findItem(list, QStringLiteral("sectionCard_expenses")); };
    ASSERT_NE(sectionCard(), nullptr);
    EXPECT_LE(sectionCard()->property("firstRows").toInt(), 10);
    // Answers 0 while there is no card, which lets it be called at any time.
    const auto reached = [&] { return sectionCard() ? sectionCard()->property("builtRows").toInt() : 0; };
    const QStringList first = builtTitles();
    EXPECT_GT(first.size(), 0);
    EXPECT_LE(first.size(), reached()) << "the first batches only";
    // The expected order comes from the model, so the test follows whatever sorting the model
    // applies and checks that the view keeps it.
    QStringList expected;
    for (const QVariant& title : vm->expenseRows()->column(QStringLiteral("title")))
        expected.append(title.toString());
    ASSERT_EQ(expected.size(), 40);
    // Compares with as many leading titles as have been built, since the exact number depends on
    // how many frames have passed.
    EXPECT_EQ(first, expected.mid(0, first.size())) << "the first rows of the list";

    QQuickWindow window;
    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("recurring-long-rest")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return builtTitles().size() == 40; }, 5000));
    EXPECT_EQ(builtTitles(), expected);

    // New series replace the rows: the first batch again, then the rest. The save resets the
    // rows before the event loop runs again, so no batch timer has fired when they are read.
    const int firstRows = sectionCard()->property("firstRows").toInt();
    const int rowsPerBatch = sectionCard()->property("rowsPerBatch").toInt();
    // The batch size is a divisor further down, so zero has to stop the test here.
    ASSERT_GT(rowsPerBatch, 0);
    for (int i = 41; i <= 70; ++i)
        series(QStringLiteral("Fijo %1").arg(i).toUtf8().constData(), 100.0 * i, at(2026, 1, 5), RecurrenceFrequency::monthly);
    saveSetup();
    // No event has been processed since the save, so the model must already hold all 70 rows when
    // the save returns.
    ASSERT_EQ(vm->expenseRows()->count(), 70);
    EXPECT_EQ(reached(), firstRows) << "a reset starts over";
    EXPECT_LE(builtTitles().size(), firstRows) << "the first batch only";
    // Connected after the reset, so it counts the batches that follow and not the reset itself.
    // The signal belongs to a property declared in QML, which is why it is named by text.
    QSignalSpy batches(sectionCard(), SIGNAL(builtRowsChanged()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return builtTitles().size() == 70; }, 20000));
    EXPECT_EQ(builtTitles().size(), 70);
    // The card counts one change a batch: the rest came a batch at a time.
    EXPECT_GE(batches.count(), (70 - firstRows + rowsPerBatch - 1) / rowsPerBatch);
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

// The search driven by the mouse and keys over the whole screen: a tap on the list's copy of the
// row expands the section and the sticky header's copy ends up with the keyboard; a drag down
// lets it go. Every copy of the row (list, sticky header, landscape panel) shares the one focus.
TEST_F(RecurringScreenTest, SearchByMouseKeepsOneFocusAcrossTheCopiesOfTheRow)
{
    series("Renta", 1000, at(2026, 1, 5), RecurrenceFrequency::monthly);
    series("Seguro", 1200, at(2026, 3, 5), RecurrenceFrequency::annual);
    auto vm = open();
    auto loaded = loadScreen(vm.get(), 390, 844);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("recurring-search-rest")));
    RecurringLayoutController* layout = vm->layout();
    // The copies of the search field share one object name, so each is found through the container
    // it sits in.
    QQuickItem* listField = testing_support::findItem(testing_support::findItem(item, QStringLiteral("whiteSection")),
        QStringLiteral("recurringSearchField"));
    QQuickItem* stickyField = testing_support::findItem(testing_support::findItem(item, QStringLiteral("stickyHeaderSlot")),
        QStringLiteral("recurringSearchField"));
    ASSERT_NE(listField, nullptr);
    ASSERT_NE(stickyField, nullptr);
    // Asks for two things at once: the window's keyboard focus is on this copy, and the layout
    // controller agrees that the search is focused. Either one alone could be out of step with the
    // other.
    const auto focusedOn = [&](QQuickItem* field) {
        return QTest::qWaitFor([&] { return window.activeFocusItem() == field && layout->isSearchFocused(); }, 1000);
    };

    // The second round shows that the first leaves no focus or expansion behind that would stop
    // the search from opening again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(listField->isVisible());
        QTest::mouseClick(&window, Qt::LeftButton, {}, listField->mapToScene(QPointF(listField->width() / 2, listField->height() / 2)).toPoint());
        // The click lands on the list's copy, yet the sticky one must end up with the focus,
        // because the header takes over once the section expands.
        EXPECT_TRUE(focusedOn(stickyField));
        EXPECT_TRUE(layout->isWhiteSectionExpanded());
        // The hand-over may finish a little later. Focus is checked again afterwards, so a late
        // refocus that drops or moves it is noticed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !layout->refocusPending(); }, 1000));
        EXPECT_TRUE(focusedOn(stickyField));

        // Keys go to the window and from there to whatever holds the focus, so the text arrives
        // only if the sticky copy really has the keyboard.
        for (const char key : { 'R', 'e', 'n' })
            QTest::keyClick(&window, key);
        EXPECT_EQ(vm->searchText(), QStringLiteral("Ren"));
        // The list's copy never received these keys; it shows them because both copies follow the
        // model's search text.
        EXPECT_EQ(listField->property("text").toString(), QStringLiteral("Ren"));
        QTest::keyClick(&window, Qt::Key_Escape);
        // Escape must not take the keyboard away; letting go of the search is left to the drag.
        EXPECT_TRUE(focusedOn(stickyField));

        // Starts in the middle of the 390 wide window and moves 180 down, which collapses the
        // section.
        testing_support::dragVertically(window, QPoint(195, 520), 180);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !layout->isWhiteSectionExpanded(); }, 2000));
        EXPECT_FALSE(layout->isSearchFocused());
        // Both copies are checked, since focus returning to the list's copy would open the section
        // again.
        EXPECT_FALSE(listField->hasActiveFocus());
        EXPECT_FALSE(stickyField->hasActiveFocus());
        // Lets the collapse come to rest, so the list's field is back in place when the next round
        // clicks it.
        QTest::qWait(400);
        // The search outlives the collapse here; the next round starts empty.
        vm->setSearchText(QString());
    }
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

} // namespace

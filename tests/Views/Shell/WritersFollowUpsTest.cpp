/*
 * Checks that each way of saving finance data leaves reminders, search entries and widget reloads
 * in the state the store implies. The fixture hands one container to the code that opens the store
 * by itself, wraps the longer writers in helpers, and reads the results back through two probes,
 * reminders() and unsearchable(). The first test runs its writers in order over one store, so a
 * row sees what earlier rows left, and compares the reminders after each save with those of a full
 * rebuild. The second reopens the store read-only and expects failed writes to leave reminders,
 * change count and widget reloads as they were.
 */
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "App/AppFollowUps.h"
#include "App/SpotlightManager.h"
#include "Intents/RegistrarGastoInteligenteIntent.h"
#include "Language/ExchangeRateService.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Notifications/NotificationManager.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"
#include "Platform/UserNotificationCenter.h"
#include "Platform/WidgetCenter.h"
#include "Services/Import/Deduplication/TransactionHasher.h"
#include "Services/Import/Models/ImportRecords.h"
#include "Services/Import/Persistence/FinanceImportActor.h"
#include "Support/EditorFixture.h"
#include "Support/TestEnvironment.h"
#include "Sync/FinanceBackupManager.h"
#include "Sync/FinanceSyncManager.h"
#include "Views/Assistant/AIProposalsBlockView/AIProposalsBlockViewModel.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalBlocks.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Movements/MovementListActions.h"
#include "Views/Recurring/RecurringPresentationController.h"
#include "Views/Recurring/RecurringTransactionsViewModel.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/TransactionDetail/TransactionDetailConfirmationController.h"
#include "Views/TransactionDetail/TransactionDetailRemovalController.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

namespace {

// Every writer through its own code path over one store, with the program's follow-ups wired as
// the app wires them (each save's watch sync reloads the widgets). The clock is pinned at
// noon of 15 June 2026 in Mexico City.
class WritersFollowUps : public EditorFixture {
protected:
    // The base comes first because the container adopted here is its own. The sync that setup
    // itself may have queued is drained before the test body, so a late reload is not counted as a
    // writer's effect.
    void SetUp() override
    {
        EditorFixture::SetUp();
        sharedStore.adopt(container.get());
        ASSERT_TRUE(QTest::qWaitFor([this] { return !sync.hasPendingSync(); }, 2000));
    }
    // Undoes SetUp in reverse: pending syncs finish while the store still stands, then sharedStore
    // lets go of the raw container pointer before the base tears down.
    void TearDown() override
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !sync.hasPendingSync(); }, 2000));
        sharedStore.adopt(nullptr);
        EditorFixture::TearDown();
    }

    // The result is dereferenced unchecked, so month and day must form a real date in 2026.
    static Date on(int month, int day) { return *Calendar::current().date(2026, month, day, 12); }
    // Saves nothing itself, so the caller decides when the series reaches the store. A start such
    // as on(5, 20) gives a series already running on the pinned day, one such as on(6, 18) a first
    // occurrence still three days ahead.
    FinanceTransaction* remindedSeries(const QString& title, Date start, FinanceAccount* account)
    {
        FinanceTransaction::Params p;
        p.title = title;
        p.totalAmount = 300;
        p.date = start;
        p.account = account;
        p.isFixed = true;
        p.hasReminders = true;
        return add(new FinanceTransaction(p));
    }
    // Rows keep ids and look the series up at the moment of writing, because earlier rows have
    // saved to the store in between.
    FinanceTransaction* find(const QUuid& id) { return context().fetchById<FinanceTransaction>(id); }

    // The movement editor's save of a new reminded series on `account`.
    bool editorSaves(FinanceAccount* account)
    {
        // The engine is handed over before onAppear(), and the fields are filled in after it, so
        // nothing onAppear() prepares can replace the values under test.
        AddTransactionViewModel vm(context(), settings);
        ServicesLookup::hand(vm, engine);
        vm.onAppear();
        vm.title = QStringLiteral("Seguro");
        vm.amountString = QStringLiteral("450");
        vm.selectedAccount = account;
        // Ten days after the pinned now, so the new series has an occurrence ahead to remind of.
        vm.date = on(6, 25);
        vm.isFixed = true;
        vm.hasReminders = true;
        return vm.executeSaveTransaction();
    }
    // The capture action's purchase on a card it has not seen.
    bool captures()
    {
        // The intent gets its store from sharedStore, not from context(), which is why SetUp has
        // to adopt the container.
        RegistrarGastoInteligenteIntent intent;
        intent.setStore(sharedStore);
        intent.setEngine(engine);
        intent.setNotificationCenter(notificationCenter);
        intent.setMessageBoard(board);
        intent.amount = 80;
        intent.merchant = QStringLiteral("Tienda Luna");
        intent.cardName = QStringLiteral("Platino");
        return intent.perform().ok();
    }
    // The series must start on 19 June, the day the occurrence is built for. It is confirmed with
    // 15 June, the pinned day, so four days early.
    bool listConfirms(ModelContext& context, FinanceTransaction* series)
    {
        MovementListActions actions(context);
        ServicesLookup::hand(actions, engine);
        return actions.confirmOnDate(OccurrenceRef::from(VirtualTransaction(series, on(6, 19), std::nullopt)), on(6, 15))
            == MovementListActions::Result::done;
    }

    // The movements' and cards' reminders, each with its trigger.
    QStringList reminders() const
    {
        QStringList out;
        for (const NotificationRequest& r : notificationCenter.pendingRequests()) {
            if (!r.identifier.startsWith(QStringLiteral("finance-")) && !r.identifier.startsWith(QStringLiteral("account-")))
                continue;
            const auto& t = r.calendarTrigger;
            // With the trigger in the text, a reminder that keeps its identifier but moves to
            // another time still shows up as a difference. A request without a calendar trigger is
            // listed by its identifier alone.
            out.append(r.identifier + (t ? QString::asprintf(" %04d-%02d-%02d %02d:%02d", t->year, t->month, t->day, t->hour, t->minute) : QString()));
        }
        // Sorting takes out the order in which requests were added, which may differ between a
        // single save and a rebuild.
        out.sort();
        return out;
    }
    // Accounts and objectives of the store without their search entry.
    QStringList unsearchable()
    {
        QStringList out;
        // Every account listed to the person is found, and nothing else is (the review placeholder).
        for (const FinanceAccount* a : context().fetch<FinanceAccount>())
            if (a->isListed() != search.isAccountIndexed(a->id))
                out.append(a->name);
        // Objectives are checked in one direction: each stored one needs an entry. Accounts above
        // are compared both ways, so an unlisted account that is indexed is reported too.
        for (const FinanceObjective* o : context().fetch<FinanceObjective>())
            if (!search.isObjectiveIndexed(o->id))
                out.append(o->title);
        return out;
    }
    // Reminders and search entries as a start-up builds them from the store.
    void rebuild() { AppFollowUps::rebuildRemindersAndSearch(context(), notifications, search); }

    ImportedRecord importedAccount(const QString& name)
    {
        // The name is the only field and also the text that is hashed, so a second record of the
        // same name would carry the same hash.
        ImportFieldValues values { { ImportableField::accountName, name } };
        return ImportedRecord { QUuid::createUuid(), ImportEntityType::account, values, 1, TransactionHasher().hashString(name) };
    }
    // The transaction refers to the card proposed beside it by name, so both must keep the
    // spelling "Oro". The values are fixed, which lets the encoded reply and the block's inputs
    // describe the same proposals from two separate calls.
    static FinanceAIParser::DecodedProposals proposal()
    {
        FinanceAIParser::DecodedProposals p;
        AIProposedAccount card;
        card.name = QStringLiteral("Oro");
        card.type = QStringLiteral("Tarjeta de Crédito");
        card.creditLimit = 20000;
        card.statementDay = 5;
        card.paymentDay = 25;
        p.accounts.append(card);
        AIProposedTransaction rent;
        rent.title = QStringLiteral("Renta");
        rent.amount = 900;
        rent.type = QStringLiteral("Gasto");
        rent.accountName = QStringLiteral("Oro");
        rent.date = QStringLiteral("2026-06-20");
        rent.isFixed = true;
        rent.recurrenceFrequency = QStringLiteral("Mensual");
        rent.hasReminders = true;
        p.transactions.append(rent);
        return p;
    }
};

// After each writer's save its reminders, search entries and widget stamp are what the store
// means: the reminders as a start-up would plan them from the store, every visible account and
// objective findable, the widgets asked to reload.
TEST_F(WritersFollowUps, EveryWritersSaveRunsWhatItMeans)
{
    auto* payroll = add(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit));
    auto* card = add(new FinanceAccount(QStringLiteral("Nu"), AccountType::credit));
    card->statementDay = 10;
    card->paymentDay = 30;
    // With both days set and this flag on, the card has reminders of its own to plan besides those
    // of the series charged to it.
    card->notifyStatementAndPayment = true;
    // Each row that confirms or stops gets its own series, so no row uses up the occurrence
    // another one needs. The two to be stopped began in May and are already running; the three to
    // be confirmed are due within four days of the pinned now.
    const QUuid detailConfirmed = remindedSeries(QStringLiteral("Luz"), on(6, 18), payroll)->id;
    const QUuid detailStopped = remindedSeries(QStringLiteral("Gimnasio"), on(5, 20), card)->id;
    const QUuid listConfirmed = remindedSeries(QStringLiteral("Agua"), on(6, 19), payroll)->id;
    const QUuid recurringStopped = remindedSeries(QStringLiteral("Internet"), on(5, 21), card)->id;
    const QUuid noticeConfirmed = remindedSeries(QStringLiteral("Teléfono"), on(6, 17), payroll)->id;
    auto* session = add(new AIChatSession(QStringLiteral("Charla")));
    auto* reply = add(new AIChatMessage(FinanceAIParser::encodeProposalBlock(proposal()), false));
    reply->session = session;
    // Saved before the rebuild, since the rebuild reads the store. The first row then starts from
    // the reminders and entries a start-up would give.
    saveSetup();
    rebuild();
    // Both live outside the rows because they outlast the proposal row and are dropped by the
    // restore row. The block is built on the records of blocks, so it is declared second and
    // destroyed first.
    std::unique_ptr<ProposalBlocks> blocks;
    std::unique_ptr<AIProposalsBlockViewModel> block;

    // saves is how far dataChanges must move during the row's write, exactly and not as a minimum.
    struct Row {
        const char* writer;
        std::function<bool()> write;
        int saves = 1;
    };
    const std::vector<Row> rows {
        { "movement editor", [&] { return editorSaves(card); } },
        { "detail: confirm an occurrence", [&] {
             FinanceTransaction* t = find(detailConfirmed);
             VirtualTransaction occurrence(t, on(6, 18), std::nullopt, true, on(6, 18));
             occurrence.amount = t->installmentAmount();
             TransactionDetailViewModel vm(context(), t, occurrence);
             ServicesLookup::hand(vm, engine);
             return vm.confirmation()->confirmPayment(on(6, 15));
         } },
        { "detail: stop a series", [&] {
             TransactionDetailViewModel vm(context(), find(detailStopped));
             ServicesLookup::hand(vm, engine);
             return vm.removal()->stopFromToday();
         } },
        { "list swipe: confirm an occurrence", [&] { return listConfirms(context(), find(listConfirmed)); } },
        { "recurring screen: stop a series", [&] {
             RecurringTransactionsViewModel vm(engine, ShownDonations(donations), context(), board);
             // Deleting takes two steps: the request names the series, and the confirmation that
             // follows acts on it.
             vm.presentation()->requestDelete(Text::uuidString(recurringStopped));
             return vm.presentation()->confirmTransactionAlert();
         } },
        { "assistant proposal", [&] {
             blocks = std::make_unique<ProposalBlocks>(&context());
             ServicesLookup::hand(*blocks, engine);
             block = std::make_unique<AIProposalsBlockViewModel>(blocks->records(),
                 AIProposalsBlockViewModel::Inputs { reply->id, QString(), reply->text, 0, proposal() });
             return block->confirmAllProposals();
         } },
        { "import", [&] {
             FinanceImportActor actor(*container, rates, testing_support::importCrew());
             // One record goes in, so anything but one written, such as a skipped duplicate, fails
             // the row.
             const bool written = actor.importRecords({ importedAccount(QStringLiteral("Ahorro")) }, {}).result().written == 1;
             // The worker's save is followed up on the main thread.
             QCoreApplication::processEvents();
             return written;
         } },
        { "capture action", [&] { return captures(); },
            // The new card's link, then the purchase.
            2 },
        { "notification action", [&] {
             // due is empty when there is nothing to plan for the series; the && below then fails
             // the row instead of dereferencing it.
             const std::optional<NotificationRequest> due = NotificationManager::financeRequest(*find(noticeConfirmed), Clock::now(), std::nullopt, std::nullopt);
             NotificationRequest notice;
             return due && notifications.confirmFromNotification(engine, context(), *due, NotificationActions::confirmPayment, &notice);
         } },
        { "restore", [&] {
             // The block goes before the records it was built on, and both go before the import,
             // so neither model is alive while the store is rewritten.
             block.reset();
             blocks.reset();
             const std::optional<QString> backup = FinanceBackupManager::exportData(context());
             return backup && FinanceBackupManager::importData(*backup, context(), settings);
         } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.writer);
        const int reloads = widgets.reloadRequestCount();
        const int changes = dataChanges;
        // An assertion rather than an expectation, because later rows build on the store this
        // write leaves.
        ASSERT_TRUE(row.write());
        EXPECT_EQ(dataChanges, changes + row.saves);
        EXPECT_EQ(unsearchable(), QStringList());
        // Read before the rebuild, which may replace the requests. Read afterwards, the rebuild
        // would only be compared with itself.
        const QStringList planned = reminders();
        rebuild();
        EXPECT_EQ(planned, reminders());
        // The reload follows from the watch sync and not from the save call, so it has to be
        // waited for.
        EXPECT_TRUE(QTest::qWaitFor([&] { return widgets.reloadRequestCount() > reloads; }, 2000));
    }
}

// A save that fails runs none of them, whatever the writer.
TEST_F(WritersFollowUps, AFailedSaveRunsNone)
{
    auto* payroll = add(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit));
    remindedSeries(QStringLiteral("Agua"), on(6, 19), payroll);
    reopenReadOnly();
    // sharedStore has to follow to the reopened container. The account and series pointers from
    // before the reopening are not used again either; the series is fetched anew.
    sharedStore.adopt(container.get());
    // Gives the test reminders to lose. Were the list empty, an unchanged list would prove little.
    rebuild();
    FinanceTransaction* water = context().fetch<FinanceTransaction>().first();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !sync.hasPendingSync(); }, 2000));
    const QStringList before = reminders();
    const int reloads = widgets.reloadRequestCount();

    struct Writer {
        const char* name;
        std::function<bool()> write;
    };
    const std::vector<Writer> writers {
        { "movement editor", [&] { return editorSaves(context().fetch<FinanceAccount>().first()); } },
        { "list swipe", [&] { return listConfirms(context(), water); } },
        { "capture action", [&] { return captures(); } },
    };
    for (const auto& [writer, write] : writers) {
        SCOPED_TRACE(writer);
        EXPECT_FALSE(write());
        EXPECT_EQ(reminders(), before);
        // Compared with zero and not with a count taken before, so a change from an earlier writer
        // would fail here as well.
        EXPECT_EQ(dataChanges, 0);
    }
    // A reload that must not happen cannot be waited for, so a delayed sync gets half a second to
    // show itself before the count is compared.
    QTest::qWait(500);
    EXPECT_EQ(widgets.reloadRequestCount(), reloads);
}

} // namespace

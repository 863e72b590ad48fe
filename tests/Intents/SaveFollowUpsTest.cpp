#include <algorithm>
#include <stdexcept>
#include <thread>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>

#include "Engine/MovementIndexState.h"
#include "Intents/SaveFollowUps.h"
#include "Models/Budget.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/UserNotificationCenter.h"
#include "Support/EditorFixture.h"

namespace {

class SaveFollowUpsTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        followUps = SaveFollowUps::of(context());
    }
    // A series with reminders, due in three days, inserted into `into` (the main context).
    FinanceTransaction* remindedSeries(const QString& title, ModelContext* into = nullptr)
    {
        FinanceTransaction::Params p;
        p.title = title;
        p.totalAmount = 500;
        p.date = Clock::now().addingTimeInterval(3 * 86400.0);
        p.isFixed = true;
        p.hasReminders = true;
        return (into ? *into : context()).insert(new FinanceTransaction(p));
    }
    // The series' next occurrence confirmed on its day, not inserted yet.
    static FinanceTransaction* confirmedOccurrenceOf(const FinanceTransaction& series)
    {
        FinanceTransaction::Params p;
        p.title = series.title;
        p.totalAmount = 500;
        p.date = series.date;
        p.parentTransactionID = series.id;
        p.isConfirmedOccurrence = true;
        p.scheduledDate = series.date;
        return new FinanceTransaction(p);
    }
    bool reminded(const QUuid& id) const { return notifications.isPending(NotificationManager::financeIdentifier(id)); }
    bool indexed(const QUuid& account) const { return search.isAccountIndexed(account); }
    QString pendingMarker() const { return QFileInfo(storePath()).dir().filePath(QStringLiteral("PendingFollowUps")); }

    SaveFollowUps* followUps = nullptr;
};

// Each save's follow-ups run once, after it, from its notice alone.
TEST_F(SaveFollowUpsTest, EachSaveRunsWhatItMeansOnce)
{
    FinanceTransaction* gym = remindedSeries(QStringLiteral("Gym"));
    auto* card = add(new FinanceAccount(QStringLiteral("Nu"), AccountType::credit));
    auto* goal = add(new FinanceObjective(QStringLiteral("Viaje"), 1000));
    const QUuid gymId = gym->id, cardId = card->id, goalId = goal->id;

    struct Step {
        const char* what;
        std::function<void()> write;
        bool gymReminded, cardIndexed, goalIndexed;
    };
    const std::vector<Step> steps {
        { "inserted together", [] {}, true, true, true },
        { "reminders turned off", [&] { gym->hasReminders = false; }, false, true, true },
        { "reminders back on", [&] { gym->hasReminders = true; }, true, true, true },
        { "card hidden", [&] { card->isHidden = true; }, true, false, true },
        { "card shown", [&] { card->isHidden = false; }, true, true, true },
        { "objective deleted", [&] { context().remove(goal); }, true, true, false },
        { "series deleted", [&] { context().remove(gym); }, false, true, false },
        { "card deleted", [&] { context().remove(card); }, false, false, false },
    };
    int saves = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.write();
        ASSERT_TRUE(context().save());
        ++saves;
        EXPECT_EQ(reminded(gymId), step.gymReminded);
        EXPECT_EQ(indexed(cardId), step.cardIndexed);
        EXPECT_EQ(search.isObjectiveIndexed(goalId), step.goalIndexed);
        EXPECT_EQ(dataChanges, saves);
    }
    // A save with nothing to write tells nothing.
    ASSERT_TRUE(context().save());
    EXPECT_EQ(dataChanges, saves);
}

TEST_F(SaveFollowUpsTest, BudgetsAndOccurrencesCarryTheirOwnFollowUps)
{
    auto* category = add(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    add(new Budget(category, 3000));
    FinanceTransaction* gym = remindedSeries(QStringLiteral("Gym"));
    ASSERT_TRUE(context().save());
    ASSERT_EQ(donations.donations().size(), 1);
    ASSERT_TRUE(reminded(gym->id));

    // Confirming the next occurrence moves the series' reminder to the one after.
    const auto before = notificationCenter.pendingRequests();
    add(confirmedOccurrenceOf(*gym));
    ASSERT_TRUE(context().save());
    // The day of the series' reminder, as a comparable number.
    const auto dueDay = [&](const QList<NotificationRequest>& requests) {
        for (const NotificationRequest& r : requests)
            if (r.identifier == NotificationManager::financeIdentifier(gym->id) && r.calendarTrigger)
                return r.calendarTrigger->year * 10000 + r.calendarTrigger->month * 100 + r.calendarTrigger->day;
        return 0;
    };
    ASSERT_NE(dueDay(before), 0);
    EXPECT_GT(dueDay(notificationCenter.pendingRequests()), dueDay(before));
}

TEST_F(SaveFollowUpsTest, AFailedSaveRunsNone)
{
    reopenReadOnly();
    FinanceTransaction* gym = remindedSeries(QStringLiteral("Gym"));
    auto* card = add(new FinanceAccount(QStringLiteral("Nu"), AccountType::debit));
    EXPECT_FALSE(context().save());
    EXPECT_FALSE(reminded(gym->id));
    EXPECT_FALSE(indexed(card->id));
    EXPECT_EQ(dataChanges, 0);
    EXPECT_TRUE(donations.donations().isEmpty());
}

TEST_F(SaveFollowUpsTest, ARestoreBuildsEverythingAgainAndAResetRemovesIt)
{
    FinanceTransaction* kept = remindedSeries(QStringLiteral("Renta"));
    ASSERT_TRUE(context().save());
    // A reminder that no record stands behind goes with a restore.
    notifications.scheduleFinanceNotification(*remindedSeries(QStringLiteral("Fuera")));
    context().rollback();

    context().markNextSave(RecordChanges::Scope::storeReplaced);
    auto* card = add(new FinanceAccount(QStringLiteral("Nu"), AccountType::debit));
    ASSERT_TRUE(context().save());
    EXPECT_TRUE(reminded(kept->id));
    EXPECT_TRUE(indexed(card->id));
    EXPECT_EQ(notificationCenter.pendingRequests().size(), 1);

    // A reset erases every record.
    const QUuid keptId = kept->id, cardId = card->id;
    context().markNextSave(RecordChanges::Scope::storeErased);
    context().remove(kept);
    context().remove(card);
    ASSERT_TRUE(context().save());
    EXPECT_FALSE(reminded(keptId));
    EXPECT_FALSE(indexed(cardId));
    // A rollback forgets the mark: the next save is an ordinary one.
    context().markNextSave(RecordChanges::Scope::storeErased);
    context().rollback();
    remindedSeries(QStringLiteral("Luz"));
    ASSERT_TRUE(context().save());
    EXPECT_EQ(notificationCenter.pendingRequests().size(), 1);
}

TEST_F(SaveFollowUpsTest, AnotherThreadsSaveRunsOnTheMainThreadOverTheMainContext)
{
    context().fetch<FinanceTransaction>();
    QUuid id;
    std::thread worker([&] {
        std::unique_ptr<ModelContext> other = container->makeContext();
        FinanceTransaction::Params p;
        p.title = QStringLiteral("Importado");
        p.totalAmount = 80;
        p.date = Clock::now().addingTimeInterval(5 * 86400.0);
        p.isFixed = true;
        p.hasReminders = true;
        auto* movement = other->insert(new FinanceTransaction(p));
        id = movement->id;
        EXPECT_TRUE(other->save());
    });
    worker.join();
    EXPECT_EQ(dataChanges, 0);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(reminded(id));
    EXPECT_EQ(dataChanges, 1);
}

// Two stores in one process: each store's follow-ups hear its own saves, once each, and sync
// its own watch, never for the other's.
TEST_F(SaveFollowUpsTest, EachStoresFollowUpsHearOnlyItsSaves)
{
    StoreError error;
    auto second = ModelContainer::open(FinanceContainerProvider::schema(),
        { QStringLiteral("second"), QFileInfo(storePath()).dir().filePath(QStringLiteral("Second.sqlite")), true }, &error);
    ASSERT_TRUE(second) << error.toString().toStdString();
    WidgetCenter secondWidgets;
    FinanceSyncManager secondSync(nullptr, secondWidgets, settings);
    QSignalSpy secondSyncs(&secondSync, &FinanceSyncManager::syncRequested);
    auto* secondFollowUps = new SaveFollowUps(engine, notifications, search, donations, secondSync, second->mainContext());

    // The second store's saves, of its main context and of one on another thread.
    FinanceTransaction* rent = remindedSeries(QStringLiteral("Renta"), &second->mainContext());
    ASSERT_TRUE(second->mainContext().save());
    EXPECT_EQ(secondFollowUps->lastHandled().remindersPlanned, QList<QUuid> { rent->id });
    QUuid imported;
    std::thread([&] {
        std::unique_ptr<ModelContext> worker = second->makeContext();
        imported = remindedSeries(QStringLiteral("Importado"), worker.get())->id;
        EXPECT_TRUE(worker->save());
    }).join();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(secondFollowUps->lastHandled().remindersPlanned, QList<QUuid> { imported });
    EXPECT_EQ(secondSyncs.count(), 2);
    EXPECT_EQ(dataChanges, 0);
    EXPECT_TRUE(followUps->lastHandled().remindersPlanned.isEmpty());

    // This store's save is this store's alone.
    FinanceTransaction* gym = remindedSeries(QStringLiteral("Gym"));
    ASSERT_TRUE(context().save());
    QCoreApplication::processEvents();
    EXPECT_EQ(followUps->lastHandled().remindersPlanned, QList<QUuid> { gym->id });
    EXPECT_EQ(dataChanges, 1);
    EXPECT_EQ(secondSyncs.count(), 2);
    EXPECT_EQ(secondFollowUps->lastHandled().remindersPlanned, QList<QUuid> { imported });
}

TEST_F(SaveFollowUpsTest, AFailedFollowUpIsNotedKeepsTheSaveAndRunsAgainAtTheNextStart)
{
    context().fetch<FinanceTransaction>();
    // Another context's save that the main context cannot take in (memory ran out): its
    // follow-ups cannot read its records there.
    QUuid id;
    {
        std::unique_ptr<ModelContext> writer = freshContext();
        id = remindedSeries(QStringLiteral("Gym"), writer.get())->id;
        ASSERT_TRUE(writer->save());
    }
    ModelContext::failNextMergeAfterRows(0);
    const auto lift = qScopeGuard([] { ModelContext::failNextMergeAfterRows(-1); });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ModelContext::failNextMergeAfterRows(-1);
    ASSERT_TRUE(context().isBehindStore());
    EXPECT_TRUE(QFileInfo::exists(pendingMarker()));
    EXPECT_FALSE(reminded(id));
    EXPECT_EQ(freshContext()->fetch<FinanceTransaction>().size(), 1);
    // The watch is still told of the save.
    EXPECT_EQ(dataChanges, 1);

    // The next start: everything is planned again, once, and the note goes.
    ASSERT_TRUE(context().refreshIfStoreChanged());
    delete followUps;
    followUps = new SaveFollowUps(engine, notifications, search, donations, sync, context());
    EXPECT_TRUE(followUps->retryPending());
    EXPECT_TRUE(reminded(id));
    EXPECT_EQ(dataChanges, 2);
    EXPECT_FALSE(QFileInfo::exists(pendingMarker()));
    EXPECT_FALSE(followUps->retryPending());
}

} // namespace

namespace {

// A writer that saves and stops still gets every follow-up of its save: confirming a series'
// payment from its reminder's button plans the series' next reminder (the button's writer
// refreshed only the cards' reminders).
TEST_F(SaveFollowUpsTest, ANotificationsConfirmationPlansTheSeriesNextReminder)
{
    FinanceTransaction* rent = remindedSeries(QStringLiteral("Renta"));
    ASSERT_TRUE(context().save());
    const std::optional<NotificationRequest> due = NotificationManager::financeRequest(*rent, Clock::now(), std::nullopt, std::nullopt);
    ASSERT_TRUE(due && due->calendarTrigger);
    // Delivered: the reminder leaves the pending list.
    notificationCenter.removePendingRequests({ due->identifier });
    ASSERT_FALSE(reminded(rent->id));

    NotificationRequest notice;
    ASSERT_TRUE(notifications.confirmFromNotification(engine, context(), *due, NotificationActions::confirmPayment, &notice));
    ASSERT_TRUE(reminded(rent->id));
    for (const NotificationRequest& r : notificationCenter.pendingRequests())
        if (r.identifier == due->identifier) {
            ASSERT_TRUE(r.calendarTrigger);
            EXPECT_GT(QDate(r.calendarTrigger->year, r.calendarTrigger->month, r.calendarTrigger->day),
                QDate(due->calendarTrigger->year, due->calendarTrigger->month, due->calendarTrigger->day));
        }
}

} // namespace

namespace {

// Each follow-up of a save handles the records the save changed and nothing else: the reminders
// of the movements saved and their series, the reminders of the cards those movements are on or
// left (each card once, also when the card is saved with them), the search entries of the
// accounts and objectives saved, and one data-changed follow-up.
TEST_F(SaveFollowUpsTest, EachFollowUpHandlesOnlyWhatTheSaveChanged)
{
    const auto card = [this](const QString& name) {
        auto* account = add(new FinanceAccount(
            { .name = name, .type = AccountType::credit, .creditLimit = 40000, .statementDay = 5, .paymentDay = 25 }));
        account->notifyStatementAndPayment = true;
        return account;
    };
    FinanceAccount* oro = card(QStringLiteral("Oro"));
    FinanceAccount* plata = card(QStringLiteral("Plata"));
    auto* nomina = add(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 5000));
    FinanceTransaction* rent = remindedSeries(QStringLiteral("Renta"));
    rent->account = nomina;
    FinanceTransaction* gym = remindedSeries(QStringLiteral("Gym"));
    gym->account = plata;
    auto* taxi = add(new FinanceTransaction(QStringLiteral("Taxi"), 90, Clock::now(), TransactionType::expense, nullptr, oro));
    auto* trip = add(new FinanceObjective(QStringLiteral("Viaje"), 1000));
    auto* car = add(new FinanceObjective(QStringLiteral("Auto"), 9000));
    ASSERT_TRUE(context().save());
    const QUuid taxiId = taxi->id;

    // Its own account is none: the series' card is its card.
    FinanceTransaction* occurrence = confirmedOccurrenceOf(*gym);

    using Ids = QList<QUuid>;
    struct Case {
        const char* what;
        std::function<void()> write;
        Ids reminded;
        Ids withdrawn;
        Ids cards;
        Ids entries;
    };
    const std::vector<Case> cases {
        { "one movement on a card", [&] { taxi->totalAmount = 120; }, { taxi->id }, {}, { oro->id }, {} },
        { "one movement moved to another card", [&] { taxi->account = plata; }, { taxi->id }, {}, { oro->id, plata->id }, {} },
        { "one occurrence of a series confirmed", [&] { add(occurrence); }, { occurrence->id, gym->id }, {}, { plata->id }, {} },
        { "one series on a debit account", [&] { rent->title = QStringLiteral("Renta depto"); }, { rent->id }, {}, {}, {} },
        { "one account", [&] { oro->name = QStringLiteral("Oro Plus"); }, {}, {}, { oro->id }, { oro->id } },
        { "a card with one of its movements", [&] {
             plata->name = QStringLiteral("Plata Plus");
             taxi->totalAmount = 130;
         }, { taxi->id }, {}, { plata->id }, { plata->id } },
        { "one movement deleted from a card", [&] { context().remove(taxi); }, {}, { taxiId }, { plata->id }, {} },
        { "one objective", [&] { trip->title = QStringLiteral("Viaje largo"); }, {}, {}, {}, { trip->id } },
        { "one contribution to an objective", [&] { add(new ObjectiveProgressEntry(250, car)); }, {}, {}, {}, { car->id } },
    };
    const auto sorted = [](Ids ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    const QList<const FinanceAccount*> cards { oro, plata };
    const QList<const FinanceTransaction*> series { rent, gym };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What is planned or written from here on is this save's alone.
        notifications.removeAllNotifications();
        search.deleteAllItems();
        const int changesBefore = dataChanges;
        c.write();
        ASSERT_TRUE(context().save());

        const SaveFollowUps::Handled& handled = followUps->lastHandled();
        EXPECT_EQ(sorted(handled.remindersPlanned), sorted(c.reminded));
        EXPECT_EQ(sorted(handled.remindersWithdrawn), sorted(c.withdrawn));
        EXPECT_EQ(sorted(handled.accountRemindersPlanned), sorted(c.cards));
        EXPECT_EQ(sorted(handled.entriesWritten), sorted(c.entries));
        EXPECT_EQ(dataChanges, changesBefore + 1);
        // What the services hold says the same.
        for (const FinanceAccount* account : cards)
            EXPECT_EQ(notifications.isPending(NotificationManager::cutoffIdentifier(account->id)), c.cards.contains(account->id)) << account->name.get().toStdString();
        for (const FinanceTransaction* s : series)
            EXPECT_EQ(reminded(s->id), c.reminded.contains(s->id)) << s->title.get().toStdString();
        for (const FinanceAccount* account : { oro, plata, nomina })
            EXPECT_EQ(indexed(account->id), c.entries.contains(account->id)) << account->name.get().toStdString();
        for (const FinanceObjective* objective : { trip, car })
            EXPECT_EQ(search.isObjectiveIndexed(objective->id), c.entries.contains(objective->id)) << objective->title.get().toStdString();
    }
}

// After a save of one movement, a card's reminders read from the program's kept index of the
// movements are those a full planning over every movement makes: its cut-offs before and after
// today, a payment due with what is owed and a balance paid off, through a series whose
// confirmed occurrence names no account and an instalment plan on the card.
TEST_F(SaveFollowUpsTest, ACardsRemindersAfterOneSaveAreThoseOfAFullPlanning)
{
    const Calendar cal = Calendar::current();
    const auto day = [&cal](int m, int d) { return *cal.date(2026, m, d, 12, 0, 0); };
    Clock::pin(day(6, 15));
    const auto unpin = qScopeGuard([] { Clock::unpin(); });
    // As the home keeps it: read in full once, then told of every save.
    MovementIndexState homeIndex;
    homeIndex.build(context(), context().fetch<FinanceTransaction>());
    auto* nomina = add(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 90000));

    struct Case {
        const char* what;
        int statementDay, paymentDay;
        double paidBefore, paidAfter;
        bool paymentReminder;
    };
    const std::vector<Case> cases {
        { "statement day before today, payment due", 10, 28, 300, 400, true },
        { "statement day after today", 20, 5, 300, 400, true },
        { "balance paid off by the save", 10, 28, 300, 20000, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* card = add(new FinanceAccount({ .name = QStringLiteral("Oro %1").arg(c.statementDay), .type = AccountType::credit,
            .creditLimit = 40000, .statementDay = c.statementDay, .paymentDay = c.paymentDay }));
        card->notifyStatementAndPayment = true;
        add(new FinanceTransaction(QStringLiteral("Súper"), 1200, day(5, 25), TransactionType::expense, nullptr, card));
        add(new FinanceTransaction(QStringLiteral("Cena"), 800, day(6, 5), TransactionType::expense, nullptr, card));
        add(new FinanceTransaction(QStringLiteral("Taxi"), 150, day(6, 12), TransactionType::expense, nullptr, card));
        FinanceTransaction::Params streaming;
        streaming.title = QStringLiteral("Streaming");
        streaming.totalAmount = 200;
        streaming.date = day(1, 8);
        streaming.isFixed = true;
        streaming.account = card;
        FinanceTransaction* series = add(new FinanceTransaction(streaming));
        FinanceTransaction* occurrence = add(confirmedOccurrenceOf(*series));
        occurrence->totalAmount = 200;
        occurrence->date = day(6, 8);
        occurrence->scheduledDate = day(6, 8);
        FinanceTransaction::Params laptop;
        laptop.title = QStringLiteral("Laptop");
        laptop.totalAmount = 3000;
        laptop.date = day(3, 2);
        laptop.installments = 6;
        laptop.account = card;
        add(new FinanceTransaction(laptop));
        auto* payment = add(new FinanceTransaction(QStringLiteral("Pago"), c.paidBefore, day(6, 1), TransactionType::transfer, nullptr, nomina, card));
        ASSERT_TRUE(context().save());

        const int rebuilds = homeIndex.rebuilds();
        const int updates = homeIndex.updates();
        payment->totalAmount = c.paidAfter;
        ASSERT_TRUE(context().save());
        // The save's follow-up brought the kept index up to date with its one movement.
        EXPECT_EQ(homeIndex.rebuilds(), rebuilds);
        EXPECT_EQ(homeIndex.updates(), updates + 1);

        QHash<QString, NotificationRequest> pending;
        for (const NotificationRequest& r : notificationCenter.pendingRequests())
            pending.insert(r.identifier, r);
        const QList<NotificationRequest> fresh = NotificationManager::accountRequests(*card, context().fetch<FinanceTransaction>(), Clock::now());
        ASSERT_FALSE(fresh.isEmpty());
        EXPECT_EQ(pending.contains(NotificationManager::paymentIdentifier(card->id)), c.paymentReminder);
        int planned = 0;
        for (int i = 0; i < 5; ++i)
            planned += pending.contains(NotificationManager::cutoffIdentifier(card->id, i));
        planned += pending.contains(NotificationManager::paymentIdentifier(card->id));
        EXPECT_EQ(planned, fresh.size());
        for (const NotificationRequest& expected : fresh) {
            SCOPED_TRACE(expected.identifier.toStdString());
            ASSERT_TRUE(pending.contains(expected.identifier));
            const NotificationRequest& got = pending.value(expected.identifier);
            EXPECT_EQ(got.content.title, expected.content.title);
            EXPECT_EQ(got.content.body, expected.content.body);
            EXPECT_EQ(got.content.lateBody, expected.content.lateBody);
            EXPECT_EQ(got.content.categoryIdentifier, expected.content.categoryIdentifier);
            EXPECT_EQ(got.content.userInfo, expected.content.userInfo);
            EXPECT_EQ(got.calendarTrigger, expected.calendarTrigger);
        }
    }
}

} // namespace

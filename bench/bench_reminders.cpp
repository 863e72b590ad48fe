#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "BenchBrief.h"
#include "App/AppFollowUps.h"
#include "App/SpotlightManager.h"
#include "BenchTexts.h"
#include "Engine/MovementIndexState.h"
#include "HeavyStoreFile.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Intents/SaveFollowUps.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Notifications/NotificationManager.h"
#include "Platform/Preferences.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/UserNotificationCenter.h"
#include "Sync/FinanceSyncManager.h"

namespace {

// The heavy user's store with every card asking for its reminders and every series and
// instalment purchase asking for its own.
struct RemindersBench {
    RemindersBench()
    {
        for (FinanceAccount* account : file.store->accounts)
            if (account->type() == AccountType::credit)
                account->notifyStatementAndPayment = true;
        ModelContext& context = file.container->mainContext();
        for (FinanceTransaction* t : context.fetch<FinanceTransaction>())
            if (t->isFixed || t->installments > 1)
                t->hasReminders = true;
        context.save();
    }
    bench::HeavyStoreFile file;
};

RemindersBench& remindersBench()
{
    static RemindersBench b;
    return b;
}

// What a restore plans: every movement's reminder over the shared list, then the forced
// full refresh of every card and movement.
void BM_RestoreReminders(benchmark::State& state)
{
    ModelContext& context = remindersBench().file.container->mainContext();
    NotificationManager& manager = remindersBench().file.notifications;
    for (auto _ : state) {
        const QList<FinanceTransaction*> transactions = context.fetch<FinanceTransaction>();
        manager.scheduleFinanceNotifications(transactions, transactions);
        manager.refreshAllAccountReminders(context, true);
    }
    state.counters["pending"] = double(manager.pendingIdentifiers().size());
}
BENCHMARK(BM_RestoreReminders)->Unit(benchmark::kMillisecond);

// What a save of movements plans on the GUI thread: every card's reminders again (their debts
// may have moved), beside the forced full refresh that also plans every movement's own.
void BM_CardRemindersAfterASave(benchmark::State& state)
{
    ModelContext& context = remindersBench().file.container->mainContext();
    NotificationManager& manager = remindersBench().file.notifications;
    for (auto _ : state)
        manager.refreshCardReminders(context.fetch<FinanceAccount>(), context.fetch<FinanceTransaction>());
}
BENCHMARK(BM_CardRemindersAfterASave)->Unit(benchmark::kMillisecond);

void BM_FullRefresh(benchmark::State& state)
{
    ModelContext& context = remindersBench().file.container->mainContext();
    NotificationManager& manager = remindersBench().file.notifications;
    for (auto _ : state)
        manager.refreshAllAccountReminders(context, true);
}
BENCHMARK(BM_FullRefresh)->Unit(benchmark::kMillisecond);

// The heavy user's store at five times its movements (100,000), reminders asked for on every
// series (and on every card when `cardsAsk`), its main context followed by the program's
// follow-ups of every save as the app wires them (pending list written and full refreshes made
// on workers, the home's index of the movements kept), after a start's planning of every
// reminder and entry.
struct FollowedStore {
    explicit FollowedStore(bool cardsAsk)
    {
        ModelContext& context = file.container->mainContext();
        for (FinanceAccount* account : file.store->accounts)
            if (account->type() == AccountType::credit)
                account->notifyStatementAndPayment = cardsAsk;
        for (FinanceTransaction* t : context.fetch<FinanceTransaction>())
            if (t->isFixed || t->installments > 1)
                t->hasReminders = true;
        context.save();
        PreferenceSuite::setWritesInBackground(true);
        services.notificationCenter().setWritesInBackground(true);
        services.notifications().setRefreshesInBackground(true);
        AppFollowUps::wire(services.notifications());
        new SaveFollowUps(services.engine(), services.notifications(), search, services.donations(), services.watchSync(), context);
        AppFollowUps::rebuildRemindersAndSearch(context, services.notifications(), search);
        // The home's kept index of the movements, which the app builds at launch.
        homeIndex.build(context, context.fetch<FinanceTransaction>());
        settle();
    }
    ~FollowedStore()
    {
        settle();
        services.notifications().setRefreshesInBackground(false);
        services.notificationCenter().setWritesInBackground(false);
        PreferenceSuite::setWritesInBackground(false);
        delete SaveFollowUps::of(file.container->mainContext());
    }
    // What the workers wrote is taken back on this thread.
    void settle()
    {
        services.notificationCenter().waitForWrites();
        QCoreApplication::processEvents();
    }
    // The first one-off expense on an account of `type`.
    FinanceTransaction* movementOn(AccountType type) const
    {
        for (FinanceTransaction* t : file.store->transactions)
            if (!t->isFixed && t->installments <= 1 && t->type() == TransactionType::expense && t->account.get() && t->account->type() == type)
                return t;
        return nullptr;
    }

    bench::HeavyStoreFile file { 5 };
    AppServices& services = *file.services;
    SpotlightManager search { services.settings() };
    MovementIndexState homeIndex;
};

// One movement's amount changed and saved on the GUI thread, with every follow-up of the save
// (its reminders, its card's, the search entries, the donations, the data-changed hook) and
// what the save posts to this thread; the workers' writes are waited for outside the timing.
// First arg: 1 when the cards ask for their reminders; second: 0 for a movement on a card, 1 on
// a debit account.
void BM_OneMovementSaveAt100k(benchmark::State& state)
{
    FollowedStore followed(state.range(0) == 1);
    ModelContext& context = followed.file.container->mainContext();
    FinanceTransaction* movement = followed.movementOn(state.range(1) == 0 ? AccountType::credit : AccountType::debit);
    if (!movement) {
        state.SkipWithError("no such movement");
        return;
    }
    for (auto _ : state) {
        movement->totalAmount = movement->totalAmount + 1;
        if (!context.save()) {
            state.SkipWithError("the save failed");
            return;
        }
        QCoreApplication::processEvents();
        state.PauseTiming();
        followed.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OneMovementSaveAt100k)->ArgsProduct({ { 0, 1 }, { 0, 1 } })->Iterations(bench::iterations(40))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

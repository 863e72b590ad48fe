#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "BenchTexts.h"
#include "HeavyStoreFile.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Notifications/NotificationManager.h"
#include "Platform/Store/ModelContext.h"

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

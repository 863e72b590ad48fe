/*
 * Measures the account detail screen over the heavy user's store, once with its figures recomputed
 * and once with them reused. Both benchmarks share one fixture, which picks the account with the
 * most movements and opens the screen on the pinned month. The first announces a store change
 * before each drawing; the second only draws and counts the engine's runs.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include <QGuiApplication>
#include <QHash>

#include "BenchTexts.h"
#include "HeavyStoreFile.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Clock.h"
#include "Views/AccountDetail/AccountDetailViewModel.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// The heavy user's store with the account detail open on its busiest account, this month.
struct AccountBench : bench::HeavyStoreFile {
    // The base class has already saved the records and pinned the clock when this body runs, so
    // the fetches see the full store and Clock::now() falls in June 2026.
    AccountBench()
    {
        ModelContext& context = container->mainContext();
        QHash<QUuid, int> uses;
        for (const FinanceTransaction* t : context.fetch<FinanceTransaction>()) {
            if (t->account.get())
                ++uses[t->account->id];
            // A transfer counts for both of its accounts, but only once when source and
            // destination are the same card.
            if (t->destinationAccount.get() && t->destinationAccount.get() != t->account.get())
                ++uses[t->destinationAccount->id];
        }
        for (FinanceAccount* a : context.fetch<FinanceAccount>()) {
            // Strictly greater, so the first account fetched wins a tie. An account without
            // movements counts as 0.
            if (!busiest || uses.value(a->id) > uses.value(busiest->id))
                busiest = a;
        }
        movements = uses.value(busiest->id);
        screen = std::make_unique<AccountDetailViewModel>(engine, context);
        AreaServicesHandle<AssistantInputState>(screen.get()).set(*assistantInput);
        screen->setAccount(busiest);
        screen->setInitialMonth(Clock::now());
    }
    FinanceAccount* busiest = nullptr;
    int movements = 0;
    // Declared before the screen that is given it, so it is destroyed after the screen.
    std::unique_ptr<AssistantInputState> assistantInput = AssistantInputState::make();
    std::unique_ptr<AccountDetailViewModel> screen;
};

AccountBench& accountBench()
{
    static AccountBench b;
    return b;
}

// What one drawing of the screen reads.
void readScreen(const AccountDetailViewModel& vm)
{
    benchmark::DoNotOptimize(vm.stateCard());
    benchmark::DoNotOptimize(vm.incomeText());
    benchmark::DoNotOptimize(vm.expenseText());
    benchmark::DoNotOptimize(vm.days());
    benchmark::DoNotOptimize(vm.monthTitle());
}

// One month recomputed after a store change: occurrences, totals, balance, card debt and the
// day groups of the busiest account, then a drawing.
void BM_AccountMonthRecompute(benchmark::State& state)
{
    AccountBench& b = accountBench();
    ModelContext& context = b.container->mainContext();
    for (auto _ : state) {
        // Only the signal is sent and no record changes, so each iteration recomputes the same
        // month.
        emit context.objectsDidChange({ QStringLiteral("FinanceTransaction") });
        readScreen(*b.screen);
    }
    state.counters["accountMovements"] = b.movements;
    state.counters["monthOccurrences"] = double(b.screen->figures().occurrences.size());
    // 20,300 here: 20,000 one-off movements and 300 series.
    state.counters["storeMovements"] = double(context.fetch<FinanceTransaction>().size());
}
BENCHMARK(BM_AccountMonthRecompute)->Unit(benchmark::kMillisecond);

// A drawing with the store unchanged reuses the month's figures.
void BM_AccountRedraw(benchmark::State& state)
{
    AccountBench& b = accountBench();
    // The fixture is shared, so earlier runs are subtracted and the counter covers this loop
    // alone.
    const int runs = b.screen->engineRuns();
    for (auto _ : state)
        readScreen(*b.screen);
    state.counters["enginePasses"] = b.screen->engineRuns() - runs;
}
BENCHMARK(BM_AccountRedraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform name while the application object is constructed, so it must be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

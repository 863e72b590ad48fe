// A whole inquiry as the system runs it: one `cofrelo-shortcuts run GetCurrentBalanceIntent`
// process per iteration on the heavy user's store, timed from outside (wall time and the
// child's CPU time). The stored rates are older than their refresh age, as on a machine where
// the app has not run for a day: the host converts with them and starts no request.
// COFRELO_BENCH_HOST names another host program to time instead (another tree's, to pair with).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "BenchBrief.h"
#include "BenchTexts.h"
#include "ChildProcess.h"
#include "HeavyStore.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/AppPaths.h"
#include "Platform/Store/ModelContainer.h"

namespace {

// A home whose app-group container holds the heavy user's store.
struct HostHome {
    QTemporaryDir dir;
    bool ready = false;

    HostHome()
    {
        const QString container = dir.path() + QStringLiteral("/AppGroup/") + QLatin1String(AppPaths::appGroupIdentifier);
        if (!dir.isValid() || !QDir().mkpath(container))
            return;
        auto store = ModelContainer::open(FinanceContainerProvider::schema(),
            { QStringLiteral("bench"), container + QLatin1Char('/') + FinanceContainerProvider::storeFileName(), true });
        if (!store)
            return;
        const bench::HeavyStore records(&store->mainContext());
        ready = store->mainContext().save();
    }
};

void inquiryProcess(benchmark::State& state, const char* intent)
{
    // Made in the run, not among the statics: it ends before the program does.
    HostHome home;
    if (!home.ready) {
        state.SkipWithError("the store could not be written");
        return;
    }
    const QByteArray other = qgetenv("COFRELO_BENCH_HOST");
    const std::string program = other.isEmpty() ? std::string(COFRELO_SHORTCUTS_BINARY) : other.toStdString();
    double cpu = 0;
    for (auto _ : state) {
        const bench::ChildRun run = bench::runChild({ program, "run", intent }, home.dir.path());
        if (!run.ok) {
            state.SkipWithError("cofrelo-shortcuts run failed");
            return;
        }
        state.SetIterationTime(run.wallMs / 1000.0);
        cpu += run.cpuMs;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

void BM_ShortcutsRunCurrentBalance(benchmark::State& state)
{
    inquiryProcess(state, "GetCurrentBalanceIntent");
}
BENCHMARK(BM_ShortcutsRunCurrentBalance)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(20));

void BM_ShortcutsRunAvailableMoney(benchmark::State& state)
{
    inquiryProcess(state, "GetAvailableMoneyIntent");
}
BENCHMARK(BM_ShortcutsRunAvailableMoney)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(20));

} // namespace

BENCHMARK_MAIN_WITH_TEXTS()

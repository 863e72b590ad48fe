#include <benchmark/benchmark.h>

#include <memory>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "HeavyStore.h"
#include "Intents/GetBalanceIntent.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/Preferences.h"
#include "Platform/Store/ModelContainer.h"

namespace {

// The heavy user's records saved to the shared store that the intents read.
struct IntentsBench {
    IntentsBench()
    {
        qputenv("COFRELO_HOME", home.path().toUtf8());
        PreferenceSuite::resetShared();
        const QString file = home.path() + QStringLiteral("/Bench.sqlite");
        container = ModelContainer::open(FinanceContainerProvider::schema(), { QStringLiteral("bench"), file, true });
        store = std::make_unique<bench::HeavyStore>(&container->mainContext());
        container->mainContext().save();
        FinanceContainerProvider::setSharedContainer(container.get());
    }
    QTemporaryDir home;
    std::unique_ptr<ModelContainer> container;
    std::unique_ptr<bench::HeavyStore> store;
};

IntentsBench& intentsBench()
{
    static IntentsBench b;
    return b;
}

// One run of the projected-balance intent for the current month: its own context, the three
// fetches, the engine's opening balance and projections, the sums, the texts and the card.
void BM_GetBalanceIntentCurrentMonth(benchmark::State& state)
{
    intentsBench();
    for (auto _ : state) {
        GetBalanceIntent intent;
        const IntentOutcome outcome = intent.perform();
        if (!outcome.ok())
            state.SkipWithError("the intent failed");
        benchmark::DoNotOptimize(outcome.result->dialog);
    }
}
BENCHMARK(BM_GetBalanceIntentCurrentMonth)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FinanceContainerProvider::setSharedContainer(nullptr);
    return 0;
}

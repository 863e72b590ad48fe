#include <benchmark/benchmark.h>

#include <memory>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "CofreloWidget/FinanceCardTimelineProvider.h"
#include "HeavyStore.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/Preferences.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Text.h"

namespace {

// The heavy user's records saved to a store file that the widget reads read-only.
struct WidgetBench {
    WidgetBench()
    {
        qputenv("COFRELO_HOME", home.path().toUtf8());
        PreferenceSuite::resetShared();
        const QString file = home.path() + QStringLiteral("/Bench.sqlite");
        writer = ModelContainer::open(FinanceContainerProvider::schema(), { QStringLiteral("bench"), file, true });
        store = std::make_unique<bench::HeavyStore>(&writer->mainContext());
        writer->mainContext().save();
        reader = ModelContainer::open(FinanceContainerProvider::schema(), { QStringLiteral("widget"), file, false });
    }
    QTemporaryDir home;
    std::unique_ptr<ModelContainer> writer;
    std::unique_ptr<bench::HeavyStore> store;
    std::unique_ptr<ModelContainer> reader;
};

WidgetBench& widgetBench()
{
    static WidgetBench b;
    return b;
}

// One timeline request: a new read context, the fetches, the headline and three cards, the
// card debts included (the first five accounts are cards, chosen by hand).
void entry(benchmark::State& state, WidgetMetricType metric)
{
    WidgetBench& b = widgetBench();
    FinanceCardWidgetIntent configuration;
    configuration.metric = metric;
    configuration.selectionMode = WidgetAccountSelectionMode::manual;
    configuration.account1 = WidgetAccountEntity { Text::uuidString(b.store->accounts.at(0)->id), b.store->accounts.at(0)->name };
    configuration.account2 = WidgetAccountEntity { Text::uuidString(b.store->accounts.at(1)->id), b.store->accounts.at(1)->name };
    const FinanceCardTimelineProvider provider(b.reader.get());
    for (auto _ : state) {
        const CardWidgetTimeline timeline = provider.timeline(configuration);
        benchmark::DoNotOptimize(timeline.entries.first().mainAmount);
    }
}

void BM_WidgetEntryCash(benchmark::State& state)
{
    entry(state, WidgetMetricType::dineroDisponible);
}
BENCHMARK(BM_WidgetEntryCash)->Unit(benchmark::kMillisecond);

void BM_WidgetEntryAccrual(benchmark::State& state)
{
    entry(state, WidgetMetricType::balanceReal);
}
BENCHMARK(BM_WidgetEntryAccrual)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

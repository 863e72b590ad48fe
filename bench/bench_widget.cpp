#include <benchmark/benchmark.h>

#include <memory>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "BenchTexts.h"
#include "App/AppServices.h"
#include "CofreloWidget/BudgetListTimelineProvider.h"
#include "CofreloWidget/CofreloWidgetBundle.h"
#include "CofreloWidget/FinanceCardTimelineProvider.h"
#include "CofreloWidget/NextCommitmentTimelineProvider.h"
#include "CofreloWidget/ObjectiveListTimelineProvider.h"
#include "CofreloWidget/PendingItemsTimelineProvider.h"
#include "CofreloWidget/WidgetHost.h"
#include "HeavyStore.h"
#include "Models/FinanceObjective.h"
#include "Models/ObjectiveProgressEntry.h"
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
        // Twenty objectives with a year of monthly contributions each.
        for (int i = 0; i < 20; ++i) {
            auto* objective = writer->mainContext().insert(new FinanceObjective(QStringLiteral("Meta %1").arg(i), 50000, 1000.0 * i));
            for (int month = 0; month < 12; ++month)
                writer->mainContext().insert(new ObjectiveProgressEntry(500, Date::now().addingTimeInterval(-86400.0 * 30 * month), objective));
        }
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
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    WidgetBench& b = widgetBench();
    FinanceCardWidgetIntent configuration;
    configuration.metric = metric;
    configuration.selectionMode = WidgetAccountSelectionMode::manual;
    configuration.account1 = WidgetAccountEntity { Text::uuidString(b.store->accounts.at(0)->id), b.store->accounts.at(0)->name };
    configuration.account2 = WidgetAccountEntity { Text::uuidString(b.store->accounts.at(1)->id), b.store->accounts.at(1)->name };
    const FinanceCardTimelineProvider provider(engine, b.reader.get());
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

// One budget list entry: the month's accrual pass over every movement, the spending per
// category in the base currency and the automatic order of the 40 budgets.
void BM_BudgetListEntry(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    WidgetBench& b = widgetBench();
    const BudgetListTimelineProvider provider(engine, b.reader.get());
    for (auto _ : state) {
        const BudgetListTimeline timeline = provider.timeline(BudgetListWidgetIntent());
        benchmark::DoNotOptimize(timeline.entries.first().budgets.size());
    }
}
BENCHMARK(BM_BudgetListEntry)->Unit(benchmark::kMillisecond);

// One objective list entry: the objectives and their contributions, latest first.
void BM_ObjectiveListEntry(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    WidgetBench& b = widgetBench();
    const ObjectiveListTimelineProvider provider(services->settings(), b.reader.get());
    for (auto _ : state) {
        const ObjectiveListTimeline timeline = provider.timeline(ObjectiveListWidgetIntent());
        benchmark::DoNotOptimize(timeline.entries.first().objectives.size());
    }
}
BENCHMARK(BM_ObjectiveListEntry)->Unit(benchmark::kMillisecond);

// One next-commitment entry: the store read, this and next month's figures, every card's
// cut-off and payment debts and the loans.
void BM_NextCommitmentEntry(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    WidgetBench& b = widgetBench();
    const NextCommitmentTimelineProvider provider(engine, b.reader.get());
    for (auto _ : state) {
        const NextCommitmentTimeline timeline = provider.timeline();
        benchmark::DoNotOptimize(timeline.entries.first().commitment.has_value());
    }
}
BENCHMARK(BM_NextCommitmentEntry)->Unit(benchmark::kMillisecond);

// One pending-items entry: the store read, the month's figures, the card statements and loans.
void BM_PendingItemsEntry(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    WidgetBench& b = widgetBench();
    const PendingItemsTimelineProvider provider(engine, b.reader.get());
    for (auto _ : state) {
        const PendingItemsTimeline timeline = provider.timeline(PendingItemsWidgetIntent());
        benchmark::DoNotOptimize(timeline.entries.first().totalPendingCount);
    }
}
BENCHMARK(BM_PendingItemsEntry)->Unit(benchmark::kMillisecond);

// One reload of a desktop with the three kinds placed: one read of the store for all.
void BM_WidgetHostReloadThreeKinds(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    WidgetBench& b = widgetBench();
    WidgetHost host(engine, b.reader.get());
    for (const QString& kind : { FinanceCardWidget().kind, BudgetListWidget().kind, ObjectiveListWidget().kind })
        host.add({ QUuid::createUuid(), kind, CofreloWidgetBundle::supportedFamilies(kind).first(), defaultWidgetConfiguration(kind) });
    for (auto _ : state) {
        host.reload();
        benchmark::DoNotOptimize(host.reloadCount());
    }
}
BENCHMARK(BM_WidgetHostReloadThreeKinds)->Unit(benchmark::kMillisecond);

// One reload of a desktop with the next-commitment and pending-items widgets placed, as the
// host runs them: one read of the store for both, then each provider in turn.
void BM_WidgetHostReloadCommitmentKinds(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    WidgetBench& b = widgetBench();
    WidgetHost host(engine, b.reader.get());
    for (const QString& kind : { NextCommitmentWidget().kind, PendingItemsWidget().kind })
        host.add({ QUuid::createUuid(), kind, CofreloWidgetBundle::supportedFamilies(kind).first(), defaultWidgetConfiguration(kind) });
    for (auto _ : state) {
        host.reload();
        benchmark::DoNotOptimize(host.reloadCount());
    }
}
BENCHMARK(BM_WidgetHostReloadCommitmentKinds)->Unit(benchmark::kMillisecond);

// The balance-and-cards entry on a store file of any size, such as one restored from the
// generated data set (`bench_scale --path restore`): COFRELO_BENCH_STORE names the file.
void BM_WidgetEntryOnStoreFile(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    const QString file = qEnvironmentVariable("COFRELO_BENCH_STORE");
    if (file.isEmpty()) {
        state.SkipWithError("COFRELO_BENCH_STORE names no store file");
        return;
    }
    const auto container = ModelContainer::open(FinanceContainerProvider::schema(), { QStringLiteral("widget"), file, false });
    if (!container) {
        state.SkipWithError("the store file could not be opened");
        return;
    }
    const FinanceCardTimelineProvider provider(engine, container.get());
    FinanceCardWidgetIntent configuration;
    configuration.metric = WidgetMetricType::dineroDisponible;
    for (auto _ : state) {
        const CardWidgetTimeline timeline = provider.timeline(configuration);
        benchmark::DoNotOptimize(timeline.entries.first().mainAmount);
    }
}
BENCHMARK(BM_WidgetEntryOnStoreFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

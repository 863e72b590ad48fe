#include <benchmark/benchmark.h>

#include <memory>

#include <QGuiApplication>

#include "BenchTexts.h"
#include "HeavyStoreFile.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Home/Header/DashboardStickyHeaderController.h"
#include "Views/Styling/AssistantInputState.h"

namespace {

// The heavy user's home screen under commitments, with its figures computed, and the sticky
// header attached to it.
struct StickyHeaderBench : bench::HeavyStoreFile {
    StickyHeaderBench()
    {
        engine.settings().setHasSeenHomeTutorial(true);
        viewModel = std::make_unique<FinanceDashboardViewModel>(engine, container->mainContext(), board);
        viewModel->setAssistantInput(*assistantInput);
        viewModel->setServices(dashboardServices);
        viewModel->setBasis(AccountingBasis::accrual);
        viewModel->setSelectedMonth(Calendar::current().startOfMonth(store->now));
        viewModel->calculateDerivedData();
        viewModel->runPendingRecompute();
        header.setScreen(viewModel.get());
    }
    DashboardServices dashboardServices;
    std::unique_ptr<AssistantInputState> assistantInput = AssistantInputState::make();
    std::unique_ptr<FinanceDashboardViewModel> viewModel;
    DashboardStickyHeaderController header;
};

StickyHeaderBench& stickyBench()
{
    static StickyHeaderBench b;
    return b;
}

// One header build with the carousel resting on the account at the given position; uncached
// builds forget the kept projected balance first (a new period or new data).
void headerBuild(benchmark::State& state, bool cached)
{
    StickyHeaderBench& b = stickyBench();
    const int index = int(state.range(0));
    if (index >= b.viewModel->accountCount()) {
        state.SkipWithError("fewer accounts than expected");
        return;
    }
    b.viewModel->setCarouselProgress(index);
    for (auto _ : state) {
        if (!cached)
            b.header.dropCachedBalances();
        b.header.rebuild();
        benchmark::DoNotOptimize(b.header.headlineAmountText());
    }
    state.SetLabel(b.header.headlineTitle().toStdString());
}

void BM_StickyHeaderBuildCached(benchmark::State& state)
{
    headerBuild(state, true);
}
BENCHMARK(BM_StickyHeaderBuildCached)->DenseRange(0, 29)->Unit(benchmark::kMillisecond);

void BM_StickyHeaderBuildUncached(benchmark::State& state)
{
    headerBuild(state, false);
}
BENCHMARK(BM_StickyHeaderBuildUncached)->DenseRange(0, 29)->Unit(benchmark::kMillisecond);

// The carousel sweeping across every account, one build per position (as while it moves).
void BM_StickyHeaderCarouselSweep(benchmark::State& state)
{
    StickyHeaderBench& b = stickyBench();
    const int count = b.viewModel->accountCount();
    int i = 0;
    for (auto _ : state) {
        b.viewModel->setCarouselProgress(i++ % count);
        benchmark::DoNotOptimize(b.header.headlineAmountText());
    }
}
BENCHMARK(BM_StickyHeaderCarouselSweep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

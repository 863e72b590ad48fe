#include <benchmark/benchmark.h>

#include <memory>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "BenchTexts.h"
#include "HeavyStoreFile.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/Preferences.h"
#include "Platform/Store/ModelContainer.h"
#include "Views/CategoryExpenses/CategoryExpensesDashboardView/CategoryExpensesDashboardViewModel.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// The heavy user's records in a real store, and the category expenses screen over its main
// context.
struct CategoryExpensesBench : bench::HeavyStoreFile {
    CategoryExpensesBench()
    {
        viewModel = std::make_unique<CategoryExpensesDashboardViewModel>(engine, container->mainContext());
        AreaServicesHandle<AssistantInputState>(viewModel.get()).set(*assistantInput);
    }
    std::unique_ptr<AssistantInputState> assistantInput = AssistantInputState::make();
    std::unique_ptr<CategoryExpensesDashboardViewModel> viewModel;
};

CategoryExpensesBench& categoryBench()
{
    static CategoryExpensesBench b;
    return b;
}

// What every reader of the screen takes on one redraw: the donut's slices and highlight, the
// header's total, the list's rows and the assistant's text.
void readEverything(const CategoryExpensesDashboardViewModel& vm)
{
    benchmark::DoNotOptimize(vm.groupedSegments().size());
    benchmark::DoNotOptimize(vm.totalText());
    benchmark::DoNotOptimize(vm.categoryCount());
    benchmark::DoNotOptimize(vm.expensesByCategory().size());
    benchmark::DoNotOptimize(vm.hasData());
}

// A chevron step: new figures, slices, rows and the assistant's text for the new month.
void BM_CategoryExpensesPeriodChange(benchmark::State& state)
{
    CategoryExpensesDashboardViewModel& vm = *categoryBench().viewModel;
    int i = 0;
    for (auto _ : state) {
        vm.stepMonth(i++ % 2 == 0 ? -1 : 1);
        readEverything(vm);
    }
}
BENCHMARK(BM_CategoryExpensesPeriodChange)->Unit(benchmark::kMillisecond);

// A redraw of the same period: every reader takes the cached figures.
void BM_CategoryExpensesCachedRedraw(benchmark::State& state)
{
    CategoryExpensesDashboardViewModel& vm = *categoryBench().viewModel;
    readEverything(vm);
    for (auto _ : state)
        readEverything(vm);
}
BENCHMARK(BM_CategoryExpensesCachedRedraw)->Unit(benchmark::kMicrosecond);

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

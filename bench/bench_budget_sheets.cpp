/*
 * Times opening the budget editor and the budget detail sheet over a large stored set of records.
 * One fixture holds the store, the month, its projected occurrences and a budget, and both
 * benchmarks share it. Each iteration makes a new view model and reads some of its values in place
 * of painting, so construction and destruction count towards the time.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include <QGuiApplication>

#include "BenchTexts.h"
#include "App/AppServices.h"
#include "Engine/Projections/FinanceProjections.h"
#include "Engine/BudgetRules.h"
#include "Engine/FinanceManager.h"
#include "HeavyStoreFile.h"
#include "Models/Budget.h"
#include "Platform/Clock.h"
#include "Views/Budgets/AddBudgetView/AddBudgetViewModel.h"
#include "Views/Budgets/BudgetDetailSheet/BudgetDetailSheetModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// The heavy user's store and this month's occurrences, as the budgets screen hands them over.
struct BudgetSheetsBench : bench::HeavyStoreFile {
    BudgetSheetsBench()
    {
        ModelContext& context = container->mainContext();
        month = Clock::now();
        occurrences = FinanceProjections::generateProjections(context.fetch<FinanceTransaction>(), month, {}, true,
            AccountingBasis::accrual, nullptr, nullptr);
        // Entries that isBudgetEntry accepts are dropped before any timing, so the detail sheet
        // receives the others and the occurrences counter reports what is left.
        occurrences.removeIf([](const VirtualTransaction& v) { return BudgetRules::isBudgetEntry(v); });
        // This is a plain pointer to a record of the store, so the list must not be empty.
        budget = store->budgets.first();
    }
    Date month;
    QList<VirtualTransaction> occurrences;
    Budget* budget = nullptr;
};

BudgetSheetsBench& sheetsBench()
{
    // Built on the first call, from inside a benchmark, when main has already created the
    // application and installed the texts.
    static BudgetSheetsBench b;
    return b;
}

// Opening the editor on a budget and drawing it once.
void BM_OpenEditorOnBudget(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    BudgetSheetsBench& b = sheetsBench();
    for (auto _ : state) {
        AddBudgetViewModel vm(b.container->mainContext(), { b.budget, nullptr, std::nullopt, {} });
        // The constructor is not given the engine, so it is handed over before appear() and the
        // reads below.
        ServicesLookup::hand(vm, engine);
        vm.appear();
        benchmark::DoNotOptimize(vm.suggestions());
        benchmark::DoNotOptimize(vm.spentText());
        benchmark::DoNotOptimize(vm.palette());
        benchmark::DoNotOptimize(vm.canSave());
    }
}
BENCHMARK(BM_OpenEditorOnBudget)->Unit(benchmark::kMillisecond);

// Opening the detail sheet for a month and drawing it once.
void BM_OpenDetailForMonth(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    BudgetSheetsBench& b = sheetsBench();
    for (auto _ : state) {
        BudgetDetailSheetModel vm(engine, b.container->mainContext(), b.budget, b.month, b.occurrences);
        benchmark::DoNotOptimize(vm.title());
        benchmark::DoNotOptimize(vm.spentText());
        benchmark::DoNotOptimize(vm.remainingText());
        benchmark::DoNotOptimize(vm.rows()->count());
    }
    state.counters["occurrences"] = double(b.occurrences.size());
}
BENCHMARK(BM_OpenDetailForMonth)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QGuiApplication is constructed, so this must be set
    // first; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

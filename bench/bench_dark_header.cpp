#include <benchmark/benchmark.h>

#include <memory>

#include <QGuiApplication>

#include "BenchTexts.h"
#include "App/AppServices.h"
#include "Engine/BudgetRules.h"
#include "HeavyStoreFile.h"
#include "Platform/AppSettings.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Home/Header/DashboardDarkHeaderController.h"
#include "Views/Home/Header/DashboardHeaderRules.h"
#include "Views/Home/Summary/DashboardSummaryCardsController.h"
#include "Views/Home/Summary/DashboardSummaryFigures.h"
#include "Views/Styling/AssistantInputState.h"

namespace {

// The heavy user's store with the home screen over it, recomputed for the current month.
struct DarkHeaderBench {
    DarkHeaderBench()
    {
        file.engine.settings().setHasSeenHomeTutorial(true);
        viewModel = std::make_unique<FinanceDashboardViewModel>(file.engine, file.container->mainContext(), file.board);
        viewModel->setAssistantInput(*assistantInput);
        viewModel->setServices(dashboardServices);
        header.setScreen(viewModel.get());
        cards.setScreen(viewModel.get());
    }
    void recompute(AccountingBasis basis)
    {
        viewModel->setBasis(basis);
        viewModel->calculateDerivedData();
        viewModel->runPendingRecompute();
    }
    bench::HeavyStoreFile file;
    DashboardServices dashboardServices;
    std::unique_ptr<AssistantInputState> assistantInput = AssistantInputState::make();
    std::unique_ptr<FinanceDashboardViewModel> viewModel;
    DashboardDarkHeaderController header;
    DashboardSummaryCardsController cards;
};

DarkHeaderBench& darkHeaderBench()
{
    static DarkHeaderBench b;
    return b;
}

// Everything the dark header and the summary cards work out after a recompute lands: the
// pending list, both breakdown lists, the spending per category with its bar pieces, and the
// budget figures over the period's accrual entries (the recompute's own under accrual; under
// cash the projection the recompute made for them, measured on its own below). Must stay
// within one frame (8 ms).
void headerFigures(benchmark::State& state, AccountingBasis basis)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    DarkHeaderBench& b = darkHeaderBench();
    b.recompute(basis);
    const FinanceDashboardViewModel& vm = *b.viewModel;
    const Calendar calendar = Calendar::current();
    const QList<VirtualTransaction> accrualEntries = basis == AccountingBasis::accrual
        ? vm.virtualTransactions()
        : DashboardSummaryFigures::accrualProjections({ vm.allTransactions(), vm.selectedMonth(), false, {}, {} });
    for (auto _ : state) {
        DashboardHeaderRules::PendingListInput pending;
        pending.virtualTransactions = vm.virtualTransactions();
        pending.filteredVariableEstimates = vm.filteredVariableEstimates();
        pending.basis = basis;
        benchmark::DoNotOptimize(DashboardHeaderRules::pendingList(pending, calendar, Date::now()));
        benchmark::DoNotOptimize(vm.movementsForBreakdown(DashboardBreakdownType::income));
        benchmark::DoNotOptimize(vm.movementsForBreakdown(DashboardBreakdownType::expense));

        const QList<CategoryExpenseData> categories = DashboardSummaryFigures::computeWidgetCategoryExpenses(engine,
            vm.selectedMonth(), vm.allTransactions(), vm.baseCurrencyCode());
        double total = 0;
        for (const CategoryExpenseData& item : categories)
            total += item.amount;
        if (total > 0)
            benchmark::DoNotOptimize(DashboardSummaryFigures::makeGroupedSegments(categories, total));

        const QList<Budget*> budgets = vm.uniqueBudgets();
        benchmark::DoNotOptimize(DashboardSummaryFigures::computeTotalBudgetSpent(engine, budgets, accrualEntries, vm.allTransactions(), vm.baseCurrencyCode()));
        benchmark::DoNotOptimize(DashboardSummaryFigures::totalBudgetedAmount(budgets));
    }
}

// The recompute's extra engine run under cash: the month's accrual entries for the spent figure.
void BM_CashBudgetAccrualProjection(benchmark::State& state)
{
    DarkHeaderBench& b = darkHeaderBench();
    const FinanceDashboardViewModel& vm = *b.viewModel;
    for (auto _ : state)
        benchmark::DoNotOptimize(DashboardSummaryFigures::accrualProjections({ vm.allTransactions(), vm.selectedMonth(), false, {}, {} }));
}

void BM_DarkHeaderFiguresCash(benchmark::State& state)
{
    headerFigures(state, AccountingBasis::cash);
}
void BM_DarkHeaderFiguresAccrual(benchmark::State& state)
{
    headerFigures(state, AccountingBasis::accrual);
}

// A redraw after the recompute: the cached figures and lists are read, nothing is worked out.
void BM_DarkHeaderCachedReads(benchmark::State& state)
{
    DarkHeaderBench& b = darkHeaderBench();
    b.recompute(AccountingBasis::accrual);
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.header.pendingList().size());
        benchmark::DoNotOptimize(b.header.summaryColumns());
        benchmark::DoNotOptimize(b.cards.segments());
        benchmark::DoNotOptimize(b.viewModel->transactionsWidgetCategoryExpenses().size());
        benchmark::DoNotOptimize(b.viewModel->totalBudgetSpentAmount());
    }
    state.counters["evaluations"] = b.header.evaluations();
}

} // namespace

BENCHMARK(BM_DarkHeaderFiguresCash)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DarkHeaderFiguresAccrual)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DarkHeaderCachedReads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CashBudgetAccrualProjection)->Unit(benchmark::kMillisecond);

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

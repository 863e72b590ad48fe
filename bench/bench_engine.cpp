/*
 * Times the finance engine's main calculations on the records of heavyStore(): the dashboard on
 * both accounting bases, projections, the recurring summary and account balances. Each benchmark
 * prepares its inputs before the loop, so the timed part holds just the calculation. Dashboard and
 * summary runs reach the engine through an AppServices of their own, while projections and
 * balances are static calls that take the store's records directly. Several benchmarks come in
 * pairs that differ in one respect, so their timings are meant to be read side by side.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "BenchTexts.h"
#include "App/AppServices.h"
#include "Engine/Projections/FinanceProjections.h"
#include "Engine/EngineOccurrences.h"
#include "Engine/FinanceManager.h"
#include "HeavyStore.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"

using bench::heavyStore;

static void BM_DashboardCash(benchmark::State& state)
{
    // Owns the engine referenced below, so it has to stay in scope until the loop ends.
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    const auto r = heavyStore().request(AccountingBasis::cash);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.calculateDashboardData(r));
}
BENCHMARK(BM_DashboardCash)->Unit(benchmark::kMillisecond);

static void BM_DashboardAccrual(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    // Apart from the basis, this is the same setup as BM_DashboardCash, so the gap between the two
    // timings is what accrual costs.
    const auto r = heavyStore().request(AccountingBasis::accrual);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.calculateDashboardData(r));
}
BENCHMARK(BM_DashboardAccrual)->Unit(benchmark::kMillisecond);

// A future month adds the forecast from today to that month and each card's projected debt.
static void BM_DashboardNextMonthCash(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    auto r = heavyStore().request(AccountingBasis::cash);
    // r is this function's own copy, and just its month moves; the rest stays as in
    // BM_DashboardCash. The step is taken in the Mexico City calendar.
    r.month = Calendar(QStringLiteral("America/Mexico_City")).addingMonths(1, r.month);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.calculateDashboardData(r));
}
BENCHMARK(BM_DashboardNextMonthCash)->Unit(benchmark::kMillisecond);

static void BM_MonthProjection(benchmark::State& state)
{
    auto& s = heavyStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            FinanceProjections::generateProjections(s.transactions, s.now, s.variables, true, AccountingBasis::cash, nullptr, nullptr));
}
BENCHMARK(BM_MonthProjection)->Unit(benchmark::kMillisecond);

static void BM_RangeProjection12Months(benchmark::State& state)
{
    auto& s = heavyStore();
    const Calendar cal(QStringLiteral("America/Mexico_City"));
    // Both dates exist in the calendar, so the results can be dereferenced unchecked. The range is
    // fixed to 2026 and does not follow s.now.
    const DateRange range { *cal.date(2026, 1, 1), *cal.date(2026, 12, 31) };
    for (auto _ : state)
        benchmark::DoNotOptimize(FinanceProjections::generateProjections(s.transactions, range, s.variables, true, AccountingBasis::cash));
}
BENCHMARK(BM_RangeProjection12Months)->Unit(benchmark::kMillisecond);

static void BM_RecurringSummary(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    auto& s = heavyStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.summaries().calculateRecurringSummary(s.transactions, s.variables, true, QStringLiteral("MXN")));
}
BENCHMARK(BM_RecurringSummary)->Unit(benchmark::kMillisecond);

static void BM_BalanceOfEveryAccount(benchmark::State& state)
{
    auto& s = heavyStore();
    for (auto _ : state) {
        // Gathered once per pass and handed to every balance call, instead of once per account. It
        // sits inside the loop so that its cost is counted.
        const auto confirmed = EngineOccurrences::getConfirmedOccurrences(s.transactions);
        double total = 0;
        for (auto* a : s.accounts)
            total += FinanceBalances::balance(a, s.transactions, s.now, &confirmed, nullptr);
        // The sum serves to keep each balance in use, so that none of the work can be dropped.
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_BalanceOfEveryAccount)->Unit(benchmark::kMillisecond);

static void BM_BalancesOfEveryAccountAtOnce(benchmark::State& state)
{
    auto& s = heavyStore();
    // The same accounts, movements and moment as BM_BalanceOfEveryAccount, but in a single call
    // and without confirmed occurrences prepared by the caller.
    for (auto _ : state)
        benchmark::DoNotOptimize(FinanceBalances::balances(s.accounts, s.transactions, s.now));
}
BENCHMARK(BM_BalancesOfEveryAccountAtOnce)->Unit(benchmark::kMillisecond);

// Supplies the program's main, which has to come from here because nothing above defines one.
BENCHMARK_MAIN_WITH_TEXTS()

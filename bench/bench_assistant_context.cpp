/*
 * Times two computations over one large set of records: building the assistant's context data and
 * running the risk analysis. Both take the records from bench::heavyStore() and the engine from
 * their own AppServices, and that setup stays outside the timed loops.
 */
#include <benchmark/benchmark.h>

#include "BenchTexts.h"
#include "App/AppServices.h"
#include "Assistant/AssistantContextBuilder.h"
#include "Assistant/RiskAnalysis.h"
#include "HeavyStore.h"

namespace {

// The copy of the heavy user's finances that one assistant request carries.
void BM_BuildAIContextData(benchmark::State& state)
{
    // engine is a reference obtained from services, so services is held in a local that outlives
    // the loop.
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    bench::HeavyStore& s = bench::heavyStore();
    AssistantContextBuilder::Records r;
    r.transactions = s.transactions;
    r.accounts = s.accounts;
    r.variableExpenses = s.variables;
    r.budgets = s.budgets;
    // The list gets its own copy of the pointers; the categories themselves are not duplicated.
    r.categories = QList<TransactionCategory*>(s.categories.begin(), s.categories.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(AssistantContextBuilder::buildAIContextData(engine, r, QStringLiteral("MXN"), std::nullopt));
}
BENCHMARK(BM_BuildAIContextData)->Unit(benchmark::kMillisecond);

// The home's risk check over the heavy user's records.
void BM_AnalyzeAllRisks(benchmark::State& state)
{
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    FinanceManager& engine = services->engine();
    bench::HeavyStore& s = bench::heavyStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(FinancialRiskAnalysisEngine::analyzeAllRisks(engine, s.accounts, s.transactions, s.variables, {}, QStringLiteral("MXN")));
}
BENCHMARK(BM_AnalyzeAllRisks)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN_WITH_TEXTS()

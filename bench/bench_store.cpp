/*
 * Times the record store with 100,000 movements in three ways: writing them, reading them back
 * from a reopened file, and querying them again through a context that already holds them. The
 * three benchmarks fill their stores through the same helper, each in its own temporary directory,
 * so none depends on what another left behind. What is timed differs: the insert run leaves out
 * opening the store, while the fetch run counts it.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "BenchBrief.h"
#include "BenchTexts.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"

namespace {

constexpr int movementCount = 100000;

std::unique_ptr<ModelContainer> openStore(const QString& path)
{
    ModelConfiguration config;
    config.filePath = path;
    return ModelContainer::open(FinanceContainerProvider::schema(), config);
}

// Gives every row a different amount and date: row 0 is 10.0 at the base time, row 1 is 11.0 one
// hour later, and row 99,999 is 100,009.0. The refetch benchmark's filter and sort rely on this
// spread.
void insertMovements(ModelContext& context)
{
    auto* account = context.insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    auto* category = context.insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    for (int i = 0; i < movementCount; ++i) {
        auto* tx = new FinanceTransaction(QStringLiteral("Movimiento %1").arg(i), 10.0 + i, Date(700000000.0 + i * 3600.0),
            TransactionType::expense, category, account);
        tx->currencyCode = QStringLiteral("MXN");
    }
}

} // namespace

// Insert 100,000 movements linked to an account and a category, then save them in one go.
static void BM_InsertAndSave100k(benchmark::State& state)
{
    for (auto _ : state) {
        // Creating the directory and opening an empty store stay off the clock, so a round
        // measures only the inserts and the save.
        state.PauseTiming();
        QTemporaryDir dir;
        auto container = openStore(dir.filePath(QStringLiteral("Cofrelo.sqlite")));
        state.ResumeTiming();
        ModelContext& context = container->mainContext();
        insertMovements(context);
        if (!context.save())
            state.SkipWithError("save failed");
        state.PauseTiming();
        // Closing the store here keeps its teardown out of the timing. The context reference
        // dangles from this point on.
        container.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * movementCount);
}
BENCHMARK(BM_InsertAndSave100k)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

// Open the store and fetch all 100,000 movements back (a fresh context reads every row
// and links each movement to its account and category).
static void BM_FetchAll100k(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Cofrelo.sqlite"));
    {
        // The inner scope closes the writing container before the loop opens the same path, so the
        // timed fetch starts from the saved file and not from objects still in memory.
        auto container = openStore(path);
        insertMovements(container->mainContext());
        container->mainContext().save();
    }
    for (auto _ : state) {
        auto container = openStore(path);
        const auto all = container->mainContext().fetch<FinanceTransaction>();
        if (all.size() != movementCount)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(all.data());
        state.PauseTiming();
        container.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * movementCount);
}
BENCHMARK(BM_FetchAll100k)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

// A fetch on a context that has already read the store, with a predicate and a sort.
static void BM_RefetchSorted100k(benchmark::State& state)
{
    QTemporaryDir dir;
    auto container = openStore(dir.filePath(QStringLiteral("Cofrelo.sqlite")));
    ModelContext& context = container->mainContext();
    insertMovements(context);
    context.save();
    FetchDescriptor<FinanceTransaction> descriptor;
    // Amounts run from 10 upwards in steps of 1, so row 40 (exactly 50) is left out and row 41 is
    // the first kept: 99,959 rows reach the sort.
    descriptor.predicate = [](const FinanceTransaction& t) { return t.totalAmount > 50; };
    descriptor.sortBy = { SortDescriptor<FinanceTransaction>::by(&FinanceTransaction::date, SortOrder::reverse) };
    // One untimed full fetch first, so the loop measures repeated queries and not a first read.
    benchmark::DoNotOptimize(context.fetch<FinanceTransaction>().data());
    for (auto _ : state) {
        const auto found = context.fetch(descriptor);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_RefetchSorted100k)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "BenchBrief.h"
#include "BenchTexts.h"
#include "App/AppFollowUps.h"
#include "App/AppServices.h"
#include "HeavyStore.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContainer.h"
#include "Sync/FinanceBackupManager.h"
#include "Sync/SyncPayload.h"

// Reading a backup document (bytes to records) at 10k and 100k movements. The document is
// written by the app's own backup writer: 12 accounts, 15 categories and one-off movements
// like the ones a person with years of history has. Set COFRELO_BENCH_BACKUP to a backup
// file (for example the generated bench data set) to measure that file as well.

namespace {

QUuid idFor(int kind, int index)
{
    return QUuid(uint(0x10000000 + kind), ushort(index >> 16), ushort(index), 0x80, 0, 0, 0, 0, 0, 0, 1);
}

QByteArray syntheticBackup(int movements)
{
    SyncPayload p;
    for (int i = 0; i < 12; ++i) {
        AccountDTO a;
        a.id = idFor(1, i);
        a.name = QStringLiteral("Cuenta %1").arg(i);
        a.typeRaw = i % 2 ? QStringLiteral("Tarjeta de Débito") : QStringLiteral("Efectivo");
        a.initialBalance = 100.25 * i;
        a.colorHex = QStringLiteral("#34C759");
        a.icon = QStringLiteral("creditcard.fill");
        a.yieldFrequencyRaw = QStringLiteral("Diario");
        p.accounts.append(a);
    }
    for (int i = 0; i < 15; ++i)
        p.categories.append(CategoryDTO { idFor(2, i), QStringLiteral("Categoría %1").arg(i), QStringLiteral("Gasto"),
            QStringLiteral("#FF3B30"), QStringLiteral("cart") });
    p.transactions.reserve(movements);
    for (int i = 0; i < movements; ++i) {
        TransactionDTO t;
        t.id = idFor(3, i);
        t.title = QStringLiteral("Súper %1").arg(i % 97);
        t.totalAmount = 10.0 + (i % 5000) * 1.37;
        t.date = Date(631195200.0 + i * 1577.0);
        t.typeRaw = i % 20 == 0 ? QStringLiteral("Ingreso") : QStringLiteral("Gasto");
        t.categoryId = p.categories[i % 15].id;
        t.accountId = p.accounts[i % 12].id;
        t.recurrenceFrequencyRaw = QStringLiteral("Mensual");
        t.isActive = true;
        t.isCompleted = false;
        t.generatesCashback = true;
        t.requiresManualConfirmation = false;
        t.countImmediately = false;
        t.currencyCode = QStringLiteral("MXN");
        p.transactions.append(t);
    }
    p.timestamp = Date(788918400);
    return p.encodedForBackup();
}

void readBackup(benchmark::State& state, const QByteArray& bytes, qint64 movements)
{
    for (auto _ : state) {
        SyncPayload p = SyncPayload::decodeBackup(bytes);
        if (p.transactions.size() != movements)
            state.SkipWithError("wrong movement count");
        benchmark::DoNotOptimize(p);
    }
    state.SetItemsProcessed(state.iterations() * movements);
    state.SetBytesProcessed(state.iterations() * bytes.size());
    // Time per movement (printed with its unit prefix, "u" for microseconds).
    state.counters["per_movement"]
        = benchmark::Counter(double(movements), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

static void BM_ReadBackup(benchmark::State& state)
{
    const int movements = int(state.range(0));
    const QByteArray bytes = syntheticBackup(movements);
    readBackup(state, bytes, movements);
}
BENCHMARK(BM_ReadBackup)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ReadBackupFile(benchmark::State& state)
{
    const QString path = qEnvironmentVariable("COFRELO_BENCH_BACKUP");
    if (path.isEmpty()) {
        state.SkipWithError("COFRELO_BENCH_BACKUP is not set");
        for (auto _ : state) {
        }
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("cannot open COFRELO_BENCH_BACKUP");
        for (auto _ : state) {
        }
        return;
    }
    const QByteArray bytes = file.readAll();
    const qint64 movements = SyncPayload::decodeBackup(bytes).transactions.size();
    readBackup(state, bytes, movements);
}
BENCHMARK(BM_ReadBackupFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// Export, preview and restore of the heavy user's store (30 accounts, 20,300 movements, 40
// budgets) through the backup manager, on a real store file. Each should stay under 1 s.
namespace {

struct HeavyBackup {
    HeavyBackup()
    {
        qputenv("COFRELO_HOME", dir.path().toUtf8());
        container = ModelContainer::open(FinanceContainerProvider::schema(),
            ModelConfiguration { QStringLiteral("bench"), dir.filePath(QStringLiteral("Cofrelo.sqlite")) });
        bench::HeavyStore store(&container->mainContext());
        container->mainContext().save();
        path = FinanceBackupManager::exportData(container->mainContext()).value_or(QString());
    }
    QTemporaryDir dir;
    // The restore's preferences.
    AppSettings settings;
    std::unique_ptr<ModelContainer> container;
    QString path;
};

HeavyBackup& heavyBackup()
{
    static HeavyBackup b;
    return b;
}

} // namespace

static void BM_ExportHeavyStore(benchmark::State& state)
{
    HeavyBackup& b = heavyBackup();
    for (auto _ : state) {
        const auto path = FinanceBackupManager::exportData(b.container->mainContext());
        if (!path)
            state.SkipWithError("export failed");
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_ExportHeavyStore)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_PreviewHeavyBackup(benchmark::State& state)
{
    HeavyBackup& b = heavyBackup();
    for (auto _ : state) {
        const auto preview = FinanceBackupManager::parseBackup(b.path);
        if (!preview || preview->transactionsCount != 20300)
            state.SkipWithError("preview failed");
        benchmark::DoNotOptimize(preview);
    }
}
BENCHMARK(BM_PreviewHeavyBackup)->Unit(benchmark::kMillisecond)->UseRealTime();

// Replaces the whole store with the backup: validation, deletes, inserts, one save and the
// follow-ups (reminders, search entries).
static void BM_RestoreHeavyBackup(benchmark::State& state)
{
    HeavyBackup& b = heavyBackup();
    const auto preview = FinanceBackupManager::parseBackup(b.path);
    if (!preview) {
        state.SkipWithError("no backup");
        for (auto _ : state) {
        }
        return;
    }
    for (auto _ : state) {
        if (!FinanceBackupManager::importPayload(preview->payload, b.container->mainContext(), b.settings))
            state.SkipWithError("restore failed");
    }
}
BENCHMARK(BM_RestoreHeavyBackup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bench::iterations(3));

// The same from the file, whose records are built as it is read.
static void BM_RestoreHeavyBackupFile(benchmark::State& state)
{
    HeavyBackup& b = heavyBackup();
    for (auto _ : state) {
        if (!FinanceBackupManager::importData(b.path, b.container->mainContext(), b.settings))
            state.SkipWithError("restore failed");
    }
}
BENCHMARK(BM_RestoreHeavyBackupFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(bench::iterations(3));

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    installBenchTexts();
    // A restore rebuilds reminders and search entries, as in the app.
    const std::unique_ptr<AppServices> services = AppServices::forBenchmarks();
    AppFollowUps::wireNotices(services->notifications());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

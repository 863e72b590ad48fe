// The widget's snapshot as the desktop runs it: one `cofrelo-widget --render FinanceCardWidget`
// process per iteration, timed from outside (wall time, CPU time, the child's peak resident
// memory and its private dirty memory as it exits: what is the widget's own, where most of
// the resident pages are libraries shared with every other Qt program), beside its floor: a
// bare Qt Quick program drawing one text and writing it the same way, with the widget's own PNG
// writer (bare-quick-text).
// Stores: an empty one (the process's own floor) and, when COFRELO_BENCH_DATA names a
// generated data set (scripts/bench-ledger), that set's backup restored once by bench_scale,
// also as a file written before the store declared its movement indexes. A program linked
// moments before counts its pages not yet written back as private dirty: `sync` first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>

#include "BenchMedian.h"
#include "BenchTexts.h"
#include "ChildProcess.h"
#include "CofreloWidget/WidgetPng.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppPaths.h"

namespace {

using bench::ChildRun;
using bench::runChild;

// A home whose app-group container holds the store the widget reads.
struct WidgetHome {
    QTemporaryDir dir;
    bool ready = false;

    QString storePath() const
    {
        const QString container = dir.path() + QStringLiteral("/AppGroup/") + QLatin1String(AppPaths::appGroupIdentifier);
        QDir().mkpath(container);
        return container + QLatin1Char('/') + FinanceContainerProvider::storeFileName();
    }
};

WidgetHome& emptyHome()
{
    static WidgetHome home;
    if (!home.ready)
        home.ready = home.dir.isValid() && !home.storePath().isEmpty();
    return home;
}

WidgetHome& dataSetHome()
{
    static WidgetHome home;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const QString data = qEnvironmentVariable("COFRELO_BENCH_DATA");
        if (!data.isEmpty() && home.dir.isValid()) {
            const ChildRun restore = runChild({ COFRELO_BENCH_SCALE, "--path", "restore", "--data", data.toStdString(), "--store",
                                                  home.storePath().toStdString() },
                home.dir.path());
            home.ready = restore.ok && QFile::exists(home.storePath());
        }
    }
    return home;
}

// The data set's store as a version before the movement indexes wrote it: no indexes of
// movements and no sums of them, kept aside as `formerStore`.
WidgetHome& dataSetHomeWithoutIndexes()
{
    static WidgetHome home;
    static bool tried = false;
    if (!tried) {
        tried = true;
        WidgetHome& restored = dataSetHome();
        const QString former = home.dir.filePath(QStringLiteral("former.sqlite"));
        if (restored.ready && home.dir.isValid() && QFile::copy(restored.storePath(), former)) {
            try {
                SQLite::Database db(former.toStdString(), SQLite::OPEN_READWRITE);
                const EntityDescriptor& movements = FinanceTransaction::entityDescriptor();
                for (const IndexDescriptor& index : movements.indexes)
                    db.exec(QStringLiteral("DROP INDEX IF EXISTS \"%1\"").arg(index.name).toStdString());
                for (const DerivedTableDescriptor& derived : movements.derivedTables)
                    db.exec(QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(derived.name).toStdString());
                db.exec("VACUUM");
                home.ready = QFile::copy(former, home.storePath());
            } catch (const std::exception&) {
            }
        }
    }
    return home;
}

// Whether the PNG file at `path` is what the widget's PNG writer writes of its own pixels: the
// floor's file and the widget's come from the same writer, so neither pays for another encoder.
bool writtenByWidgetWriter(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray written = file.readAll();
    const QImage image = QImage::fromData(written, "PNG");
    const QString again = path + QStringLiteral(".again.png");
    if (image.isNull() || !WidgetPng::write(image, again))
        return false;
    QFile rewritten(again);
    return rewritten.open(QIODevice::ReadOnly) && rewritten.readAll() == written;
}

// Times `argv` run in `home` once per iteration. Before each run, when given: puts the store
// back as it was.
void timeProcess(benchmark::State& state, WidgetHome& home, const std::vector<std::string>& argv, const std::function<bool()>& before = {})
{
    double cpu = 0;
    double peak = 0;
    double privateDirty = 0;
    for (auto _ : state) {
        if (before && !before()) {
            state.SkipWithError("the store could not be put back");
            return;
        }
        const ChildRun run = runChild(argv, home.dir.path());
        if (!run.ok) {
            state.SkipWithError((argv.front() + " failed").c_str());
            return;
        }
        state.SetIterationTime(run.wallMs / 1000.0);
        cpu += run.cpuMs;
        peak = std::max(peak, run.peakMiB);
        privateDirty = std::max(privateDirty, run.privateDirtyMiB);
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["peak_MiB"] = peak;
    // Bound: under 12 MiB (and under 60 ms) at 100k and 1M movements.
    state.counters["private_dirty_MiB"] = privateDirty;
}

void renderProcess(benchmark::State& state, WidgetHome& home, const std::function<bool()>& before = {})
{
    if (!home.ready) {
        state.SkipWithError("set COFRELO_BENCH_DATA to a generated data set (scripts/bench-ledger)");
        return;
    }
    const std::string out = (home.dir.path() + QStringLiteral("/w.png")).toStdString();
    timeProcess(state, home, { COFRELO_WIDGET_BINARY, "--render", "FinanceCardWidget", "--out", out }, before);
}

// The floor: a Qt Quick program of nothing but one text, drawn and written as the widget is.
void BM_BareQuickTextProcess(benchmark::State& state)
{
    WidgetHome& home = emptyHome();
    const QString out = home.dir.path() + QStringLiteral("/bare.png");
    timeProcess(state, home, { COFRELO_BARE_QUICK_BINARY, out.toStdString() });
    if (!state.error_occurred() && !writtenByWidgetWriter(out))
        state.SkipWithError("bare-quick-text wrote its PNG otherwise than the widget's writer");
}
BENCHMARK(BM_BareQuickTextProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_WidgetRenderProcessEmptyStore(benchmark::State& state)
{
    renderProcess(state, emptyHome());
}
BENCHMARK(BM_WidgetRenderProcessEmptyStore)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_WidgetRenderProcessDataSet(benchmark::State& state)
{
    renderProcess(state, dataSetHome());
}
BENCHMARK(BM_WidgetRenderProcessDataSet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The widget beside its floor in turns, on the data set: each iteration runs the bare program
// and the widget one after the other (which goes first alternates), so both sides of each
// ratio see the same moments of the machine. Its time is the widget's; the counters are the
// medians of the iterations' ratios, of wall time and of processor time.
void BM_WidgetOverBareProcess(benchmark::State& state)
{
    WidgetHome& home = dataSetHome();
    if (!home.ready) {
        state.SkipWithError("set COFRELO_BENCH_DATA to a generated data set (scripts/bench-ledger)");
        return;
    }
    const std::vector<std::string> bare { COFRELO_BARE_QUICK_BINARY, (home.dir.path() + QStringLiteral("/bare.png")).toStdString() };
    const std::vector<std::string> widget { COFRELO_WIDGET_BINARY, "--render", "FinanceCardWidget", "--out",
        (home.dir.path() + QStringLiteral("/w.png")).toStdString() };
    std::vector<double> wallRatios;
    std::vector<double> cpuRatios;
    bool bareFirst = true;
    for (auto _ : state) {
        ChildRun bareRun;
        ChildRun widgetRun;
        if (bareFirst) {
            bareRun = runChild(bare, home.dir.path());
            widgetRun = runChild(widget, home.dir.path());
        } else {
            widgetRun = runChild(widget, home.dir.path());
            bareRun = runChild(bare, home.dir.path());
        }
        bareFirst = !bareFirst;
        if (!bareRun.ok || !widgetRun.ok || bareRun.wallMs <= 0 || bareRun.cpuMs <= 0) {
            state.SkipWithError(!bareRun.ok ? "bare-quick-text failed" : "cofrelo-widget failed");
            return;
        }
        state.SetIterationTime(widgetRun.wallMs / 1000.0);
        wallRatios.push_back(widgetRun.wallMs / bareRun.wallMs);
        cpuRatios.push_back(widgetRun.cpuMs / bareRun.cpuMs);
    }
    // Bound: the processor time within 1.30x the bare program's, at 100k and 1M movements; the
    // wall time is given beside it.
    state.counters["wall_x_bare"] = bench::median(wallRatios);
    state.counters["cpu_x_bare"] = bench::median(cpuRatios);
}
BENCHMARK(BM_WidgetOverBareProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The first widget on such a file makes the indexes (under the write lock) and sums through
// them; the ones after it read as on the indexed file.
void BM_WidgetRenderProcessDataSetWithoutIndexes(benchmark::State& state)
{
    renderProcess(state, dataSetHomeWithoutIndexes());
}
BENCHMARK(BM_WidgetRenderProcessDataSetWithoutIndexes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Every run the first on a file without the indexes: the one-time cost of making them.
void BM_WidgetRenderProcessDataSetFirstWithoutIndexes(benchmark::State& state)
{
    WidgetHome& home = dataSetHomeWithoutIndexes();
    renderProcess(state, home, [&home] {
        for (const char* suffix : { "", "-wal", "-shm" })
            QFile::remove(home.storePath() + QLatin1String(suffix));
        return QFile::copy(home.dir.filePath(QStringLiteral("former.sqlite")), home.storePath());
    });
}
BENCHMARK(BM_WidgetRenderProcessDataSetFirstWithoutIndexes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN_WITH_TEXTS()

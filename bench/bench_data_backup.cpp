#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchBrief.h"
#include "BenchTexts.h"
#include "HeavyStoreFile.h"
#include "Platform/PickedFiles.h"
#include "Views/Backup/DataBackupSettingsViewModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// A bank export of `rows` movements.
QByteArray bankExport(int rows)
{
    QByteArray csv("Fecha,Concepto,Monto,Moneda,Cuenta\n");
    csv.reserve(rows * 64);
    for (int i = 0; i < rows; ++i) {
        const int day = i % 28 + 1;
        const int month = i / 28 % 12 + 1;
        csv += "2024-" + QByteArray(month < 10 ? "0" : "") + QByteArray::number(month) + '-' + QByteArray(day < 10 ? "0" : "")
            + QByteArray::number(day) + ",\"Café Central, sucursal " + QByteArray::number(i % 977) + "\","
            + (i % 5 == 0 ? "-" : "") + QByteArray::number(i % 9000 + 1) + ".50,MXN,BBVA Débito\n";
    }
    return csv;
}

} // namespace

// What "Datos y Respaldo" does off the UI thread with a picked 100,000-row CSV: the private
// copy, the backup check (which gives up early on a file that is no backup) and the analysis
// as data. Goal: under 500 ms.
static void BM_RecognisePickedCsv100k(benchmark::State& state)
{
    QTemporaryDir home;
    qputenv("COFRELO_HOME", home.path().toUtf8());
    const QString picked = home.filePath(QStringLiteral("movimientos.csv"));
    QFile file(picked);
    if (!file.open(QIODevice::WriteOnly) || file.write(bankExport(100'000)) < 0) {
        state.SkipWithError("the picked file cannot be written");
        return;
    }
    file.close();
    for (auto _ : state) {
        const auto copy = PickedFiles::copy(picked, QStringLiteral("import_"), QStringLiteral("csv"));
        if (!copy) {
            state.SkipWithError("the copy failed");
            return;
        }
        const auto outcome = DataBackupSettingsViewModel::recognize(*copy);
        if (outcome.kind != DataBackupSettingsViewModel::Recognition::dataFile)
            state.SkipWithError("not recognised as a data file");
        PickedFiles::remove(*copy);
    }
}
BENCHMARK(BM_RecognisePickedCsv100k)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Generar Copia de Seguridad" of "Datos y Respaldo" on the heavy user's store (20,300
// movements): from the call until the written file is offered, the longest wait between two
// turns of the UI thread's event loop (gui_block_ms; goal: under 50 ms), the UI thread's own
// time in its longest turn (gui_block_cpu_ms: what a busy machine's scheduling adds to the
// wait left out) and the whole time.
static void BM_ExportHeavyStoreFromTheScreen(benchmark::State& state)
{
    static bench::HeavyStoreFile heavy;
    DataBackupSettingsViewModel screen(heavy.container->mainContext());
    ServicesLookup::hand(screen, heavy.services->cloudSync());
    const auto threadCpuNs = [] {
        timespec t {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    double longestBlock = 0;
    double longestCpu = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 lastTurn = 0;
        qint64 longest = 0;
        qint64 lastCpu = threadCpuNs();
        qint64 longestTurnCpu = 0;
        QEventLoop loop;
        const auto turn = [&] {
            const qint64 now = clock.nsecsElapsed();
            const qint64 cpu = threadCpuNs();
            longest = std::max(longest, now - lastTurn);
            longestTurnCpu = std::max(longestTurnCpu, cpu - lastCpu);
            lastTurn = now;
            lastCpu = cpu;
        };
        QTimer turns;
        turns.setInterval(0);
        QObject::connect(&turns, &QTimer::timeout, turn);
        const auto offered = QObject::connect(&screen, &DataBackupSettingsViewModel::documentToExportChanged, &loop, [&] {
            turn();
            loop.quit();
        });
        const auto failed = QObject::connect(&screen, &DataBackupSettingsViewModel::importAlertTitleChanged, &loop, [&] {
            state.SkipWithError("the export failed");
            loop.quit();
        });
        clock.start();
        turns.start();
        QTimer::singleShot(0, &screen, [&] { screen.generateAndShareBackup(); });
        loop.exec();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        turns.stop();
        QObject::disconnect(offered);
        QObject::disconnect(failed);
        screen.setShowingShareSheet(false);
        longestBlock = std::max(longestBlock, double(longest) / 1e6);
        longestCpu = std::max(longestCpu, double(longestTurnCpu) / 1e6);
    }
    state.counters["gui_block_ms"] = longestBlock;
    state.counters["gui_block_cpu_ms"] = longestCpu;
}
BENCHMARK(BM_ExportHeavyStoreFromTheScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

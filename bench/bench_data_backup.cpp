#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "Platform/PickedFiles.h"
#include "Views/Backup/DataBackupSettingsViewModel.h"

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

BENCHMARK_MAIN();

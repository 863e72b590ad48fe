/*
 * Measures two stages of the import on the same generated table. The first benchmark repeats the
 * whole path from bytes to fingerprints in each iteration. The second decodes, analyses and
 * detects the mapping once, then times only the mapping's application. In both, the analysis
 * supplies the data rows and the format settings that the later steps depend on.
 */
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtConcurrent/QtConcurrentRun>

#include "BenchCrew.h"
#include "BenchTexts.h"
#include "Services/Import/Deduplication/TransactionHasher.h"
#include "Services/Import/Inference/ColumnDetector.h"
#include "Services/Import/Inference/FormatAnalyzer.h"
#include "Services/Import/Parsing/DateParser.h"
#include "Services/Import/Parsing/FileDecoder.h"
#include "Services/Import/Parsing/NumberParser.h"
#include "Services/Import/Validation/ImportPipeline.h"

namespace {

// A bank export: quoted titles with the delimiter inside, accented text, both signs.
QByteArray generatedCsv(int rows)
{
    QByteArray csv("Fecha,Concepto,Monto,Moneda,Cuenta\n");
    csv.reserve(rows * 64);
    for (int i = 0; i < rows; ++i) {
        // Days stop at 28 so that every month accepts them. Row 30 gives day 3 of month 2, branch
        // 30 and amount -31.40. Branch and whole amount repeat every 977 and 9000 rows, which
        // share no factor, so no pair of them recurs within 100,000 rows.
        const int day = i % 28 + 1;
        const int month = i / 28 % 12 + 1;
        csv += "2024-" + QByteArray(month < 10 ? "0" : "") + QByteArray::number(month) + '-'
            + QByteArray(day < 10 ? "0" : "") + QByteArray::number(day) + ",\"Café Central, sucursal "
            + QByteArray::number(i % 977) + "\"," + (i % 5 == 0 ? "-" : "") + QByteArray::number(i % 9000 + 1) + '.'
            + QByteArray::number(i % 90 + 10) + ",MXN,BBVA Débito\n";
    }
    return csv;
}

} // namespace

// The import's first stage over a 100,000-row file: decode, analyse, then read each row's
// date and amount and fingerprint it.
static void BM_DecodeAnalyseFingerprint100k(benchmark::State& state)
{
    const QByteArray bytes = generatedCsv(100'000);
    for (auto _ : state) {
        const DecodedFile decoded = FileDecoder().decode(bytes, QStringLiteral("movimientos.csv"));
        const FileAnalysisResult analysis = FormatAnalyzer(bench::importCrew()).analyzeUniversal(decoded);
        const DateParser dates;
        const NumberParser numbers;
        const TransactionHasher hasher;
        qsizetype fingerprints = 0;
        // Fields are taken by position: date, title, amount, currency, account. The comma inside
        // the quoted title must not split it, or the amount would move from index 2 to 3.
        for (const QStringList& row : analysis.dataRows) {
            const auto date = dates.parse(row[0], analysis.config.dateFormats);
            const auto amount = numbers.parse(row[2], analysis.config.isDecimalComma);
            if (!date.isSuccess() || !amount)
                state.SkipWithError("a generated row did not read");
            fingerprints += hasher.hash(date.date(), *amount, row[1], row[3], row[4], {}).size();
        }
        // Using the sum keeps the compiler from dropping the hashing as unused work.
        benchmark::DoNotOptimize(fingerprints);
    }
}
BENCHMARK(BM_DecodeAnalyseFingerprint100k)->Unit(benchmark::kMillisecond);

// The import screen's run over one 100,000-row table: its mapping as the column detector
// proposes it, applied on a worker thread as the run does.
static void BM_ApplyMapping100k(benchmark::State& state)
{
    const DecodedFile decoded = FileDecoder().decode(generatedCsv(100'000), QStringLiteral("movimientos.csv"));
    const FileAnalysisResult analysis = FormatAnalyzer(bench::importCrew()).analyzeUniversal(decoded);
    const ColumnDetector detector;
    // The calls run from the inside out: a guess from the headers, then the data rows with that
    // guess, then the mappings.
    const MappingConfiguration mapping { ImportEntityType::transaction,
        detector.generateMappings(analysis.headers, detector.detectFromData(analysis.dataRows, detector.detect(analysis.headers)),
            ImportEntityType::transaction),
        analysis.config };
    for (auto _ : state) {
        const ImportPipeline::MappingResult result
            = QtConcurrent::run([&] { return ImportPipeline(bench::importCrew()).applyMapping(analysis.dataRows, mapping, {}); }).result();
        if (result.records.size() != 100'000)
            state.SkipWithError("a generated row gave no record");
        benchmark::DoNotOptimize(result.records.size());
    }
}
// The calling thread only waits for the worker, so its own processor time would miss the work;
// wall time is reported instead.
BENCHMARK(BM_ApplyMapping100k)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN_WITH_TEXTS()

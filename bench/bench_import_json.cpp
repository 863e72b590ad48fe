#include <benchmark/benchmark.h>

#include <QString>

#include "BenchTexts.h"
#include "Services/Import/Inference/FormatAnalyzer.h"
#include "Services/Import/Parsing/FileDecoder.h"

namespace {

// One movement whose member object holds `keys` keys: each becomes a column of its own.
QString wideRecord(int keys)
{
    QString text = QStringLiteral(R"({"movimientos":[{"fecha":"2024-03-15","concepto":"Café","monto":"12.50","extra":{)");
    text.reserve(text.size() + qsizetype(keys) * 24);
    for (int i = 0; i < keys; ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += QStringLiteral("\"clave%1\":%1").arg(i);
    }
    return text + QStringLiteral("}}]}");
}

} // namespace

// The analysis of a JSON file whose one record holds a wide object, by processor time: each
// doubling of the keys should about double the time.
static void BM_AnalyseWideJSONRecord(benchmark::State& state)
{
    const int keys = int(state.range(0));
    const DecodedFile decoded { wideRecord(keys), TextEncoding::utf8, FileFormat::json };
    for (auto _ : state) {
        const FileAnalysisResult analysis = FormatAnalyzer().analyzeUniversal(decoded);
        if (analysis.headers.size() != keys + 3)
            state.SkipWithError("the wide object's keys did not become columns");
        benchmark::DoNotOptimize(analysis.headers.size());
    }
    state.SetComplexityN(keys);
}
BENCHMARK(BM_AnalyseWideJSONRecord)
    ->Arg(5'000)
    ->Arg(10'000)
    ->Arg(20'000)
    ->Arg(40'000)
    ->Arg(80'000)
    ->Arg(160'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN_WITH_TEXTS()

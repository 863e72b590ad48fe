// The local statement reader on a statement text at the document guard's limit (goal: under 100 ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "BenchTexts.h"
#include "Assistant/Documents/DocumentTextGuard.h"
#include "Assistant/Documents/LocalDocumentParser.h"

namespace {

// Movement lines of several forms, with headers, totals and two-line movements, up to the guard's limit.
QString statementText()
{
    // The list is cycled in this order, so the bare date "16 ENE" is always followed by the
    // WALMART line that carries its description and amount; an entry put between them would split
    // that movement.
    const QStringList lines {
        QStringLiteral("15/01 OXXO INSURGENTES 123.45"),
        QStringLiteral("05 FEB SPEI RECIBIDO NOMINA 15,000.00"),
        QStringLiteral("10 MAR PAGO TDC GRACIAS 2,000.00"),
        QStringLiteral("12 ABR DEVOLUCION COMPRA AMAZON 350.00"),
        QStringLiteral("15/01 PAGO SERVICIO CFE REF 123456 845.00"),
        QStringLiteral("SALDO ANTERIOR 10,000.00"),
        QStringLiteral("16 ENE"),
        QStringLiteral("WALMART SUPERCENTER 1,250.00-"),
        QStringLiteral("12 ENE COMPRA 3 MESES SIN INTERESES 1,200.00"),
        QStringLiteral("Depósito en efectivo sucursal centro"),
    };
    QString text = QStringLiteral("ESTADO DE CUENTA\nPeriodo del 01/01/2026 al 31/01/2026\nTotal de cargos $50,000.00\n");
    for (int i = 0; text.size() < DocumentTextGuard::maxDocumentTextCharacterLimit; ++i)
        text += lines[i % lines.size()] + QLatin1Char('\n');
    // The loop stops at the first length at or past the limit, so the last appended line can
    // overshoot. Cutting here gives exactly the limit, possibly in the middle of a line.
    return text.left(DocumentTextGuard::maxDocumentTextCharacterLimit);
}

void BM_LocalStatementParserAtTheGuard(benchmark::State& state)
{
    // Text and name lists are built before the loop, so only parsing and reconciling are timed.
    const QString text = statementText();
    const QStringList categories { QStringLiteral("Despensa"), QStringLiteral("Transporte"), QStringLiteral("Servicios") };
    const QStringList accounts { QStringLiteral("BBVA"), QStringLiteral("Nu") };
    for (auto _ : state) {
        // The same text goes in twice: first to be parsed into a result, then for that result to
        // be reconciled against it.
        const ParsedStatementResult result = LocalDocumentParser::reconcileStatementResult(
            LocalDocumentParser::parseStatement(text, categories, accounts), text);
        benchmark::DoNotOptimize(result.items.size());
    }
    // Fixed wording, not computed from the limit, so the two have to be changed together.
    state.SetLabel("60000 characters");
}
BENCHMARK(BM_LocalStatementParserAtTheGuard)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

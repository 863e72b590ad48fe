/*
 * Times splitting an assistant's reply into segments, once on a reply of ordinary shape and once
 * on a much longer one full of broken markup. Each text is built before the timed loop, so only
 * parseSegments is measured. The texts are put together by fixed rules with nothing random, which
 * keeps runs comparable. A counter reports the length of the text beside the time.
 */
#include <benchmark/benchmark.h>

#include <QString>

#include "BenchTexts.h"
#include "Assistant/FastActions/FinanceAIParser.h"

namespace {

// A long reply as the models write them: prose, a quote, a table, tags, a divider and two
// proposal blocks; about 4,000 characters.
QString typicalReply()
{
    QString reply = QStringLiteral(
        "**Respuesta:** Sí puedes comprar la bicicleta este mes sin poner en riesgo tus pagos fijos.\n\n"
        "> **Nota:** tu tarjeta cierra el día 5; después del corte la compra pasa al siguiente estado de cuenta.\n"
        "> Tu saldo disponible hoy es de $18,450.00.\n\n"
        "Tu última compra [TX:6F9619FF-8B86-D011-B42D-00C04FC964FF] ya está considerada en el cálculo, y tu meta "
        "[OBJ:1B4E28BA-2FA1-11D2-883F-0016D3CCA427:aportar] sigue en camino.\n\n"
        "| Concepto | Monto |\n|---|---|\n| Renta | $9,500.00 |\n| Servicios | $1,250.50 |\n| Supermercado | $4,300.00 |\n\n---\n\n");
    // Prose is added until the text has at least 2600 characters, which places the proposal blocks
    // in the later part of the reply.
    while (reply.size() < 2600)
        reply += QStringLiteral(
            "Si mantienes tus gastos variables por debajo de $6,000.00 al mes, terminarás con un margen cómodo. "
            "Te recomiendo registrar cada compra el mismo día para que el saldo proyectado sea exacto. ");
    reply += QStringLiteral(
        "\n\nTe dejo el movimiento listo para confirmar:\n\n"
        "```transaction_proposals\n[\n  {\n    \"title\": \"Bicicleta de montaña\",\n    \"amount\": 7499.0,\n"
        "    \"type\": \"Gasto\",\n    \"categoryName\": \"Deporte\",\n    \"accountName\": \"Tarjeta Oro\",\n"
        "    \"date\": \"2026-03-14\",\n    \"installments\": 6\n  },\n  {\n    \"title\": \"Casco\",\n    \"amount\": 899.0,\n"
        "    \"type\": \"Gasto\",\n    \"date\": \"2026-03-14\"\n  }\n]\n```\n\n"
        "Y un ajuste de presupuesto para compensar:\n\n"
        "```budget_proposals\n[\n  {\n    \"categoryName\": \"Restaurantes\",\n    \"monthlyLimit\": 2300.0,\n"
        "    \"previousLimit\": 3000.0,\n    \"action\": \"update\"\n  }\n]\n```\n\n");
    // The closing sentence is repeated past 4000 and the excess is then cut. The blocks end well
    // before that point, so the cut falls in this padding and both fences stay closed.
    while (reply.size() < 4000)
        reply += QStringLiteral("Cualquier duda, aquí estoy. ");
    return reply.left(4000);
}

// 100 KB of what breaks parsers: bare keyed objects between sentences, braces and quotes left
// open, escaped quotes, fences that never close, untagged fences, fake tags, dividers, objects
// no reader takes.
QString hostileReply()
{
    // The order matters as well as the content: a quote, brace or bracket left open in one piece
    // runs on into the pieces after it. The tenth, for example, opens an array that the eleventh
    // does not close.
    const QString pieces[] = {
        QStringLiteral("Registra {\"title\": \"Café {doble}\", \"amount\": 45, \"note\": \"dice \\\"}\\\"\"} y sigue. "),
        QStringLiteral("Llaves sueltas }}} y {{ abiertas "),
        QStringLiteral("una comilla \" que no cierra "),
        QStringLiteral("\n```json\n{\"transactions\": [{\"title\": \"Pan\", \"amount\": 20}]}\n```\n"),
        QStringLiteral("[TX:1234] [OBJ:zz] [ACC7] [tx:6f9619ff-8b86-d011-b42d-00c04fc964ff]\n"),
        QStringLiteral("\n---\n> cita\n> otra\n"),
        QStringLiteral("```\nprint(\"hola\")\n```\n"),
        QStringLiteral("[{\"previousLimit\": 1, \"categoryName\": \"Ocio\", \"monthlyLimit\": 900}] "),
        QStringLiteral("transaction_proposals texto goal_proposals "),
        QStringLiteral("[{\"title\": \"Sin monto\"}, {\"name\": \"Efectivo\"}, "),
        QStringLiteral("**Objetivo**: Moto (usada)\n**Monto**: $30,000\n1. **Ropa**: límite actual $2,000; margen disponible $500\n"),
    };
    QString reply;
    // The 11 pieces are taken in turn, so i = 11 starts again at the first. Whole pieces are added
    // until the text reaches 102400 characters, which can overshoot by part of a piece.
    for (int i = 0; reply.size() < 100 * 1024; ++i)
        reply += pieces[i % std::size(pieces)];
    // A block cut off at the very end.
    reply += QStringLiteral("```goal_proposals\n[{\"title\": \"Viaje\", \"targetAmount\": 9000}, {\"title\": \"Au");
    return reply;
}

void BM_ParseSegmentsTypicalReply(benchmark::State& state)
{
    const QString reply = typicalReply();
    for (auto _ : state)
        benchmark::DoNotOptimize(FinanceAIParser::parseSegments(reply));
    // Always 4000, because the reply is cut to that length.
    state.counters["chars"] = double(reply.size());
}
BENCHMARK(BM_ParseSegmentsTypicalReply)->Unit(benchmark::kMicrosecond);

void BM_ParseSegmentsHostileReply(benchmark::State& state)
{
    const QString reply = hostileReply();
    for (auto _ : state)
        benchmark::DoNotOptimize(FinanceAIParser::parseSegments(reply));
    // Slightly above 102400, as the unfinished block is added after the loop has reached that
    // size.
    state.counters["chars"] = double(reply.size());
}
// Reported in milliseconds, while the typical reply uses microseconds; convert before comparing
// the two.
BENCHMARK(BM_ParseSegmentsHostileReply)->Unit(benchmark::kMillisecond);

} // namespace

// Stands in place of a written-out main, outside the unnamed namespace.
BENCHMARK_MAIN_WITH_TEXTS()

/*
 * Checks how raw model replies become text, titles, error messages and typed records. Most tests
 * run a table of inputs through one static function, with a trace or message that names the
 * failing row. The later tests build on the earlier ones: the ticket, statement and smart entity
 * decoders take reply text, and the brace cutting pinned down by the extractJSON test explains
 * some of the replies that the ticket decoder refuses.
 */
#include <gtest/gtest.h>

#include "Managers/GeminiReplies.h"
#include "Managers/GeminiService.h"
#include "Support/TestEnvironment.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(GeminiReplies, ExtractTextReadsBothShapesAndRefusesStopsAndBlanks)
{
    struct Case {
        const char* reply;
        QString text;
        // A refused finish reason gives 400, and a reply without usable text gives 500.
        int code; // 0: success
    };
    // In the first row the parts " a" and "b " are joined and then trimmed to "ab", the part
    // without text is skipped, and MAX_TOKENS does not count as a refusal. A blank candidate falls
    // through to the top-level fields, where a blank "text" is passed over and "response" comes
    // before "reply".
    const QList<Case> cases = {
        { R"({"candidates":[{"content":{"parts":[{"text":" a"},{"x":1},{"text":"b "}]},"finishReason":"MAX_TOKENS"}]})", "ab", 0 },
        { R"({"candidates":[{"content":{"parts":[{"text":"ok"}]},"finishReason":"SAFETY"}]})", {}, 400 },
        { R"({"candidates":[{"content":{"parts":[{"text":"ok"}]},"finishReason":"RECITATION"}]})", {}, 400 },
        { R"({"candidates":[{"content":{"parts":[{"text":"  "}]}}],"reply":" del proxy "})", "del proxy", 0 },
        { R"({"text":"  ","response":"r","reply":"p"})", "r", 0 },
        { R"({"message":"m"})", "m", 0 },
        { R"({"response":"  "})", {}, 500 },
        { R"({"candidates":[]})", {}, 500 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto result = GeminiReplies::extractText(Json::parse(c.reply));
        if (c.code == 0) {
            // ASSERT leaves the test here, so the next line does not read an empty optional.
            ASSERT_TRUE(result.value);
            EXPECT_EQ(*result.value, c.text);
        } else {
            ASSERT_TRUE(result.failure);
            EXPECT_EQ(result.failure->code, c.code);
        }
    }
    // This candidate has no content at all, yet the message is about the finish reason: the stop
    // is judged without needing any text.
    EXPECT_EQ(GeminiReplies::extractText(Json::parse(R"({"candidates":[{"finishReason":"RECITATION"}]})")).failure->message,
        QStringLiteral("La respuesta contiene contenido restringido por derechos de autor. Intenta preguntar de otra manera."));
}

TEST(GeminiReplies, ExtractJsonStripsFencesAndCutsToTheOuterBraces)
{
    // The cut runs from the first "{" to the last "}". Nested objects therefore stay whole, and
    // two objects keep the words between them, which leaves text that is not valid JSON.
    const QList<QPair<QString, QString>> cases = {
        { "```json\n{\"a\":1}\n```", "{\"a\":1}" },
        { "```JSON\n{\"a\":1}\n```", "{\"a\":1}" },
        { "Aquí: {\"a\":{\"b\":2}} ¡listo!", "{\"a\":{\"b\":2}}" },
        { "{\"a\":1} y {\"b\":2}", "{\"a\":1} y {\"b\":2}" },
        { "  sin llaves  ", "sin llaves" },
        // The last "}" before the first "{": the trimmed text, for the decoder to refuse.
        { " } al revés { ", "} al revés {" },
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(GeminiReplies::extractJSON(input), expected) << input.toStdString();
}

TEST(GeminiReplies, TitlesKeepTheFirstLineWithoutQuotesOrPrefix)
{
    // The prefix is matched in either case, with or without the accent, and also inside the line:
    // removing "titulo:" from the third row leaves two spaces. Only the first line counts, length
    // is not cut, and a reply of nothing but quotes and blanks gives no title.
    const QList<QPair<QString, std::optional<QString>>> cases = {
        { "Título: \"Ahorro para viaje\"", QStringLiteral("Ahorro para viaje") },
        { "TÍTULO: Gastos del mes\nEste título resume la charla", QStringLiteral("Gastos del mes") },
        { "Resumen titulo: de gastos", QStringLiteral("Resumen  de gastos") },
        { " \" \n \"\" ", std::nullopt },
        { "Una línea muy larga con muchas palabras que no se corta nunca", QStringLiteral("Una línea muy larga con muchas palabras que no se corta nunca") },
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(GeminiReplies::cleanTitle(input), expected) << input.toStdString();
}

TEST(GeminiReplies, FriendlyErrorsFollowTheRuleOrder)
{
    struct Case {
        // Empty when no code is known; the status and the raw text then decide alone.
        std::optional<int> code;
        QString status;
        QString raw;
        QString start;
    };
    // Several rows would suit more than one rule. A 429 with "Quota exceeded" gives the daily
    // quota message, while a bare 429 below gives the temporary rate message. Words count even
    // with code 200, and matching ignores case. A 404 with no words ends in the same general
    // message as no information at all.
    const QList<Case> cases = {
        { 429, "RESOURCE_EXHAUSTED", "Quota exceeded ... limit: 20", "Se ha alcanzado la cuota diaria" },
        { 200, "", "Per Day Limit Exceeded", "Se ha alcanzado la cuota diaria" },
        { std::nullopt, "unavailable", "", "El servicio de inteligencia artificial está experimentando" },
        { 400, "", "The model is overloaded", "El servicio de inteligencia artificial está experimentando" },
        { 400, "", "rate limit hit", "Se ha alcanzado temporalmente el ritmo máximo" },
        { 400, "INVALID_ARGUMENT", "API KEY NOT VALID", "No se pudo autenticar" },
        { 403, "", "", "No se pudo autenticar" },
        { 400, "", "worker threw exception 1101", "El servidor de IA se encuentra en mantenimiento" },
        { std::nullopt, "", "", "El servicio de IA no pudo procesar" },
        { 400, "", "Content blocked", "La consulta no pudo ser procesada debido a las políticas" },
        { 404, "", "", "El servicio de IA no pudo procesar" },
    };
    // Only the start of the message is compared, enough to tell the rules apart.
    for (const Case& c : cases)
        EXPECT_TRUE(GeminiService::parseFriendlyError(c.code, c.status, c.raw).startsWith(c.start)) << c.raw.toStdString();

    // Error bodies: object (code as integer or digits), text, or a top-level message.
    EXPECT_TRUE(GeminiService::parseErrorFromJSON(Json::parse(R"({"error":{"code":"429"}})"), 200).startsWith(QStringLiteral("Se ha alcanzado temporalmente")));
    // The error is plain text here, and its words choose the message; 400 goes with several
    // different messages in the table above.
    EXPECT_TRUE(GeminiService::parseErrorFromJSON(Json::parse(R"({"error":"too many requests"})"), 400).startsWith(QStringLiteral("Se ha alcanzado temporalmente")));
    EXPECT_TRUE(GeminiService::parseErrorFromJSON(Json::parse(R"({"message":"internal"})"), 400).startsWith(QStringLiteral("El servidor de IA")));
    // No known field is present, so the 503 passed in decides.
    EXPECT_TRUE(GeminiService::parseErrorFromJSON(Json::parse(R"({"other":1})"), 503).startsWith(QStringLiteral("El servicio de inteligencia")));
}

TEST(GeminiReplies, DocumentRepliesAreCheckedBeforeUse)
{
    testing_support::PinnedClock clock;
    // Wraps the given items in a ticket that has a store name, so a row differs from the valid one
    // only in its item.
    const auto ticket = [](const char* items) {
        return QStringLiteral(R"({"storeName":"S","items":[%1]})").arg(QString::fromUtf8(items));
    };
    struct Case {
        const char* name;
        QString reply;
        bool ok;
    };
    // Dates must be year first and exist: 2026-02-30 has the right form but no such day. 1e999 is
    // beyond the range of a double, whose largest value is about 1.8e308. In the last row the cut
    // keeps both objects and the " y " between them, so the whole is refused.
    const QList<Case> cases = {
        { "plain", ticket(R"({"title":"Pan","amount":12,"date":"2026-05-29"})"), true },
        { "day first", ticket(R"({"title":"Pan","amount":12,"date":"29/05/2026"})"), false },
        { "no such day", ticket(R"({"title":"Pan","amount":12,"date":"2026-02-30"})"), false },
        { "empty title", ticket(R"({"title":"  ","amount":12,"date":"2026-05-29"})"), false },
        { "amount as text", ticket(R"({"title":"Pan","amount":"12","date":"2026-05-29"})"), false },
        { "amount overflow", ticket(R"({"title":"Pan","amount":1e999,"date":"2026-05-29"})"), false },
        { "no store", QStringLiteral(R"({"items":[]})"), false },
        { "swapped braces", QStringLiteral("} nada {"), false },
        { "two objects", ticket("") + QStringLiteral(" y ") + ticket(""), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = GeminiReplies::decodeTicket(c.reply);
        EXPECT_EQ(result.value.has_value(), c.ok);
        // Comparing the two flags for inequality demands exactly one of value and failure.
        EXPECT_NE(result.value.has_value(), result.failure.has_value());
        if (result.failure) {
            EXPECT_EQ(result.failure->domain, QStringLiteral("GeminiTicket"));
            // The domain and code are the same for each refusal in the table, so callers cannot
            // tell the causes apart by them.
            EXPECT_EQ(result.failure->code, 1);
        }
    }
    EXPECT_TRUE(GeminiReplies::decodeStatement(QStringLiteral(R"({"items":[],"statementTotalAbonos":"x"})")).failure);
    // An empty item list is accepted in a statement.
    EXPECT_TRUE(GeminiReplies::decodeStatement(QStringLiteral(R"({"bankName":"B","items":[]})")).value);
}

} // namespace

namespace {

TEST(GeminiReplies, SmartEntityRepliesNameOneUsableRecord)
{
    testing_support::PinnedClock clock;
    struct Case {
        const char* reply;
        int code; // 0: success
        // Position of the alternative in the proposal variant: 0 transaction, 1 account, 2 goal, 3
        // budget. Failing rows leave it at 0 and it is not read.
        int kindIndex;
        QString confirmation;
    };
    // The kind is trimmed and compared without case, so " Goal " is a goal. An unknown or empty
    // kind with a transaction is taken as a transaction, but a missing kind gives 422, as does
    // text that is not JSON. A known kind without its own record gives 404, even if a usable
    // transaction is there. Limits, targets and amounts must be above zero. A blank confirmation
    // is replaced by a sentence built from the record, and a given one is trimmed.
    const QList<Case> cases = {
        { R"({"kind":"none"})", 204, 0, {} },
        { R"({"kind":" Goal ","goal":{"title":"Viaje","targetAmount":5000,"icon":"car"}})", 0, 2, "Meta para 'Viaje' configurada." },
        { R"({"kind":"goal","transaction":{"title":"Café","amount":50}})", 404, 0, {} },
        { R"({"kind":"goal","goal":{"title":"Viaje","targetAmount":0}})", 404, 0, {} },
        { R"({"kind":"budget","budget":{"categoryName":"Comida","monthlyLimit":0}})", 404, 0, {} },
        { R"({"kind":"budget","budget":{"categoryName":"Comida","monthlyLimit":3000}})", 0, 3, "Presupuesto para 'Comida' configurado." },
        { R"({"kind":"transaction","transaction":{"title":"Café","amount":-5}})", 404, 0, {} },
        { R"({"kind":"purchase","transaction":{"title":"2 Pizzas","amount":400},"confirmation":"   "})", 0, 0, "Movimiento de 2 Pizzas registrado." },
        { R"({"kind":"","transaction":{"title":"Taxi","amount":90},"confirmation":" Listo: taxi "})", 0, 0, "Listo: taxi" },
        { R"({"kind":"account","account":{"name":"   "}})", 404, 0, {} },
        { R"({"kind":"account","account":{"name":" Nu ","type":"Efectivo"}})", 0, 1, "Cuenta ' Nu ' configurada." },
        { R"({"transaction":{"title":"Taxi","amount":90}})", 422, 0, {} },
        { R"(no es json)", 422, 0, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto result = GeminiReplies::decodeSmartEntity(QString::fromUtf8(c.reply));
        if (c.code) {
            ASSERT_TRUE(result.failure);
            EXPECT_EQ(result.failure->domain, QStringLiteral("GeminiSmartEntity"));
            EXPECT_EQ(result.failure->code, c.code);
            // A failed row has no proposal to compare, so the checks below are skipped.
            continue;
        }
        ASSERT_TRUE(result.value);
        // The index follows the order in which the variant lists its types, so reordering them
        // changes the numbers expected here.
        EXPECT_EQ(int(result.value->proposal.index()), c.kindIndex);
        EXPECT_EQ(result.value->confirmationText, c.confirmation);
    }
    const auto goal = GeminiReplies::decodeSmartEntity(QStringLiteral(R"({"kind":"goal","goal":{"title":"Auto","targetAmount":9,"icon":"car"}})"));
    // The word "car" from the reply comes out as an emoji.
    EXPECT_EQ(std::get<AIProposedGoal>(goal.value->proposal).icon, QStringLiteral("🚗"));
    const auto account = GeminiReplies::decodeSmartEntity(QStringLiteral(R"({"kind":"account","account":{"name":" Nu ","type":"Efectivo"}})"));
    // A name of blanks alone is refused in the table, but a usable name keeps its outer spaces.
    EXPECT_EQ(std::get<AIProposedAccount>(account.value->proposal).name, QStringLiteral(" Nu "));
}

} // namespace

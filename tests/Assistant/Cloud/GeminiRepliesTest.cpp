/*
 * Runs the reply readers of GeminiReplies and the error wording of GeminiService on literal
 * strings, with no server involved. Most tests are a table of cases walked by one loop: a raw
 * reply goes in, and either the decoded value or the failure's code comes out. Results carry an
 * optional value and an optional failure, so the tests assert the one they expect before reading
 * through it. The cases move from pulling text out of an answer, through cutting the JSON out of
 * that text, to decoding tickets, statements and proposed records.
 */
#include <gtest/gtest.h>

#include "Assistant/Cloud/GeminiReplies.h"
#include "Assistant/Cloud/GeminiService.h"
#include "Support/TestEnvironment.h"

namespace {

using Json = OrderedJson;

// Text parts are joined with nothing between them and the whole is then trimmed: " a" and "b "
// become "ab", and the part without text is skipped. A blank candidate falls through to the flat
// keys, where "response" is taken before "reply". Stops for SAFETY or RECITATION give 400 even
// though text is present, while MAX_TOKENS still counts as an answer. When no text is found the
// code is 500.
TEST(GeminiReplies, ExtractTextReadsBothShapesAndRefusesStopsAndBlanks)
{
    struct Case {
        const char* reply;
        QString text;
        int code; // 0: success
    };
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
            // ASSERT rather than EXPECT, because the next line dereferences the optional.
            ASSERT_TRUE(result.value);
            EXPECT_EQ(*result.value, c.text);
        } else {
            ASSERT_TRUE(result.failure);
            EXPECT_EQ(result.failure->code, c.code);
        }
    }
    EXPECT_EQ(GeminiReplies::extractText(Json::parse(R"({"candidates":[{"finishReason":"RECITATION"}]})")).failure->message,
        QStringLiteral("La respuesta contiene contenido restringido por derechos de autor. Intenta preguntar de otra manera."));
}

// The cut runs from the first "{" to the last "}", and the fence label matches in either letter
// case. Two objects in one reply therefore stay joined with the prose between them, as in {"a":1}
// y {"b":2}, which is not valid JSON and is left for the decoder to refuse. Without braces the
// trimmed text comes back.
TEST(GeminiReplies, ExtractJsonStripsFencesAndCutsToTheOuterBraces)
{
    const QList<QPair<QString, QString>> cases = {
        { "```json\n{\"a\":1}\n```", "{\"a\":1}" },
        { "```JSON\n{\"a\":1}\n```", "{\"a\":1}" },
        { "Aquí: {\"a\":{\"b\":2}} ¡listo!", R"({"a":{"b":2}})" },
        { R"({"a":1} y {"b":2})", R"({"a":1} y {"b":2})" },
        { "  sin llaves  ", "sin llaves" },
        // The last "}" before the first "{": the trimmed text, for the decoder to refuse.
        { " } al revés { ", "} al revés {" },
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(GeminiReplies::extractJSON(input), expected) << input.toStdString();
}

// The prefix is matched in either case, with or without the accent, and also in the middle of a
// line: taking "titulo:" out of "Resumen titulo: de gastos" leaves two spaces, which are kept.
// Text after the first line is dropped, a reply of nothing but quotes and blanks gives no title,
// and a long line is not shortened.
TEST(GeminiReplies, TitlesKeepTheFirstLineWithoutQuotesOrPrefix)
{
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

// The rows fix which rule wins when several could apply. A 429 that mentions "limit: 20" is
// reported as the daily quota and not as the passing rate limit, and wording such as "overloaded"
// or "rate limit" outranks a plain 400. Status and raw text are matched whatever their letter
// case, and a missing code is accepted.
TEST(GeminiReplies, FriendlyErrorsFollowTheRuleOrder)
{
    struct Case {
        std::optional<int> code;
        QString status;
        QString raw;
        // Only the beginning is compared, so the advice that follows in the full message can be
        // reworded without touching the table.
        QString start;
    };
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
    for (const Case& c : cases)
        EXPECT_TRUE(GeminiService::parseFriendlyError(c.code, c.status, c.raw).startsWith(c.start)) << c.raw.toStdString();

    // Error bodies: object (code as integer or digits), text, or a top-level message.
    EXPECT_TRUE(GeminiService::parseErrorFromJSON(Json::parse(R"({"error":{"code":"429"}})"), 200).startsWith(QStringLiteral("Se ha alcanzado temporalmente")));
    // The error is plain text here, and its wording decides over the 400 passed in.
    EXPECT_TRUE(GeminiService::parseErrorFromJSON(Json::parse(R"({"error":"too many requests"})"), 400).startsWith(QStringLiteral("Se ha alcanzado temporalmente")));
    EXPECT_TRUE(GeminiService::parseErrorFromJSON(Json::parse(R"({"message":"internal"})"), 400).startsWith(QStringLiteral("El servidor de IA")));
    // Nothing in this body describes an error, so the HTTP status given as second argument
    // decides: 503 reads as high demand.
    EXPECT_TRUE(GeminiService::parseErrorFromJSON(Json::parse(R"({"other":1})"), 503).startsWith(QStringLiteral("El servicio de inteligencia")));
}

// One bad item fails the whole ticket; it is not dropped from the list. Dates must be year first
// and exist in the calendar, so 2026-02-30 is refused. Titles must not be blank, and amounts must
// be JSON numbers no further than 1e12 from zero: -1e12 passes and 1.5e12 does not.
TEST(GeminiReplies, DocumentRepliesAreCheckedBeforeUse)
{
    // A named local lives until the test ends; an unnamed temporary would be destroyed before the
    // first decode.
    testing_support::PinnedClock clock;
    // Wraps the items in an otherwise valid ticket, so a failing row can only be due to its item.
    // With an empty string it gives a valid ticket without items, which the "two objects" row uses
    // twice: the cut then spans both objects and the words between them, and parsing fails.
    const auto ticket = [](const char* items) {
        return QStringLiteral(R"({"storeName":"S","items":[%1]})").arg(QString::fromUtf8(items));
    };
    struct Case {
        const char* name;
        QString reply;
        bool ok;
    };
    const QList<Case> cases = {
        { "plain", ticket(R"({"title":"Pan","amount":12,"date":"2026-05-29"})"), true },
        { "day first", ticket(R"({"title":"Pan","amount":12,"date":"29/05/2026"})"), false },
        { "no such day", ticket(R"({"title":"Pan","amount":12,"date":"2026-02-30"})"), false },
        { "empty title", ticket(R"({"title":"  ","amount":12,"date":"2026-05-29"})"), false },
        { "amount as text", ticket(R"({"title":"Pan","amount":"12","date":"2026-05-29"})"), false },
        { "amount overflow", ticket(R"({"title":"Pan","amount":1e999,"date":"2026-05-29"})"), false },
        { "amount beyond the limit", ticket(R"({"title":"Pan","amount":1.5e12,"date":"2026-05-29"})"), false },
        { "refund at the limit", ticket(R"({"title":"Pan","amount":-1e12,"date":"2026-05-29"})"), true },
        { "no store", QStringLiteral(R"({"items":[]})"), false },
        { "swapped braces", QStringLiteral("} nada {"), false },
        { "two objects", ticket("") + QStringLiteral(" y ") + ticket(""), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = GeminiReplies::decodeTicket(c.reply);
        EXPECT_EQ(result.value.has_value(), c.ok);
        // Exactly one of value and failure may be set; both or neither would break callers that
        // test just one of them.
        EXPECT_NE(result.value.has_value(), result.failure.has_value());
        if (result.failure) {
            // Refused tickets share one domain and code whatever the reason, so callers cannot
            // tell a bad date from a bad amount.
            EXPECT_EQ(result.failure->domain, QStringLiteral("GeminiTicket"));
            EXPECT_EQ(result.failure->code, 1);
        }
    }
    // A total of the wrong type fails the statement, although leaving the total out is accepted,
    // as the next line shows.
    EXPECT_TRUE(GeminiReplies::decodeStatement(QStringLiteral(R"({"items":[],"statementTotalAbonos":"x"})")).failure);
    EXPECT_TRUE(GeminiReplies::decodeStatement(QStringLiteral(R"({"bankName":"B","items":[]})")).value);
}

// The reply text is read once, from its isolated JSON: wrappings around it are dropped, and
// anything after the object or a value no double holds fails the reply.
TEST(GeminiReplies, DocumentRepliesReadTheIsolatedJson)
{
    testing_support::PinnedClock clock;
    // A valid item without "installments". It shows that the field may be absent, while the
    // overflow row below shows that a value given for it must still fit a double.
    const QString line = QStringLiteral(R"({"title":"Pan","amount":12,"date":"2026-05-29"})");
    struct Case {
        const char* name;
        QString reply;
        const char* storeName; // nullptr: fails
    };
    // With a repeated key the last value wins, so "A" then "B" reads as "B". In the "cut short"
    // row the last "}" closes the item and not the ticket, so the cut text is still an unfinished
    // object and is refused.
    const QList<Case> cases = {
        { "fenced", QStringLiteral("```json\n{\"storeName\":\"F\",\"items\":[%1]}\n```").arg(line), "F" },
        { "prose", QStringLiteral("Listo: {\"storeName\":\"P\",\"items\":[%1]} ¿algo más?").arg(line), "P" },
        { "repeated key", QStringLiteral(R"({"storeName":"A","items":[],"storeName":"B"})"), "B" },
        { "escapes", QStringLiteral(R"({"storeName":"Caf\u00e9 \"Luz\"","items":[]})"), "Café \"Luz\"" },
        { "not an object", QStringLiteral("[1, 2]"), nullptr },
        { "cut short", QStringLiteral(R"({"storeName":"S","items":[{"title":"Pan"})"), nullptr },
        { "installments overflow", QStringLiteral(R"({"storeName":"S","items":[{"title":"Pan","amount":1,"date":"2026-05-29","installments":1e999}]})"),
            nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = GeminiReplies::decodeTicket(c.reply);
        // Both sides are compared in one assertion: a row with a null name must fail to decode,
        // and a row with a name must decode.
        ASSERT_EQ(result.value.has_value(), c.storeName != nullptr);
        if (result.value) {
            EXPECT_EQ(result.value->storeName, QString::fromUtf8(c.storeName));
        }
    }
    // A total no double holds is refused, not read as absent.
    EXPECT_TRUE(GeminiReplies::decodeStatement(QStringLiteral(R"({"items":[],"statementTotalCargos":1e999})")).failure);
    // -2e12 fits a double, yet it is refused: totals have a range check of their own besides the
    // overflow check.
    EXPECT_TRUE(GeminiReplies::decodeStatement(QStringLiteral(R"({"items":[],"statementTotalAbonos":-2e12})")).failure);
    // Here the fence has no language label and no line breaks, and 1e3 is read as the number 1000.
    EXPECT_EQ(GeminiReplies::decodeStatement(QStringLiteral(R"(```{"items":[],"statementTotalCargos":1e3}```)")).value->statementTotalCargos, 1000);
}

// Envelope faults fail with 422 whatever the record says; a record is read only when the kind
// names it, and a named record that does not decode fails with 404.
TEST(GeminiReplies, SmartEntityEnvelopeAndNamedRecord)
{
    testing_support::PinnedClock clock;
    struct Case {
        const char* reply;
        int code; // 0: success
    };
    // A budget limit may arrive as text ("800"), unlike a ticket amount. Rows with 404 have a
    // sound envelope but a record that cannot be used: a deadline in 1850, a null or text record,
    // an amount of 1e13, or the account name "Nueva Cuenta". Rows with 422 fail earlier: a kind or
    // confirmation that is not text, an array, two objects, or JSON that breaks off, even when its
    // kind already reads "none".
    const QList<Case> cases = {
        { "```json\n{\"kind\":\"budget\",\"budget\":{\"categoryName\":\"Luz\",\"monthlyLimit\":\"800\"}}\n```", 0 },
        { R"(Registro: {"kind":"transaction","transaction":{"title":"Taxi","amount":90}} listo)", 0 },
        // Records of other kinds are not read, whatever they hold.
        { R"({"kind":"transaction","goal":{"deadline":"1850-01-01"},"account":7,"transaction":{"title":"Taxi","amount":90}})", 0 },
        { R"({"kind":"goal","goal":{"title":"Viaje","targetAmount":50,"deadline":"1850-01-01"}})", 404 },
        { R"({"kind":"goal","goal":"Viaje"})", 404 },
        { R"({"kind":"goal","goal":null})", 404 },
        { R"({"kind":"transaction","transaction":{"title":"Taxi","amount":1e13}})", 404 },
        { R"({"kind":"budget","budget":{"categoryName":"Luz","monthlyLimit":1e300}})", 404 },
        { R"({"kind":"account","account":{"name":"Nueva Cuenta","type":"Efectivo"}})", 404 },
        { R"({"kind":3,"transaction":{"title":"Taxi","amount":90}})", 422 },
        { R"({"kind":null})", 422 },
        { R"({"kind":"transaction","confirmation":5,"transaction":{"title":"Taxi","amount":90}})", 422 },
        { R"(["kind","none"])", 422 },
        { R"({"kind":"goal","goal":{"title":"Viaje","targetAmount":0}} y {"kind":"none"})", 422 },
        { R"({"kind":"none","goal":{"title":)", 422 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto result = GeminiReplies::decodeSmartEntity(QString::fromUtf8(c.reply));
        if (c.code == 0) {
            EXPECT_TRUE(result.value);
            // Successful rows have no failure, so the checks below must not be reached for them.
            continue;
        }
        ASSERT_TRUE(result.failure);
        EXPECT_EQ(result.failure->code, c.code);
    }
    // A null confirmation counts as absent and the standard sentence is built from the record,
    // whereas the number 5 in the table above fails the reply.
    const auto budget = GeminiReplies::decodeSmartEntity(QStringLiteral(R"({"kind":"budget","confirmation":null,"budget":{"categoryName":"Luz","monthlyLimit":800}})"));
    ASSERT_TRUE(budget.value);
    EXPECT_EQ(budget.value->confirmationText, QStringLiteral("Presupuesto para 'Luz' configurado."));
    // std::get throws if the variant holds another type, so this line also checks that the
    // proposal is a budget.
    EXPECT_EQ(std::get<AIProposedBudget>(budget.value->proposal).monthlyLimit, 800);
}

} // namespace

namespace {

// The kind is trimmed and compared without regard to case, so " Goal " is a goal. An unknown kind
// ("purchase") or an empty one is read as a transaction, but a missing kind fails with 422. "none"
// gives 204, and a named record that is absent, blank or has an amount of zero or less gives 404.
TEST(GeminiReplies, SmartEntityRepliesNameOneUsableRecord)
{
    testing_support::PinnedClock clock;
    struct Case {
        const char* reply;
        int code; // 0: success
        // Position of the type inside the proposal variant: 0 transaction, 1 account, 2 goal, 3
        // budget. Reordering the variant's types changes these numbers.
        int kindIndex;
        // Left empty in failing rows, where it is not compared. A blank confirmation in the reply
        // is replaced by the standard sentence, and a real one is trimmed.
        QString confirmation;
    };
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
            continue;
        }
        ASSERT_TRUE(result.value);
        // index() returns size_t; the cast avoids comparing signed with unsigned.
        EXPECT_EQ(int(result.value->proposal.index()), c.kindIndex);
        EXPECT_EQ(result.value->confirmationText, c.confirmation);
    }
    const auto goal = GeminiReplies::decodeSmartEntity(QStringLiteral(R"({"kind":"goal","goal":{"title":"Auto","targetAmount":9,"icon":"car"}})"));
    // The icon name "car" in the reply is turned into its emoji while decoding.
    EXPECT_EQ(std::get<AIProposedGoal>(goal.value->proposal).icon, QStringLiteral("🚗"));
    const auto account = GeminiReplies::decodeSmartEntity(QStringLiteral(R"({"kind":"account","account":{"name":" Nu ","type":"Efectivo"}})"));
    // The account name keeps its outer blanks, although a name made of blanks alone is refused in
    // the table above.
    EXPECT_EQ(std::get<AIProposedAccount>(account.value->proposal).name, QStringLiteral(" Nu "));
}

} // namespace

namespace {

// Every title and name a model's reply gives, with the control written as the character and
// as a JSON escape, is read without it and otherwise unchanged.
TEST(GeminiReplies, RepliesGiveTextsWithoutBidirectionalControls)
{
    testing_support::PinnedClock clock;
    // "§" marks where a control goes.
    const QString ticket = QString::fromUtf8(
        R"({"storeName":"Sori§ana","items":[{"title":"Le§che","amount":12,"date":"2026-05-29","categoryName":"Des§pensa","linkedAccountName":"Pun§tos"}]})");
    const QString statement = QString::fromUtf8(
        R"({"items":[{"title":"Ox§xo","amount":50,"date":"2026-05-29","categoryName":"Co§mida","linkedAccountName":"Nó§mina"}]})");
    // One reply for each kind of record, since each kind has its own text fields to clean.
    const QString entities[] = {
        QString::fromUtf8(R"({"kind":"transaction","transaction":{"title":"Ta§xi","amount":90,"categoryName":"Trans§porte","accountName":"Nó§mina"}})"),
        QString::fromUtf8(R"({"kind":"goal","goal":{"title":"Via§je","targetAmount":500}})"),
        QString::fromUtf8(R"({"kind":"account","account":{"name":"Tarjeta O§ro","type":"Tarjeta de Crédito","creditLimit":5000}})"),
        QString::fromUtf8(R"({"kind":"budget","budget":{"categoryName":"L§uz","monthlyLimit":800}})"),
    };
    // The text is taken by value, so the templates stay unchanged and can be filled again with the
    // next control. An empty mark gives the clean reference reply.
    const auto with = [](QString text, const QString& mark) { return text.replace(QChar(u'§'), mark); };
    // Absent optional names become empty strings, which keeps the list at three entries and makes
    // a lost name show up as a difference.
    const auto lineTexts = [](const ParsedDocumentLine& l) {
        return QStringList { l.title, l.categoryName.value_or(QString()), l.linkedAccountName.value_or(QString()) };
    };
    // ASSERT macros return void and cannot be used in a lambda that returns a list, so the value
    // is expected first and then tested again before use. items.value(0) gives a default item when
    // the list is empty instead of reading out of range.
    const auto ticketTexts = [&](const QString& reply) {
        const auto r = GeminiReplies::decodeTicket(reply);
        EXPECT_TRUE(r.value);
        return r.value ? QStringList { r.value->storeName } + lineTexts(r.value->items.value(0)) : QStringList();
    };
    const auto statementTexts = [&](const QString& reply) {
        const auto r = GeminiReplies::decodeStatement(reply);
        EXPECT_TRUE(r.value);
        return r.value ? lineTexts(r.value->items.value(0)) : QStringList();
    };
    // The confirmation is listed too, because the standard sentence repeats the record's title or
    // name and would carry a control along with it.
    const auto entityTexts = [](const QString& reply) {
        const auto r = GeminiReplies::decodeSmartEntity(reply);
        EXPECT_TRUE(r.value);
        if (!r.value)
            return QStringList();
        QStringList out { r.value->confirmationText };
        if (const auto* t = std::get_if<AIProposedTransaction>(&r.value->proposal))
            out << t->title << t->categoryName.value_or(QString()) << t->accountName.value_or(QString());
        if (const auto* g = std::get_if<AIProposedGoal>(&r.value->proposal))
            out << g->title;
        if (const auto* a = std::get_if<AIProposedAccount>(&r.value->proposal))
            out << a->name;
        if (const auto* b = std::get_if<AIProposedBudget>(&r.value->proposal))
            out << b->categoryName;
        return out;
    };
    const QStringList cleanTicket = ticketTexts(with(ticket, QString()));
    const QStringList cleanStatement = statementTexts(with(statement, QString()));
    // The references are checked against literals first; otherwise two equally wrong or empty
    // lists would satisfy the comparisons in the loop.
    EXPECT_EQ(cleanTicket, (QStringList { QStringLiteral("Soriana"), QStringLiteral("Leche"), QStringLiteral("Despensa"), QStringLiteral("Puntos") }));
    EXPECT_EQ(cleanStatement, (QStringList { QStringLiteral("Oxxo"), QStringLiteral("Comida"), QString::fromUtf8("Nómina") }));
    for (const char16_t mark : { u'\u202E', u'\u2066', u'\u2067', u'\u2068', u'\u2069', u'\u200E', u'\u200F', u'\u061C', u'\u202A',
             u'\u202B', u'\u202C', u'\u202D' }) {
        SCOPED_TRACE(int(mark));
        for (const QString& written : { QString(QChar(mark)), QStringLiteral("\\u%1").arg(int(mark), 4, 16, QLatin1Char('0')) }) {
            EXPECT_EQ(ticketTexts(with(ticket, written)), cleanTicket);
            EXPECT_EQ(statementTexts(with(statement, written)), cleanStatement);
            for (const QString& entity : entities)
                EXPECT_EQ(entityTexts(with(entity, written)), entityTexts(with(entity, QString()))) << entity.toStdString();
        }
    }
}

} // namespace

/*
 * Checks how FinanceAIService turns receipts and bank statements into parsed results. The
 * DocumentHelpers tests call its static helpers and the text length guard directly, with replies
 * and texts written inline. The DocumentAnalysisTest tests run whole readings on pictures and PDFs
 * built in memory, and wait in the event loop for the callback's answer. The fixture starts with
 * no cloud client and no language model attached, so a test must attach one before it asks for a
 * reading. Scripted doubles then supply answers, empty answers or failures, and the tests check
 * which reader's result comes out.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QThreadPool>

#include "Assistant/AIAssistantDoubles.h"
#include "Assistant/Documents/DocumentTextGuard.h"
#include "Assistant/FinanceAIService.h"
#include "DocumentFixtures.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Language/NetworkMonitor.h"
#include "Platform/AppSettings.h"
#include "Support/TestLanguage.h"
#include "Support/TestEnvironment.h"

using namespace document_fixtures;

namespace {

template<typename T> using Outcome = FinanceAIService::DocumentOutcome<T>;

// Holds one service and the doubles a test may attach to it. ticket() and statement() turn the
// service's callback into a plain return value, so a test reads as a sequence of documents and
// results.
class DocumentAnalysisTest : public ::testing::Test {
protected:
    testing_support::TestLanguage appLanguage;
    void SetUp() override
    {
        // The tests compare failure messages with Spanish text, so the language is set before any
        // reading and put back to the system's in TearDown.
        appLanguage.setLanguage(AppLanguage::Spanish);
        service.setExchangeRates(rates);
        service.setNetwork(network);
    }
    void TearDown() override { appLanguage.setLanguage(AppLanguage::System); }

    // Starts a receipt reading and returns its answer. The category and account lists are fixed,
    // as the tests using this look at neither.
    Outcome<ParsedTicketResult> ticket(const QByteArray& data, const QString& mime = QStringLiteral("image/png"))
    {
        // Empty until the callback runs, which is how the wait below knows that an answer came,
        // whether it is a value or a failure.
        std::optional<Outcome<ParsedTicketResult>> out;
        service.analyzeTicketData(data, mime, { QStringLiteral("Despensa") }, { QStringLiteral("Monedero") },
            [&](Outcome<ParsedTicketResult> o) { out = o; });
        // qWaitFor processes events while it polls, so an answer delivered through the event loop
        // can arrive; the limit is 280 seconds. It has to be EXPECT: a fatal ASSERT returns
        // without a value, which this function cannot do. After a timeout the caller gets a
        // default Outcome.
        EXPECT_TRUE(QTest::qWaitFor([&] { return out.has_value(); }, 280000));
        return out.value_or(Outcome<ParsedTicketResult> {});
    }
    // Works as ticket() does, but with empty category and account lists and a PDF as the default
    // type.
    Outcome<ParsedStatementResult> statement(const QByteArray& data, const QString& mime = QStringLiteral("application/pdf"))
    {
        std::optional<Outcome<ParsedStatementResult>> out;
        service.analyzeStatementData(data, mime, {}, {}, [&](Outcome<ParsedStatementResult> o) { out = o; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return out.has_value(); }, 280000));
        return out.value_or(Outcome<ParsedStatementResult> {});
    }
    // Puts the scripted cloud in front of the local reader. Call it before the reading; what the
    // cloud then answers is set through its ticket and statement members.
    void useCloud()
    {
        service.setCloudClient(&cloud);
        service.setSettings(settings);
    }

    // Declared ahead of the settings, rates and service, so the clock is already pinned when they
    // are constructed.
    testing_support::PinnedClock clock;
    AppSettings settings;
    // Built from settings, which therefore has to stay declared above it.
    ExchangeRateService rates { settings };
    const NetworkMonitor network;
    FinanceAIService service;
    ScriptedCloudClient cloud;
    ScriptedLanguageModel model;
};

// Builds a movement with a default date and neither category nor account, for tests that look only
// at title and type. Titles are UTF-8 because some carry accents.
ParsedStatementItem line(const char* title, double amount, TransactionType type)
{
    return ParsedStatementItem(QString::fromUtf8(title), amount, Date(), type, std::nullopt, std::nullopt);
}

} // namespace

TEST(DocumentHelpers, ExtractJson)
{
    struct Case {
        const char* reply;
        const char* json;
    };
    // A closed fence wins, and the first one if there are two. Only a "json" tag is dropped, so
    // "xml" stays in the result. With an unclosed fence or none, the cut runs from the first
    // opening bracket to the last closing one: "Dice {"a": 1} y más" gives {"a": 1}. An outer
    // array is kept whole, and text without a usable pair comes back trimmed.
    const Case cases[] = {
        { "Aquí está:\n```json\n{\"a\": 1}\n```\nListo", "{\"a\": 1}" },
        { "```\n{\"a\": 1}\n```", "{\"a\": 1}" },
        { R"(```{"a": 1}``` y ```{"b": 2}```)", "{\"a\": 1}" },
        { "```xml\n<a/>\n```", "xml\n<a/>" },
        { "```json\n{\"a\": [1]} sin cerrar", "{\"a\": [1]}" },
        { "Dice {\"a\": 1} y más", "{\"a\": 1}" },
        { R"([{"a": 1}, {"b": 2}])", R"([{"a": 1}, {"b": 2}])" },
        { "{\"a\": [1, 2]}", "{\"a\": [1, 2]}" },
        { "[]", "[]" },
        { "  sin json \n", "sin json" },
        { "} al revés {", "} al revés {" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FinanceAIService::extractJSON(QString::fromUtf8(c.reply)), QString::fromUtf8(c.json)) << c.reply;
}

// On-device replies are read once from the isolated JSON; a failure names the first bad value.
TEST(DocumentHelpers, OnDeviceRepliesDecodeFromTheIsolatedJson)
{
    // This test has no fixture, so it pins the clock itself.
    testing_support::PinnedClock clock;
    struct Case {
        const char* reply;
        const char* storeName; // nullptr: fails
        // Compared as a prefix, and only when storeName is null: it fixes the kind of error and
        // the path, and mostly leaves the wording after them open.
        const char* errorStart;
    };
    // Of two equal keys the last one counts, hence "B". Paths count items from zero: the first
    // item's date is good and the second is 29/05/2026, so the error names items[1].date. A number
    // written as a string is not converted. Text after the object but inside a closed fence stays
    // in the isolated part, so that reply is not valid JSON.
    const Case cases[] = {
        { "Aquí está:\n```json\n{\"storeName\": \"Fence\", \"items\": []}\n```\nListo", "Fence", "" },
        { "Claro, el ticket es {\"storeName\": \"Prosa\", \"items\": [{\"title\": \"Pan\", \"amount\": 12, \"date\": \"2026-05-29\"}]} y nada más",
            "Prosa", "" },
        { R"({"storeName": "A", "storeName": "B", "items": []})", "B", "" },
        { R"({"items": [{"title": "Pan", "amount": 12, "date": "2026-05-29"}, {"title": "Luz", "amount": 3, "date": "29/05/2026"}], "storeName": "S"})",
            nullptr, "dataCorrupted at items[1].date: " },
        { R"({"storeName": "S", "items": [{"title": "Pan", "amount": "12", "date": "2026-05-29"}]})", nullptr,
            "typeMismatch at items[0].amount: " },
        { "{\"items\": []}", nullptr, "keyNotFound at storeName: " },
        { R"([{"storeName": "S", "items": []}])", nullptr, "typeMismatch at (document): " },
        { "```json\n{\"storeName\": \"S\", \"items\": []} y más\n```", nullptr, "dataCorrupted at (document): the data is not valid JSON" },
        { "sin json", nullptr, "dataCorrupted at (document): the data is not valid JSON" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto decoded = FinanceAIService::decodeTicketReply(QString::fromUtf8(c.reply));
        if (c.storeName) {
            // ASSERT, because the lines below dereference the value.
            ASSERT_TRUE(decoded.value);
            EXPECT_FALSE(decoded.error);
            EXPECT_EQ(decoded.value->storeName, QString::fromUtf8(c.storeName));
            continue;
        }
        EXPECT_FALSE(decoded.value);
        ASSERT_TRUE(decoded.error);
        EXPECT_TRUE(decoded.error->startsWith(QString::fromUtf8(c.errorStart))) << decoded.error->toStdString();
    }
    const auto statement = FinanceAIService::decodeStatementReply(
        QStringLiteral("```\n{\"items\": [], \"bankName\": \"B\", \"statementTotalCargos\": 10.5}\n```"));
    ASSERT_TRUE(statement.value);
    EXPECT_EQ(statement.value->statementTotalCargos, 10.5);
    // 1e999 is beyond the largest double, about 1.8e308, so it must give an error and not an
    // infinite total.
    EXPECT_TRUE(FinanceAIService::decodeStatementReply(QStringLiteral("{\"items\": [], \"statementTotalCargos\": 1e999}")).error);
}

TEST(DocumentHelpers, OnDeviceRepliesGiveTextsWithoutBidirectionalControls)
{
    testing_support::PinnedClock clock;
    // "§" marks where a control goes.
    const QString ticket = QString::fromUtf8(
        R"({"storeName":"Sori§ana","items":[{"title":"Le§che","amount":12,"date":"2026-05-29","categoryName":"Des§pensa","linkedAccountName":"Pun§tos"}]})");
    const QString statement
        = QString::fromUtf8(R"({"items":[{"title":"Ox§xo","amount":50,"date":"2026-05-29","categoryName":"Co§mida","linkedAccountName":"Nó§mina"}]})");
    // Takes the text by value, so the template keeps its marks for the next control.
    const auto with = [](QString text, const QString& mark) { return text.replace(QChar(u'§'), mark); };
    // Covers the embeddings, overrides and isolates, the characters that close them, and the three
    // direction marks.
    for (const char16_t mark : { u'\u202E', u'\u2066', u'\u2067', u'\u2068', u'\u2069', u'\u200E', u'\u200F', u'\u061C', u'\u202A',
             u'\u202B', u'\u202C', u'\u202D' }) {
        SCOPED_TRACE(int(mark));
        for (const QString& written : { QString(QChar(mark)), QStringLiteral("\\u%1").arg(int(mark), 4, 16, QLatin1Char('0')) }) {
            const auto receipt = FinanceAIService::decodeTicketReply(with(ticket, written));
            ASSERT_TRUE(receipt.value);
            ASSERT_EQ(receipt.value->items.size(), 1);
            const ParsedTransaction& item = receipt.value->items[0];
            // Store, title, category and account are compared together, since each of them carries
            // a mark in the template.
            EXPECT_EQ((QStringList { receipt.value->storeName, item.title, *item.categoryName, *item.linkedAccountName }),
                (QStringList { QStringLiteral("Soriana"), QStringLiteral("Leche"), QStringLiteral("Despensa"), QStringLiteral("Puntos") }));
            const auto read = FinanceAIService::decodeStatementReply(with(statement, written));
            ASSERT_TRUE(read.value);
            ASSERT_EQ(read.value->items.size(), 1);
            // Inside this loop the name hides the line() helper above.
            const ParsedStatementItem& line = read.value->items[0];
            EXPECT_EQ((QStringList { line.title, *line.categoryName, *line.linkedAccountName }),
                (QStringList { QStringLiteral("Oxxo"), QStringLiteral("Comida"), QString::fromUtf8("Nómina") }));
        }
    }
}

TEST(DocumentHelpers, GuardCountsCharactersAsPeopleSeeThem)
{
    // The limit is inclusive: 60000 characters pass and 60001 do not.
    EXPECT_NO_THROW(DocumentTextGuard::checkDocumentTextLength(QString(60000, QLatin1Char('a'))));
    EXPECT_THROW(DocumentTextGuard::checkDocumentTextLength(QString(60001, QLatin1Char('a'))), DocumentTextError);
    // A letter with a combining accent is one character.
    EXPECT_NO_THROW(DocumentTextGuard::checkDocumentTextLength(QStringLiteral("e\u0301").repeated(60000)));
    // The pair is two UTF-16 units, so the accepted text above is 120000 units long. Counting with
    // QString::size() would refuse it.
    EXPECT_THROW(DocumentTextGuard::checkDocumentTextLength(QStringLiteral("e\u0301").repeated(60001)), DocumentTextError);
    // Caught by hand to read the message. That something is thrown at all is already checked
    // above; this block alone would pass without an exception.
    try {
        DocumentTextGuard::checkDocumentTextLength(QString(60001, QLatin1Char('a')));
    } catch (const DocumentTextError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("El documento contiene demasiado texto")));
    }
}

TEST(DocumentHelpers, PdfTestAndPrompts)
{
    // Either sign is enough: the declared type, in any letter case, or bytes that begin with %PDF.
    // Here "%PD" is one character short and the type is a picture's.
    EXPECT_FALSE(FinanceAIService::isPDFDocument("%PD", QStringLiteral("image/jpeg")));
    EXPECT_TRUE(FinanceAIService::isPDFDocument("abc", QStringLiteral("Application/PDF")));
    EXPECT_TRUE(FinanceAIService::isPDFDocument("%PDF-1.7", QStringLiteral("application/octet-stream")));

    const QStringList ticket = FinanceAIService::buildTicketAnalysisPrompt(QStringLiteral("TEXTO"),
        { QStringLiteral("Comida"), QStringLiteral("Casa, Hogar") }, { QStringLiteral("BBVA"), QStringLiteral("Nu") })
                                   .split(QLatin1Char('\n'));
    // The exact count guards the fixed indexes below: a line added to the prompt or removed from
    // it shifts them, and this fails first.
    ASSERT_EQ(ticket.size(), 38);
    // Names are joined with a comma and a space and are not quoted, so "Casa, Hogar", a single
    // category, reads like two.
    EXPECT_TRUE(ticket[12].endsWith(QStringLiteral("Asigna la categoría más afín de: Comida, Casa, Hogar.")));
    EXPECT_TRUE(ticket[13].endsWith(QStringLiteral("vincula linkedAccountName a: BBVA, Nu.")));
    EXPECT_EQ(ticket[22], QStringLiteral("  \"storeName\": \"Soriana Híper\","));
    EXPECT_EQ(ticket[36], QStringLiteral("TEXTO EXTRAÍDO DEL DOCUMENTO:"));
    EXPECT_EQ(ticket[37], QStringLiteral("TEXTO"));
    // Empty text and empty lists still give a complete prompt, with nothing between "de: " and the
    // full stop.
    EXPECT_TRUE(FinanceAIService::buildTicketAnalysisPrompt({}, {}, {}).endsWith(QStringLiteral("DOCUMENTO:\n")));
    EXPECT_TRUE(FinanceAIService::buildTicketAnalysisPrompt({}, {}, {}).contains(QStringLiteral("afín de: .\n")));

    const QString statementText = FinanceAIService::buildStatementAnalysisPrompt(QStringLiteral("A\n"),
        { QStringLiteral("Comida") }, { QStringLiteral("BBVA"), QStringLiteral("Nu") });
    // The document text goes in as it is, with its final line feed kept.
    EXPECT_TRUE(statementText.endsWith(QStringLiteral("TEXTO DEL DOCUMENTO:\nA\n")));
    const QStringList statement = statementText.split(QLatin1Char('\n'));
    ASSERT_EQ(statement.size(), 50); // 49 lines; the text's own line feed adds one
    EXPECT_EQ(statement[28], QStringLiteral("   - Si detectas que un pago o ingreso pertenece o proviene de otra de estas cuentas: BBVA, Nu, pon su "
                                            "nombre exacto en 'linkedAccountName' y tipo \"Transferencia\"."));
    EXPECT_TRUE(statement[32].endsWith(QStringLiteral("de esta lista: Comida.")));
    EXPECT_EQ(statement[41], QStringLiteral("     { \"title\": \"Chedraui Supermercado\", \"amount\": 1250.50, \"date\": \"2026-10-15\", "
                                            "\"type\": \"Gasto\", \"categoryName\": \"Supermercado\" },"));
}

TEST_F(DocumentAnalysisTest, TypedReceiptPictureIsReadLocally)
{
    // The tax row has an amount like the others but must not become an item, so three priced rows
    // give two items. Capitals come back as title case.
    const auto out = ticket(encoded(typedLines({ QStringLiteral("ABARROTES LUPITA"), QStringLiteral("LECHE ENTERA      25.50"),
        QStringLiteral("PAN BLANCO        18.00"), QStringLiteral("IVA                6.00") })));
    ASSERT_TRUE(out.value);
    EXPECT_EQ(out.value->storeName, QStringLiteral("Abarrotes Lupita"));
    ASSERT_EQ(out.value->items.size(), 2);
    EXPECT_EQ(out.value->items[0].title, QStringLiteral("Leche Entera"));
    EXPECT_EQ(out.value->items[0].amount, 25.50);
    EXPECT_EQ(out.value->items[1].amount, 18.00);
    EXPECT_EQ(out.value->documentType, QStringLiteral("ticket"));
}

TEST_F(DocumentAnalysisTest, ReceiptPdfUsesPageTextAndRecognisesTextlessPages)
{
    // The first page carries text; the second holds only a picture of its line, so its item can
    // come only from recognition. The titles must follow page order.
    const auto out = ticket(pdf({ { { QStringLiteral("LECHE ENTERA 25.50") } }, { { QStringLiteral("PAN BLANCO 18.00") }, true } }),
        QStringLiteral("application/pdf"));
    ASSERT_TRUE(out.value);
    QStringList titles;
    for (const auto& item : out.value->items)
        titles << item.title;
    EXPECT_EQ(titles, (QStringList { QStringLiteral("Leche Entera"), QStringLiteral("Pan Blanco") }));
}

TEST_F(DocumentAnalysisTest, RefusedDocuments)
{
    // The second type says nothing about PDF, so there the file is known by its leading %PDF
    // alone.
    for (const QString& mime : { QStringLiteral("application/pdf"), QStringLiteral("application/octet-stream") }) {
        const auto locked = statement(lockedPdf(), mime);
        ASSERT_TRUE(locked.failure);
        EXPECT_EQ(locked.failure->domain, QStringLiteral("DocumentParsing"));
        EXPECT_EQ(locked.failure->code, 403);
        EXPECT_TRUE(locked.failure->message.startsWith(QStringLiteral("El estado de cuenta está protegido con contraseña.")));
    }
    // A locked receipt gets the same code as a locked statement.
    const auto lockedReceipt = ticket(lockedPdf(), QStringLiteral("application/pdf"));
    ASSERT_TRUE(lockedReceipt.failure);
    EXPECT_EQ(lockedReceipt.failure->code, 403);

    // Neither sample is a PDF by type or by first bytes, so both are read as pictures and fail to
    // decode.
    for (const QByteArray& bytes : { QByteArray("abc"), QByteArray("no es una imagen ni un pdf") }) {
        const auto bad = ticket(bytes, QStringLiteral("image/jpeg"));
        ASSERT_TRUE(bad.failure);
        EXPECT_FALSE(bad.value);
        EXPECT_EQ(bad.failure->code, -1015);
    }
    // A PDF type on bytes that are no PDF is read as a picture, and fails as one.
    EXPECT_EQ(statement("abc", QStringLiteral("APPLICATION/PDF")).failure->code, -1015);

    // One page over the limit, the smallest file that must be refused for its length.
    QList<Page> many(FinanceAIService::maxStatementPages + 1, Page { { QStringLiteral("x") } });
    const auto tooLong = statement(pdf(many));
    ASSERT_TRUE(tooLong.failure);
    EXPECT_EQ(tooLong.failure->domain, QStringLiteral("DocumentParsing"));
}

TEST_F(DocumentAnalysisTest, CloudReceiptAnswerEmptyAndFailure)
{
    useCloud();
    const QByteArray receipt = pdf({ { { QStringLiteral("LECHE ENTERA 25.50") } } });
    ParsedTicketResult answer;
    // A store name without any items is enough for the cloud's answer to be used.
    answer.storeName = QStringLiteral("Nube");
    cloud.ticket = answer;
    EXPECT_EQ(ticket(receipt, QStringLiteral("application/pdf")).value->storeName, QStringLiteral("Nube"));

    // An empty answer, and a failure, give way to the local reader.
    cloud.ticket = ParsedTicketResult {};
    auto local = ticket(receipt, QStringLiteral("application/pdf"));
    ASSERT_EQ(local.value->items.size(), 1);
    EXPECT_EQ(local.value->items[0].title, QStringLiteral("Leche Entera"));
    // With nothing scripted the cloud reports a failure, and the result must match that of the
    // empty answer.
    cloud.ticket.reset();
    local = ticket(receipt, QStringLiteral("application/pdf"));
    ASSERT_EQ(local.value->items.size(), 1);
}

// A reading whose service ends while its text is still being extracted is dropped: nothing of
// the ended service runs and no answer comes.
TEST_F(DocumentAnalysisTest, AReadingOfAServiceThatEndedNeverAnswers)
{
    const QByteArray receipt = pdf({ { { QStringLiteral("LECHE ENTERA 25.50") } } });
    ParsedTicketResult answer;
    answer.storeName = QStringLiteral("Nube");
    // The cloud has an answer ready, so a reading that wrongly went on would have something to
    // deliver.
    cloud.ticket = answer;
    int answers = 0;
    {
        // A service of its own, destroyed at the end of this block while the fixture's lives on.
        // Both kinds of reading are started and neither is waited for.
        FinanceAIService ended;
        ended.setCloudClient(&cloud);
        ended.setSettings(settings);
        ended.analyzeTicketData(receipt, QStringLiteral("application/pdf"), {}, {}, [&](Outcome<ParsedTicketResult>) { ++answers; });
        ended.analyzeStatementData(receipt, QStringLiteral("application/pdf"), {}, {}, [&](Outcome<ParsedStatementResult>) { ++answers; });
    }
    // First the pool's work is left to finish, then the event loop runs for a moment so that a
    // queued answer would be delivered. Without both steps a count of zero would prove nothing.
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(50);
    EXPECT_EQ(answers, 0);
    // The same reading of a service that lives on answers.
    useCloud();
    // Shows that the zero above comes from the ended service and not from the receipt or the
    // scripted answer.
    EXPECT_EQ(ticket(receipt, QStringLiteral("application/pdf")).value->storeName, QStringLiteral("Nube"));
}

TEST_F(DocumentAnalysisTest, OnDeviceReceiptReplies)
{
    service.setLanguageModel(&model);
    const QByteArray receipt = pdf({ { { QStringLiteral("LECHE ENTERA 25.50") } } });
    // Steps are used in order, one for each reading. The first names a store and is accepted
    // without items. The others are an empty result, a reply lacking storeName and a failing
    // model; each must give way to the local reader.
    model.steps.push_back(ScriptedLanguageModel::says(QStringLiteral("```json\n{\"storeName\": \"Modelo\", \"items\": []}\n```")));
    model.steps.push_back(ScriptedLanguageModel::says(QStringLiteral("{\"storeName\": \"\", \"items\": []}")));
    model.steps.push_back(ScriptedLanguageModel::says(QStringLiteral("{\"items\": []}")));
    model.steps.push_back(ScriptedLanguageModel::fails(DomainError { QStringLiteral("Prueba"), 1, QStringLiteral("no disponible") }));
    EXPECT_EQ(ticket(receipt, QStringLiteral("application/pdf")).value->storeName, QStringLiteral("Modelo"));
    for (int i = 0; i < 3; ++i) {
        const auto local = ticket(receipt, QStringLiteral("application/pdf"));
        ASSERT_EQ(local.value->items.size(), 1) << i;
        EXPECT_EQ(local.value->items[0].title, QStringLiteral("Leche Entera"));
    }
    // Four readings make exactly four requests, so a reply that can't be used is not asked for
    // again.
    ASSERT_EQ(model.requests.size(), 4);
    // The page's text reaches the prompt with a line feed after its last line.
    EXPECT_TRUE(model.requests[0].prompt.endsWith(QStringLiteral("TEXTO EXTRAÍDO DEL DOCUMENTO:\nLECHE ENTERA 25.50\n")));
    EXPECT_FALSE(model.requests[0].instructions.has_value());
    EXPECT_TRUE(model.requests[0].toolNames.isEmpty());
}

TEST_F(DocumentAnalysisTest, StatementReadersAndReconciliation)
{
    useCloud();
    // Prints a credit total of zero and one movement without a year; the year stands only in the
    // heading.
    const QByteArray file = pdf({ { { QStringLiteral("ESTADO DE CUENTA 2026"), QStringLiteral("Total de abonos 0.00"),
        QStringLiteral("15/01 OXXO INSURGENTES 123.45") } } });
    ParsedStatementResult answer;
    // An income of 500 contradicts the printed credit total of 0.00, which is what sets off the
    // correction.
    answer.items = { line("Nómina", 500, TransactionType::income) };
    cloud.statement = answer;
    // The cloud's credit becomes a charge: the statement prints no credits.
    auto out = statement(file);
    ASSERT_EQ(out.value->items.size(), 1);
    EXPECT_EQ(out.value->items[0].title, QStringLiteral("Nómina"));
    EXPECT_EQ(out.value->items[0].type, TransactionType::expense);
    EXPECT_EQ(out.value->statementTotalAbonos, 0.0);

    // First an empty cloud answer, then a failure: both must end in the movement read locally from
    // the page.
    for (bool fail : { false, true }) {
        if (fail)
            cloud.statement.reset();
        else
            cloud.statement = ParsedStatementResult {};
        out = statement(file);
        ASSERT_EQ(out.value->items.size(), 1);
        EXPECT_EQ(out.value->items[0].title, QStringLiteral("Oxxo Insurgentes"));
        // The day comes first, so 15/01 is 15 January, and the year is the heading's 2026.
        EXPECT_EQ(out.value->items[0].date, *Calendar::current().date(2026, 1, 15));
        EXPECT_EQ(out.value->documentType, QStringLiteral("statement"));
    }
}

TEST_F(DocumentAnalysisTest, ScannedStatementIsRecognisedWhenItsTextHasNoMovement)
{
    // The only page is a picture, so the PDF's own text yields no movement and the page has to be
    // recognised.
    const auto out = statement(pdf({ { { QStringLiteral("15/01/2026 OXXO CENTRO 123.45") }, true } }));
    ASSERT_TRUE(out.value);
    ASSERT_EQ(out.value->items.size(), 1);
    EXPECT_EQ(out.value->items[0].amount, 123.45);
    EXPECT_TRUE(out.value->items[0].title.startsWith(QStringLiteral("Oxxo")));

    // An image statement has no pages to recognise again.
    const auto picture = statement(encoded(typedLines({})), QStringLiteral("image/png"));
    // With no lines the picture is a blank 900 by 40 strip (40 + 56 * 0). Finding nothing in a
    // readable picture is a result with no items, not a failure.
    ASSERT_TRUE(picture.value);
    EXPECT_TRUE(picture.value->items.isEmpty());
}

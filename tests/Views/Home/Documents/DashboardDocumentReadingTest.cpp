/*
 * Drives ticket and statement readings from PDF bytes to what the home screen shows: a review, a
 * held mismatch or an error message. SetUp gives the screen's services one FinanceAIService with a
 * scripted cloud client; a test fills cloud.ticket or cloud.statement, calls read() and then
 * checks the documents controller. Parsing finishes asynchronously, so the script must be in place
 * before read(), and the checks rely on the waiting it does. The last test does no reading and
 * feeds failures straight to the message mapping.
 */
#include <gtest/gtest.h>

#include "Assistant/AIAssistantDoubles.h"
#include "Assistant/Documents/DocumentFixtures.h"
#include "Assistant/FinanceAIService.h"
#include "Language/LocalizationManager.h"
#include "Support/TestLanguage.h"
#include "Models/AIProvider.h"
#include "Views/Home/Documents/DashboardDocumentsController.h"
#include "Views/Home/Documents/DashboardTicketReading.h"
#include "Views/Home/FinanceDashboardFixture.h"

namespace {

using Failure = CloudModelClient::Failure;
using Mismatch = DashboardDocumentsController::DocumentMismatchType;

// The home screen's readings over a real store, a real PDF with text, the real document
// analysis, and the cloud model's reading of the text scripted.
class DashboardDocumentReadingTest : public FinanceDashboardFixture {
protected:
    // The base fixture goes first because the later calls use its store and settings. Spanish is
    // forced because the tests compare whole Spanish messages. The parse services are filled in
    // before makeScreen(), which hands dashboardServices to the new screen.
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        assistant.setCloudClient(&cloud);
        assistant.setSettings(settings);
        prefs().setSelectedAIProvider(AIProviders::rawValue(AIProvider::Gemini));
        dashboardServices.parseTicket = [this](DashboardState& s, const QByteArray& data, const QString& mimeType, bool force) {
            DashboardTicketReading::parseTicket(assistant, s, data, mimeType, force);
        };
        dashboardServices.parseStatement = [this](DashboardState& s, const QByteArray& data, const QString& mimeType, bool force) {
            DashboardTicketReading::parseStatement(assistant, s, data, mimeType, force);
        };
        // Borrowed: the base fixture owns the screen through vm and destroys it in its TearDown.
        screen = &makeScreen();
        screen->appear();
        settle();
    }
    void TearDown() override
    {
        prefs().setSelectedAIProvider(QString());
        appLanguage.setLanguage(AppLanguage::System);
        FinanceDashboardFixture::TearDown();
    }

    DashboardDocumentsController& documents() { return *screen->documents(); }
    // Runs a reading to its end (text extraction runs off the main thread).
    void read(bool statement, bool force = false) { read(statement, document, force); }
    // Starts the parse directly, without the file pickers, and waits up to ten seconds for both
    // parsing flags to drop. The last settle() lets queued follow-up steps run, so callers can
    // check the outcome as soon as this returns.
    void read(bool statement, const QByteArray& bytes, bool force = false)
    {
        if (statement)
            DashboardTicketReading::parseStatement(assistant, *screen, bytes, QStringLiteral("application/pdf"), force);
        else
            DashboardTicketReading::parseTicket(assistant, *screen, bytes, QStringLiteral("application/pdf"), force);
        // The flag has to be up when the call returns. If it rose later, the wait below would find
        // both flags down and end before the reading had begun.
        EXPECT_TRUE(statement ? documents().isParsingStatement() : documents().isParsingTicket());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !documents().isParsingTicket() && !documents().isParsingStatement(); }, 10000));
        settle();
    }
    // Builds the cloud's scripted answer for a receipt, with lines of 30 each. A type of
    // std::nullopt leaves documentType unset, which makes the kind check fall back on the store
    // name.
    static ParsedTicketResult ticket(const QString& store, std::optional<QString> type, int items = 1)
    {
        ParsedTicketResult r;
        r.storeName = store;
        r.documentType = std::move(type);
        for (int i = 0; i < items; ++i) {
            ParsedTransaction& line = r.items.emplace_back();
            line.title = QStringLiteral("Leche");
            line.amount = 30;
        }
        return r;
    }
    // The title goes on each item because the kind check looks there when the type is missing. The
    // total of 120 is set whatever the item count, so an empty reading still carries a total.
    static ParsedStatementResult statement(const QString& title, std::optional<QString> type, int items = 1)
    {
        ParsedStatementResult r;
        r.documentType = std::move(type);
        r.statementTotalCargos = 120;
        for (int i = 0; i < items; ++i)
            r.items.append(ParsedStatementItem(title, 120, Date::now(), TransactionType::expense, std::nullopt, std::nullopt));
        return r;
    }
    void expectNoPendingMismatch()
    {
        EXPECT_FALSE(documents().documentMismatchType());
        EXPECT_FALSE(documents().pendingDocumentData());
        EXPECT_FALSE(documents().pendingDocumentMimeType());
        EXPECT_FALSE(documents().pendingTicketResult());
        EXPECT_FALSE(documents().pendingStatementResult());
        EXPECT_FALSE(documents().showingDocumentTypeMismatchAlert());
    }

    // Declared before assistant, which is given its address: members are destroyed in reverse
    // order, so the client outlives the service.
    ScriptedCloudClient cloud;
    FinanceAIService assistant;
    FinanceDashboardViewModel* screen = nullptr;
    const QByteArray document = document_fixtures::pdf({ { { QStringLiteral("SUPER LA ESQUINA"), QStringLiteral("LECHE 30.00"),
        QStringLiteral("TOTAL 30.00") } } });
};

TEST_F(DashboardDocumentReadingTest, TheKindCheckCatchesADocumentOfTheOtherKindBothWays)
{
    struct TicketCase {
        const char* store;
        std::optional<const char*> type;
        bool statement;
    };
    // An explicit type is enough: STATEMENT marks the neutral store name Super as a statement.
    // Without a type, the store name is searched for statement wording at any position, so both
    // RESUMEN DE CUENTA mensual and Banco TARJETA DE CRÉDITO match.
    const TicketCase tickets[] = {
        { "Super", "STATEMENT", true },
        { "RESUMEN DE CUENTA mensual", std::nullopt, true },
        { "Banco TARJETA DE CRÉDITO", std::nullopt, true },
        { "tarjeta de credito", std::nullopt, false }, // accents are not ignored
        { "Bank Statement", std::nullopt, true },
        { "Super", "ticket", false },
    };
    for (const TicketCase& c : tickets) {
        const ParsedTicketResult r = ticket(QString::fromUtf8(c.store), c.type ? std::optional<QString>(QString::fromUtf8(*c.type)) : std::nullopt);
        EXPECT_EQ(DashboardTicketReading::readsAsStatement(r), c.statement) << c.store;
    }
    // The mirror check uses the type and the item titles: Ticket is enough, and without a type so
    // is RECIBO DE COMPRA inside a title.
    EXPECT_TRUE(DashboardTicketReading::readsAsTicket(statement(QStringLiteral("Cargo"), QStringLiteral("Ticket"))));
    EXPECT_TRUE(DashboardTicketReading::readsAsTicket(statement(QStringLiteral("RECIBO DE COMPRA 123"), std::nullopt)));
    EXPECT_FALSE(DashboardTicketReading::readsAsTicket(statement(QStringLiteral("Pago OXXO"), QStringLiteral("statement"))));

    // A receipt read as a statement holds the document and asks; forced, it opens its review.
    cloud.ticket = ticket(QStringLiteral("Estado de Cuenta BANCO"), std::nullopt, 0);
    read(false);
    EXPECT_EQ(documents().documentMismatchType(), Mismatch::detectedStatementWhileInTicket);
    // The original bytes and MIME type are kept beside the parsed result because switching kinds
    // has to read the document again, while continuing can use the result at hand.
    EXPECT_EQ(documents().pendingDocumentData(), document);
    EXPECT_EQ(documents().pendingDocumentMimeType(), QStringLiteral("application/pdf"));
    ASSERT_TRUE(documents().pendingTicketResult());
    EXPECT_FALSE(documents().pendingStatementResult());
    EXPECT_TRUE(documents().showingDocumentTypeMismatchAlert());
    EXPECT_FALSE(documents().showingParsingErrorAlert()); // the kind check comes before the empty result
    EXPECT_EQ(documents().mismatchSwitchTitle(), QStringLiteral("Cambiar a Estado de Cuenta"));
    documents().cancelDocumentMismatch();
    cloud.ticket = ticket(QStringLiteral("Estado de Cuenta BANCO"), std::nullopt, 2);
    // The store name still reads as a statement, so it is force that lets the two items through to
    // the review.
    read(false, true);
    EXPECT_TRUE(documents().showingTicketPreview());
    EXPECT_EQ(documents().parsedTransactions().size(), 2);
    expectNoPendingMismatch();

    cloud.statement = statement(QStringLiteral("recibo de compra"), std::nullopt);
    read(true);
    EXPECT_EQ(documents().documentMismatchType(), Mismatch::detectedTicketWhileInStatement);
    ASSERT_TRUE(documents().pendingStatementResult());
    EXPECT_EQ(documents().pendingStatementResult()->items.size(), 1);
    EXPECT_FALSE(documents().showingStatementPreview());
}

// Covers the three ways out of a mismatch: continue uses the held result, switch reads the held
// bytes as the other kind, and cancel drops both. Nothing may stay pending after any of them.
TEST_F(DashboardDocumentReadingTest, TheMismatchAlertsActionsClearThePendingDocument)
{
    // Continue as receipt: the held reading opens its review.
    cloud.ticket = ticket(QStringLiteral("Resumen de cuenta"), QStringLiteral("statement"), 3);
    read(false);
    documents().continueWithDocumentKind();
    expectNoPendingMismatch();
    EXPECT_TRUE(documents().showingTicketPreview());
    EXPECT_EQ(documents().parsedStoreName(), QStringLiteral("Resumen de cuenta"));
    documents().setShowingTicketPreview(false);

    // Switch to statement: the same bytes are read again as a statement, without the check.
    cloud.statement = statement(QStringLiteral("ticket de compra"), QStringLiteral("ticket"), 2);
    // cloud.ticket is still the Resumen de cuenta script, so this reading is held again. The
    // statement script says ticket on purpose: an unforced second reading would be held as well.
    read(false);
    documents().switchDocumentKind();
    expectNoPendingMismatch();
    // The second reading may start a step after the switch returns, so the test first waits for
    // the flag to rise and then for it to fall. Waiting just for the fall could succeed before the
    // reading had started.
    ASSERT_TRUE(QTest::qWaitFor([&] { return documents().isParsingStatement(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !documents().isParsingStatement(); }, 10000));
    settle();
    EXPECT_EQ(documents().parsedStatementItems().size(), 2);
    ASSERT_TRUE(documents().statementTotalCargos());
    EXPECT_DOUBLE_EQ(*documents().statementTotalCargos(), 120);
    expectNoPendingMismatch();

    // Continue as statement with an empty reading: the values are written and the empty
    // message shown; Cancelar only forgets.
    cloud.statement = statement(QStringLiteral("x"), QStringLiteral("ticket"), 0);
    read(true);
    // Continuing runs the empty-result handling that the mismatch had put off.
    documents().continueWithDocumentKind();
    expectNoPendingMismatch();
    EXPECT_TRUE(documents().parsedStatementItems().isEmpty());
    EXPECT_TRUE(documents().showingParsingErrorAlert());
    EXPECT_EQ(documents().parsingErrorMessage(),
        QStringLiteral("No se encontraron movimientos en el estado de cuenta. Verifica que el archivo no esté protegido con contraseña."));
    documents().setShowingParsingErrorAlert(false);
    read(true);
    documents().cancelDocumentMismatch();
    expectNoPendingMismatch();
    EXPECT_FALSE(documents().showingParsingErrorAlert());
}

// Two bad outcomes with different timing. A reading that succeeds with no items has its alert up
// by the time read() returns; a reading that fails stores its message first and raises the alert
// later.
TEST_F(DashboardDocumentReadingTest, EmptyResultsShowTheirMessageAtOnceAndFailuresAfterAPause)
{
    // Nothing the cloud or the local reader can take as a movement.
    const QByteArray noFigures = document_fixtures::pdf({ { { QStringLiteral("HOLA MUNDO"), QStringLiteral("SIN IMPORTES") } } });
    cloud.statement = statement(QStringLiteral("Pago"), QStringLiteral("statement"), 0);
    documents().setSelectedStatementData(noFigures);
    // Forced: the local reader takes text without figures for a receipt.
    read(true, noFigures, true);
    EXPECT_FALSE(documents().selectedStatementData());
    EXPECT_TRUE(documents().showingParsingErrorAlert());
    EXPECT_FALSE(documents().showingStatementPreview());
    EXPECT_TRUE(documents().parsedStatementItems().isEmpty());
    documents().setShowingParsingErrorAlert(false);

    cloud.ticket = ticket(QString(), QStringLiteral("ticket"), 0);
    read(false, noFigures);
    EXPECT_TRUE(documents().showingParsingErrorAlert());
    EXPECT_EQ(documents().parsingErrorMessage(),
        QStringLiteral("No se detectaron transacciones en el ticket seleccionado. Asegúrate de que la foto esté bien iluminada y enfocada."));
    documents().setShowingParsingErrorAlert(false);

    // A document that cannot be opened: the pick goes and the message is kept first; its
    // alert follows after the pause.
    screen->setDelayScale(1);
    // At the fixture's delay scale of 0 the pause would vanish, so scale 1 is needed to see
    // message and alert apart. These bytes start like a PDF but have no body, so extraction fails.
    const QByteArray broken("%PDF-1.4 not really");
    documents().setSelectedFileData(broken);
    read(false, broken);
    EXPECT_FALSE(documents().selectedFileData());
    EXPECT_FALSE(documents().parsingErrorMessage().isEmpty());
    // Still down although read() has settled for at least 30 ms, so the alert really waits for its
    // pause.
    EXPECT_FALSE(documents().showingParsingErrorAlert());
    ASSERT_TRUE(QTest::qWaitFor([&] { return documents().showingParsingErrorAlert(); }, 2000));
}

// A failure becomes one of three fixed texts or keeps its own message. The cases pin what decides:
// the domain and code, or the wording of the message.
TEST_F(DashboardDocumentReadingTest, FailuresReadAsTheUsersMessage)
{
    const QString ticketWord = QStringLiteral("ticket");
    const QString offline = QStringLiteral("No hay conexión a internet. Revisa tu conexión a WiFi o datos móviles e inténtalo de nuevo.");
    const QString unreadable = QStringLiteral("No se pudieron reconocer datos válidos en el ticket. Asegúrate de que el documento sea legible y no esté protegido o dañado.");
    const QString generic = QStringLiteral("No se pudo analizar el ticket. Verifica que el archivo sea legible.");
    // Entries are domain, code and message. In the GeminiService rows -1004 and -1001 give the
    // offline text while -1200 keeps its own message, so the domain alone does not decide. Code 7
    // from Other is offline through its English wording. An empty message and the system's stock
    // phrase, with a curly or a straight apostrophe, tell the user nothing and become the generic
    // text.
    const std::pair<Failure, QString> cases[] = {
        { { QStringLiteral("NSURLErrorDomain"), -1009, QStringLiteral("x") }, offline },
        { { QStringLiteral("GeminiService"), -1004, QStringLiteral("x") }, offline },
        { { QStringLiteral("GeminiService"), -1001, QStringLiteral("x") }, offline },
        { { QStringLiteral("GeminiService"), -1200, QStringLiteral("Fallo TLS") }, QStringLiteral("Fallo TLS") },
        { { QStringLiteral("Other"), 7, QStringLiteral("The Internet connection appears to be offline.") }, offline },
        { { QStringLiteral("GeminiTicket"), 1, QStringLiteral("No se pudo interpretar la respuesta del ticket.") }, unreadable },
        { { QStringLiteral("Other"), 2, QStringLiteral("kCFErrorBadServerResponse") }, unreadable },
        { { QStringLiteral("AppleIntelligence"), 3, QStringLiteral("El modelo local no respondió.") }, QStringLiteral("El modelo local no respondió.") },
        { { QStringLiteral("DocumentTextError"), 1, QStringLiteral("El PDF está protegido con contraseña.") }, QStringLiteral("El PDF está protegido con contraseña.") },
        { { QStringLiteral("Other"), 1, QString() }, generic },
        { { QStringLiteral("Other"), 1, QStringLiteral("The operation couldn’t be completed. (x error 1.)") }, generic },
        { { QStringLiteral("Other"), 1, QStringLiteral("The operation couldn't be completed.") }, generic },
    };
    for (const auto& [failure, message] : cases)
        EXPECT_EQ(DashboardTicketReading::userFriendlyErrorMessage(failure, ticketWord), message) << failure.message.toStdString();
}

} // namespace

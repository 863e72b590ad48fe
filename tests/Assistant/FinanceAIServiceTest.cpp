/*
 * Drives FinanceAIService with scripted doubles and checks which road answers a message, what each
 * road sends and how its reply comes back. A message goes first to the instant parser, then to the
 * cloud or, when that is not configured or was declined, to the local agent and on-device model.
 * The routing tests share a fixture that owns the service's collaborators and waits for no event
 * loop: the doubles answer within the call. Later tests call the static text helpers directly, and
 * the last one covers collaborators that end before the service.
 */
#include <gtest/gtest.h>

#include "Assistant/FastActions/FastActionParser.h"

#include "AIAssistantDoubles.h"
#include "Assistant/FastActions/FinanceAIParser.h"
#include "Assistant/FastActions/TransferPhrases.h"
#include "Assistant/FinanceAIService.h"
#include "Assistant/LiquidityAlert.h"
#include "Assistant/SessionEntityRegistry.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Language/NetworkMonitor.h"
#include "Models/AIChatMessage.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"
#include "Support/TestLanguage.h"
#include "Support/FormatLocale.h"
#include "Support/TestEnvironment.h"

namespace {

// A service whose instant parser and agent answer from the test.
class RoutedService : public FinanceAIService {
public:
    // Empty means the instant parser has no answer, so the message goes on to the cloud or the
    // agent.
    std::optional<QString> instantReply;
    AutonomousAgentAnalysis analysis;
    std::optional<QString> agentReportLiquidity; // the liquidity text of the report the agent was given
    std::optional<QString> tryFastAction(const Preparation&, const AIContextData*) override { return instantReply; }
    AutonomousAgentAnalysis runAutonomousFinancialAgent(const Preparation&, const QList<AIChatMessage*>&, const AIContextData*,
        const OrvikFinancialHealthReport* report, const std::shared_ptr<SessionEntityRegistry>&, const QString&) override
    {
        // Copies the text instead of keeping the pointer, so the test can read it after the call.
        // Each run overwrites it, and a run without a report sets it back to empty.
        agentReportLiquidity = report ? std::optional(report->realLiquidityBreakdown) : std::nullopt;
        return analysis;
    }
};

class RoutingTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the service, declared last, goes before the cloud
    // double, settings, rates and network it was given. The rates take the settings when built and
    // must stay below them.
    testing_support::TestLanguage appLanguage;
    void SetUp() override
    {
        // The expected replies and labels are in Spanish, so the language is set before any
        // message is sent; TearDown returns it to the system's.
        appLanguage.setLanguage(AppLanguage::Spanish);
        wire(service);
    }
    // Takes the base type so that a test can also wire a plain FinanceAIService, whose instant
    // parser is the real one. The fixture keeps ownership of all it hands over.
    void wire(FinanceAIService& s)
    {
        s.setCloudClient(&cloud);
        s.setSettings(settings);
        s.setExchangeRates(rates);
        s.setNetwork(network);
    }
    void TearDown() override { appLanguage.setLanguage(AppLanguage::System); }

    // The callback writes to a local variable, so the answer has to arrive before sendChatMessage
    // returns. If it does not, the test is marked failed and an empty result lets it run on.
    AIChatResult send(const QString& prompt, const QList<AIChatMessage*>& history = {},
        const std::optional<AIContextData>& context = std::nullopt)
    {
        std::optional<AIChatResult> out;
        service.sendChatMessage(history, prompt, context, QUuid(), [&](AIChatResult r) { out = std::move(r); });
        EXPECT_TRUE(out.has_value());
        return out.value_or(AIChatResult {});
    }

    testing_support::TempHome home;
    // Prompts that state today's date depend on this; the liquidity prompt below expects 15 June
    // 2026.
    testing_support::PinnedClock clock;
    ScriptedCloudClient cloud;
    AppSettings settings;
    ExchangeRateService rates { settings };
    const NetworkMonitor network;
    RoutedService service;
};

TEST_F(RoutingTest, WithoutAConfiguredCloudTheLocalRoadAnswersAtOnceWithTheErrorAndSendsNothing)
{
    cloud.configured = false;
    const AIChatResult result = send(QStringLiteral("¿Cómo voy?"));
    EXPECT_FALSE(result.response.has_value());
    EXPECT_EQ(result.errorText, FinanceAIService::noLocalModelMessage());
    EXPECT_TRUE(cloud.requests.isEmpty());
    // Falling back to the local road must not be stored as if the user had chosen a provider.
    EXPECT_FALSE(settings.contains(AppSettings::Key::selectedAIProvider));

    // The start value tells a callback that never ran ("unset") from one that ran without a title
    // ("none").
    QString title = QStringLiteral("unset");
    service.generateChatTitle(QStringLiteral("  Cuánto gasté este mes en restaurantes y cafés  "), QStringLiteral("x"),
        [&](std::optional<QString> t) { title = t.value_or(QStringLiteral("none")); });
    // Without the cloud the title comes from the message itself: trimmed, cut to its first 28
    // characters, then three dots. The second text plays no part in it.
    EXPECT_EQ(title, QStringLiteral("Cuánto gasté este mes en res..."));
    EXPECT_TRUE(cloud.titleRequests.isEmpty());
}

TEST_F(RoutingTest, TheProviderIsTheCloudOnlyWhenConfiguredAndNotDeclined)
{
    EXPECT_EQ(service.activeProvider(), AIProvider::Gemini);
    settings.setSelectedAIProvider(QStringLiteral("apple"));
    EXPECT_EQ(service.activeProvider(), AIProvider::Apple);
    // An unknown stored value counts as the cloud and is left as it was, not corrected in the
    // settings.
    settings.setSelectedAIProvider(QStringLiteral("otro"));
    EXPECT_EQ(service.activeProvider(), AIProvider::Gemini);
    EXPECT_EQ(settings.selectedAIProvider(), QStringLiteral("otro"));
    // Configuration is checked ahead of the stored value: the same setting that gave Gemini now
    // gives Apple.
    cloud.configured = false;
    EXPECT_EQ(service.activeProvider(), AIProvider::Apple);
}

TEST_F(RoutingTest, TheLocalRoadRowsOfTheReplyTable)
{
    cloud.configured = false;
    // Instant parser.
    service.instantReply = QStringLiteral("Registrado.\n```transaction_proposals\n[]\n```");
    // The request sits in quotes inside a longer wrapper. The routed parser ignores its input, so
    // what counts here is that debugPrompt keeps the whole wrapper and that the proposals block
    // returns untouched.
    const QString wrapped = QStringLiteral("Contexto\nSolicitud del usuario:\n\"  gasté 50 en café \"\nfin");
    AIChatResult r = send(wrapped);
    ASSERT_TRUE(r.response);
    EXPECT_EQ(r.response->text, *service.instantReply);
    EXPECT_EQ(r.response->modelName, QStringLiteral("Cofrelo FastEngine (Instantáneo)"));
    EXPECT_EQ(r.response->debugPrompt, wrapped);
    EXPECT_EQ(r.response->debugSystemPrompt, QStringLiteral("FastActionParser (0ms Local Bypass)"));
    // Must be cleared, or the instant reply would go on answering every message below.
    service.instantReply.reset();

    // The agent's verified answer stands in for the missing model.
    service.analysis.verifiedResponse = QStringLiteral("Tu saldo es $100.00 MXN.");
    r = send(QStringLiteral("¿saldo?"));
    ASSERT_TRUE(r.response);
    EXPECT_EQ(r.response->text, QStringLiteral("Tu saldo es $100.00 MXN."));
    EXPECT_EQ(r.response->modelName, service.defaultModelDisplayName());
    EXPECT_EQ(r.response->debugPrompt, QStringLiteral("Mensaje Actual del Usuario: ¿saldo?"));
    EXPECT_TRUE(r.response->debugSystemPrompt.startsWith(QStringLiteral("[Categoría: Diagnóstico y Asesoría Financiera]\n")));
    EXPECT_TRUE(r.response->debugContext.startsWith(QStringLiteral("ARQUITECTURA NEURO-SIMBÓLICA COFRELO")));

    // A scripted on-device model answers; its failure (guided, then free text) falls back to
    // the verified answer.
    ScriptedLanguageModel model;
    // The service keeps a pointer to a local object and outlives it, so the pointer is set back to
    // null at the end of the test.
    service.setLanguageModel(&model);
    const DomainError failed { QStringLiteral("Prueba"), 1, QStringLiteral("falló") };
    // The guided reply is an object with the text and two tag lists. The verified answer is still
    // set here, so this row also shows that a working model is preferred to it.
    model.steps.push_back(ScriptedLanguageModel::gives(
        { { "responseMarkdown", "Respuesta local del modelo del equipo" }, { "referencedTransactionTags", OrderedJson::array() },
            { "referencedObjectiveTags", OrderedJson::array() } }));
    // Steps are used up in order. One message takes two failures, the guided attempt and the free
    // text one, so a single failure here would leave the second attempt without a step.
    model.steps.push_back(ScriptedLanguageModel::fails(failed));
    model.steps.push_back(ScriptedLanguageModel::fails(failed));
    r = send(QStringLiteral("¿saldo?"));
    ASSERT_TRUE(r.response);
    EXPECT_EQ(r.response->text, QStringLiteral("Respuesta local del modelo del equipo"));
    EXPECT_EQ(r.response->modelName, QStringLiteral("Cofrelo IA"));
    r = send(QStringLiteral("¿saldo?"));
    ASSERT_TRUE(r.response);
    EXPECT_EQ(r.response->text, QStringLiteral("Tu saldo es $100.00 MXN."));
    // With neither a model reply nor a verified answer left, the model's own error text reaches
    // the caller.
    service.analysis.verifiedResponse.reset();
    model.steps.push_back(ScriptedLanguageModel::fails(failed));
    model.steps.push_back(ScriptedLanguageModel::fails(failed));
    r = send(QStringLiteral("¿saldo?"));
    EXPECT_EQ(r.errorText, QStringLiteral("falló"));
    service.setLanguageModel(nullptr);
}

TEST_F(RoutingTest, TheCloudRoadSendsTheFilteredHistoryAndRewritesTheReply)
{
    AIChatMessage system(QStringLiteral("contexto"), false);
    system.isSystem = true;
    AIChatMessage failed(QStringLiteral("falló"), false);
    failed.isError = true;
    // No flag is set on this one. It is built just like the answer below, which is kept, so its
    // wording is what drops it from the history.
    AIChatMessage connection(QStringLiteral("Hubo un error de conexión"), false);
    AIChatMessage earlier(QStringLiteral("hola"), true);
    AIChatMessage answer(QStringLiteral("¡Hola!"), false);
    // Equal to the new message once trimmed. It is left out of the history so that the question
    // does not reach the cloud twice.
    AIChatMessage repeated(QStringLiteral("  ¿Me conviene comprar?\n"), true);

    AIContextData context;
    AIObjectiveDTO goal { QUuid::createUuid(), QStringLiteral("Viaje"), 1000, 100, std::nullopt, QStringLiteral("MXN"), std::nullopt, std::nullopt };
    context.objectives = { goal };
    // Only OBJ1 has an entry in the context; there are no movements or accounts, so the other two
    // tags point to nothing.
    cloud.replies.push_back({ QStringLiteral("Mira:\n[OBJ1:Aportar] y [TX9] [ACC1]"), QStringLiteral("Google Gemini (3.8 Flash)"), std::nullopt });
    const AIChatResult r = send(QStringLiteral("¿Me conviene comprar?"), { &system, &failed, &connection, &earlier, &answer, &repeated }, context);
    ASSERT_TRUE(r.response);
    ASSERT_EQ(cloud.requests.size(), 1);
    // Six messages go in and two come out: the system, failed, connection and repeated ones are
    // gone, and the order is kept.
    EXPECT_EQ(cloud.requests[0].historyTexts, (QStringList { QStringLiteral("hola"), QStringLiteral("¡Hola!") }));
    EXPECT_EQ(cloud.requests[0].preferredModel, QStringLiteral("gemini-3.8-flash"));
    EXPECT_TRUE(cloud.requests[0].newMessage.endsWith(QStringLiteral("=== 7. CONSULTA ACTUAL DEL USUARIO ===\n\"¿Me conviene comprar?\"")));
    // Traced: the objective tag becomes its id with the action in lower case and gets two line
    // breaks on each side. With the break after "Mira:" that makes three in front. [TX9] and
    // [ACC1] are removed and the spaces they leave at the end are trimmed.
    EXPECT_EQ(r.response->text, QStringLiteral("Mira:\n\n\n[OBJ:") + Text::uuidString(goal.id) + QStringLiteral(":aportar]\n\n y"));
    EXPECT_EQ(r.response->referencedObjectiveIds, QList<QUuid> { goal.id });
    EXPECT_EQ(r.response->modelName, QStringLiteral("Google Gemini (3.8 Flash)"));
    EXPECT_EQ(r.response->debugPrompt, cloud.requests[0].newMessage);
    EXPECT_EQ(r.response->debugSystemPrompt, cloud.requests[0].systemPrompt);
    // Even without accounts the report is built and states zero liquidity.
    EXPECT_TRUE(r.response->debugContext.contains(
        QStringLiteral("• Liquidez Real: [CÁLCULO OFICIAL TALVEN]: $0.00 MXN (Sin cuentas líquidas activas)")));
    EXPECT_TRUE(r.response->debugContext.endsWith(QStringLiteral("Objetivos: OBJ1")));

    // The cloud's own error text is passed on. It is not replaced by the missing-model message
    // that the local road would give here.
    cloud.replies.push_back({ {}, {}, QStringLiteral("Sin servicio") });
    EXPECT_EQ(send(QStringLiteral("hola")).errorText, QStringLiteral("Sin servicio"));
}

TEST_F(RoutingTest, BothRoadsCarryTheHealthReportOfTheContext)
{
    AIContextData context;
    AIAccountDTO debit;
    debit.name = QStringLiteral("Cartera Azul");
    debit.type = QStringLiteral("Tarjeta de Débito");
    debit.balance = 1500;
    context.accounts = { debit };
    const QString liquidity = QStringLiteral("[CÁLCULO OFICIAL TALVEN]: $1,500.00 MXN (Cartera Azul: $1,500.00)");

    // No reply is scripted, so this relies on the double's default answer; the test is about what
    // was sent.
    const AIChatResult cloudResult = send(QStringLiteral("¿Cómo voy?"), {}, context);
    ASSERT_FALSE(cloud.requests.isEmpty());
    EXPECT_TRUE(cloud.requests.last().newMessage.contains(liquidity));
    ASSERT_TRUE(cloudResult.response.has_value());
    EXPECT_TRUE(cloudResult.response->debugContext.contains(QStringLiteral("• Liquidez Real: ") + liquidity));

    // The cloud stays configured; the stored choice alone moves the next messages to the agent.
    settings.setSelectedAIProvider(QStringLiteral("apple"));
    send(QStringLiteral("¿Cómo voy?"), {}, context);
    EXPECT_EQ(service.agentReportLiquidity, liquidity);
    // Without a context there is no report. The agent must run again for this to hold, since the
    // field still has the text of the message before.
    send(QStringLiteral("¿Cómo voy?"));
    EXPECT_EQ(service.agentReportLiquidity, std::nullopt);
}

// The screen a message describes is the one reported when it is sent, read from its source
// then; a context that names its own screen keeps it.
TEST_F(RoutingTest, EachMessageCarriesTheScreenReportedWhenItIsSent)
{
    std::optional<AppScreenContext> reported;
    int reads = 0;
    // The source is a function and not a value, so a later change to the variable shows in the
    // next message without setting it again. The counter proves when it is read.
    service.setReportedScreenSource([&] {
        ++reads;
        return reported;
    });
    const AIContextData copy;
    const QString marker = QStringLiteral("• El usuario se encuentra actualmente viendo la pantalla: '");
    send(QStringLiteral("¿Cómo voy?"), {}, copy);
    ASSERT_EQ(cloud.requests.size(), 1);
    EXPECT_FALSE(cloud.requests.last().newMessage.contains(marker)) << "no screen reported";

    reported = AppScreenContext { QStringLiteral("Inicio"), 0, QStringLiteral("Saldo visible: $100.00"), Date::now() };
    EXPECT_EQ(reads, 1) << "read at each message only";
    send(QStringLiteral("¿Cómo voy?"), {}, copy);
    EXPECT_TRUE(cloud.requests.last().newMessage.contains(QStringLiteral("Saldo visible: $100.00")));
    // Changes the summary in place. The next message must show $95.00 and no trace of $100.00,
    // which a screen kept from the last message would leave behind.
    reported->visibleSummary = QStringLiteral("Saldo visible: $95.00");
    send(QStringLiteral("¿Cómo voy?"), {}, copy);
    EXPECT_TRUE(cloud.requests.last().newMessage.contains(QStringLiteral("Saldo visible: $95.00")));
    EXPECT_FALSE(cloud.requests.last().newMessage.contains(QStringLiteral("$100.00")));

    AIContextData context = copy;
    context.screenContext = AppScreenContext { QStringLiteral("Ajustes"), 4, QStringLiteral("Vista de ajustes"), Date::now() };
    send(QStringLiteral("¿Cómo voy?"), {}, context);
    EXPECT_TRUE(cloud.requests.last().newMessage.contains(QStringLiteral("Vista de ajustes")));
    EXPECT_FALSE(cloud.requests.last().newMessage.contains(QStringLiteral("$95.00")));
    // Four messages, four reads: the source is asked even for the last message, whose context
    // brings its own screen.
    EXPECT_EQ(reads, 4);
}

TEST_F(RoutingTest, SideRequestsFollowTheProviderAndTheLiquidityWordingIsAlwaysLocal)
{
    std::optional<AIChatResult> diagnosis;
    cloud.configured = false;
    service.analyzeFinances(QStringLiteral("resumen"), [&](AIChatResult r) { diagnosis = r; });
    ASSERT_TRUE(diagnosis);
    EXPECT_EQ(diagnosis->errorText, FinanceAIService::noLocalModelMessage());

    ScriptedLanguageModel model;
    service.setLanguageModel(&model);
    model.steps.push_back(ScriptedLanguageModel::says(QStringLiteral("Veredicto")));
    // The row of equals signs, the indentation and the blank lines go before the prompt is built,
    // so only "Liquidez: $100" is left at its end.
    service.analyzeFinances(QStringLiteral("=====\n  Liquidez: $100\n\n"), [&](AIChatResult r) { diagnosis = r; });
    ASSERT_TRUE(diagnosis->response);
    EXPECT_EQ(diagnosis->response->text, QStringLiteral("Veredicto"));
    EXPECT_TRUE(model.requests.last().prompt.endsWith(QStringLiteral("Datos Financieros de Flujo de Caja:\nLiquidez: $100")));

    // Now the cloud is available, yet the scripted local model is the one that must receive the
    // liquidity request.
    cloud.configured = true;
    model.steps.push_back(
        ScriptedLanguageModel::says(QStringLiteral("```json\n[{\"severity\":\"high\",\"message\":\"Sin saldo\"}]\n```")));
    std::optional<FinanceAIService::LiquidityResult> liquidity;
    // The three empty texts are handled in two ways: the recurring and future lists are written as
    // "Ninguna", while the pre-calculated summary drops out with its heading.
    service.analyzeLiquidityRisk(QStringLiteral("Cartera: $10"), {}, {}, {}, [&](FinanceAIService::LiquidityResult r) { liquidity = r; });
    ASSERT_TRUE(liquidity);
    ASSERT_EQ(liquidity->alerts.size(), 1);
    EXPECT_EQ(liquidity->alerts[0].message, QStringLiteral("Sin saldo"));
    EXPECT_EQ(liquidity->modelLabel, QStringLiteral("Cofrelo IA"));
    const QString prompt = model.requests.last().prompt;
    EXPECT_TRUE(prompt.contains(QStringLiteral("La fecha de HOY es 15 de junio de 2026.")));
    EXPECT_TRUE(prompt.contains(QStringLiteral("TRANSACCIONES RECURRENTES:\nNinguna\n\nTRANSACCIONES FUTURAS:\nNinguna\n\n\nINSTRUCCIONES ESTRICTAS:")));
    EXPECT_FALSE(prompt.contains(QStringLiteral("RESUMEN DIAGNÓSTICO PRE-CALCULADO")));
    service.setLanguageModel(nullptr);
}

// The copy of the finances with the phrase tables' accounts, in their order or reversed.
AIContextData phraseAccounts(bool reversed)
{
    AIContextData context;
    for (const auto& [name, type] : testing_support::transferPhraseAccounts) {
        AIAccountDTO a;
        a.name = QString::fromUtf8(name);
        a.type = QString::fromUtf8(type);
        context.accounts.append(a);
    }
    // Running the same sentences over both orders shows that a match does not depend on which
    // account comes first.
    if (reversed)
        std::reverse(context.accounts.begin(), context.accounts.end());
    return context;
}

// The one movement the chat proposes for a sentence, without the cloud model.
std::optional<AIProposedTransaction> chatReading(FinanceAIService& service, const char* input, const AIContextData& context)
{
    std::optional<AIChatResult> out;
    service.sendChatMessage({}, QString::fromUtf8(input), context, QUuid(), [&](AIChatResult r) { out = std::move(r); });
    // No answer, or an answer that is only an error, gives an empty result, which the callers
    // assert on.
    if (!out || !out->response)
        return std::nullopt;
    const FinanceAIParser::DecodedProposals proposals = FinanceAIParser::decodeAnyProposals(out->response->text);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. If the list is empty, value(0) yields a blank proposal instead of reading out of
    // range, so the failed count here is what tells the reason.
    EXPECT_EQ(proposals.transactions.size(), 1);
    return proposals.transactions.value(0);
}

// The chat's road: a transfer sentence's proposal names the origin after "de"/"desde" and the
// destination after "a"/"hacia"/"para", whatever the order of the accounts in the copy.
TEST_F(RoutingTest, TheChatReadsTransferPhrasesByTheirLinkingWords)
{
    cloud.configured = false;
    // The service's own instant parser, not the routed one.
    FinanceAIService plain;
    // A separate service needs the same collaborators, since the fixture wired only its own.
    wire(plain);
    for (const bool reversed : { false, true }) {
        const AIContextData context = phraseAccounts(reversed);
        for (const testing_support::TransferPhrase& c : testing_support::transferPhrases) {
            // Many sentences share these checks, so the trace names the sentence and the account
            // order in each failure.
            SCOPED_TRACE(std::string(c.input) + (reversed ? " (list reversed)" : ""));
            const std::optional<AIProposedTransaction> p = chatReading(plain, c.input, context);
            ASSERT_TRUE(p);
            EXPECT_EQ(p->accountName.value_or(QString()).toStdString(), c.origin.toStdString());
            // A missing destination is compared as "-", so it cannot pass for an empty name. The
            // origin has no such mark: missing and empty count as the same there.
            EXPECT_EQ(p->destinationAccountName.value_or(QStringLiteral("-")).toStdString(),
                c.destination.value_or(QStringLiteral("-")).toStdString());
            EXPECT_EQ(p->title.toStdString(), c.title.toStdString());
        }
    }
}

// The chat's road reads movement sentences as the instant parser does: the type, the accounts,
// the amount with its currency and the title, whatever the order of the accounts in the copy.
TEST_F(RoutingTest, TheChatReadsMovementPhrasesWithoutTheAccountsNames)
{
    cloud.configured = false;
    // The service's own instant parser, not the routed one.
    FinanceAIService plain;
    wire(plain);
    for (const bool reversed : { false, true }) {
        const AIContextData context = phraseAccounts(reversed);
        for (const testing_support::MovementPhrase& c : testing_support::movementPhrases) {
            SCOPED_TRACE(std::string(c.input) + (reversed ? " (list reversed)" : ""));
            const std::optional<AIProposedTransaction> p = chatReading(plain, c.input, context);
            ASSERT_TRUE(p);
            EXPECT_EQ(p->type.toStdString(), c.type);
            // Compares amounts with a tolerance of a few units in the last place, since parsed
            // decimals may not be exact in binary.
            EXPECT_DOUBLE_EQ(p->amount, c.amount);
            EXPECT_EQ(p->currency, c.currency);
            EXPECT_EQ(p->accountName.value_or(QString()).toStdString(), c.origin.toStdString());
            EXPECT_EQ(p->destinationAccountName.value_or(QStringLiteral("-")).toStdString(),
                c.destination.value_or(QStringLiteral("-")).toStdString());
            EXPECT_EQ(p->title.toStdString(), c.title.toStdString());
        }
    }
}

// The chat's road hands the copy's series to the reader: paying one proposes the confirmation of
// its waiting occurrence.
TEST_F(RoutingTest, TheChatReadsAPaymentOfASeriesOfTheCopy)
{
    cloud.configured = false;
    FinanceAIService plain;
    wire(plain);
    AIContextData context = phraseAccounts(false);
    AISeriesDTO rent;
    rent.id = QUuid::createUuid();
    rent.title = QStringLiteral("Renta");
    rent.type = QStringLiteral("Gasto");
    rent.accountName = context.accounts.first().name;
    // A waiting occurrence needs its date and amount. The sentence below states no amount, so the
    // 6500 in the proposal can only come from here.
    rent.waitingDate = Clock::now();
    rent.waitingAmount = 6500;
    context.series.append(rent);
    const std::optional<AIProposedTransaction> p = chatReading(plain, "ya pagué la renta", context);
    ASSERT_TRUE(p);
    // The proposal carries the series id as text, so the expected id goes through the same
    // uuidString form.
    EXPECT_EQ(p->seriesId, std::optional<QString>(Text::uuidString(rent.id)));
    EXPECT_DOUBLE_EQ(p->amount, 6500);
    EXPECT_EQ(p->accountName, rent.accountName);
}

// The chat's road hands the copy's cards with their statement due to the reader: paying the card
// proposes a transfer into it for what is due, never a search of what was spent; with two cards
// the reply asks which and proposes nothing.
TEST_F(RoutingTest, TheChatReadsAPaymentOfACardOfTheCopy)
{
    cloud.configured = false;
    FinanceAIService plain;
    wire(plain);
    AIContextData context = phraseAccounts(false);
    AIAccountDTO oro;
    oro.name = QStringLiteral("Tarjeta Oro");
    oro.type = QStringLiteral("Tarjeta de Crédito");
    // The sentence names neither a card nor an amount; this figure is what the proposed transfer
    // has to carry.
    oro.pagoExigible = 1500;
    context.accounts.append(oro);
    const std::optional<AIProposedTransaction> p = chatReading(plain, "pagué la tarjeta", context);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->type, QStringLiteral("Transferencia"));
    EXPECT_EQ(p->destinationAccountName, std::optional(oro.name));
    // The sentence does not say where the money came from, so the origin stays unset instead of
    // being guessed from the accounts.
    EXPECT_FALSE(p->accountName);
    EXPECT_DOUBLE_EQ(p->amount, 1500);
    // A copy with the same amount due, so nothing but the name tells the two cards apart and the
    // sentence fits both.
    AIAccountDTO azul = oro;
    azul.name = QStringLiteral("Tarjeta Azul");
    context.accounts.append(azul);
    // Sends directly because chatReading expects exactly one proposal, and here there must be
    // none.
    std::optional<AIChatResult> out;
    plain.sendChatMessage({}, QStringLiteral("pagué la tarjeta"), context, QUuid(), [&](AIChatResult r) { out = std::move(r); });
    ASSERT_TRUE(out && out->response);
    EXPECT_TRUE(FinanceAIParser::decodeAnyProposals(out->response->text).transactions.isEmpty());
    // The question lists the cards in the order of the copy.
    EXPECT_TRUE(out->response->text.contains(QStringLiteral("Tarjeta Oro, Tarjeta Azul"))) << out->response->text.toStdString();
}

// A pasted page that starts with an order is answered on the chat's road, never read as that
// order: no instant reading, no proposal, and an answer.
TEST_F(RoutingTest, APastedPageInTheChatIsAnsweredNotReadAsAnOrder)
{
    cloud.configured = false;
    FinanceAIService plain;
    wire(plain);
    // On its own this first sentence reads as a complete order, so it is the length added below
    // that has to keep it from being taken as one.
    QString page = QStringLiteral("pagué 350 de tacos con efectivo.");
    // Adds text until the page is longer than the parser's limit. Using the constant keeps the
    // test valid if the limit changes. Every added sentence also holds figures that could be
    // mistaken for amounts.
    while (page.size() <= FastActionParser::longestOrder)
        page += QStringLiteral(" Acta de la junta: se aprobaron 12 facturas de 1,500 pesos cada una.");
    std::optional<AIChatResult> out;
    plain.sendChatMessage({}, page, phraseAccounts(false), QUuid(), [&](AIChatResult r) { out = std::move(r); });
    ASSERT_TRUE(out && out->response);
    // The debug prompt is the only sign of which road answered; this is the value the instant
    // parser leaves.
    EXPECT_NE(out->response->debugSystemPrompt, QStringLiteral("FastActionParser (0ms Local Bypass)"));
    EXPECT_FALSE(out->response->text.trimmed().isEmpty());
    const FinanceAIParser::DecodedProposals proposals = FinanceAIParser::decodeAnyProposals(out->response->text);
    EXPECT_TRUE(proposals.transactions.isEmpty());
}

TEST(AssistantTexts, ModelChoiceByKeywords)
{
    const QString lite = QStringLiteral("gemini-3.5-flash-lite");
    // The third message asks for no advice, yet it is expected to get the same model as the first
    // two. Only the greeting stays on the lite one.
    const QList<QPair<QString, QString>> cases = {
        { QStringLiteral("¿Me conviene?"), QStringLiteral("gemini-3.8-flash") },
        { QStringLiteral("Dame un diagnóstico"), QStringLiteral("gemini-3.8-flash") },
        { QStringLiteral("Qué interesante"), QStringLiteral("gemini-3.8-flash") },
        { QStringLiteral("Hola"), lite },
    };
    for (const auto& [message, expected] : cases)
        EXPECT_EQ(FinanceAIService::preferredModel(message, lite, lite), expected) << message.toStdString();
    // The keyword raises the model only when the current one is the lite model given last. Another
    // choice is kept, even for a message asking for a diagnosis.
    EXPECT_EQ(FinanceAIService::preferredModel(QStringLiteral("diagnóstico"), QStringLiteral("gemini-3.5-flash"), lite),
        QStringLiteral("gemini-3.5-flash"));
}

TEST(AssistantTexts, TagRewriting)
{
    SessionEntityRegistry registry;
    const QUuid tx = QUuid::createUuid();
    const QUuid tx2 = QUuid::createUuid();
    const QUuid obj = QUuid::createUuid();
    // Tags are numbered by order of registration, separately for movements and objectives, so
    // these calls must keep their order for the cases below to hold.
    registry.registerTransaction(tx, false); // TX1
    registry.registerTransaction(tx2, false); // TX2
    registry.registerTransaction(QUuid::createUuid(), false); // TX3
    registry.registerObjective(QUuid::createUuid(), true); // OBJ1
    registry.registerObjective(obj, true); // OBJ2
    const QString t1 = QStringLiteral("[TX:") + Text::uuidString(tx) + QStringLiteral("]");
    const QString t2 = QStringLiteral("[TX:") + Text::uuidString(tx2) + QStringLiteral("]");
    const QString o2 = QStringLiteral("[OBJ:") + Text::uuidString(obj);
    // A known tag gets two line breaks on each side, and the ends of the text are trimmed:
    // [TX1][TX2] has four breaks between its links and none outside. Case and inner spaces do not
    // matter, but TX01 is not TX1. Unknown tags vanish and leave their spaces, as in "Ver  hoy".
    // Dropping the inner tag of [TX[TX5]1] would leave [TX1], and the empty result shows that this
    // remainder does not become a link. [TX:12] and [TX#] are no tags and stay.
    const QList<QPair<QString, QString>> cases = {
        { QStringLiteral("Mira:\n[TX1]"), QStringLiteral("Mira:\n\n\n") + t1 },
        { QStringLiteral("Ver [ tx 1 ] y [Tx1]"), QStringLiteral("Ver \n\n") + t1 + QStringLiteral("\n\n y \n\n") + t1 },
        { QStringLiteral("Ver [TX9] hoy"), QStringLiteral("Ver  hoy") },
        { QStringLiteral("[OBJ2:Aportar]"), o2 + QStringLiteral(":aportar]") },
        { QStringLiteral("[OBJ2]"), o2 + QStringLiteral("]") },
        { QStringLiteral("a [ACC1] [acc 1] [TX:ACC1] b"), QStringLiteral("a    b") },
        { QStringLiteral("[TX[TX5]1]"), QString() },
        { QStringLiteral("[TX:12] [TX#]"), QStringLiteral("[TX:12] [TX#]") },
        { QStringLiteral("[TX1][TX2]"), t1 + QStringLiteral("\n\n\n\n") + t2 },
        { QStringLiteral("```plaintext<br>"), QString() },
        { QStringLiteral("a<BR>b<Br />c"), QStringLiteral("a\nb\nc") },
        { QStringLiteral("[TX01]"), QString() },
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(FinanceAIService::transformGeminiResponseWithEntityTags(input, registry), expected) << input.toStdString();
}

TEST(AssistantTexts, CompactionAndCleaning)
{
    // A line that starts with five equals signs after trimming is dropped with whatever follows
    // them. The next check shows the limits: four signs, or five at the end of a line, are kept.
    EXPECT_EQ(FinanceAIService::compactFinancialContext(QStringLiteral("\n=====\n  =====x\n\r\n")), QString());
    // U+2028 also ends a line, so the blank piece in front of it disappears and "c" stands alone.
    EXPECT_EQ(FinanceAIService::compactFinancialContext(QStringLiteral("  a =====\n\t==== b\n\u2028c")),
        QStringLiteral("a =====\n==== b\nc"));
    // One character over the limit: 6001 is cut to 6000 and marked, while exactly 6000 passes
    // unchanged and unmarked.
    const QString long6001(6001, QLatin1Char('x'));
    EXPECT_EQ(FinanceAIService::compactFinancialContext(long6001), QString(6000, QLatin1Char('x')) + QStringLiteral("\n[...]"));
    EXPECT_EQ(FinanceAIService::compactFinancialContext(QString(6000, QLatin1Char('x'))), QString(6000, QLatin1Char('x')));

    const QString uuid = Text::uuidString(QUuid::createUuid());
    // A proposals block goes even when its closing fence never came; then everything from the
    // opening fence on is dropped. Removing a tag between paragraphs leaves one blank line, not
    // two. A text of just an amount and an emoji comes out empty. ACC3 is a tag because of its
    // digit, and ACCT is not.
    const QList<QPair<QString, QString>> cleaning = {
        { QStringLiteral("Ahorra.\n```goal_proposals\n[{}]\n```\n\n"), QStringLiteral("Ahorra.") },
        { QStringLiteral("Antes\n```budget_proposals\n[{\"a\":1}"), QStringLiteral("Antes") },
        { QStringLiteral("Uno\n\n[TX:") + uuid + QStringLiteral("]\n\nDos"), QStringLiteral("Uno\n\nDos") },
        { QStringLiteral("$1,500.00 🎉"), QString() },
        { QStringLiteral("[TX:ACC3] ok"), QStringLiteral("ok") },
        { QStringLiteral("[TX:ACCT]"), QStringLiteral("[TX:ACCT]") },
    };
    for (const auto& [input, expected] : cleaning)
        EXPECT_EQ(FinanceAIService::cleanTextForPrompt(input), expected) << input.toStdString();
}

TEST(AssistantTexts, LiquidityAlertsDecodeAndFilter)
{
    const QByteArray one = R"([{"severity":"high","message":"Sin saldo"}])";
    ASSERT_TRUE(LiquidityAlerts::decode(one));
    // The id is the message itself, so two alerts with the same wording share one.
    EXPECT_EQ(LiquidityAlerts::decode(one)->first().id(), QStringLiteral("Sin saldo"));
    EXPECT_FALSE(LiquidityAlerts::decode(R"([{"severity":"high"}])"));
    EXPECT_FALSE(LiquidityAlerts::decode(R"([{"severity":1,"message":"x"}])"));
    // One entry without a severity fails the whole list; the valid entry beside it is not returned
    // alone.
    EXPECT_FALSE(LiquidityAlerts::decode(R"([{"severity":"low","message":"a"},{"message":"b"}])"));
    // Decoding checks that the fields are there and are strings, not which severity is named, and
    // it ignores extra keys.
    EXPECT_EQ(LiquidityAlerts::decode(R"([{"severity":"x","message":"a","extra":2}])")->size(), 1);
    EXPECT_EQ(LiquidityAlerts::encode({ { QStringLiteral("high"), QString() } }), QByteArray(R"([{"severity":"high","message":""}])"));

    // "raro" is no known severity, yet the filter keeps it; "low" is the one it drops.
    const QString three = QStringLiteral(R"([{"severity":"high","message":"Uno"},{"severity":"raro","message":"Dos"},{"severity":"low","message":"Tres"}])");
    struct Case {
        QString reply;
        QString accounts;
        QStringList messages;
    };
    // The accounts text decides what may be said. A message about a credit card is dropped when
    // the accounts name only a debit one, and one about a cut-off date passes when they mention
    // "TDC". An amount must occur in the accounts, with separators ignored: "35,000" matches
    // "35000" but not "1000". A single object instead of a list gives no alerts, and so does a
    // blank message.
    const QList<Case> cases = {
        { QStringLiteral("[]"), {}, {} },
        { three, {}, { QStringLiteral("Uno"), QStringLiteral("Dos") } },
        { QStringLiteral("```json\n") + three + QStringLiteral("\n```"), {}, { QStringLiteral("Uno"), QStringLiteral("Dos") } },
        { QStringLiteral(R"({"severity":"high","message":"Uno"})"), {}, {} },
        { QStringLiteral(R"([{"severity":"high","message":"Paga tu tarjeta de crédito"}])"), QStringLiteral("Débito: 100"), {} },
        { QStringLiteral(R"([{"severity":"high","message":"Fecha de corte"}])"), QStringLiteral("TDC 'Oro'"), { QStringLiteral("Fecha de corte") } },
        { QStringLiteral(R"([{"severity":"medium","message":"Faltan 35,000"}])"), QStringLiteral("saldo 1000"), {} },
        { QStringLiteral(R"([{"severity":"medium","message":"Faltan 35,000"}])"), QStringLiteral("saldo 35000"), { QStringLiteral("Faltan 35,000") } },
        { QStringLiteral(R"([{"severity":"medium","message":" \n "}])"), {}, {} },
    };
    for (const Case& c : cases) {
        QStringList got;
        for (const LiquidityAlert& a : LiquidityAlerts::alertsFromModelReply(c.reply, c.accounts))
            got.append(a.message);
        EXPECT_EQ(got, c.messages) << c.reply.toStdString();
    }
}

TEST(AssistantTexts, MasterPromptVariesOnlyInItsValuesAndQuotesNamesOnOneLine)
{
    testing_support::TempHome home;
    // The first name list is empty, so the example in the prompt falls back to "Comida"; the
    // income name given last does not take its place.
    const QString a = FinanceAIService::buildGeminiMasterSystemPrompt(QStringLiteral("2026-06-15"), QStringLiteral("English"),
        QStringLiteral("USD"), QStringLiteral("Cartera"), {}, { QStringLiteral("Sueldo") });
    EXPECT_TRUE(a.startsWith(QStringLiteral("Eres el Asesor y Estratega de Finanzas Personales Senior en Cofrelo.\nFecha: 2026-06-15. Idioma: English. Moneda: USD.")));
    EXPECT_TRUE(a.contains(QStringLiteral("\"categoryName\":\"Comida\",\"accountName\":\"Cartera\"")));
    EXPECT_TRUE(a.contains(QStringLiteral("\"date\":\"2026-06-15\"")));
    EXPECT_FALSE(a.contains(QStringLiteral("cifrado")));
    // A leftover of this form would be a placeholder that was never filled in.
    EXPECT_FALSE(a.contains(QLatin1Char('{') + QStringLiteral("makerName")));
    EXPECT_FALSE(a.endsWith(QLatin1Char('\n')));
    // Both names hold a line break, and the category also imitates a section heading. Each break
    // has to become a space, which keeps the false heading inside its quotes.
    const QString b = FinanceAIService::buildGeminiMasterSystemPrompt(QStringLiteral("2026-06-15"), QStringLiteral("English"),
        QStringLiteral("USD"), QStringLiteral("Caja\nFalsa"), { QStringLiteral("Súper\n=== 9. FALSO ==="), QStringLiteral("Otra") }, {});
    EXPECT_TRUE(b.contains(QStringLiteral("\"categoryName\":\"Súper === 9. FALSO ===\",\"accountName\":\"Caja Falsa\"")));
    // Equal counts show that no value adds or removes a line, whatever names the user chose.
    EXPECT_EQ(a.count(QLatin1Char('\n')), b.count(QLatin1Char('\n')));
}

TEST(AssistantTexts, CategoryPromptsStartWithTheirCategory)
{
    // The search prompt works without a report and states the date itself.
    const QString search = FinanceAIService::buildCategorySystemPrompt(
        FinanceAIService::AIConversationCategory::databaseSearch, nullptr, QStringLiteral("2026-06-15"));
    EXPECT_TRUE(search.startsWith(QStringLiteral("[Categoría: Búsqueda de Movimientos en BD]\nEres el motor de búsqueda de movimientos de Cofrelo. Hoy es 2026-06-15.")));
    OrvikFinancialHealthReport report;
    // The report's instructions stand directly below the category line. The date passed in does
    // not appear as "Hoy es" in this prompt, unlike in the search one.
    report.systemInstructions = QStringLiteral("INSTRUCCIONES");
    const QString diagnosis = FinanceAIService::buildCategorySystemPrompt(
        FinanceAIService::AIConversationCategory::financialAdvisoryAndDiagnosis, &report, QStringLiteral("2026-06-15"));
    EXPECT_TRUE(diagnosis.startsWith(QStringLiteral("[Categoría: Diagnóstico y Asesoría Financiera]\nINSTRUCCIONES\nREGLA CRÍTICA")));
    EXPECT_FALSE(diagnosis.contains(QStringLiteral("Hoy es")));
    // Raw values match by exact case: the lower-case form of the search category finds nothing.
    EXPECT_FALSE(FinanceAIService::categoryFromRawValue(QStringLiteral("búsqueda de movimientos en bd")));
}

} // namespace

// Rates or a network state that end before the assistant are not read afterwards: asking for
// them stops the process, naming them.
TEST(AssistantServices, RatesAndNetworkThatEndedAreNamedNotRead)
{
    // In this style the child process starts the test binary afresh and runs this test up to the
    // death statement, instead of going on from a plain fork, which is unreliable once other
    // threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    FinanceAIService service;
    {
        // These three live only in the inner block, while the service outlives them. The settings
        // come first because the rates are built on them.
        AppSettings settings;
        const ExchangeRateService rates { settings };
        const NetworkMonitor network;
        service.setExchangeRates(rates);
        service.setNetwork(network);
        // While they live the service returns the very objects it was given, not copies, so their
        // lifetime matters.
        EXPECT_EQ(&service.exchangeRates(), &rates);
        EXPECT_EQ(&service.network(), &network);
    }
    // The message must come from asking for the rates; convert is there to complete the expression
    // and is never reached. The cast only discards its result.
    EXPECT_DEATH((void)service.exchangeRates().convert(1, QStringLiteral("USD"), QStringLiteral("MXN")),
        "asked for its exchange rates, which were never set or have ended");
    EXPECT_DEATH((void)service.network().isConnected(), "asked for its network state, which were never set or have ended");
}

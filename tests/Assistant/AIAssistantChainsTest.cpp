/*
 * Drives the assistant's request chains against a scripted model and checks which requests are
 * made, in what order, and which answer or error comes out. Each test queues steps, calls the
 * service through a helper and then reads the requests the model recorded. The guided chain asks
 * for structured output and can hand over to free text; the plain chain has its own gates, repeats
 * and shortened requests. Cancellation may cut in while a request waits, and the last test runs a
 * service with no model set.
 */
#include <gtest/gtest.h>

#include "AIAssistantDoubles.h"
#include "Assistant/FinanceAIService.h"
#include "Assistant/SessionEntityRegistry.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Language/NetworkMonitor.h"
#include "Platform/AppSettings.h"
#include "Support/TestLanguage.h"
#include "Support/FormatLocale.h"
#include "Support/TestEnvironment.h"

namespace {

using ErrorCase = GenerationError::Case;
using PlainReply = FinanceAIService::OnDeviceText;
using GuidedReply = FinanceAIService::OnDeviceOutput;

// Builds the structured reply the guided chain decodes: all three properties are present, and tag
// lists are empty arrays when unused. A reply that lacks the lists counts as a failure, as a later
// step shows.
OrderedJson reply(const char* markdown, OrderedJson txTags = OrderedJson::array())
{
    return { { "responseMarkdown", markdown }, { "referencedTransactionTags", std::move(txTags) },
        { "referencedObjectiveTags", OrderedJson::array() } };
}

// Gives a code only for a DomainError of the "AppleIntelligence" domain. No error, another kind of
// error or another domain all yield nullopt, which compares unequal to every expected number.
std::optional<qint64> codeOf(const std::optional<LanguageModelError>& error)
{
    const DomainError* domain = error ? std::get_if<DomainError>(&*error) : nullptr;
    return domain && domain->domain == QLatin1String("AppleIntelligence") ? std::optional<qint64>(domain->code) : std::nullopt;
}

// Members are built in declaration order: the temporary home and the pinned clock exist before the
// settings, and the settings before the rates that take them. The service gets its collaborators
// in SetUp, and the registry is shared by all calls of one test.
class ChainsTest : public ::testing::Test {
protected:
    testing_support::TestLanguage appLanguage;
    void SetUp() override
    {
        appLanguage.setLanguage(AppLanguage::Spanish);
        service.setLanguageModel(&model);
        service.setExchangeRates(rates);
        service.setNetwork(network);
        AITransactionDTO pizza;
        pizza.id = QUuid::createUuid();
        pizza.title = QStringLiteral("Pizza");
        pizza.amount = 250;
        pizza.type = QStringLiteral("Gasto");
        pizza.date = Date::now();
        data.transactions = { pizza };
        data.spending = { pizza };
        // Copies data into an immutable snapshot; a change to data after this point does not reach
        // context.
        context = std::make_shared<const AIContextData>(data);
    }
    // Puts the language back so that Spanish does not carry over to other tests.
    void TearDown() override { appLanguage.setLanguage(AppLanguage::System); }

    PlainReply apple(const QString& prompt, const SharedAIContext& withContext = nullptr,
        const std::optional<QString>& systemPrompt = std::nullopt, FinanceAIService::SharedRequestToken token = nullptr)
    {
        std::optional<PlainReply> out;
        int answers = 0;
        // The callback writes to locals by reference, so it has to run before this helper returns.
        // Counting the answers catches both a chain that never answers and one that answers twice.
        service.callAppleIntelligence(prompt, withContext, systemPrompt, std::nullopt, registry, std::move(token),
            [&](PlainReply r) {
                out = std::move(r);
                ++answers;
            });
        EXPECT_EQ(answers, 1);
        return out.value_or(PlainReply {});
    }
    GuidedReply guided(FinanceAIService::SharedRequestToken token = nullptr)
    {
        std::optional<GuidedReply> out;
        int answers = 0;
        // Takes two prompts: the one with the history for the first attempt, and the single-turn
        // one for when that proves too long or the plain chain takes over.
        service.callNeuroSymbolicAssistant(QStringLiteral("Historial\nMensaje Actual del Usuario: ¿pizza?"),
            QStringLiteral("Mensaje Actual del Usuario: ¿pizza?"), QStringLiteral("Instrucciones"), context, registry, std::nullopt,
            std::move(token), [&](GuidedReply r) {
                out = std::move(r);
                ++answers;
            });
        EXPECT_EQ(answers, 1);
        return out.value_or(GuidedReply {});
    }
    testing_support::TempHome home;
    testing_support::PinnedClock clock;
    testing_support::FormatLocale locale { "es_MX" };
    AppSettings settings;
    ExchangeRateService rates { settings };
    const NetworkMonitor network;
    FinanceAIService service;
    ScriptedLanguageModel model;
    AIContextData data;
    SharedAIContext context;
    std::shared_ptr<SessionEntityRegistry> registry = std::make_shared<SessionEntityRegistry>();
};

QStringList namesOf(const LanguageModelTools& tools)
{
    QStringList out;
    for (const auto& t : tools)
        out.append(t->name());
    return out;
}

} // namespace

TEST_F(ChainsTest, ToolAssemblyAndContextWindowErrors)
{
    const QStringList all { "SearchTransactionsTool", "GetAccountStatusTool", "GetObjectivesAndBudgetsTool", "GetMonthlyBreakdownTool" };
    // Without a context there is no data to search, so even a tool asked for by name is not built.
    EXPECT_TRUE(service.buildOnDeviceTools(nullptr, registry, QStringList { "SearchTransactionsTool" }).isEmpty());
    struct Selection {
        std::optional<QStringList> names;
        QStringList tools;
    };
    // Nothing selected, or no name recognised, gives the full set; names are case-sensitive, so
    // "searchtransactionstool" is unknown. A valid selection loses its repeats and comes back in
    // the fixed order, not the order asked for. "NoToolsNeeded" wins over any tool listed beside
    // it.
    const Selection selections[] = {
        { std::nullopt, all },
        { QStringList {}, all },
        { QStringList { "GetMonthlyBreakdownTool", "SearchTransactionsTool", "SearchTransactionsTool" },
            { "SearchTransactionsTool", "GetMonthlyBreakdownTool" } },
        { QStringList { "NoToolsNeeded", "SearchTransactionsTool" }, {} },
        { QStringList { "searchtransactionstool" }, all },
    };
    for (const Selection& s : selections)
        EXPECT_EQ(namesOf(service.buildOnDeviceTools(context, registry, s.names)), s.tools);

    struct Error {
        LanguageModelError error;
        bool contextWindow;
    };
    // The error kind alone is enough in the first row; otherwise the message decides, ignoring
    // case even for the accented "LÍMITE". The lost connection is the counterexample: same domain
    // and code as the rows after it, but its text says nothing of a limit.
    const Error errors[] = {
        { GenerationError { ErrorCase::exceededContextWindowSize, QStringLiteral("x") }, true },
        { GenerationError { ErrorCase::refusal, QStringLiteral("TOKEN LIMIT EXCEEDED") }, true },
        { DomainError { QStringLiteral("Red"), 1, QStringLiteral("Se perdió la conexión a la red") }, false },
        { DomainError { QStringLiteral("Red"), 1, QStringLiteral("Se alcanzó el LÍMITE") }, true },
        { DomainError { QStringLiteral("Red"), 1, QStringLiteral("Missing context") }, true },
    };
    for (const Error& e : errors)
        EXPECT_EQ(FinanceAIService::isContextWindowExceededError(e.error), e.contextWindow) << describe(e.error).toStdString();
}

TEST_F(ChainsTest, GatesAndErrorCodes)
{
    model.backEnd = false;
    PlainReply r = apple(QStringLiteral("hola"));
    EXPECT_EQ(codeOf(r.error), 0);
    EXPECT_EQ(describe(*r.error), FinanceAIService::noOnDeviceModelMessage());
    model.backEnd = true;
    using A = LanguageModel::Availability;
    for (const auto& [state, code] : { std::pair { A::deviceNotEligible, 1 }, std::pair { A::appleIntelligenceNotEnabled, 2 },
             std::pair { A::modelNotReady, 3 }, std::pair { A::otherReason, 4 } }) {
        model.state = state;
        EXPECT_EQ(codeOf(apple(QStringLiteral("hola")).error), code);
    }
    // None of the gates above let a request through: missing back end and every unavailable state
    // are answered beforehand.
    EXPECT_TRUE(model.requests.isEmpty());
    model.state = A::available;

    // Codes 8 and 9 are absent because they belong to longer chains tested below. The text "fallo"
    // matters for the refusal: with a message about the context window the same kind would start a
    // shortened request instead of giving 11.
    for (const auto& [kind, code] : { std::pair { ErrorCase::rateLimited, 5 }, std::pair { ErrorCase::guardrailViolation, 6 },
             std::pair { ErrorCase::unsupportedLanguageOrLocale, 7 }, std::pair { ErrorCase::concurrentRequests, 10 },
             std::pair { ErrorCase::refusal, 11 }, std::pair { ErrorCase::unsupportedGuide, 12 }, std::pair { ErrorCase::decodingFailure, 13 } }) {
        model.steps.push_back(ScriptedLanguageModel::fails(kind, QStringLiteral("fallo")));
        EXPECT_EQ(codeOf(apple(QStringLiteral("hola")).error), code);
    }
    // Another kind of error passes unchanged.
    const DomainError other { QStringLiteral("Otro"), 7, QStringLiteral("otra cosa") };
    // The error carries its own domain, so it is compared whole; codeOf would give nullopt for it.
    model.steps.push_back(ScriptedLanguageModel::fails(other));
    EXPECT_EQ(std::get<DomainError>(*apple(QStringLiteral("hola")).error), other);
}

TEST_F(ChainsTest, UsableReplyRepeatAndShortenedRequests)
{
    // Digits only: repeated with the user's own message, instructions "" instead of none.
    model.steps = { ScriptedLanguageModel::says(QStringLiteral(" 1,250.00 ")), ScriptedLanguageModel::says(QString()) };
    // The marker occurs twice and the text after the last one is taken and trimmed, which gives
    // "¿y dos?" for the repeat.
    PlainReply r = apple(QStringLiteral("Contexto\nMensaje Actual del Usuario: uno\nMensaje Actual del Usuario:  ¿y dos?  "));
    // The second reply is accepted although it is empty: there is one repeat, not a loop until
    // something usable arrives.
    EXPECT_EQ(r.text, QString());
    EXPECT_EQ(r.modelLabel, QStringLiteral("Cofrelo IA"));
    ASSERT_EQ(model.requests.size(), 2);
    EXPECT_FALSE(model.requests[0].instructions.has_value());
    // An optional equals an empty QString only when it holds a value, so this tells instructions
    // "" apart from the nullopt of the first request.
    EXPECT_EQ(model.requests[1].instructions, QString());
    EXPECT_EQ(model.requests[1].prompt, QStringLiteral("¿y dos?"));
    EXPECT_EQ(model.requests[1].temperature, 0.25);

    // A code fence alone is usable and comes back untrimmed.
    model.requests.clear();
    model.steps = { ScriptedLanguageModel::says(QStringLiteral(" ``` ")) };
    EXPECT_EQ(apple(QStringLiteral("hola")).text, QStringLiteral(" ``` "));

    // Too long: compact request with the tools, then without them, then the plan or code 8.
    for (const bool alert : { true, false }) {
        model.requests.clear();
        // Only the first failure has to be about length. The refusals carry no such message, yet
        // each still moves the chain on to its next step.
        model.steps = { ScriptedLanguageModel::fails(ErrorCase::exceededContextWindowSize),
            ScriptedLanguageModel::fails(ErrorCase::refusal), ScriptedLanguageModel::fails(ErrorCase::refusal) };
        // The two prompts differ only in the case of the heading. Capitals select the local action
        // plan; in lower case the same failures end in code 8.
        r = apple(alert ? QStringLiteral("ALERTA FINANCIERA\nMensaje Actual del Usuario: ayuda")
                        : QStringLiteral("alerta financiera\nMensaje Actual del Usuario: ayuda"),
            context, QStringLiteral("Sistema"));
        ASSERT_EQ(model.requests.size(), 3);
        EXPECT_EQ(model.requests[0].toolNames.size(), 4);
        EXPECT_EQ(model.requests[1].toolNames.size(), 4);
        EXPECT_TRUE(model.requests[2].toolNames.isEmpty());
        EXPECT_EQ(model.requests[1].prompt, QStringLiteral("ayuda"));
        EXPECT_EQ(model.requests[2].temperature, 0.3);
        // The health report's instructions replace the "Sistema" given by the caller. The expected
        // text is computed here from the same context and rates.
        EXPECT_EQ(model.requests[2].instructions,
            OrvikFinancialEngine::generateHealthReport(*context, rates.rates()).systemInstructions);
        if (alert) {
            EXPECT_TRUE(r.text->startsWith(QStringLiteral("⚠ **PLAN DE ACCIÓN Y CONTINGENCIA FINANCIERA**")));
            EXPECT_EQ(r.modelLabel, QStringLiteral("Cofrelo IA (Modelo local)"));
        } else {
            EXPECT_EQ(codeOf(r.error), 8);
        }
    }
    // Without a context the compact request gets the fixed sentence.
    model.requests.clear();
    model.steps = { ScriptedLanguageModel::fails(ErrorCase::exceededContextWindowSize), ScriptedLanguageModel::says(QStringLiteral("Breve")) };
    EXPECT_EQ(apple(QStringLiteral("hola")).text, QStringLiteral("Breve"));
    ASSERT_EQ(model.requests.size(), 2);
    EXPECT_EQ(model.requests[1].instructions,
        QStringLiteral("Eres el analista financiero local de Cofrelo. Usa exclusivamente las cifras oficiales proporcionadas."));
    // The compact request with tools answers.
    model.steps = { ScriptedLanguageModel::fails(ErrorCase::refusal, QStringLiteral("context window")),
        ScriptedLanguageModel::says(QStringLiteral("Corto")) };
    // A refusal counts as too long here because of its "context window" message, and the chain
    // stops at the first shortened request that answers.
    EXPECT_EQ(apple(QStringLiteral("hola"), context).text, QStringLiteral("Corto"));

    // Missing assets: one repeat of the whole prompt, labelled as offline; its failure is code 9.
    model.requests.clear();
    model.steps = { ScriptedLanguageModel::fails(ErrorCase::assetsUnavailable), ScriptedLanguageModel::says(QStringLiteral("Listo")) };
    r = apple(QStringLiteral("hola"));
    EXPECT_EQ(r.text, QStringLiteral("Listo"));
    EXPECT_EQ(r.modelLabel, QStringLiteral("Cofrelo IA (Modelo local) (sin nube)"));
    EXPECT_EQ(model.requests[1].prompt, QStringLiteral("hola"));
    // The repeat fails for length, but the result is still 9: after missing assets the chain does
    // not go on to shortened requests.
    model.steps = { ScriptedLanguageModel::fails(ErrorCase::assetsUnavailable), ScriptedLanguageModel::fails(ErrorCase::exceededContextWindowSize) };
    EXPECT_EQ(codeOf(apple(QStringLiteral("hola")).error), 9);
}

TEST_F(ChainsTest, GuidedChainAndHandOver)
{
    model.steps = { ScriptedLanguageModel::gives(reply("Gastaste $250.00", { "TX1" })) };
    GuidedReply r = guided();
    EXPECT_EQ(r.output, (OrvikAssistantOutput { QStringLiteral("Gastaste $250.00"), { "TX1" }, {} }));
    EXPECT_EQ(model.requests[0].temperature, 0.2);
    EXPECT_TRUE(model.requests[0].guided);
    EXPECT_EQ(model.requests[0].instructions, QStringLiteral("Instrucciones"));

    // Too long: single turn with tools, without tools, then free text.
    model.requests.clear();
    // The third step is a reply without its tag lists, so it cannot be decoded and is treated like
    // a failed request. That is what leads from the guided attempt without tools to free text.
    model.steps = { ScriptedLanguageModel::fails(ErrorCase::exceededContextWindowSize), ScriptedLanguageModel::fails(ErrorCase::refusal),
        ScriptedLanguageModel::gives({ { "responseMarkdown", "sin listas" } }), ScriptedLanguageModel::says(QStringLiteral("Libre")) };
    r = guided();
    // Free text carries no tags, so both lists are empty when it is wrapped as guided output.
    EXPECT_EQ(r.output, (OrvikAssistantOutput { QStringLiteral("Libre"), {}, {} }));
    ASSERT_EQ(model.requests.size(), 4);
    EXPECT_EQ(model.requests[1].prompt, QStringLiteral("Mensaje Actual del Usuario: ¿pizza?"));
    EXPECT_EQ(model.requests[1].toolNames.size(), 4);
    EXPECT_TRUE(model.requests[2].toolNames.isEmpty());
    EXPECT_TRUE(model.requests[2].guided);
    EXPECT_FALSE(model.requests[3].guided);

    // Any other failure: free text with the tools; its failure is the result.
    model.requests.clear();
    // A failure that is not about length skips the two single-turn guided attempts, so the second
    // request is already free text. When that fails too, its error "E" is returned, not the first
    // one.
    model.steps = { ScriptedLanguageModel::fails(ErrorCase::guardrailViolation), ScriptedLanguageModel::fails(ErrorCase::rateLimited, QStringLiteral("E")) };
    r = guided();
    EXPECT_EQ(describe(*r.error), QStringLiteral("E"));
    EXPECT_EQ(model.requests[1].toolNames.size(), 4);
    EXPECT_FALSE(model.requests[1].guided);

    // Without a usable model the single-turn prompt goes to the plain chain, which reads the
    // availability itself.
    model.requests.clear();
    model.state = LanguageModel::Availability::modelNotReady;
    // Code 3 is the plain chain's own code for a model that is not ready, which shows the
    // hand-over took place.
    EXPECT_EQ(codeOf(guided().error), 3);
    model.backEnd = false;
    EXPECT_EQ(codeOf(guided().error), 0);
    EXPECT_TRUE(model.requests.isEmpty());
}

TEST_F(ChainsTest, ToolsRunWhileARequestWaits)
{
    // The tool call is carried out before the scripted reply is given, so the tag TX1 in the reply
    // refers to something the search has already registered.
    ScriptedLanguageModel::Step step = ScriptedLanguageModel::gives(reply("Una pizza [TX1]", { "TX1" }));
    step.toolCalls = { { QStringLiteral("SearchTransactionsTool"), { { "query", "pizza" } } } };
    model.steps = { step };
    const GuidedReply r = guided();
    ASSERT_EQ(model.toolOutputs.size(), 1);
    EXPECT_TRUE(model.toolOutputs[0].contains(QStringLiteral("1 movimientos encontrados | SUMA EXACTA: $250.00 MXN")));
    // The search found the one pizza, and the registry now leads from its tag back to the
    // movement's id.
    EXPECT_EQ(registry->uuidForTransactionTag(QStringLiteral("TX1")), data.transactions[0].id);
    EXPECT_TRUE(r.output.has_value());

    // Arguments of the wrong kind end the request with the decoding error: free text follows.
    step.toolCalls = { { QStringLiteral("GetMonthlyBreakdownTool"), { { "monthOffset", "-1" } } } };
    // The month offset was sent as the string "-1" and not as a number. The tool call therefore
    // fails the guided step and its scripted reply is not used; the next step supplies the free
    // text.
    model.steps = { step, ScriptedLanguageModel::says(QStringLiteral("Texto")) };
    EXPECT_EQ(guided().output->responseMarkdown, QStringLiteral("Texto"));
    EXPECT_EQ(model.toolOutputs.last(), QStringLiteral("Property \"monthOffset\" is not a whole number."));
}

TEST_F(ChainsTest, ACancelledRequestOpensNoFurtherSession)
{
    auto token = std::make_shared<FinanceAIService::RequestToken>();
    // The variable token is captured by reference, so after it is reassigned below the same hook
    // cancels the new token. Cancelling falls between request and answer, at the point where a
    // chain would choose its next step.
    model.whileWaiting = [&] { token->cancelled = true; };
    model.steps = { ScriptedLanguageModel::fails(ErrorCase::exceededContextWindowSize) };
    GuidedReply r = guided(token);
    EXPECT_TRUE(std::holds_alternative<CancellationError>(*r.error));
    EXPECT_EQ(model.requests.size(), 1);

    // The plain chain: no shortened request and no plan.
    token = std::make_shared<FinanceAIService::RequestToken>();
    model.requests.clear();
    model.steps = { ScriptedLanguageModel::fails(ErrorCase::exceededContextWindowSize) };
    // This prompt would end in the action plan if its requests failed for length. Cancellation
    // comes first, so the result is a CancellationError after a single request.
    const PlainReply t = apple(QStringLiteral("ALERTA FINANCIERA"), context, std::nullopt, token);
    EXPECT_TRUE(std::holds_alternative<CancellationError>(*t.error));
    EXPECT_EQ(model.requests.size(), 1);
}

TEST_F(ChainsTest, ChatCancelledMidChainGetsNoVerifiedFallback)
{
    // Replaces the agent's analysis with a fixed verified answer, so a fallback to it can be
    // recognised by its text.
    struct Agent : FinanceAIService {
        AutonomousAgentAnalysis runAutonomousFinancialAgent(const Preparation&, const QList<AIChatMessage*>&, const AIContextData*,
            const OrvikFinancialHealthReport*, const std::shared_ptr<SessionEntityRegistry>&, const QString&) override
        {
            AutonomousAgentAnalysis a;
            a.verifiedResponse = QStringLiteral("Verificado");
            return a;
        }
    } agent;
    agent.setLanguageModel(&model);
    agent.setExchangeRates(rates);
    agent.setNetwork(network);
    const QUuid id = QUuid::createUuid();
    // Cancels by message id, as there is no token at hand here. The id has to be the one passed to
    // sendChatMessage below.
    model.whileWaiting = [&] { agent.cancelChatMessage(id); };
    model.steps = { ScriptedLanguageModel::fails(ErrorCase::guardrailViolation) };
    std::optional<AIChatResult> out;
    agent.sendChatMessage({}, QStringLiteral("¿saldo?"), data, id, [&](AIChatResult r) { out = std::move(r); });
    ASSERT_TRUE(out);
    // An answer does arrive, so the caller is not left waiting, but it holds no response: the
    // verified text must not appear after a cancellation.
    EXPECT_FALSE(out->response.has_value());
    EXPECT_EQ(model.requests.size(), 1);

    // Not cancelled: the same failure chain ends in the verified answer.
    model.whileWaiting = nullptr;
    // Two failures are needed to reach the fallback: one for the guided request and one for the
    // free text that follows it.
    model.steps = { ScriptedLanguageModel::fails(ErrorCase::guardrailViolation), ScriptedLanguageModel::fails(ErrorCase::refusal) };
    // A new id, so the cancellation of the earlier message has no bearing on this one.
    agent.sendChatMessage({}, QStringLiteral("¿saldo?"), data, QUuid::createUuid(), [&](AIChatResult r) { out = std::move(r); });
    ASSERT_TRUE(out->response);
    EXPECT_EQ(out->response->text, QStringLiteral("Verificado"));
}

// No model is ever set on this service. Chat and diagnosis then report one message and the
// liquidity analysis another, while the title is still produced from the question.
TEST(OnDeviceWithoutBackEnd, NoSessionOpensAndSideTasksKeepTheirFallbacks)
{
    testing_support::TempHome home;
    testing_support::PinnedClock clock;
    AppSettings settings;
    const ExchangeRateService rates { settings };
    const NetworkMonitor network;
    FinanceAIService service;
    service.setExchangeRates(rates);
    service.setNetwork(network);
    EXPECT_FALSE(service.isAppleIntelligenceAvailable());
    EXPECT_EQ(LanguageModel::unavailable().openSession({}, std::nullopt), nullptr);
    std::optional<AIChatResult> chat;
    service.sendChatMessage({}, QStringLiteral("hola"), std::nullopt, QUuid::createUuid(), [&](AIChatResult r) { chat = r; });
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->errorText, FinanceAIService::noLocalModelMessage());
    std::optional<AIChatResult> diagnosis;
    service.analyzeFinances(QStringLiteral("resumen"), [&](AIChatResult r) { diagnosis = r; });
    EXPECT_EQ(diagnosis->errorText, FinanceAIService::noLocalModelMessage());
    std::optional<FinanceAIService::LiquidityResult> liquidity;
    service.analyzeLiquidityRisk({}, {}, {}, {}, [&](FinanceAIService::LiquidityResult r) { liquidity = r; });
    EXPECT_EQ(liquidity->error, FinanceAIService::noOnDeviceModelMessage());
    // A title without a local model is the question's start, and no failure is logged for it.
    std::optional<QString> title;
    // Capturing starts just before the call and ends when the text is fetched, so the empty string
    // speaks for the title request alone.
    testing::internal::CaptureStderr();
    service.generateChatTitle(QStringLiteral("Gastos de junio"), QStringLiteral("x"), [&](std::optional<QString> t) { title = t; });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string());
    EXPECT_EQ(title, QStringLiteral("Gastos de junio"));
}

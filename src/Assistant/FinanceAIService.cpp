/*
 * Takes a chat message from the user to a stored answer. sendChatMessage prepares the message,
 * offers it to the fast parser when the cloud is not the provider, and otherwise hands it to the
 * cloud model or to the on-device one. Both roads work out a health report and fill a fresh
 * SessionEntityRegistry, which the reply callback keeps so that record tags can be turned back
 * into ids. Diagnosis, liquidity alerts and chat titles are separate, smaller requests. Settings,
 * exchange rates and network state belong to the caller and must be set before a request needs
 * them.
 */
#include "Assistant/FinanceAIService.h"

#include <QFile>
#include <QRegularExpression>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Assistant/Agent/AutonomousAgent.h"
#include "Assistant/Cloud/CloudModelClient.h"
#include "Assistant/FastActions/MovementResolution.h"
#include "Assistant/FastActions/FastActionParser.h"
#include "Assistant/FastActions/FinanceAIParser.h"
#include "Assistant/SessionEntityRegistry.h"
#include "Language/LocalizationManager.h"
#include "Language/NetworkMonitor.h"
#include "Models/AIChatMessage.h"
#include "Platform/AppIdentity.h"
#include "Platform/AppSettings.h"
#include "Platform/LanguageModelSession.h"
#include "Platform/Log.h"
#include "Platform/Text.h"

namespace {

// A service the program set on the assistant, still alive.
template<class T>
const T& given(const QPointer<const T>& service, const char* name)
{
    // A QPointer becomes null when its object is destroyed, so this one test covers both a service
    // that was never set and one that has ended. The program stops here with the service's name
    // instead of going on with a dead reference.
    if (!service)
        qFatal("The assistant service asked for its %s, which were never set or have ended", name);
    return *service;
}

// A missing file is logged and gives an empty text, so the request still goes out without that
// part. The application's name is filled in here for the prompt files read through this function.
QString resourceText(const QString& name)
{
    QFile file(QStringLiteral(":/qt/qml/Cofrelo/Assistant/Prompts/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        logLine(QStringLiteral("❌ [FinanceAIService] Missing prompt resource ") + name);
        return {};
    }
    return AppIdentity::withApplicationName(QString::fromUtf8(file.readAll()));
}

// The local engine's report of a request that carries a context copy.
std::optional<OrvikFinancialHealthReport> healthReportFor(const AIContextData* context, const FinanceAIService& service)
{
    // No context means no report, and the texts built from it then show N/A or leave those lines
    // out. With a context the exchange rates must have been set, since asking for them otherwise
    // ends the program.
    if (!context)
        return std::nullopt;
    return OrvikFinancialEngine::generateHealthReport(*context, service.exchangeRates().rates());
}

QString jsonString(const QString& text)
{
    // The dumped value brings its own quotes and escapes, so a text a"b becomes "a\"b". The
    // placeholders it fills must therefore not stand in quotes themselves.
    return QString::fromStdString(OrderedJson(text.toStdString()).dump());
}

QStringList categoryNames(const AIContextData* context, const QStringList& needles)
{
    QStringList out;
    if (!context)
        return out;
    // Just the stored type is lowercased, so the needles must be given in lower case. They match
    // as substrings: "gasto" also finds "Gastos". A category that matches several needles is added
    // once.
    for (const AICategoryDTO& c : context->categories) {
        const QString type = Text::lowercased(c.type);
        if (std::any_of(needles.begin(), needles.end(), [&](const QString& n) { return type.contains(n); }))
            out.append(Text::withoutLineBreaks(c.name));
    }
    return out;
}

QString langNameNow()
{
    // Two languages are known to the prompts. Any code other than "en" is treated as Spanish.
    return TextLookup::installed()->effectiveLanguageCode() == QLatin1String("en") ? QStringLiteral("English")
                                                                                   : QStringLiteral("Español");
}

// The history lines of the on-device prompt, then the current message.
QString conversationText(const QList<AIChatMessage*>& filtered, const QString& actualUserMessage)
{
    QString text;
    // The last four messages. With six in the list it starts at index 2; with three the difference
    // is negative and the clamp to 0 takes them all.
    const QList<AIChatMessage*> recent = filtered.mid(std::max<qsizetype>(0, filtered.size() - 4));
    if (!recent.isEmpty()) {
        text += QStringLiteral("Últimos 2 turnos de conversación:\n");
        for (const AIChatMessage* m : recent) {
            if (m->isUser) {
                // Messages are shortened, 180 characters for the user and 220 for the assistant,
                // to keep the on-device prompt small.
                text += QStringLiteral("- Usuario: \"") + Text::prefixCharacters(Text::trimmed(m->text), 180)
                    + QStringLiteral("\"\n");
                continue;
            }
            // Old answers may carry proposal blocks and record tags that mean nothing to the
            // model, so they are cleaned before being quoted. An answer with no readable text left
            // is skipped, where a user's message is quoted without this step.
            const QString cleaned = FinanceAIService::cleanTextForPrompt(m->text);
            if (cleaned.isEmpty())
                continue;
            text += QStringLiteral("- Asistente: \"") + Text::prefixCharacters(Text::trimmed(cleaned), 220)
                + QStringLiteral("\"\n");
        }
        text += QLatin1Char('\n');
    }
    return text + QStringLiteral("Mensaje Actual del Usuario: ") + actualUserMessage;
}

} // namespace

// Starts with the unavailable model rather than null, so the code that uses m_model has an object
// to ask from the beginning.
FinanceAIService::FinanceAIService() : m_model(&LanguageModel::unavailable()) {}

FinanceAIService::~FinanceAIService() = default;

void FinanceAIService::setLanguageModel(LanguageModel* model)
{
    // Null puts the unavailable model back, which keeps the pointer valid. The service stores the
    // address and does not take ownership.
    m_model = model ? model : &LanguageModel::unavailable();
}

QString FinanceAIService::rawValue(AIConversationCategory category)
{
    // No default branch, so a compiler can warn when a new category has no text. The texts go into
    // prompts and inspection texts, and categoryFromRawValue compares against them.
    switch (category) {
    case AIConversationCategory::alertEmergencySolution:
        return QStringLiteral("Solución de Alerta Financiera");
    case AIConversationCategory::appRegistrationOrAction:
        return QStringLiteral("Registro y Acciones en la App");
    case AIConversationCategory::databaseSearch:
        return QStringLiteral("Búsqueda de Movimientos en BD");
    case AIConversationCategory::financialAdvisoryAndDiagnosis:
        return QStringLiteral("Diagnóstico y Asesoría Financiera");
    case AIConversationCategory::appUsageAndHelp:
        return QStringLiteral("Ayuda de Uso de ") + AppIdentity::name();
    }
    return {};
}

std::optional<FinanceAIService::AIConversationCategory> FinanceAIService::categoryFromRawValue(const QString& raw)
{
    // Tries the categories one by one against rawValue instead of keeping a second table, because
    // one of the texts contains the application's name. A new category must be added to this list,
    // or its text gives nullopt.
    for (auto c : { AIConversationCategory::alertEmergencySolution, AIConversationCategory::appRegistrationOrAction,
             AIConversationCategory::databaseSearch, AIConversationCategory::financialAdvisoryAndDiagnosis,
             AIConversationCategory::appUsageAndHelp })
        if (rawValue(c) == raw)
            return c;
    return std::nullopt;
}

AIProvider FinanceAIService::activeProvider() const
{
    // The cloud is used when a client is set and configured and the user has not chosen the Apple
    // provider. The settings are read last, so without a configured client they need not have been
    // set. A stored value other than Apple's leads to the cloud.
    if (m_cloud && m_cloud->isConfigured()
        && given(m_settings, "settings").selectedAIProvider() != AIProviders::rawValue(AIProvider::Apple))
        return AIProvider::Gemini;
    return AIProvider::Apple;
}

// Stores a pointer without owning the service, so the caller must keep it alive while requests may
// run. The setters for the settings and the network work the same way.
void FinanceAIService::setExchangeRates(const ExchangeRateService& rates)
{
    m_rates = &rates;
}

void FinanceAIService::setSettings(const AppSettings& settings)
{
    m_settings = &settings;
}

const ExchangeRateService& FinanceAIService::exchangeRates() const
{
    return given(m_rates, "exchange rates");
}

void FinanceAIService::setNetwork(const NetworkMonitor& network)
{
    m_network = &network;
}

const NetworkMonitor& FinanceAIService::network() const
{
    return given(m_network, "network state");
}

QString FinanceAIService::defaultModelDisplayName() const
{
    // m_cloud needs no null check here, because activeProvider returns Gemini only after testing
    // it. On the local side the name depends on whether the device is online, so the network must
    // have been set.
    if (activeProvider() == AIProvider::Gemini)
        return m_cloud->modelDisplayName();
    return network().isConnected() ? AppIdentity::name() + QStringLiteral(" IA") : AppIdentity::name() + QStringLiteral(" IA (Modelo local)");
}

QString FinanceAIService::noLocalModelMessage()
{
    return loc("No hay un modelo de lenguaje disponible en este equipo. Configura el asistente en la nube en Ajustes para hacer preguntas.");
}

QString FinanceAIService::noOnDeviceModelMessage()
{
    return loc("El modelo de lenguaje del dispositivo no está disponible en este equipo.");
}

// --- Preparation ---

QString FinanceAIService::extractActualUserMessage(const QString& newMessage)
{
    // Some messages arrive wrapped in a longer text that quotes the user's request after this
    // marker. The marker includes the opening quote, so the extracted part starts right behind it
    // and runs to the next quote. Without the marker or a closing quote the whole message counts
    // as the request.
    static const QString marker = QStringLiteral("Solicitud del usuario:\n\"");
    const qsizetype at = newMessage.indexOf(marker);
    if (at < 0)
        return newMessage;
    const qsizetype start = at + marker.size();
    const qsizetype close = newMessage.indexOf(QLatin1Char('"'), start);
    if (close < 0)
        return newMessage;
    return Text::trimmed(newMessage.mid(start, close - start));
}

QString FinanceAIService::cashAccountName(const AIContextData* context)
{
    return MovementResolution::cashAccountName(context ? context->accounts : QList<AIAccountDTO>());
}

FinanceAIService::Preparation FinanceAIService::prepare(const QString& newMessage, const AIContextData* context)
{
    // Collects what both roads and the fast parser need, so they work with the same date, cash
    // account and currency. Without a context the currency is MXN.
    Preparation prep;
    // The fixed POSIX locale gives dates such as 2025-03-14 with plain digits whatever the
    // device's language is. Prompts and parser rely on that form.
    prep.todayString = formatDate(Date::now(), icu::UnicodeString(u"yyyy-MM-dd"), icu::Locale("en_US_POSIX"));
    prep.cashAccountName = Text::withoutLineBreaks(cashAccountName(context));
    prep.actualUserMessage = extractActualUserMessage(newMessage);
    prep.baseCurrencyCode = context ? context->baseCurrencyCode : QStringLiteral("MXN");
    return prep;
}

// Leaves out what would mislead the model: system notes, failed answers and texts about a lost
// connection. The pointers are passed on as they are; the messages are neither copied nor owned
// here.
QList<AIChatMessage*> FinanceAIService::filteredHistory(const QList<AIChatMessage*>& history, const QString& newMessage)
{
    QList<AIChatMessage*> kept;
    for (AIChatMessage* m : history) {
        if (m->isSystem || m->isError.value_or(false))
            continue;
        // contains() is case-sensitive, hence the two spellings.
        if (m->text.contains(QStringLiteral("error de conexión")) || m->text.contains(QStringLiteral("Error de conexión")))
            continue;
        kept.append(m);
    }
    // The history may already end with the message being sent. It is dropped there because the
    // prompt adds it separately and would otherwise hold it twice. Only the last entry is looked
    // at, so the same question asked earlier stays.
    if (!kept.isEmpty() && kept.last()->isUser && Text::trimmed(kept.last()->text) == Text::trimmed(newMessage))
        kept.removeLast();
    return kept;
}

QString FinanceAIService::preferredModel(const QString& actualUserMessage, const QString& modelName, const QString& defaultModel)
{
    // A model other than the default is the user's choice and is kept. The keyword test applies
    // when the default is still set.
    if (modelName != defaultModel)
        return modelName;
    static const QStringList keywords = { QStringLiteral("analiza"), QStringLiteral("diagnostico"),
        QStringLiteral("estrategia"), QStringLiteral("viabilidad"), QStringLiteral("conviene"),
        QStringLiteral("puedo comprar"), QStringLiteral("puedo gastar"), QStringLiteral("que estoy viendo"),
        QStringLiteral("¿que estoy viendo"), QStringLiteral("explica"), QStringLiteral("explicame"),
        QStringLiteral("deuda"), QStringLiteral("interes"), QStringLiteral("intereses"), QStringLiteral("liquidar"),
        QStringLiteral("tarjeta de credito"), QStringLiteral("ahorro"), QStringLiteral("presupuesto"),
        QStringLiteral("proyeccion"), QStringLiteral("finanzas"), QStringLiteral("situacion"), QStringLiteral("futuro"),
        QStringLiteral("pantalla"), QStringLiteral("inicio"), QStringLiteral("dinero en mano"),
        QStringLiteral("compromiso"), QStringLiteral("compromisos"), QStringLiteral("pantalla de inicio") };
    // The message is folded first, so "diagnóstico" matches the keyword "diagnostico". A new
    // keyword must be written in lower case without accents or it can't match. Keywords match as
    // substrings: "interes" is also found in "intereses".
    const QString folded = Text::foldingCaseAndDiacritics(actualUserMessage);
    for (const QString& k : keywords)
        if (folded.contains(k))
            return QStringLiteral("gemini-3.8-flash");
    return QStringLiteral("gemini-3.5-flash-lite");
}

// --- Roads ---

std::optional<QString> FinanceAIService::tryFastAction(const Preparation& prep, const AIContextData* context)
{
    // Without a context the parser gets empty lists. nullopt means the message is not a simple
    // command, and sendChatMessage then goes on to a model.
    const auto result = FastActionParser::tryParse(prep.actualUserMessage, context ? context->accounts : QList<AIAccountDTO>(),
        context ? context->categories : QList<AICategoryDTO>(), context ? context->budgets : QList<AIBudgetDTO>(),
        prep.cashAccountName, prep.todayString, prep.baseCurrencyCode, context ? context->objectives : QList<AIObjectiveDTO>(),
        context ? context->series : QList<AISeriesDTO>());
    if (!result)
        return std::nullopt;
    return result->formattedReply();
}

FinanceAIService::AutonomousAgentAnalysis FinanceAIService::runAutonomousFinancialAgent(const Preparation& prep,
    const QList<AIChatMessage*>& filteredHistory, const AIContextData* context, const OrvikFinancialHealthReport* report,
    const std::shared_ptr<SessionEntityRegistry>& registry, const QString& langName)
{
    // Gathers the agent's input and runs it in this same call. Context and report are passed as
    // plain pointers, so both must stay alive until run returns. The registry is shared, because
    // the caller needs the tags later.
    AutonomousAgent::Request request;
    request.actualUserMessage = prep.actualUserMessage;
    request.history = filteredHistory;
    request.context = context;
    request.report = report;
    request.registry = registry;
    request.cashAccountName = prep.cashAccountName;
    request.todayString = prep.todayString;
    request.langName = langName;
    request.reportedScreen = m_reportedScreen;
    request.rates = exchangeRates().rates();
    return AutonomousAgent::run(request);
}

void FinanceAIService::sendChatMessage(const QList<AIChatMessage*>& history, const QString& newMessage,
    const std::optional<AIContextData>& context, const QUuid& requestId, std::function<void(AIChatResult)> done)
{
    // Points into the caller's optional and is good only for the synchronous part of the request.
    // Work that continues after this call has to take the context itself, as both roads do.
    const AIContextData* ctx = context ? &*context : nullptr;
    // Read once at the start, before either road uses it, so the request describes the screen the
    // user was on when sending.
    if (m_reportedScreenSource)
        m_reportedScreen = m_reportedScreenSource();
    const Preparation prep = prepare(newMessage, ctx);
    // With the cloud as provider this shortcut is skipped and the message goes to the model. A
    // fast answer calls done before this function returns, so callers must not rely on it being
    // delayed.
    if (activeProvider() != AIProvider::Gemini) {
        if (const auto reply = tryFastAction(prep, ctx)) {
            done(AIChatResult::reply({ *reply, AppIdentity::name() + QStringLiteral(" FastEngine (Instantáneo)"), newMessage,
                QStringLiteral("FastActionParser (0ms Local Bypass)"),
                QStringLiteral("Procesado instantáneamente en el dispositivo mediante FastActionParser."), {}, {} }));
            return;
        }
    }
    // The full message is compared, not the extracted request, because the history's last entry
    // would hold the text as it was sent.
    const QList<AIChatMessage*> filtered = filteredHistory(history, newMessage);
    if (activeProvider() == AIProvider::Gemini)
        sendToCloud(prep, filtered, context, requestId, std::move(done));
    else
        runLocalRoad(prep, filtered, context, requestId, std::move(done));
}

// take() removes the entry, and the token can be reached only while the request still holds it.
// Cancelling an id that is unknown or already finished therefore does nothing.
void FinanceAIService::cancelChatMessage(const QUuid& requestId)
{
    // The on-device chain stops before its next model request.
    if (const auto token = m_requests.take(requestId).lock())
        token->cancelled = true;
    // The id doesn't tell which road the request took, so the cloud client is told as well.
    if (m_cloud)
        m_cloud->cancelChatMessage(requestId);
}

void FinanceAIService::sendToCloud(const Preparation& prep, const QList<AIChatMessage*>& filtered,
    const std::optional<AIContextData>& context, const QUuid& requestId, std::function<void(AIChatResult)> done)
{
    const AIContextData* ctx = context ? &*context : nullptr;
    // Filled by buildGeminiRichContext below and captured by the reply callback. It is shared
    // because this function returns long before the reply comes.
    auto registry = std::make_shared<SessionEntityRegistry>();
    const std::optional<OrvikFinancialHealthReport> healthReport = healthReportFor(ctx, *this);
    // Points at the local optional and ends with this call. The callback captures the optional by
    // value and takes a new pointer from its own copy.
    const OrvikFinancialHealthReport* report = healthReport ? &*healthReport : nullptr;
    const QString master = buildGeminiMasterSystemPrompt(prep.todayString, langNameNow(), prep.baseCurrencyCode,
        prep.cashAccountName, categoryNames(ctx, { QStringLiteral("gasto"), QStringLiteral("expense") }),
        categoryNames(ctx, { QStringLiteral("ingreso"), QStringLiteral("income") }));
    const QString rich = buildGeminiRichContext(prep.actualUserMessage, ctx, report, *registry, prep.todayString,
        m_reportedScreen ? &*m_reportedScreen : nullptr);
    const QString model = preferredModel(prep.actualUserMessage, m_cloud->modelName(), m_cloud->defaultModel());
    const int alertCount = ctx ? int(ctx->activeDashboardAlerts.size()) : 0;
    m_cloud->sendChatMessage(filtered, rich, master, context, model, requestId,
        [registry, master, rich, alertCount, healthReport, done = std::move(done)](CloudModelClient::Reply reply) {
            // A cloud error goes straight to the caller; there is no switch to the on-device
            // model.
            if (reply.error) {
                done(AIChatResult::failure(*reply.error));
                return;
            }
            AIChatResponse response;
            // The ids are read from the raw reply, before transformGeminiResponseWithEntityTags
            // replaces the short tags with full ids. Reading them from the transformed text would
            // find no short tags. The second argument differs for movements and goals, 6 and 4.
            response.referencedTransactionIds = registry->resolveGeminiTransactionIds(reply.text, 6);
            response.referencedObjectiveIds = registry->resolveGeminiObjectiveIds(reply.text, 4);
            response.text = transformGeminiResponseWithEntityTags(reply.text, *registry);
            response.modelName = reply.modelLabel;
            response.debugPrompt = rich;
            response.debugSystemPrompt = master;
            response.debugContext = cloudInspectionText(healthReport ? &*healthReport : nullptr, alertCount, *registry);
            done(AIChatResult::reply(std::move(response)));
        });
}

void FinanceAIService::runLocalRoad(const Preparation& prep, const QList<AIChatMessage*>& filtered,
    const std::optional<AIContextData>& context, const QUuid& requestId, std::function<void(AIChatResult)> done)
{
    const AIContextData* ctx = context ? &*context : nullptr;
    auto registry = std::make_shared<SessionEntityRegistry>();
    const std::optional<OrvikFinancialHealthReport> healthReport = healthReportFor(ctx, *this);
    const OrvikFinancialHealthReport* report = healthReport ? &*healthReport : nullptr;
    // The agent runs before the model is asked. Its analysis decides the category prompt, the
    // tools on offer, the brief with computed figures and the answer to fall back on.
    const AutonomousAgentAnalysis analysis = runAutonomousFinancialAgent(prep, filtered, ctx, report, registry, langNameNow());
    const QString categoryPrompt = buildCategorySystemPrompt(analysis.category, report, prep.todayString);
    QString prompt = conversationText(filtered, prep.actualUserMessage);
    // A second, shorter prompt with the current message and no history. Both variants get the
    // brief, so the computed figures reach the model whichever one is used.
    QString singleTurn = QStringLiteral("Mensaje Actual del Usuario: ") + prep.actualUserMessage;
    if (!analysis.agentBrief.isEmpty()) {
        prompt += QStringLiteral("\n\n") + analysis.agentBrief;
        singleTurn += QStringLiteral("\n\n") + analysis.agentBrief;
    }
    const QString inspection = onDeviceInspectionText(analysis, report, *registry);

    // Answers from the local analysis when the model fails. It is a copyable lambda with copies of
    // its data, since it runs after this function has returned.
    auto fallback = [this, analysis, prompt, categoryPrompt, inspection, registry, done](const QString& error) {
        const QString verified = analysis.verifiedResponse.value_or(QString());
        // The provider is asked again at this moment, because the settings may have changed while
        // the request ran. Without a verified answer there is nothing to show in place of the
        // error.
        if (activeProvider() == AIProvider::Gemini || verified.isEmpty()) {
            done(AIChatResult::failure(error));
            return;
        }
        // The verified answer with the proposal blocks it must carry.
        const QString stored = verifyAndRepairAgentResponse(QString(), analysis);
        // The empty first list stands for the tags a model would have named. References can then
        // come from the stored text alone.
        done(AIChatResult::reply({ stored, defaultModelDisplayName(), prompt, categoryPrompt, inspection,
            registry->resolveTransactionIds({}, stored, analysis.allowTransactionPreviews),
            registry->resolveObjectiveIds({}, stored, analysis.isObjectivesQuery) }));
    };
    // The token lets cancelChatMessage stop the request. A request with a null id is not entered
    // in m_requests, so it runs but can't be cancelled through an id.
    auto token = std::make_shared<RequestToken>();
    if (!requestId.isNull())
        m_requests.insert(requestId, token);
    // The tools of the request share one copy of the context.
    const SharedAIContext shared = context ? std::make_shared<const AIContextData>(*context) : nullptr;
    callNeuroSymbolicAssistant(prompt, singleTurn, categoryPrompt, shared, registry, analysis.selectedToolNames, token,
        whileAlive([this, requestId, analysis, prompt, categoryPrompt, inspection, registry, done, fallback](OnDeviceOutput r) {
            // Removed first, before the result is looked at, so a failed or stopped request leaves
            // no entry behind either.
            m_requests.remove(requestId);
            if (r.error) {
                // A stopped request gets no fallback.
                if (std::holds_alternative<CancellationError>(*r.error))
                    return done(AIChatResult::failure(describe(*r.error)));
                return fallback(sideTaskError(*r.error, noLocalModelMessage()));
            }
            // References come from the text that is stored, not from the reply it may replace.
            const QString stored = verifyAndRepairAgentResponse(r.output->responseMarkdown, analysis);
            // Tags named by the model and the stored text are both passed on for resolving. The
            // two flags from the analysis go along, so the kind of question has a say in which
            // records are attached.
            done(AIChatResult::reply({ stored, r.modelLabel, prompt, categoryPrompt, inspection,
                registry->resolveTransactionIds(r.output->referencedTransactionTags, stored, analysis.allowTransactionPreviews),
                registry->resolveObjectiveIds(r.output->referencedObjectiveTags, stored, analysis.isObjectivesQuery) }));
        }));
}

// --- Side requests ---

void FinanceAIService::analyzeFinances(const QString& summaryText, std::function<void(AIChatResult)> done)
{
    // One exit for both providers: an error becomes a failure, otherwise the reply carries the
    // text and leaves its other fields empty.
    const auto finish = [done](const QString& text, const std::optional<QString>& error) {
        done(error ? AIChatResult::failure(*error) : AIChatResult::reply({ text, {}, {}, {}, {}, {}, {} }));
    };
    if (activeProvider() == AIProvider::Gemini) {
        m_cloud->analyzeFinances(summaryText, [finish](CloudModelClient::Reply r) { finish(r.text, r.error); });
        return;
    }
    // The on-device prompt gets the shortened summary, while the cloud request above sends it
    // whole.
    const QString prompt = resourceText(QStringLiteral("diagnosis-prompt.txt")) + compactFinancialContext(summaryText);
    callOnDeviceBare(prompt, [finish](OnDeviceText r) {
        if (r.error)
            return finish({}, sideTaskError(*r.error, noLocalModelMessage()));
        finish(*r.text, std::nullopt);
    });
}

QString FinanceAIService::liquidityPrompt(const QString& accountsText, const QString& recurringText,
    const QString& transactionsText, const QString& diagnosticSummaryText)
{
    // The quoted 'de' are literal words in the ICU pattern, which gives dates like 14 de marzo de
    // 2025. The month is written in Spanish to fit the rest of the prompt.
    const QString today = formatDate(Date::now(), icu::UnicodeString(u"d 'de' MMMM 'de' yyyy"), icu::Locale("es_MX"));
    // An empty list is written as "Ninguna", so the model reads that there is nothing instead of
    // finding a heading with a gap below it.
    QString prompt = QStringLiteral("Eres un analista de riesgos financieros. La fecha de HOY es ") + today
        + QStringLiteral(". Tu tarea es redactar alertas claras y concisas basadas EXCLUSIVAMENTE en los datos reales proporcionados abajo.\n\nCUENTAS REALES DEL USUARIO:\n")
        + accountsText + QStringLiteral("\n\nTRANSACCIONES RECURRENTES:\n")
        + (recurringText.isEmpty() ? QStringLiteral("Ninguna") : recurringText)
        + QStringLiteral("\n\nTRANSACCIONES FUTURAS:\n") + (transactionsText.isEmpty() ? QStringLiteral("Ninguna") : transactionsText)
        + QLatin1Char('\n');
    // This block is added only when a summary was given. The instructions file comes last, after
    // the data it refers to.
    if (!diagnosticSummaryText.isEmpty())
        prompt += QStringLiteral("\nRESUMEN DIAGNÓSTICO PRE-CALCULADO POR KERNO:\n") + diagnosticSummaryText + QLatin1Char('\n');
    return prompt + QStringLiteral("\n\n") + resourceText(QStringLiteral("liquidity-instructions.txt"));
}

void FinanceAIService::analyzeLiquidityRisk(const QString& accountsText, const QString& recurringText,
    const QString& transactionsText, const QString& diagnosticSummaryText, std::function<void(LiquidityResult)> done)
{
    // Runs on the device whichever provider is active, which is why the error text speaks of the
    // device's model and not of cloud setup. The accounts text is captured because the reply is
    // read against it when the alerts are made.
    callOnDeviceBare(liquidityPrompt(accountsText, recurringText, transactionsText, diagnosticSummaryText),
        [accountsText, done](OnDeviceText r) {
            if (r.error)
                return done({ {}, {}, sideTaskError(*r.error, noOnDeviceModelMessage()) });
            done({ LiquidityAlerts::alertsFromModelReply(*r.text, accountsText), r.modelLabel, std::nullopt });
        });
}

// --- Titles ---

void FinanceAIService::generateChatTitle(const QString& userPrompt, const QString& aiResponse,
    std::function<void(std::optional<QString>)> done)
{
    if (activeProvider() != AIProvider::Gemini) {
        generateLocalTitle(userPrompt, aiResponse, std::move(done));
        return;
    }
    // The first 140 characters of question and answer are enough for a title and keep the request
    // small.
    m_cloud->generateChatTitle(Text::prefixCharacters(Text::trimmed(userPrompt), 140), Text::prefixCharacters(Text::trimmed(aiResponse), 140),
        whileAlive([this, userPrompt, aiResponse, done = std::move(done)](std::optional<QString> title) mutable {
            if (title) {
                done(title);
                return;
            }
            // Reached when the cloud gives no title. done is moved on from inside the callback,
            // which is why that lambda is mutable; it must not be used here afterwards.
            generateLocalTitle(userPrompt, aiResponse, std::move(done));
        }));
}

void FinanceAIService::generateLocalTitle(const QString& userPrompt, const QString& aiResponse,
    std::function<void(std::optional<QString>)> done)
{
    const QString cleanedUser = cleanTextForPrompt(userPrompt);
    // Makes a title from the question itself. Up to 28 characters are kept whole; a question of 40
    // characters gives its first 28 and three dots. If cleaning left nothing, there is no title.
    const auto fallback = [cleanedUser]() -> std::optional<QString> {
        const QString trimmed = Text::trimmed(cleanedUser);
        if (trimmed.isEmpty())
            return std::nullopt;
        if (Text::characterCount(trimmed) <= 28)
            return trimmed;
        return Text::prefixCharacters(trimmed, 28) + QStringLiteral("...");
    };
    // Without a local model the title is the question's start: nothing failed.
    if (!isAppleIntelligenceAvailable()) {
        // Called before generateLocalTitle returns, unlike the path through the model.
        done(fallback());
        return;
    }
    const QString prompt = resourceText(QStringLiteral("chat-title-prompt.txt")) + cleanedUser
        + QStringLiteral("\nRespuesta de la IA: ") + cleanTextForPrompt(aiResponse);
    callOnDeviceBare(prompt, [fallback, done = std::move(done)](OnDeviceText reply) {
        // A failed title is logged and replaced by the question's start; the caller is not told of
        // an error.
        if (reply.error) {
            logLine(QStringLiteral("⚠️ The on-device model gave no chat title: ") + describe(*reply.error));
            done(fallback());
            return;
        }
        // Models tend to wrap a title in quotes or put a label before it. Quotes go first, then
        // the label with and without its accent, so "Título: Gastos de marzo" in quotes becomes
        // Gastos de marzo.
        QString title = Text::trimmed(*reply.text);
        title.remove(QLatin1Char('"'));
        title.remove(QStringLiteral("Título:"), Qt::CaseInsensitive);
        title.remove(QStringLiteral("Titulo:"), Qt::CaseInsensitive);
        // Trimmed again before the first line is taken. If the label stood on a line of its own,
        // its line break would otherwise leave an empty first line and the title would be lost.
        title = Text::trimmed(title);
        static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]"));
        title = Text::trimmed(title.split(lineBreak).value(0));
        // A reply that held nothing but quotes or a label ends up empty and gives way to the
        // question's start.
        done(title.isEmpty() ? fallback() : std::optional<QString>(title));
    });
}

// --- Texts ---

QString FinanceAIService::buildGeminiMasterSystemPrompt(const QString& todayString, const QString& langName,
    const QString& baseCurrencyCode, const QString& cashAccountName, const QStringList& expenseCategories,
    const QStringList&)
{
    // Read from the resources on the first call and kept. The replacements below work on a copy,
    // because changing this text would fix the first call's values for later ones.
    static const QString text = resourceText(QStringLiteral("master-system-prompt.txt"));
    // The prompt's example uses one of the user's own expense categories, the first in the list,
    // or "Comida" when there is none.
    const QString example = expenseCategories.isEmpty() ? QStringLiteral("Comida") : Text::withoutLineBreaks(expenseCategories.first());
    QString out = text;
    // The placeholders ending in Json receive a quoted JSON string, the others plain text. The
    // closing brace is part of the search text, so {todayString} does not match inside
    // {todayStringJson} and the two can be replaced in either order.
    out.replace(QStringLiteral("{todayStringJson}"), jsonString(todayString))
        .replace(QStringLiteral("{exampleCategoryJson}"), jsonString(example))
        .replace(QStringLiteral("{cashAccountNameJson}"), jsonString(Text::withoutLineBreaks(cashAccountName)))
        .replace(QStringLiteral("{makerName}"), QStringLiteral("Cofrelo"))
        .replace(QStringLiteral("{makerHandle}"), QStringLiteral("@cofreloapp"))
        .replace(QStringLiteral("{makerWeb}"), QStringLiteral("https://cofrelo.app"))
        .replace(QStringLiteral("{supportEmail}"), QStringLiteral("soporte@cofrelo.app"))
        .replace(QStringLiteral("{todayString}"), todayString)
        .replace(QStringLiteral("{langName}"), langName)
        .replace(QStringLiteral("{baseCurrencyCode}"), baseCurrencyCode);
    return out;
}

// Turns the model's short tags into tags with full ids and removes those that can't be resolved.
// The order counts: the tags are translated first, and what is left over is then deleted.
QString FinanceAIService::transformGeminiResponseWithEntityTags(const QString& reply, const SessionEntityRegistry& registry)
{
    QString text = reply;
    // The longest marker goes first. Removing "```plain" before "```plaintext" would leave the
    // word "text" in the answer.
    text.remove(QStringLiteral("```plaintext")).remove(QStringLiteral("```plain")).remove(QStringLiteral("```text"));
    text.replace(QStringLiteral("<br/>"), QStringLiteral("\n"), Qt::CaseInsensitive)
        .replace(QStringLiteral("<br />"), QStringLiteral("\n"), Qt::CaseInsensitive)
        .replace(QStringLiteral("<br>"), QStringLiteral("\n"), Qt::CaseInsensitive);
    text = Text::trimmed(text);

    const auto pass = [&text](const QRegularExpression& pattern, const std::function<QString(const QRegularExpressionMatch&)>& replacement) {
        QList<QRegularExpressionMatch> matches;
        for (auto it = pattern.globalMatch(text); it.hasNext();)
            matches.append(it.next());
        // Works from the last match to the first, because a replacement changes the text's length
        // and would shift the positions of the matches behind it.
        for (auto m = matches.crbegin(); m != matches.crend(); ++m)
            text.replace(m->capturedStart(), m->capturedLength(), replacement(*m));
    };
    static const QRegularExpression movement(QStringLiteral("(?i)\\[\\s*TX\\s*([0-9]+)\\s*\\]"));
    pass(movement, [&](const QRegularExpressionMatch& m) {
        // Spaces and lower case are tolerated: "[ tx 3 ]" is looked up as TX3. An unknown number
        // gives an empty replacement, so the tag vanishes. The blank lines set the translated tag
        // apart in a paragraph of its own.
        const auto id = registry.uuidForTransactionTag(QStringLiteral("TX") + m.captured(1));
        return id ? QStringLiteral("\n\n[TX:") + Text::uuidString(*id) + QStringLiteral("]\n\n") : QString();
    });
    static const QRegularExpression objective(QStringLiteral("(?i)\\[\\s*OBJ\\s*([0-9]+)(?:\\s*:\\s*([a-zA-Z]+))?\\s*\\]"));
    pass(objective, [&](const QRegularExpressionMatch& m) {
        const auto id = registry.uuidForObjectiveTag(QStringLiteral("OBJ") + m.captured(1));
        if (!id)
            return QString();
        // The start of an optional group is -1 when it took no part in the match. With a suffix
        // the tag keeps it in lower case, so [OBJ2:ABC] ends in ":abc" after the id.
        const QString suffix = m.capturedStart(2) >= 0 ? QStringLiteral(":") + m.captured(2).toLower() : QString();
        return QStringLiteral("\n\n[OBJ:") + Text::uuidString(*id) + suffix + QStringLiteral("]\n\n");
    });
    // Account tags have no translated form, so they are removed from the answer. The tags written
    // above survive these patterns, because a colon follows TX or OBJ there and the patterns
    // expect digits, or ACC with a number.
    static const QRegularExpression leftovers[] = {
        QRegularExpression(QStringLiteral("(?i)\\[\\s*TX\\s*:\\s*ACC\\s*[0-9]+\\s*\\]")),
        QRegularExpression(QStringLiteral("(?i)\\[\\s*ACC\\s*[0-9]+\\s*\\]")),
        QRegularExpression(QStringLiteral("(?i)\\[\\s*TX\\s*[0-9]+\\s*\\]")),
        QRegularExpression(QStringLiteral("(?i)\\[\\s*OBJ\\s*[0-9]+(?:\\s*:\\s*[a-zA-Z]+)?\\s*\\]")),
    };
    for (const QRegularExpression& pattern : leftovers)
        text.remove(pattern);
    return Text::trimmed(text);
}

QString FinanceAIService::compactFinancialContext(const QString& text, int maxChars)
{
    // The class covers the usual line ends and the Unicode separators. A CR LF pair gives an empty
    // piece between its two characters, which is dropped below.
    static const QRegularExpression newline(QStringLiteral("[\\x{000A}-\\x{000D}\\x{0085}\\x{2028}\\x{2029}]"));
    static const QRegularExpression edges(QStringLiteral("^[\\p{Zs}\\t]+|[\\p{Zs}\\t]+$"));
    QStringList kept;
    for (QString piece : text.split(newline)) {
        piece.remove(edges);
        // Blank lines and ruler lines of five or more equal signs carry no data. A heading that
        // starts with three of them is kept.
        if (!piece.isEmpty() && !piece.startsWith(QStringLiteral("=====")))
            kept.append(piece);
    }
    const QString joined = kept.join(QLatin1Char('\n'));
    if (Text::characterCount(joined) <= maxChars)
        return joined;
    // The cut text gets a marker so that the model can see something is missing. The marker comes
    // on top of maxChars, so the result may be slightly longer than the limit.
    return Text::prefixCharacters(joined, maxChars) + QStringLiteral("\n[...]");
}

// Strips an earlier message down to what a person would read: proposal blocks, record tags and raw
// JSON are removed. conversationText and the local titles use it, and both treat an empty result
// as nothing to quote.
QString FinanceAIService::cleanTextForPrompt(const QString& text)
{
    QString out = text;
    for (const char* label : { "```transaction_proposals", "```account_proposals", "```category_proposals",
             "```goal_proposals", "```budget_proposals" }) {
        const QString l = QString::fromLatin1(label);
        // Searches from the start again after each removal, since a message may hold several
        // blocks of one kind. A round removes the label it found, so the loop ends. A block that
        // is never closed takes the rest of the text with it.
        for (qsizetype at = out.indexOf(l); at >= 0; at = out.indexOf(l)) {
            const qsizetype close = out.indexOf(QStringLiteral("```"), at + l.size());
            out = close < 0 ? out.left(at) : out.left(at) + out.mid(close + 3);
            out = Text::trimmed(out);
        }
    }
    // Matches the long tags written by transformGeminiResponseWithEntityTags, with or without a
    // suffix. Short tags such as [TX3] have no colon and are not touched.
    static const QRegularExpression tag(QStringLiteral("(?i)\\[(?:TX|OBJ):[0-9a-fA-F-]+(?::[a-zA-Z]+)?\\]"));
    out.remove(tag);
    out = FinanceAIParser::stripAllRawJSON(out);
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    // Text without a single letter, such as leftover digits and punctuation, counts as empty.
    return letter.match(out).hasMatch() ? out : QString();
}

QString FinanceAIService::buildCategorySystemPrompt(AIConversationCategory category, const OrvikFinancialHealthReport* report,
    const QString& todayString)
{
    QString out = QStringLiteral("[Categoría: ") + rawValue(category) + QStringLiteral("]\n");
    // With a report, advice gets the report's own instructions plus a rules file and returns at
    // once, so {todayString} is not replaced on this path. Without one it goes on to the general
    // diagnosis file.
    if (category == AIConversationCategory::financialAdvisoryAndDiagnosis && report)
        return out + report->systemInstructions + resourceText(QStringLiteral("category-diagnosis-report-rules.txt"));
    QString name;
    switch (category) {
    case AIConversationCategory::alertEmergencySolution:
        name = QStringLiteral("category-alert.txt");
        break;
    case AIConversationCategory::appRegistrationOrAction:
        name = QStringLiteral("category-registration.txt");
        break;
    case AIConversationCategory::databaseSearch:
        name = QStringLiteral("category-search.txt");
        break;
    case AIConversationCategory::financialAdvisoryAndDiagnosis:
        name = QStringLiteral("category-diagnosis.txt");
        break;
    case AIConversationCategory::appUsageAndHelp:
        name = QStringLiteral("category-help.txt");
        break;
    }
    // If the file can't be read, the prompt still holds the category line.
    return out + resourceText(name).replace(QStringLiteral("{todayString}"), todayString);
}

QString FinanceAIService::cloudInspectionText(const OrvikFinancialHealthReport* report, int alertCount,
    const SessionEntityRegistry& registry)
{
    // Text for inspecting a cloud answer; sendToCloud stores it as the reply's debug context and
    // it is not sent to the model. Without a report its two fields read N/A.
    return QStringLiteral("ARQUITECTURA INTELIGENTE GEMINI FLASH (Cruce Integral de Datos):\n• Proveedor: Google Gemini (Gateway Cloudflare)\n• Liquidez Real: ")
        + (report ? report->realLiquidityBreakdown : QStringLiteral("N/A"))
        + QStringLiteral("\n• Compromisos Atómicos:\n  ")
        + (report ? report->atomicCommitmentsLines.join(QStringLiteral("\n  ")) : QStringLiteral("N/A"))
        + QStringLiteral("\n• Alertas Activas en Inicio: ")
        + QString::number(alertCount)
        + QStringLiteral("\n• Short-IDs Registrados:\n") + registry.debugSummary();
}

QString FinanceAIService::onDeviceInspectionText(const AutonomousAgentAnalysis& analysis,
    const OrvikFinancialHealthReport* report, const SessionEntityRegistry& registry)
{
    // The on-device counterpart. runLocalRoad builds it before the model is asked, so it shows the
    // registry as the agent left it at that point.
    QString out = QStringLiteral("ARQUITECTURA NEURO-SIMBÓLICA ") + AppIdentity::name().toUpper() + QStringLiteral(" (4,096 Token Guard):\n• Categoría Detectada (Fast Router): ")
        + rawValue(analysis.category) + QLatin1Char('\n');
    // Without a report these lines are left out altogether, whereas the cloud text prints N/A in
    // their place.
    if (report) {
        out += QStringLiteral("• Liquidez Real: ") + report->realLiquidityBreakdown + QLatin1Char('\n');
        out += QStringLiteral("• Recompensas (No líquidas): ") + report->rewardsBreakdown + QLatin1Char('\n');
        out += QStringLiteral("• Compromisos Atómicos:\n  ") + report->atomicCommitmentsLines.join(QStringLiteral("\n  ")) + QLatin1Char('\n');
        out += QStringLiteral("• Proyección Débito: ") + report->debitClosingProjection + QLatin1Char('\n');
        out += QStringLiteral("• Alertas Kerno:\n  ") + report->preVerifiedVerdicts.join(QStringLiteral("\n  ")) + QLatin1Char('\n');
    }
    if (!analysis.agentBrief.isEmpty())
        out += QStringLiteral("\n• Pre-Cálculo Kerno / Tools:\n") + analysis.agentBrief + QLatin1Char('\n');
    return out + QStringLiteral("\n• Short-IDs Registrados:\n") + registry.debugSummary();
}

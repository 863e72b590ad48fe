// The on-device model path of the assistant service: availability, tools and the two chains.
#include "Assistant/FinanceAIService.h"

#include <QRegularExpression>

#include "Assistant/EmergencyAdviceFallback.h"
#include "Assistant/OnDevice/GetAccountStatusTool.h"
#include "Assistant/OnDevice/GetMonthlyBreakdownTool.h"
#include "Assistant/OnDevice/GetObjectivesAndBudgetsTool.h"
#include "Assistant/OnDevice/SearchTransactionsTool.h"
#include "Assistant/SessionEntityRegistry.h"
#include "Language/ExchangeRateService.h"
#include "Language/NetworkMonitor.h"
#include "Platform/AppIdentity.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"

namespace {

// Also the base of two labels that replace the call's own: the repeat after missing assets and the
// computed emergency plan. It is built during static initialisation, so AppIdentity::name() must
// not rely on a namespace-scope object of another source file.
const QString localLabel = AppIdentity::name() + QStringLiteral(" IA (Modelo local)");

// The label is sampled when a call begins, so an answer that arrives after the connection changed
// still carries the earlier one.
QString connectivityLabel(const NetworkMonitor& network)
{
    return network.isConnected() ? AppIdentity::name() + QStringLiteral(" IA") : localLabel;
}

// Cuts at the last marker, so an earlier one quoted in the history does not win: a prompt ending
// in "Mensaje Actual del Usuario: hola " yields "hola". A prompt without the marker is its own
// message.
QString userMessageOf(const QString& prompt)
{
    static const QString marker = QStringLiteral("Mensaje Actual del Usuario: ");
    const qsizetype at = prompt.lastIndexOf(marker);
    return Text::trimmed(at < 0 ? prompt : prompt.mid(at + marker.size()));
}

// A reply needs one letter of any script or a code fence. "Sí" passes; an empty reply, "..." or
// "1,200.00" does not and costs a second attempt in AppleCall::start.
bool isUsableReply(const QString& reply)
{
    static const QRegularExpression letter(QStringLiteral("\\p{L}"), QRegularExpression::UseUnicodePropertiesOption);
    const QString trimmed = Text::trimmed(reply);
    return !trimmed.isEmpty() && (letter.match(trimmed).hasMatch() || trimmed.contains(QStringLiteral("```")));
}

// The chains test for this before they try again, so that a cancelled request is not sent once
// more in another form.
bool isCancellation(const LanguageModelError& error)
{
    return std::holds_alternative<CancellationError>(error);
}

LanguageModelError cancelled()
{
    return CancellationError { loc("La solicitud se canceló.") };
}

// What both chains keep for one call: the model, the stop token, the label and the handler.
template<typename Result> struct ChainRun {
    // Not owned. Callbacks keep the run alive after the starting function has returned, so the
    // model has to outlive the last of them.
    LanguageModel* model = nullptr;
    // Shared with the caller, who sets `cancelled` to stop the run. Null means the run cannot be
    // stopped.
    FinanceAIService::SharedRequestToken token;
    QString label;
    // Receives the single outcome of the call: a step either calls it or starts another attempt,
    // never both.
    std::function<void(Result)> done;

    void fail(LanguageModelError error) { done({ std::nullopt, label, std::move(error) }); }
    // Ends the call with a cancellation when its caller stopped it.
    bool stopped()
    {
        // True means that the failure has already been delivered, so the calling step must return
        // without reporting anything itself.
        if (token && token->cancelled) {
            fail(cancelled());
            return true;
        }
        return false;
    }
    // A new session, or the end of the call when none can be opened.
    std::shared_ptr<LanguageModelSession> open(const LanguageModelTools& tools, const std::optional<QString>& instructions)
    {
        // Each attempt passes through here, so a stop requested between two attempts ends the
        // chain before another session is opened.
        if (stopped())
            return nullptr;
        std::shared_ptr<LanguageModelSession> session = model->openSession(tools, instructions);
        // As with a stop, a null result has already been reported through fail(); the callers just
        // return.
        if (!session)
            fail(FinanceAIService::appleIntelligenceError(4));
        return session;
    }
};

// One run of callAppleIntelligence: what every step of its chain needs.
struct AppleCall : ChainRun<FinanceAIService::OnDeviceText>, std::enable_shared_from_this<AppleCall> {
    // The whole prompt, sent by the first attempt and by the repeat after missing assets. The
    // other attempts send only userMessage.
    QString prompt;
    QString userMessage;
    SharedAIContext context;
    std::optional<QString> systemPrompt;
    LanguageModelTools tools;
    // Null without a context. shortened() dereferences it only where the context is set, and the
    // service must outlive the run.
    const ExchangeRateService* rates = nullptr;

    // Takes the label as an argument because two outcomes do not use the one sampled at the start.
    void succeed(const QString& text, const QString& withLabel) { done({ text, withLabel, std::nullopt }); }
    template<typename Next> void request(const LanguageModelTools& withTools, const std::optional<QString>& instructions,
        const QString& text, double temperature, Next next)
    {
        std::shared_ptr<LanguageModelSession> session = open(withTools, instructions);
        if (!session)
            return;
        auto self = shared_from_this();
        // The callback holds the run and the session, since this function drops its own references
        // on return and the answer may come later.
        session->respond(text, GenerationOptions { temperature }, [self, session, next](TextResponse r) { next(r); });
    }

    // Sends the full prompt first. An unusable reply earns one more attempt with the user's
    // message alone, and that second text is accepted without the usability test, so the chain
    // cannot circle here. Errors of both attempts go to dispatch().
    void start()
    {
        auto self = shared_from_this();
        request(tools, systemPrompt, prompt, 0.25, [self](const TextResponse& r) {
            if (r.error)
                return self->dispatch(*r.error);
            if (isUsableReply(*r.content))
                return self->succeed(*r.content, self->label);
            // An absent system prompt becomes empty instructions here, while the first attempt
            // passes it on as absent.
            self->request(self->tools, self->systemPrompt.value_or(QString()), self->userMessage, 0.25, [self](const TextResponse& b) {
                if (b.error)
                    return self->dispatch(*b.error);
                self->succeed(*b.content, self->label);
            });
        });
    }

    // Chooses what follows a failed attempt, and the order of the tests matters. Cancellation
    // comes first so that nothing is retried after it. The context window test comes before the
    // kinds because it also judges by the error's text and can claim an error of another kind.
    void dispatch(const LanguageModelError& error)
    {
        if (isCancellation(error))
            return fail(error);
        // The model may report an ordinary error after the caller has stopped the run; the outcome
        // is then a cancellation, not that error.
        if (stopped())
            return;
        if (FinanceAIService::isContextWindowExceededError(error))
            return shortened();
        // Errors that are not generation errors reach the caller unchanged, with their own text.
        const auto* generation = std::get_if<GenerationError>(&error);
        if (!generation)
            return fail(error);
        if (generation->kind == GenerationError::Case::assetsUnavailable)
            return assetsRepeat();
        using Case = GenerationError::Case;
        // Pairs a kind with its position in the message table of appleIntelligenceError(), so both
        // must change together. rateLimited, for example, gives code 5. A kind that is not listed
        // is passed on as it came.
        static const std::pair<Case, int> codes[] = { { Case::rateLimited, 5 }, { Case::guardrailViolation, 6 },
            { Case::unsupportedLanguageOrLocale, 7 }, { Case::concurrentRequests, 10 }, { Case::refusal, 11 },
            { Case::unsupportedGuide, 12 }, { Case::decodingFailure, 13 } };
        for (const auto& [kind, code] : codes)
            if (kind == generation->kind)
                return fail(FinanceAIService::appleIntelligenceError(code));
        fail(error);
    }

    // Retries with the user's message in place of the whole prompt and compact instructions in
    // place of the system prompt, first with the tools and then without. These failures do not go
    // back to dispatch(), which could send them here again without end.
    void shortened()
    {
        // The compact request: the health report's instructions, or a fixed sentence without a context.
        const QString compact = context
            ? OrvikFinancialEngine::generateHealthReport(*context, rates->rates()).systemInstructions
            : QStringLiteral("Eres el analista financiero local de ") + AppIdentity::name() + QStringLiteral(". Usa exclusivamente las cifras oficiales proporcionadas.");
        auto self = shared_from_this();
        request(tools, compact, userMessage, 0.3, [self, compact](const TextResponse& c) {
            if (!c.error)
                return self->succeed(*c.content, self->label);
            if (isCancellation(*c.error))
                return self->fail(*c.error);
            // Dropping the tools makes the request smaller still; the instructions and the message
            // stay the same.
            self->request({}, compact, self->userMessage, 0.3, [self](const TextResponse& d) {
                if (!d.error)
                    return self->succeed(*d.content, self->label);
                if (isCancellation(*d.error))
                    return self->fail(*d.error);
                // The fallback below opens no session, so the check in open() would not notice a
                // stop made during the last attempt.
                if (self->stopped())
                    return;
                // The plan is computed here, never by a model.
                if (self->context && self->prompt.contains(QStringLiteral("ALERTA FINANCIERA")))
                    return self->succeed(buildEmergencyAdviceFallback(*self->context, *self->rates), localLabel);
                // Any failure of both compact attempts ends with code 8, the message about a
                // conversation that is too long, whatever the last error was.
                self->fail(FinanceAIService::appleIntelligenceError(8));
            });
        });
    }

    // Sends the same request once more. A second failure becomes code 9 unless it is a
    // cancellation, and it bypasses dispatch(), so assets that stay unavailable cannot cause a
    // loop.
    void assetsRepeat()
    {
        auto self = shared_from_this();
        request(tools, systemPrompt, prompt, 0.25, [self](const TextResponse& e) {
            if (!e.error)
                return self->succeed(*e.content, localLabel + QStringLiteral(" (sin nube)"));
            self->fail(isCancellation(*e.error) ? *e.error : FinanceAIService::appleIntelligenceError(9));
        });
    }
};

// One run of callNeuroSymbolicAssistant.
struct GuidedCall : ChainRun<FinanceAIService::OnDeviceOutput>, std::enable_shared_from_this<GuidedCall> {
    QString prompt;
    // The text of every attempt after the first; only the first sends `prompt`.
    QString singleTurn;
    QString instructions;
    LanguageModelTools tools;

    void succeed(OrvikAssistantOutput output) { done({ std::move(output), label, std::nullopt }); }
    // A guided attempt; the content becomes the reply, or its decoding error the failure.
    template<typename Next> void guided(const LanguageModelTools& withTools, const QString& text, Next onFailure)
    {
        std::shared_ptr<LanguageModelSession> session = open(withTools, instructions);
        if (!session)
            return;
        auto self = shared_from_this();
        // Schema and decoder are taken from the same type, so the shape asked for is the shape
        // that is read back.
        session->respond(text, Guided::schema<OrvikAssistantOutput>(), GenerationOptions { 0.2 },
            [self, session, onFailure](GuidedResponse r) {
                if (!r.error) {
                    GuidedDecoding<OrvikAssistantOutput> decoded = Guided::decode<OrvikAssistantOutput>(*r.content);
                    if (decoded.value)
                        return self->succeed(std::move(*decoded.value));
                    // A decoding failure is stored as if the model had reported it, so the lines
                    // below treat both kinds of failure alike.
                    r.error = *decoded.error;
                }
                // A cancellation ends the run here, so onFailure is called only for errors that
                // justify another attempt.
                if (isCancellation(*r.error))
                    return self->fail(*r.error);
                onFailure(*r.error);
            });
    }
    // A free-text attempt whose text is the reply with no tags; its failure ends the call.
    void plain(const LanguageModelTools& withTools)
    {
        std::shared_ptr<LanguageModelSession> session = open(withTools, instructions);
        if (!session)
            return;
        auto self = shared_from_this();
        session->respond(singleTurn, GenerationOptions { 0.2 }, [self, session](TextResponse r) {
            // The error goes out as it came; this chain does not translate kinds into numbered
            // codes as AppleCall::dispatch() does.
            if (r.error)
                return self->fail(*r.error);
            self->succeed(OrvikAssistantOutput { *r.content, {}, {} });
        });
    }

    // A failure unrelated to the context window goes straight to free text with the tools, two
    // attempts in all. After a window failure the request shrinks step by step: the single-turn
    // prompt with tools, the same without tools, then free text without tools, four attempts at
    // most.
    void start()
    {
        auto self = shared_from_this();
        guided(tools, prompt, [self](const LanguageModelError& a) {
            if (!FinanceAIService::isContextWindowExceededError(a))
                return self->plain(self->tools);
            self->guided(self->tools, self->singleTurn, [self](const LanguageModelError&) {
                // The errors of these inner steps are not examined: anything but a cancellation
                // moves on to the next smaller request.
                self->guided({}, self->singleTurn, [self](const LanguageModelError&) { self->plain({}); });
            });
        });
    }
};

} // namespace

bool FinanceAIService::isAppleIntelligenceAvailable() const
{
    // Decides the route in callNeuroSymbolicAssistant(): guided answers when true, the plain text
    // chain when false.
    return m_model->hasBackEnd() && m_model->availability() == LanguageModel::Availability::available;
}

// The tools read their figures from the context, so without one the list is empty whatever was
// selected.
LanguageModelTools FinanceAIService::buildOnDeviceTools(const SharedAIContext& context,
    const std::shared_ptr<SessionEntityRegistry>& registry, const std::optional<QStringList>& selectedToolNames) const
{
    if (!context)
        return {};
    // One scope serves all the tools, so the tags they register land in the same registry and
    // their amounts use the same rates.
    const AssistantToolScope scope = AssistantToolScope::make(context, registry, exchangeRates().rates());
    const LanguageModelTools all { std::make_shared<const SearchTransactionsTool>(scope),
        std::make_shared<const GetAccountStatusTool>(scope), std::make_shared<const GetObjectivesAndBudgetsTool>(scope),
        std::make_shared<const GetMonthlyBreakdownTool>(scope) };
    // An absent selection and an empty one both mean no restriction. Asking for no tools takes the
    // explicit name tested next.
    if (!selectedToolNames || selectedToolNames->isEmpty())
        return all;
    // This name wins over any others in the selection.
    if (selectedToolNames->contains(QStringLiteral("NoToolsNeeded")))
        return {};
    LanguageModelTools kept;
    for (const auto& tool : all)
        if (selectedToolNames->contains(tool->name()))
            kept.append(tool);
    // Unknown names are ignored, and a selection made up only of unknown names falls back to the
    // full list rather than to none.
    return kept.isEmpty() ? all : kept;
}

bool FinanceAIService::isContextWindowExceededError(const LanguageModelError& error)
{
    // The kind settles the matter when it is present; only other errors are judged by their
    // wording.
    if (const auto* g = std::get_if<GenerationError>(&error); g && g->kind == GenerationError::Case::exceededContextWindowSize)
        return true;
    // Compared with lower-cased, normalised text, so a new marker must be written in lower case.
    // One marker found anywhere in the description is enough.
    static const char16_t* const markers[] = { u"context", u"exceeded", u"transcript", u"window", u"too long", u"token", u"4096",
        u"8192", u"límite", u"limite", u"superado" };
    const QString text = Text::normalized(Text::lowercased(describe(error)));
    return std::any_of(std::begin(markers), std::end(markers),
        [&text](const char16_t* m) { return text.contains(QString::fromUtf16(m)); });
}

// The code is both the error's number and the position of its message. Inserting a message in the
// middle would shift the codes used by the chains and the limit of 4 in sideTaskError(); new ones
// belong at the end, with the clamp raised.
DomainError FinanceAIService::appleIntelligenceError(int code)
{
    // Said in this computer's terms: the local model is the one this build would run on this
    // machine (none, here; see the README).
    static const char* const messages[] = {
        "El modelo de lenguaje del dispositivo no está disponible en este equipo.",
        "El modelo de lenguaje local no funciona en este equipo.",
        "El modelo de lenguaje local no está activado en este equipo.",
        "El modelo de lenguaje local todavía se está preparando en este equipo.",
        "El modelo de lenguaje local no está disponible por ahora.",
        "Has alcanzado el límite de uso del modelo local por ahora. Inténtalo en unos momentos.",
        "El modelo local no procesó este contenido por sus reglas de seguridad.",
        "El modelo local no admite este idioma.",
        "El historial de la conversación es demasiado largo. Intenta iniciar un nuevo chat o hacer una pregunta más breve.",
        "El modelo de lenguaje local no está disponible en este momento.",
        "Hay demasiadas solicitudes en proceso. Espera un momento e inténtalo de nuevo.",
        "El modelo local rechazó procesar esta solicitud.",
        "Formato de solicitud no admitido por el modelo local.",
        "El modelo local no pudo procesar la respuesta. Inténtalo de nuevo.",
    };
    // Keeps the array access in range: -1 becomes 0 and 20 becomes 13. The clamped value is also
    // the code that is returned.
    const int index = std::clamp(code, 0, 13);
    const QString message = index == 0 ? noOnDeviceModelMessage() : index == 8 ? loc(messages[8]) : QString::fromUtf8(messages[index]);
    return { appleIntelligenceDomain(), index, message };
}

void FinanceAIService::callAppleIntelligence(const QString& prompt, const SharedAIContext& context,
    const std::optional<QString>& systemPrompt, const std::optional<QStringList>& selectedToolNames,
    std::shared_ptr<SessionEntityRegistry> registry, SharedRequestToken token, std::function<void(OnDeviceText)> done)
{
    auto call = std::make_shared<AppleCall>();
    // Label and handler are set before anything else because fail() uses both, and the next check
    // can already fail.
    call->label = connectivityLabel(network());
    call->done = std::move(done);
    if (!m_model->hasBackEnd())
        return call->fail(appleIntelligenceError(0));
    // The tools write their tags into the registry without a null check, so a call without one
    // gets its own.
    if (!registry)
        registry = std::make_shared<SessionEntityRegistry>();
    call->model = m_model;
    call->prompt = prompt;
    call->userMessage = userMessageOf(prompt);
    call->context = context;
    call->systemPrompt = systemPrompt;
    // Read only for a context's figures.
    call->rates = context ? &exchangeRates() : nullptr;
    call->tools = buildOnDeviceTools(context, registry, selectedToolNames);
    call->token = std::move(token);
    // Only an available model starts the chain; the other states end the call at once with their
    // own code.
    switch (m_model->availability()) {
    case LanguageModel::Availability::available:
        return call->start();
    case LanguageModel::Availability::deviceNotEligible:
        return call->fail(appleIntelligenceError(1));
    case LanguageModel::Availability::appleIntelligenceNotEnabled:
        return call->fail(appleIntelligenceError(2));
    case LanguageModel::Availability::modelNotReady:
        return call->fail(appleIntelligenceError(3));
    // Shares code 4 with a session that could not be opened.
    case LanguageModel::Availability::otherReason:
        break;
    }
    call->fail(appleIntelligenceError(4));
}

void FinanceAIService::callNeuroSymbolicAssistant(const QString& prompt, const QString& singleTurnFallbackPrompt,
    const QString& systemInstructions, const SharedAIContext& context, std::shared_ptr<SessionEntityRegistry> registry,
    const std::optional<QStringList>& selectedToolNames, SharedRequestToken token, std::function<void(OnDeviceOutput)> done)
{
    const QString label = connectivityLabel(network());
    // Without a usable model the text chain takes over. It reports the precise reason by code, and
    // should it still produce text, that text becomes an output without tags under the label the
    // chain chose.
    if (!isAppleIntelligenceAvailable()) {
        callAppleIntelligence(singleTurnFallbackPrompt, context, systemInstructions, selectedToolNames, std::move(registry),
            std::move(token), [done = std::move(done)](OnDeviceText r) {
                if (r.error)
                    return done({ std::nullopt, r.modelLabel, r.error });
                done({ OrvikAssistantOutput { *r.text, {}, {} }, r.modelLabel, std::nullopt });
            });
        return;
    }
    auto call = std::make_shared<GuidedCall>();
    call->model = m_model;
    call->prompt = prompt;
    call->singleTurn = singleTurnFallbackPrompt;
    call->instructions = systemInstructions;
    // No registry is created on this route, so the caller must supply one whenever there is a
    // context.
    call->tools = buildOnDeviceTools(context, registry, selectedToolNames);
    call->token = std::move(token);
    call->label = label;
    call->done = std::move(done);
    call->start();
}

// Without a context there are no tools and no computed fallback, and without a token the call
// cannot be stopped.
void FinanceAIService::callOnDeviceBare(const QString& prompt, std::function<void(OnDeviceText)> done)
{
    callAppleIntelligence(prompt, nullptr, std::nullopt, std::nullopt, nullptr, nullptr, std::move(done));
}

// Codes 0 to 4 say that the model cannot run at all, and the caller's own text replaces them: code
// 3 gives whenUnusable, code 5 its description. The domain is compared first because the same
// numbers may mean something else in another domain.
QString FinanceAIService::sideTaskError(const LanguageModelError& error, const QString& whenUnusable)
{
    const auto* domain = std::get_if<DomainError>(&error);
    if (domain && domain->domain == appleIntelligenceDomain() && domain->code <= 4)
        return whenUnusable;
    return describe(error);
}

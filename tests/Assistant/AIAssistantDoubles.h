#pragma once

#include <deque>

#include "Assistant/AIChatService.h"
#include "Assistant/Cloud/CloudModelClient.h"
#include "Models/AIChatMessage.h"
#include "Platform/CredentialStore.h"
#include "Platform/LanguageModelSession.h"

// The keyring of the machine cannot run in tests: a map that can refuse.
class MemoryKeyring : public CredentialBackend {
public:
    QHash<QString, QString> values;
    // When false, reads report an unavailable store and writes fail, while the stored values stay
    // as they were.
    bool available = true;
    // When false, writes fail but reads go on working, as with a store that is open yet refuses
    // changes.
    bool confirmsWrites = true;
    // Counts attempts, including those made while the store is unavailable, so a test can tell
    // whether a value was cached or asked for again.
    int reads = 0;
    ReadResult read(const QString& key) override
    {
        ++reads;
        if (!available)
            return { Status::unavailable, {} };
        // A missing key and an unavailable store are different answers, and callers may have to
        // treat them differently.
        return values.contains(key) ? ReadResult { Status::found, values.value(key) } : ReadResult { Status::notFound, {} };
    }
    bool write(const QString& key, const QString& value) override
    {
        // A refused write leaves any earlier value under the key untouched.
        if (!available || !confirmsWrites)
            return false;
        values.insert(key, value);
        return true;
    }
};

// A cloud client that records each request and answers from a script, at once.
class ScriptedCloudClient : public CloudModelClient {
public:
    bool configured = true;
    QString model = QStringLiteral("gemini-3.5-flash-lite");
    // Used from the front, one per message. Once it runs dry, messages get a plain "ok" reply, so
    // a test that does not care about the text need not fill it.
    std::deque<Reply> replies;
    // The answer to title requests; unset, the callback receives no title.
    std::optional<QString> title;
    struct Request {
        QStringList historyTexts;
        QString newMessage;
        QString systemPrompt;
        std::optional<QString> preferredModel;
    };
    QList<Request> requests;
    QList<QPair<QString, QString>> titleRequests;

    bool isConfigured() const override { return configured; }
    QString defaultModel() const override { return QStringLiteral("gemini-3.5-flash-lite"); }
    QString modelName() const override { return model; }
    QString modelDisplayName() const override { return QStringLiteral("Google Gemini (3.5 Flash-Lite)"); }
    void sendChatMessage(const QList<AIChatMessage*>& history, const QString& newMessage, const QString& systemPrompt,
        const std::optional<AIContextData>&, const std::optional<QString>& preferredModel, const QUuid&,
        std::function<void(Reply)> done) override
    {
        // The texts are copied now because the history holds pointers to messages that may change
        // or go away before the test looks at the record.
        QStringList texts;
        for (const AIChatMessage* m : history)
            texts.append(m->text);
        requests.append({ texts, newMessage, systemPrompt, preferredModel });
        Reply reply = replies.empty() ? Reply { QStringLiteral("ok"), QStringLiteral("label"), std::nullopt } : replies.front();
        // The reply leaves the queue before the callback runs, so a message sent from inside that
        // callback takes the next one and not the same one again.
        if (!replies.empty())
            replies.pop_front();
        done(reply);
    }
    QList<QUuid> cancelledRequests;
    // Only noted. The reply has already been delivered by the time a caller can cancel.
    void cancelChatMessage(const QUuid& requestId) override { cancelledRequests.append(requestId); }
    void generateChatTitle(const QString& userPrompt, const QString& aiResponse, std::function<void(std::optional<QString>)> done) override
    {
        titleRequests.append({ userPrompt, aiResponse });
        done(title);
    }
    // The summaries sent for a written analysis; answered with `analysis`, a refusal when unset.
    QStringList analysisRequests;
    std::optional<Reply> analysis;
    void analyzeFinances(const QString& summaryText, std::function<void(Reply)> done) override
    {
        analysisRequests.append(summaryText);
        done(analysis ? *analysis : Reply { {}, {}, QStringLiteral("no") });
    }
    // A ticket or statement that is set is handed back as the result; while unset, the same
    // request reports documentFailure. The file and the lists passed in are neither read nor
    // recorded.
    std::optional<ParsedTicketResult> ticket;
    std::optional<ParsedStatementResult> statement;
    Failure documentFailure { QStringLiteral("Scripted"), 1, QStringLiteral("sin respuesta") };
    void parseTicket(const QString&, const QStringList&, const QStringList&, std::function<void(Outcome<ParsedTicketResult>)> done) override
    {
        done(ticket ? Outcome<ParsedTicketResult> { ticket, std::nullopt } : Outcome<ParsedTicketResult> { std::nullopt, documentFailure });
    }
    void parseStatement(const QString&, const QStringList&, const QStringList&, std::function<void(Outcome<ParsedStatementResult>)> done) override
    {
        done(statement ? Outcome<ParsedStatementResult> { statement, std::nullopt } : Outcome<ParsedStatementResult> { std::nullopt, documentFailure });
    }
};

// An on-device model that plays a script: each request takes the next step, which may first
// call tools of its session (as the model would while the request waits), then answers with
// text, guided content or an error. An empty script answers with a refusal.
class ScriptedLanguageModel : public LanguageModel {
public:
    struct ToolCall {
        QString toolName;
        OrderedJson arguments;
    };
    // The session looks at the error first, then at the field that fits the kind of request. The
    // static helpers below fill one of the three; tool calls are added to the step by the test.
    struct Step {
        std::optional<QString> text;
        std::optional<OrderedJson> content;
        std::optional<LanguageModelError> error;
        QList<ToolCall> toolCalls;
    };
    struct Request {
        QString prompt;
        std::optional<QString> instructions;
        std::optional<double> temperature;
        QStringList toolNames;
        bool guided = false;
    };
    static Step says(const QString& text) { return { text, std::nullopt, std::nullopt, {} }; }
    static Step gives(OrderedJson content) { return { std::nullopt, std::move(content), std::nullopt, {} }; }
    static Step fails(LanguageModelError error) { return { std::nullopt, std::nullopt, std::move(error), {} }; }
    // Shorthand for a generation error, wrapped so that it goes through the general overload
    // above.
    static Step fails(GenerationError::Case kind, const QString& description = QStringLiteral("generation failed"))
    {
        return fails(GenerationError { kind, description });
    }

    bool backEnd = true;
    Availability state = Availability::available;
    std::deque<Step> steps;
    QList<Request> requests;
    // What the tools handed back, in call order (an error's message for a failed call).
    QStringList toolOutputs;
    // Runs inside every request before it answers (a test cancels here).
    std::function<void()> whileWaiting;

    bool hasBackEnd() const override { return backEnd; }
    Availability availability() const override { return state; }
    // The session keeps a reference to this model and takes its steps from the same script, so the
    // model has to outlive its sessions. Several sessions share one queue in the order in which
    // they ask.
    std::unique_ptr<LanguageModelSession> openSession(const LanguageModelTools& tools, const std::optional<QString>& instructions) override
    {
        return std::make_unique<Session>(*this, tools, instructions);
    }

private:
    class Session : public LanguageModelSession {
    public:
        Session(ScriptedLanguageModel& model, LanguageModelTools tools, std::optional<QString> instructions)
            : m_model(model), m_tools(std::move(tools)), m_instructions(std::move(instructions))
        {
        }
        void respond(const QString& prompt, const GenerationOptions& options, std::function<void(TextResponse)> done) override
        {
            const Step step = m_model.play(prompt, options, false, m_tools, m_instructions);
            if (step.error)
                return done({ std::nullopt, step.error });
            // A step that holds guided content but no text answers a text request with an empty
            // string, not with an error.
            done({ step.text.value_or(QString()), std::nullopt });
        }
        // The schema is not checked against the scripted content, so a test can hand back content
        // that does not fit it. A step without content yields an empty object.
        void respond(const QString& prompt, const GenerationSchema&, const GenerationOptions& options,
            std::function<void(GuidedResponse)> done) override
        {
            const Step step = m_model.play(prompt, options, true, m_tools, m_instructions);
            if (step.error)
                return done({ std::nullopt, step.error });
            done({ GeneratedContent { step.content.value_or(OrderedJson::object()), std::nullopt }, std::nullopt });
        }

    private:
        ScriptedLanguageModel& m_model;
        LanguageModelTools m_tools;
        std::optional<QString> m_instructions;
    };

    // The request is recorded first, then the step is taken from the script, its tools run, the
    // waiting hook runs, and last the step goes back to the session. The order lets the hook see
    // both the recorded request and the tool outputs.
    Step play(const QString& prompt, const GenerationOptions& options, bool guided, const LanguageModelTools& tools,
        const std::optional<QString>& instructions)
    {
        Request request { prompt, instructions, options.temperature, {}, guided };
        for (const auto& tool : tools)
            request.toolNames.append(tool->name());
        requests.append(request);
        // The refusal makes a request that the test did not foresee show up as an error instead of
        // hanging.
        Step step = steps.empty() ? fails(GenerationError::Case::refusal, QStringLiteral("sin guion")) : steps.front();
        if (!steps.empty())
            steps.pop_front();
        for (const ToolCall& call : step.toolCalls) {
            for (const auto& tool : tools) {
                // Tools are matched by exact name among those the session was opened with; a call
                // to a name not offered leaves no output.
                if (tool->name() != call.toolName)
                    continue;
                const ToolOutput output = tool->call(GeneratedContent { call.arguments, std::nullopt });
                toolOutputs.append(output.text ? *output.text : output.error->message);
                if (output.error)
                    step = fails(*output.error);
            }
        }
        // An unset std::function throws when called, hence the check. The step was chosen before,
        // so changes that the hook makes to the script affect later requests.
        if (whileWaiting)
            whileWaiting();
        return step;
    }
};

// An assistant service whose requests wait until the test answers them.
class ScriptedChatService : public AIChatService {
public:
    struct Pending {
        QStringList historyTexts;
        QString prompt;
        QUuid requestId;
        // Kept after use: answering does not remove the entry, so the indexes a test uses stay
        // valid as more messages arrive.
        std::function<void(AIChatResult)> done;
    };
    QList<Pending> pending;
    QList<QUuid> cancelledRequests;
    QList<QPair<QString, QString>> titleRequests;
    std::optional<QString> title;

    void sendChatMessage(const QList<AIChatMessage*>& history, const QString& newMessage, const std::optional<AIContextData>&,
        const QUuid& requestId, std::function<void(AIChatResult)> done) override
    {
        QStringList texts;
        for (const AIChatMessage* m : history)
            texts.append(m->text);
        pending.append({ texts, newMessage, requestId, std::move(done) });
    }
    // Leaves the entry in the pending list and does not run its callback, so a test can still
    // answer late and check that the late reply is ignored.
    void cancelChatMessage(const QUuid& requestId) override { cancelledRequests.append(requestId); }
    void generateChatTitle(const QString& userPrompt, const QString& aiResponse, std::function<void(std::optional<QString>)> done) override
    {
        titleRequests.append({ userPrompt, aiResponse });
        done(title);
    }
    // The index must name a message already sent, counted from 0 in sending order. The callback
    // runs before this returns.
    void answer(int index, const QString& text)
    {
        pending[index].done(AIChatResult::reply({ text, QStringLiteral("Modelo"), QStringLiteral("p"), QStringLiteral("s"),
            QStringLiteral("c"), {}, {} }));
    }
    void fail(int index, const QString& text) { pending[index].done(AIChatResult::failure(text)); }
};

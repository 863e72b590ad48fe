/*
 * Stands in for the keyring, the cloud client, the on-device model and the chat service, so that
 * tests set the answers and read back what was asked. A test fills the public fields first, runs
 * the code that takes the interface, then inspects the recorded requests. The cloud client and the
 * on-device model call the callback before the call returns. The chat service instead keeps each
 * chat callback in a list until the test calls answer or fail, which lets a test look at the state
 * in between.
 */
#pragma once

#include <deque>

#include "Managers/AIChatService.h"
#include "Managers/CloudModelClient.h"
#include "Models/AIChatMessage.h"
#include "Platform/CredentialStore.h"
#include "Platform/LanguageModelSession.h"

// The keyring of the machine cannot run in tests: a map that can refuse.
class MemoryKeyring : public CredentialBackend {
public:
    QHash<QString, QString> values;
    bool available = true;
    bool confirmsWrites = true;
    int reads = 0;
    ReadResult read(const QString& key) override
    {
        // Counted before the availability check, so a refused read is counted too.
        ++reads;
        if (!available)
            return { Status::unavailable, {} };
        // The key is looked up with contains, so a stored empty string is still found and not
        // taken for a missing entry.
        return values.contains(key) ? ReadResult { Status::found, values.value(key) } : ReadResult { Status::notFound, {} };
    }
    bool write(const QString& key, const QString& value) override
    {
        // With confirmsWrites off the map stays unchanged and the caller gets false, while reads
        // go on working. With available off both directions fail.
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
    std::deque<Reply> replies;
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
        QStringList texts;
        for (const AIChatMessage* m : history)
            texts.append(m->text);
        requests.append({ texts, newMessage, systemPrompt, preferredModel });
        // The reply is copied out of the queue and removed before the callback runs, so a callback
        // that sends again gets the next scripted reply. An empty queue gives the same successful
        // "ok" each time.
        Reply reply = replies.empty() ? Reply { QStringLiteral("ok"), QStringLiteral("label"), std::nullopt } : replies.front();
        if (!replies.empty())
            replies.pop_front();
        done(reply);
    }
    QList<QUuid> cancelledRequests;
    // Only the id is noted. The reply has already been delivered, as sendChatMessage calls done
    // before it returns.
    void cancelChatMessage(const QUuid& requestId) override { cancelledRequests.append(requestId); }
    void generateChatTitle(const QString& userPrompt, const QString& aiResponse, std::function<void(std::optional<QString>)> done) override
    {
        titleRequests.append({ userPrompt, aiResponse });
        done(title);
    }
    void analyzeFinances(const QString&, std::function<void(Reply)> done) override { done({ {}, {}, QStringLiteral("no") }); }
    std::optional<ParsedTicketResult> ticket;
    std::optional<ParsedStatementResult> statement;
    // Handed out by both document parsers as long as their scripted result is unset.
    Failure documentFailure { QStringLiteral("Scripted"), 1, QStringLiteral("sin respuesta") };
    void parseTicket(const QString&, const QStringList&, const QStringList&, std::function<void(Outcome<ParsedTicketResult>)> done) override
    {
        // The outcome carries either the value or the failure, never both. The ticket is not used
        // up, so repeated calls give the same one.
        done(ticket ? Outcome<ParsedTicketResult> { ticket, std::nullopt } : Outcome<ParsedTicketResult> { std::nullopt, documentFailure });
    }
    void parseStatement(const QString&, const QStringList&, const QStringList&, std::function<void(Outcome<ParsedStatementResult>)> done) override
    {
        done(statement ? Outcome<ParsedStatementResult> { statement, std::nullopt } : Outcome<ParsedStatementResult> { std::nullopt, documentFailure });
    }
};

// An on-device model that answers from a script.
class ScriptedLanguageModel : public LanguageModelSession {
public:
    std::deque<Reply> replies;
    QList<QPair<QString, QString>> prompts; // prompt, instructions
    bool isAvailable() const override { return true; }
    void respond(const QString& prompt, const QString& instructions, Handler done) override
    {
        prompts.append({ prompt, instructions });
        // Unlike the cloud client, an empty queue here answers with the third member set and the
        // first two empty, so a test must script each successful reply it needs.
        Reply reply = replies.empty() ? Reply { {}, {}, QStringLiteral("sin guion") } : replies.front();
        if (!replies.empty())
            replies.pop_front();
        done(reply);
    }
};

// An assistant service whose requests wait until the test answers them.
class ScriptedChatService : public AIChatService {
public:
    // One chat request that waits. Entries are not removed when answered or cancelled, so an index
    // is the position of the send: the second request stays at 1 even after the first was
    // answered.
    struct Pending {
        QStringList historyTexts;
        QString prompt;
        QUuid requestId;
        std::function<void(AIChatResult)> done;
    };
    QList<Pending> pending;
    QList<QUuid> cancelledRequests;
    QList<QPair<QString, QString>> titleRequests;
    std::optional<QString> title;

    void sendChatMessage(const QList<AIChatMessage*>& history, const QString& newMessage, const std::optional<AIContextData>&,
        const QUuid& requestId, std::function<void(AIChatResult)> done) override
    {
        // The texts are copied at the time of the call, so later changes to the message objects do
        // not alter what was recorded.
        QStringList texts;
        for (const AIChatMessage* m : history)
            texts.append(m->text);
        pending.append({ texts, newMessage, requestId, std::move(done) });
    }
    // The request stays in pending, so a test can still answer it after the cancel and see how a
    // late answer is treated.
    void cancelChatMessage(const QUuid& requestId) override { cancelledRequests.append(requestId); }
    void generateChatTitle(const QString& userPrompt, const QString& aiResponse, std::function<void(std::optional<QString>)> done) override
    {
        titleRequests.append({ userPrompt, aiResponse });
        // Titles are answered at once, even while chat requests wait.
        done(title);
    }
    // The index must be that of a request already sent, as the list is not checked for range.
    void answer(int index, const QString& text)
    {
        pending[index].done(AIChatResult::reply({ text, QStringLiteral("Modelo"), QStringLiteral("p"), QStringLiteral("s"),
            QStringLiteral("c"), {}, {} }));
    }
    void fail(int index, const QString& text) { pending[index].done(AIChatResult::failure(text)); }
};

#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "Assistant/AIContextData.h"
#include "Models/ParsedStatementResult.h"
#include "Models/ParsedTicketResult.h"

class AIChatMessage;

// The cloud language model client as the assistant service reaches it. Every operation
// answers through its handler on the main thread, exactly once.
class CloudModelClient {
public:
    struct Reply {
        QString text;
        QString modelLabel;
        // The client's user-facing error description when the request failed.
        std::optional<QString> error;
    };

    // Why a document reading failed: error domain, code and the user-facing description.
    struct Failure {
        QString domain;
        int code = 0;
        QString message;
    };
    // Exactly one of the two is set.
    template<typename T> struct Outcome {
        std::optional<T> value;
        std::optional<Failure> failure;
    };

    virtual ~CloudModelClient() = default;

    // True once the user or the deployment gave the client somewhere to send requests.
    virtual bool isConfigured() const = 0;
    virtual QString defaultModel() const = 0;
    // The effective model id.
    virtual QString modelName() const = 0;
    virtual QString modelDisplayName() const = 0;

    // `requestId` names the request for `cancelChatMessage`; a null id cannot be cancelled.
    virtual void sendChatMessage(const QList<AIChatMessage*>& history, const QString& newMessage,
        const QString& systemPrompt, const std::optional<AIContextData>& context,
        const std::optional<QString>& preferredModel, const QUuid& requestId, std::function<void(Reply)> done) = 0;
    // Aborts the chat request sent under `requestId` (also during its pause before a repeat);
    // its handler gets the cancelled failure. Harmless once the request ended.
    virtual void cancelChatMessage(const QUuid& requestId) = 0;
    // Never fails: no title on any trouble.
    virtual void generateChatTitle(const QString& userPrompt, const QString& aiResponse,
        std::function<void(std::optional<QString>)> done) = 0;
    virtual void analyzeFinances(const QString& summaryText, std::function<void(Reply)> done) = 0;
    // The cloud model's reading of a receipt's or a statement's recognised text; the two name
    // lists are suggestions for the model.
    virtual void parseTicket(const QString& extractedText, const QStringList& existingCategories,
        const QStringList& existingAccounts, std::function<void(Outcome<ParsedTicketResult>)> done) = 0;
    virtual void parseStatement(const QString& extractedText, const QStringList& existingCategories,
        const QStringList& existingAccounts, std::function<void(Outcome<ParsedStatementResult>)> done) = 0;
};

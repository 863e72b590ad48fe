#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include "Managers/AIContextData.h"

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

    virtual ~CloudModelClient() = default;

    // True once the user or the deployment gave the client somewhere to send requests.
    virtual bool isConfigured() const = 0;
    virtual QString defaultModel() const = 0;
    // The effective model id.
    virtual QString modelName() const = 0;
    virtual QString modelDisplayName() const = 0;

    virtual void sendChatMessage(const QList<AIChatMessage*>& history, const QString& newMessage,
        const QString& systemPrompt, const std::optional<AIContextData>& context,
        const std::optional<QString>& preferredModel, std::function<void(Reply)> done) = 0;
    // Never fails: no title on any trouble.
    virtual void generateChatTitle(const QString& userPrompt, const QString& aiResponse,
        std::function<void(std::optional<QString>)> done) = 0;
    virtual void analyzeFinances(const QString& summaryText, std::function<void(Reply)> done) = 0;
};

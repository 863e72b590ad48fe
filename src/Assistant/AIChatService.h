#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QUuid>

#include "Assistant/AIContextData.h"

class AIChatMessage;

// The outcome of one assistant request: a reply, or the user-facing error text.
struct AIChatResult {
    std::optional<AIChatResponse> response;
    QString errorText;

    static AIChatResult reply(AIChatResponse response) { return { std::move(response), {} }; }
    static AIChatResult failure(const QString& text) { return { std::nullopt, text }; }
};

// What the generation tasks ask of the assistant service. Handlers run on the main thread,
// exactly once, possibly before the call returns.
class AIChatService {
public:
    virtual ~AIChatService() = default;
    // `requestId` names the request for `cancelChatMessage`; a null id cannot be cancelled.
    virtual void sendChatMessage(const QList<AIChatMessage*>& history, const QString& newMessage,
        const std::optional<AIContextData>& context, const QUuid& requestId, std::function<void(AIChatResult)> done) = 0;
    // Stops the request sent under `requestId` as far as it can be stopped (a cloud request is
    // aborted, its handler then gets a failure); harmless once the request ended.
    virtual void cancelChatMessage(const QUuid& requestId) = 0;
    // Never fails: no title when none can be made.
    virtual void generateChatTitle(const QString& userPrompt, const QString& aiResponse,
        std::function<void(std::optional<QString>)> done) = 0;
};

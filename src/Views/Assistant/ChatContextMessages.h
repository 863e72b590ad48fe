#pragma once

#include <optional>

#include <QPointer>
#include <QString>
#include <QStringList>

#include "Platform/Date.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Styling/ServicesLookup.h"

class AIChatSession;

// The hidden context message of a conversation: the financial context text the model reads,
// its digest, and the message appended when the digest differs from the conversation's last.
// The text is built again only when it could have changed: after a store change (other than
// the chat's own records), a new exchange rate or language, another base currency, a new day,
// or once the clock reaches a date of a stored movement or of one of the month's occurrences.
class ChatContextMessages {
public:
    ChatContextMessages(const EngineHandle& engine, ModelContext* context);

    QString financialContextText();
    // Appends the context message when the text changed since the last one; no save.
    bool checkAndInject(AIChatSession& session);
    // Records of these types changed in the store.
    void storeChanged(const QStringList& entityNames);
    // Something outside the store that the text reads changed.
    void invalidate() { m_cache.reset(); }

private:
    struct Cached {
        QString text;
        QString hash;
        QString currency;
        Date validUntil;
    };
    const Cached& current();
    Cached build(const QString& currency) const;

    const EngineHandle& m_engine;
    QPointer<ModelContext> m_context;
    std::optional<Cached> m_cache;
};

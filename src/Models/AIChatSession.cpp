/*
 * Implements the conversation record and its access to the messages it owns through the "messages"
 * relationship. Changes to the message list go straight to that relationship and leave updatedAt
 * alone, so effectiveLastModified also looks at the message dates.
 */
#include "Models/AIChatSession.h"

#include "Models/AIChatMessage.h"

AIChatSession::AIChatSession() = default;

AIChatSession::AIChatSession(const QString& title_, Date createdAt_, Date updatedAt_)
{
    title = title_;
    createdAt = createdAt_;
    updatedAt = updatedAt_;
}

const EntityDescriptor& AIChatSession::entityDescriptor()
{
    using S = AIChatSession;
    static const auto entity = EntityBuilder<S>("AIChatSession")
                                   COFRELO_AI_CHAT_SESSION_FIELDS(COFRELO_DESCRIBE_FIELD, COFRELO_DESCRIBE_LINK)
                                       .toMany("messages", &S::messages, "session", DeleteRule::cascade)
                                       .build();
    return *entity;
}

QList<AIChatMessage*> AIChatSession::safeMessages() const
{
    return messages.items();
}

void AIChatSession::setSafeMessages(const QList<AIChatMessage*>& list)
{
    messages.replace(list);
}

void AIChatSession::appendMessage(AIChatMessage* message)
{
    messages.append(message);
}

// Scans every message because the relationship promises no order. With updatedAt at 10:00 and
// messages at 09:00 and 10:05 the result is 10:05; with no messages it is updatedAt.
Date AIChatSession::effectiveLastModified() const
{
    Date latest = updatedAt;
    for (const AIChatMessage* m : messages)
        if (m->date > latest)
            latest = m->date;
    return latest;
}

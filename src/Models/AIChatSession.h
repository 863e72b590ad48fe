#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "Platform/Date.h"
#include "Platform/Store/PersistentModel.h"

class AIChatMessage;

// The stored fields of a conversation's record, each once (see COFRELO_DESCRIBE_FIELD).
#define COFRELO_AI_CHAT_SESSION_FIELDS(F, L) \
    F(id, same) \
    F(title, same) \
    F(createdAt, same) \
    F(updatedAt, same) \
    F(lastContextHash, orAbsent)

// One conversation with the assistant; its messages go with it when it is deleted.
class AIChatSession final : public PersistentModel {
public:
    using StoredRecord = AIChatSession;

    AIChatSession();
    explicit AIChatSession(const QString& title, Date createdAt = Date::now(), Date updatedAt = Date::now());

    static const EntityDescriptor& entityDescriptor();
    const EntityDescriptor& entity() const override { return entityDescriptor(); }

    COFRELO_STORED(QUuid, id) = store::newRecordId();
    COFRELO_STORED(QString, title);
    COFRELO_STORED(Date, createdAt) = Date::now();
    COFRELO_STORED(Date, updatedAt) = Date::now();
    COFRELO_STORED(QString, lastContextHash);
    // Relationship (cascade); no promised order.
    ToMany<AIChatMessage> messages { this, "messages" };

    QList<AIChatMessage*> safeMessages() const;
    // Makes `messages` exactly this list; messages left out lose their session (not deleted).
    void setSafeMessages(const QList<AIChatMessage*>& list);
    void appendMessage(AIChatMessage* message);
    // The later of updatedAt and the newest message date.
    Date effectiveLastModified() const;
};

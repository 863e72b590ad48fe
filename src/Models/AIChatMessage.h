#pragma once

#include <optional>

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include "Platform/Date.h"
#include "Platform/Store/PersistentModel.h"

class AIChatSession;

// The stored fields of a chat message's record, each once (see COFRELO_DESCRIBE_FIELD).
#define COFRELO_AI_CHAT_MESSAGE_FIELDS(F, L) \
    F(id, same) \
    F(text, same) \
    F(isUser, same) \
    F(date, same) \
    F(isSystem, same) \
    F(isProposalConfirmed, same) \
    F(confirmedBlockIdsString, same) \
    F(referencedTransactionIdsString, storeOnly) \
    F(referencedObjectiveIdsString, storeOnly) \
    F(isError, same) \
    F(modelName, same) \
    F(debugPrompt, storeOnly) \
    F(debugSystemPrompt, storeOnly) \
    F(debugContext, storeOnly)

// One message of an assistant conversation: a prompt, a reply, an error reply or the hidden
// system message with the financial context.
class AIChatMessage final : public PersistentModel {
public:
    using StoredRecord = AIChatMessage;

    // Arguments of the initialiser, in order, with their defaults.
    struct Params {
        QString text {};
        bool isUser = true;
        bool isSystem = false;
        bool isError = false;
        std::optional<QString> modelName {};
        std::optional<QString> debugPrompt {};
        std::optional<QString> debugSystemPrompt {};
        std::optional<QString> debugContext {};
        QList<QUuid> referencedTransactionIds {};
        QList<QUuid> referencedObjectiveIds {};
    };

    AIChatMessage();
    AIChatMessage(const QString& text, bool isUser);
    explicit AIChatMessage(const Params& params);

    static const EntityDescriptor& entityDescriptor();
    const EntityDescriptor& entity() const override { return entityDescriptor(); }

    COFRELO_STORED(QUuid, id) = store::newRecordId();
    COFRELO_STORED(QString, text);
    COFRELO_STORED(bool, isUser) { true };
    COFRELO_STORED(Date, date) = Date::now();
    COFRELO_STORED(bool, isSystem) { false };
    COFRELO_STORED(std::optional<bool>, isProposalConfirmed) = false;
    COFRELO_STORED(std::optional<QString>, confirmedBlockIdsString) = QString();
    COFRELO_STORED(std::optional<QString>, referencedTransactionIdsString) = QString();
    COFRELO_STORED(std::optional<QString>, referencedObjectiveIdsString) = QString();
    COFRELO_STORED(std::optional<bool>, isError) = false;
    COFRELO_STORED(std::optional<QString>, modelName);
    COFRELO_STORED(std::optional<QString>, debugPrompt);
    COFRELO_STORED(std::optional<QString>, debugSystemPrompt);
    COFRELO_STORED(std::optional<QString>, debugContext);
    ToOne<AIChatSession> session { this, "session" };

    // confirmedBlockIdsString split at "|||" (pieces kept as they are, empty ones included).
    QSet<QString> confirmedBlockIds() const;
    void setConfirmedBlockIds(const QSet<QString>& ids);
    // The joined UUID texts, split at ",", trimmed; pieces that are not UUIDs are dropped.
    QList<QUuid> referencedTransactionIds() const;
    void setReferencedTransactionIds(const QList<QUuid>& ids);
    QList<QUuid> referencedObjectiveIds() const;
    void setReferencedObjectiveIds(const QList<QUuid>& ids);
};

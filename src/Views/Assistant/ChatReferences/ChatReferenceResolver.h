#pragma once

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUuid>

#include "Platform/Store/ModelContext.h"

class AIChatMessage;
class FinanceObjective;
class FinanceTransaction;

// Turns the record ids a reply names into the records to draw. Lookups go through id maps
// built on first use after a change of movements or objectives, never a scan per reply.
class ChatReferenceResolver {
public:
    explicit ChatReferenceResolver(ModelContext* context);
    ~ChatReferenceResolver();
    ChatReferenceResolver(const ChatReferenceResolver&) = delete;
    ChatReferenceResolver& operator=(const ChatReferenceResolver&) = delete;

    // The live record with that id, or null (unknown, deleted, or no store).
    FinanceTransaction* transaction(const QUuid& id);
    FinanceObjective* objective(const QUuid& id);

    struct References {
        QList<FinanceTransaction*> transactions;
        QList<FinanceObjective*> objectives;
        bool isEmpty() const { return transactions.isEmpty() && objectives.isEmpty(); }
    };
    // The records of `transactionIds` and `objectiveIds` in their order: each once (its first
    // occurrence), none that is gone, none whose id is in the shown sets.
    References resolve(const QList<QUuid>& transactionIds, const QList<QUuid>& objectiveIds,
        const QSet<QUuid>& shownTransactions, const QSet<QUuid>& shownObjectives);
    References resolve(const AIChatMessage& message, const QSet<QUuid>& shownTransactions, const QSet<QUuid>& shownObjectives);

    // Drops the maps when movements or objectives changed; the next lookup rebuilds them.
    void storeChanged(const QStringList& entityNames);

private:
    void rebuild();

    QPointer<ModelContext> m_context;
    QMetaObject::Connection m_connection;
    bool m_stale = true;
    QHash<QUuid, FinanceTransaction*> m_transactions;
    QHash<QUuid, FinanceObjective*> m_objectives;
};

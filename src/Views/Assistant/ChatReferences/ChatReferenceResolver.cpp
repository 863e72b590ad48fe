/*
 * Looks up the movements and objectives a reply refers to, using two hash maps from id to record.
 * A store signal merely marks the maps stale; transaction and objective rebuild them when next
 * asked. Both resolve overloads end in those two lookups, so they get the same refresh and the
 * same check for deleted records. The maps hold plain pointers to records that the store hands
 * out.
 */
#include "Views/Assistant/ChatReferences/ChatReferenceResolver.h"

#include "Models/AIChatMessage.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"

ChatReferenceResolver::ChatReferenceResolver(ModelContext* context)
    : m_context(context)
{
    if (m_context) {
        // The context is also the receiver, so the connection ends with it.
        m_connection = QObject::connect(m_context, &ModelContext::objectsDidChange, m_context,
            [this](const QStringList& names) { storeChanged(names); });
    }
}

ChatReferenceResolver::~ChatReferenceResolver()
{
    // The lambda captures this, so the connection must not outlive the resolver when the context
    // lives longer. With a null context there was no connection and this does nothing.
    QObject::disconnect(m_connection);
}

void ChatReferenceResolver::storeChanged(const QStringList& entityNames)
{
    // Only the flag is set, so a burst of changes costs one rebuild at the next lookup. Changes to
    // other entities keep the maps.
    if (entityNames.contains(QStringLiteral("FinanceTransaction")) || entityNames.contains(QStringLiteral("FinanceObjective")))
        m_stale = true;
}

void ChatReferenceResolver::rebuild()
{
    // Both maps are refilled together, so one flag covers them. Without a context they stay empty
    // and lookups give null.
    m_stale = false;
    m_transactions.clear();
    m_objectives.clear();
    if (!m_context)
        return;
    const QList<FinanceTransaction*> transactions = m_context->fetch<FinanceTransaction>();
    m_transactions.reserve(transactions.size());
    // The first record of an id wins, as a scan in store order would find it.
    for (FinanceTransaction* t : transactions)
        if (!m_transactions.contains(t->id.get()))
            m_transactions.insert(t->id.get(), t);
    for (FinanceObjective* o : m_context->fetch<FinanceObjective>())
        if (!m_objectives.contains(o->id.get()))
            m_objectives.insert(o->id.get(), o);
}

namespace {

template<class T>
T* liveReference(const QHash<QUuid, T*>& map, const QUuid& id)
{
    T* record = map.value(id, nullptr);
    // A record deleted since the maps were built stays in them until the change arrives.
    return record && !record->isMarkedDeleted() ? record : nullptr;
}

// T is named explicitly by the callers because it can't be deduced from a lambda; their lambdas
// capture nothing, so they convert to the plain function pointer taken here.
template<class T>
QList<T*> resolvedReferences(const QList<QUuid>& ids, const QSet<QUuid>& shown, T* (*lookup)(ChatReferenceResolver&, const QUuid&),
    ChatReferenceResolver& resolver)
{
    QList<T*> out;
    QSet<QUuid> seen;
    for (const QUuid& id : ids) {
        // Ids A, B, A, C with B already shown give the records of A and C, in that order.
        if (shown.contains(id) || seen.contains(id))
            continue;
        // Marked before the lookup, so a repeated id without a record is looked up just once.
        seen.insert(id);
        if (T* record = lookup(resolver, id))
            out.append(record);
    }
    return out;
}

} // namespace

FinanceTransaction* ChatReferenceResolver::transaction(const QUuid& id)
{
    if (m_stale)
        rebuild();
    return liveReference(m_transactions, id);
}

FinanceObjective* ChatReferenceResolver::objective(const QUuid& id)
{
    if (m_stale)
        rebuild();
    return liveReference(m_objectives, id);
}

ChatReferenceResolver::References ChatReferenceResolver::resolve(const QList<QUuid>& transactionIds,
    const QList<QUuid>& objectiveIds, const QSet<QUuid>& shownTransactions, const QSet<QUuid>& shownObjectives)
{
    return { resolvedReferences<FinanceTransaction>(transactionIds, shownTransactions,
                 [](ChatReferenceResolver& r, const QUuid& id) { return r.transaction(id); }, *this),
        resolvedReferences<FinanceObjective>(objectiveIds, shownObjectives,
            [](ChatReferenceResolver& r, const QUuid& id) { return r.objective(id); }, *this) };
}

ChatReferenceResolver::References ChatReferenceResolver::resolve(const AIChatMessage& message,
    const QSet<QUuid>& shownTransactions, const QSet<QUuid>& shownObjectives)
{
    return resolve(message.referencedTransactionIds(), message.referencedObjectiveIds(), shownTransactions, shownObjectives);
}

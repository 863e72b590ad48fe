/*
 * Gathers a movement and the records tied to it in one pass over the stored movements, then
 * removes them all from the context.
 */
#include "Managers/MovementDeletion.h"

#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContext.h"

namespace MovementDeletion {

int deleteWithDependents(ModelContext& context, FinanceTransaction* movement, QList<QUuid>* deletedIds)
{
    if (!movement || movement->isMarkedDeleted())
        return 0;
    const QUuid id = movement->id;
    const std::optional<QUuid> cashbackId = movement->linkedCashbackTransactionId;
    QList<FinanceTransaction*> doomed { movement };
    for (FinanceTransaction* t : context.fetch<FinanceTransaction>()) {
        if (t == movement)
            continue;
        if ((t->parentTransactionID && *t->parentTransactionID == id) || (cashbackId && t->id == *cashbackId))
            doomed.append(t);
    }
    // Removal waits until the loop over the fetched records has ended, and an id is read before
    // its record is removed.
    for (FinanceTransaction* t : doomed) {
        if (deletedIds)
            deletedIds->append(t->id);
        context.remove(t);
    }
    return int(doomed.size());
}

} // namespace MovementDeletion

/*
 * Deletes movements together with what depends on them. The full set is collected first, then
 * links from surviving movements are cleared, and only then is anything removed from the context.
 */
#include "Engine/MovementDeletion.h"

#include <QSet>

#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/TextLookup.h"

namespace MovementDeletion {

int deleteWithDependents(ModelContext& context, const QList<FinanceTransaction*>& movements, QList<QUuid>* deletedIds)
{
    QList<FinanceTransaction*> doomed;
    QSet<QUuid> doomedIds;
    const auto add = [&](FinanceTransaction* t) {
        // Skipping known ids keeps a movement that is reached twice, say as both root and child,
        // from being removed and counted twice.
        if (t && !t->isMarkedDeleted() && !doomedIds.contains(t->id)) {
            doomedIds.insert(t->id);
            doomed.append(t);
        }
    };
    for (FinanceTransaction* t : movements)
        add(t);
    if (doomed.isEmpty())
        return 0;
    // A copy, because add grows doomedIds during the loop below; only direct children of the given
    // movements are matched, whatever the fetch order.
    const QSet<QUuid> roots = doomedIds;
    const QList<FinanceTransaction*> all = context.fetch<FinanceTransaction>();
    for (FinanceTransaction* t : all)
        if (t->parentTransactionID && roots.contains(*t->parentTransactionID))
            add(t);
    // The cashback the movements and their occurrences earned.
    QSet<QUuid> cashbackIds;
    // Ids are gathered before anything is added, as add appends to the list being walked here.
    for (const FinanceTransaction* t : doomed)
        if (t->linkedCashbackTransactionId)
            cashbackIds.insert(*t->linkedCashbackTransactionId);
    for (FinanceTransaction* t : all)
        if (cashbackIds.contains(t->id))
            add(t);
    // Runs once the doomed set is final, so no fetched survivor keeps a link to a deleted
    // cashback.
    for (FinanceTransaction* t : all)
        if (!doomedIds.contains(t->id) && t->linkedCashbackTransactionId && doomedIds.contains(*t->linkedCashbackTransactionId))
            t->linkedCashbackTransactionId = std::nullopt;
    for (FinanceTransaction* t : doomed) {
        // The ids are appended to what the caller's list already holds, dependents included.
        if (deletedIds)
            deletedIds->append(t->id);
        context.remove(t);
    }
    return int(doomed.size());
}

int deleteWithDependents(ModelContext& context, FinanceTransaction* movement, QList<QUuid>* deletedIds)
{
    // A null movement is dropped by add, so the result is 0.
    return deleteWithDependents(context, QList<FinanceTransaction*> { movement }, deletedIds);
}

QString confirmationMessage(const FinanceTransaction* movement)
{
    QString message = loc("Esta acción borrará permanentemente este movimiento de tu historial.");
    // A fixed movement gets only the series warning, even with 2 or more installments; a single
    // installment adds nothing.
    if (movement && movement->isFixed)
        message += QLatin1Char(' ') + loc("También se borrarán los pagos ya confirmados de esta serie.");
    else if (movement && movement->installments >= 2)
        message += QLatin1Char(' ') + loc("También se borrarán las cuotas confirmadas y los adelantos de esta compra.");
    return message;
}

} // namespace MovementDeletion

/*
 * Deletes an account together with the movements tied to it, or changes its hidden flag, and saves
 * each change as one unit. Both writes turn away an account already marked deleted, alter the
 * context in memory and then go through saveOrRollBack, which takes the change back if the save
 * fails. The search index, the notifications and the data-changed hook come after a successful
 * save, so they do not run ahead of the store.
 */
#include "Managers/AccountWrites.h"

#include <QList>
#include <QSet>
#include <QUuid>

#include "Managers/EditorHooks.h"
#include "Managers/NotificationManager.h"
#include "Managers/SpotlightManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContext.h"

namespace AccountWrites {

namespace {

// Fills `error` only when the save fails and the pointer is not null; a caller that stops at its
// deleted check returns false with `error` untouched.
bool saveOrRollBack(ModelContext& context, StoreError* error)
{
    StoreError failure;
    if (context.save(&failure))
        return true;
    context.rollback();
    if (error)
        *error = failure;
    return false;
}

} // namespace

bool deleteWithMovements(ModelContext& context, FinanceAccount& account, StoreError* error)
{
    if (account.isMarkedDeleted())
        return false;
    // Copied because the id is still needed after the account has been removed and saved.
    const QUuid accountId = account.id;

    // Every movement that leaves or enters the account, the confirmed payments of those
    // series and the cashback movements they earned.
    QList<FinanceTransaction*> doomed;
    QSet<QUuid> doomedIds;
    // Skips null and repeated ids, so a movement reached by several of the searches below is
    // removed once.
    auto add = [&](FinanceTransaction* t) {
        if (t && !doomedIds.contains(t->id)) {
            doomedIds.insert(t->id);
            doomed.append(t);
        }
    };
    for (FinanceTransaction* t : account.transactions.items())
        add(t);
    for (FinanceTransaction* t : account.incomingTransfers.items())
        add(t);
    const QList<FinanceTransaction*> all = context.fetch<FinanceTransaction>();
    for (FinanceTransaction* t : all) {
        if (t->parentTransactionID && doomedIds.contains(*t->parentTransactionID) && t->isConfirmedOccurrence)
            add(t);
    }
    // A snapshot, because add() appends to `doomed` inside the loop. Cashback movements found here
    // are not searched for cashback of their own.
    const QList<FinanceTransaction*> owners = doomed;
    for (const FinanceTransaction* owner : owners) {
        if (!owner->linkedCashbackTransactionId)
            continue;
        for (FinanceTransaction* t : all) {
            if (t->id == *owner->linkedCashbackTransactionId)
                add(t);
        }
    }
    // Cleared in the same save, so no remaining account keeps the removed one as its cashback
    // destination.
    for (FinanceAccount* other : context.fetch<FinanceAccount>()) {
        if (other != &account && other->cashbackDestinationAccountId == accountId)
            other->cashbackDestinationAccountId.reset();
    }
    for (FinanceTransaction* t : doomed)
        context.remove(t);
    context.remove(&account);

    if (!saveOrRollBack(context, error))
        return false;

    SpotlightManager::shared().deindexAccount(accountId);
    NotificationManager::shared().cancelAccountNotifications(accountId);
    for (const QUuid& id : doomedIds)
        NotificationManager::shared().cancelFinanceNotification(id);
    EditorHooks::dataChanged();
    return true;
}

bool setHidden(ModelContext& context, FinanceAccount& account, bool hidden, StoreError* error)
{
    if (account.isMarkedDeleted())
        return false;
    account.isHidden = hidden;
    if (!saveOrRollBack(context, error))
        return false;
    SpotlightManager::shared().indexAccount(account);
    EditorHooks::dataChanged();
    return true;
}

} // namespace AccountWrites

// Hiding and deleting the edited account, from the editor's delete dialog.
#include "Views/Finance/AddAccountView/AddAccountViewModel.h"

#include <QSet>

#include "Managers/EditorHooks.h"
#include "Managers/NotificationManager.h"
#include "Managers/SpotlightManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"

// The flag is committed before anything outside the store changes: the spotlight entry goes, the
// data hook fires and the editor closes only once commit() succeeds. Returns false when no account
// is being edited or the commit fails.
bool AddAccountViewModel::hideEditedAccount()
{
    FinanceAccount* account = m_inputs.accountToEdit;
    if (!account)
        return false;
    account->isHidden = true;
    if (!commit(QStringLiteral("Hiding account ") + Text::uuidString(account->id)))
        return false;
    SpotlightManager::shared().deindexAccount(account->id);
    EditorHooks::dataChanged();
    dismiss();
    return true;
}

// Collects the movements first, then removes them with the account under a single commit. Returns
// false for no account, one already marked deleted or a failed commit, and in those cases
// spotlight and notifications are left alone.
bool AddAccountViewModel::deleteEditedAccount()
{
    FinanceAccount* account = m_inputs.accountToEdit;
    if (!account || account->isMarkedDeleted())
        return false;
    // Copied now because the steps after the commit need the id when the account is already
    // removed.
    const QUuid accountId = account->id;

    // Every movement that leaves or enters the account, the confirmed payments of those
    // series and the cashback movements they earned.
    QList<FinanceTransaction*> doomed;
    // A movement reached by two routes is still listed, and removed, once.
    QSet<QUuid> doomedIds;
    auto add = [&](FinanceTransaction* t) {
        if (t && !doomedIds.contains(t->id)) {
            doomedIds.insert(t->id);
            doomed.append(t);
        }
    };
    for (FinanceTransaction* t : account->transactions.items())
        add(t);
    for (FinanceTransaction* t : account->incomingTransfers.items())
        add(t);
    const QList<FinanceTransaction*> all = allTransactions();
    for (FinanceTransaction* t : all) {
        // Matches against the ids gathered by the two loops above, so they must run first.
        if (t->parentTransactionID && doomedIds.contains(*t->parentTransactionID) && t->isConfirmedOccurrence)
            add(t);
    }
    // Iterates over a copy, since add() may append to doomed inside the loop.
    const QList<FinanceTransaction*> owners = doomed;
    for (const FinanceTransaction* owner : owners) {
        if (!owner->linkedCashbackTransactionId)
            continue;
        for (FinanceTransaction* t : all) {
            if (t->id == *owner->linkedCashbackTransactionId)
                add(t);
        }
    }
    // Other accounts paying their cashback into this one would otherwise keep the id of a removed
    // account.
    for (FinanceAccount* other : m_context.fetch<FinanceAccount>()) {
        if (other != account && other->cashbackDestinationAccountId == accountId)
            other->cashbackDestinationAccountId.reset();
    }
    for (FinanceTransaction* t : doomed)
        m_context.remove(t);
    m_context.remove(account);

    if (!commit(QStringLiteral("Deleting account ") + Text::uuidString(accountId)))
        return false;

    SpotlightManager::shared().deindexAccount(accountId);
    NotificationManager::shared().cancelAccountNotifications(accountId);
    for (const QUuid& id : doomedIds)
        NotificationManager::shared().cancelFinanceNotification(id);
    EditorHooks::dataChanged();
    dismiss();
    return true;
}

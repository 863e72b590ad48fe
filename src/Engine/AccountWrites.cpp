#include "Engine/AccountWrites.h"

#include <QList>
#include <QUuid>

#include "Engine/MovementDeletion.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContext.h"

namespace AccountWrites {

namespace {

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
    const QUuid accountId = account.id;

    // The movements that leave the account go with what belongs to them; transfers other
    // accounts made into it stay on those accounts, their destination cleared by the store.
    MovementDeletion::deleteWithDependents(context, account.transactions.items());
    for (FinanceAccount* other : context.fetch<FinanceAccount>()) {
        if (other != &account && other->cashbackDestinationAccountId == accountId)
            other->cashbackDestinationAccountId = std::nullopt;
    }
    context.remove(&account);
    return saveOrRollBack(context, error);
}

bool setHidden(ModelContext& context, FinanceAccount& account, bool hidden, StoreError* error)
{
    if (account.isMarkedDeleted())
        return false;
    account.isHidden = hidden;
    return saveOrRollBack(context, error);
}

} // namespace AccountWrites

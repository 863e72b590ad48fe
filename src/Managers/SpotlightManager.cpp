#include "Managers/SpotlightManager.h"

#include "Models/FinanceAccount.h"

SpotlightManager& SpotlightManager::shared()
{
    static SpotlightManager instance;
    return instance;
}

void SpotlightManager::indexAccount(const FinanceAccount& account)
{
    if (account.isHidden)
        m_accounts.remove(account.id);
    else
        m_accounts.insert(account.id);
}

void SpotlightManager::deindexAccount(const QUuid& id)
{
    m_accounts.remove(id);
}

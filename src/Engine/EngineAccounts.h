#pragma once

#include "Models/FinanceAccount.h"

// Account tests the engine's files share.
namespace EngineAccounts {

inline bool isCard(const FinanceAccount* account)
{
    return account && account->type() == AccountType::credit;
}

// Both given and the same account: the same record or the same id.
inline bool sameAccount(const FinanceAccount* a, const FinanceAccount* b)
{
    return a && b && (a == b || a->id == b->id);
}

} // namespace EngineAccounts

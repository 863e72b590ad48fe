#include "Managers/EditorHooks.h"

#include "Managers/FinanceManager.h"
#include "Managers/FinanceSyncManager.h"
#include "Platform/Store/ModelContext.h"

namespace {
std::function<void()>& dataChangedHook()
{
    static std::function<void()> hook;
    return hook;
}
std::function<void(FinanceTransaction&, ModelContext&)>& cashbackHandler()
{
    static std::function<void(FinanceTransaction&, ModelContext&)> handler;
    return handler;
}
} // namespace

namespace EditorHooks {

void setDataChangedHook(std::function<void()> hook)
{
    dataChangedHook() = std::move(hook);
}

void dataChanged()
{
    if (dataChangedHook())
        dataChangedHook()();
    else
        FinanceSyncManager::shared().syncToWatch();
}

void setCashbackHandler(std::function<void(FinanceTransaction&, ModelContext&)> handler)
{
    cashbackHandler() = std::move(handler);
}

void handleCashback(FinanceTransaction& transaction, ModelContext& context)
{
    if (cashbackHandler())
        cashbackHandler()(transaction, context);
    else
        FinanceManager::shared().handleCashback(&transaction, context);
}

} // namespace EditorHooks

#include "Managers/EditorHooks.h"

#include "Managers/FinanceManager.h"
#include "Managers/FinanceSyncManager.h"
#include "Managers/ShellServices.h"
#include "Platform/Store/ModelContext.h"

namespace {
RequiredService<void()>& dataChangedHook()
{
    static RequiredService<void()> hook { "dataChanged" };
    return hook;
}
RequiredService<void(FinanceTransaction&, ModelContext&)>& cashbackHandler()
{
    static RequiredService<void(FinanceTransaction&, ModelContext&)> handler { "handleCashback" };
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
    dataChangedHook()();
}

void setCashbackHandler(std::function<void(FinanceTransaction&, ModelContext&)> handler)
{
    cashbackHandler() = std::move(handler);
}

void handleCashback(FinanceTransaction& transaction, ModelContext& context)
{
    cashbackHandler()(transaction, context);
}

void wire()
{
    setDataChangedHook([] { FinanceSyncManager::shared().syncToWatch(); });
    setCashbackHandler([](FinanceTransaction& transaction, ModelContext& context) {
        FinanceManager::shared().handleCashback(&transaction, context);
    });
}

} // namespace EditorHooks

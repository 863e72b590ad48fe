/*
 * Lets code that edits data announce a change, request cashback handling or ask for a tap effect
 * without naming the service behind it. Each hook lives in a function-local static; the setters
 * replace its content and the public calls forward to it. wire() installs the default targets and
 * so has to run before the calls are relied on.
 */
#include "Managers/EditorHooks.h"

#include "Managers/FinanceManager.h"
#include "Managers/FinanceSyncManager.h"
#include "Managers/ShellServices.h"
#include "Platform/Store/ModelContext.h"

namespace {
// Built on first use, so a setter may run at any point of start-up.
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
RequiredService<void()>& lightImpactHook()
{
    static RequiredService<void()> hook { "lightImpact" };
    return hook;
}
} // namespace

namespace EditorHooks {

void setDataChangedHook(std::function<void()> hook)
{
    dataChangedHook() = std::move(hook);
}

void dataChanged()
{
    // The first pair of parentheses fetches the holder, the second calls what it holds.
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

void setLightImpactHook(std::function<void()> hook)
{
    lightImpactHook() = std::move(hook);
}

void lightImpact()
{
    lightImpactHook()();
}

// Replaces hooks set earlier; a different target must be set after this call.
void wire()
{
    // No haptic engine on this machine: a tap does nothing (the app routes it to its shell).
    setLightImpactHook([] { });
    setDataChangedHook([] { FinanceSyncManager::shared().syncToWatch(); });
    setCashbackHandler([](FinanceTransaction& transaction, ModelContext& context) {
        FinanceManager::shared().handleCashback(&transaction, context);
    });
}

} // namespace EditorHooks

/*
 * Builds a table of std::function entries through which the app shell reaches other subsystems.
 * The lambdas capture nothing: those that use a manager ask for its shared instance when the entry
 * is called, so building the table starts no manager. Arguments pass straight through, and the
 * lists and model contexts come from the caller on each call. Since the table is returned by
 * value, replacing an entry in one copy leaves other copies as they were.
 */
#include "Managers/ShellServices.h"

#include "Intents/FinanceShortcuts.h"
#include "Managers/Currency.h"
#include "Managers/FinanceIntentDonationManager.h"
#include "Managers/FinanceCloudSyncManager.h"
#include "Managers/FinanceManager.h"
#include "Managers/FinanceSyncManager.h"
#include "Managers/LocalizationManager.h"
#include "Managers/NotificationManager.h"
#include "Managers/SpotlightManager.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/WidgetCenter.h"

ShellServices ShellServices::wired()
{
    // Each std::function member starts empty, and calling an empty one throws
    // std::bad_function_call, so an entry needs a target before the shell calls it.
    ShellServices s;
    // The desktop has no haptic engine.
    s.lightImpact = [] { };
    // An empty lambda is still a target, so the caller can invoke these entries without testing
    // for one first.
    s.mediumImpact = [] { };
    s.successNotification = [] { };
    s.setFinanceContainer = [](ModelContainer* container) { FinanceContainerProvider::setSharedContainer(container); };
    s.setSyncModelContext = [](ModelContext* context) { FinanceSyncManager::shared().setModelContext(context); };
    s.syncToWatch = [] { FinanceSyncManager::shared().syncToWatch(); };
    // The context is taken by reference and used within the call only; nothing is kept in the
    // lambda.
    s.refreshAllAccountReminders = [](ModelContext& context, bool force) {
        NotificationManager::shared().refreshAllAccountReminders(context, force);
    };
    s.indexAllData = [](ModelContext& context, bool force) { SpotlightManager::shared().indexAllData(context, force); };
    s.indexAllAccounts = [](const QList<FinanceAccount*>& accounts) { SpotlightManager::shared().indexAllAccounts(accounts); };
    s.cleanAndDeduplicateBudgetsAndCategories = [](ModelContext& context) { FinanceManager::shared().cleanAndDeduplicateBudgetsAndCategories(context); };
    s.processAutoConfirmations = [](const QList<FinanceTransaction*>& transactions, ModelContext& context) {
        FinanceManager::shared().processAutoConfirmations(transactions, context);
    };
    s.checkAndApplyPendingYields = [](const QList<FinanceAccount*>& accounts, const QList<FinanceTransaction*>& transactions, ModelContext& context) {
        FinanceManager::shared().checkAndApplyPendingYields(accounts, transactions, context);
    };
    s.updateAppShortcutParameters = [] { FinanceShortcuts::updateAppShortcutParameters(); };
    s.donateAllGeneral = [](const QList<FinanceAccount*>& accounts, const QList<Budget*>& budgets, const QList<FinanceObjective*>& objectives,
                             const QList<FinanceTransaction*>& transactions) {
        FinanceIntentDonationManager::shared().donateAllGeneral(accounts, budgets, objectives, transactions, false);
    };
    s.deviceCurrencyCode = [] { return Currency::deviceCurrencyCode(); };
    s.refreshLanguageFromSystem = [] { LocalizationManager::shared().refreshFromSystemIfNeeded(); };
    s.reloadAllWidgetTimelines = [] { WidgetCenter::shared().reloadAllTimelines(); };
    s.checkCloudAccountStatus = [] { FinanceCloudSyncManager::shared().checkAccountStatus(); };
    return s;
}

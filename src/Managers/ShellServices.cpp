#include "Managers/ShellServices.h"

#include "Managers/Currency.h"
#include "Managers/FinanceManager.h"
#include "Managers/FinanceSyncManager.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/Store/ModelContext.h"
#include "Managers/LocalizationManager.h"
#include "Platform/WidgetCenter.h"

ShellServices ShellServices::defaults()
{
    ShellServices s;
    s.setFinanceContainer = [](ModelContainer* container) { FinanceContainerProvider::setSharedContainer(container); };
    s.setSyncModelContext = [](ModelContext* context) { FinanceSyncManager::shared().setModelContext(context); };
    s.syncToWatch = [] { FinanceSyncManager::shared().syncToWatch(); };
    s.createNotificationManager = [] {};
    s.refreshAllAccountReminders = [](ModelContext&, bool) {};
    s.registerForRemoteNotifications = [] {};
    s.checkCloudAccountStatus = [] {};
    s.cleanAndDeduplicateBudgetsAndCategories = [](ModelContext& context) { FinanceManager::shared().cleanAndDeduplicateBudgetsAndCategories(context); };
    s.processAutoConfirmations = [](const QList<FinanceTransaction*>& transactions, ModelContext& context) {
        FinanceManager::shared().processAutoConfirmations(transactions, context);
    };
    s.checkAndApplyPendingYields = [](const QList<FinanceAccount*>& accounts, const QList<FinanceTransaction*>& transactions, ModelContext& context) {
        FinanceManager::shared().checkAndApplyPendingYields(accounts, transactions, context);
    };
    s.indexAllAccounts = [](const QList<FinanceAccount*>&) {};
    s.indexAllData = [](ModelContext&, bool) {};
    s.updateAppShortcutParameters = [] {};
    s.donateAllGeneral = [](const QList<FinanceAccount*>&, const QList<Budget*>&, const QList<FinanceObjective*>&,
                             const QList<FinanceTransaction*>&, bool) {};
    s.privacySetupInitialState = [] {};
    s.privacyHandleScenePhase = [](ScenePhase) {};
    s.privacyAttachTouchObserverIfNeeded = [] {};
    s.privacyUserDidInteract = [] {};
    s.privacyCoverRequested = [] { return false; };
    s.privacyDismissCover = [] {};
    s.lightImpact = [] {};
    s.deviceCurrencyCode = [] { return Currency::deviceCurrencyCode(); };
    s.refreshLanguageFromSystem = [] { LocalizationManager::shared().refreshFromSystemIfNeeded(); };
    s.reloadAllWidgetTimelines = [] { WidgetCenter::shared().reloadAllTimelines(); };
    return s;
}

ShellServices& ShellServices::shared()
{
    static ShellServices services = defaults();
    return services;
}

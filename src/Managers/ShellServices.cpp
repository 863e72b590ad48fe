#include "Managers/ShellServices.h"

#include "Managers/Currency.h"
#include "Managers/LocalizationManager.h"
#include "Platform/WidgetCenter.h"

ShellServices ShellServices::defaults()
{
    ShellServices s;
    s.setFinanceContainer = [](ModelContainer*) {};
    s.setSyncModelContext = [](ModelContext*) {};
    s.syncToWatch = [] {};
    s.createNotificationManager = [] {};
    s.refreshAllAccountReminders = [](ModelContext&, bool) {};
    s.registerForRemoteNotifications = [] {};
    s.checkCloudAccountStatus = [] {};
    s.cleanAndDeduplicateBudgetsAndCategories = [](ModelContext&) {};
    s.processAutoConfirmations = [](const QList<FinanceTransaction*>&, ModelContext&) {};
    s.checkAndApplyPendingYields = [](const QList<FinanceAccount*>&, const QList<FinanceTransaction*>&, ModelContext&) {};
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

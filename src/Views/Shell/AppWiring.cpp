#include "Views/Shell/AppWiring.h"

#include "App/AppFollowUps.h"
#include "App/AppServices.h"
#include "App/ShellServices.h"
#include "App/SpeechRecognizerManager.h"
#include "Assistant/FinanceAIService.h"
#include "Engine/EditorHooks.h"
#include "Engine/FinanceManager.h"
#include "Intents/AppServiceBindings.h"
#include "Intents/FinanceShortcuts.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/TextLookup.h"
#include "Sync/FinanceCloudSyncManager.h"
#include "Sync/FinanceSyncManager.h"
#include "Views/Assistant/RecognizerSpeechInput.h"
#include "Views/Home/Assistant/DashboardAssistantRouter.h"
#include "Views/Shell/CofreloApp.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/AssistantServices.h"

namespace {

// Every shell service wired to this program's real services: those of the follow-up services
// by their own binding.
ShellServices realShellServices(const AppServices& services)
{
    const FinanceManager& engine = services.engine();
    ShellServices s;
    bindFollowUpServices(s, engine, services.notifications());
    // The desktop has no haptic engine.
    s.lightImpact = [] {};
    s.mediumImpact = [] {};
    s.successNotification = [] {};
    s.setSyncModelContext = [](ModelContext* context) { FinanceSyncManager::shared().setModelContext(context); };
    s.syncToWatch = [] { FinanceSyncManager::shared().syncToWatch(); };
    s.cleanAndDeduplicateBudgetsAndCategories = [&engine](ModelContext& context) { engine.automation().cleanAndDeduplicateBudgetsAndCategories(context); };
    s.processAutoConfirmations = [&engine](const QList<FinanceTransaction*>& transactions, ModelContext& context) {
        engine.automation().processAutoConfirmations(transactions, context);
    };
    s.checkAndApplyPendingYields = [&engine](const QList<FinanceAccount*>& accounts, const QList<FinanceTransaction*>& transactions, ModelContext& context) {
        engine.automation().checkAndApplyPendingYields(accounts, transactions, context);
    };
    s.updateAppShortcutParameters = [&engine] { FinanceShortcuts::updateAppShortcutParameters(engine); };
    s.deviceCurrencyCode = [] { return Currency::deviceCurrencyCode(); };
    s.refreshLanguageFromSystem = [] { LocalizationManager::shared().refreshFromSystemIfNeeded(); };
    s.checkCloudAccountStatus = [] { FinanceCloudSyncManager::shared().checkAccountStatus(); };
    return s;
}

} // namespace

void wireAppServices(QObject& context, const AppServices& services)
{
    const FinanceManager& engine = services.engine();
    CofreloApp::shared().setServices(realShellServices(services));
    AppFollowUps::wire(engine, services.notifications());
    AppFollowUps::followSearchIndex();
    AppFollowUps::followCurrencySettings(context, FinanceSyncManager::shared());
    EditorHooks::setLightImpactHook([] { CofreloApp::shared().services().lightImpact(); });
    // The home screen's assistant commands and floating-chat follow-ups.
    static DashboardAssistantRouter commandRouter(DashboardAssistantRouter::appSources());
    DashboardCommandRouter::setShared(&commandRouter);
    // The bars' microphone dictates through the app's recogniser.
    static RecognizerSpeechInput dictation(SpeechRecognizerManager::shared());
    AssistantSpeechInput::setShared(&dictation);
    AssistantServices::shared().lightImpact = [] { CofreloApp::shared().services().lightImpact(); };
    AssistantServices::shared().mediumImpact = [] { CofreloApp::shared().services().mediumImpact(); };
    AssistantServices::shared().successNotification = [] { CofreloApp::shared().services().successNotification(); };
    AssistantServices::shared().rigidImpact = [](double) {};
    AssistantServices::shared().heavyImpact = [] {};
    // The assistant reads the screen last reported to the input bar.
    QObject::connect(&AssistantInputState::shared(), &AssistantInputState::screenContextChanged, &context, [] {
        FinanceAIService::shared().setReportedScreenContext(AssistantInputState::shared().reportedScreenContext());
    });
}

/*
 * Builds a table of callables over the program's long-lived services and hands it to the app
 * object, which calls them during start-up, on phase changes and at teardown. The same pass gives
 * the app its privacy manager, message board, settings and language, then installs the follow-ups,
 * the haptic hook and the assistant's screen source. Connecting the cloud model is a separate
 * step, so wiring alone reads no credentials here.
 */
#include "Views/Shell/AppWiring.h"

#include <QPointer>

#include "App/AppFollowUps.h"
#include "App/AppServices.h"
#include "Models/FinanceContainerProvider.h"
#include "App/ShellServices.h"
#include "Assistant/Cloud/GeminiService.h"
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
#include "Views/Shell/CofreloApp.h"
#include "Views/Shell/ScreenServices.h"
#include "Views/Styling/AssistantInputState.h"

namespace {

// Every shell service wired to this program's real services: those of the follow-up services
// by their own binding.
ShellServices realShellServices(const AppServices& services)
{
    // The lambdas below keep references to the services, not copies. The app's destructor still
    // calls setSyncModelContext, so the watch sync has to be alive at that point too.
    const FinanceManager& engine = services.engine();
    ShellServices s;
    FinanceContainerProvider& store = services.store();
    bindFollowUpServices(s, services);
    // The desktop has no haptic engine.
    s.lightImpact = [] {};
    // An empty function still counts as wired; a slot left unset would stop the process when
    // called.
    s.mediumImpact = [] {};
    s.successNotification = [] {};
    FinanceSyncManager& sync = services.watchSync();
    // `context` may be null: the app passes null on destruction, so that the sync does not keep a
    // context of the closing container.
    s.setSyncModelContext = [&sync](ModelContext* context) { sync.setModelContext(context); };
    s.syncToWatch = [&sync] { sync.syncToWatch(); };
    // automation() is asked for at each call, not once while wiring.
    s.cleanAndDeduplicateBudgetsAndCategories = [&engine](ModelContext& context) { engine.automation().cleanAndDeduplicateBudgetsAndCategories(context); };
    s.processAutoConfirmations = [&engine](const QList<FinanceTransaction*>& transactions, ModelContext& context) {
        engine.automation().processAutoConfirmations(transactions, context);
    };
    s.checkAndApplyPendingYields = [&engine](const QList<FinanceAccount*>& accounts, const QList<FinanceTransaction*>& transactions, ModelContext& context) {
        engine.automation().checkAndApplyPendingYields(accounts, transactions, context);
    };
    s.updateAppShortcutParameters = [&store, &engine] { FinanceShortcuts::updateAppShortcutParameters(store, engine); };
    s.deviceCurrencyCode = [] { return Currency::deviceCurrencyCode(); };
    // The capture binds the language object itself, so the lambda does not depend on the
    // `services` parameter.
    s.refreshLanguageFromSystem = [&language = services.language()] { language.refreshFromSystemIfNeeded(); };
    FinanceCloudSyncManager& cloud = services.cloudSync();
    s.checkCloudAccountStatus = [&cloud] { cloud.checkAccountStatus(); };
    return s;
}

} // namespace

void wireAppServices(QObject& context, const AppServices& services, const ScreenServices& screens)
{
    CofreloApp& app = screens.app();
    // Has to come before start(), which calls setFinanceContainer and setSyncModelContext as soon
    // as a container opens.
    app.setServices(realShellServices(services));
    app.setPrivacy(services.privacy());
    app.setMessageBoard(services.messageBoard());
    // start() reads the settings to open the store, and the app stops the process if none were
    // handed.
    app.setSettings(services.settings());
    app.setLanguage(services.language());
    AppFollowUps::wire(services.notifications());
    AppFollowUps::followCurrencySettings(context, services.settings(), services.watchSync(), services.widgets());
    AppFollowUps::followLanguage(services.language(), services.widgets());
    // The hook looks the slot up at each call: services set later take effect, and once the app is
    // gone it does nothing.
    EditorHooks::setLightImpactHook(app.haptic(&ShellServices::lightImpact));
    // The assistant reads the screen last reported to the input bar when it is asked.
    services.assistant().setReportedScreenSource([input = QPointer<AssistantInputState>(&screens.assistantInput())] {
        // When the input state is destroyed the pointer turns null and the assistant gets no
        // screen context.
        return input ? input->reportedScreenContext() : std::nullopt;
    });
}

void connectCloudModel(const AppServices& services)
{
    GeminiService& cloudModel = services.cloudModel();
    // Credentials are read before the assistant receives the client, so it is never handed one
    // that has not tried to load them.
    cloudModel.loadCredentials();
    services.assistant().setCloudClient(&cloudModel);
}

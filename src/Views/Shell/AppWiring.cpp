#include "Views/Shell/AppWiring.h"

#include "App/AppFollowUps.h"
#include "App/AppServices.h"
#include "Models/FinanceContainerProvider.h"
#include "App/ShellServices.h"
#include "App/SpeechRecognizerManager.h"
#include "Assistant/AIChatTaskManager.h"
#include "Assistant/AssistantContextBuilder.h"
#include "Assistant/FinanceAIService.h"
#include "Assistant/RiskAnalysis.h"
#include "Engine/EditorHooks.h"
#include "Engine/FinanceManager.h"
#include "Intents/AppServiceBindings.h"
#include "Intents/FinanceShortcuts.h"
#include "Intents/ShownDonations.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/TextLookup.h"
#include "Sync/FinanceCloudSyncManager.h"
#include "Sync/FinanceSyncManager.h"
#include "Views/AccountDetail/AccountDetailServices.h"
#include "Views/Assistant/RecognizerSpeechInput.h"
#include "Views/Assistant/TabBarVisibility.h"
#include "Views/Discrepancy/DiscrepancyServices.h"
#include "Views/Home/Assistant/DashboardAssistantRouter.h"
#include "Views/Home/Assistant/DashboardScreenContext.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/Documents/DashboardTicketReading.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Objectives/UpdateObjectiveProgressView/ContributionServices.h"
#include "Views/Onboarding/OnboardingServices.h"
#include "Views/Recurring/RecurringServices.h"
#include "Views/Shell/CofreloApp.h"
#include "Views/Simulation/SimulationServices.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/AssistantServices.h"
#include "Views/Styling/KeyboardObserver.h"
#include "Views/WalletCards/WalletCardsServices.h"

namespace {

// Every shell service wired to this program's real services: those of the follow-up services
// by their own binding.
ShellServices realShellServices(const AppServices& services)
{
    const FinanceManager& engine = services.engine();
    ShellServices s;
    FinanceContainerProvider& store = services.store();
    bindFollowUpServices(s, store, engine, services.notifications());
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
    s.updateAppShortcutParameters = [&store, &engine] { FinanceShortcuts::updateAppShortcutParameters(store, engine); };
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
    KeyboardObserver::shared().attachToInputMethod();
    AppFollowUps::wire(engine, services.notifications());
    AppFollowUps::followSearchIndex(services.store());
    AppFollowUps::followCurrencySettings(context, FinanceSyncManager::shared());
    EditorHooks::setLightImpactHook([] { CofreloApp::shared().services().lightImpact(); });
    // The home screen's assistant commands and floating-chat follow-ups.
    static DashboardAssistantRouter commandRouter(DashboardAssistantRouter::appSources());
    DashboardCommandRouter::setShared(&commandRouter);
    // The bars' microphone dictates through the app's recogniser.
    static RecognizerSpeechInput dictation(SpeechRecognizerManager::shared());
    AssistantSpeechInput::setShared(&dictation);
    DashboardServices::shared().parseTicket = &DashboardTicketReading::parseTicket;
    DashboardServices::shared().parseStatement = &DashboardTicketReading::parseStatement;
    DashboardServices::shared().lightImpact = [] { CofreloApp::shared().services().lightImpact(); };
    DashboardServices::shared().mediumImpact = [] { CofreloApp::shared().services().mediumImpact(); };
    DashboardServices::shared().analyzeRisks = [&engine](ModelContext& readContext, const QString& baseCurrency) {
        return FinancialRiskAnalysisEngine::analyzeStore(engine, readContext, baseCurrency);
    };
    DashboardServices::shared().setTabBarBehindTutorial = [](bool behind) { TabBarVisibility::shared().setTabBarBehindTutorial(behind); };
    // The home screen's own description first (it keeps the previous one while a category,
    // budgets or account screen is open), then the copy from the screen's store lists.
    DashboardServices::shared().buildDashboardAIContext = [&engine](FinanceDashboardViewModel& screen) {
        DashboardScreenContext::updateDashboardScreenContext(screen.derivedInput());
        return AssistantContextBuilder::buildAIContextData(engine, DashboardScreenContext::storeRecords(screen), screen.baseCurrencyCode(),
            AssistantInputState::shared().reportedScreenContext());
    };
    DashboardServices::shared().startAssistantAnswer = [](AIChatSession& session, const QString& prompt,
                                                           const std::optional<AIContextData>& context, ModelContext& store,
                                                           std::function<void(const QString&)> onReply) {
        AIChatTaskManager::shared().startGeneration(session, prompt, context, store, std::move(onReply));
    };
    WalletCardsServices::shared().mediumImpact = [] { CofreloApp::shared().services().mediumImpact(); };
    DiscrepancyServices::shared().lightImpact = [] { CofreloApp::shared().services().lightImpact(); };
    DiscrepancyServices::shared().successNotification = [] { CofreloApp::shared().services().successNotification(); };
    ContributionServices::shared().successNotification = [] { CofreloApp::shared().services().successNotification(); };
    ContributionServices::shared().mediumImpact = [] { CofreloApp::shared().services().mediumImpact(); };
    AccountDetailServices::shared().checkAndApplyPendingYields
        = [](const QList<FinanceAccount*>& accounts, const QList<FinanceTransaction*>& transactions, ModelContext& context) {
              CofreloApp::shared().services().checkAndApplyPendingYields(accounts, transactions, context);
          };
    AccountDetailServices::shared().donateCreditCard = &ShownDonations::card;
    SimulationServices::shared().lightImpact = [] { CofreloApp::shared().services().lightImpact(); };
    SimulationServices::shared().mediumImpact = [] { CofreloApp::shared().services().mediumImpact(); };
    RecurringServices::shared().lightImpact = [] { CofreloApp::shared().services().lightImpact(); };
    RecurringServices::shared().mediumImpact = [] { CofreloApp::shared().services().mediumImpact(); };
    OnboardingServices::shared().lightImpact = [] { CofreloApp::shared().services().lightImpact(); };
    OnboardingServices::shared().mediumImpact = [] { CofreloApp::shared().services().mediumImpact(); };
    // The device has no heavy or selection haptics of its own: both are quiet.
    SimulationServices::shared().heavyImpact = [] {};
    SimulationServices::shared().selectionChanged = [] {};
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

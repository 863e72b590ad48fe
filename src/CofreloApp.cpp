#include <cstdio>

#include <QGuiApplication>
#include <QQmlApplicationEngine>

#include "CofreloVersion.h"
#include "Managers/AIChatTaskManager.h"
#include "Managers/EditorHooks.h"
#include "Managers/ExchangeRateFetcher.h"
#include "Managers/FinanceAIService.h"
#include "Managers/FinanceIntentDonationManager.h"
#include "Managers/GeminiService.h"
#include "Managers/LocalizationManager.h"
#include "Managers/ShellServices.h"
#include "Platform/AppSettings.h"
#include "Platform/CredentialStore.h"
#include "Platform/Display.h"
#include "Platform/Log.h"
#include "Platform/NotificationResponse.h"
#include "Platform/SingleInstance.h"
#include "Views/AccountDetail/AccountDetailServices.h"
#include "Views/Discrepancy/DiscrepancyServices.h"
#include "Views/Home/Assistant/DashboardCommandRouter.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/Documents/DashboardDocumentsController.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Objectives/UpdateObjectiveProgressView/ContributionServices.h"
#include "Views/Recurring/RecurringServices.h"
#include "Views/Shell/CofreloApp.h"
#include "Views/Simulation/SimulationServices.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/WalletCards/WalletCardsServices.h"

int main(int argc, char* argv[])
{
    // A watcher started by a delivered notice: no window, it only waits for a tap.
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == NotificationResponse::watchArgument) {
        QCoreApplication watcher(argc, argv);
        installLogHandler();
        return NotificationResponse::watch(watcher.arguments().mid(2));
    }
    if (!hasDisplay()) {
        std::fputs("cofrelo: no display available (set DISPLAY or WAYLAND_DISPLAY to open the window)\n", stderr);
        return 1;
    }
    installLogHandler();
    QGuiApplication::setApplicationName(QStringLiteral("Cofrelo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Cofrelo"));
    QGuiApplication::setApplicationVersion(QStringLiteral(COFRELO_VERSION));
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    installExchangeRateFetcher();

    // One app per data folder: a later launch hands its link to the running one.
    SingleInstance instance(SingleInstance::defaultServerName());
    if (!instance.listen()) {
        if (SingleInstance::sendToRunning(instance.serverName(), arguments))
            return 0;
        std::fputs("cofrelo: another instance is running but did not answer\n", stderr);
        return 1;
    }

    // The cloud model client: unconfigured, every cloud operation fails at once and the
    // assistant takes its local road.
    GeminiService gemini(AppSettings::shared(), CredentialStore::shared(), GeminiService::builtInDeployment());
    GeminiService::setShared(&gemini);
    gemini.loadCredentials();
    FinanceAIService::shared().setCloudClient(&gemini);

    // The app's services, wired once and handed to the app before it starts.
    auto& cofrelo = CofreloApp::shared();
    cofrelo.setServices(ShellServices::wired());
    EditorHooks::wire();
    EditorHooks::setLightImpactHook([] { CofreloApp::shared().services().lightImpact(); });
    // The home screen's assistant commands: nothing routes them yet, each one just finishes.
    DashboardCommandRouter::setShared(&DashboardCommandRouter::inert());
    // Receipt and statement reading is not in this build yet: a picked document ends at once
    // with the parsing alert and its pick is cleared, so that the next pick starts afresh.
    const auto analysisUnavailable = [](FinanceDashboardViewModel& screen, const QByteArray&, const QString&, bool) {
        DashboardDocumentsController* documents = screen.documents();
        documents->setSelectedFileData(std::nullopt);
        documents->setSelectedTicketImage(std::nullopt);
        documents->setSelectedStatementData(std::nullopt);
        documents->reportParsingError(loc("El análisis de documentos aún no está disponible."));
    };
    DashboardServices::shared().parseTicket = analysisUnavailable;
    DashboardServices::shared().parseStatement = analysisUnavailable;
    DashboardServices::shared().lightImpact = [] { CofreloApp::shared().services().lightImpact(); };
    DashboardServices::shared().mediumImpact = [] { CofreloApp::shared().services().mediumImpact(); };
    // The rule-based risk engine is not in this build yet: a check keeps no risk alert.
    DashboardServices::shared().analyzeRisks = [](ModelContext&, const QString&) { return QList<LiquidityAlert> {}; };
    // The home screen's finance summary for the assistant is not in this build yet: requests
    // go out with an empty copy and the assistant reads the store through its own tools.
    DashboardServices::shared().buildDashboardAIContext = [](FinanceDashboardViewModel&) { return AIContextData {}; };
    DashboardServices::shared().startAssistantAnswer = [](AIChatSession& session, const QString& prompt,
                                                           const std::optional<AIContextData>& context, ModelContext& store) {
        AIChatTaskManager::shared().startGeneration(session, prompt, context, store);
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
    AccountDetailServices::shared().donateCreditCard = [](FinanceAccount& card) { FinanceIntentDonationManager::shared().donateCreditCard(card); };
    SimulationServices::shared().lightImpact = [] { CofreloApp::shared().services().lightImpact(); };
    SimulationServices::shared().mediumImpact = [] { CofreloApp::shared().services().mediumImpact(); };
    RecurringServices::shared().lightImpact = [] { CofreloApp::shared().services().lightImpact(); };
    RecurringServices::shared().mediumImpact = [] { CofreloApp::shared().services().mediumImpact(); };
    // The device has no heavy or selection haptics of its own: both are quiet.
    SimulationServices::shared().heavyImpact = [] { };
    SimulationServices::shared().selectionChanged = [] { };
    // The assistant reads the screen last reported to the input bar.
    QObject::connect(&AssistantInputState::shared(), &AssistantInputState::screenContextChanged, &app, [] {
        const auto& s = AssistantInputState::shared().currentScreenContext();
        FinanceAIService::shared().setReportedScreenContext(
            AppScreenContext { s.screenName, s.tabIndex, s.visibleSummary, Date(s.timestamp) });
    });
    cofrelo.start();
    QObject::connect(&instance, &SingleInstance::argumentsReceived, &cofrelo, &CofreloApp::handleArguments);

    QQmlApplicationEngine engine;
    // Qt 6.4 does not look for modules in the resources by default: without this, "import
    // Cofrelo.Shell" gives the C++ types but not the module's QML components.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Cofrelo/Shell/AppWindow.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    if (!arguments.isEmpty())
        cofrelo.handleArguments(arguments);
    cofrelo.handleApplicationState(QGuiApplication::applicationState());
    return app.exec();
}

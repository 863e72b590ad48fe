#include <cstdio>
#include <optional>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QThread>

#include "App/AppServices.h"
#include "CofreloVersion.h"
#include "Engine/FinanceManager.h"
#include "Intents/RegistrarGastoInteligenteIntent.h"
#include "Intents/StoreWriterWiring.h"
#include "Language/ExchangeRateFetcher.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceContainerProvider.h"
#include "Notifications/NotificationManager.h"
#include "Platform/Display.h"
#include "Platform/Log.h"
#include "Platform/MemoryAdvice.h"
#include "Platform/NotificationResponse.h"
#include "Platform/Preferences.h"
#include "Platform/ReminderAgent.h"
#include "Platform/SingleInstance.h"
#include "Platform/UserNotificationCenter.h"
#include "Views/Shell/AppWiring.h"
#include "Views/Shell/CofreloApp.h"
#include "Views/Shell/ScreenServices.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// The address space the app's window needs beyond what it holds before Qt starts, its
// threads' stacks and allocation arenas included, over an empty store: such a start took up to
// 1.6 GiB in all, and under 1.4 GiB its threads found no room.
constexpr unsigned long long appStartBytes = 1536ULL << 20;
// What each byte of the store adds to it: the window's context reads every record, and the
// readers of the start (the alerts' check, the reminders' plan, the search entries) read them
// again beside it. A store of 100,000 movements (31 MB) started without running out from
// 2.4 GiB in all; at 2.2-2.3 GiB a read of it still ran out now and then, on a busy machine
// whose threads each keep an arena. The check asks for 2.6 GiB there.
constexpr unsigned long long appBytesPerStoreByte = 34;

// One app per data folder: a later launch hands its link to the running one, which may still
// be starting or loading its window on a busy machine and answer only then. Empty when this
// launch listens and is the app; else the exit status of the hand-off.
std::optional<int> handOffToRunningApp(SingleInstance& instance, const QStringList& arguments)
{
    constexpr int startingAppAnswerMs = 15000;
    QElapsedTimer waited;
    waited.start();
    // Two launches at once: the one that missed the lock waits for the other to listen; one
    // whose lock holder has gone (or missed the lock only to another's probe) tries again.
    while (!instance.listen()) {
        const int left = startingAppAnswerMs - int(waited.elapsed());
        if (left > 0 && SingleInstance::sendToRunning(instance.serverName(), arguments, left))
            return 0;
        if (waited.elapsed() >= startingAppAnswerMs) {
            std::fputs("cofrelo: another instance is running but did not answer\n", stderr);
            return 1;
        }
        QThread::msleep(20);
    }
    return std::nullopt;
}

// "--help" or "-h" anywhere among the arguments.
bool wantsUsage(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--help" || argument == "-h")
            return true;
    }
    return false;
}

// Printed by "cofrelo --help", which opens no window and hands nothing to a running app.
void printUsage()
{
    const QString usage = QStringLiteral(
        "Usage: cofrelo [LINK]\n"
        "Opens the Cofrelo window. With the app already running, a later start hands LINK to it and exits.\n"
        "\n"
        "  LINK                 a cofrelo:// link: the window opens on what it names, for example\n"
        "                       cofrelo://account?id=ID, cofrelo://objectives, cofrelo://budgets,\n"
        "                       cofrelo://recurring, cofrelo://overview?filter=cash|accrual\n"
        "  %1     delivers due reminders while the window is closed (started at login\n"
        "                       once notifications are allowed); no window\n"
        "  %2 [--owner NAME] NOTICE REQUEST\n"
        "                       started with a delivered notice (as shown and as stored):\n"
        "                       shows it, answers its tap or one of its buttons, and ends\n"
        "                       with it (or when the bus name NAME leaves); no window\n"
        "  -h, --help           prints this text and exits\n"
        "\n"
        "Data lives under $XDG_DATA_HOME/cofrelo/ (or $COFRELO_HOME). The intents run from cofrelo-shortcuts.\n");
    const QByteArray bytes = usage.arg(ReminderAgent::argument.leftJustified(16), NotificationResponse::watchArgument).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    if (wantsUsage(argc, argv)) {
        printUsage();
        return 0;
    }
    // The process of one delivered notice: no window, it shows the notice, waits for a tap or
    // a button and answers the buttons itself, on its own store context.
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == NotificationResponse::watchArgument) {
        QCoreApplication watcher(argc, argv);
        installLogHandler();
        const std::unique_ptr<AppServices> services = AppServices::forNotificationWatcher();
        // A confirmed movement's follow-ups (watch, cashback, reminders) run here.
        wireStoreWriter(*services);
        const FinanceManager& engine = services->engine();
        NotificationManager& notifications = services->notifications();
        FinanceContainerProvider& store = services->store();
        const int status = NotificationResponse::watch(services->notificationCenter(), watcher.arguments().mid(2),
            [&store, &engine, &notifications](const NotificationRequest& request, const QString& key, std::function<void()> done) {
                notifications.answerAction(store, engine, request, key, done);
            });
        store.close();
        return status;
    }
    // The reminder agent started at login: delivers due reminders while the app is closed.
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == ReminderAgent::argument) {
        QCoreApplication agent(argc, argv);
        installLogHandler();
        const std::unique_ptr<AppServices> services = AppServices::forReminderAgent();
        NotificationManager::checkLateNoticesAgainstStore(services->notificationCenter());
        // Its notices are answered by their own processes, which end with it.
        services->notificationCenter().setShowsThroughNoticeProcesses(true, true);
        return ReminderAgent::run(services->notificationCenter());
    }
    if (!hasDisplay()) {
        std::fputs("cofrelo: no display available (set DISPLAY or WAYLAND_DISPLAY to open the window)\n", stderr);
        return 1;
    }
    // Before Qt sets up fonts, the network and the QML engine and any thread starts.
    const auto storeBytes = static_cast<unsigned long long>(FinanceContainerProvider::storeFileBytes());
    if (!MemoryAdvice::roomToStart("cofrelo", appStartBytes + appBytesPerStoreByte * storeBytes))
        return 1;
    installLogHandler();
    QGuiApplication::setApplicationName(QStringLiteral("Cofrelo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Cofrelo"));
    QGuiApplication::setApplicationVersion(QStringLiteral(COFRELO_VERSION));
    QGuiApplication app(argc, argv);
    // The window's thread never waits for a preference file to reach the disk.
    PreferenceSuite::setWritesInBackground(true);
    const QStringList arguments = app.arguments().mid(1);
    installExchangeRateFetcher();
    RegistrarGastoInteligenteIntent::useMerchantCategoryEngine();

    SingleInstance instance(SingleInstance::defaultServerName());
    if (const std::optional<int> status = handOffToRunningApp(instance, arguments))
        return *status;

    // The app's services, wired once and handed to the app, which starts once its window shows
    // the splash.
    const std::unique_ptr<AppServices> services = AppServices::forApp();
    // Qt's own texts (file dialogs, button boxes) in the app language, following its changes.
    services->language().installQtTranslations();
    // The cloud model client: unconfigured, every cloud operation fails at once and the
    // assistant takes its local road.
    connectCloudModel(*services);

    const std::unique_ptr<ScreenServices> screens = ScreenServices::forApp(*services);
    CofreloApp& cofrelo = screens->app();
    wireAppServices(app, *services, *screens);
    // The reminders' categories are registered, and due notices are delivered while the app
    // runs (the login agent delivers them while it does not).
    NotificationManager& notifications = services->notifications();
    notifications.setupNotificationCategories();
    notifications.rewriteRemindersOnLanguageChange([&store = services->store()] { return store.opened(); });
    // The window's thread never waits on the pending list's file or a full refresh.
    UserNotificationCenter& center = services->notificationCenter();
    center.setWritesInBackground(true);
    notifications.setRefreshesInBackground(true);
    NotificationManager::checkLateNoticesAgainstStore(center);
    // Each notice is shown and answered by a process of its own, which ends with the app.
    center.setShowsThroughNoticeProcesses(true, true);
    center.startDelivery();
    cofrelo.launch(arguments);
    QObject::connect(&instance, &SingleInstance::argumentsReceived, &cofrelo, &CofreloApp::handleArguments);

    QQmlApplicationEngine engine;
    ServicesLookup::attach(engine, *services);
    screens->attach(engine);
    // Qt 6.4 does not look for modules in the resources by default: without this, "import
    // Cofrelo.Shell" gives the C++ types but not the module's QML components.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(&services->language(), &LocalizationManager::languageChanged, &engine, &QQmlEngine::retranslate);
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Cofrelo/Shell/AppWindow.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    const int status = app.exec();
    // The notices the app showed go with it (its notice processes see it leave the bus).
    center.closeShownOnDesktop();
    // What a refresh or an edit left for the workers reaches the file before the process ends.
    notifications.setRefreshesInBackground(false);
    center.waitForWrites();
    PreferenceSuite::setWritesInBackground(false);
    return status;
}

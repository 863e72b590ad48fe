#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScopeGuard>
#include <QSet>

#include "App/AppServices.h"
#include "App/PrivacyManager.h"
#include "Assistant/AIChatTaskManager.h"
#include "Assistant/FinanceAIService.h"
#include "CofreloWidget/WidgetHost.h"
#include "Engine/EditorHooks.h"
#include "Engine/FinanceManager.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Intents/StoreWriterWiring.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Language/NetworkMonitor.h"
#include "Platform/AppSettings.h"
#include "Platform/CredentialStore.h"
#include "Platform/PowerState.h"
#include "Platform/TextLookup.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/UserNotificationCenter.h"
#include "Support/EditorFixture.h"
#include "Support/TestLanguage.h"
#include "Sync/FinanceCloudSyncManager.h"
#include "Views/AccountDetail/AccountDetailServices.h"
#include "Views/Assistant/AssistantSpeechInput.h"
#include "Views/Assistant/TabBarVisibility.h"
#include "Views/Backup/DataBackupSettingsViewModel.h"
#include "Views/Discrepancy/DiscrepancyServices.h"
#include "Views/Home/Assistant/DashboardAssistantController.h"
#include "Views/Home/Assistant/VoiceAIAssistantButtonModel.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Movements/MovementListActions.h"
#include "Views/Objectives/UpdateObjectiveProgressView/ContributionServices.h"
#include "Views/Onboarding/OnboardingServices.h"
#include "Views/Recurring/RecurringServices.h"
#include "Views/Shell/AppWiring.h"
#include "Views/Shell/CofreloApp.h"
#include "Views/Shell/ScreenServices.h"
#include "Views/Simulation/SimulationServices.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/AssistantServices.h"
#include "Views/Styling/KeyboardObserver.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"
#include "Views/WalletCards/WalletCardsPreviewModel.h"
#include "Views/WalletCards/WalletCardsServices.h"

namespace {

// The services each program builds, written out here rather than read from the declarations: a
// program flag changed there changes what the program builds, which these tests then catch.
QSet<QString> pinnedServices(unsigned program)
{
    const QStringList every { "settings", "exchangeRates", "engine", "store", "notificationCenter" };
    const QStringList writers { "texts", "language", "notifications", "widgets", "watch sync", "donations" };
    const QStringList screens { "message board", "power state", "assistant", "chat tasks", "privacy", "cloud sync", "import crew" };
    QStringList names;
    switch (program) {
    case AppProgram::app:
        names << every << writers << screens << "network" << "credentials" << "search" << "cloud model" << "speech";
        break;
    case AppProgram::notificationWatcher:
        names << every << writers << "search";
        break;
    case AppProgram::reminderAgent:
        names << "settings" << "texts" << "notificationCenter";
        break;
    case AppProgram::widget:
        names << "settings" << "texts" << "exchangeRates" << "engine" << "store";
        break;
    case AppProgram::shortcuts:
        names << every << writers << "message board" << "search";
        break;
    case AppProgram::tests:
        names << every << writers << screens << "network" << "search" << "speech";
        break;
    case AppProgram::benchmarks:
        // The benchmarks install their own texts in their main.
        names << every << writers << screens;
        names.removeOne(QStringLiteral("texts"));
        break;
    default:
        ADD_FAILURE() << "no services pinned for program " << program;
    }
    return QSet<QString>(names.begin(), names.end());
}

// Whether `services` names `name` (by its text: the same name may sit at two addresses).
bool holds(const QList<const char*>& services, const char* name)
{
    return std::any_of(services.begin(), services.end(), [name](const char* service) { return std::strcmp(service, name) == 0; });
}

QSet<QString> namesOf(const QList<const char*>& services)
{
    QSet<QString> names;
    for (const char* service : services)
        names.insert(QString::fromUtf8(service));
    return names;
}

// Each program, what it does first with its services, and the services it builds (as declared).
struct ProgramStart {
    const char* program;
    unsigned flag;
    std::function<void(AppServices&)> start;
    QList<const char*> services = AppServices::builtBy(flag);
    std::unique_ptr<AppServices> build(const QStringList& without) const { return AppServices::forProgram(flag, without); }
};

// The first screen controllers QML makes with the program's services, and what they read.
void showScreens(AppServices& s)
{
    QQmlEngine qml;
    ServicesLookup::attach(qml, s);
    WalletCardsPreviewModel cards;
    QQmlEngine::setContextForObject(&cards, qml.rootContext());
    (void)cards.isLowPowerMode();
    DataBackupSettingsViewModel backups;
    QQmlEngine::setContextForObject(&backups, qml.rootContext());
    (void)backups.isSyncing();
    // A picked file is analysed on the import's crew.
    (void)ServicesLookup::get<ImportCrew>(&backups);
    VoiceAIAssistantButtonModel voice;
    QQmlEngine::setContextForObject(&voice, qml.rootContext());
    voice.classBegin();
    // The stack follows the masking once QML has given it its engine.
    QCoreApplication::processEvents();
}

QList<ProgramStart> programStarts()
{
    return {
        { "cofrelo", AppProgram::app,
            [](AppServices& s) {
                // The cloud client reads its key before anything is wired.
                (void)s.credentials().isSessionOnly(QString());
                connectCloudModel(s);
                const std::unique_ptr<ScreenServices> screens = ScreenServices::forApp(s);
                wireAppServices(*QCoreApplication::instance(), s, *screens);
                showScreens(s);
            },
        },
        { "notification watcher", AppProgram::notificationWatcher, [](AppServices& s) { wireStoreWriter(s); } },
        { "cofrelo-shortcuts", AppProgram::shortcuts, [](AppServices& s) { wireStoreWriter(s); } },
        { "reminder agent", AppProgram::reminderAgent,
            [](AppServices& s) {
                s.notificationCenter().startDelivery();
                s.notificationCenter().stopDelivery();
            } },
        { "cofrelo-widget", AppProgram::widget, [](AppServices& s) { WidgetHost host(s.engine(), s.store()); } },
        { "tests", AppProgram::tests,
            [](AppServices& s) {
                AppFollowUps::wire(s.notifications());
                // What a test's save follow-ups are built over.
                (void)s.engine();
                (void)s.watchSync().hasPendingSync();
                (void)s.chatTasks().generatingSessionIds();
                (void)s.store().opened();
                showScreens(s);
            },
        },
        { "benchmarks", AppProgram::benchmarks,
            [](AppServices& s) {
                (void)s.engine().settings();
                (void)s.notifications().pendingIdentifiers();
                (void)s.powerState().isLowPowerModeEnabled();
                (void)s.watchSync().hasPendingSync();
                (void)s.chatTasks().generatingSessionIds();
                (void)s.cloudSync().isSyncing();
                (void)s.store().opened();
                (void)s.importCrew();
            },
        },
    };
}

// The app's own managers: what the test program's and the benchmarks' starts ask of them.
QList<ProgramStart> withAppManagers(QList<ProgramStart> starts)
{
    for (ProgramStart& p : starts) {
        const QString program = QLatin1String(p.program);
        if (program == QLatin1String("tests"))
            p.start = [start = p.start](AppServices& s) {
                start(s);
                (void)s.search().fullRunCount();
                (void)s.donations().donations();
                (void)s.privacy().hideMonetaryValues();
            };
        if (program == QLatin1String("benchmarks"))
            p.start = [start = p.start](AppServices& s) {
                start(s);
                (void)s.donations().donations();
                (void)s.privacy().hideMonetaryValues();
            };
    }
    return starts;
}

// The message board: the shortcuts host hands it to the intent it runs.
QList<ProgramStart> withMessageBoard(QList<ProgramStart> starts)
{
    for (ProgramStart& p : starts) {
        if (QLatin1String(p.program) == QLatin1String("cofrelo-shortcuts"))
            p.start = [start = p.start](AppServices& s) {
                start(s);
                (void)s.messageBoard();
            };
    }
    return starts;
}

// The texts: the programs that build them ask for them as they start.
QList<ProgramStart> withTexts(QList<ProgramStart> starts)
{
    for (ProgramStart& p : starts) {
        if (!holds(p.services, AppServices::textsName))
            continue;
        p.start = [start = p.start](AppServices& s) {
            (void)s.texts().selectedLanguage();
            start(s);
        };
    }
    return starts;
}

// Masks or shows the amounts through `privacy`'s proximity toggle (over `settings`), as its
// sensor would.
void setMasked(AppSettings& settings, PrivacyManager& privacy, bool masked)
{
    settings.setPrivacyProximityEnabled(true);
    if (privacy.hideMonetaryValues() != masked)
        privacy.handleProximityChange(true);
    QCoreApplication::processEvents();
}

} // namespace

// Each program builds, from the services' declarations, every service declared for it, and no
// other: asking for one it does not build stops the process with that service's name.
TEST(ProgramServicesDeathTest, EachProgramBuildsTheServicesDeclaredForIt)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    struct Declared {
        const char* name;
        unsigned programs;
        void (*read)(const AppServices&);
    };
    const QList<Declared> declared {
#define COFRELO_DECLARED(accessor, Type, shown, programs, ...) { shown, programs, [](const AppServices& s) { (void)&s.accessor(); } },
        COFRELO_APP_SERVICES(COFRELO_DECLARED)
#undef COFRELO_DECLARED
    };
    const QList<std::pair<const char*, unsigned>> programs { { "cofrelo", AppProgram::app },
        { "notification watcher", AppProgram::notificationWatcher }, { "reminder agent", AppProgram::reminderAgent },
        { "cofrelo-widget", AppProgram::widget }, { "cofrelo-shortcuts", AppProgram::shortcuts }, { "tests", AppProgram::tests },
        { "benchmarks", AppProgram::benchmarks } };
    for (const auto& [program, flag] : programs) {
        testing_support::TempHome home;
        const std::unique_ptr<AppServices> built = AppServices::forProgram(flag);
        const QSet<QString> pinned = pinnedServices(flag);
        EXPECT_EQ(namesOf(AppServices::builtBy(flag)), pinned) << program;
        int builds = 0;
        for (const Declared& service : declared) {
            SCOPED_TRACE(std::string(program) + ": " + service.name);
            EXPECT_EQ(bool(service.programs & flag), pinned.contains(QString::fromUtf8(service.name)));
            if (pinned.contains(QString::fromUtf8(service.name))) {
                ++builds;
                EXPECT_NO_FATAL_FAILURE(service.read(*built));
                EXPECT_TRUE(namesOf(AppServices::builtBy(flag)).contains(QString::fromUtf8(service.name)));
            } else {
                EXPECT_DEATH(service.read(*built), std::string("Service \"") + service.name + "\" was asked for but this program did not build it");
            }
        }
        EXPECT_EQ(pinned.size(), builds) << program;
        EXPECT_EQ(AppServices::builtBy(flag).size(), builds) << program;
        // Each is built over the others the program built.
        if (flag & AppProgram::writers) {
            EXPECT_EQ(&built->engine().exchangeRates(), &built->exchangeRates()) << program;
            EXPECT_EQ(&built->engine().settings(), &built->settings()) << program;
        }
    }
}

// A program whose services function leaves a service out stops at the first hand-over, naming it.
TEST(ProgramServicesDeathTest, AProgramStartedWithoutAServiceNamesIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const ProgramStart& p : withTexts(withMessageBoard(withAppManagers(programStarts())))) {
        const std::unique_ptr<AppServices> built = p.build({});
        if (holds(p.services, AppServices::settingsName)) {
            EXPECT_NO_FATAL_FAILURE(built->settings()) << p.program;
            if (holds(p.services, AppServices::exchangeRatesName)) {
                EXPECT_EQ(&built->exchangeRates().settings(), &built->settings()) << p.program;
            }
        }
        if (holds(p.services, AppServices::engineName)) {
            EXPECT_NO_FATAL_FAILURE(built->engine()) << p.program;
            EXPECT_NO_FATAL_FAILURE(built->exchangeRates()) << p.program;
        }
        if (holds(p.services, AppServices::notificationsName)) {
            EXPECT_NO_FATAL_FAILURE(built->notifications()) << p.program;
        }
        if (holds(p.services, AppServices::powerStateName)) {
            EXPECT_NO_FATAL_FAILURE(built->powerState()) << p.program;
        }
        if (holds(p.services, AppServices::credentialsName)) {
            EXPECT_NO_FATAL_FAILURE(built->credentials()) << p.program;
        }
        if (holds(p.services, AppServices::searchName)) {
            EXPECT_NO_FATAL_FAILURE(built->search()) << p.program;
        }
        if (holds(p.services, AppServices::watchSyncName)) {
            EXPECT_NO_FATAL_FAILURE(built->watchSync()) << p.program;
        }
        if (holds(p.services, AppServices::donationsName)) {
            EXPECT_NO_FATAL_FAILURE(built->donations()) << p.program;
        }
        if (holds(p.services, AppServices::assistantName)) {
            EXPECT_NO_FATAL_FAILURE(built->assistant()) << p.program;
            EXPECT_NO_FATAL_FAILURE(built->chatTasks()) << p.program;
        }
        if (holds(p.services, AppServices::cloudModelName)) {
            EXPECT_NO_FATAL_FAILURE(built->cloudModel()) << p.program;
        }
        if (holds(p.services, AppServices::notificationCenterName)) {
            EXPECT_NO_FATAL_FAILURE(built->notificationCenter()) << p.program;
        }
        if (holds(p.services, AppServices::privacyName)) {
            EXPECT_NO_FATAL_FAILURE(built->privacy()) << p.program;
        }
        if (holds(p.services, AppServices::widgetsName)) {
            EXPECT_NO_FATAL_FAILURE(built->widgets()) << p.program;
        }
        if (holds(p.services, AppServices::cloudSyncName)) {
            EXPECT_NO_FATAL_FAILURE(built->cloudSync()) << p.program;
        }
        if (holds(p.services, AppServices::speechName)) {
            EXPECT_NO_FATAL_FAILURE(built->speech()) << p.program;
        }
        if (holds(p.services, AppServices::messageBoardName)) {
            EXPECT_NO_FATAL_FAILURE(built->messageBoard()) << p.program;
        }
        if (holds(p.services, AppServices::textsName)) {
            EXPECT_NO_FATAL_FAILURE(built->texts()) << p.program;
            EXPECT_EQ(built->texts().isReadOnlyProcess(), QLatin1String(p.program) == QLatin1String("cofrelo-widget")) << p.program;
            // Installed while the services live.
            EXPECT_EQ(TextLookup::installed().get(), &built->texts()) << p.program;
        }
        if (holds(p.services, AppServices::languageName)) {
            // Over the texts loc() reads.
            EXPECT_EQ(built->language().currentLocaleIdentifier(), TextLookup::installed()->currentLocaleIdentifier()) << p.program;
        }
        if (holds(p.services, AppServices::storeName)) {
            EXPECT_NO_FATAL_FAILURE(built->store()) << p.program;
            EXPECT_EQ(built->store().isReadOnly(), QLatin1String(p.program) == QLatin1String("cofrelo-widget")) << p.program;
        }
        for (const char* service : p.services) {
            SCOPED_TRACE(std::string(p.program) + " without " + service);
            EXPECT_DEATH(
                {
                    testing_support::TempHome home;
                    p.start(*p.build({ QLatin1String(service) }));
                },
                std::string("Service \"") + service + "\" was asked for but this program did not build it");
        }
    }
}

// The app and the tests build every screen area's services; started without one, a program
// stops as its QML engine is given them, naming the area.
TEST(ProgramServicesDeathTest, AProgramStartedWithoutAnAreasServicesNamesThem)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::unique_ptr<AppServices> services = AppServices::forApp();
    using ScreensBuilder = std::function<std::unique_ptr<ScreenServices>(const QStringList& without)>;
    const QList<std::pair<const char*, ScreensBuilder>> programs {
        { "cofrelo", [&](const QStringList& without) { return ScreenServices::forApp(*services, without); } },
        { "tests", [&](const QStringList& without) { return ScreenServices::forTests(services->settings(), services->messageBoard(), without); } },
    };
    for (const auto& [program, build] : programs) {
        {
            QQmlEngine qml;
            build({})->attach(qml);
        }
        QList<const char*> areas { DashboardServices::name, SimulationServices::name, OnboardingServices::name, DiscrepancyServices::name, AccountDetailServices::name, ContributionServices::name, RecurringServices::name, WalletCardsServices::name, KeyboardObserver::name, CofreloApp::name, AssistantInputState::name, Styling::name };
        areas << AssistantServices::name << TabBarVisibility::name;
        // Only the app dictates.
        if (std::string_view(program) == "cofrelo")
            areas << AssistantSpeechInput::name;
        for (const char* area : areas) {
            SCOPED_TRACE(std::string(program) + " without " + area);
            EXPECT_DEATH(
                {
                    QQmlEngine qml;
                    build({ QLatin1String(area) })->attach(qml);
                },
                std::string("Service \"") + area + "\" was asked for but this program did not build it");
        }
    }
}

// The app's wiring ties each callback to the services it calls: once they end, none is left
// on an object that outlives them, and the haptics it hands the editors play nothing once the
// app object is gone.
TEST(ProgramServicesTest, TheAppsWiringLeavesNoCallbackBehindItsServices)
{
    testing_support::TempHome home;
    QObject program;
    int taps = 0;
    NotificationCenter board;
    const AppSettings settings;
    const std::unique_ptr<ScreenServices> lasting = ScreenServices::forTests(settings, board);
    {
        const std::unique_ptr<AppServices> services = AppServices::forApp();
        wireAppServices(program, *services, *lasting);
        const std::unique_ptr<ScreenServices> screens = ScreenServices::forTests(settings, board);
        wireAppServices(program, *services, *screens);
        ShellServices counted;
        counted.lightImpact = [&taps] { ++taps; };
        screens->app().setServices(std::move(counted));
        EditorHooks::lightImpact();
        ASSERT_EQ(taps, 1);
        // The lasting app keeps nothing of the services that go.
        lasting->app().setServices(ShellServices());
    }
    EditorHooks::lightImpact();
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(QObject::disconnect(&lasting->assistantInput(), nullptr, nullptr, nullptr));
}

// An input state plays the haptics it was given only until they are taken back (the app's
// screens take theirs back as they end).
TEST(ProgramServicesDeathTest, TheInputStateKeepsNoHapticsTakenBack)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            const std::unique_ptr<AssistantInputState> input = AssistantInputState::make();
            {
                AssistantServices haptics;
                haptics.lightImpact = [] {};
                input->setHaptics(haptics);
                input->takeHaptics(haptics);
            }
            input->activateKeyboard();
        },
        "Service \"assistant haptics\" was asked for but this program did not build it");
}

// A controller reads the engine its builder handed it or its nearest parent, else the one of the
// QML engine that created it; with neither it stops, naming its class.
class ServicesLookupTest : public EditorFixture {};

// An object a QML engine given the test program's services created, and a child of it.
struct CreatedByQml {
    CreatedByQml()
    {
        ServicesLookup::attach(qml, *services);
        QQmlEngine::setContextForObject(&created, qml.rootContext());
    }
    const std::unique_ptr<AppServices> services = AppServices::forTests();
    QQmlEngine qml;
    QObject created;
    QObject below { &created };
};

TEST_F(ServicesLookupTest, AControllerFindsTheEngineItsParentOrItsQmlEngineWasGiven)
{
    QObject parent;
    ServicesLookup::hand(parent, engine);
    MovementListActions child(context(), &parent);
    QObject grandChild(&child);
    EXPECT_EQ(&ServicesLookup::engine(&grandChild), &engine);

    CreatedByQml q;
    EXPECT_EQ(&ServicesLookup::engine(&q.below), &q.services->engine());
    EXPECT_EQ(&ServicesLookup::of(&q.below), q.services.get());

    // Handed beats the QML engine's.
    ServicesLookup::hand(q.created, engine);
    EXPECT_EQ(&ServicesLookup::engine(&q.below), &engine);

    // The assistant's services are found the same way, each handed on its own.
    EXPECT_EQ(&ServicesLookup::assistant(&q.below), &q.services->assistant());
    EXPECT_EQ(&ServicesLookup::chatTasks(&q.below), &q.services->chatTasks());
    FinanceAIService assistant;
    assistant.setExchangeRates(rates);
    AIChatTaskManager tasks(assistant, board);
    ServicesLookup::hand(q.created, assistant);
    ServicesLookup::hand(q.created, tasks);
    EXPECT_EQ(&ServicesLookup::assistant(&q.below), &assistant);
    EXPECT_EQ(&ServicesLookup::chatTasks(&q.below), &tasks);

    // So is the message board.
    EXPECT_EQ(&ServicesLookup::messageBoard(&q.below), &q.services->messageBoard());
    ServicesLookup::hand(q.created, board);
    EXPECT_EQ(&ServicesLookup::messageBoard(&q.below), &board);
}

// Exchange rates come from the nearest parent handed rates or an engine, else the QML engine.
TEST_F(ServicesLookupTest, AControllerFindsTheRatesHandedItsEngineOrItsQmlEngine)
{
    QObject parent;
    QObject child(&parent);
    ServicesLookup::hand(parent, engine);
    EXPECT_EQ(&ServicesLookup::exchangeRates(&child), &rates);
    AppSettings settings;
    const ExchangeRateService other { settings };
    ServicesLookup::hand(child, other);
    EXPECT_EQ(&ServicesLookup::exchangeRates(&child), &other);

    const CreatedByQml q;
    EXPECT_EQ(&ServicesLookup::exchangeRates(&q.below), &q.services->exchangeRates());
    EXPECT_EQ(&q.services->engine().exchangeRates(), &q.services->exchangeRates());
}

TEST_F(ServicesLookupTest, AControllerNobodyGaveAnEngineNamesItself)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            MovementListActions orphan(context());
            (void)ServicesLookup::engine(&orphan);
        },
        "MovementListActions asked for the program's services");
    // A QML engine that was never given services is no source either.
    EXPECT_DEATH(
        {
            QQmlEngine qml;
            QObject created;
            QQmlEngine::setContextForObject(&created, qml.rootContext());
            (void)ServicesLookup::engine(&created);
        },
        "QObject asked for the program's services");
    EXPECT_DEATH(
        {
            MovementListActions orphan(context());
            (void)ServicesLookup::exchangeRates(&orphan);
        },
        "MovementListActions asked for the program's services");
}

// An area's services: those handed to a controller or its nearest parent, else those its QML
// engine was given; a QML engine given none stops the program, naming the area.
TEST_F(ServicesLookupTest, AControllerFindsItsAreasServicesHandedOrGivenToItsQmlEngine)
{
    DashboardServices handed;
    QObject parent;
    QObject child(&parent);
    AreaServicesHandle<DashboardServices>(&parent).set(handed);
    EXPECT_EQ(&AreaServicesHandle<DashboardServices>(&child).get(), &handed);

    DashboardServices given;
    const std::unique_ptr<AppServices> services = AppServices::forTests();
    QQmlEngine qml;
    ServicesLookup::attach(qml, *services);
    ServicesLookup::attachArea(qml, &given);
    QObject created;
    QQmlEngine::setContextForObject(&created, qml.rootContext());
    QObject below(&created);
    EXPECT_EQ(&AreaServicesHandle<DashboardServices>(&below).get(), &given);
    AreaServicesHandle<DashboardServices>(&created).set(handed);
    EXPECT_EQ(&AreaServicesHandle<DashboardServices>(&below).get(), &handed);

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            QQmlEngine bare;
            ServicesLookup::attach(bare, *services);
            QObject made;
            QQmlEngine::setContextForObject(&made, bare.rootContext());
            (void)AreaServicesHandle<DashboardServices>(&made).get();
        },
        "Service \"dashboard\" was asked for but this program did not build it");
    EXPECT_DEATH(
        {
            QObject orphan;
            (void)AreaServicesHandle<DashboardServices>(&orphan).get();
        },
        "QObject asked for the program's services");
}

// What may be handed or looked up is typed: a program's service by its declared type (or one
// derived from it), an area's services by their own; anything else does not compile.
template<class T>
concept Handable = requires(QObject& object, T& service) { ServicesLookup::hand(object, service); };
template<class T>
concept AnArea = requires(const QObject* object) { ServicesLookup::area<T>(object); };
static_assert(Handable<FinanceManager> && Handable<const ExchangeRateService> && Handable<testing_support::TestLanguage>);
static_assert(!Handable<QObject> && !Handable<DashboardServices> && !Handable<int>);
static_assert(AnArea<DashboardServices> && AnArea<Styling>);
static_assert(!AnArea<FinanceManager> && !AnArea<QObject>);

// Each service is kept under its own type: areas given to one QML engine, and a service and an
// area handed to one object, never answer for one another; a service of a derived type is found
// as the declared one.
TEST_F(ServicesLookupTest, EachServiceIsFoundByItsOwnType)
{
    DashboardServices dashboard;
    SimulationServices simulation;
    CreatedByQml q;
    ServicesLookup::attachArea(q.qml, &dashboard);
    ServicesLookup::attachArea(q.qml, &simulation);
    EXPECT_EQ(ServicesLookup::area<DashboardServices>(&q.below), &dashboard);
    EXPECT_EQ(ServicesLookup::area<SimulationServices>(&q.below), &simulation);

    QObject parent;
    QObject child(&parent);
    testing_support::TestLanguage language;
    DashboardServices handed;
    ServicesLookup::hand(parent, engine);
    ServicesLookup::hand(parent, language);
    ServicesLookup::handArea(parent, &handed);
    EXPECT_EQ(&ServicesLookup::engine(&child), &engine);
    EXPECT_EQ(&ServicesLookup::language(&child), static_cast<LocalizationManager*>(&language));
    EXPECT_EQ(ServicesLookup::area<DashboardServices>(&child), &handed);
    // Nothing handed as rates or settings: those of the engine handed.
    EXPECT_EQ(&ServicesLookup::exchangeRates(&child), &engine.exchangeRates());
    EXPECT_EQ(&ServicesLookup::settings(&child), &engine.settings());
    // An area the parent was not handed is not one it was.
    EXPECT_EQ(ServicesLookup::areaIfReachable<SimulationServices>(&child), nullptr);
}

// A controller follows the masking of the privacy manager handed to it or a parent, else the one
// of the QML engine that created it (from the next turn of the event loop, once QML has given it
// its engine); a manager that ends while masking tells it the amounts show again.
TEST_F(ServicesLookupTest, AControllerFollowsTheMaskingOfItsPrivacyManager)
{
    const std::unique_ptr<AppServices> services = AppServices::forTests();
    QQmlEngine qml;
    ServicesLookup::attach(qml, *services);
    QObject created;
    int createdHeard = 0;
    ServicesLookup::followMasking(created, [&] { ++createdHeard; });
    QQmlEngine::setContextForObject(&created, qml.rootContext());
    setMasked(services->settings(), services->privacy(), true);
    EXPECT_EQ(createdHeard, 1);

    QObject parent;
    QObject child(&parent);
    int childHeard = 0;
    {
        PrivacyManager shortLived { settings };
        ServicesLookup::hand(parent, shortLived);
        ServicesLookup::followMasking(child, [&] { ++childHeard; });
        setMasked(settings, shortLived, true);
        EXPECT_EQ(childHeard, 1);
    }
    EXPECT_EQ(childHeard, 2);
    EXPECT_EQ(createdHeard, 1);

    // A follow waiting for its manager starts as soon as one is handed.
    QObject later;
    QObject laterChild(&later);
    int laterHeard = 0;
    ServicesLookup::followMasking(laterChild, [&] { ++laterHeard; });
    PrivacyManager handedLater { settings };
    ServicesLookup::hand(later, handedLater);
    emit handedLater.hideMonetaryValuesChanged();
    EXPECT_EQ(laterHeard, 1);

    // Nothing reaches an orphan: it has no masking to follow.
    QObject orphan;
    ServicesLookup::followMasking(orphan, [] { ADD_FAILURE(); });
    setMasked(services->settings(), services->privacy(), false);
    EXPECT_EQ(createdHeard, 2);
}

// A controller follows the language manager handed to it or a parent, else the one of the QML
// engine that created it (from the next turn of the event loop); a manager that has ended is
// followed no more, and nothing reaches an orphan.
TEST_F(ServicesLookupTest, AControllerFollowsTheLanguageOfItsManager)
{
    CreatedByQml qml;
    LocalizationManager& programs = qml.services->language();
    const auto restore = qScopeGuard([&] { programs.setLanguage(AppLanguage::System); });
    int createdHeard = 0;
    QObject created;
    ServicesLookup::followLanguage(created, [&] { ++createdHeard; });
    QQmlEngine::setContextForObject(&created, qml.qml.rootContext());
    QCoreApplication::processEvents();
    EXPECT_EQ(&ServicesLookup::language(&created), &programs);
    programs.setLanguage(AppLanguage::English);
    EXPECT_EQ(createdHeard, 1);

    QObject parent;
    QObject child(&parent);
    int childHeard = 0;
    {
        testing_support::TestLanguage shortLived;
        ServicesLookup::hand(parent, shortLived);
        ServicesLookup::followLanguage(child, [&] { ++childHeard; });
        shortLived.setLanguage(AppLanguage::Spanish);
        EXPECT_EQ(childHeard, 1);
    }

    // A follow waiting for its manager starts as soon as one is handed.
    QObject later;
    QObject laterChild(&later);
    int laterHeard = 0;
    ServicesLookup::followLanguage(laterChild, [&] { ++laterHeard; });
    ServicesLookup::hand(later, appLanguage);
    appLanguage.setLanguage(AppLanguage::English);
    EXPECT_EQ(laterHeard, 1);
    EXPECT_EQ(childHeard, 1) << "its manager has ended";
    EXPECT_EQ(createdHeard, 1) << "another manager's change";

    QObject orphan;
    ServicesLookup::followLanguage(orphan, [] { ADD_FAILURE(); });
    QCoreApplication::processEvents();
    programs.setLanguage(AppLanguage::Spanish);
    EXPECT_EQ(createdHeard, 2);
}

// What follows the settings starts once, with the settings that reach the controller: at once
// when they can be looked up, else when settings or an engine are handed to it or a parent, else
// at the next turn of the event loop from its QML engine's; an orphan follows none.
TEST_F(ServicesLookupTest, AControllerFollowsTheSettingsThatReachIt)
{
    CreatedByQml qml;
    struct Case {
        const char* name;
        // Makes `owner` reachable; the settings it should then follow.
        std::function<AppSettings*(QObject& owner, QObject& parent)> reach;
        // Whether `reach` runs before the follow begins; whether the follow starts at `reach`.
        bool before;
        bool atOnce;
    };
    const Case cases[] = {
        { "reachable already", [&](QObject&, QObject& parent) { ServicesLookup::hand(parent, settings); return &settings; }, true, true },
        { "settings handed later", [&](QObject&, QObject& parent) { ServicesLookup::hand(parent, settings); return &settings; }, false, true },
        { "engine handed later", [&](QObject&, QObject& parent) { ServicesLookup::hand(parent, engine); return &engine.settings(); }, false, true },
        { "created by QML",
            [&](QObject& owner, QObject&) {
                QQmlEngine::setContextForObject(&owner, qml.qml.rootContext());
                return &qml.services->settings();
            },
            false, false },
        { "an orphan", [](QObject&, QObject&) -> AppSettings* { return nullptr; }, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QObject parent;
        QObject owner(&parent);
        std::vector<AppSettings*> followed;
        AppSettings* expected = c.before ? c.reach(owner, parent) : nullptr;
        ServicesLookup::followSettings(owner, [&](AppSettings& found) { followed.push_back(&found); });
        if (!c.before)
            expected = c.reach(owner, parent);
        EXPECT_EQ(followed.size(), c.atOnce ? 1u : 0u);
        QCoreApplication::processEvents();
        ASSERT_EQ(followed.size(), expected ? 1u : 0u) << "once, and never for an orphan";
        if (expected) {
            EXPECT_EQ(followed.front(), expected);
        }
    }
}

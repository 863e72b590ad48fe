#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>

#include "App/AppServices.h"
#include "CofreloWidget/WidgetHost.h"
#include "Engine/FinanceManager.h"
#include "Intents/StoreWriterWiring.h"
#include "Support/EditorFixture.h"
#include "Views/AccountDetail/AccountDetailServices.h"
#include "Views/Discrepancy/DiscrepancyServices.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/Movements/MovementListActions.h"
#include "Views/Objectives/UpdateObjectiveProgressView/ContributionServices.h"
#include "Views/Onboarding/OnboardingServices.h"
#include "Views/Recurring/RecurringServices.h"
#include "Views/Shell/AppWiring.h"
#include "Views/Shell/ScreenServices.h"
#include "Views/Simulation/SimulationServices.h"
#include "Views/Styling/KeyboardObserver.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/WalletCards/WalletCardsServices.h"

namespace {

using Builder = std::unique_ptr<AppServices> (*)(const QStringList& without);

// Each program's services function, what that program does first with them, and the services
// it builds.
struct ProgramStart {
    const char* program;
    Builder build;
    std::function<void(AppServices&)> start;
    QList<const char*> services;
};

QList<ProgramStart> programStarts()
{
    const QList<const char*> engineAndNotices { AppServices::engineName, AppServices::notificationsName };
    return {
        { "cofrelo", &AppServices::forApp, [](AppServices& s) { wireAppServices(*QCoreApplication::instance(), s); }, engineAndNotices },
        { "notification watcher", &AppServices::forNotificationWatcher, [](AppServices& s) { wireStoreWriter(s); }, engineAndNotices },
        { "cofrelo-shortcuts", &AppServices::forShortcuts, [](AppServices& s) { wireStoreWriter(s); }, engineAndNotices },
        { "cofrelo-widget", &AppServices::forWidget, [](AppServices& s) { WidgetHost host(s.engine()); }, { AppServices::engineName } },
        { "tests", &AppServices::forTests,
            [](AppServices& s) {
                const FinanceManager& engine = s.engine();
                AppFollowUps::wire(engine, s.notifications());
            },
            engineAndNotices },
        { "benchmarks", &AppServices::forBenchmarks,
            [](AppServices& s) {
                (void)s.engine().roundToCents(1.005);
                (void)s.notifications().pendingIdentifiers();
            },
            engineAndNotices },
    };
}

} // namespace

// A program whose services function leaves a service out stops at the first hand-over, naming it.
TEST(ProgramServicesDeathTest, AProgramStartedWithoutAServiceNamesIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const ProgramStart& p : programStarts()) {
        const std::unique_ptr<AppServices> built = p.build({});
        EXPECT_NO_FATAL_FAILURE(built->engine()) << p.program;
        if (p.services.contains(AppServices::notificationsName)) {
            EXPECT_NO_FATAL_FAILURE(built->notifications()) << p.program;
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
        { "tests", &ScreenServices::forTests },
    };
    for (const auto& [program, build] : programs) {
        {
            QQmlEngine qml;
            build({})->attach(qml);
        }
        for (const char* area : { DashboardServices::name, SimulationServices::name, OnboardingServices::name, DiscrepancyServices::name, AccountDetailServices::name, ContributionServices::name, RecurringServices::name, WalletCardsServices::name, KeyboardObserver::name }) {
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

// A controller reads the engine its builder handed it or its nearest parent, else the one of the
// QML engine that created it; with neither it stops, naming its class.
class ServicesLookupTest : public EditorFixture {};

TEST_F(ServicesLookupTest, AControllerFindsTheEngineItsParentOrItsQmlEngineWasGiven)
{
    QObject parent;
    ServicesLookup::hand(parent, engine);
    MovementListActions child(context(), &parent);
    QObject grandChild(&child);
    EXPECT_EQ(&ServicesLookup::engine(&grandChild), &engine);

    const std::unique_ptr<AppServices> services = AppServices::forTests();
    QQmlEngine qml;
    ServicesLookup::attach(qml, *services);
    QObject created;
    QQmlEngine::setContextForObject(&created, qml.rootContext());
    QObject below(&created);
    EXPECT_EQ(&ServicesLookup::engine(&below), &services->engine());
    EXPECT_EQ(&ServicesLookup::of(&below), services.get());

    // Handed beats the QML engine's.
    ServicesLookup::hand(created, engine);
    EXPECT_EQ(&ServicesLookup::engine(&below), &engine);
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
    ServicesLookup::attachArea(qml, DashboardServices::name, &given);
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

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
#include "Models/FinanceContainerProvider.h"
#include "Platform/UserNotificationCenter.h"
#include "Support/EditorFixture.h"
#include "Views/Home/Movements/MovementListActions.h"
#include "Views/Shell/AppWiring.h"
#include "Views/Styling/ServicesLookup.h"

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
    const QList<const char*> engineAndNotices { AppServices::engineName, AppServices::notificationsName, AppServices::notificationCenterName,
        AppServices::storeName };
    return {
        { "cofrelo", &AppServices::forApp, [](AppServices& s) { wireAppServices(*QCoreApplication::instance(), s); }, engineAndNotices },
        { "notification watcher", &AppServices::forNotificationWatcher, [](AppServices& s) { wireStoreWriter(s); }, engineAndNotices },
        { "cofrelo-shortcuts", &AppServices::forShortcuts, [](AppServices& s) { wireStoreWriter(s); }, engineAndNotices },
        { "reminder agent", &AppServices::forReminderAgent,
            [](AppServices& s) {
                s.notificationCenter().startDelivery();
                s.notificationCenter().stopDelivery();
            },
            { AppServices::notificationCenterName } },
        { "cofrelo-widget", &AppServices::forWidget, [](AppServices& s) { WidgetHost host(s.engine(), s.store()); },
            { AppServices::engineName, AppServices::storeName } },
        { "tests", &AppServices::forTests,
            [](AppServices& s) {
                const FinanceManager& engine = s.engine();
                AppFollowUps::wire(engine, s.notifications());
                (void)s.store().opened();
            },
            engineAndNotices },
        { "benchmarks", &AppServices::forBenchmarks,
            [](AppServices& s) {
                (void)s.engine().roundToCents(1.005);
                (void)s.notifications().pendingIdentifiers();
                (void)s.store().opened();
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
        if (p.services.contains(AppServices::engineName)) {
            EXPECT_NO_FATAL_FAILURE(built->engine()) << p.program;
        }
        if (p.services.contains(AppServices::notificationsName)) {
            EXPECT_NO_FATAL_FAILURE(built->notifications()) << p.program;
        }
        if (p.services.contains(AppServices::notificationCenterName)) {
            EXPECT_NO_FATAL_FAILURE(built->notificationCenter()) << p.program;
        }
        if (p.services.contains(AppServices::storeName)) {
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

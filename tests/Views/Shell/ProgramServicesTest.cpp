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
#include "Views/Home/Movements/MovementListActions.h"
#include "Views/Shell/AppWiring.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

using Builder = std::unique_ptr<AppServices> (*)(const QStringList& without);

// Each program's services function, and what that program does first with them.
struct ProgramStart {
    const char* program;
    Builder build;
    std::function<void(AppServices&)> start;
};

QList<ProgramStart> programStarts()
{
    return {
        { "cofrelo", &AppServices::forApp, [](AppServices& s) { wireAppServices(*QCoreApplication::instance(), s); } },
        { "notification watcher", &AppServices::forNotificationWatcher, [](AppServices& s) { wireStoreWriter(s); } },
        { "cofrelo-shortcuts", &AppServices::forShortcuts, [](AppServices& s) { wireStoreWriter(s); } },
        { "cofrelo-widget", &AppServices::forWidget, [](AppServices& s) { WidgetHost host(s.engine()); } },
        { "tests", &AppServices::forTests, [](AppServices& s) { AppFollowUps::wire(s.engine()); } },
        { "benchmarks", &AppServices::forBenchmarks, [](AppServices& s) { (void)s.engine().roundToCents(1.005); } },
    };
}

} // namespace

// A program whose services function leaves a service out stops at the first hand-over, naming it.
TEST(ProgramServicesDeathTest, AProgramStartedWithoutAServiceNamesIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const ProgramStart& p : programStarts()) {
        SCOPED_TRACE(p.program);
        EXPECT_NO_FATAL_FAILURE(p.build({})->engine());
        EXPECT_DEATH(
            {
                testing_support::TempHome home;
                p.start(*p.build({ QLatin1String(AppServices::engineName) }));
            },
            "Service \"engine\" was asked for but this program did not build it");
    }
}

// A controller reads the engine its builder handed it or its nearest parent, else the one of the
// QML engine that created it; with neither it stops, naming its class.
class ServicesLookupTest : public EditorFixture { };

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

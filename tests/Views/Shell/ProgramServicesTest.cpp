#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>

#include "App/AppServices.h"
#include "App/PrivacyManager.h"
#include "CofreloWidget/WidgetHost.h"
#include "Engine/FinanceManager.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Intents/StoreWriterWiring.h"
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

// The app's own managers: each added to the programs that build it, and what the test
// program's start asks of it.
QList<ProgramStart> withAppManagers(QList<ProgramStart> starts)
{
    const QStringList search { QStringLiteral("cofrelo"), QStringLiteral("notification watcher"), QStringLiteral("cofrelo-shortcuts"),
        QStringLiteral("tests") };
    const QStringList donations = search + QStringList { QStringLiteral("benchmarks") };
    for (ProgramStart& p : starts) {
        const QString program = QLatin1String(p.program);
        if (search.contains(program))
            p.services.append(AppServices::searchName);
        if (donations.contains(program))
            p.services.append(AppServices::donationsName);
        if (program == QLatin1String("cofrelo") || program == QLatin1String("tests"))
            p.services.append(AppServices::privacyName);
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
            };
    }
    return starts;
}

} // namespace

// A program whose services function leaves a service out stops at the first hand-over, naming it.
TEST(ProgramServicesDeathTest, AProgramStartedWithoutAServiceNamesIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const ProgramStart& p : withAppManagers(programStarts())) {
        const std::unique_ptr<AppServices> built = p.build({});
        EXPECT_NO_FATAL_FAILURE(built->engine()) << p.program;
        if (p.services.contains(AppServices::notificationsName)) {
            EXPECT_NO_FATAL_FAILURE(built->notifications()) << p.program;
        }
        if (p.services.contains(AppServices::searchName)) {
            EXPECT_NO_FATAL_FAILURE(built->search()) << p.program;
        }
        if (p.services.contains(AppServices::donationsName)) {
            EXPECT_NO_FATAL_FAILURE(built->donations()) << p.program;
        }
        if (p.services.contains(AppServices::privacyName)) {
            EXPECT_NO_FATAL_FAILURE(built->privacy()) << p.program;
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

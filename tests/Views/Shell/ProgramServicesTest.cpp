#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>

#include "App/AppServices.h"
#include "Assistant/FinanceAIService.h"
#include "CofreloWidget/WidgetHost.h"
#include "Engine/FinanceManager.h"
#include "Intents/StoreWriterWiring.h"
#include "Language/ExchangeRateService.h"
#include "Language/NetworkMonitor.h"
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
    const QList<const char*> engineAndNotices { AppServices::engineName, AppServices::notificationsName,
        AppServices::exchangeRatesName };
    const QList<const char*> withAssistant { AppServices::engineName, AppServices::notificationsName,
        AppServices::exchangeRatesName, AppServices::networkName };
    return {
        { "cofrelo", &AppServices::forApp, [](AppServices& s) { wireAppServices(*QCoreApplication::instance(), s); }, withAssistant },
        { "notification watcher", &AppServices::forNotificationWatcher, [](AppServices& s) { wireStoreWriter(s); }, engineAndNotices },
        { "cofrelo-shortcuts", &AppServices::forShortcuts, [](AppServices& s) { wireStoreWriter(s); }, engineAndNotices },
        { "cofrelo-widget", &AppServices::forWidget, [](AppServices& s) { WidgetHost host(s.engine()); },
            { AppServices::engineName, AppServices::exchangeRatesName } },
        { "tests", &AppServices::forTests,
            [](AppServices& s) {
                const FinanceManager& engine = s.engine();
                AppFollowUps::wire(engine, s.notifications());
                FinanceAIService assistant;
                assistant.setNetwork(s.network());
            },
            withAssistant },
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
        EXPECT_NO_FATAL_FAILURE(built->exchangeRates()) << p.program;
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
}

// Exchange rates come from the nearest parent handed rates or an engine, else the QML engine.
TEST_F(ServicesLookupTest, AControllerFindsTheRatesHandedItsEngineOrItsQmlEngine)
{
    QObject parent;
    QObject child(&parent);
    ServicesLookup::hand(parent, engine);
    EXPECT_EQ(&ServicesLookup::exchangeRates(&child), &rates);
    const ExchangeRateService other;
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

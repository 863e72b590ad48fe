#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <SQLiteCpp/Database.h>

#include "App/AppServices.h"
#include "App/AppStoreSetup.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Notifications/NotificationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/WidgetCenter.h"
#include "Support/QmlTesting.h"
#include "Support/TestEnvironment.h"
#include "Sync/FinanceSyncManager.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Home/Header/DashboardHeroController.h"
#include "Views/Shell/AppWiring.h"
#include "Views/Shell/CofreloApp.h"
#include "Views/Shell/IncubationSlices.h"
#include "Views/Shell/ScreenServices.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// The app's launch as its program runs it: the real services over a fresh home holding a
// saved account, the window loaded before the store is opened.
class AppLaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        services->settings().setValue(AppSettings::Key::hasCompletedOnboarding, true);
        services->settings().setValue(AppSettings::Key::hasSeenHomeTutorial, true);
        ModelConfiguration configuration;
        configuration.filePath = AppStoreSetup::storePath();
        auto container = ModelContainer::open(AppStoreSetup::schema(), configuration);
        ASSERT_NE(container, nullptr);
        container->mainContext().insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 1234.5));
        ASSERT_TRUE(container->mainContext().save());
    }
    void TearDown() override
    {
        m_loaded = {};
    }

    QQuickWindow* openWindow()
    {
        m_loaded = testing_support::loadQml(QStringLiteral("Shell/AppWindow.qml"), {}, {}, services.get(),
            [this](QQmlEngine& engine) { screens->attach(engine); });
        EXPECT_QML_LOADS_CLEANLY(m_loaded);
        return qobject_cast<QQuickWindow*>(m_loaded.object.get());
    }

    // The program's launch: the services, the launch, then its window shown.
    QQuickWindow* launchWindow()
    {
        CofreloApp& app = screens->app();
        wireAppServices(app, *services, *screens);
        app.launch({});
        QQuickWindow* window = openWindow();
        if (window)
            window->show();
        return window;
    }

    // The home screen once it is built, or null.
    static QQuickItem* homeScreen(QQuickWindow* window)
    {
        QQuickItem* homeView = nullptr;
        testing_support::serveUntil([&] {
            homeView = testing_support::findItem(window->contentItem(), QStringLiteral("financeDashboardView"));
            return homeView != nullptr;
        }, 10000);
        return homeView;
    }

    // The home screen comes to show the saved account's balance.
    static void expectTheAccountsFigure(QQuickItem* homeView)
    {
        auto* screen = homeView->property("viewModel").value<FinanceDashboardViewModel*>();
        ASSERT_NE(screen, nullptr);
        DashboardHeroController hero;
        hero.setScreen(screen);
        EXPECT_TRUE(testing_support::serveUntil([&] { return hero.amount() == 1234.5; }, 5000)) << hero.amount();
    }

    testing_support::TempHome home;
    // The app's services, as its main builds them in the app's home.
    std::unique_ptr<AppServices> services = AppServices::forApp();
    std::unique_ptr<ScreenServices> screens = ScreenServices::forApp(*services);
    testing_support::QmlLoadResult m_loaded;
};

TEST_F(AppLaunchTest, TheSplashIsDrawnBeforeTheStoreOpensAndTheRestWaitsForTheHomeScreen)
{
    CofreloApp& app = screens->app();
    wireAppServices(app, *services, *screens);
    EXPECT_FALSE(app.isLaunchPending());
    app.launch({ QStringLiteral("cofrelo://objectives") });
    EXPECT_TRUE(app.isLaunchPending()) << "the screens hold back what is not on screen";
    QFile::remove(WidgetCenter::reloadStampPath());
    const int watchSyncs = services->watchSync().runCount();
    const int reminderRefreshes = services->notifications().accountRefreshCount();

    // Made here rather than by loadQml(), which lets the window draw before it returns.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    ServicesLookup::attach(engine, *services);
    screens->attach(engine);
    QQmlComponent component(&engine, testing_support::moduleUrl(QStringLiteral("Shell/AppWindow.qml")));
    ASSERT_FALSE(component.isError()) << component.errorString().toStdString();
    std::unique_ptr<QObject> object(component.create());
    auto* window = qobject_cast<QQuickWindow*>(object.get());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(app.isStarted());
    EXPECT_NE(testing_support::findItem(window->contentItem(), QStringLiteral("splashLogo")), nullptr);
    EXPECT_EQ(testing_support::findItem(window->contentItem(), QStringLiteral("tabBar")), nullptr) << "no screen before the store is open";
    // Swapped on the render thread when the render loop has one.
    std::atomic<int> firstFrameStore { -1 };
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        int unseen = -1;
        firstFrameStore.compare_exchange_strong(unseen, app.storeAvailable() ? 1 : 0);
    }, Qt::DirectConnection);
    // As the store opens, the warm-up is up beneath the opaque splash, built after the first
    // frame, when the window draws through a graphics API; never with the software scene graph.
    std::optional<bool> warmUpBeneathSplash;
    std::optional<bool> warmUpShown;
    // ... and drawn whole: its first frames, long on a software rasterizer, are over.
    std::optional<bool> warmUpDrawnWhole;
    QObject::connect(&app, &CofreloApp::storeChanged, window, [&] {
        QQuickItem* warmUp = testing_support::findItem(window->contentItem(), QStringLiteral("launchWarmUp"));
        QQuickItem* splash = testing_support::findItem(window->contentItem(), QStringLiteral("launchSplash"));
        QObject* drawn = warmUp ? warmUp->property("item").value<QObject*>() : nullptr;
        warmUpDrawnWhole = drawn && drawn->property("itemsShown").toInt() >= drawn->property("itemCount").toInt();
        warmUpShown = app.isWarmingUp() || (warmUp && warmUp->property("item").value<QObject*>() != nullptr);
        warmUpBeneathSplash = app.isWarmingUp() && warmUp && splash && warmUp->property("item").value<QObject*>() != nullptr
            && warmUp->z() < splash->z() && splash->opacity() == 1 && splash->isVisible();
    }, Qt::SingleShotConnection);
    EXPECT_FALSE(app.isWarmingUp());
    window->requestActivate();

    ASSERT_TRUE(testing_support::serveUntil([&] { return app.storeAvailable(); }, 10000));
    EXPECT_EQ(firstFrameStore.load(), 0) << "the first frame is drawn before the store opens";
    const bool throughGraphicsApi = window->rendererInterface() && QSGRendererInterface::isApiRhiBased(window->rendererInterface()->graphicsApi());
    ASSERT_TRUE(warmUpShown.has_value() && warmUpBeneathSplash.has_value());
    if (throughGraphicsApi) {
        EXPECT_TRUE(*warmUpBeneathSplash);
        EXPECT_TRUE(*warmUpDrawnWhole) << "the store waits for the warm-up drawn whole";
    } else
        EXPECT_FALSE(*warmUpShown);

    // The home screen over the store, with the account's figure: built across frames beneath
    // the splash, and whole before the launch finishes.
    QQuickItem* homeView = homeScreen(window);
    ASSERT_NE(homeView, nullptr);
    EXPECT_FALSE(app.isLaunchFinished()) << "the launch waits for the home screen";
    expectTheAccountsFigure(homeView);

    // After the home screen's first frame: the window's appearance work (the watch sync, which
    // reloads the widgets), the launch's link, the activation's maintenance run 0.65 s later
    // (the reminders), and the tabs not shown yet.
    ASSERT_TRUE(testing_support::serveUntil([&] { return app.isLaunchFinished(); }, 10000));
    EXPECT_FALSE(app.isLaunchPending());
    EXPECT_FALSE(app.isWarmingUp());
    // The tabs not shown wait for the splash's fade to end (the link's tab is built when picked).
    if (app.isShowingSplash()) {
        EXPECT_EQ(testing_support::findItem(window->contentItem(), QStringLiteral("tabRoot1")), nullptr) << "no tab is built beneath the splash";
    }
    QQuickItem* warmUp = testing_support::findItem(window->contentItem(), QStringLiteral("launchWarmUp"));
    ASSERT_NE(warmUp, nullptr);
    EXPECT_EQ(warmUp->property("item").value<QObject*>(), nullptr) << "the warm-up goes once the home screen is drawn";
    // The held parts come across frames once the launch lets them go.
    EXPECT_TRUE(testing_support::serveUntil([&] { return testing_support::findItem(window->contentItem(), QStringLiteral("monthPickerSheetOwner")) != nullptr; }, 5000))
        << "the held month picker is built";
    EXPECT_TRUE(testing_support::serveUntil([&] { return testing_support::findItem(window->contentItem(), QStringLiteral("dashboardSheets")) != nullptr; }, 5000))
        << "the held sheets are built";
    EXPECT_TRUE(testing_support::serveUntil([&] { return services->watchSync().runCount() > watchSyncs; }, 5000));
    EXPECT_TRUE(QFileInfo::exists(WidgetCenter::reloadStampPath()));
    EXPECT_TRUE(testing_support::serveUntil([&] {
        QQuickItem* objectives = testing_support::findItem(window->contentItem(), QStringLiteral("tabRoot2"));
        return objectives && objectives->isVisible();
    })) << "the link opened the objectives";
    EXPECT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);
    EXPECT_TRUE(testing_support::serveUntil([&] { return services->notifications().accountRefreshCount() > reminderRefreshes; }, 3000));
    for (int tab = 0; tab < 5; ++tab)
        EXPECT_TRUE(testing_support::serveUntil([&] { return testing_support::findItem(window->contentItem(), QStringLiteral("tabRoot%1").arg(tab)) != nullptr; }, 5000))
            << tab;

    // Built across frames at its stack's size, the home screen still follows the window.
    QQuickItem* rootLayer = testing_support::findItem(window->contentItem(), QStringLiteral("rootLayer"));
    ASSERT_NE(rootLayer, nullptr);
    QObject* content = rootLayer->property("item").value<QObject*>();
    QObject* tabs = content ? content->property("model").value<QObject*>() : nullptr;
    ASSERT_NE(tabs, nullptr);
    tabs->setProperty("selectedTab", 0);
    QQuickItem* homeStack = testing_support::findItem(window->contentItem(), QStringLiteral("tabRoot0"));
    ASSERT_NE(homeStack, nullptr);
    const double widthBefore = window->width();
    window->resize(int(widthBefore) + 230, window->height() - 100);
    EXPECT_TRUE(testing_support::serveUntil([&] {
        auto* home = homeStack->property("currentItem").value<QQuickItem*>();
        return home && homeStack->width() > widthBefore && home->width() == homeStack->width() && home->height() == homeStack->height();
    }, 3000)) << "stack " << homeStack->width() << "x" << homeStack->height();
}

TEST_F(AppLaunchTest, ALaunchWithoutAStoreShowsTheErrorAndStillFinishes)
{
    // A file that is no database where the store should be.
    const QString path = AppStoreSetup::storePath();
    for (const char* suffix : { "", "-wal", "-shm" })
        QFile::remove(path + QLatin1String(suffix));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("not a database").repeated(300));
    file.close();
    CofreloApp& app = screens->app();
    QQuickWindow* window = launchWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(testing_support::serveUntil([&] { return app.isStarted(); }, 10000));
    EXPECT_FALSE(app.storeAvailable());
    EXPECT_TRUE(testing_support::serveUntil([&] { return testing_support::findItem(window->contentItem(), QStringLiteral("storeErrorPath")) != nullptr; }));
    EXPECT_TRUE(testing_support::serveUntil([&] { return app.isLaunchFinished(); }, 10000));
    EXPECT_EQ(testing_support::findItem(window->contentItem(), QStringLiteral("tabBar")), nullptr);
}

// Saves the store lost with its deleted side files are shown to the person over whatever
// screen is open, with when they were made, until the alert's button is clicked.
TEST_F(AppLaunchTest, SavesTheStoreLostAreShownUntilThePersonHasReadThem)
{
    CofreloApp& app = screens->app();
    QQuickWindow* window = launchWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(homeScreen(window), nullptr);
    ASSERT_TRUE(testing_support::serveUntil([&] { return app.isLaunchFinished() && !app.isShowingSplash(); }, 10000));
    const Date at = Date::fromTimeIntervalSince1970(1767628920);
    const StoreLoss loss { QStringLiteral("Cofrelo.sqlite"), at, { { at, { QStringLiteral("FinanceTransaction") }, 1 } } };
    emit app.modelContainer()->mainContext().savesLost(loss);
    EXPECT_EQ(app.storeLossNotice(), StoreLossNotice::describe(loss));
    QQuickItem* message = nullptr;
    ASSERT_TRUE(testing_support::serveUntil([&] {
        message = testing_support::findItem(window->contentItem(), QStringLiteral("storeLossMessage"));
        return message && message->isVisible() && message->property("text").toString() == app.storeLossNotice();
    }));
    EXPECT_TRUE(message->property("text").toString().contains(QStringLiteral("5 ene 2026, 10:02"))) << message->property("text").toString().toStdString();
    QQuickItem* button = testing_support::findItem(window->contentItem(), QStringLiteral("storeLossAlertButton"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(testing_support::serveUntil([&] { return button->isVisible() && button->height() > 0; }));
    QTest::mouseClick(window, Qt::LeftButton, {}, button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    EXPECT_TRUE(testing_support::serveUntil([&] { return app.storeLossNotice().isEmpty() && !message->isVisible(); }));
}

TEST_F(AppLaunchTest, TheSplashAnswersATapWhileTheStoreIsStillBeingOpened)
{
    // Another writer holds the store: opening it waits for the writer's transaction.
    SQLite::Database writer(AppStoreSetup::storePath().toStdString(), SQLite::OPEN_READWRITE);
    writer.exec("BEGIN IMMEDIATE");
    CofreloApp& app = screens->app();
    QQuickWindow* window = launchWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(testing_support::serveUntil([&] { return app.isStarted(); }, 10000));
    ASSERT_TRUE(app.isShowingSplash());

    // The window's thread is free meanwhile: a tap fades the splash at once.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() / 2, window->height() / 2));
    EXPECT_TRUE(testing_support::serveUntil([&] { return !app.isShowingSplash(); }, 1000));
    EXPECT_FALSE(app.storeAvailable());
    EXPECT_TRUE(app.storeErrorText().isEmpty()) << "the store is still being opened: " << app.storeErrorText().toStdString();

    // Once the writer is done, the store opens and the home screen comes with its figures.
    writer.exec("ROLLBACK");
    ASSERT_TRUE(testing_support::serveUntil([&] { return app.storeAvailable(); }, 10000));
    QQuickItem* homeView = homeScreen(window);
    ASSERT_NE(homeView, nullptr);
    expectTheAccountsFigure(homeView);
    EXPECT_TRUE(testing_support::serveUntil([&] { return app.isLaunchFinished(); }, 10000));
}

// A tap on the splash while the home is built: the launch's slices wait for the window's next
// frame, so the fade's first frame is not drawn behind another step of building.
TEST_F(AppLaunchTest, ATapOnTheSplashIsDrawnBeforeTheLaunchBuildsOn)
{
    CofreloApp& app = screens->app();
    QQuickWindow* window = launchWindow();
    ASSERT_NE(window, nullptr);
    // The splash stays until the tap, however long the store takes to open on a busy machine.
    QObject* launchSplash = testing_support::findItem(window->contentItem(), QStringLiteral("launchSplash"));
    ASSERT_NE(launchSplash, nullptr);
    QObject* splash = launchSplash->property("item").value<QObject*>();
    ASSERT_NE(splash, nullptr);
    splash->setProperty("autoDismiss", false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(testing_support::serveUntil([&] { return app.storeAvailable(); }, 10000));
    ASSERT_TRUE(app.isShowingSplash());
    auto* slices = dynamic_cast<IncubationSlices*>(qmlEngine(window)->incubationController());
    ASSERT_NE(slices, nullptr);
    EXPECT_FALSE(slices->isHeld());

    std::atomic<int> frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] { ++frames; }, Qt::DirectConnection);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() / 2, window->height() / 2));
    ASSERT_FALSE(app.isShowingSplash());
    EXPECT_TRUE(slices->isHeld()) << "the tap did not hold the launch's building";
    ASSERT_TRUE(testing_support::serveUntil([&] { return !slices->isHeld(); }, 2000));
    EXPECT_GT(frames.load(), 0) << "released before a frame was drawn";

    QQuickItem* homeView = homeScreen(window);
    ASSERT_NE(homeView, nullptr);
    expectTheAccountsFigure(homeView);
    EXPECT_TRUE(testing_support::serveUntil([&] { return app.isLaunchFinished(); }, 10000));
}

} // namespace

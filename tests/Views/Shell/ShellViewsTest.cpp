/*
 * Drives the app object and the shell's QML screens and checks what they call, post and show. The
 * fixture hands recording services, a message board, settings and a language to the app; a test
 * then starts it, loads a QML file with the screens' services attached, clicks items found by
 * object name and waits on their properties. Flags in the settings are written before the load, as
 * they decide what covers the tabs. The incubation tests make their own engine and give its
 * controller time step by step, so that they can look at a tab's root before and after it is
 * placed. There the stack is destroyed first and the controller then taken off the engine.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubator>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "App/AppFollowUps.h"
#include "App/AppServices.h"
#include "App/AppStoreSetup.h"
#include "Engine/FinanceManager.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationResponse.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/WidgetCenter.h"
#include "ShellTestSupport.h"
#include "Support/TestLanguage.h"
#include "Support/QmlTesting.h"
#include "Support/TestEnvironment.h"
#include "Views/Shell/CofreloApp.h"
#include "Views/Shell/IncubationSlices.h"
#include "Views/Shell/MainTabViewModel.h"
#include "Views/Shell/ScreenServices.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Shell/SplashScreenViewModel.h"
#include "Sync/FinanceSyncManager.h"

using shell_testing::NotificationRecorder;
using shell_testing::RecordingServices;

namespace {

// Members are built from top to bottom and destroyed in reverse. The engine uses rates and rates
// uses settings, so these stand in that order; screens takes settings and the board of services,
// and comes last so that it is gone before both.
class ShellViewsTest : public ::testing::Test {
protected:
    // The engine the code under test is handed.
    AppSettings settings;
    ExchangeRateService rates { settings };
    FinanceManager engine { rates };

protected:
    // Hands the app all it needs but does not start it. The tests that need a started app call
    // start() themselves, so that they can first change a setting or put a file where the store is
    // opened.
    void SetUp() override
    {
        app().setServices(services.services);
        app().setPrivacy(services.privacy);
        app().setMessageBoard(services.board);
        app().setSettings(settings);
        app().setLanguage(appLanguage);
        // A returning user: no onboarding cover over the tabs.
        settings.setValue(AppSettings::Key::hasCompletedOnboarding, true);
    }
    // The app object of the test's screens.
    CofreloApp& app() const { return screens->app(); }

    // The app window on its home tab, the dashboard stepped back one month.
    struct HomeTab {
        // Holds the loaded window. The pointers below lead into it, so they stay good as long as
        // this result is kept.
        testing_support::QmlLoadResult result;
        QQuickWindow* window = nullptr;
        QQuickItem* stack = nullptr;
        QObject* dashboard = nullptr;
        // The dashboard's selectedMonthSeconds after the step back, which a pushed page must
        // report unchanged.
        double month = 0;
    };
    // Fills an out parameter because the ASSERT macros need a function that returns void. A failed
    // assertion leaves this function alone, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    void openHomeTabOnLastMonth(HomeTab& tab);

    // The app window on its settings tab, `seed` saved first and the screens reading the app's
    // store through the shared container, as the real services wire it; the row `rowName`
    // tapped and the page it pushed, which must be `pageName`.
    struct SettingsPage {
        testing_support::QmlLoadResult result;
        QQuickWindow* window = nullptr;
        QQuickItem* stack = nullptr;
        QQuickItem* page = nullptr;
    };
    void openSettingsPage(PersistentModel* seed, const QString& rowName, const QString& pageName, SettingsPage& out);

    // A QML file whose screens find the test program's area services, and the store over
    // `container` when one is given.
    testing_support::QmlLoadResult loadWithScreens(const QString& modulePath, ModelContainer* container = nullptr)
    {
        // The parameter is the QML engine and hides the fixture's finance engine of the same name,
        // as the local engines in the tests below do.
        const auto attach = [this](QQmlEngine& engine) { screens->attach(engine); };
        if (container)
            return testing_support::loadQmlOver(container, modulePath, {}, {}, attach);
        return testing_support::loadQml(modulePath, {}, {}, nullptr, attach);
    }

    testing_support::TempHome home;
    // The notices it is handed, over the centre of `home`.
    UserNotificationCenter notificationCenter;
    testing_support::TestLanguage appLanguage;
    NotificationManager notifications { notificationCenter, appLanguage };
    WidgetCenter widgets;
    FinanceSyncManager sync { nullptr, widgets, settings };
    RecordingServices services;
    // Made over the same settings and board the fixture gives the app in SetUp, so a recorder on
    // services.board hears what the app posts.
    std::unique_ptr<ScreenServices> screens = ScreenServices::forTests(settings, services.board);
};

// Searches depth first, an item before its children, and returns the first match; a second item of
// the same name further on is not seen. A null item gives null, so a failed cast can be passed
// straight in.
QQuickItem* findInItems(QQuickItem* item, const QString& name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findInItems(child, name))
            return found;
    return nullptr;
}

// Items made by repeaters have no object parent: search the visual tree.
QQuickItem* findItem(QObject* root, const QString& name)
{
    // A window is not an item itself: its visual tree starts at the content item.
    if (auto* window = qobject_cast<QQuickWindow*>(root))
        return findInItems(window->contentItem(), name);
    // An object that is neither a window nor an item casts to null and so finds nothing.
    return findInItems(qobject_cast<QQuickItem*>(root), name);
}

// The order counts: the tutorial flag is saved, the app started and the splash turned off before
// the window is loaded, so that it comes up on its tabs with nothing over them.
void ShellViewsTest::openHomeTabOnLastMonth(HomeTab& tab)
{
    settings.setValue(AppSettings::Key::hasSeenHomeTutorial, true);
    app().start();
    app().setShowingSplash(false);
    tab.result = loadWithScreens(QStringLiteral("Shell/AppWindow.qml"));
    EXPECT_QML_LOADS_CLEANLY(tab.result);
    tab.window = qobject_cast<QQuickWindow*>(tab.result.object.get());
    ASSERT_NE(tab.window, nullptr);
    tab.stack = findItem(tab.window, QStringLiteral("tabRoot0"));
    auto* home = findItem(tab.window, QStringLiteral("financeDashboardView"));
    ASSERT_NE(tab.stack, nullptr);
    ASSERT_NE(home, nullptr);
    tab.dashboard = home->property("viewModel").value<QObject*>();
    ASSERT_NE(tab.dashboard, nullptr);
    // Moves off the current month on purpose. A page that fell back to the current month, rather
    // than taking the dashboard's, would then report another value than tab.month.
    QMetaObject::invokeMethod(tab.dashboard, "stepMonth", Q_ARG(int, -1));
    tab.month = tab.dashboard->property("selectedMonthSeconds").toDouble();
}

// Clicks the middle of the item, turned into window coordinates: a 60 x 40 item whose corner lies
// at (100, 700) is clicked at (130, 720). The item must not be null, and it must be on screen
// there, since the window decides what the click hits.
void click(QQuickWindow* window, QQuickItem* item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

// Like findInItems, but matches the start of the name, for rows whose names end in something the
// test does not know. With several rows the first one in depth-first order is taken.
QQuickItem* findItemStartingWith(QQuickItem* item, const QString& prefix)
{
    if (!item)
        return nullptr;
    if (item->objectName().startsWith(prefix))
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItemStartingWith(child, prefix))
            return found;
    return nullptr;
}

// The folder is made on the way, with its parents; mkpath also succeeds when it is there already,
// so each caller can simply save to the returned path.
QString screenshotPath(const QString& name)
{
    const QString dir = QStringLiteral(COFRELO_BINARY_DIR) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

} // namespace

// Goes from an unstarted app to a settled settings page: start, seed the store, load the window,
// pick tab 4, tap the row, wait for the push. Like openHomeTabOnLastMonth it reports through
// assertions and an out parameter, and a page of another name is a fatal failure.
void ShellViewsTest::openSettingsPage(PersistentModel* seed, const QString& rowName, const QString& pageName, SettingsPage& out)
{
    CofreloApp& app = screens->app();
    app.start();
    app.setShowingSplash(false);
    // Fatal, because the steps below take the main context from the app's container.
    ASSERT_TRUE(app.storeAvailable());
    AppFollowUps::wire(notifications);
    ModelContext& main = app.modelContainer()->mainContext();
    main.insert(seed);
    ASSERT_TRUE(main.save());
    // Handed the app's own container, so the screens read the store the seed was just saved in.
    out.result = loadWithScreens(QStringLiteral("Shell/AppWindow.qml"), app.modelContainer());
    EXPECT_QML_LOADS_CLEANLY(out.result);
    out.window = qobject_cast<QQuickWindow*>(out.result.object.get());
    ASSERT_NE(out.window, nullptr);
    click(out.window, findItem(out.window, QStringLiteral("tabButton4")));
    // The settings list pushes its screens on its own stack.
    out.stack = findItem(out.window, QStringLiteral("settingsStack"));
    QQuickItem* row = findItem(out.window, rowName);
    ASSERT_TRUE(out.stack && row);
    // The row is already in the item tree while its tab is hidden, and a click on it would miss
    // until the tab shows.
    EXPECT_TRUE(QTest::qWaitFor([row] { return row->isVisible(); }, 1000));
    click(out.window, row);
    // A lambda cannot capture a member of out by its name, hence the local copy.
    QQuickItem* stack = out.stack;
    // Depth 2 is the settings list plus the pushed page. The depth changes when the push starts,
    // so busy must be false too before the current item is used and clicked.
    EXPECT_TRUE(QTest::qWaitFor([stack] { return stack->property("depth").toInt() == 2 && !stack->property("busy").toBool(); }, 2000));
    out.page = stack->property("currentItem").value<QQuickItem*>();
    ASSERT_TRUE(out.page && out.page->objectName() == pageName);
}

TEST_F(ShellViewsTest, StartUpRunsItsStepsInOrder)
{
    CofreloApp& app = screens->app();
    app.start();
    EXPECT_TRUE(app.storeAvailable());
    // An entry made by note() is queued when it is called from another thread; the short wait lets
    // it reach calls before the comparison.
    NotificationRecorder::wait(20);
    EXPECT_EQ(services.calls, (QStringList { QStringLiteral("setFinanceContainer"), QStringLiteral("setSyncModelContext"),
                                 QStringLiteral("checkCloudAccountStatus") }));

    // The window's own appearance work runs once.
    services.calls.clear();
    // Called twice on purpose: a second round of work would double the three entries expected
    // below.
    app.rootAppeared();
    app.rootAppeared();
    // The 0 is the number of accounts handed over: the store of this test holds none.
    EXPECT_EQ(services.calls, (QStringList { QStringLiteral("cleanAndDeduplicateBudgetsAndCategories"), QStringLiteral("indexAllAccounts(0)"),
                                 QStringLiteral("syncToWatch") }));

    // Leaving the active phase tells the tab view first.
    NotificationRecorder recorder(services.board);
    app.handleScenePhase(ScenePhase::Active);
    // The recorder must hold a single name after both calls, so entering the active phase posts
    // nothing and the step out of it posts once.
    app.handleScenePhase(ScenePhase::Inactive);
    EXPECT_EQ(recorder.names(), QStringList { QStringLiteral("ApplicationWillResignActive") });
}

TEST_F(ShellViewsTest, WindowShowsTheSplashThenFiveTabsAndTheCurrentTabResets)
{
    // The home tab's first-launch tutorial would dim the screen shot below.
    settings.setValue(AppSettings::Key::hasSeenHomeTutorial, true);
    app().start();
    auto result = loadWithScreens(QStringLiteral("Shell/AppWindow.qml"));
    EXPECT_QML_LOADS_CLEANLY(result);
    auto* window = qobject_cast<QQuickWindow*>(result.object.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->width(), 390);
    EXPECT_EQ(window->height(), 844);
    ASSERT_NE(findItem(window, QStringLiteral("splashLogo")), nullptr);

    // Long enough for the splash to be drawn, and well short of the 1.35 s after which it hides
    // itself.
    QTest::qWait(600);
    QImage splash = window->grabWindow();
    ASSERT_FALSE(splash.isNull());
    splash.save(screenshotPath(QStringLiteral("app-splash.png")));
    // A pixel near the corner lies on the background, clear of the logo. The two checks ask for a
    // dark colour leaning to green: (10, 60, 30) passes, while white fails the first and black the
    // second.
    const QColor top = splash.pixelColor(5, 5);
    EXPECT_LT(top.red(), 40);
    EXPECT_GT(top.green(), top.red()) << "the dark green top of the splash";

    // The launch splash hides itself 1.35 s after it came on and fades out.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !app().isShowingSplash(); }, 2000));
    // Two waits, because the app's flag turns false first and the logo stays in the tree while the
    // splash fades.
    EXPECT_TRUE(QTest::qWaitFor([&] { return findItem(window, QStringLiteral("splashLogo")) == nullptr; }, 2000));

    for (int i = 0; i < 5; ++i) {
        auto* button = findItem(window, QStringLiteral("tabButton%1").arg(i));
        ASSERT_NE(button, nullptr) << i;
        EXPECT_GT(button->width(), 0);
        EXPECT_TRUE(button->isVisible());
    }
    QImage tabs = window->grabWindow();
    tabs.save(screenshotPath(QStringLiteral("app-tabs.png")));
    const QColor homeTop = tabs.pixelColor(5, 5);
    EXPECT_LT(homeTop.red(), 40);
    EXPECT_GT(homeTop.green(), homeTop.red()) << "the home screen's dark background tinted by the theme colour";

    // The recorder listens on the board of the services that came with the load, as that is where
    // the tab view posts its resets.
    NotificationRecorder recorder(result.services->messageBoard());
    // Tab 0 is already the current one, so this click is a second tap on it and asks for a reset.
    click(window, findItem(window, QStringLiteral("tabButton0")));
    EXPECT_EQ(recorder.names(), QStringList { QStringLiteral("ResetDashboardToRoot") });
    // The first click moves from tab 0 to tab 4 and posts nothing; the second finds tab 4 current
    // and posts its reset. That is why two clicks add one name.
    click(window, findItem(window, QStringLiteral("tabButton4")));
    click(window, findItem(window, QStringLiteral("tabButton4")));
    EXPECT_EQ(recorder.names(), (QStringList { QStringLiteral("ResetDashboardToRoot"), QStringLiteral("ResetSettingsToRoot") }));
    auto* settingsRoot = findItem(window, QStringLiteral("tabRoot4"));
    ASSERT_NE(settingsRoot, nullptr);
    EXPECT_TRUE(settingsRoot->isVisible());
    // findItem also returns hidden items, so being found does not mean being shown: the old tab's
    // root is still in the tree and must be invisible.
    EXPECT_FALSE(findItem(window, QStringLiteral("tabRoot0"))->isVisible());

    // Tab 3 holds the assistant's conversations.
    click(window, findItem(window, QStringLiteral("tabButton3")));
    auto* chat = findItem(window, QStringLiteral("aiChatListView"));
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([chat] { return chat->isVisible(); }, 1000));
    EXPECT_NE(findItem(window, QStringLiteral("assistantAccessoryPrompt")), nullptr);
    window->grabWindow().save(screenshotPath(QStringLiteral("app-assistant-tab.png")));

    // A link handed over by a later launch reaches the tab view.
    app().handleArguments({ QStringLiteral("cofrelo://objectives") });
    // Checked without a wait: the link selects tab 2 within the call, away from tab 3 picked
    // above.
    EXPECT_TRUE(findItem(window, QStringLiteral("tabRoot2"))->isVisible());
}

TEST_F(ShellViewsTest, HomeScreenPushesCategoryExpensesOnItsMonth)
{
    HomeTab tab;
    ASSERT_NO_FATAL_FAILURE(openHomeTabOnLastMonth(tab));
    QQuickWindow* window = tab.window;
    QQuickItem* stack = tab.stack;
    QObject* dashboard = tab.dashboard;
    const double month = tab.month;

    QObject* presentation = dashboard->property("presentation").value<QObject*>();
    ASSERT_NE(presentation, nullptr);
    // The screen watches this flag and pushes the page when it turns true, so the test needs no
    // button to open it.
    presentation->setProperty("showingCategoryExpenses", true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->property("depth").toInt() == 2 && !stack->property("busy").toBool(); }, 2000));
    auto* page = stack->property("currentItem").value<QQuickItem*>();
    ASSERT_NE(page, nullptr);
    auto* screen = findItem(page, QStringLiteral("categoryExpensesDashboardView"));
    ASSERT_NE(screen, nullptr);
    auto* categories = screen->property("viewModel").value<QObject*>();
    ASSERT_NE(categories, nullptr);
    // Compared exactly, because the value is meant to be passed along and not worked out again.
    EXPECT_EQ(categories->property("initialMonthSeconds").toDouble(), month);

    // Its back button pops it and clears the flag.
    click(window, findItem(page, QStringLiteral("backButton")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return stack->property("depth").toInt() == 1 && !stack->property("busy").toBool(); }, 2000));
    // A flag left at true could not signal the next opening by turning true.
    EXPECT_FALSE(presentation->property("showingCategoryExpenses").toBool());
}

TEST_F(ShellViewsTest, HomeScreenPushesBudgetsWithItsMonthAndLeavingClearsTheFlag)
{
    HomeTab tab;
    ASSERT_NO_FATAL_FAILURE(openHomeTabOnLastMonth(tab));
    QQuickWindow* window = tab.window;
    QQuickItem* stack = tab.stack;
    QObject* presentation = tab.dashboard->property("presentation").value<QObject*>();
    ASSERT_NE(presentation, nullptr);
    const double month = tab.month;

    // Raises the flag, waits until the push has settled and returns the page on top. It can return
    // null, which callers check, since a failed expectation in a lambda does not stop the test.
    const auto open = [&] {
        presentation->setProperty("showingBudgets", true);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return stack->property("depth").toInt() == 2 && !stack->property("busy").toBool(); }, 2000));
        auto* page = stack->property("currentItem").value<QQuickItem*>();
        EXPECT_TRUE(page && page->objectName() == QStringLiteral("budgetsView"));
        return page;
    };
    // Waits for the stack to be back at its root with no transition running and reads the flag
    // after that. A page that is gone with its flag still up therefore counts as not closed.
    const auto closed = [&] {
        return QTest::qWaitFor([&] { return stack->property("depth").toInt() == 1 && !stack->property("busy").toBool(); }, 2000)
            && !presentation->property("showingBudgets").toBool();
    };

    // Its back button.
    auto* page = open();
    ASSERT_NE(page, nullptr);
    auto* budgets = page->property("viewModel").value<QObject*>();
    ASSERT_NE(budgets, nullptr);
    EXPECT_TRUE(budgets->property("isSubpage").toBool());
    // The month sits on the budgets' own period object, which must start at the dashboard's month.
    EXPECT_EQ(budgets->property("period").value<QObject*>()->property("selectedMonthSeconds").toDouble(), month);
    click(window, findItem(page, QStringLiteral("budgetsBack")));
    EXPECT_TRUE(closed());

    // The tab's reset pops it as well; clearing the flag pops it too.
    ASSERT_NE(open(), nullptr);
    // The reset goes through the board of the loaded services and does not touch the flag here;
    // closed() then checks that the flag followed the page down.
    tab.result.services->messageBoard().post(QStringLiteral("ResetDashboardToRoot"));
    EXPECT_TRUE(closed());
    ASSERT_NE(open(), nullptr);
    // The other direction: here the flag is what changes and the page has to follow.
    presentation->setProperty("showingBudgets", false);
    EXPECT_TRUE(closed());
}

TEST_F(ShellViewsTest, UnreadableStoreShowsItsLocationInsteadOfStopping)
{
    // The bad file must be in place before start(), which is when the store is opened.
    const QString path = AppStoreSetup::storePath();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 14 characters repeated 300 times make 4200 bytes of plain text. An empty file could pass for
    // a store not yet filled, so the content matters.
    file.write(QByteArray("not a database").repeated(300));
    file.close();
    app().start();
    EXPECT_FALSE(app().storeAvailable());
    // The splash is turned off so that what stands under it, the error view, is what the window
    // loads with.
    app().setShowingSplash(false);
    auto result = loadWithScreens(QStringLiteral("Shell/AppWindow.qml"));
    EXPECT_QML_LOADS_CLEANLY(result);
    auto* pathText = findItem(result.object.get(), QStringLiteral("storeErrorPath"));
    ASSERT_NE(pathText, nullptr);
    EXPECT_EQ(pathText->property("text").toString(), path);
    // The error view takes the place of the tabs rather than lying over them, so no tab button may
    // exist at all.
    EXPECT_EQ(findItem(result.object.get(), QStringLiteral("tabButton0")), nullptr);
}

TEST_F(ShellViewsTest, EveryShellViewLoadsCleanly)
{
    // These are loaded with no initial properties, so each must come up without a warning on its
    // own defaults.
    const char* files[] = {
        "Shell/MainTabView.qml",
        "Shell/SplashScreenView.qml",
        "Shell/TabRootView.qml",
        "Shell/TabBarButton.qml",
        "Shell/StoreErrorView.qml",
        "Shell/TutorialTooltipCard.qml",
        "Components/SwipeBackArea.qml",
    };
    for (const char* file : files) {
        // Names the file in a failure, which would otherwise point at the same line for all of
        // them.
        SCOPED_TRACE(file);
        auto result = loadWithScreens(QString::fromLatin1(file));
        EXPECT_QML_LOADS_CLEANLY(result);
    }
    // Loaded apart from the list because it is given the screen size and the target's rectangle.
    auto container = testing_support::loadQml(QStringLiteral("Shell/TutorialTooltipContainer.qml"), {},
        { { QStringLiteral("screenSize"), QSizeF(393, 852) }, { QStringLiteral("targetRect"), QRectF(20, 100, 100, 100) } });
    EXPECT_QML_LOADS_CLEANLY(container);
}

// A tab's root screen built across frames comes on its stack only once it is whole, a few
// objects at a time as the window's incubation controller gives time; the tab picked
// meanwhile builds the rest at once.
TEST_F(ShellViewsTest, ATabRootBuiltAcrossFramesComesOnItsStackWhole)
{
    const QString root = testing_support::moduleUrl(QStringLiteral("Shell/StoreErrorView.qml")).toString();
    // The same root is built twice, once by giving the controller time and once by picking the tab
    // before any time was given. Both must end with the same stack.
    for (const bool picked : { false, true }) {
        SCOPED_TRACE(picked ? "picked meanwhile" : "built across frames");
        // An engine with an incubation controller of its own, as the app's window gives it.
        QQmlEngine engine;
        screens->attach(engine);
        ServicesLookup::hand(engine, appLanguage);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QStringList warnings;
        // This engine is made by hand, so its warnings are gathered here and checked at the end of
        // each round.
        QObject::connect(&engine, &QQmlEngine::warnings, &engine, [&](const QList<QQmlError>& errors) {
            for (const QQmlError& e : errors)
                warnings.append(e.toString());
        });
        // A plain controller has no timer of its own: it builds when incubateFor is called and
        // otherwise stands still, which lets the test look at the stack in between.
        QQmlIncubationController controller;
        engine.setIncubationController(&controller);
        QQmlComponent component(&engine, testing_support::moduleUrl(QStringLiteral("Shell/TabRootView.qml")));
        std::unique_ptr<QObject> stack(component.createWithInitialProperties(
            { { QStringLiteral("rootComponent"), root }, { QStringLiteral("incubateRoot"), true } }));
        ASSERT_NE(stack, nullptr) << component.errorString().toStdString();
        // The class name of an object made from a QML file carries the file's type name plus a
        // generated ending, so it is searched and not compared whole.
        const auto showsRoot = [&] {
            auto* current = stack->property("currentItem").value<QQuickItem*>();
            return current && QByteArray(current->metaObject()->className()).contains("StoreErrorView");
        };
        // The controller has given no time yet: nothing of the root is on the stack.
        EXPECT_FALSE(stack->property("rootPlaced").toBool());
        EXPECT_FALSE(showsRoot());
        if (picked) {
            // Turning incubateRoot off finishes the root within this call; the checks below follow
            // without giving the controller any time.
            stack->setProperty("incubateRoot", false);
        } else {
            int slices = 0;
            while (!stack->property("rootPlaced").toBool() && slices < 10000) {
                // With 0 ms each call stops as early as it can, so slices counts small steps. The
                // limit of 10000 ends the loop if the root is never placed, and the checks below
                // then fail.
                controller.incubateFor(0);
                ++slices;
            }
            // A count of 1 would mean that the first call built the whole root in one go.
            EXPECT_GT(slices, 1) << "built in more than one step";
        }
        EXPECT_TRUE(stack->property("rootPlaced").toBool());
        EXPECT_TRUE(showsRoot());
        // The root must be the single entry: nothing may have been put on the stack to stand in
        // for it and stayed there.
        EXPECT_EQ(stack->property("depth").toInt(), 1);
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
        stack.reset();
        // The controller is declared after the engine and so is destroyed before it; the engine
        // must not be left pointing at it.
        engine.setIncubationController(nullptr);
    }
}

namespace {

// An engine over the app's modules whose incubations run only when a test gives them time.
struct SteppedEngine {
    // The test program's services and screen services, which the controllers it creates find.
    std::unique_ptr<AppServices> services = AppServices::forTests();
    // The screens' services the screens it creates draw with.
    std::unique_ptr<ScreenServices> screens = ScreenServices::forTests(services->settings(), services->messageBoard());
    // Declared after the services and the screens it is attached to, so it is destroyed before
    // them.
    QQmlEngine engine;
    QQmlIncubationController controller;
    SteppedEngine()
    {
        // Both sets of services are attached before the first component is created, since the
        // objects made by this engine look them up there.
        ServicesLookup::attach(engine, *services);
        screens->attach(engine);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.setIncubationController(&controller);
    }
    // The controller goes before the engine, being declared later, so the engine lets go of it
    // here. Windows made by createWindow have to be destroyed before this struct is.
    ~SteppedEngine() { engine.setIncubationController(nullptr); }
    // A shown 390 x 730 window holding `content`, which may use `screen`: a tab's screen that
    // keeps the size it was built at and counts its resizes after.
    std::unique_ptr<QObject> createWindow(const QByteArray& content, const QString& name)
    {
        QQmlComponent component(&engine);
        // The test screen notes its size when its creation completes and counts changes from then
        // on. Width and height count apart: going from 390 x 730 to 390 x 640 adds one, while a
        // screen built at 0 x 0 and then sized to 390 x 730 would add two. builtInWindow tells
        // whether it already stood in a window at that moment.
        component.setData(R"(
            import QtQuick
            import QtQuick.Layouts
            import Cofrelo.Shell
            Window {
                width: 390; height: 730
                visible: true
                Component {
                    id: screen
                    Item {
                        objectName: "tabScreen"
                        property size builtSize
                        property bool built: false
                        property int resizes: 0
                        property bool builtInWindow: false
                        onWidthChanged: if (built) resizes += 1
                        onHeightChanged: if (built) resizes += 1
                        Component.onCompleted: { builtSize = Qt.size(width, height); builtInWindow = Window.window !== null; built = true }
                    }
                }
        )" + content + "\n}\n", QUrl(QStringLiteral("qrc:/test/") + name));
        std::unique_ptr<QObject> window(component.create());
        // The component's own error is added to the test and null is returned, so callers still
        // have to assert on the result.
        if (!window)
            ADD_FAILURE() << component.errorString().toStdString();
        return window;
    }
};

} // namespace

// The tab on screen incubates its root at the size its layout gives the stack, not at the
// stack's size when it is made (none): the root is then not laid out again, all at once, when
// it goes on the stack. A tab not on screen starts at once; one still waiting for its size
// builds at once when picked.
TEST_F(ShellViewsTest, TheShownTabIncubatesItsRootAtItsLaidOutSize)
{
    SteppedEngine stepped;
    QQmlEngine& engine = stepped.engine;
    QQmlIncubationController& controller = stepped.controller;
    // Two tabs that differ in sizedSoon alone: true for the page on screen, which is about to be
    // sized by the layout, and false for the other, which would wait for a size that does not come
    // while it is hidden.
    std::unique_ptr<QObject> window = stepped.createWindow(R"(
        readonly property alias shown: shownTab.item
        readonly property alias hidden: hiddenTab.item
        StackLayout {
            id: pages
            anchors.fill: parent
            currentIndex: 0
            Loader {
                id: shownTab
                sourceComponent: TabRootView { rootComponent: screen; incubateRoot: true; sizedSoon: pages.currentIndex === 0 }
            }
            Loader {
                id: hiddenTab
                sourceComponent: TabRootView { rootComponent: screen; incubateRoot: true; sizedSoon: pages.currentIndex === 1 }
            }
        }
    )", QStringLiteral("TabSizes.qml"));
    ASSERT_NE(window, nullptr);
    auto* shown = window->property("shown").value<QObject*>();
    auto* hidden = window->property("hidden").value<QObject*>();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(hidden, nullptr);
    const auto placed = [](QObject* stack) { return stack->property("rootPlaced").toBool(); };
    // Each turn needs both steps: the events let the layout give the shown page its size, and the
    // controller's millisecond then builds a part of the roots. After 10000 turns the loop gives
    // up and the assertions below fail.
    for (int turn = 0; turn < 10000 && !(placed(shown) && placed(hidden)); ++turn) {
        QCoreApplication::processEvents();
        controller.incubateFor(1);
    }
    ASSERT_TRUE(placed(shown));
    ASSERT_TRUE(placed(hidden)) << "a tab not on screen does not wait for a size";
    auto* root = shown->property("currentItem").value<QQuickItem*>();
    ASSERT_NE(root, nullptr);
    // The page fills the window, so 390 x 730 is the laid out size. A root begun when its stack
    // was made would have noted an empty one.
    EXPECT_EQ(root->property("builtSize").toSizeF(), QSizeF(390, 730));
    EXPECT_EQ(root->size(), QSizeF(390, 730));
    EXPECT_TRUE(root->property("builtInWindow").toBool()) << "the tab on screen is built where it is drawn";

    // Never sized (as before its layout runs), then picked: built at once.
    QQmlComponent standalone(&engine);
    // This tab view stands in no window and no layout, so nothing ever sizes it, although
    // sizedSoon says that a size is coming.
    standalone.setData(R"(
        import QtQuick
        import Cofrelo.Shell
        TabRootView {
            incubateRoot: true
            sizedSoon: true
            rootComponent: Component { Item { objectName: "tabScreen" } }
        }
    )", QUrl(QStringLiteral("qrc:/test/Unsized.qml")));
    std::unique_ptr<QObject> stack(standalone.create());
    ASSERT_NE(stack, nullptr) << standalone.errorString().toStdString();
    // The controller is offered time on 50 turns, so a root still missing afterwards is waiting
    // for its size and not for its turn.
    for (int turn = 0; turn < 50; ++turn)
        controller.incubateFor(1);
    EXPECT_FALSE(placed(stack.get())) << "waits for its size";
    // Being picked overrides the wait for a size, and the root is placed before the call returns.
    stack->setProperty("incubateRoot", false);
    EXPECT_TRUE(placed(stack.get()));
    stack.reset();
    window.reset();
}

// The tabs not on screen, built in the background, are built at the size they are shown at
// (the layout sizes only the page shown): their first visit lays none of them out again. They
// are built outside the window, which then draws no frames for them, and join it whole.
TEST_F(ShellViewsTest, TheTabsNotShownIncubateTheirRootsAtTheShownTabsSize)
{
    SteppedEngine stepped;
    QQmlIncubationController& controller = stepped.controller;
    // The same screen serves all five tabs, so each root can report its own size, resizes and
    // window.
    std::unique_ptr<QObject> window = stepped.createWindow(R"(
        readonly property alias view: tabs
        MainTabView {
            id: tabs
            anchors.fill: parent
            rootComponents: [screen, screen, screen, screen, screen]
        }
    )", QStringLiteral("HiddenTabSizes.qml"));
    ASSERT_NE(window, nullptr);
    auto* view = window->property("view").value<QQuickItem*>();
    ASSERT_NE(view, nullptr);
    auto* model = view->property("model").value<MainTabViewModel*>();
    ASSERT_NE(model, nullptr);
    QQuickItem* pages = findItem(view, QStringLiteral("tabPages"));
    ASSERT_NE(pages, nullptr);
    // The layout has to run first. Before it the page size is empty, and comparing the hidden tabs
    // with it would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages->width() > 0 && pages->height() > 0; }, 5000));
    const QSizeF pageSize = pages->size();

    // Asked for by the test itself, once the shown page has its size.
    model->buildRemainingTabs();
    const auto stackOf = [&](int tab) { return findItem(view, QStringLiteral("tabRoot%1").arg(tab)); };
    // A tab's stack may not exist yet, so a missing one counts as not placed and the loop goes on.
    const auto allPlaced = [&] {
        for (int tab = 0; tab < 5; ++tab)
            if (!stackOf(tab) || !stackOf(tab)->property("rootPlaced").toBool())
                return false;
        return true;
    };
    // Events and controller time take turns as in the test before, with the same limit against a
    // loop without end.
    for (int turn = 0; turn < 10000 && !allPlaced(); ++turn) {
        QCoreApplication::processEvents();
        controller.incubateFor(1);
    }
    ASSERT_TRUE(allPlaced());
    // Tab 0 is left out: it is on screen and therefore built inside the window.
    for (int tab = 1; tab < 5; ++tab) {
        SCOPED_TRACE(tab);
        auto* root = stackOf(tab)->property("currentItem").value<QQuickItem*>();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->property("builtSize").toSizeF(), pageSize) << "built at the shown page's size";
        EXPECT_FALSE(root->property("builtInWindow").toBool()) << "built outside the window";
        // Built outside, yet part of the window once it is placed, before the tab is first
        // visited.
        EXPECT_EQ(root->window(), window.get());
        // The single round of events gives the layout its chance to run, so that a resize caused
        // by the visit would be counted by now.
        model->selectTab(tab);
        QCoreApplication::processEvents();
        EXPECT_TRUE(root->isVisible());
        EXPECT_EQ(root->size(), pageSize);
        // The equal size above could also come from a late resize; a count of zero rules that out.
        EXPECT_EQ(root->property("resizes").toInt(), 0) << "not laid out again on its first visit";
    }

    // A window resized later resizes every page, the hidden ones too.
    window->setProperty("height", 640);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages->size() != pageSize; }, 5000));
    const QSizeF resized = pages->size();
    // Tab 4 was selected last, so tabs 0 to 3 are hidden here and still have to follow the window.
    for (int tab = 0; tab < 5; ++tab)
        EXPECT_EQ(stackOf(tab)->property("currentItem").value<QQuickItem*>()->size(), resized) << tab;
    window.reset();
}

// The launch's incubation controller runs incubations on the event loop alone, a slice a turn,
// also those already under way when it took over.
TEST_F(ShellViewsTest, IncubationSlicesBuildOnTheEventLoopAlone)
{
    QQmlEngine engine;
    screens->attach(engine);
    ServicesLookup::hand(engine, appLanguage);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlIncubationController idle;
    // The engine starts with a plain controller so that the incubation begins under it; the slices
    // then have to take over work they did not start.
    engine.setIncubationController(&idle);
    QQmlComponent component(&engine, testing_support::moduleUrl(QStringLiteral("Shell/TabRootView.qml")));
    std::unique_ptr<QObject> stack(component.createWithInitialProperties(
        { { QStringLiteral("rootComponent"), testing_support::moduleUrl(QStringLiteral("Shell/StoreErrorView.qml")).toString() },
            { QStringLiteral("incubateRoot"), true } }));
    ASSERT_NE(stack, nullptr) << component.errorString().toStdString();
    EXPECT_FALSE(stack->property("rootPlaced").toBool());

    // Nothing gives the idle controller time: only the slices' own turns of the event loop do.
    QCoreApplication::processEvents();
    // Proof that the event loop alone does not build the root: without it, the success below could
    // not be put down to the slices.
    EXPECT_FALSE(stack->property("rootPlaced").toBool());
    IncubationSlices slices;
    slices.attach(engine);
    EXPECT_FALSE(stack->property("rootPlaced").toBool()) << "not built within the call";
    // No incubateFor here: the wait just turns the event loop, and that must be enough once the
    // slices are attached.
    EXPECT_TRUE(QTest::qWaitFor([&] { return stack->property("rootPlaced").toBool(); }, 5000));
    stack.reset();
    // The slices and the idle controller are both declared after the engine and go before it, so
    // neither may stay set on it.
    engine.setIncubationController(nullptr);
}

// After a hold (a tap on the splash) no slice runs until the window swaps a frame; a window
// that draws none lets them go after a short wait.
TEST_F(ShellViewsTest, IncubationSlicesWaitForTheFrameAfterAHold)
{
    QQmlEngine engine;
    screens->attach(engine);
    ServicesLookup::hand(engine, appLanguage);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    IncubationSlices slices;
    slices.attach(engine);
    // Made but not shown, so it swaps no frame. The hold must then end by its own short wait.
    QQuickWindow hidden;
    QQmlComponent component(&engine, testing_support::moduleUrl(QStringLiteral("Shell/TabRootView.qml")));
    std::unique_ptr<QObject> stack(component.createWithInitialProperties(
        { { QStringLiteral("rootComponent"), testing_support::moduleUrl(QStringLiteral("Shell/StoreErrorView.qml")).toString() },
            { QStringLiteral("incubateRoot"), true } }));
    ASSERT_NE(stack, nullptr) << component.errorString().toStdString();
    // The incubation is queued, not begun: slices run only on turns of the event loop.
    slices.holdUntilFrame(hidden);
    int heldTurns = 0;
    QElapsedTimer held;
    held.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Asked after the events have run. In the turn that ends the hold a slice may already have
        // run, so the root is checked in turns that are still held afterwards.
        if (slices.isHeld()) {
            ++heldTurns;
            EXPECT_FALSE(stack->property("rootPlaced").toBool()) << "a slice ran before the frame";
        }
    } while (slices.isHeld() && held.elapsed() < 5000);
    // At least one held turn must have been seen, or the check inside the loop has not run at all.
    EXPECT_GT(heldTurns, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stack->property("rootPlaced").toBool(); }, 5000));
    EXPECT_FALSE(slices.isHeld());
    stack.reset();
    engine.setIncubationController(nullptr);
}

// A tab root given as a file and built in the background is read and compiled on the type
// loader's thread, not within the call that makes the stack: the GUI thread does not wait for it. Picked while the file loads,
// the tab waits for it and builds its root at once, as a tab shown does.
TEST_F(ShellViewsTest, ATabRootFileLoadsOffTheGuiThread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A tab left in the background and a tab picked during the load share the setup and part ways
    // after the file has been asked for.
    for (const bool picked : { false, true }) {
        SCOPED_TRACE(picked ? "picked while loading" : "built in the background");
        // A file of its own each time (no compiled copy of it is kept yet), long enough that the
        // loader thread cannot have compiled it before the call returns, however it is scheduled.
        const QString rootPath = dir.filePath(picked ? QStringLiteral("Picked.qml") : QStringLiteral("Background.qml"));
        QFile root(rootPath);
        ASSERT_TRUE(root.open(QIODevice::WriteOnly));
        // The root is one small item plus a function that nothing calls. Its 6000 lines cost the
        // loader time but leave the built item small; for 3 the line reads a = a * 3 + Math.max(a,
        // 3).
        QByteArray body("import QtQuick\nItem { objectName: \"tabScreen\"; Rectangle { width: 10; height: 10 }\n    function unused(a) {\n");
        for (int i = 0; i < 6000; ++i)
            body += "        a = a * " + QByteArray::number(i) + " + Math.max(a, " + QByteArray::number(i) + ");\n";
        root.write(body + "        return a;\n    }\n}\n");
        root.close();
        QQmlEngine engine;
        screens->attach(engine);
        ServicesLookup::hand(engine, appLanguage);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        // No slices unless the test gives them: what is built at once shows.
        QQmlIncubationController idle;
        engine.setIncubationController(&idle);
        QQmlComponent component(&engine, testing_support::moduleUrl(QStringLiteral("Shell/TabRootView.qml")));
        std::unique_ptr<QObject> stack(component.createWithInitialProperties({ { QStringLiteral("rootComponent"),
                                                                                   QUrl::fromLocalFile(rootPath).toString() },
            { QStringLiteral("incubateRoot"), true }, { QStringLiteral("loadRootInBackground"), true } }));
        ASSERT_NE(stack, nullptr) << component.errorString().toStdString();
        // rootLoading holds the component still being read. There is no incubator yet, because a
        // component must be compiled before it can be built.
        EXPECT_FALSE(stack->property("rootLoading").isNull()) << "the file was loaded within the call";
        EXPECT_TRUE(stack->property("rootIncubator").isNull());
        if (picked) {
            // This call returns with the root placed and the load over, so it waits for the file;
            // no event loop is run between it and the checks.
            stack->setProperty("incubateRoot", false);
            EXPECT_TRUE(stack->property("rootPlaced").toBool());
            EXPECT_TRUE(stack->property("rootLoading").isNull());
        } else {
            // Once the file is read the incubator appears, but the idle controller gives it no
            // time, so loading and building can be checked one after the other.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !stack->property("rootIncubator").isNull(); }, 5000));
            EXPECT_FALSE(stack->property("rootPlaced").toBool());
            // Takes the place of the idle controller and builds the root on turns of the event
            // loop.
            IncubationSlices slices;
            slices.attach(engine);
            EXPECT_TRUE(QTest::qWaitFor([&] { return stack->property("rootPlaced").toBool(); }, 5000));
        }
        // Both ways must end with the item from the file in the stack's visual tree.
        EXPECT_NE(findItem(qobject_cast<QQuickItem*>(stack.get()), QStringLiteral("tabScreen")), nullptr);
        stack.reset();
        engine.setIncubationController(nullptr);
    }
}

TEST_F(ShellViewsTest, MainTabViewOpensTheOnboardingForANewUser)
{
    // Takes back the flag that SetUp saved, before the view is loaded and reads it.
    settings.reset(AppSettings::Key::hasCompletedOnboarding);
    auto result = loadWithScreens(QStringLiteral("Shell/MainTabView.qml"));
    EXPECT_QML_LOADS_CLEANLY(result);
    auto* cover = findItem(result.object.get(), QStringLiteral("onboardingCover"));
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->property("active").toBool());
    // Loading the view for a new user leaves a theme colour in the settings. If none is stored the
    // comparison is made with an invalid variant and fails instead of reading an empty optional.
    EXPECT_EQ(settings.stored(AppSettings::Key::appThemeColor).value_or(QVariant()), QVariant(QStringLiteral("#34C759")));
}

TEST_F(ShellViewsTest, TooltipCardShowsWhatItIsGiven)
{
    QQmlEngine engine;
    screens->attach(engine);
    ServicesLookup::hand(engine, appLanguage);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    // The card is made with inline QML so that its two actions can be functions. It starts as the
    // last step and still needs an action, and the checks below rely on both.
    component.setData(R"(
        import QtQuick
        import Cofrelo.Shell
        Item {
            width: 390; height: 400
            property int taps: 0
            TutorialTooltipCard {
                objectName: "card"
                width: 390
                title: "Tu saldo"
                stepIndex: 2; totalSteps: 5
                requiresInteraction: true
                isLastStep: true
                gestureHint: ""
                previousAction: function() { taps += 1 }
                nextAction: function() { taps += 10 }
            }
        })", QUrl(QStringLiteral("qrc:/test/Card.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    auto* card = findItem(root.get(), QStringLiteral("card"));
    ASSERT_NE(card, nullptr);
    // The step index is shown as given, so it counts from one: 2 and 5 give "Paso 2 de 5".
    EXPECT_EQ(card->property("badgeText").toString(), QStringLiteral("Paso 2 de 5"));
    // An item that does not exist counts as not visible, so an EXPECT_FALSE passes whether it is
    // hidden or absent.
    auto visible = [&](const char* name) {
        QQuickItem* item = findItem(root.get(), QString::fromLatin1(name));
        return item && item->isVisible();
    };
    EXPECT_TRUE(visible("backButton"));
    EXPECT_TRUE(visible("waitingNote"));
    EXPECT_FALSE(visible("nextButton")) << "a step that needs an action has no Next";
    EXPECT_FALSE(visible("skipButton"));
    EXPECT_TRUE(visible("gestureHint")) << "an empty hint still has its row";
    // With the needed action out of the way the Next button appears, and since this is the last
    // step it is labelled "¡Listo!".
    card->setProperty("requiresInteraction", false);
    EXPECT_TRUE(visible("nextButton"));
    ASSERT_NE(findItem(root.get(), QStringLiteral("nextLabel")), nullptr);
    EXPECT_EQ(findItem(root.get(), QStringLiteral("nextLabel"))->property("text").toString(), QStringLiteral("¡Listo!"));
    // A label of its own replaces the counted text entirely.
    card->setProperty("stepLabel", QStringLiteral("Paso extra"));
    EXPECT_EQ(card->property("badgeText").toString(), QStringLiteral("Paso extra"));
}

TEST(SplashScreenViewModel, LaunchSplashHidesItselfOnceAndThePrivacyCoverNever)
{
    SplashScreenViewModel launch;
    QSignalSpy asked(&launch, &SplashScreenViewModel::dismissRequested);
    // The launch splash starts clear and slightly small; appeared() sets the end values at once,
    // so the test can read them without waiting for an animation.
    EXPECT_DOUBLE_EQ(launch.contentOpacity(), 0);
    EXPECT_DOUBLE_EQ(launch.contentScale(), 0.94);
    launch.appeared();
    EXPECT_DOUBLE_EQ(launch.contentOpacity(), 1);
    EXPECT_DOUBLE_EQ(launch.contentScale(), 1);
    // 1200 ms stay short of the 1.35 s delay, so no request may have come. The wait after it
    // reaches 2200 ms in all, which takes in the delay.
    QTest::qWait(1200);
    EXPECT_EQ(asked.count(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked.count() == 1; }, 1000));
    launch.dismiss();
    EXPECT_EQ(asked.count(), 1) << "a second call finds the flag cleared";

    SplashScreenViewModel tapped;
    QSignalSpy tappedAsked(&tapped, &SplashScreenViewModel::dismissRequested);
    tapped.appeared();
    tapped.dismiss();
    EXPECT_EQ(tappedAsked.count(), 1);
    // Longer than 1.35 s, so the call scheduled by appeared() has come due after the tap and must
    // not ask a second time.
    QTest::qWait(1500);
    EXPECT_EQ(tappedAsked.count(), 1) << "the scheduled call then does nothing";

    SplashScreenViewModel cover;
    // Set before it appears, this also skips the entrance: opacity and scale are 1 from the start.
    cover.setAutoDismiss(false);
    QSignalSpy coverAsked(&cover, &SplashScreenViewModel::dismissRequested);
    EXPECT_DOUBLE_EQ(cover.contentOpacity(), 1);
    EXPECT_DOUBLE_EQ(cover.contentScale(), 1);
    cover.appeared();
    QTest::qWait(1500);
    EXPECT_EQ(coverAsked.count(), 0);
    // Without the timer it can still be dismissed by hand, and asks once.
    cover.dismiss();
    EXPECT_EQ(coverAsked.count(), 1);

    // Told to stay once it came on, the launch splash stays until tapped.
    SplashScreenViewModel held;
    QSignalSpy heldAsked(&held, &SplashScreenViewModel::dismissRequested);
    held.appeared();
    // The timer is already running at this point, so the change has to be honoured when it comes
    // due and not just when it is started.
    held.setAutoDismiss(false);
    QTest::qWait(1500);
    EXPECT_EQ(heldAsked.count(), 0);
    held.dismiss();
    EXPECT_EQ(heldAsked.count(), 1);
}

TEST(SplashScreenViewModel, ImageLimits)
{
    SplashScreenViewModel model;
    model.setViewWidth(400);
    model.setViewHeight(500);
    // For the 400 x 500 view, 276 is 0.69 of the width and 150 is 0.3 of the height. The same
    // shares of 600 x 1000 would be 414 and 300, but the limits there are 345 and 180, so the logo
    // does not keep growing with the view.
    EXPECT_DOUBLE_EQ(model.logoMaxWidth(), 276);
    EXPECT_DOUBLE_EQ(model.logoMaxHeight(), 150);
    EXPECT_DOUBLE_EQ(model.markMaxWidth(), 88);
    EXPECT_DOUBLE_EQ(model.markMaxHeight(), 20);
    // No bottom inset has been set yet and the mark keeps 24 below it. The inset of 34 further
    // down gives 34 and not 58, so it is not added to the 24.
    EXPECT_DOUBLE_EQ(model.markBottomSpace(), 24);
    model.setViewWidth(600);
    model.setViewHeight(1000);
    model.setBottomInset(34);
    EXPECT_DOUBLE_EQ(model.logoMaxWidth(), 345);
    EXPECT_DOUBLE_EQ(model.logoMaxHeight(), 180);
    EXPECT_DOUBLE_EQ(model.markBottomSpace(), 34);
}

TEST_F(ShellViewsTest, LanguageChangeRebuildsTheTabViewOnTheSameTab)
{
    auto& language = appLanguage;
    // A fixed language, so that the identity checked below does not depend on the machine's own.
    language.setLanguage(QStringLiteral("es"));
    app().start();
    app().setShowingSplash(false);
    EXPECT_EQ(app().languageIdentity(), QStringLiteral("es_es"));
    auto result = loadWithScreens(QStringLiteral("Shell/AppWindow.qml"));
    EXPECT_QML_LOADS_CLEANLY(result);
    auto* rootLayer = findItem(result.object.get(), QStringLiteral("rootLayer"));
    ASSERT_NE(rootLayer, nullptr);
    // The layer's item is the tab view of the moment; a language change puts another one in its
    // place.
    auto* tabView = rootLayer->property("item").value<QObject*>();
    ASSERT_NE(tabView, nullptr);
    auto* model = tabView->property("model").value<QObject*>();
    ASSERT_NE(model, nullptr);
    // A tab other than the first, because a rebuilt view that forgot the choice would come back on
    // tab 0.
    model->setProperty("selectedTab", 2);
    EXPECT_EQ(model->property("selectedTab").toInt(), 2);

    language.setLanguage(QStringLiteral("en"));
    EXPECT_EQ(app().languageIdentity(), QStringLiteral("en_en"));
    // Read again from the layer: the view and model fetched above belong to the old build and may
    // be gone by now.
    auto* rebuilt = rootLayer->property("item").value<QObject*>();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->property("model").value<QObject*>()->property("selectedTab").toInt(), 2);
    language.setLanguage(QStringLiteral("system"));
}

TEST_F(ShellViewsTest, IntentHostHandOffMergesTheStoreAndOpensTheWalletReviews)
{
    CofreloApp& app = screens->app();
    app.start();
    ASSERT_TRUE(app.storeAvailable());
    ModelContext& main = app.modelContainer()->mainContext();
    // Empty at first, so the transaction found later can have come from the host alone.
    EXPECT_TRUE(main.fetch<FinanceTransaction>().isEmpty());
    {
        // The intent host writes through its own connection.
        auto host = ModelContainer::open(AppStoreSetup::schema(), { QStringLiteral("host"), app.storeFilePath() });
        ASSERT_NE(host, nullptr);
        host->mainContext().insert(new FinanceTransaction(QStringLiteral("Cafe Luna"), 250, Date::now(), TransactionType::expense));
        ASSERT_TRUE(host->mainContext().save());
    }
    QSignalSpy activation(&app, &CofreloApp::activationRequested);
    NotificationRecorder recorder(services.board);
    // The main context is read right after this call, so the merge has to be finished when it
    // returns.
    app.handleArguments({ QStringLiteral("--store-changed") });
    ASSERT_EQ(main.fetch<FinanceTransaction>().size(), 1);
    EXPECT_EQ(main.fetch<FinanceTransaction>().first()->title, QStringLiteral("Cafe Luna"));
    app.handleArguments({ QStringLiteral("--open-pending-wallet-reviews") });
    EXPECT_TRUE(recorder.names().isEmpty()) << "posted on a later turn";
    // Gives the event loop the turn on which the delayed post is made.
    NotificationRecorder::wait(20);
    EXPECT_EQ(recorder.names(), QStringList { QStringLiteral("OpenPendingWalletReviews") });
    EXPECT_EQ(activation.count(), 0) << "the host never brings the window forward";
}

TEST_F(ShellViewsTest, TappedWalletNoticeBringsTheAppForwardAndOpensTheReviewsLater)
{
    CofreloApp& app = screens->app();
    app.start();
    QSignalSpy activation(&app, &CofreloApp::activationRequested);
    NotificationRecorder recorder(services.board);
    // Makes the arguments a tapped notice hands over: the notice's identifier and its user info,
    // whose action names the screen to open.
    app.handleArguments(NotificationResponse::handOffArguments(QStringLiteral("wallet_pending_1"),
        { { QStringLiteral("action"), QStringLiteral("open_pending_wallet_reviews") } }));
    // The window is asked forward within the call, while the post to open the reviews comes later.
    EXPECT_EQ(activation.count(), 1);
    NotificationRecorder::wait(500);
    const auto posts = recorder.named(QStringLiteral("OpenPendingWalletReviews"));
    ASSERT_EQ(posts.size(), 1);
    // The recorder's clock started before the tap, so its reading covers the whole delay. 250
    // leaves room for a timer that fires somewhat before 300 ms, yet rules out a post made at
    // once.
    EXPECT_GE(posts.first().elapsedMs, 250) << "posted 0.3 s after the tap";

    // A response that is not well formed is dropped; the arguments after it still count.
    NotificationRecorder other(services.board);
    // The payload is a list where the user info is a map. Its two values have to be consumed with
    // it so that the argument behind them is still read as one of its own.
    app.handleArguments({ NotificationResponse::argument, QStringLiteral("x"), QStringLiteral("[1]"), QStringLiteral("--store-changed") });
    // Longer than the 0.3 s delay, so a post made in spite of the bad payload would have arrived.
    // The second recorder started after the first post and does not hold it.
    NotificationRecorder::wait(400);
    EXPECT_TRUE(other.named(QStringLiteral("OpenPendingWalletReviews")).isEmpty());
}

TEST_F(ShellViewsTest, SettingsOpenTheAccountsAndAnAccountsMonth)
{
    SettingsPage page;
    ASSERT_NO_FATAL_FAILURE(openSettingsPage(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 1500), QStringLiteral("accountsRow"),
        QStringLiteral("accountsListView"), page));
    QQuickWindow* window = page.window;
    QQuickItem* stack = page.stack;
    QQuickItem* list = page.page;

    // A row opens that account's month.
    QQuickItem* row = nullptr;
    // The rows come after the list page has read the store, so the search is repeated until one is
    // there; the condition also keeps the found row for the click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return (row = findItemStartingWith(list, QStringLiteral("accountRow_"))) != nullptr; }, 2000));
    ASSERT_NE(row, nullptr);
    window->grabWindow().save(screenshotPath(QStringLiteral("app-settings-accounts.png")));
    click(window, row);
    // Depth 3 is the settings list, the accounts and the account's month.
    EXPECT_TRUE(QTest::qWaitFor([stack] { return stack->property("depth").toInt() == 3 && !stack->property("busy").toBool(); }, 2000));
    auto* detail = stack->property("currentItem").value<QQuickItem*>();
    ASSERT_TRUE(detail && detail->objectName() == QStringLiteral("accountDetailView"));
    // A page opened without a month would leave this at 0.
    EXPECT_GT(detail->property("month").toDouble(), 0);
    window->grabWindow().save(screenshotPath(QStringLiteral("app-settings-account-detail.png")));

    // The settings tab's reset goes back to its root.
    page.result.services->messageBoard().post(QStringLiteral("ResetSettingsToRoot"));
    // One reset drops both pushed pages, from depth 3 to 1. Nothing is clicked afterwards, so the
    // end of the transition is not waited for.
    EXPECT_TRUE(QTest::qWaitFor([stack] { return stack->property("depth").toInt() == 1; }, 2000));
}

TEST_F(ShellViewsTest, SettingsOpenTheCategoriesAndTheirEditor)
{
    SettingsPage page;
    // The seeded category gives the list a row that the test can tap.
    ASSERT_NO_FATAL_FAILURE(openSettingsPage(
        new TransactionCategory(QStringLiteral("Mascotas"), TransactionType::expense, QStringLiteral("#AF52DE"), QStringLiteral("🐶")),
        QStringLiteral("categoriesRow"), QStringLiteral("categoriesListView"), page));
    QQuickWindow* window = page.window;
    QQuickItem* stack = page.stack;
    QQuickItem* list = page.page;

    QQuickItem* row = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (row = findItemStartingWith(list, QStringLiteral("categoryRow_"))) != nullptr; }, 2000));
    ASSERT_NE(row, nullptr);
    window->grabWindow().save(screenshotPath(QStringLiteral("app-settings-categories.png")));
    click(window, row);
    // The editor is a sheet inside the list page and not a page of the stack, so it is looked up
    // under the list and the depth stays 2.
    auto* sheet = findItem(list, QStringLiteral("categoryEditorSheet"));
    ASSERT_NE(sheet, nullptr);
    // The sheet can be in the tree before it is shown, so finding it is not enough.
    EXPECT_TRUE(QTest::qWaitFor([sheet] { return sheet->property("presented").toBool(); }, 2000));
    // Lets the sheet finish moving in before the picture is taken.
    QTest::qWait(600);
    window->grabWindow().save(screenshotPath(QStringLiteral("app-settings-category-editor.png")));
    // Looked at again here because openSettingsPage checked the load before the list and the
    // editor had been opened.
    EXPECT_TRUE(page.result.warnings.isEmpty()) << page.result.warnings.join('\n').toStdString();

    page.result.services->messageBoard().post(QStringLiteral("ResetSettingsToRoot"));
    // The reset must bring the stack to its root even with the editor still open over the list.
    EXPECT_TRUE(QTest::qWaitFor([stack] { return stack->property("depth").toInt() == 1; }, 2000));
}

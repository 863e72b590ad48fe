#include "Views/Shell/CofreloApp.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include "App/AppStoreSetup.h"
#include "App/PrivacyManager.h"
#include "Engine/MovementIndexState.h"
#include "Intents/AppIntent.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Platform/AppSettings.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationResponse.h"
#include "Platform/PickedFiles.h"
#include "Platform/Preferences.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Sync/FinanceSyncManager.h"
#include "Views/Shell/IncubationSlices.h"
#include "Views/Shell/MainTabViewModel.h"
#include "Views/Shell/ShellLogging.h"
#include "Views/Shell/SplashScreenViewModel.h"
#include "Views/Shell/StartupTrace.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/ShellNotifications.h"

CofreloApp::CofreloApp()
    : m_maintenance([this] { return modelContainer(); }, m_services, [this]() -> AppSettings& { return settings(); })
{
}

std::unique_ptr<CofreloApp> CofreloApp::make()
{
    return std::unique_ptr<CofreloApp>(new CofreloApp);
}

CofreloApp::~CofreloApp()
{
    // Nothing may keep pointing into the container that goes away.
    if (m_services.setFinanceContainer.isWired())
        m_services.setFinanceContainer(nullptr);
    if (m_services.setSyncModelContext.isWired())
        m_services.setSyncModelContext(nullptr);
}

void CofreloApp::setServices(ShellServices services)
{
    m_services = std::move(services);
}

std::function<void()> CofreloApp::haptic(RequiredService<void()> ShellServices::*which) const
{
    return [app = QPointer<const CofreloApp>(this), which] {
        if (app)
            (app->m_services.*which)();
    };
}

CofreloApp* CofreloApp::create(QQmlEngine* engine, QJSEngine*)
{
    CofreloApp* instance = &of(engine);
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

CofreloApp& CofreloApp::of(const QObject* object)
{
    return *ServicesLookup::area<CofreloApp>(object);
}

void CofreloApp::start()
{
    if (beginStart())
        adoptStore(AppStoreSetup::makeContainer(settings()));
}

bool CofreloApp::beginStart()
{
    if (m_started)
        return false;
    m_started = true;
    // Copies of picked files that a closed app left behind.
    PickedFiles::sweep();
    // The accent folding's rules load once per process, off this thread while the window's
    // content is built: the home screen's first figures fold texts.
    QThreadPool::globalInstance()->start([] { Text::foldingDiacritics(QStringLiteral("á")); });

    m_settingsNotice = std::make_unique<SettingsWriteNotice>(QList { &PreferenceSuite::standard(), &PreferenceSuite::appGroup() });
    connect(m_settingsNotice.get(), &SettingsWriteNotice::textChanged, this, &CofreloApp::settingsNoticeChanged);
    if (!m_settingsNotice->text().isEmpty())
        emit settingsNoticeChanged();
    return true;
}

void CofreloApp::adoptStore(AppStoreSetup::Result store)
{
    // 5: the container, with the one-time move and the preference alignment.
    m_container = std::move(store.container);
    m_storePath = store.storePath;
    m_storeError = store.errorText;
    if (m_container) {
        // The home's first recompute finds the movements grouped on the worker.
        if (store.movementIndex)
            MovementIndexState::offer(std::move(store.movementIndex), m_container->mainContext());
        m_services.setFinanceContainer(m_container.get());
        // 6
        m_services.setSyncModelContext(&m_container->mainContext());
        // Writes of the intent host and other processes show up without a hand-off: a
        // cheap look at the store's data version, merging only when it moved.
        m_container->mainContext().setAutomaticRefreshInterval(storeRefreshIntervalMs);
        m_storeLossNotice = std::make_unique<StoreLossNotice>(m_container->mainContext());
        connect(m_storeLossNotice.get(), &StoreLossNotice::textChanged, this, &CofreloApp::storeLossNoticeChanged);
    }
    m_services.checkCloudAccountStatus();

    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app && !m_platformConnected) {
        m_platformConnected = true;
        connect(app, &QGuiApplication::applicationStateChanged, this, &CofreloApp::handleApplicationState);
    }
    // Last: a window already up builds its content now, over the handed-over container.
    emit storeChanged();
}

void CofreloApp::setShowingSplash(bool showing)
{
    if (m_showingSplash == showing)
        return;
    m_showingSplash = showing;
    // A splash hidden before any window showed it has no fade.
    if (!showing && m_window && !m_splashGone && !m_launchSplashFading) {
        StartupTrace::mark("splash-fade");
        m_launchSplashFading = true;
        // The fade's first frame is drawn before the launch builds on.
        if (m_slices)
            m_slices->holdUntilFrame(*m_window);
        QTimer::singleShot(SplashScreenViewModel::fadeOutMs, m_launchSteps.get(), [this] { launchSplashGone(); });
    }
    emit splashChanged();
}

void CofreloApp::launchSplashGone()
{
    StartupTrace::mark("splash-gone");
    m_splashGone = true;
    m_launchSplashFading = false;
    emit splashChanged();
    if (m_launchFinished)
        buildTabsInTurn();
}

bool CofreloApp::privacyCoverShown() const
{
    // Only a window that was in front and lost it is covered: a start without focus shows the app.
    return !m_showingSplash && m_wasActive && settings().privacySplashOnMultitask()
        && privacy().isMultitaskSplashActive();
}

void CofreloApp::dismissPrivacyCover()
{
    privacy().dismissMultitaskSplash();
}

bool CofreloApp::eventFilter(QObject* watched, QEvent* event)
{
    // Any press in the window is an interaction the tilt rule calibrates on.
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::TouchBegin)
        privacy().userDidInteract();
    return QObject::eventFilter(watched, event);
}

QString CofreloApp::languageIdentity() const
{
    const std::shared_ptr<TextLookup> texts = TextLookup::installed();
    return texts->selectedLanguage() + QLatin1Char('_') + texts->effectiveLanguageCode();
}

void CofreloApp::rootAppeared()
{
    if (m_rootAppeared)
        return;
    m_rootAppeared = true;
    if (m_container) {
        ModelContext& context = m_container->mainContext();
        m_services.cleanAndDeduplicateBudgetsAndCategories(context);
        const QList<FinanceAccount*> accounts = context.fetch<FinanceAccount>();
        if (context.readError().isNull())
            m_services.indexAllAccounts(accounts);
    }
    m_services.syncToWatch();
    privacy().setupInitialState();
}

void CofreloApp::launch(const QStringList& arguments)
{
    const bool wasPending = isLaunchPending();
    m_launching = true;
    m_launchArguments = arguments;
    if (wasPending != isLaunchPending())
        emit launchPendingChanged();
}

void CofreloApp::attachWindow(QQuickWindow* window)
{
    m_window = window;
    if (!window)
        return;
    window->installEventFilter(this);
    StartupTrace::watch(*window);
    if (!m_launching || m_started)
        return;
    // What the launch builds across frames (the home beneath the splash, the other tabs after
    // it) gets the GUI thread in short slices, one after another.
    if (QQmlEngine* engine = qmlEngine(window))
        (m_slices = new IncubationSlices(window))->attach(*engine);
    // The splash is on screen before the store opens. The store is opened and read on a worker
    // while the GUI thread answers the splash and the render thread draws the warm-up beneath
    // it; the content is built once both are done.
    afterNextFrame([this] {
        struct Opening {
            std::optional<AppStoreSetup::Result> store;
            bool synced = false;
        };
        auto opening = std::make_shared<Opening>();
        const auto adoptWhenReady = [this, opening] {
            if (!opening->store || !opening->synced)
                return;
            AppStoreSetup::Result store = std::move(*opening->store);
            opening->store.reset();
            adoptStore(std::move(store));
            if (!m_container)
                afterNextFrame([this] { finishLaunch(); });
        };
        if (!beginStart())
            return;
        // The content's modules load on the QML type loader's thread meanwhile, so that building
        // it later finds them loaded instead of waiting for them.
        if (QQmlEngine* engine = m_window ? qmlEngine(m_window) : nullptr)
            new QQmlComponent(engine, m_window->property("contentUrl").toUrl(), QQmlComponent::Asynchronous, m_launchSteps.get());
        AppStoreSetup::makeContainerInBackground(m_launchSteps.get(), settings(), [opening, adoptWhenReady](AppStoreSetup::Result store) {
            opening->store = std::move(store);
            adoptWhenReady();
        });
        // The software scene graph compiles no pipelines: nothing to warm up there.
        const QSGRendererInterface* renderer = m_window ? m_window->rendererInterface() : nullptr;
        if (!renderer || !QSGRendererInterface::isApiRhiBased(renderer->graphicsApi())) {
            opening->synced = true;
            return;
        }
        // The warm-up is loaded off this thread and drawn across frames; the store is handed
        // over once the render thread has taken all of it (or frameWaitMs without it).
        auto synced = std::make_shared<bool>(false);
        m_warmUpLoaded = [this, opening, adoptWhenReady, synced] {
            if (std::exchange(*synced, true))
                return;
            if (m_window)
                m_window->update();
            afterNextSync([opening, adoptWhenReady] {
                opening->synced = true;
                adoptWhenReady();
            });
        };
        QTimer::singleShot(frameWaitMs, m_launchSteps.get(), [this] { warmUpLoaded(); });
        setWarmingUp(true);
        m_window->update();
    });
}

void CofreloApp::warmUpLoaded()
{
    if (auto loaded = std::exchange(m_warmUpLoaded, {}))
        loaded();
}

void CofreloApp::rootLoaded()
{
    m_rootLoaded = true;
    if (m_launchFinished) {
        // A rebuilt tab view (a language change) builds its other tabs at once.
        if (m_tabView)
            m_tabView->buildRemainingTabs();
        return;
    }
    if (std::exchange(m_launchFinishing, true))
        return;
    // The home screen queued its first recompute while it was built: this runs after it, and
    // the launch finishes after the frame that shows its figures.
    QMetaObject::invokeMethod(m_launchSteps.get(), [this] { afterNextFrame([this] { finishLaunch(); }); }, Qt::QueuedConnection);
}

void CofreloApp::afterNextFrame(std::function<void()> step)
{
    afterWindowSignal(&QQuickWindow::frameSwapped, frameWaitMs, std::move(step));
}

void CofreloApp::afterNextSync(std::function<void()> step)
{
    afterWindowSignal(&QQuickWindow::afterSynchronizing, syncWaitMs, std::move(step));
}

void CofreloApp::afterWindowSignal(void (QQuickWindow::*signal)(), int waitMs, std::function<void()> step)
{
    auto done = std::make_shared<bool>(false);
    const auto once = [done, step = std::move(step)] {
        if (!std::exchange(*done, true))
            step();
    };
    // Queued: with the threaded render loop the signal comes on the render thread.
    if (m_window)
        connect(m_window, signal, m_launchSteps.get(), once, Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    QTimer::singleShot(waitMs, m_launchSteps.get(), once);
}

void CofreloApp::setWarmingUp(bool warmingUp)
{
    if (m_warmingUp == warmingUp)
        return;
    m_warmingUp = warmingUp;
    emit warmingUpChanged();
}

void CofreloApp::finishLaunch()
{
    if (std::exchange(m_launchFinished, true))
        return;
    setWarmingUp(false);
    // What the screens held back comes first: it is what a person reaches next.
    if (m_launching)
        emit launchPendingChanged();
    if (m_rootLoaded)
        rootAppeared();
    if (m_launching) {
        if (!m_launchArguments.isEmpty())
            handleArguments(std::exchange(m_launchArguments, {}));
        handleApplicationState(QGuiApplication::applicationState());
    }
    if (!m_window || (!m_showingSplash && !m_launchSplashFading))
        buildTabsInTurn();
    else
        QTimer::singleShot(splashWaitMs, m_launchSteps.get(), [this] { buildTabsInTurn(); });
}

void CofreloApp::buildTabsInTurn()
{
    if (std::exchange(m_buildingTabs, true))
        return;
    buildNextTab();
}

void CofreloApp::buildNextTab()
{
    // The next after the frame that shows the change, or a short while when nothing is drawn.
    if (m_tabView && m_tabView->buildNextTab()) {
        afterWindowSignal(&QQuickWindow::frameSwapped, tabWaitMs, [this] { buildNextTab(); });
        return;
    }
    if (!StartupTrace::enabled() || !m_tabView)
        return;
    if (!m_slices || m_slices->incubatingObjectCount() == 0)
        StartupTrace::mark("tabs-built");
    else
        connect(m_slices, &IncubationSlices::idle, this, [] { StartupTrace::mark("tabs-built"); }, Qt::SingleShotConnection);
}

void CofreloApp::homeFiguresApplied()
{
    if (m_homeFiguresApplied)
        return;
    m_homeFiguresApplied = true;
    if (m_window && StartupTrace::enabled())
        connect(m_window, &QQuickWindow::frameSwapped, m_window, [] { StartupTrace::mark("home-figures"); },
            Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
}

void CofreloApp::attachTabView(MainTabViewModel* tabView)
{
    m_tabView = tabView;
    deliverPending();
}

void CofreloApp::handleApplicationState(Qt::ApplicationState state)
{
    // A launch applies the state once the home screen is drawn.
    if (m_launching && !m_launchFinished)
        return;
    ScenePhase phase = ScenePhase::Background;
    if (state == Qt::ApplicationActive)
        phase = ScenePhase::Active;
    else if (state == Qt::ApplicationInactive)
        phase = ScenePhase::Inactive;
    handleScenePhase(phase);
}

void CofreloApp::handleScenePhase(ScenePhase phase)
{
    if (m_phase == phase)
        return;
    if (m_phase == ScenePhase::Active)
        messageBoard().post(ShellNotifications::applicationWillResignActive);
    m_phase = phase;
    if (phase == ScenePhase::Active)
        m_wasActive = true;
    privacy().handleScenePhase(phase);
    m_maintenance.handleScenePhase(phase);
    emit splashChanged();
}

void CofreloApp::handleArguments(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // From the intent host, which never brings the window forward: it wrote the store,
        // or a captured Wallet purchase waits for review.
        if (argument == IntentHandOff::storeChanged) {
            if (m_container)
                m_container->mainContext().refreshIfStoreChanged();
        } else if (argument == IntentHandOff::openPendingWalletReviews) {
            messageBoard().postLater(0, { ShellNotifications::openPendingWalletReviews, {}, {} });
        } else if (argument == NotificationResponse::argument && i + 2 < arguments.size()) {
            // A tapped notice: the app comes forward and its handler routes the tap.
            if (const auto response = NotificationResponse::parse(arguments[i + 1], arguments[i + 2]))
                m_services.openNotification(response->userInfo);
            else
                qCWarning(lcShell).noquote() << QStringLiteral("Notification response ignored: not well formed");
            i += 2;
            emit activationRequested();
        } else if (argument == QLatin1String("--search-item") && i + 1 < arguments.size()) {
            m_pending.append(argument);
            m_pending.append(arguments[++i]);
        } else if (argument.startsWith(QLatin1String("cofrelo:"))) {
            m_pending.append(argument);
        } else {
            qCWarning(lcShell).noquote() << QStringLiteral("Argument ignored: ") + argument.left(200);
        }
    }
    if (arguments.isEmpty())
        emit activationRequested();
    deliverPending();
}

void CofreloApp::deliverPending()
{
    if (!m_tabView || m_pending.isEmpty())
        return;
    const QStringList pending = std::exchange(m_pending, {});
    for (qsizetype i = 0; i < pending.size(); ++i) {
        if (pending[i] == QLatin1String("--search-item") && i + 1 < pending.size()) {
            if (m_tabView->handleSearchResult(pending[++i]))
                qCInfo(lcShell).noquote() << QStringLiteral("Opened search result");
        } else if (m_tabView->handleIncomingUrl(pending[i])) {
            // Scheme and host only: ids stay out of the log.
            const QUrl url(pending[i]);
            qCInfo(lcShell).noquote() << QStringLiteral("Opened link cofrelo://") + url.host();
        }
    }
    emit activationRequested();
}

QString CofreloApp::storeLossNotice() const
{
    return m_storeLossNotice ? m_storeLossNotice->text() : QString();
}

void CofreloApp::dismissStoreLossNotice()
{
    if (m_storeLossNotice)
        m_storeLossNotice->dismiss();
}

QString CofreloApp::settingsNotice() const
{
    return m_settingsNotice ? m_settingsNotice->text() : QString();
}

void CofreloApp::setPrivacy(PrivacyManager& privacy)
{
    if (m_privacy)
        disconnect(m_privacy, nullptr, this, nullptr);
    m_privacy = &privacy;
    connect(&privacy, &PrivacyManager::isMultitaskSplashActiveChanged, this, &CofreloApp::splashChanged);
}

NotificationCenter& CofreloApp::messageBoard() const
{
    if (!m_messageBoard)
        qFatal("CofreloApp asked for the message board, but none was handed");
    return *m_messageBoard;
}

void CofreloApp::setSettings(AppSettings& settings)
{
    m_settings = &settings;
}

void CofreloApp::setLanguage(LocalizationManager& language)
{
    if (m_language)
        disconnect(m_language, nullptr, this, nullptr);
    m_language = &language;
    connect(&language, &LocalizationManager::languageChanged, this, &CofreloApp::languageChanged);
}

AppSettings& CofreloApp::settings() const
{
    if (!m_settings)
        qFatal("CofreloApp asked for the settings, but none were handed");
    return *m_settings;
}

PrivacyManager& CofreloApp::privacy() const
{
    if (!m_privacy)
        qFatal("CofreloApp asked for the privacy manager, but none was handed");
    return *m_privacy;
}

#include "moc_CofreloApp.cpp"

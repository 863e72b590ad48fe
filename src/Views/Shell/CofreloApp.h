#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "App/ActivationMaintenance.h"
#include "App/AppStoreSetup.h"
#include "App/SettingsWriteNotice.h"
#include "App/StoreLossNotice.h"
#include "Platform/Store/ModelContainer.h"
#include "Views/Shell/MainTabViewModel.h"

class NotificationCenter;
class AppSettings;
class LocalizationManager;
class PrivacyManager;
class QQmlEngine;
class QJSEngine;
class QQuickWindow;
class IncubationSlices;
Q_MOC_INCLUDE(<QQuickWindow>)

// The application: start-up in its fixed order, the one store container of the process,
// the splash and privacy layers of the window, the language identity that rebuilds the
// tab view, the phases of the window, and the arguments handed over by later launches.
class CofreloApp : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isShowingSplash READ isShowingSplash WRITE setShowingSplash NOTIFY splashChanged)
    Q_PROPERTY(bool privacyCoverShown READ privacyCoverShown NOTIFY splashChanged)
    Q_PROPERTY(QString languageIdentity READ languageIdentity NOTIFY languageChanged)
    Q_PROPERTY(bool storeAvailable READ storeAvailable NOTIFY storeChanged)
    Q_PROPERTY(QString storeErrorText READ storeErrorText NOTIFY storeChanged)
    Q_PROPERTY(QString storeFilePath READ storeFilePath NOTIFY storeChanged)
    Q_PROPERTY(bool launchPending READ isLaunchPending NOTIFY launchPendingChanged)
    Q_PROPERTY(bool warmingUp READ isWarmingUp NOTIFY warmingUpChanged)
    Q_PROPERTY(bool launchSplashFading READ isLaunchSplashFading NOTIFY splashChanged)
    Q_PROPERTY(QString settingsNotice READ settingsNotice NOTIFY settingsNoticeChanged)
    Q_PROPERTY(QString storeLossNotice READ storeLossNotice NOTIFY storeLossNoticeChanged)
public:
    // How often the main context looks for other processes' writes to the store.
    static constexpr int storeRefreshIntervalMs = 1500;

    // The name a missing app object is reported by.
    static constexpr const char* name = "app";

    // A new app object, built once by the program that shows the window (its ScreenServices)
    // or by a test; QML never makes one (create() gives it the program's).
    static std::unique_ptr<CofreloApp> make();
    ~CofreloApp() override;
    // QML's singleton: the app object given to the engine.
    static CofreloApp* create(QQmlEngine* engine, QJSEngine*);
    // The app object handed to `object` or its nearest parent, else the one given to the QML
    // engine that created it.
    static CofreloApp& of(const QObject* object);

    // The services the app calls, wired by the program before start(); calling one that was
    // never wired stops the process.
    void setServices(ShellServices services);
    const ShellServices& services() const { return m_services; }
    // Plays the haptic `which` of the services wired at the time, for as long as the app lives.
    std::function<void()> haptic(RequiredService<void()> ShellServices::*which) const;
    // The privacy manager the cover, the scene's changes and the window's presses go to; it
    // outlives the app's run (or the next one handed).
    void setPrivacy(PrivacyManager& privacy);
    // The message board the scene's changes and the intent host's hand-offs are posted on.
    void setMessageBoard(NotificationCenter& board) { m_messageBoard = &board; }
    // The preferences the launch aligns and the cover reads; they outlive the app's run.
    void setSettings(AppSettings& settings);
    AppSettings& settings() const;
    // The language whose changes the window follows (languageIdentity); it outlives the app's run
    // (or the next one handed).
    void setLanguage(LocalizationManager& language);

    // The start-up steps, once per process: the container (store move,
    // preferences) and its hand-over. A launch (launch(), then the window) takes the same steps
    // but opens and reads the store on a worker: isStarted() is true from its first step,
    // storeChanged() comes once the container is handed over.
    void start();
    bool isStarted() const { return m_started; }

    // The program's launch, called before its window is loaded: the window comes up with its
    // splash and start() runs after the window's first frame. Once the home screen's first frame
    // with its figures is drawn come the launch `arguments` (as handleArguments()) and the
    // current application state (as handleApplicationState(), which waits until then).
    void launch(const QStringList& arguments);
    // The work the home screen's first frame does not need, once, after that frame (or, when
    // the store could not be opened, after the error screen's): the window's appearance work,
    // the launch's arguments and activation, then the tabs not shown yet. Also after
    // frameWaitMs without a frame: a window that is not exposed draws none.
    bool isLaunchFinished() const { return m_launchFinished; }
    // A launch is waiting for that frame: the screens hold back their parts that are not on
    // screen (sections below the fold, sheets not presented) until it is drawn.
    bool isLaunchPending() const { return m_launching && !m_launchFinished; }
    static constexpr int frameWaitMs = 3000;
    // From the splash's first frame until the launch finishes, when the window draws through a
    // graphics API: beneath the opaque splash it draws one small item of each kind the home
    // screen's first frame draws, and the store opens once the render thread has taken them. A
    // software rasteriser compiles their pipelines while the content is built instead of in the
    // home screen's first frame. The software scene graph, which compiles none, skips it.
    bool isWarmingUp() const { return m_warmingUp; }
    // The longest wait for the frame that hands the warm-up to the render thread.
    static constexpr int syncWaitMs = 250;
    // The longest wait, after the launch finished, for its splash to go before the other tabs
    // are built.
    static constexpr int splashWaitMs = 3000;
    // The longest wait for a frame between two tabs built in turn.
    static constexpr int tabWaitMs = 100;

    // The app's container; null before start() or when the store could not be opened.
    ModelContainer* modelContainer() const { return m_container.get(); }

    bool isShowingSplash() const { return m_showingSplash; }
    void setShowingSplash(bool showing);
    // From the launch splash's hiding until its fade's time is up (on this thread's clock:
    // animations may run on another); the tabs not shown yet are built after it.
    bool isLaunchSplashFading() const { return m_launchSplashFading; }
    bool privacyCoverShown() const;
    Q_INVOKABLE void dismissPrivacyCover();

    // The app language's choice and resolution ("system_es", "en_en"); the tab view is
    // rebuilt whenever it changes.
    QString languageIdentity() const;

    bool storeAvailable() const { return m_container != nullptr; }
    QString storeErrorText() const { return m_storeError; }
    QString storeFilePath() const { return m_storePath; }
    // Where settings the person changed wait to be written, from start(); empty while none wait.
    QString settingsNotice() const;
    // Saves reported done that the store lost with its deleted side files, until dismissed.
    QString storeLossNotice() const;
    Q_INVOKABLE void dismissStoreLossNotice();

    // The window's own on-appear work, once: de-duplication and watch sync.
    void rootAppeared();
    // The app's window, once it is made: its frames pace the launch and its start-up moments
    // are traced.
    Q_INVOKABLE void attachWindow(QQuickWindow* window);
    // The launch's warm-up (see isWarmingUp) was loaded beneath the splash.
    Q_INVOKABLE void warmUpLoaded();
    // The window's content (the tab view over the store) was built; the launch finishes after
    // the home screen's first frame.
    Q_INVOKABLE void rootLoaded();
    // The home screen applied figures; the first time, the next frame of the window is the
    // home's first frame with its figures.
    Q_INVOKABLE void homeFiguresApplied();
    // The tab view that receives links and search results; arguments that arrived
    // earlier are delivered now.
    Q_INVOKABLE void attachTabView(MainTabViewModel* tabView);

    // A change of the application state, mapped to the window's phase.
    void handleApplicationState(Qt::ApplicationState state);
    void handleScenePhase(ScenePhase phase);

    // Command-line arguments of this or a later launch: "cofrelo://" links and
    // "--search-item IDENTIFIER" (a tapped search result); from the intent host,
    // "--store-changed" (merge what it wrote) and "--open-pending-wallet-reviews". Anything
    // else is ignored.
    void handleArguments(const QStringList& arguments);

signals:
    void splashChanged();
    void languageChanged();
    void storeChanged();
    void launchPendingChanged();
    void warmingUpChanged();
    void settingsNoticeChanged();
    void storeLossNoticeChanged();
    // A later launch asked for the window.
    void activationRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CofreloApp();
    void deliverPending();
    // Runs `step` once, after the window's next swapped frame or frameWaitMs without one.
    void afterNextFrame(std::function<void()> step);
    // Runs `step` once, after the window's next scene graph sync or syncWaitMs without one.
    void afterNextSync(std::function<void()> step);
    void afterWindowSignal(void (QQuickWindow::*signal)(), int waitMs, std::function<void()> step);
    // start()'s first steps; false when they ran already.
    bool beginStart();
    // start()'s last steps, over the container made for it.
    void adoptStore(AppStoreSetup::Result store);
    void setWarmingUp(bool warmingUp);
    void finishLaunch();
    // Once the launch finished and no splash is up or fading (or splashWaitMs after the launch
    // finished): the tabs not shown yet, one a frame, so that none of them holds up the fade
    // or a frame for long.
    void buildTabsInTurn();
    void launchSplashGone();
    void buildNextTab();

    bool m_started = false;
    bool m_showingSplash = true;
    bool m_rootAppeared = false;
    bool m_platformConnected = false;
    bool m_homeFiguresApplied = false;
    bool m_launching = false;
    bool m_rootLoaded = false;
    bool m_launchFinishing = false;
    bool m_launchFinished = false;
    bool m_warmingUp = false;
    bool m_splashGone = false;
    bool m_launchSplashFading = false;
    bool m_buildingTabs = false;
    QStringList m_launchArguments;
    // Hands the store over once the warm-up is loaded; empty when nothing waits for it.
    std::function<void()> m_warmUpLoaded;
    // Owns the steps waiting for a frame: a reset drops them.
    std::unique_ptr<QObject> m_launchSteps = std::make_unique<QObject>();
    ShellServices m_services;
    PrivacyManager& privacy() const;
    QPointer<PrivacyManager> m_privacy;
    NotificationCenter& messageBoard() const;
    QPointer<NotificationCenter> m_messageBoard;
    QPointer<AppSettings> m_settings;
    QPointer<LocalizationManager> m_language;
    std::unique_ptr<ModelContainer> m_container;
    QString m_storePath;
    std::unique_ptr<SettingsWriteNotice> m_settingsNotice;
    std::unique_ptr<StoreLossNotice> m_storeLossNotice;
    QString m_storeError;
    ActivationMaintenance m_maintenance;
    std::optional<ScenePhase> m_phase;
    // The window has been in front (active) at least once since the start.
    bool m_wasActive = false;
    QPointer<MainTabViewModel> m_tabView;
    QPointer<QQuickWindow> m_window;
    // The launch's incubation controller, while the window lives.
    QPointer<IncubationSlices> m_slices;
    QStringList m_pending;
};

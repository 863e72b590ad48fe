#pragma once

#include <memory>

#include <QObject>
#include <QStringList>

class CredentialStore;
class FinanceCloudSyncManager;
class FinanceManager;
class FinanceSyncManager;
class NotificationManager;
class PowerState;
class WidgetCenter;

// The services one program builds at start-up and owns for its whole run. Each program builds
// them in its own function below, once; whoever builds a controller or a helper hands it the
// services it needs (a constructor or a setter), and QML-created controllers find them
// through the QML engine they were created by (Views/Styling/ServicesLookup). Asking for a
// service the program did not build stops the process with the service's name.
class AppServices : public QObject {
    Q_OBJECT
public:
    // The services' names, as a missing one is reported.
    static constexpr const char* engineName = "engine";
    static constexpr const char* notificationsName = "notifications";
    static constexpr const char* powerStateName = "power state";
    static constexpr const char* credentialsName = "credentials";
    static constexpr const char* watchSyncName = "watch sync";
    static constexpr const char* widgetsName = "widgets";
    static constexpr const char* cloudSyncName = "cloud sync";

    // `without` leaves the named services out (a test starting a program's wiring with one
    // missing); programs pass nothing.
    static std::unique_ptr<AppServices> forApp(const QStringList& without = {});
    // The process a delivered notice starts to answer its buttons.
    static std::unique_ptr<AppServices> forNotificationWatcher(const QStringList& without = {});
    static std::unique_ptr<AppServices> forWidget(const QStringList& without = {});
    static std::unique_ptr<AppServices> forShortcuts(const QStringList& without = {});
    static std::unique_ptr<AppServices> forTests(const QStringList& without = {});
    static std::unique_ptr<AppServices> forBenchmarks(const QStringList& without = {});
    ~AppServices() override;

    // The financial engine.
    FinanceManager& engine() const;
    // The reminders and notices, over the user notification centre.
    NotificationManager& notifications() const;
    // The system's power profile, followed over the system bus.
    PowerState& powerState() const;
    // The secrets the user entered, over the system keyring.
    CredentialStore& credentials() const;
    // The data-changed hook's sync to the widgets and the watch.
    FinanceSyncManager& watchSync() const;
    // The widgets' reload requests.
    WidgetCenter& widgets() const;
    // The store's cloud mirroring as the screens tell it.
    FinanceCloudSyncManager& cloudSync() const;

private:
    AppServices();
    static std::unique_ptr<AppServices> build(const QStringList& services, const QStringList& without);
    // The notifications, added apart so that a program without them (the widget) links none of
    // the notification centre's code.
    static std::unique_ptr<AppServices> withNotifications(std::unique_ptr<AppServices> built, const QStringList& without);
    // The power state, apart for the same reason (it reads the system bus); only the app follows
    // the system's profile, tests and benchmarks set theirs.
    static std::unique_ptr<AppServices> withPowerState(std::unique_ptr<AppServices> built, const QStringList& without, bool followSystem);
    // The credentials, apart for the same reason (the keyring is reached over the session bus).
    static std::unique_ptr<AppServices> withCredentials(std::unique_ptr<AppServices> built, const QStringList& without);
    // The widgets' reloads and the watch sync that asks for them, over the default watch session
    // (none: tests and benchmarks have no watch).
    // The cloud sync, over this machine's container.
    static std::unique_ptr<AppServices> withCloudSync(std::unique_ptr<AppServices> built, const QStringList& without);
    static std::unique_ptr<AppServices> withWatchSync(std::unique_ptr<AppServices> built, const QStringList& without, bool overWatch);

    std::unique_ptr<FinanceManager> m_engine;
    std::unique_ptr<NotificationManager> m_notifications;
    std::unique_ptr<PowerState> m_powerState;
    std::unique_ptr<CredentialStore> m_credentials;
    std::unique_ptr<WidgetCenter> m_widgets;
    std::unique_ptr<FinanceSyncManager> m_watchSync;
    std::unique_ptr<FinanceCloudSyncManager> m_cloudSync;
};

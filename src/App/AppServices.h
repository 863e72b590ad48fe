#pragma once

#include <memory>

#include <QObject>
#include <QStringList>

class FinanceContainerProvider;
class FinanceManager;
class NotificationManager;
class UserNotificationCenter;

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
    static constexpr const char* notificationCenterName = "notificationCenter";
    static constexpr const char* storeName = "store";

    // `without` leaves the named services out (a test starting a program's wiring with one
    // missing); programs pass nothing.
    static std::unique_ptr<AppServices> forApp(const QStringList& without = {});
    // The process a delivered notice starts to answer its buttons.
    static std::unique_ptr<AppServices> forNotificationWatcher(const QStringList& without = {});
    // The login agent that delivers due reminders while the app is closed.
    static std::unique_ptr<AppServices> forReminderAgent(const QStringList& without = {});
    static std::unique_ptr<AppServices> forWidget(const QStringList& without = {});
    static std::unique_ptr<AppServices> forShortcuts(const QStringList& without = {});
    static std::unique_ptr<AppServices> forTests(const QStringList& without = {});
    static std::unique_ptr<AppServices> forBenchmarks(const QStringList& without = {});
    ~AppServices() override;

    // The financial engine.
    FinanceManager& engine() const;
    // The reminders and notices, over the user notification centre.
    NotificationManager& notifications() const;
    // The process's one user notification centre: the pending list, its delivery and the desktop's notices.
    UserNotificationCenter& notificationCenter() const;
    // The shared store's container, opened when first asked for (the app hands it its own).
    FinanceContainerProvider& store() const;

private:
    AppServices();
    static std::unique_ptr<AppServices> build(const QStringList& services, const QStringList& without);
    // The notification centre and the notifications over it, added apart so that a program
    // without them (the widget) links none of the centre's code.
    // The store; a read-only one for a program that never writes (the widget).
    static std::unique_ptr<AppServices> withStore(std::unique_ptr<AppServices> built, const QStringList& without, bool readOnly = false);
    static std::unique_ptr<AppServices> withNotificationCenter(std::unique_ptr<AppServices> built, const QStringList& without);
    static std::unique_ptr<AppServices> withNotifications(std::unique_ptr<AppServices> built, const QStringList& without);

    std::unique_ptr<FinanceManager> m_engine;
    // Closed after everything that reads it.
    std::unique_ptr<FinanceContainerProvider> m_store;
    // Before the manager, which it outlives.
    std::unique_ptr<UserNotificationCenter> m_notificationCenter;
    std::unique_ptr<NotificationManager> m_notifications;
};

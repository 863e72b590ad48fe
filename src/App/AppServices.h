#pragma once

#include <memory>

#include <QObject>
#include <QStringList>

class ExchangeRateService;
class FinanceManager;
class NetworkMonitor;
class NotificationManager;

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
    static constexpr const char* exchangeRatesName = "exchangeRates";
    static constexpr const char* networkName = "network";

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
    // The exchange rates the engine converts with.
    ExchangeRateService& exchangeRates() const;
    // Whether the device is online, for the assistant's model label.
    NetworkMonitor& network() const;

private:
    AppServices();
    static std::unique_ptr<AppServices> build(const QStringList& services, const QStringList& without);
    // The notifications, added apart so that a program without them (the widget) links none of
    // the notification centre's code.
    static std::unique_ptr<AppServices> withNotifications(std::unique_ptr<AppServices> built, const QStringList& without);

    // Before the engine, which converts with them.
    std::unique_ptr<ExchangeRateService> m_exchangeRates;
    std::unique_ptr<FinanceManager> m_engine;
    std::unique_ptr<NotificationManager> m_notifications;
    std::unique_ptr<NetworkMonitor> m_network;
};

#pragma once

#include <memory>

#include <QObject>
#include <QStringList>

class FinanceIntentDonationManager;
class FinanceManager;
class NotificationManager;
class PrivacyManager;
class SpotlightManager;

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
    // The app's own managers.
    static constexpr const char* searchName = "search";
    static constexpr const char* donationsName = "donations";
    static constexpr const char* privacyName = "privacy";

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

    // The app's own managers.
    // The app's entries in the system search.
    SpotlightManager& search() const;
    // The inquiries offered to the intent host.
    FinanceIntentDonationManager& donations() const;
    // The amounts kept from onlookers.
    PrivacyManager& privacy() const;

private:
    AppServices();
    static std::unique_ptr<AppServices> build(const QStringList& services, const QStringList& without);
    // The notifications, added apart so that a program without them (the widget) links none of
    // the notification centre's code.
    static std::unique_ptr<AppServices> withNotifications(std::unique_ptr<AppServices> built, const QStringList& without);
    // The app's own managers among `services`.
    void addAppManagers(const QStringList& services, const QStringList& without);
    // The donations belong to a layer above this one, which makes them (Intents).
    static std::shared_ptr<FinanceIntentDonationManager> makeDonations();

    std::unique_ptr<FinanceManager> m_engine;
    std::unique_ptr<NotificationManager> m_notifications;
    // The app's own managers.
    std::unique_ptr<SpotlightManager> m_search;
    std::shared_ptr<FinanceIntentDonationManager> m_donations;
    std::unique_ptr<PrivacyManager> m_privacy;
};

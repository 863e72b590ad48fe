#pragma once

#include <memory>

#include <QObject>
#include <QStringList>

class AIChatTaskManager;
class AppSettings;
class CredentialStore;
class FinanceAIService;
class FinanceIntentDonationManager;
class GeminiService;
class LocalizationManager;
class ExchangeRateService;
class FinanceCloudSyncManager;
class FinanceContainerProvider;
class FinanceManager;
class FinanceSyncManager;
class NetworkMonitor;
class NotificationCenter;
class NotificationManager;
class PowerState;
class PrivacyManager;
class SpeechRecognizerManager;
class SpotlightManager;
class TextLookup;
class UserNotificationCenter;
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
    // The app's own managers.
    static constexpr const char* searchName = "search";
    static constexpr const char* donationsName = "donations";
    // The assistant's services.
    static constexpr const char* assistantName = "assistant";
    static constexpr const char* chatTasksName = "chat tasks";
    static constexpr const char* cloudModelName = "cloud model";
    static constexpr const char* exchangeRatesName = "exchangeRates";
    static constexpr const char* notificationCenterName = "notificationCenter";
    static constexpr const char* networkName = "network";
    static constexpr const char* privacyName = "privacy";
    static constexpr const char* widgetsName = "widgets";
    static constexpr const char* cloudSyncName = "cloud sync";
    static constexpr const char* storeName = "store";
    // The assistant's dictation.
    static constexpr const char* speechName = "speech";
    static constexpr const char* messageBoardName = "message board";
    // The language state the texts are looked up in.
    static constexpr const char* textsName = "texts";
    // The preferences.
    static constexpr const char* settingsName = "settings";
    // The app language the screens follow.
    static constexpr const char* languageName = "language";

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
    // Stops the process: the service `name` was asked for but this program did not build it.
    [[noreturn]] static void stopForMissing(const char* name);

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

    // The app's own managers.
    // The app's entries in the system search.
    SpotlightManager& search() const;
    // The inquiries offered to the intent host.
    FinanceIntentDonationManager& donations() const;
    // The amounts kept from onlookers.
    PrivacyManager& privacy() const;

    // The assistant service: the road a prompt takes, documents read, side requests.
    FinanceAIService& assistant() const;
    // The assistant's requests in progress, one per conversation, answered by assistant().
    AIChatTaskManager& chatTasks() const;
    // The cloud model's client, over the app's settings and keyring; unconfigured, every
    // request fails at once.
    GeminiService& cloudModel() const;
    // The exchange rates the engine converts with.
    ExchangeRateService& exchangeRates() const;
    // The process's one user notification centre: the pending list, its delivery and the desktop's notices.
    UserNotificationCenter& notificationCenter() const;
    // Whether the device is online, for the assistant's model label.
    NetworkMonitor& network() const;
    // The shared store's container, opened when first asked for (the app hands it its own).
    FinanceContainerProvider& store() const;
    // The device's speech recogniser, for the assistant's dictation.
    SpeechRecognizerManager& speech() const;
    // The in-process notifications between the program's parts.
    NotificationCenter& messageBoard() const;
    // The language state, installed as the process's text lookup (loc()) while these services live.
    TextLookup& texts() const;
    // The preferences, over the program's suites.
    AppSettings& settings() const;
    // The app language over the texts: records a choice, tells who follows it.
    LocalizationManager& language() const;

private:
    AppServices();
    static std::unique_ptr<AppServices> build(const QStringList& services, const QStringList& without);
    // The notification centre and the notifications over it, added apart so that a program
    // without them (the widget) links none of the centre's code.
    // The store; a read-only one for a program that never writes (the widget).
    static std::unique_ptr<AppServices> withStore(std::unique_ptr<AppServices> built, const QStringList& without, bool readOnly = false);
    static std::unique_ptr<AppServices> withNotificationCenter(std::unique_ptr<AppServices> built, const QStringList& without);
    static std::unique_ptr<AppServices> withNotifications(std::unique_ptr<AppServices> built, const QStringList& without);
    // The power state, apart for the same reason (it reads the system bus); only the app follows
    // the system's profile, tests and benchmarks set theirs.
    static std::unique_ptr<AppServices> withPowerState(std::unique_ptr<AppServices> built, const QStringList& without, bool followSystem);
    // The credentials, apart for the same reason (the keyring is reached over the session bus).
    static std::unique_ptr<AppServices> withCredentials(std::unique_ptr<AppServices> built, const QStringList& without);
    // The widgets' reloads and the watch sync that asks for them, over the default watch session
    // (none: tests and benchmarks have no watch).
    static std::unique_ptr<AppServices> withWatchSync(std::unique_ptr<AppServices> built, const QStringList& without, bool overWatch);
    // The cloud sync, over this machine's container.
    static std::unique_ptr<AppServices> withCloudSync(std::unique_ptr<AppServices> built, const QStringList& without);
    // The app's own managers among `services`.
    void addAppManagers(const QStringList& services, const QStringList& without);
    // The donations belong to a layer above this one, which makes them (Intents).
    static std::shared_ptr<FinanceIntentDonationManager> makeDonations();
    // The assistant and what runs on it.
    static std::unique_ptr<AppServices> withAssistant(std::unique_ptr<AppServices> built, const QStringList& without);
    // The cloud model, over the credentials (the app only).
    static std::unique_ptr<AppServices> withCloudModel(std::unique_ptr<AppServices> built, const QStringList& without);
    // The speech recogniser, apart for the same reason (it opens the microphone).
    static std::unique_ptr<AppServices> withSpeech(std::unique_ptr<AppServices> built, const QStringList& without);
    // The message board, before the services that post or observe on it.
    static std::unique_ptr<AppServices> withMessageBoard(std::unique_ptr<AppServices> built, const QStringList& without);
    // The texts over the program's settings, installed at once; read-only for the widget.
    static std::unique_ptr<AppServices> withTexts(std::unique_ptr<AppServices> built, const QStringList& without, bool readOnly = false);
    // The language over the program's texts, or over the lookup installed when the program's main
    // installed its own (tests, benchmarks).
    static std::unique_ptr<AppServices> withLanguage(std::unique_ptr<AppServices> built, const QStringList& without, bool overInstalledTexts = false);

    // First: every service may be handed them, so they end last.
    std::unique_ptr<AppSettings> m_settings;

    // Uninstalled after every other service has ended, so their last texts are still looked up.
    struct InstalledTexts {
        std::shared_ptr<TextLookup> lookup;
        ~InstalledTexts();
    };
    InstalledTexts m_texts;
    // Over the texts it keeps, before everything that follows it.
    std::shared_ptr<TextLookup> m_languageTexts;
    std::unique_ptr<LocalizationManager> m_language;

    // Outlives every service that observes it.
    std::unique_ptr<NotificationCenter> m_messageBoard;
    // Before the engine, which converts with them.
    std::unique_ptr<ExchangeRateService> m_exchangeRates;
    std::unique_ptr<FinanceManager> m_engine;
    // Closed after everything that reads it.
    std::unique_ptr<FinanceContainerProvider> m_store;
    // Before the manager, which it outlives.
    std::unique_ptr<UserNotificationCenter> m_notificationCenter;
    std::unique_ptr<NotificationManager> m_notifications;
    std::unique_ptr<PowerState> m_powerState;
    std::unique_ptr<CredentialStore> m_credentials;
    std::unique_ptr<WidgetCenter> m_widgets;
    std::unique_ptr<FinanceSyncManager> m_watchSync;
    // The app's own managers.
    std::unique_ptr<SpotlightManager> m_search;
    std::shared_ptr<FinanceIntentDonationManager> m_donations;
    // The chat tasks end before the assistant they ask, the assistant before its cloud model.
    std::unique_ptr<GeminiService> m_cloudModel;
    std::unique_ptr<FinanceAIService> m_assistant;
    std::unique_ptr<AIChatTaskManager> m_chatTasks;
    std::unique_ptr<NetworkMonitor> m_network;
    std::unique_ptr<PrivacyManager> m_privacy;
    std::unique_ptr<FinanceCloudSyncManager> m_cloudSync;
    std::unique_ptr<SpeechRecognizerManager> m_speech;
};

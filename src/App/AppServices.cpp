#include "App/AppServices.h"

#include <string_view>

#include "App/AppFollowUps.h"
#include "App/PrivacyManager.h"
#include "App/SpeechRecognizerManager.h"
#include "App/SpotlightManager.h"
#include "Assistant/AIChatTaskManager.h"
#include "Assistant/Cloud/GeminiService.h"
#include "Assistant/FinanceAIService.h"
#include "Engine/FinanceManager.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Language/NetworkMonitor.h"
#include "Models/FinanceContainerProvider.h"
#include "Notifications/NotificationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/CloudContainer.h"
#include "Platform/CredentialStore.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PowerState.h"
#include "Platform/TextLookup.h"
#include "Platform/WatchSession.h"
#include "Platform/WidgetCenter.h"
#include "Sync/FinanceCloudSyncManager.h"
#include "Sync/FinanceSyncManager.h"
#include "Platform/UserNotificationCenter.h"

namespace {

template<class Owner>
auto& require(const Owner& service, const char* name)
{
    if (!service)
        AppServices::stopForMissing(name);
    return *service;
}

// Whether `name` is among `services` and not left out.
bool wanted(const QStringList& services, const QStringList& without, const char* name)
{
    const QString text = QLatin1String(name);
    return services.contains(text) && !without.contains(text);
}

} // namespace

AppServices::AppServices() = default;

void AppServices::stopForMissing(const char* name)
{
    qFatal("Service \"%s\" was asked for but this program did not build it", name);
}

AppServices::~AppServices() = default;

// A program that installed no lookup is told the same name.
static_assert(std::string_view(AppServices::textsName) == std::string_view(TextLookup::serviceName));

AppServices::InstalledTexts::~InstalledTexts()
{
    if (lookup)
        TextLookup::uninstall(*lookup);
}

std::unique_ptr<AppServices> AppServices::withTexts(std::unique_ptr<AppServices> built, const QStringList& without, bool readOnly)
{
    if (!without.contains(QLatin1String(textsName))) {
        built->m_texts.lookup = std::make_shared<TextLookup>(built->settings(), readOnly);
        TextLookup::install(built->m_texts.lookup);
    }
    return built;
}

TextLookup& AppServices::texts() const
{
    return require(m_texts.lookup, textsName);
}

std::unique_ptr<AppServices> AppServices::withLanguage(std::unique_ptr<AppServices> built, const QStringList& without, bool overInstalledTexts)
{
    if (!without.contains(QLatin1String(languageName))) {
        built->m_languageTexts = overInstalledTexts ? TextLookup::installed() : built->m_texts.lookup;
        if (!built->m_languageTexts)
            stopForMissing(textsName);
        built->m_language = std::make_unique<LocalizationManager>(*built->m_languageTexts, built->settings());
    }
    return built;
}

LocalizationManager& AppServices::language() const
{
    return require(m_language, languageName);
}

std::unique_ptr<AppServices> AppServices::build(const QStringList& services, const QStringList& without)
{
    std::unique_ptr<AppServices> built(new AppServices);
    if (wanted(services, without, settingsName))
        built->m_settings = std::make_unique<AppSettings>();
    if (wanted(services, without, exchangeRatesName))
        built->m_exchangeRates = std::make_unique<ExchangeRateService>(built->settings());
    if (wanted(services, without, engineName))
        built->m_engine = std::make_unique<FinanceManager>(require(built->m_exchangeRates, exchangeRatesName));
    if (wanted(services, without, networkName))
        built->m_network = std::make_unique<NetworkMonitor>();
    return built;
}

std::unique_ptr<AppServices> AppServices::withStore(std::unique_ptr<AppServices> built, const QStringList& without, bool readOnly)
{
    if (!without.contains(QLatin1String(storeName)))
        built->m_store = std::make_unique<FinanceContainerProvider>(readOnly);
    return built;
}

std::unique_ptr<AppServices> AppServices::withNotificationCenter(std::unique_ptr<AppServices> built, const QStringList& without)
{
    if (!without.contains(QLatin1String(notificationCenterName)))
        built->m_notificationCenter = std::make_unique<UserNotificationCenter>();
    return built;
}

std::unique_ptr<AppServices> AppServices::withNotifications(std::unique_ptr<AppServices> built, const QStringList& without)
{
    built = withNotificationCenter(std::move(built), without);
    if (!without.contains(QLatin1String(notificationsName)))
        built->m_notifications = std::make_unique<NotificationManager>(built->notificationCenter(), built->language());
    return built;
}

std::unique_ptr<AppServices> AppServices::withPowerState(std::unique_ptr<AppServices> built, const QStringList& without, bool followSystem)
{
    if (!without.contains(QLatin1String(powerStateName))) {
        built->m_powerState = std::make_unique<PowerState>();
        if (followSystem)
            built->m_powerState->connectToSystem();
    }
    return built;
}

std::unique_ptr<AppServices> AppServices::withCredentials(std::unique_ptr<AppServices> built, const QStringList& without)
{
    if (!without.contains(QLatin1String(credentialsName)))
        built->m_credentials = std::make_unique<CredentialStore>(std::make_unique<KeychainCredentialBackend>(QStringLiteral("Cofrelo")));
    return built;
}

void AppServices::addAppManagers(const QStringList& services, const QStringList& without)
{
    if (wanted(services, without, searchName))
        m_search = std::make_unique<SpotlightManager>(settings());
    if (wanted(services, without, donationsName))
        m_donations = makeDonations();
    if (wanted(services, without, privacyName))
        m_privacy = std::make_unique<PrivacyManager>(settings());
}

std::unique_ptr<AppServices> AppServices::withWatchSync(std::unique_ptr<AppServices> built, const QStringList& without, bool overWatch)
{
    if (!without.contains(QLatin1String(widgetsName)))
        built->m_widgets = std::make_unique<WidgetCenter>();
    if (!without.contains(QLatin1String(watchSyncName)))
        built->m_watchSync = std::make_unique<FinanceSyncManager>(overWatch && WatchSession::isSupported() ? &WatchSession::defaultSession() : nullptr,
            require(built->m_widgets, widgetsName), built->settings());
    return built;
}

std::unique_ptr<AppServices> AppServices::withCloudSync(std::unique_ptr<AppServices> built, const QStringList& without)
{
    if (!without.contains(QLatin1String(cloudSyncName)))
        built->m_cloudSync = std::make_unique<FinanceCloudSyncManager>(CloudContainer::local(), built->settings(), built->messageBoard());
    return built;
}

std::unique_ptr<AppServices> AppServices::withAssistant(std::unique_ptr<AppServices> built, const QStringList& without)
{
    if (!without.contains(QLatin1String(assistantName))) {
        built->m_assistant = std::make_unique<FinanceAIService>();
        built->m_assistant->setExchangeRates(built->exchangeRates());
        built->m_assistant->setSettings(built->settings());
    }
    if (!without.contains(QLatin1String(chatTasksName)))
        built->m_chatTasks = std::make_unique<AIChatTaskManager>(built->assistant(), built->messageBoard());
    return built;
}

std::unique_ptr<AppServices> AppServices::withCloudModel(std::unique_ptr<AppServices> built, const QStringList& without)
{
    if (!without.contains(QLatin1String(cloudModelName)))
        built->m_cloudModel = std::make_unique<GeminiService>(built->settings(), built->credentials(), GeminiService::builtInDeployment());
    return built;
}

std::unique_ptr<AppServices> AppServices::withSpeech(std::unique_ptr<AppServices> built, const QStringList& without)
{
    if (!without.contains(QLatin1String(speechName)))
        built->m_speech = std::make_unique<SpeechRecognizerManager>(SpeechRecognizerManager::deviceSources());
    return built;
}

std::unique_ptr<AppServices> AppServices::withMessageBoard(std::unique_ptr<AppServices> built, const QStringList& without)
{
    if (!without.contains(QLatin1String(messageBoardName)))
        built->m_messageBoard = std::make_unique<NotificationCenter>();
    return built;
}

std::unique_ptr<AppServices> AppServices::forApp(const QStringList& without)
{
    auto built = withCredentials(withPowerState(withStore(withNotifications(withLanguage(withTexts(build({ QLatin1String(settingsName), QLatin1String(engineName), QLatin1String(exchangeRatesName), QLatin1String(networkName) }, without), without), without), without), without), without, true), without);
    built = withMessageBoard(std::move(built), without);
    built = withCloudSync(withWatchSync(std::move(built), without, true), without);
    built = withSpeech(withCloudModel(withAssistant(std::move(built), without), without), without);
    built->assistant().setNetwork(built->network());
    built->addAppManagers({ QLatin1String(searchName), QLatin1String(donationsName), QLatin1String(privacyName) }, without);
    // An index damaged or replaced while the app runs is filled again at once.
    if (built->m_search)
        AppFollowUps::followSearchIndex(*built->m_search, built->store());
    return built;
}

std::unique_ptr<AppServices> AppServices::forNotificationWatcher(const QStringList& without)
{
    auto built = withWatchSync(withStore(withNotifications(withLanguage(withTexts(build({ QLatin1String(settingsName), QLatin1String(engineName), QLatin1String(exchangeRatesName) }, without), without), without), without), without), without, true);
    built->addAppManagers({ QLatin1String(searchName), QLatin1String(donationsName) }, without);
    return built;
}

std::unique_ptr<AppServices> AppServices::forReminderAgent(const QStringList& without)
{
    return withNotificationCenter(withTexts(build({ QLatin1String(settingsName) }, without), without), without);
}

std::unique_ptr<AppServices> AppServices::forWidget(const QStringList& without)
{
    return withStore(withTexts(build({ QLatin1String(settingsName), QLatin1String(engineName), QLatin1String(exchangeRatesName) }, without), without, true), without, true);
}

std::unique_ptr<AppServices> AppServices::forShortcuts(const QStringList& without)
{
    auto built = withWatchSync(withStore(withNotifications(withLanguage(withTexts(build({ QLatin1String(settingsName), QLatin1String(engineName), QLatin1String(exchangeRatesName) }, without), without), without), without), without), without, true);
    built = withMessageBoard(std::move(built), without);
    built->addAppManagers({ QLatin1String(searchName), QLatin1String(donationsName) }, without);
    return built;
}

std::unique_ptr<AppServices> AppServices::forTests(const QStringList& without)
{
    auto built = withPowerState(withStore(withNotifications(withLanguage(withTexts(build({ QLatin1String(settingsName), QLatin1String(engineName), QLatin1String(exchangeRatesName), QLatin1String(networkName) }, without), without), without), without), without), without, false);
    built = withMessageBoard(std::move(built), without);
    built = withSpeech(withAssistant(withCloudSync(withWatchSync(std::move(built), without, false), without), without), without);
    built->assistant().setNetwork(built->network());
    built->addAppManagers({ QLatin1String(searchName), QLatin1String(donationsName), QLatin1String(privacyName) }, without);
    return built;
}

std::unique_ptr<AppServices> AppServices::forBenchmarks(const QStringList& without)
{
    auto built = withPowerState(withStore(withNotifications(withLanguage(build({ QLatin1String(settingsName), QLatin1String(engineName), QLatin1String(exchangeRatesName) }, without), without, true), without), without), without, false);
    built = withMessageBoard(std::move(built), without);
    built = withAssistant(withCloudSync(withWatchSync(std::move(built), without, false), without), without);
    built->addAppManagers({ QLatin1String(donationsName), QLatin1String(privacyName) }, without);
    return built;
}

FinanceManager& AppServices::engine() const
{
    return require(m_engine, engineName);
}

NotificationManager& AppServices::notifications() const
{
    return require(m_notifications, notificationsName);
}

PowerState& AppServices::powerState() const
{
    return require(m_powerState, powerStateName);
}

CredentialStore& AppServices::credentials() const
{
    return require(m_credentials, credentialsName);
}

FinanceSyncManager& AppServices::watchSync() const
{
    return require(m_watchSync, watchSyncName);
}

// The app's own managers.

SpotlightManager& AppServices::search() const
{
    return require(m_search, searchName);
}

FinanceIntentDonationManager& AppServices::donations() const
{
    return require(m_donations, donationsName);
}

FinanceAIService& AppServices::assistant() const
{
    return require(m_assistant, assistantName);
}

AIChatTaskManager& AppServices::chatTasks() const
{
    return require(m_chatTasks, chatTasksName);
}

GeminiService& AppServices::cloudModel() const
{
    return require(m_cloudModel, cloudModelName);
}

ExchangeRateService& AppServices::exchangeRates() const
{
    return require(m_exchangeRates, exchangeRatesName);
}

UserNotificationCenter& AppServices::notificationCenter() const
{
    return require(m_notificationCenter, notificationCenterName);
}

NetworkMonitor& AppServices::network() const
{
    return require(m_network, networkName);
}

PrivacyManager& AppServices::privacy() const
{
    return require(m_privacy, privacyName);
}

WidgetCenter& AppServices::widgets() const
{
    return require(m_widgets, widgetsName);
}

FinanceCloudSyncManager& AppServices::cloudSync() const
{
    return require(m_cloudSync, cloudSyncName);
}

FinanceContainerProvider& AppServices::store() const
{
    return require(m_store, storeName);
}

SpeechRecognizerManager& AppServices::speech() const
{
    return require(m_speech, speechName);
}

NotificationCenter& AppServices::messageBoard() const
{
    return require(m_messageBoard, messageBoardName);
}

AppSettings& AppServices::settings() const
{
    return require(m_settings, settingsName);
}

#include "App/AppServices.h"

#include "Engine/FinanceManager.h"
#include "Notifications/NotificationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/CloudContainer.h"
#include "Platform/CredentialStore.h"
#include "Platform/PowerState.h"
#include "Platform/WatchSession.h"
#include "Platform/WidgetCenter.h"
#include "Sync/FinanceCloudSyncManager.h"
#include "Sync/FinanceSyncManager.h"

namespace {

template<class T>
T& require(const std::unique_ptr<T>& service, const char* name)
{
    if (!service)
        qFatal("Service \"%s\" was asked for but this program did not build it", name);
    return *service;
}

} // namespace

AppServices::AppServices() = default;
AppServices::~AppServices() = default;

std::unique_ptr<AppServices> AppServices::build(const QStringList& services, const QStringList& without)
{
    std::unique_ptr<AppServices> built(new AppServices);
    const auto wanted = [&](const char* name) {
        const QString text = QLatin1String(name);
        return services.contains(text) && !without.contains(text);
    };
    if (wanted(engineName))
        built->m_engine = std::make_unique<FinanceManager>();
    return built;
}

std::unique_ptr<AppServices> AppServices::withNotifications(std::unique_ptr<AppServices> built, const QStringList& without)
{
    if (!without.contains(QLatin1String(notificationsName)))
        built->m_notifications = std::make_unique<NotificationManager>(UserNotificationCenter::current());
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

std::unique_ptr<AppServices> AppServices::withWatchSync(std::unique_ptr<AppServices> built, const QStringList& without, bool overWatch)
{
    if (!without.contains(QLatin1String(widgetsName)))
        built->m_widgets = std::make_unique<WidgetCenter>();
    if (!without.contains(QLatin1String(watchSyncName)))
        built->m_watchSync = std::make_unique<FinanceSyncManager>(overWatch && WatchSession::isSupported() ? &WatchSession::defaultSession() : nullptr,
            require(built->m_widgets, widgetsName));
    return built;
}

std::unique_ptr<AppServices> AppServices::withCloudSync(std::unique_ptr<AppServices> built, const QStringList& without)
{
    if (!without.contains(QLatin1String(cloudSyncName)))
        built->m_cloudSync = std::make_unique<FinanceCloudSyncManager>(CloudContainer::local(), AppSettings::shared());
    return built;
}

std::unique_ptr<AppServices> AppServices::forApp(const QStringList& without)
{
    auto built = withCredentials(withPowerState(withNotifications(build({ QLatin1String(engineName) }, without), without), without, true), without);
    return withCloudSync(withWatchSync(std::move(built), without, true), without);
}

std::unique_ptr<AppServices> AppServices::forNotificationWatcher(const QStringList& without)
{
    return withWatchSync(withNotifications(build({ QLatin1String(engineName) }, without), without), without, true);
}

std::unique_ptr<AppServices> AppServices::forWidget(const QStringList& without)
{
    return build({ QLatin1String(engineName) }, without);
}

std::unique_ptr<AppServices> AppServices::forShortcuts(const QStringList& without)
{
    return withWatchSync(withNotifications(build({ QLatin1String(engineName) }, without), without), without, true);
}

std::unique_ptr<AppServices> AppServices::forTests(const QStringList& without)
{
    auto built = withPowerState(withNotifications(build({ QLatin1String(engineName) }, without), without), without, false);
    return withCloudSync(withWatchSync(std::move(built), without, false), without);
}

std::unique_ptr<AppServices> AppServices::forBenchmarks(const QStringList& without)
{
    auto built = withPowerState(withNotifications(build({ QLatin1String(engineName) }, without), without), without, false);
    return withCloudSync(withWatchSync(std::move(built), without, false), without);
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

WidgetCenter& AppServices::widgets() const
{
    return require(m_widgets, widgetsName);
}

FinanceCloudSyncManager& AppServices::cloudSync() const
{
    return require(m_cloudSync, cloudSyncName);
}

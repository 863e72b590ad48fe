#include "App/AppServices.h"

#include "Engine/FinanceManager.h"
#include "Models/FinanceContainerProvider.h"
#include "Notifications/NotificationManager.h"
#include "Platform/UserNotificationCenter.h"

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
        built->m_notifications = std::make_unique<NotificationManager>(built->notificationCenter());
    return built;
}

std::unique_ptr<AppServices> AppServices::forApp(const QStringList& without)
{
    return withStore(withNotifications(build({ QLatin1String(engineName) }, without), without), without);
}

std::unique_ptr<AppServices> AppServices::forNotificationWatcher(const QStringList& without)
{
    return withStore(withNotifications(build({ QLatin1String(engineName) }, without), without), without);
}

std::unique_ptr<AppServices> AppServices::forReminderAgent(const QStringList& without)
{
    return withNotificationCenter(build({}, without), without);
}

std::unique_ptr<AppServices> AppServices::forWidget(const QStringList& without)
{
    return withStore(build({ QLatin1String(engineName) }, without), without, true);
}

std::unique_ptr<AppServices> AppServices::forShortcuts(const QStringList& without)
{
    return withStore(withNotifications(build({ QLatin1String(engineName) }, without), without), without);
}

std::unique_ptr<AppServices> AppServices::forTests(const QStringList& without)
{
    return withStore(withNotifications(build({ QLatin1String(engineName) }, without), without), without);
}

std::unique_ptr<AppServices> AppServices::forBenchmarks(const QStringList& without)
{
    return withStore(withNotifications(build({ QLatin1String(engineName) }, without), without), without);
}

FinanceManager& AppServices::engine() const
{
    return require(m_engine, engineName);
}

NotificationManager& AppServices::notifications() const
{
    return require(m_notifications, notificationsName);
}

UserNotificationCenter& AppServices::notificationCenter() const
{
    return require(m_notificationCenter, notificationCenterName);
}

FinanceContainerProvider& AppServices::store() const
{
    return require(m_store, storeName);
}

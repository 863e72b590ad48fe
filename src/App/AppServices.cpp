#include "App/AppServices.h"

#include "Engine/FinanceManager.h"
#include "Language/ExchangeRateService.h"
#include "Language/NetworkMonitor.h"
#include "Notifications/NotificationManager.h"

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
    if (wanted(exchangeRatesName))
        built->m_exchangeRates = std::make_unique<ExchangeRateService>();
    if (wanted(engineName))
        built->m_engine = std::make_unique<FinanceManager>(require(built->m_exchangeRates, exchangeRatesName));
    if (wanted(networkName))
        built->m_network = std::make_unique<NetworkMonitor>();
    return built;
}

std::unique_ptr<AppServices> AppServices::withNotifications(std::unique_ptr<AppServices> built, const QStringList& without)
{
    if (!without.contains(QLatin1String(notificationsName)))
        built->m_notifications = std::make_unique<NotificationManager>(UserNotificationCenter::current());
    return built;
}

std::unique_ptr<AppServices> AppServices::forApp(const QStringList& without)
{
    return withNotifications(
        build({ QLatin1String(engineName), QLatin1String(exchangeRatesName), QLatin1String(networkName) }, without), without);
}

std::unique_ptr<AppServices> AppServices::forNotificationWatcher(const QStringList& without)
{
    return withNotifications(build({ QLatin1String(engineName), QLatin1String(exchangeRatesName) }, without), without);
}

std::unique_ptr<AppServices> AppServices::forWidget(const QStringList& without)
{
    return build({ QLatin1String(engineName), QLatin1String(exchangeRatesName) }, without);
}

std::unique_ptr<AppServices> AppServices::forShortcuts(const QStringList& without)
{
    return withNotifications(build({ QLatin1String(engineName), QLatin1String(exchangeRatesName) }, without), without);
}

std::unique_ptr<AppServices> AppServices::forTests(const QStringList& without)
{
    return withNotifications(
        build({ QLatin1String(engineName), QLatin1String(exchangeRatesName), QLatin1String(networkName) }, without), without);
}

std::unique_ptr<AppServices> AppServices::forBenchmarks(const QStringList& without)
{
    return withNotifications(build({ QLatin1String(engineName), QLatin1String(exchangeRatesName) }, without), without);
}

FinanceManager& AppServices::engine() const
{
    return require(m_engine, engineName);
}

NotificationManager& AppServices::notifications() const
{
    return require(m_notifications, notificationsName);
}

ExchangeRateService& AppServices::exchangeRates() const
{
    return require(m_exchangeRates, exchangeRatesName);
}

NetworkMonitor& AppServices::network() const
{
    return require(m_network, networkName);
}

#include "App/AppServices.h"

#include "App/AppFollowUps.h"
#include "App/PrivacyManager.h"
#include "App/SpotlightManager.h"
#include "Engine/FinanceManager.h"
#include "Notifications/NotificationManager.h"

namespace {

template<class Owner>
auto& require(const Owner& service, const char* name)
{
    if (!service)
        qFatal("Service \"%s\" was asked for but this program did not build it", name);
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
AppServices::~AppServices() = default;

std::unique_ptr<AppServices> AppServices::build(const QStringList& services, const QStringList& without)
{
    std::unique_ptr<AppServices> built(new AppServices);
    if (wanted(services, without, engineName))
        built->m_engine = std::make_unique<FinanceManager>();
    return built;
}

std::unique_ptr<AppServices> AppServices::withNotifications(std::unique_ptr<AppServices> built, const QStringList& without)
{
    if (!without.contains(QLatin1String(notificationsName)))
        built->m_notifications = std::make_unique<NotificationManager>(UserNotificationCenter::current());
    return built;
}

void AppServices::addAppManagers(const QStringList& services, const QStringList& without)
{
    if (wanted(services, without, searchName))
        m_search = std::make_unique<SpotlightManager>();
    if (wanted(services, without, donationsName))
        m_donations = makeDonations();
    if (wanted(services, without, privacyName))
        m_privacy = std::make_unique<PrivacyManager>();
}

std::unique_ptr<AppServices> AppServices::forApp(const QStringList& without)
{
    std::unique_ptr<AppServices> built = withNotifications(build({ QLatin1String(engineName) }, without), without);
    built->addAppManagers({ QLatin1String(searchName), QLatin1String(donationsName), QLatin1String(privacyName) }, without);
    // An index damaged or replaced while the app runs is filled again at once.
    if (built->m_search)
        AppFollowUps::followSearchIndex(*built->m_search);
    return built;
}

std::unique_ptr<AppServices> AppServices::forNotificationWatcher(const QStringList& without)
{
    std::unique_ptr<AppServices> built = withNotifications(build({ QLatin1String(engineName) }, without), without);
    built->addAppManagers({ QLatin1String(searchName), QLatin1String(donationsName) }, without);
    return built;
}

std::unique_ptr<AppServices> AppServices::forWidget(const QStringList& without)
{
    return build({ QLatin1String(engineName) }, without);
}

std::unique_ptr<AppServices> AppServices::forShortcuts(const QStringList& without)
{
    std::unique_ptr<AppServices> built = withNotifications(build({ QLatin1String(engineName) }, without), without);
    built->addAppManagers({ QLatin1String(searchName), QLatin1String(donationsName) }, without);
    return built;
}

std::unique_ptr<AppServices> AppServices::forTests(const QStringList& without)
{
    std::unique_ptr<AppServices> built = withNotifications(build({ QLatin1String(engineName) }, without), without);
    built->addAppManagers({ QLatin1String(searchName), QLatin1String(donationsName), QLatin1String(privacyName) }, without);
    return built;
}

std::unique_ptr<AppServices> AppServices::forBenchmarks(const QStringList& without)
{
    std::unique_ptr<AppServices> built = withNotifications(build({ QLatin1String(engineName) }, without), without);
    built->addAppManagers({ QLatin1String(donationsName) }, without);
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

// The app's own managers.

SpotlightManager& AppServices::search() const
{
    return require(m_search, searchName);
}

FinanceIntentDonationManager& AppServices::donations() const
{
    return require(m_donations, donationsName);
}

PrivacyManager& AppServices::privacy() const
{
    return require(m_privacy, privacyName);
}

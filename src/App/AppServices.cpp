#include "App/AppServices.h"

#include "Assistant/AIChatTaskManager.h"
#include "Assistant/Cloud/GeminiService.h"
#include "Assistant/FinanceAIService.h"
#include "Engine/FinanceManager.h"
#include "Notifications/NotificationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/CredentialStore.h"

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

std::unique_ptr<AppServices> AppServices::withAssistant(std::unique_ptr<AppServices> built, const QStringList& without)
{
    if (!without.contains(QLatin1String(assistantName)))
        built->m_assistant = std::make_unique<FinanceAIService>();
    if (!without.contains(QLatin1String(chatTasksName)))
        built->m_chatTasks = std::make_unique<AIChatTaskManager>(built->assistant());
    return built;
}

std::unique_ptr<AppServices> AppServices::withCloudModel(std::unique_ptr<AppServices> built, const QStringList& without)
{
    if (!without.contains(QLatin1String(cloudModelName)))
        built->m_cloudModel = std::make_unique<GeminiService>(AppSettings::shared(), CredentialStore::shared(), GeminiService::builtInDeployment());
    return built;
}

std::unique_ptr<AppServices> AppServices::forApp(const QStringList& without)
{
    return withCloudModel(withAssistant(withNotifications(build({ QLatin1String(engineName) }, without), without), without), without);
}

std::unique_ptr<AppServices> AppServices::forNotificationWatcher(const QStringList& without)
{
    return withNotifications(build({ QLatin1String(engineName) }, without), without);
}

std::unique_ptr<AppServices> AppServices::forWidget(const QStringList& without)
{
    return build({ QLatin1String(engineName) }, without);
}

std::unique_ptr<AppServices> AppServices::forShortcuts(const QStringList& without)
{
    return withNotifications(build({ QLatin1String(engineName) }, without), without);
}

std::unique_ptr<AppServices> AppServices::forTests(const QStringList& without)
{
    return withAssistant(withNotifications(build({ QLatin1String(engineName) }, without), without), without);
}

std::unique_ptr<AppServices> AppServices::forBenchmarks(const QStringList& without)
{
    return withAssistant(withNotifications(build({ QLatin1String(engineName) }, without), without), without);
}

FinanceManager& AppServices::engine() const
{
    return require(m_engine, engineName);
}

NotificationManager& AppServices::notifications() const
{
    return require(m_notifications, notificationsName);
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

/*
 * Expands the one service list several times: into a program mask per service, the build itself,
 * the name listing and the accessors. forProgram() turns a run-time program value into one of the
 * compile-time builds, which goes through the list in order and fills a Kept slot for each service
 * that program has. Building steps read earlier services through those same accessors, so the
 * list's order is also the dependency order: asking for a service that comes later or was left out
 * stops the process. At the end the slots are released in reverse, so a service can still use the
 * ones built before it.
 */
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
#include "Services/Import/Validation/ImportSlices.h"

namespace {

// Wraps a service that needs neither an end hook nor anything held beside it; the unique_ptr
// becomes the slot's shared_ptr.
template<class T>
AppServices::Kept<T> own(std::unique_ptr<T> made)
{
    return AppServices::Kept<T>(std::move(made));
}

template<class T>
AppServices::Kept<T> own(std::shared_ptr<T> made)
{
    return AppServices::Kept<T>(std::move(made));
}

// An empty slot means the service is outside the program's mask, was left out by name or has not
// been built yet; all three stop here. The reference returned lasts only as long as the slot keeps
// its service.
template<class T>
T& require(const AppServices::Kept<T>& kept, const char* name)
{
    if (!kept.service)
        AppServices::stopForMissing(name);
    return *kept.service;
}

// Whether `program` builds the service `accessor` names.
#define COFRELO_BUILDS(accessor, program) (((program) & (accessor##Programs)) != 0)

// Each service's programs, by its accessor.
#define COFRELO_SERVICE_PROGRAMS(accessor, Type, shown, programs, ...) constexpr unsigned accessor##Programs = (programs);
// Gives constants such as textsPrograms, which COFRELO_BUILDS pastes together, so they must be
// defined before the helpers below.
COFRELO_APP_SERVICES(COFRELO_SERVICE_PROGRAMS)
#undef COFRELO_SERVICE_PROGRAMS

// Installed as the process's lookup until the services end.
AppServices::Kept<TextLookup> installedTexts(AppSettings& settings, bool readOnly)
{
    auto lookup = std::make_shared<TextLookup>(settings, readOnly);
    TextLookup::install(lookup);
    // Kept::end() calls the hook before it drops its pointer, so the lookup is still alive while
    // it is uninstalled.
    return { lookup, {}, [](TextLookup& installed) { TextLookup::uninstall(installed); } };
}

// Over the program's texts, or over the lookup its main installed (the benchmarks'), kept while
// the language lives.
AppServices::Kept<LocalizationManager> languageOverTexts(const AppServices& s, unsigned program)
{
    // The first form points at the lookup without owning it, as its own slot keeps it; the second
    // shares ownership of the installed one.
    const std::shared_ptr<TextLookup> texts = COFRELO_BUILDS(texts, program) ? std::shared_ptr<TextLookup>(std::shared_ptr<TextLookup> {}, &s.texts())
                                                                             : TextLookup::installed();
    // Only the installed lookup can be null here, because s.texts() has already stopped the
    // process when its slot is empty.
    if (!texts)
        AppServices::stopForMissing(AppServices::textsName);
    return { std::make_unique<LocalizationManager>(*texts, s.settings()), texts };
}

AppServices::Kept<PowerState> powerStateFollowing(bool followSystem)
{
    auto power = std::make_unique<PowerState>();
    // Without this call the object exists but is not connected to the system.
    if (followSystem)
        power->connectToSystem();
    return own(std::move(power));
}

// The default watch session for a program that runs beside the watch.
WatchSession* watchSession(unsigned program)
{
    constexpr unsigned overWatch = AppProgram::app | AppProgram::notificationWatcher | AppProgram::shortcuts;
    // Support is asked about only for the programs in the mask; the others get null straight away.
    return (program & overWatch) && WatchSession::isSupported() ? &WatchSession::defaultSession() : nullptr;
}

// Only the app reads the store here, so in that program the store must be built before the search.
AppServices::Kept<SpotlightManager> searchOverStore(const AppServices& s, unsigned program)
{
    auto search = std::make_unique<SpotlightManager>(s.settings());
    // An index damaged or replaced while the app runs is filled again at once.
    if (program == AppProgram::app)
        AppFollowUps::followSearchIndex(*search, s.store());
    return own(std::move(search));
}

// The network is read only where the program's mask has it, since s.network() would stop the
// others. The mask ignores `without`, so a program that normally has the network but leaves it out
// stops here.
AppServices::Kept<FinanceAIService> assistantOver(const AppServices& s, unsigned program)
{
    auto assistant = std::make_unique<FinanceAIService>();
    assistant->setExchangeRates(s.exchangeRates());
    assistant->setSettings(s.settings());
    if (COFRELO_BUILDS(network, program))
        assistant->setNetwork(s.network());
    return own(std::move(assistant));
}

} // namespace

AppServices::AppServices() = default;

void AppServices::stopForMissing(const char* name)
{
    qFatal("Service \"%s\" was asked for but this program did not build it", name);
}

// Members end in the opposite order of their building.
AppServices::~AppServices() = default;

// A program that installed no lookup is told the same name.
static_assert(std::string_view(AppServices::textsName) == std::string_view(TextLookup::serviceName));

template<unsigned program>
std::unique_ptr<AppServices> AppServices::build(const QStringList& without)
{
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<AppServices> built(new AppServices);
    const AppServices& s = *built;
// The program's mask is tested at compile time and the names in `without` at run time, so a
// skipped name leaves an empty slot that stops the process only when asked for.
#define COFRELO_SERVICE_BUILD(accessor, Type, shown, programs, ...)  \
    if constexpr (COFRELO_BUILDS(accessor, program)) {                \
        if (!without.contains(QLatin1String(shown)))                  \
            built->m_##accessor = __VA_ARGS__;                        \
    }
    COFRELO_APP_SERVICES(COFRELO_SERVICE_BUILD)
#undef COFRELO_SERVICE_BUILD
    (void)s;
    return built;
}

// Each program's build.
template std::unique_ptr<AppServices> AppServices::build<AppProgram::app>(const QStringList&);
template std::unique_ptr<AppServices> AppServices::build<AppProgram::notificationWatcher>(const QStringList&);
template std::unique_ptr<AppServices> AppServices::build<AppProgram::reminderAgent>(const QStringList&);
template std::unique_ptr<AppServices> AppServices::build<AppProgram::widget>(const QStringList&);
template std::unique_ptr<AppServices> AppServices::build<AppProgram::shortcuts>(const QStringList&);
template std::unique_ptr<AppServices> AppServices::build<AppProgram::tests>(const QStringList&);
template std::unique_ptr<AppServices> AppServices::build<AppProgram::benchmarks>(const QStringList&);

// Matches exact values: two programs combined with | reach the default and stop the process.
std::unique_ptr<AppServices> AppServices::forProgram(unsigned program, const QStringList& without)
{
    switch (program) {
    case AppProgram::app:
        return forApp(without);
    case AppProgram::notificationWatcher:
        return forNotificationWatcher(without);
    case AppProgram::reminderAgent:
        return forReminderAgent(without);
    case AppProgram::widget:
        return forWidget(without);
    case AppProgram::shortcuts:
        return forShortcuts(without);
    case AppProgram::tests:
        return forTests(without);
    case AppProgram::benchmarks:
        return forBenchmarks(without);
    default:
        qFatal("No program %u builds services", program);
    }
}

// Builds nothing and only tests masks, so programs combined with | would list the services of
// either one.
QList<const char*> AppServices::builtBy(unsigned program)
{
    QList<const char*> names;
#define COFRELO_SERVICE_BUILT(accessor, Type, shown, programs, ...) \
    if (COFRELO_BUILDS(accessor, program))                          \
        names.append(shown);
    COFRELO_APP_SERVICES(COFRELO_SERVICE_BUILT)
#undef COFRELO_SERVICE_BUILT
    return names;
}

#define COFRELO_SERVICE_ACCESSOR(accessor, Type, shown, programs, ...) \
    Type& AppServices::accessor() const                                \
    {                                                                  \
        return require(m_##accessor, shown);                           \
    }
COFRELO_APP_SERVICES(COFRELO_SERVICE_ACCESSOR)
#undef COFRELO_SERVICE_ACCESSOR

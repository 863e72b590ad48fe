#include "Views/Styling/ServicesLookup.h"

#include <atomic>
#include <optional>

#include <QQmlEngine>
#include <QTimer>

#include "App/AppServices.h"
#include "App/PrivacyManager.h"
#include "Engine/FinanceManager.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"

namespace {

constexpr const char* servicesProperty = "cofreloServices";
constexpr const char* engineProperty = "cofreloEngine";
constexpr const char* powerStateProperty = "cofreloPowerState";
constexpr const char* ratesProperty = "cofreloExchangeRates";
constexpr const char* cloudSyncProperty = "cofreloCloudSync";
constexpr const char* settingsProperty = "cofreloSettings";
constexpr const char* languageProperty = "cofreloLanguage";

[[noreturn]] void unreachable(const QObject* object)
{
    qFatal("%s asked for the program's services, but nothing handed them and no QML engine given them created it",
        object ? object->metaObject()->className() : "nothing");
}

// The QML engine `o` is (a QML singleton asks with its engine) or was created by.
const QQmlEngine* engineOf(const QObject* o)
{
    if (const auto* engine = qobject_cast<const QQmlEngine*>(o))
        return engine;
    return qmlEngine(o);
}

// What was handed or given so far; a lookup made before a later one is made again.
std::atomic<quint64> handings { 1 };

void handOver(QObject& object, const char* property, const void* service)
{
    object.setProperty(property, QVariant::fromValue(const_cast<void*>(service)));
    ++handings;
}

// What was handed to `object` or its nearest parent under `property`, else what `ofServices`
// reads from the services of the QML engine that created it.
template<class T, class Read>
T& lookUp(const QObject* object, const char* property, Read ofServices)
{
    for (const QObject* o = object; o; o = o->parent()) {
        if (const QVariant handed = o->property(property); handed.isValid())
            return *static_cast<T*>(handed.value<void*>());
        if (engineOf(o))
            return ofServices(ServicesLookup::of(o));
    }
    unreachable(object);
}

QByteArray areaProperty(const char* name)
{
    return QByteArrayLiteral("cofreloArea_") + name;
}

constexpr const char* assistantProperty = "cofreloAssistant";
constexpr const char* chatTasksProperty = "cofreloChatTasks";
constexpr const char* messageBoardProperty = "cofreloMessageBoard";
constexpr const char* privacyProperty = "cofreloPrivacy";

// Whether something was handed to `object` or its nearest parent under `property`, or its QML
// engine is known.
bool reachable(const QObject* object, const char* property)
{
    // The settings are also those of an engine or rates handed there, the rates those of an engine.
    const bool settings = qstrcmp(property, settingsProperty) == 0;
    const bool rates = qstrcmp(property, ratesProperty) == 0;
    for (const QObject* o = object; o; o = o->parent()) {
        if (o->property(property).isValid() || qmlEngine(o))
            return true;
        if (settings && (o->property(ratesProperty).isValid() || o->property(engineProperty).isValid()))
            return true;
        if (rates && o->property(engineProperty).isValid())
            return true;
    }
    return false;
}

// Work that waits for what is handed under `property` to its owner or a parent, or for the
// owner's QML engine: it runs when that is handed, else at the next turn of the event loop (QML
// has then given an object it created its engine), and not at all when neither is there by then.
class PendingStart : public QObject {
public:
    PendingStart(QObject& owner, const QByteArray& property, std::function<void()> start)
        : QObject(&owner)
        , m_property(property)
        , m_start(std::move(start))
    {
        setObjectName(QString::fromLatin1(property));
        QTimer::singleShot(0, this, &PendingStart::run);
    }
    void run()
    {
        if (m_done)
            return;
        m_done = true;
        if (reachable(parent(), m_property.constData()))
            m_start();
        deleteLater();
    }

private:
    QByteArray m_property;
    std::function<void()> m_start;
    bool m_done = false;
};

void startWhenReachable(QObject& owner, const QByteArray& property, std::function<void()> start)
{
    if (reachable(&owner, property.constData()))
        start();
    else
        new PendingStart(owner, property, std::move(start));
}

// What waits under `object` for what was just handed to it under `property` runs now.
void startPending(QObject& object, const QByteArray& property)
{
    for (QObject* child : object.findChildren<QObject*>(QString::fromLatin1(property)))
        if (auto* pending = dynamic_cast<PendingStart*>(child))
            pending->run();
}

} // namespace

namespace ServicesLookup {

void attach(QQmlEngine& engine, AppServices& services)
{
    engine.setProperty(servicesProperty, QVariant::fromValue<QObject*>(&services));
    ++handings;
}

Made Made::now(const QObject* object)
{
    Made made;
    made.m_handings = handings;
    made.m_parent = object->parent();
    made.m_engine = qmlEngine(object);
    return made;
}

bool Made::holdsFor(const QObject* object) const
{
    return m_handings == handings && m_parent == object->parent() && m_engine == qmlEngine(object);
}

AppServices& of(const QObject* object)
{
    for (const QObject* o = object; o; o = o->parent()) {
        if (const QQmlEngine* engine = engineOf(o)) {
            if (auto* services = qobject_cast<AppServices*>(engine->property(servicesProperty).value<QObject*>()))
                return *services;
            break;
        }
    }
    unreachable(object);
}

void hand(QObject& object, const FinanceManager& engine)
{
    handOver(object, engineProperty, &engine);
    startPending(object, settingsProperty);
    startPending(object, ratesProperty);
}

const FinanceManager& engine(const QObject* object)
{
    return lookUp<const FinanceManager>(object, engineProperty, [](AppServices& s) -> const FinanceManager& { return s.engine(); });
}

PowerState& powerState(const QObject* object)
{
    return lookUp<PowerState>(object, powerStateProperty, [](AppServices& s) -> PowerState& { return s.powerState(); });
}

void hand(QObject& object, PowerState& power)
{
    handOver(object, powerStateProperty, &power);
}

FinanceSyncManager& watchSync(const QObject* object)
{
    return of(object).watchSync();
}

void attachArea(QQmlEngine& engine, const char* name, void* services)
{
    engine.setProperty(areaProperty(name).constData(), QVariant::fromValue(services));
}

void handArea(QObject& object, const char* name, void* services)
{
    object.setProperty(areaProperty(name).constData(), QVariant::fromValue(services));
    startPending(object, areaProperty(name));
}

namespace {

// What was handed to `object` or its nearest parent under the area's name, else given to its QML
// engine (which may be null: a program that builds none); nothing when neither is reachable.
std::optional<void*> findArea(const QObject* object, const char* name)
{
    const QByteArray property = areaProperty(name);
    for (const QObject* o = object; o; o = o->parent()) {
        if (const QVariant handed = o->property(property.constData()); handed.isValid())
            return handed.value<void*>();
        if (const QQmlEngine* engine = engineOf(o)) {
            if (const QVariant given = engine->property(property.constData()); given.isValid())
                return given.value<void*>();
            AppServices::stopForMissing(name);
        }
    }
    return std::nullopt;
}

} // namespace

void* areaIfReachable(const QObject* object, const char* name)
{
    return findArea(object, name).value_or(nullptr);
}

void* area(const QObject* object, const char* name)
{
    if (const std::optional<void*> services = findArea(object, name))
        return *services;
    unreachable(object);
}

void hand(QObject& object, const ExchangeRateService& rates)
{
    handOver(object, ratesProperty, &rates);
    startPending(object, settingsProperty);
    startPending(object, ratesProperty);
}

// Rates handed to `object` or its nearest parent, else those of the engine handed there, else
// its QML engine's.
const ExchangeRateService& exchangeRates(const QObject* object)
{
    for (const QObject* o = object; o; o = o->parent()) {
        if (const QVariant handed = o->property(ratesProperty); handed.isValid())
            return *static_cast<const ExchangeRateService*>(handed.value<void*>());
        if (const QVariant handed = o->property(engineProperty); handed.isValid())
            return static_cast<const FinanceManager*>(handed.value<void*>())->exchangeRates();
        if (qmlEngine(o))
            return of(o).exchangeRates();
    }
    unreachable(object);
}

void followRates(QObject& owner, std::function<void()> changed)
{
    startWhenReachable(owner, ratesProperty, [o = &owner, changed = std::move(changed)] {
        QObject::connect(&exchangeRates(o), &ExchangeRateService::ratesChanged, o, changed);
    });
}

// The app's own managers.

ShownDonations shownDonations(const QObject* object)
{
    return ShownDonations(of(object).donations());
}

FinanceAIService& assistant(const QObject* object)
{
    return lookUp<FinanceAIService>(object, assistantProperty, [](AppServices& s) -> FinanceAIService& { return s.assistant(); });
}

void hand(QObject& object, FinanceAIService& assistant)
{
    handOver(object, assistantProperty, &assistant);
}

AIChatTaskManager& chatTasks(const QObject* object)
{
    return lookUp<AIChatTaskManager>(object, chatTasksProperty, [](AppServices& s) -> AIChatTaskManager& { return s.chatTasks(); });
}

void hand(QObject& object, AIChatTaskManager& tasks)
{
    handOver(object, chatTasksProperty, &tasks);
}

FinanceCloudSyncManager& cloudSync(const QObject* object)
{
    return lookUp<FinanceCloudSyncManager>(object, cloudSyncProperty, [](AppServices& s) -> FinanceCloudSyncManager& { return s.cloudSync(); });
}

void hand(QObject& object, FinanceCloudSyncManager& cloud)
{
    handOver(object, cloudSyncProperty, &cloud);
}

FinanceContainerProvider& store(const QObject* object)
{
    return of(object).store();
}

SpeechRecognizerManager& speech(const QObject* object)
{
    return of(object).speech();
}

NotificationCenter& messageBoard(const QObject* object)
{
    return lookUp<NotificationCenter>(object, messageBoardProperty, [](AppServices& s) -> NotificationCenter& { return s.messageBoard(); });
}

void hand(QObject& object, NotificationCenter& board)
{
    handOver(object, messageBoardProperty, &board);
}

PrivacyManager& privacy(const QObject* object)
{
    return lookUp<PrivacyManager>(object, privacyProperty, [](AppServices& s) -> PrivacyManager& { return s.privacy(); });
}

void hand(QObject& object, PrivacyManager& privacy)
{
    handOver(object, privacyProperty, &privacy);
    startPending(object, privacyProperty);
}

void followMasking(QObject& owner, std::function<void()> changed)
{
    startWhenReachable(owner, privacyProperty, [o = &owner, changed = std::move(changed)] {
        QObject::connect(&privacy(o), &PrivacyManager::hideMonetaryValuesChanged, o, changed);
    });
}

void whenAreaReachable(QObject& owner, const char* name, std::function<void()> start)
{
    startWhenReachable(owner, areaProperty(name), std::move(start));
}

void hand(QObject& object, AppSettings& settings)
{
    handOver(object, settingsProperty, &settings);
    startPending(object, settingsProperty);
}

AppSettings& settings(const QObject* object)
{
    for (const QObject* o = object; o; o = o->parent()) {
        if (const QVariant handed = o->property(settingsProperty); handed.isValid())
            return *static_cast<AppSettings*>(handed.value<void*>());
        if (const QVariant handed = o->property(ratesProperty); handed.isValid())
            return static_cast<const ExchangeRateService*>(handed.value<void*>())->settings();
        if (const QVariant handed = o->property(engineProperty); handed.isValid())
            return static_cast<const FinanceManager*>(handed.value<void*>())->settings();
        if (qmlEngine(o))
            return of(o).settings();
    }
    unreachable(object);
}

LocalizationManager& language(const QObject* object)
{
    return lookUp<LocalizationManager>(object, languageProperty, [](AppServices& s) -> LocalizationManager& { return s.language(); });
}

void hand(QObject& object, LocalizationManager& language)
{
    handOver(object, languageProperty, &language);
    startPending(object, languageProperty);
}

void followLanguage(QObject& owner, std::function<void()> changed)
{
    startWhenReachable(owner, languageProperty, [o = &owner, changed = std::move(changed)] {
        QObject::connect(&language(o), &LocalizationManager::languageChanged, o, changed);
    });
}

AppSettings& settings(const QQmlEngine& engine)
{
    return of(&engine).settings();
}

void followSettings(QObject& owner, std::function<void(AppSettings&)> follow)
{
    startWhenReachable(owner, settingsProperty, [o = &owner, follow = std::move(follow)] { follow(settings(o)); });
}

} // namespace ServicesLookup

#include "Views/Styling/ServicesLookup.h"

#include <QQmlEngine>

#include "App/AppServices.h"

namespace {

constexpr const char* servicesProperty = "cofreloServices";
constexpr const char* engineProperty = "cofreloEngine";
constexpr const char* powerStateProperty = "cofreloPowerState";
constexpr const char* cloudSyncProperty = "cofreloCloudSync";

[[noreturn]] void unreachable(const QObject* object)
{
    qFatal("%s asked for the program's services, but nothing handed them and no QML engine given them created it",
        object ? object->metaObject()->className() : "nothing");
}

void handOver(QObject& object, const char* property, const void* service)
{
    object.setProperty(property, QVariant::fromValue(const_cast<void*>(service)));
}

// What was handed to `object` or its nearest parent under `property`, else what `ofServices`
// reads from the services of the QML engine that created it.
template<class T, class Read>
T& lookUp(const QObject* object, const char* property, Read ofServices)
{
    for (const QObject* o = object; o; o = o->parent()) {
        if (const QVariant handed = o->property(property); handed.isValid())
            return *static_cast<T*>(handed.value<void*>());
        if (qmlEngine(o))
            return ofServices(ServicesLookup::of(o));
    }
    unreachable(object);
}

} // namespace

namespace ServicesLookup {

void attach(QQmlEngine& engine, AppServices& services)
{
    engine.setProperty(servicesProperty, QVariant::fromValue<QObject*>(&services));
}

AppServices& of(const QObject* object)
{
    for (const QObject* o = object; o; o = o->parent()) {
        if (const QQmlEngine* engine = qmlEngine(o)) {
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

FinanceCloudSyncManager& cloudSync(const QObject* object)
{
    return lookUp<FinanceCloudSyncManager>(object, cloudSyncProperty, [](AppServices& s) -> FinanceCloudSyncManager& { return s.cloudSync(); });
}

void hand(QObject& object, FinanceCloudSyncManager& cloud)
{
    handOver(object, cloudSyncProperty, &cloud);
}

} // namespace ServicesLookup

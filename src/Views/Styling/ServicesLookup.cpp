#include "Views/Styling/ServicesLookup.h"

#include <QQmlEngine>

#include "App/AppServices.h"
#include "Engine/FinanceManager.h"

namespace {

constexpr const char* servicesProperty = "cofreloServices";
constexpr const char* engineProperty = "cofreloEngine";
constexpr const char* ratesProperty = "cofreloExchangeRates";

[[noreturn]] void unreachable(const QObject* object)
{
    qFatal("%s asked for the program's services, but nothing handed them and no QML engine given them created it",
        object ? object->metaObject()->className() : "nothing");
}

template<class T>
const T* handed(const QObject* object, const char* property)
{
    const QVariant value = object->property(property);
    return value.isValid() ? static_cast<const T*>(value.value<void*>()) : nullptr;
}

const FinanceManager* handedEngine(const QObject* object)
{
    return handed<FinanceManager>(object, engineProperty);
}

const ExchangeRateService* handedRates(const QObject* object)
{
    if (const ExchangeRateService* rates = handed<ExchangeRateService>(object, ratesProperty))
        return rates;
    const FinanceManager* engine = handedEngine(object);
    return engine ? &engine->exchangeRates() : nullptr;
}

// What was handed to `object` or its nearest parent, else what the services of the QML engine
// that created it give.
template<class T>
const T& nearest(const QObject* object, const T* (*handedTo)(const QObject*), const T& (*ofServices)(const AppServices&))
{
    for (const QObject* o = object; o; o = o->parent()) {
        if (const T* found = handedTo(o))
            return *found;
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
    object.setProperty(engineProperty, QVariant::fromValue(const_cast<void*>(static_cast<const void*>(&engine))));
}

const FinanceManager& engine(const QObject* object)
{
    return nearest<FinanceManager>(object, handedEngine, [](const AppServices& services) -> const FinanceManager& { return services.engine(); });
}

void hand(QObject& object, const ExchangeRateService& rates)
{
    object.setProperty(ratesProperty, QVariant::fromValue(const_cast<void*>(static_cast<const void*>(&rates))));
}

const ExchangeRateService& exchangeRates(const QObject* object)
{
    return nearest<ExchangeRateService>(
        object, handedRates, [](const AppServices& services) -> const ExchangeRateService& { return services.exchangeRates(); });
}

} // namespace ServicesLookup

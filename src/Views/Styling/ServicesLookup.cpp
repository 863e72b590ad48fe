#include "Views/Styling/ServicesLookup.h"

#include <QQmlEngine>

#include "App/AppServices.h"

namespace {

constexpr const char* servicesProperty = "cofreloServices";
constexpr const char* engineProperty = "cofreloEngine";

[[noreturn]] void unreachable(const QObject* object)
{
    qFatal("%s asked for the program's services, but nothing handed them and no QML engine given them created it",
        object ? object->metaObject()->className() : "nothing");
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
    for (const QObject* o = object; o; o = o->parent()) {
        if (const QVariant handed = o->property(engineProperty); handed.isValid())
            return *static_cast<const FinanceManager*>(handed.value<void*>());
        if (qmlEngine(o))
            return of(o).engine();
    }
    unreachable(object);
}

FinanceContainerProvider& store(const QObject* object)
{
    return of(object).store();
}

} // namespace ServicesLookup

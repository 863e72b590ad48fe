/*
 * Gives QML the engine's language manager and keeps ownership in C++, so the engine never deletes
 * it.
 */
#include "Views/Styling/LocalizationManagerQml.h"

#include <QJSEngine>

#include "Views/Styling/ServicesLookup.h"

LocalizationManager* LocalizationManagerQml::create(QQmlEngine* engine, QJSEngine*)
{
    auto* instance = &ServicesLookup::language(engine);
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

#include "moc_LocalizationManagerQml.cpp"

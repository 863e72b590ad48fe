#include "Views/Styling/LocalizationManagerQml.h"

#include <QJSEngine>

LocalizationManager* LocalizationManagerQml::create(QQmlEngine*, QJSEngine*)
{
    auto* instance = &LocalizationManager::shared();
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

#include "moc_LocalizationManagerQml.cpp"

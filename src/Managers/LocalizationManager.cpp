#include "Managers/LocalizationManager.h"

#include <QJSEngine>
#include <QQmlEngine>

LocalizationManager& LocalizationManager::shared()
{
    static LocalizationManager* instance = new LocalizationManager();
    return *instance;
}

LocalizationManager* LocalizationManager::create(QQmlEngine*, QJSEngine*)
{
    auto* instance = &shared();
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

QString LocalizationManager::localizedString(const QString& key) const
{
    return key;
}

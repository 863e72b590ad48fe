#pragma once

#include <QJSEngine>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include "Platform/AppSettings.h"
#include "Views/Styling/ServicesLookup.h"

// Hands QML the settings of the program's services given to its engine, as the singleton
// `AppSettings`.
struct AppSettingsSingleton {
    Q_GADGET
    QML_FOREIGN(AppSettings)
    QML_NAMED_ELEMENT(AppSettings)
    QML_SINGLETON
public:
    static AppSettings* create(QQmlEngine* engine, QJSEngine*)
    {
        auto* instance = &ServicesLookup::settings(*engine);
        QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
        return instance;
    }
};

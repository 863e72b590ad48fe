#pragma once

#include <QJSEngine>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include "Platform/AppSettings.h"

// Hands the app's one settings object to QML as the singleton `AppSettings`.
struct AppSettingsSingleton {
    Q_GADGET
    QML_FOREIGN(AppSettings)
    QML_NAMED_ELEMENT(AppSettings)
    QML_SINGLETON
public:
    static AppSettings* create(QQmlEngine*, QJSEngine*)
    {
        auto* instance = &AppSettings::shared();
        QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
        return instance;
    }
};

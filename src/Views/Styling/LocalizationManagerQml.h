#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "Language/LocalizationManager.h"

class QQmlEngine;
class QJSEngine;

// Hands QML the language manager its engine was given (the program's services', or one handed to
// the engine) as the singleton `LocalizationManager` (loc(), the language properties); the
// manager itself stays free of QML.
struct LocalizationManagerQml {
    Q_GADGET
    QML_FOREIGN(LocalizationManager)
    QML_NAMED_ELEMENT(LocalizationManager)
    QML_SINGLETON
public:
    static LocalizationManager* create(QQmlEngine*, QJSEngine*);
};

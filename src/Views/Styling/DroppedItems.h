#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Holds an item a loader dropped still until it is deleted, as Qt's Loader does with its own:
// the item and every object under it emit no signal (so none of their handlers runs, nor a
// binding that reads them), their Connections and timers stop, and at the deferred deletion
// the signals are let through again so that the objects' `destroyed` reaches whoever watches
// it. The item's own bindings still evaluate when what they read changes, unseen.
class DroppedItems : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static DroppedItems* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE static void hold(QObject* item);

private:
    DroppedItems() = default;
};

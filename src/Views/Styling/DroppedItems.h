#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Holds an item a loader dropped still until it is deleted, as Qt's Loader does with its own:
// its Component.onDestruction handlers run at once, then the item and every object under it
// emit no signal any more (so none of their handlers runs, nor a binding that reads them, also
// while they are deleted), their Connections and timers stop, and the loaders inside it make
// nothing more. The bindings of the files inside it may still evaluate when what they read
// outside changes (its maker switches off only the item's own), unseen. Its objects send no
// `destroyed`: whoever keeps one holds a QPointer or a QML reference.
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

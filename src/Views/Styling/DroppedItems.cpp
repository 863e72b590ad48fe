#include "Views/Styling/DroppedItems.h"

#include <QList>
#include <QPointer>
#include <QQmlProperty>

namespace {

bool isA(const QObject* object, const char* className)
{
    for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (qstrcmp(meta->className(), className) == 0)
            return true;
    }
    return false;
}

} // namespace

DroppedItems* DroppedItems::create(QQmlEngine*, QJSEngine*)
{
    return new DroppedItems();
}

void DroppedItems::hold(QObject* item)
{
    if (!item)
        return;
    QList<QPointer<QObject>> held { item };
    for (QObject* object : item->findChildren<QObject*>())
        held.append(object);
    // Its Component.onDestruction handlers run now, as a Loader runs its item's.
    for (const QPointer<QObject>& object : std::as_const(held)) {
        if (object && isA(object, "QQmlComponentAttached"))
            QMetaObject::invokeMethod(object, "destruction");
    }
    for (const QPointer<QObject>& object : std::as_const(held)) {
        if (!object)
            continue;
        if (isA(object, "QQmlConnections"))
            object->setProperty("enabled", false);
        object->blockSignals(true);
    }
    // The loaders and views inside it make nothing more: what they made goes as with a Loader
    // switched off, and a binding that would make more is taken away.
    for (const QPointer<QObject>& object : std::as_const(held)) {
        if (!object)
            continue;
        if (isA(object, "QQmlInstantiator") || isA(object, "QQuickLoader"))
            QQmlProperty(object, QStringLiteral("active")).write(false);
        else if (isA(object, "QQuickRepeater") || isA(object, "QQuickItemView"))
            QQmlProperty(object, QStringLiteral("model")).write(QVariant());
    }
    // Only its deferred deletion takes it, not its parent's going first.
    item->setParent(nullptr);
}

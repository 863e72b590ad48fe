#include "Views/Styling/DroppedItems.h"

#include <QEvent>
#include <QList>
#include <QPointer>

namespace {

bool isConnections(const QObject* object)
{
    for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (qstrcmp(meta->className(), "QQmlConnections") == 0)
            return true;
    }
    return false;
}

// Lets the held objects' signals through again when the item's deferred deletion arrives.
class ReleaseAtDeletion : public QObject {
public:
    ReleaseAtDeletion(QObject* item, QList<QPointer<QObject>> held)
        : QObject(item)
        , m_held(std::move(held))
    {
        item->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::DeferredDelete) {
            for (const QPointer<QObject>& object : std::as_const(m_held)) {
                if (object)
                    object->blockSignals(false);
            }
        }
        return false;
    }

private:
    QList<QPointer<QObject>> m_held;
};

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
    for (const QPointer<QObject>& object : std::as_const(held)) {
        if (isConnections(object))
            object->setProperty("enabled", false);
        object->blockSignals(true);
    }
    // Only its deferred deletion takes it, not its parent's going first (which would pass by
    // the release and leave `destroyed` unsent).
    item->setParent(nullptr);
    new ReleaseAtDeletion(item, std::move(held));
}

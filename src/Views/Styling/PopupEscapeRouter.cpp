#include "Views/Styling/PopupEscapeRouter.h"

#include <algorithm>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

// QQuickPopup::CloseOnEscape.
constexpr int closeOnEscapeFlag = 0x10;

bool isEscape(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QQuickWindow* windowOf(QObject* target)
{
    if (auto* window = qobject_cast<QQuickWindow*>(target))
        return window;
    if (auto* item = qobject_cast<QQuickItem*>(target))
        return item->window();
    return nullptr;
}

QQuickItem* popupLayer(const QQuickWindow* window)
{
    for (QQuickItem* child : window->contentItem()->childItems())
        if (child->inherits("QQuickOverlay"))
            return child;
    return nullptr;
}

} // namespace

PopupEscapeRouter::PopupEscapeRouter(QObject* parent)
    : QObject(parent)
{
}

void PopupEscapeRouter::watch()
{
    if (m_watching || !QCoreApplication::instance())
        return;
    m_watching = true;
    QCoreApplication::instance()->installEventFilter(this);
}

QObject* PopupEscapeRouter::innermostPopup(QQuickWindow* window)
{
    const QQuickItem* layer = window ? popupLayer(window) : nullptr;
    if (!layer)
        return nullptr;
    // Paint order: by z, then in the order the popups opened.
    QList<QQuickItem*> children = layer->childItems();
    std::stable_sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        QObject* popup = (*it)->parent();
        if ((*it)->isVisible() && popup && popup->inherits("QQuickPopup") && popup->property("visible").toBool())
            return popup;
    }
    return nullptr;
}

void PopupEscapeRouter::escape(QObject* popup)
{
    const QMetaObject* meta = popup->metaObject();
    if ((popup->property("closePolicy").toInt() & closeOnEscapeFlag) == 0)
        return;
    QMetaObject::invokeMethod(popup, meta->indexOfMethod("reject()") >= 0 ? "reject" : "close");
}

bool PopupEscapeRouter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    if (!isEscape(static_cast<QKeyEvent*>(event)))
        return false;
    // The key reaches the window first; the shortcut check asks the focused item.
    if (type == QEvent::KeyPress && !watched->isWindowType())
        return false;
    QObject* popup = innermostPopup(windowOf(watched));
    if (!popup)
        return false;
    event->accept();
    if (type == QEvent::KeyPress)
        escape(popup);
    return true;
}

#include "moc_PopupEscapeRouter.cpp"

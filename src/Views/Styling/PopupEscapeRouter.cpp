#include "Views/Styling/PopupEscapeRouter.h"

#include <algorithm>

#include <QCoreApplication>
#include <QGuiApplication>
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

// The layer's children from the bottom up: by z, then in the order they were shown.
QList<QQuickItem*> paintOrder(const QQuickItem* layer)
{
    QList<QQuickItem*> children = layer->childItems();
    std::stable_sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    return children;
}

bool isSheetFrame(const QQuickItem* item)
{
    return item->objectName() == QLatin1String("sheetFrame");
}

// The topmost sheet shown in the popup layer (null when none is).
QQuickItem* topmostSheet(const QQuickItem* layer)
{
    const QList<QQuickItem*> children = paintOrder(layer);
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if ((*it)->isVisible() && isSheetFrame(*it))
            return *it;
    return nullptr;
}

bool inside(const QQuickItem* item, const QQuickItem* area)
{
    return item == area || area->isAncestorOf(item);
}

// The first or the last item of the Tab chain inside `area` (null when none is).
QQuickItem* chainEnd(QQuickItem* area, bool first)
{
    QQuickItem* start = area->nextItemInFocusChain(true);
    if (!start || start == area || !inside(start, area))
        return nullptr;
    if (first)
        return start;
    QQuickItem* last = start;
    for (int guard = 0; guard < 2000; ++guard) {
        QQuickItem* next = last->nextItemInFocusChain(true);
        if (!next || next == start || !inside(next, area))
            break;
        last = next;
    }
    return last;
}

// Inside a popup's own item (menus, dialogs, drop-downs, full-window popups), not a sheet's frame.
bool insidePopup(const QQuickItem* item)
{
    for (const QQuickItem* at = item; at; at = at->parentItem())
        if (at->parent() && at->parent()->inherits("QQuickPopup"))
            return true;
    return false;
}

// Whether a popup of the window is open and not closing (one leaving in its exit transition
// holds no keys).
bool anyPopupOpen(const QQuickWindow* window)
{
    const QQuickItem* layer = popupLayer(window);
    if (!layer)
        return false;
    for (const QQuickItem* child : layer->childItems()) {
        const QObject* popup = child->parent();
        if (popup && popup->inherits("QQuickPopup") && popup->property("opened").toBool())
            return true;
    }
    return false;
}

bool isTab(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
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
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(window))
            follow(quick);
}

void PopupEscapeRouter::follow(QQuickWindow* window)
{
    if (m_trails.contains(window))
        return;
    m_trails.insert(window, FocusTrail {});
    connect(window, &QQuickWindow::activeFocusItemChanged, this, [this, window] { focusMoved(window); });
    connect(window, &QObject::destroyed, this, [this, window] { m_trails.remove(window); });
    focusMoved(window);
}

void PopupEscapeRouter::focusMoved(QQuickWindow* window)
{
    FocusTrail& trail = m_trails[window];
    QQuickItem* now = window->activeFocusItem();
    if (!now || now == window->contentItem()) {
        if (trail.inPopup && trail.outside) {
            // A closing popup drops the keys to the root; they return once every popup has gone.
            trail.inPopup = false;
            trail.waiting = true;
            QQuickItem* layer = popupLayer(window);
            if (layer && !trail.layer) {
                trail.layer = layer;
                connect(layer, &QQuickItem::childrenChanged, this, [this, window] { giveFocusBack(window); });
            }
            QMetaObject::invokeMethod(this, [this, window = QPointer<QQuickWindow>(window)] {
                if (window)
                    giveFocusBack(window);
            }, Qt::QueuedConnection);
        }
        return;
    }
    // An item of a popup being taken down has left the scene already: the keys are still the popup's.
    if (!window->contentItem()->isAncestorOf(now))
        return;
    trail.waiting = false;
    trail.inPopup = insidePopup(now);
    if (!trail.inPopup && now->isVisible())
        trail.outside = now;
}

void PopupEscapeRouter::giveFocusBack(QQuickWindow* window)
{
    auto found = m_trails.find(window);
    if (found == m_trails.end() || !found->waiting)
        return;
    QQuickItem* now = window->activeFocusItem();
    if (now && now != window->contentItem()) {
        found->waiting = false;
        return;
    }
    if (anyPopupOpen(window))
        return;
    found->waiting = false;
    QQuickItem* back = found->outside;
    if (back && back->window() == window && back->isVisible() && back->isEnabled())
        back->forceActiveFocus(Qt::PopupFocusReason);
}

QObject* PopupEscapeRouter::innermostPopup(QQuickWindow* window)
{
    const QQuickItem* layer = window ? popupLayer(window) : nullptr;
    if (!layer)
        return nullptr;
    // Paint order: by z, then in the order the popups opened.
    const QList<QQuickItem*> children = paintOrder(layer);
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

bool PopupEscapeRouter::keepTabInSheet(QQuickWindow* window, const QKeyEvent* key)
{
    QQuickItem* layer = window ? popupLayer(window) : nullptr;
    QQuickItem* sheet = layer ? topmostSheet(layer) : nullptr;
    if (!sheet)
        return false;
    // Where Qt's own Tab handling would move the focus: from the focused item when it is in the
    // chain, else from the window's root.
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    QQuickItem* focused = window->activeFocusItem();
    QQuickItem* from = focused && focused->activeFocusOnTab() ? focused : window->contentItem();
    QQuickItem* next = from->nextItemInFocusChain(forward);
    if (next && inside(next, sheet))
        return false;
    // A popup opened from the sheet keeps its own chain.
    if (next && layer->isAncestorOf(next)) {
        QQuickItem* top = next;
        while (top->parentItem() != layer)
            top = top->parentItem();
        if (!isSheetFrame(top))
            return false;
    }
    // The chain would leave the sheet for the screen or a sheet under it: it wraps around
    // inside the sheet instead.
    if (QQuickItem* wrapped = chainEnd(sheet, forward))
        wrapped->forceActiveFocus(Qt::TabFocusReason);
    return true;
}

bool PopupEscapeRouter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Show && watched->isWindowType())
        if (auto* window = qobject_cast<QQuickWindow*>(watched))
            follow(window);
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    // Tab stays inside the topmost sheet; the key reaches the window first.
    if (type == QEvent::KeyPress && watched->isWindowType() && isTab(static_cast<QKeyEvent*>(event))
        && keepTabInSheet(qobject_cast<QQuickWindow*>(watched), static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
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

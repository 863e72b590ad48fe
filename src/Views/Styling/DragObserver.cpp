/*
 * Turns the mouse and touch events that child items receive into one drag, tracked in this item's
 * coordinates. The filter passes each event to press, move, release or cancel, and the last three
 * do nothing until a press has set m_pressed. Movement goes through sample, which refreshes
 * translation and velocity before any signal tells listeners to read them.
 */
#include "Views/Styling/DragObserver.h"

#include <QLineF>
#include <QMouseEvent>
#include <QTouchEvent>

DragObserver::DragObserver(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag Qt would not call childMouseEventFilter.
    setFiltersChildMouseEvents(true);
    setAcceptedMouseButtons(Qt::NoButton);
    m_clock.start();
}

void DragObserver::setMinimumDistance(double distance)
{
    if (m_minimumDistance == distance)
        return;
    m_minimumDistance = distance;
    emit minimumDistanceChanged();
}

void DragObserver::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
}

void DragObserver::press(QPointF position, qint64 timeMs)
{
    m_pressed = true;
    m_start = position;
    m_lastPosition = position;
    m_lastTime = timeMs;
    m_translation = {};
    m_velocity = {};
    setActive(false);
    emit pressed();
}

void DragObserver::sample(QPointF position, qint64 timeMs)
{
    // Two events in the same millisecond give zero here; skipping the velocity update then avoids
    // dividing by zero.
    const qint64 elapsed = timeMs - m_lastTime;
    if (elapsed > 0) {
        // Units per second: from rest, 10 units in 20 ms give 500, stored as 350 after smoothing;
        // a second equal step gives 455.
        const QPointF instant = (position - m_lastPosition) * (1000.0 / double(elapsed));
        // Smoothed, so that one uneven sample does not decide the release velocity.
        m_velocity = m_velocity * 0.3 + instant * 0.7;
    }
    m_lastPosition = position;
    m_lastTime = timeMs;
    m_translation = position - m_start;
}

void DragObserver::move(QPointF position, qint64 timeMs)
{
    if (!m_pressed)
        return;
    sample(position, timeMs);
    // Straight-line distance from the press point, limit included: an offset of (6, 8) is 10 and
    // starts a drag at the default. Once active, moving back inside the limit does not stop it.
    if (!m_active && QLineF(m_start, position).length() >= m_minimumDistance) {
        setActive(true);
        emit started();
    }
    if (m_active)
        emit dragChanged();
}

void DragObserver::release(QPointF position, qint64 timeMs)
{
    if (!m_pressed)
        return;
    // A finger resting before the release leaves no glide.
    if (timeMs - m_lastTime > 100)
        m_velocity = {};
    sample(position, timeMs);
    m_pressed = false;
    // A press that never became a drag finishes without dragChanged or ended.
    if (!m_active)
        return;
    emit dragChanged();
    // Handlers of ended still see active as true, whereas cancel clears it before emitting
    // cancelled.
    emit ended();
    setActive(false);
}

void DragObserver::cancel()
{
    if (!m_pressed)
        return;
    m_pressed = false;
    const bool wasActive = m_active;
    setActive(false);
    if (wasActive)
        emit cancelled();
}

bool DragObserver::childMouseEventFilter(QQuickItem* item, QEvent* event)
{
    const qint64 now = m_clock.elapsed();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Positions arrive in the child's coordinates, so they are mapped to keep the start and
        // later samples comparable.
        const QPointF position = mapFromItem(item, mouse->position());
        if (event->type() == QEvent::MouseButtonPress)
            press(position, now);
        else if (event->type() == QEvent::MouseMove)
            move(position, now);
        else
            release(position, now);
        break;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto* touch = static_cast<QTouchEvent*>(event);
        if (touch->points().isEmpty())
            break;
        // Only the first listed touch point is followed.
        const QPointF position = mapFromItem(item, touch->points().first().position());
        if (event->type() == QEvent::TouchBegin)
            press(position, now);
        else if (event->type() == QEvent::TouchUpdate)
            move(position, now);
        else
            release(position, now);
        break;
    }
    case QEvent::TouchCancel:
    case QEvent::UngrabMouse:
        cancel();
        break;
    default:
        break;
    }
    // Never takes the event: the children keep their own gestures.
    return false;
}

void DragObserver::mousePressEvent(QMouseEvent* event)
{
    event->ignore();
}

#include "moc_DragObserver.cpp"

#include "Views/Shell/IncubationSlices.h"

#include <utility>

#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

IncubationSlices::IncubationSlices(QObject* parent)
    : QObject(parent)
{
}

void IncubationSlices::attach(QQmlEngine& engine)
{
    engine.setIncubationController(this);
    if (incubatingObjectCount() > 0)
        schedule();
}

void IncubationSlices::holdUntilFrame(QQuickWindow& window)
{
    m_held = true;
    const quint64 hold = ++m_hold;
    // Queued: with the threaded render loop the frame is swapped on the render thread.
    connect(&window, &QQuickWindow::frameSwapped, this, [this, hold] { release(hold); },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    QTimer::singleShot(holdWaitMs, this, [this, hold] { release(hold); });
    window.update();
}

void IncubationSlices::release(quint64 hold)
{
    if (hold != m_hold || !m_held)
        return;
    m_held = false;
    if (incubatingObjectCount() > 0)
        schedule();
}

void IncubationSlices::incubatingObjectCountChanged(int count)
{
    if (count > 0)
        schedule();
}

void IncubationSlices::schedule()
{
    if (std::exchange(m_scheduled, true))
        return;
    // A zero timer runs after the events already posted: input and frames come first.
    QTimer::singleShot(0, this, &IncubationSlices::runSlice);
}

void IncubationSlices::runSlice()
{
    m_scheduled = false;
    if (!engine() || m_held)
        return;
    incubateFor(sliceMs);
    if (incubatingObjectCount() > 0)
        schedule();
}

#include "moc_IncubationSlices.cpp"

#include "Views/Shell/IncubationSlices.h"

#include <atomic>
#include <memory>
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
    // The frame that shows the change is the first swapped after a sync that began after now:
    // a frame already under way is not it. Both signals come on the render thread with the
    // threaded render loop, while this thread waits for the sync.
    auto synced = std::make_shared<std::atomic<bool>>(false);
    disconnect(m_holdSynced);
    disconnect(m_holdSwapped);
    m_holdSynced = connect(&window, &QQuickWindow::afterSynchronizing, this, [synced] { synced->store(true); },
        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    m_holdSwapped = connect(&window, &QQuickWindow::frameSwapped, this, [this, synced, hold] {
        if (synced->load())
            QMetaObject::invokeMethod(this, [this, hold] { release(hold); }, Qt::QueuedConnection);
    }, Qt::DirectConnection);
    QTimer::singleShot(holdWaitMs, this, [this, hold] { release(hold); });
    window.update();
}

void IncubationSlices::release(quint64 hold)
{
    if (hold != m_hold || !m_held)
        return;
    m_held = false;
    disconnect(m_holdSynced);
    disconnect(m_holdSwapped);
    if (incubatingObjectCount() > 0)
        schedule();
}

void IncubationSlices::incubatingObjectCountChanged(int count)
{
    if (count > 0)
        schedule();
    else
        emit idle();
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

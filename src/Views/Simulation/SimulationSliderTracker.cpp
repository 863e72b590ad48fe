/*
 * Turns a slider's press, release and move reports into one start and one end per drag, with
 * haptic ticks between. Presses and moves both lead to trackingBegan, releases and the timer to
 * trackingEnded, and m_tracking makes repeats harmless. Each step also updates the activity record
 * shared with the month swipe.
 */
#include "Views/Simulation/SimulationSliderTracker.h"

#include <algorithm>
#include <cmath>

#include <QPointer>

#include "Platform/MonotonicClock.h"
#include "Views/Simulation/SimulationServices.h"

SimulationSliderTracker::SimulationSliderTracker(QObject* parent) : QObject(parent)
{
    m_watchdog.setSingleShot(true);
    m_watchdog.setInterval(watchdogMilliseconds);
    connect(&m_watchdog, &QTimer::timeout, this, &SimulationSliderTracker::trackingEnded);
}

void SimulationSliderTracker::record(bool tracking)
{
    SimulationServices::SliderActivity& sliders = m_services.get().sliders;
    sliders.anyTracking = tracking;
    sliders.lastInteraction = MonotonicClock::seconds();
}

void SimulationSliderTracker::setPressed(bool pressed)
{
    if (pressed)
        trackingBegan();
    else
        trackingEnded();
}

// The first move of a drag only sets the baseline. After that 49 to 50 gives the medium impact, 50
// to 51 the selection tick, and a jump from 48 to 52 a single selection tick.
double SimulationSliderTracker::valueMoved(double value)
{
    record(true);
    if (!m_tracking)
        trackingBegan();
    const double v = double(float(value));
    const double rounded = std::round(v * 100.0);
    // A non-finite value counts as 0, and clamping comes before the cast because converting an
    // out-of-range double to int is undefined.
    const int percent = std::isfinite(rounded) ? int(std::clamp(rounded, 0.0, 100.0)) : 0;
    if (!m_lastHapticPercent) {
        m_lastHapticPercent = percent;
    } else if (*m_lastHapticPercent != percent) {
        if (percent % 10 == 0)
            m_services.get().mediumImpact();
        else
            m_services.get().selectionChanged();
        m_lastHapticPercent = percent;
    }
    // Restarted by each move, after trackingBegan has stopped it. A press held without moving is
    // therefore not timed.
    m_watchdog.start();
    return v;
}

void SimulationSliderTracker::trackingBegan()
{
    if (m_tracking)
        return;
    m_tracking = true;
    record(true);
    m_watchdog.stop();
    emit trackingChanged();
    QMetaObject::invokeMethod(this, [self = QPointer(this)] {
        if (self)
            emit self->editingChanged(true);
    }, Qt::QueuedConnection);
}

void SimulationSliderTracker::trackingEnded()
{
    if (!m_tracking)
        return;
    m_tracking = false;
    record(false);
    m_watchdog.stop();
    m_lastHapticPercent.reset();
    emit trackingChanged();
    QMetaObject::invokeMethod(this, [self = QPointer(this)] {
        if (self)
            emit self->editingChanged(false);
    }, Qt::QueuedConnection);
}

#include "moc_SimulationSliderTracker.cpp"

#include "Views/Simulation/SimulationSliderTracker.h"

#include <algorithm>
#include <cmath>

#include <QPointer>

#include "Platform/MonotonicClock.h"
#include "Views/Simulation/SimulationServices.h"

namespace {
// Main-thread values shared by every slider.
bool s_anyTracking = false;
double s_lastInteraction = 0;

void touched() { s_lastInteraction = MonotonicClock::seconds(); }
} // namespace

SimulationSliderTracker::SimulationSliderTracker(QObject* parent) : QObject(parent)
{
    m_watchdog.setSingleShot(true);
    m_watchdog.setInterval(watchdogMilliseconds);
    connect(&m_watchdog, &QTimer::timeout, this, &SimulationSliderTracker::trackingEnded);
}

bool SimulationSliderTracker::isAnyTracking() { return s_anyTracking; }

double SimulationSliderTracker::lastInteractionTimestamp() { return s_lastInteraction; }

void SimulationSliderTracker::resetForTesting()
{
    s_anyTracking = false;
    s_lastInteraction = 0;
}

void SimulationSliderTracker::setPressed(bool pressed)
{
    if (pressed)
        trackingBegan();
    else
        trackingEnded();
}

double SimulationSliderTracker::valueMoved(double value)
{
    s_anyTracking = true;
    touched();
    if (!m_tracking)
        trackingBegan();
    const double v = double(float(value));
    const double rounded = std::round(v * 100.0);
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
    m_watchdog.start();
    return v;
}

void SimulationSliderTracker::trackingBegan()
{
    if (m_tracking)
        return;
    m_tracking = true;
    s_anyTracking = true;
    touched();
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
    s_anyTracking = false;
    touched();
    m_watchdog.stop();
    m_lastHapticPercent.reset();
    emit trackingChanged();
    QMetaObject::invokeMethod(this, [self = QPointer(this)] {
        if (self)
            emit self->editingChanged(false);
    }, Qt::QueuedConnection);
}

#include "moc_SimulationSliderTracker.cpp"

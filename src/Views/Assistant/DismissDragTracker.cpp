/*
 * Turns a stream of drag changes into offset requests and haptics, then into one close or
 * spring-back request on release. changed() decides once per gesture whether it began at the top,
 * and ended() clears that decision for the next one.
 */
#include "Views/Assistant/DismissDragTracker.h"

#include <algorithm>
#include <cmath>

double DismissDragTracker::stepIntensity(int index)
{
    const int n = int(hapticThresholds.size());
    // Step 0 gives 0.3, step 5 gives 0.65 and step 10 gives 1.
    return std::min(1.0, 0.3 + 0.7 * index / std::max(1, n - 1));
}

void DismissDragTracker::changed(double dx, double dy, double scrollOffsetY)
{
    if (!m_startedAtTop) {
        // The gesture counts only once it has moved its start distance.
        if (std::hypot(dx, dy) < startDistance)
            return;
        m_startedAtTop = scrollOffsetY <= atTopTolerance;
    }
    if (!*m_startedAtTop)
        return;
    if (!m_dismissing) {
        // Downward movement must exceed the sideways one by a tenth: with dx at 50, dy has to pass
        // 55.
        if (!(dy > 0 && std::abs(dx) * 1.1 < dy))
            return;
        m_dismissing = true;
        emit draggingChanged();
    }
    const double offset = std::max(0.0, dy);
    emit offsetRequested(offset);
    progressiveHaptics(offset);
}

void DismissDragTracker::ended(double currentOffset)
{
    const bool wasDismissing = m_dismissing;
    // Cleared before the signal, so its handlers already read false.
    m_dismissing = false;
    m_startedAtTop.reset();
    m_passed = 0;
    if (wasDismissing)
        emit draggingChanged();
    if (!wasDismissing)
        return;
    m_inClosingZone = false;
    if (currentOffset >= dismissThreshold)
        emit closeRequested();
    else
        emit springBackRequested();
}

void DismissDragTracker::progressiveHaptics(double offset)
{
    AssistantServices& haptics = m_haptics.get();
    const int n = int(hapticThresholds.size());
    while (m_passed < n && offset >= hapticThresholds[size_t(m_passed)]) {
        haptics.rigidImpact(stepIntensity(m_passed));
        ++m_passed;
    }
    if (offset >= dismissThreshold && !m_inClosingZone) {
        m_inClosingZone = true;
        haptics.heavyImpact();
    } else if (offset < dismissThreshold && m_inClosingZone) {
        m_inClosingZone = false;
        haptics.rigidImpact(1.0);
    }
    // Steps are given back on the way up: falling from 110 to 80 takes the count from 4 to 3, with
    // one tap.
    while (m_passed > 0 && offset < hapticThresholds[size_t(m_passed - 1)]) {
        --m_passed;
        haptics.rigidImpact(stepIntensity(m_passed));
    }
}

#include "moc_DismissDragTracker.cpp"

/*
 * Answers what time and zone it is, from pinned values when there are any and from the system
 * otherwise. Both pins live in one process-wide state: the time is an atomic double in which NaN
 * means not pinned, and the zone sits behind the mutex. Writers take that mutex, while readers of
 * the time do not.
 */
#include "Platform/Clock.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>

#include <QDateTime>
#include <QTimeZone>

namespace {

struct ClockState {
    std::mutex mutex;
    // Seconds of the pinned time, NaN when the clock runs: read without the lock, since every
    // record made asks for the time.
    std::atomic<double> pinnedNow { std::numeric_limits<double>::quiet_NaN() };
    std::optional<QString> pinnedZone;
};

ClockState& state()
{
    static ClockState s;
    return s;
}

} // namespace

Date Clock::now()
{
    const double pinned = state().pinnedNow.load(std::memory_order_acquire);
    if (!std::isnan(pinned))
        return Date(pinned);
    return Date::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch());
}

QString Clock::timeZoneId()
{
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (s.pinnedZone)
            return *s.pinnedZone;
    }
    const QByteArray id = QTimeZone::systemTimeZoneId();
    return id.isEmpty() ? QStringLiteral("UTC") : QString::fromUtf8(id);
}

void Clock::pin(Date now)
{
    std::lock_guard lock(state().mutex);
    state().pinnedNow.store(now.timeIntervalSinceReferenceDate(), std::memory_order_release);
}

void Clock::pinTimeZone(const QString& ianaId)
{
    std::lock_guard lock(state().mutex);
    state().pinnedZone = ianaId;
}

// Moves a pinned time and does nothing while the clock runs. The lock covers both the load and the
// store, so two advances at once both count: 10 and 5 seconds end 15 later.
void Clock::advance(double seconds)
{
    std::lock_guard lock(state().mutex);
    auto& s = state();
    const double pinned = s.pinnedNow.load(std::memory_order_acquire);
    if (!std::isnan(pinned))
        s.pinnedNow.store(Date(pinned).addingTimeInterval(seconds).timeIntervalSinceReferenceDate(), std::memory_order_release);
}

// Drops the time and the zone together, whereas isPinned() looks at the time alone.
void Clock::unpin()
{
    std::lock_guard lock(state().mutex);
    state().pinnedNow.store(std::numeric_limits<double>::quiet_NaN(), std::memory_order_release);
    state().pinnedZone.reset();
}

bool Clock::isPinned()
{
    return !std::isnan(state().pinnedNow.load(std::memory_order_acquire));
}

#include "Platform/Clock.h"

#include <mutex>

#include <QDateTime>
#include <QTimeZone>

namespace {

struct ClockState {
    std::mutex mutex;
    std::optional<Date> pinnedNow;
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
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (s.pinnedNow)
            return *s.pinnedNow;
    }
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
    state().pinnedNow = now;
}

void Clock::pinTimeZone(const QString& ianaId)
{
    std::lock_guard lock(state().mutex);
    state().pinnedZone = ianaId;
}

void Clock::advance(double seconds)
{
    std::lock_guard lock(state().mutex);
    auto& s = state();
    if (s.pinnedNow)
        s.pinnedNow = s.pinnedNow->addingTimeInterval(seconds);
}

void Clock::unpin()
{
    std::lock_guard lock(state().mutex);
    state().pinnedNow.reset();
    state().pinnedZone.reset();
}

bool Clock::isPinned()
{
    std::lock_guard lock(state().mutex);
    return state().pinnedNow.has_value();
}

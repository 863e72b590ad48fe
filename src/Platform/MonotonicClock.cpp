/*
 * Reports steady-clock seconds, or a pinned value shared by all threads under one mutex.
 */
#include "Platform/MonotonicClock.h"

#include <chrono>
#include <mutex>
#include <optional>

namespace {

std::mutex clockMutex;
std::optional<double> pinned;

} // namespace

double MonotonicClock::seconds()
{
    {
        std::lock_guard lock(clockMutex);
        if (pinned)
            return *pinned;
    }
    // The epoch is unspecified, so only differences between readings mean anything.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void MonotonicClock::pin(double seconds)
{
    std::lock_guard lock(clockMutex);
    pinned = seconds;
}

void MonotonicClock::advance(double seconds)
{
    std::lock_guard lock(clockMutex);
    // Without a pin there is nothing to shift.
    if (pinned)
        *pinned += seconds;
}

void MonotonicClock::unpin()
{
    std::lock_guard lock(clockMutex);
    pinned.reset();
}

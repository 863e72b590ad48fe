/*
 * Puts its own fdatasync and fsync in front of the real ones, so that a sync waits for a set time
 * before it goes through. A SlowDisk object only turns this on and off: the delay and the counters
 * belong to the whole process, so only one object should live at a time.
 */
#include "Platform/SlowDisk.h"

#include <atomic>
#include <chrono>

#include <dlfcn.h>
#include <unistd.h>

namespace {

std::atomic<int> delayMs { 0 };
std::atomic<int> syncCount { 0 };
std::atomic<int> creatorSyncCount { 0 };
std::atomic<std::thread::id> creator {};

void wait()
{
    const int ms = delayMs;
    if (ms <= 0)
        return;
    ++syncCount;
    if (std::this_thread::get_id() == creator.load())
        ++creatorSyncCount;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

template<typename Call>
Call next(const char* name)
{
    // RTLD_NEXT looks past the definitions here, where a plain lookup could find them again and
    // recurse.
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

} // namespace

// Found before the C library's by every caller in the process, Qt's and SQLite's included.
extern "C" int fdatasync(int fd)
{
    static const auto real = next<int (*)(int)>("fdatasync");
    wait();
    return real(fd);
}

extern "C" int fsync(int fd)
{
    static const auto real = next<int (*)(int)>("fsync");
    wait();
    return real(fd);
}

namespace testing_support {

SlowDisk::SlowDisk(int ms)
{
    syncCount = 0;
    creatorSyncCount = 0;
    creator = std::this_thread::get_id();
    // Set last: wait() neither sleeps nor counts until the delay is above zero, and by then the
    // counters and the creator are ready.
    delayMs = ms;
}

SlowDisk::~SlowDisk()
{
    delayMs = 0;
}

int SlowDisk::syncs() const
{
    return syncCount;
}

int SlowDisk::syncsOnCreatingThread() const
{
    return creatorSyncCount;
}

} // namespace testing_support

#pragma once

#include <thread>

namespace testing_support {

// While one lives, every data sync to disk in this process (fdatasync, fsync) first sleeps
// `ms` on the thread that asked for it, as a loaded disk makes it wait.
class SlowDisk {
public:
    explicit SlowDisk(int ms);
    ~SlowDisk();
    SlowDisk(const SlowDisk&) = delete;
    SlowDisk& operator=(const SlowDisk&) = delete;

    // Syncs asked for so far, and those on the thread that made this object.
    int syncs() const;
    int syncsOnCreatingThread() const;
};

} // namespace testing_support

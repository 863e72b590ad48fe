#pragma once

// Faults another process or the system puts in a program's way: a lock held by a stopped
// process, a named pipe where a file is expected, a folder that cannot be written; and a bound
// on how long a test waits for a program they could stall.

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

// A child process that takes an exclusive lock on each of `lockPaths` and is then stopped, as a
// program suspended from its terminal is; killed, and the locks let go, by release() or the
// destructor.
class StoppedLockHolder {
public:
    explicit StoppedLockHolder(const QStringList& lockPaths)
    {
        std::vector<QByteArray> paths;
        for (const QString& path : lockPaths)
            paths.push_back(QFile::encodeName(path));
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only calls that are safe after fork() in a process with threads.
            for (const QByteArray& path : paths) {
                const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
                if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
                    ::_exit(1);
            }
            [[maybe_unused]] const ssize_t told = ::write(ready[1], "1", 1);
            ::raise(SIGSTOP);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        pollfd wait { ready[0], POLLIN, 0 };
        char byte = 0;
        m_holding = m_pid > 0 && ::poll(&wait, 1, 10000) == 1 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        int status = 0;
        m_holding = m_holding && ::waitpid(m_pid, &status, WUNTRACED) == m_pid && WIFSTOPPED(status);
    }
    ~StoppedLockHolder() { release(); }
    StoppedLockHolder(const StoppedLockHolder&) = delete;
    StoppedLockHolder& operator=(const StoppedLockHolder&) = delete;

    // Every lock is held and the child is stopped.
    bool isHolding() const { return m_holding; }
    pid_t pid() const { return m_pid; }
    void release()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        m_holding = false;
    }

private:
    pid_t m_pid = -1;
    bool m_holding = false;
};

// Runs `job` on this thread; should it still run after `ms`, `unstick` runs on another thread
// so that it can end. False when it took longer: a hang fails the test instead of stopping it.
inline bool endsWithin(int ms, const std::function<void()>& job, const std::function<void()>& unstick)
{
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::atomic<bool> late { false };
    std::thread watchdog([&] {
        if (finished.wait_for(std::chrono::milliseconds(ms)) == std::future_status::timeout) {
            late = true;
            unstick();
        }
    });
    job();
    done.set_value();
    watchdog.join();
    return !late;
}

// Makes a named pipe at `path` in place of anything there.
inline bool makePipe(const QString& path)
{
    QFile::remove(path);
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Lets readers blocked in opening the pipe at `path` go on (each reads an end of file) until
// `done` is set.
inline void unblockPipeReaders(const QString& path, const std::atomic<bool>& done)
{
    while (!done) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// A read-only file system mounted over `path` (made when missing) for the life of the object, so
// that even the superuser cannot write there; mounted() is false where mounting is not allowed
// (testing_support::failureWhereItMayMount runs the test again where it is).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path)
        : m_path(QFile::encodeName(path))
    {
        QDir().mkpath(path);
        m_mounted = ::mount("tmpfs", m_path.constData(), "tmpfs", MS_RDONLY, "size=64k,mode=0700") == 0;
    }
    ~ReadOnlyFolder() { unmount(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool mounted() const { return m_mounted; }
    void unmount()
    {
        if (m_mounted)
            ::umount2(m_path.constData(), MNT_DETACH);
        m_mounted = false;
    }

private:
    QByteArray m_path;
    bool m_mounted = false;
};

} // namespace testing_support

#pragma once

// A program of the app run as a child process and timed from outside, for the benchmarks of
// whole runs (the widget's snapshot, the intent host's run).
#include <chrono>
#include <string>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QString>

namespace bench {

struct ChildRun {
    bool ok = false;
    double wallMs = 0;
    double cpuMs = 0;
    double peakMiB = 0;
    // Private_Dirty of /proc/<pid>/smaps_rollup when the process exits; negative when unread.
    double privateDirtyMiB = -1;
};

inline double privateDirtyMiB(pid_t pid)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : rollup.readAll().split('\n'))
        if (line.startsWith("Private_Dirty:"))
            return line.mid(14).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Runs `argv` with `home` as COFRELO_HOME and the offscreen platform; its output is dropped.
inline ChildRun runChild(const std::vector<std::string>& argv, const QString& home)
{
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const QByteArray homeBytes = home.toLocal8Bit();
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("COFRELO_HOME", homeBytes.constData(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        // Traced only to be stopped as it exits, while its memory is still mapped.
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    ChildRun run;
    if (pid < 0)
        return run;
    int status = 0;
    rusage usage {};
    // Stopped once at the exec, then at every signal and at its exit; the time spent reading
    // its memory is left out of the wall time.
    std::chrono::steady_clock::duration reading {};
    bool execStopSeen = false;
    for (;;) {
        if (wait4(pid, &status, 0, &usage) != pid)
            return run;
        if (!WIFSTOPPED(status))
            break;
        int deliver = 0;
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            const auto from = std::chrono::steady_clock::now();
            run.privateDirtyMiB = privateDirtyMiB(pid);
            reading += std::chrono::steady_clock::now() - from;
        } else if (WSTOPSIG(status) == SIGTRAP && !execStopSeen) {
            execStopSeen = true;
            ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(long(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL)));
        } else {
            deliver = WSTOPSIG(status);
        }
        ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(long(deliver)));
    }
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started - reading).count();
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.peakMiB = usage.ru_maxrss / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

} // namespace bench

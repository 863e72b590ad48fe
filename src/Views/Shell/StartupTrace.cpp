#include "Views/Shell/StartupTrace.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>

#include <QFile>
#include <QQuickWindow>
#include <QTimer>

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Milliseconds of the boot clock when this process started, from /proc/self/stat (field 22,
// in clock ticks); negative when it cannot be read.
double processStartMs()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The command name in field 2 may hold spaces: count fields after its closing parenthesis.
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0)
        return -1;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // Field 3 is the first after the name; field 22 is at index 19.
    if (fields.size() <= 19)
        return -1;
    bool ok = false;
    const double ticks = fields[19].toDouble(&ok);
    if (!ok)
        return -1;
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

double bootClockMs()
{
    timespec now {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

} // namespace

namespace StartupTrace {

namespace {

double sinceStart()
{
    static const double started = processStartMs();
    return started < 0 ? -1 : bootClockMs() - started;
}

// How often the heartbeat beats, the shortest stretch it reports, and how long it runs.
constexpr int beatMs = 5;
constexpr double blockMs = 20;
constexpr double heartbeatSpanMs = 30000;

// What the GUI thread's own clocks say at a beat: its CPU time, its time spent ready to run but
// waiting for a core (schedstat's run delay), and its voluntary and involuntary switches.
struct ThreadClocks {
    double cpuMs = 0;
    double runDelayMs = -1;
    long voluntary = 0;
    long involuntary = 0;
};

class ThreadClockReader {
public:
    ThreadClockReader()
        : m_schedstat(::open(QByteArray("/proc/self/task/" + QByteArray::number(gettid()) + "/schedstat").constData(),
              O_RDONLY | O_CLOEXEC))
    {
    }
    ~ThreadClockReader()
    {
        if (m_schedstat >= 0)
            ::close(m_schedstat);
    }
    ThreadClockReader(const ThreadClockReader&) = delete;
    ThreadClockReader& operator=(const ThreadClockReader&) = delete;

    ThreadClocks read() const
    {
        ThreadClocks out;
        timespec cpu {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        out.cpuMs = double(cpu.tv_sec) * 1000.0 + double(cpu.tv_nsec) / 1e6;
        rusage usage {};
        if (getrusage(RUSAGE_THREAD, &usage) == 0) {
            out.voluntary = usage.ru_nvcsw;
            out.involuntary = usage.ru_nivcsw;
        }
        // "run-ns wait-ns slices"
        char text[96];
        const ssize_t n = m_schedstat >= 0 ? ::pread(m_schedstat, text, sizeof text - 1, 0) : -1;
        if (n > 0) {
            text[n] = 0;
            unsigned long long run = 0;
            unsigned long long wait = 0;
            if (std::sscanf(text, "%llu %llu", &run, &wait) == 2)
                out.runDelayMs = double(wait) / 1e6;
        }
        return out;
    }

private:
    int m_schedstat = -1;
};

// MARK: Stack samples

// While the GUI thread has not come back to its event loop for longer than sampleAfterMs, a
// watchdog thread signals it, and the window's render thread when it has one (the GUI thread
// may be waiting on its frame), every sampleEveryMs; the handler stores the thread's stack into
// a preallocated slot, and the next beat writes the samples out as module offsets (named after
// the run, see bench_startup).
constexpr double sampleAfterMs = 50;
constexpr double sampleEveryMs = 30;
// Slots of each thread: a thread that cannot take its signals leaves the other its own.
constexpr int sampleSlots = 12;
constexpr int sampleDepth = 40;
// The handler's own frame and the signal trampoline.
constexpr int handlerFrames = 2;

enum SampledThread { gui, render, sampledThreads };

struct StackSample {
    double at = 0;
    SampledThread thread = gui;
    int depth = 0;
    void* frames[sampleDepth] {};
};

StackSample samples[sampledThreads][sampleSlots];
std::atomic<int> samplesTaken[sampledThreads] { 0, 0 };
// A signal sent and not yet handled: a thread in an uninterruptible wait (a disk sync) takes it
// only when the wait ends, and queued signals would all sample that one moment.
std::atomic<bool> samplePending[sampledThreads] { false, false };
// The monotonic ms of the last beat; 0 once the heartbeat has stopped.
std::atomic<double> lastBeatAt { 0 };
pthread_t guiThread {};
pthread_t renderThread {};
std::atomic<bool> renderThreadKnown { false };

double monotonicMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

void takeSample(int)
{
    const int errnoWas = errno;
    const SampledThread thread = pthread_equal(pthread_self(), guiThread) ? gui : render;
    const int slot = samplesTaken[thread].fetch_add(1);
    if (slot < sampleSlots) {
        StackSample& s = samples[thread][slot];
        s.at = monotonicMs();
        s.thread = thread;
        s.depth = backtrace(s.frames, sampleDepth);
    }
    samplePending[thread] = false;
    errno = errnoWas;
}

void watchdog()
{
    double lastSample = 0;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const double beat = lastBeatAt.load();
        if (beat == 0)
            return;
        const double now = monotonicMs();
        if (now - beat <= sampleAfterMs || now - lastSample < sampleEveryMs)
            continue;
        lastSample = now;
        if (samplesTaken[gui] < sampleSlots && !samplePending[gui].exchange(true))
            pthread_kill(guiThread, SIGRTMIN + 4);
        if (renderThreadKnown && samplesTaken[render] < sampleSlots && !samplePending[render].exchange(true))
            pthread_kill(renderThread, SIGRTMIN + 4);
    }
}

bool startSampling()
{
    // backtrace() loads its unwinder on first use: not in a signal handler.
    void* warm[4];
    backtrace(warm, 4);
    struct sigaction action {};
    action.sa_handler = takeSample;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGRTMIN + 4, &action, nullptr) != 0)
        return false;
    guiThread = pthread_self();
    lastBeatAt = monotonicMs();
    std::thread(watchdog).detach();
    return true;
}

// "module+0xoffset" or "module+0xoffset:symbol" for a frame's return address.
QByteArray frameText(void* frame)
{
    static const QByteArray executable = QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toUtf8();
    static const void* executableBase = [] {
        Dl_info self {};
        return dladdr(reinterpret_cast<void*>(&monotonicMs), &self) ? self.dli_fbase : nullptr;
    }();
    Dl_info info {};
    if (!dladdr(frame, &info) || !info.dli_fbase)
        return "?+0x" + QByteArray::number(quintptr(frame), 16);
    // A return address: the call is just before it.
    const quintptr offset = quintptr(frame) - quintptr(info.dli_fbase) - 1;
    QByteArray out = (info.dli_fbase == executableBase ? executable : QByteArray(info.dli_fname)) + "+0x" + QByteArray::number(offset, 16);
    if (info.dli_sname)
        out += ':' + QByteArray(info.dli_sname);
    return out;
}

// Writes the samples taken since `from` (monotonic ms) as stacks of the block starting at
// `blockStart`, and empties the slots.
void writeSamples(double blockStart, double from)
{
    for (int t = 0; t < sampledThreads; ++t) {
        const int taken = std::min(samplesTaken[t].load(), sampleSlots);
        for (int i = 0; i < taken; ++i) {
            const StackSample& s = samples[t][i];
            if (s.at < from)
                continue;
            QByteArray line = "cofrelo-startup gui-block-stack " + QByteArray::number(blockStart, 'f', 0) + ' '
                + QByteArray::number(s.at - from, 'f', 0) + (s.thread == gui ? " gui" : " render");
            for (int f = handlerFrames; f < s.depth; ++f)
                line += ' ' + frameText(s.frames[f]);
            std::fprintf(stderr, "%s\n", line.constData());
        }
        samplesTaken[t] = 0;
    }
}

void startHeartbeat(QObject* owner)
{
    auto* beat = new QTimer(owner);
    beat->setTimerType(Qt::PreciseTimer);
    beat->setInterval(beatMs);
    auto clocks = std::make_shared<ThreadClockReader>();
    struct Last {
        double at = 0;
        double monotonic = 0;
        ThreadClocks clocks;
    };
    auto last = std::make_shared<Last>(Last { sinceStart(), monotonicMs(), clocks->read() });
    static const bool sampling = startSampling();
    QObject::connect(beat, &QObject::destroyed, [] { lastBeatAt = 0; });
    QObject::connect(beat, &QTimer::timeout, beat, [beat, last, clocks] {
        const double now = sinceStart();
        const double monotonicNow = monotonicMs();
        if (sampling)
            lastBeatAt = monotonicNow;
        const ThreadClocks c = clocks->read();
        const double stalled = now - last->at - beatMs;
        if (stalled > blockMs) {
            // start, wall ms, then over the stretch: CPU ms, ms waiting for a core, voluntary and
            // involuntary switches.
            const double start = last->at + beatMs;
            std::fprintf(stderr, "cofrelo-startup gui-block %.0f %.0f %.1f %.1f %ld %ld\n", start, stalled, c.cpuMs - last->clocks.cpuMs,
                c.runDelayMs < 0 ? -1.0 : c.runDelayMs - last->clocks.runDelayMs, c.voluntary - last->clocks.voluntary,
                c.involuntary - last->clocks.involuntary);
            if (sampling)
                writeSamples(start, last->monotonic);
            std::fflush(stderr);
        } else if (sampling) {
            samplesTaken[gui] = 0;
            samplesTaken[render] = 0;
        }
        *last = { now, monotonicNow, c };
        if (now > heartbeatSpanMs) {
            lastBeatAt = 0;
            beat->deleteLater();
        }
    });
    beat->start();
}

} // namespace

bool enabled()
{
    static const bool on = qEnvironmentVariableIntValue("COFRELO_STARTUP_TRACE") == 1;
    return on;
}

void mark(const char* moment)
{
    if (!enabled())
        return;
    std::fprintf(stderr, "cofrelo-startup %s %.0f\n", moment, sinceStart());
    std::fflush(stderr);
}

void watch(QQuickWindow& window)
{
    if (!enabled())
        return;
    if (window.isVisible())
        mark("window-shown");
    else
        QObject::connect(&window, &QWindow::visibleChanged, &window, [](bool visible) {
            if (visible)
                mark("window-shown");
        }, Qt::SingleShotConnection);
    // Direct: with the threaded render loop the frame is swapped on the render thread, whatever
    // the GUI thread is busy with.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [] { mark("first-frame"); },
        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    startHeartbeat(&window);
    // The threaded render loop draws on a thread of its own, known once it renders, and not
    // signalled once its scene graph is gone.
    QObject::connect(&window, &QQuickWindow::beforeRendering, &window, [] {
        if (renderThreadKnown || pthread_equal(pthread_self(), guiThread))
            return;
        renderThread = pthread_self();
        renderThreadKnown = true;
    }, Qt::DirectConnection);
    QObject::connect(&window, &QQuickWindow::sceneGraphInvalidated, &window, [] { renderThreadKnown = false; }, Qt::DirectConnection);
}

} // namespace StartupTrace

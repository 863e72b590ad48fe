#include "Views/Shell/StartupTrace.h"

#include <cstdio>
#include <ctime>
#include <memory>

#include <QFile>
#include <QQuickWindow>
#include <QTimer>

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

void startHeartbeat(QObject* owner)
{
    auto* beat = new QTimer(owner);
    beat->setTimerType(Qt::PreciseTimer);
    beat->setInterval(beatMs);
    auto last = std::make_shared<double>(sinceStart());
    QObject::connect(beat, &QTimer::timeout, beat, [beat, last] {
        const double now = sinceStart();
        const double stalled = now - *last - beatMs;
        if (stalled > blockMs) {
            std::fprintf(stderr, "cofrelo-startup gui-block %.0f %.0f\n", *last + beatMs, stalled);
            std::fflush(stderr);
        }
        *last = now;
        if (now > heartbeatSpanMs)
            beat->deleteLater();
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
}

} // namespace StartupTrace

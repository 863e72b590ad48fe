#include "Views/Shell/StartupTrace.h"

#include <cstdio>
#include <ctime>

#include <QFile>
#include <QQuickWindow>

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

bool enabled()
{
    static const bool on = qEnvironmentVariableIntValue("COFRELO_STARTUP_TRACE") == 1;
    return on;
}

void mark(const char* moment)
{
    if (!enabled())
        return;
    static const double started = processStartMs();
    const double since = started < 0 ? -1 : bootClockMs() - started;
    std::fprintf(stderr, "cofrelo-startup %s %.0f\n", moment, since);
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
}

} // namespace StartupTrace

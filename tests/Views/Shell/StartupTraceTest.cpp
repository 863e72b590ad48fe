#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include <QQuickWindow>
#include <QTest>

#include <dlfcn.h>

#include "Views/Shell/StartupTrace.h"

namespace {

struct TracedBlock {
    double wall = 0;
    double cpu = 0;
    double runDelay = 0;
    long voluntary = 0;
    // Each sampled stack of the GUI thread, its frames as written.
    QList<QList<QByteArray>> stacks;
};

// The first block of `length` ms or longer in the trace's lines.
std::optional<TracedBlock> findBlock(const QByteArray& trace, double length)
{
    std::optional<TracedBlock> found;
    for (const QByteArray& line : trace.split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() < 2 || parts[0] != "cofrelo-startup")
            continue;
        if (parts[1] == "gui-block") {
            if (found)
                break;
            if (parts.size() == 8 && parts[3].toDouble() >= length)
                found = TracedBlock { parts[3].toDouble(), parts[4].toDouble(), parts[5].toDouble(), parts[6].toLong(), {} };
        } else if (parts[1] == "gui-block-stack" && found && parts.value(4) == "gui") {
            found->stacks.append(parts.mid(5));
        }
    }
    return found;
}

[[gnu::noinline]] void spinFor(std::chrono::milliseconds span)
{
    const auto until = std::chrono::steady_clock::now() + span;
    volatile unsigned sink = 0;
    while (std::chrono::steady_clock::now() < until)
        for (int i = 0; i < 1000; ++i)
            sink = sink + unsigned(i);
}

void sleepFor(std::chrono::milliseconds span)
{
    std::this_thread::sleep_for(span);
}

// The offset of `address` in this program, as the trace writes frames of it.
quintptr offsetInProgram(const void* address)
{
    Dl_info info {};
    if (!dladdr(address, &info))
        return 0;
    return quintptr(address) - quintptr(info.dli_fbase);
}

} // namespace

// A long stretch away from the event loop is told apart by the GUI thread's own clocks (busy:
// its CPU time covers the stretch; asleep: it has next to none, and switched out by itself),
// and its sampled stacks show what it was doing.
TEST(StartupTraceTest, ALongBlockComesWithTheThreadsClocksAndItsStacks)
{
    qputenv("COFRELO_STARTUP_TRACE", "1");
    ASSERT_TRUE(StartupTrace::enabled());
    QQuickWindow window;
    testing::internal::CaptureStderr();
    StartupTrace::watch(window);
    QTest::qWait(50);
    spinFor(std::chrono::milliseconds(250));
    QTest::qWait(50);
    const QByteArray busyTrace = QByteArray::fromStdString(testing::internal::GetCapturedStderr());
    testing::internal::CaptureStderr();
    sleepFor(std::chrono::milliseconds(250));
    QTest::qWait(50);
    const QByteArray sleepTrace = QByteArray::fromStdString(testing::internal::GetCapturedStderr());

    const auto busy = findBlock(busyTrace, 200);
    ASSERT_TRUE(busy) << busyTrace.constData();
    EXPECT_GE(busy->cpu + busy->runDelay, 0.8 * busy->wall) << busyTrace.constData();
    EXPECT_GE(busy->stacks.size(), 2) << busyTrace.constData();
    // The innermost frames of a busy sample are in the spinning function or what it calls.
    const quintptr spin = offsetInProgram(reinterpret_cast<const void*>(&spinFor));
    ASSERT_NE(spin, 0u);
    bool spinSeen = false;
    for (const QList<QByteArray>& stack : busy->stacks)
        for (const QByteArray& frame : stack) {
            const qsizetype plus = frame.lastIndexOf("+0x");
            bool ok = false;
            const quintptr offset = frame.mid(plus + 3).split(':').front().toULongLong(&ok, 16);
            if (ok && offset >= spin && offset < spin + 0x400)
                spinSeen = true;
        }
    EXPECT_TRUE(spinSeen) << busyTrace.constData();

    const auto asleep = findBlock(sleepTrace, 200);
    ASSERT_TRUE(asleep) << sleepTrace.constData();
    EXPECT_LT(asleep->cpu, 0.3 * asleep->wall) << sleepTrace.constData();
    EXPECT_GE(asleep->voluntary, 1) << sleepTrace.constData();
    ASSERT_FALSE(asleep->stacks.isEmpty()) << sleepTrace.constData();
    EXPECT_TRUE(asleep->stacks.front().front().contains("libc")) << sleepTrace.constData();
}

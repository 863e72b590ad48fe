// How long a settings switch holds the thread that flips it (the GUI thread in the app) while
// the disk is loaded: two threads of the benchmark each write 32 MiB and sync it, over and over,
// in the same folder. Each iteration flips one switch: a preference (both suites, as the currency
// switch writes) or the notification settings (the late title format, as a grant writes).
// Arg 0 writes on the caller's thread, as the app did; arg 1 hands the write to the file's
// writer thread, as the app does now. Reported: the median and the longest call, in ms.
//
//   build-bench/bench/bench_settings_switch
//   COFRELO_DISK_LOAD=0 build-bench/bench/bench_settings_switch   (an idle disk)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchBrief.h"
#include "BenchTexts.h"
#include "Platform/AppSettings.h"
#include "Platform/Preferences.h"
#include "Platform/UserNotificationCenter.h"

namespace {

// Syncs 32 MiB at a time from each of two threads into `folder` until stopped, as a busy disk
// would be.
class DiskLoad {
public:
    explicit DiskLoad(const QString& folder)
    {
        if (qEnvironmentVariable("COFRELO_DISK_LOAD") == QLatin1String("0"))
            return;
        for (int i = 0; i < 2; ++i) {
            const QByteArray path = QFile::encodeName(folder + QStringLiteral("/load%1.bin").arg(i));
            m_threads.emplace_back([this, path] {
                const std::vector<char> block(32 << 20, 'x');
                while (!m_stop) {
                    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
                    if (fd < 0)
                        return;
                    const bool written = ::write(fd, block.data(), block.size()) == ssize_t(block.size());
                    ::fdatasync(fd);
                    ::close(fd);
                    if (!written)
                        return;
                }
            });
        }
        // The disk busy before the first switch.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    ~DiskLoad()
    {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }

private:
    std::atomic<bool> m_stop { false };
    std::vector<std::thread> m_threads;
};

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void report(benchmark::State& state, std::vector<double> calls)
{
    std::sort(calls.begin(), calls.end());
    state.counters["median_ms"] = calls.empty() ? 0 : calls[calls.size() / 2];
    state.counters["longest_ms"] = calls.empty() ? 0 : calls.back();
}

// A home of its own in the working folder (on the disk the load is put on).
struct BenchHome {
    BenchHome()
        : dir(QDir::currentPath() + QStringLiteral("/bench-settings-XXXXXX"))
    {
        qputenv("COFRELO_HOME", dir.path().toUtf8());
        PreferenceSuite::resetShared();
    }
    ~BenchHome() { PreferenceSuite::resetShared(); }
    QTemporaryDir dir;
};

void BM_PreferenceSwitchUnderDiskLoad(benchmark::State& state)
{
    const bool inBackground = state.range(0) == 1;
    BenchHome home;
    AppSettings settings;
    PreferenceSuite::setWritesInBackground(inBackground);
    bool automatic = settings.isCurrencyAutomatic();
    std::vector<double> calls;
    {
        const DiskLoad load(home.dir.path());
        for (auto _ : state) {
            automatic = !automatic;
            const auto start = std::chrono::steady_clock::now();
            settings.setSharedCurrencyAutomatic(automatic);
            settings.setIsCurrencyAutomatic(automatic);
            const double ms = msSince(start);
            calls.push_back(ms);
            state.SetIterationTime(ms / 1000);
            // A person flips a switch now and then.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        PreferenceSuite::setWritesInBackground(false);
        settings.synchronize();
    }
    report(state, calls);
}
BENCHMARK(BM_PreferenceSwitchUnderDiskLoad)->Arg(0)->Arg(1)->Iterations(bench::iterations(20))->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_NotificationSettingUnderDiskLoad(benchmark::State& state)
{
    const bool inBackground = state.range(0) == 1;
    BenchHome home;
    UserNotificationCenter center;
    center.setWritesInBackground(inBackground);
    std::vector<double> calls;
    {
        const DiskLoad load(home.dir.path());
        int turn = 0;
        for (auto _ : state) {
            const QString format = (++turn % 2) ? QStringLiteral("%@ (tarde)") : QStringLiteral("%@ (atrasado)");
            const auto start = std::chrono::steady_clock::now();
            center.setLateTitleFormat(format);
            const double ms = msSince(start);
            calls.push_back(ms);
            state.SetIterationTime(ms / 1000);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        center.setWritesInBackground(false);
    }
    report(state, calls);
}
BENCHMARK(BM_NotificationSettingUnderDiskLoad)->Arg(0)->Arg(1)->Iterations(bench::iterations(20))->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    installBenchTexts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

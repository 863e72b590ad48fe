/*
 * Fixtures and helpers that put process-wide state under a test's control and run or time its
 * work. The clock, the COFRELO_HOME variable and the shared preference suites belong to the whole
 * process, so the two scoped classes change them when made and undo it when destroyed. The
 * child-process helpers build on each other: failureWhereItMayMount names the running test,
 * failureInChild starts it again, and childEnvironment supplies the variables. The rate helpers
 * either write the cached table directly or drive a real fetch against a local server.
 */
#include "Support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>

#include "Language/ExchangeRateService.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/CivilDate.h"
#include "Platform/Clock.h"
#include "Platform/Preferences.h"
#include "Services/Import/Validation/ImportSlices.h"
#include "Support/LocalHttpServer.h"

namespace testing_support {

PinnedClock::PinnedClock(Date now, const QString& timeZone)
{
    Clock::pin(now);
    Clock::pinTimeZone(timeZone);
}

// The zone goes back to the default, not to the one pinned before, so these objects must not
// overlap: the end of one releases the pin of another still alive.
PinnedClock::~PinnedClock()
{
    Clock::unpin();
    Clock::pinTimeZone(QString::fromLatin1(defaultTimeZone));
}

// Plain arithmetic with no zone involved: 2026-06-15 18:00 is day 20619, and 20619 * 86400 + 18 *
// 3600 gives 1781546400, the value of defaultNowUnix.
Date utcDate(int year, int month, int day, int hour, int minute, int second)
{
    const double days = double(CivilDate::daysFrom(year, month, day));
    return Date::fromTimeIntervalSince1970(days * 86400.0 + hour * 3600.0 + minute * 60.0 + second);
}

// The calendar's result is dereferenced unchecked, so the reading given must be one that exists in
// that zone.
Date mexicoCity(int year, int month, int day, int hour, int minute, int second)
{
    return *Calendar(QStringLiteral("America/Mexico_City")).date(year, month, day, hour, minute, second);
}

TempHome::TempHome()
    : m_previous(qgetenv("COFRELO_HOME"))
{
    // The variable must point at the new folder before the reset, so that suites opened from here
    // on land inside it.
    qputenv("COFRELO_HOME", m_dir.path().toUtf8());
    PreferenceSuite::resetShared();
}

TempHome::~TempHome()
{
    // The suites are let go while the folder still exists: m_dir removes it only after this body
    // ends.
    PreferenceSuite::resetShared();
    qputenv("COFRELO_HOME", m_previous);
}

QProcessEnvironment childEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), Clock::timeZoneId());
    return env;
}

QString failureInChild(const QString& test, const QProcessEnvironment& environment, const QStringList& under)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QStringList command = under;
    command << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_filter=") + test
            << QStringLiteral("--gtest_also_run_disabled_tests");
    // The arguments are taken by reference, so they are read after takeFirst has removed the
    // program. With `under` as { unshare, --mount }, unshare is the program and this executable is
    // its second argument.
    child.start(command.takeFirst(), command);
    const bool ended = child.waitForFinished(60000);
    if (!ended) {
        child.kill();
        // Waits for the killed child to end, so that what it printed can still be read below.
        child.waitForFinished(5000);
    }
    const QString output = QString::fromLocal8Bit(child.readAll());
    // A filter that matches no test passes too: the one test must have run.
    if (ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && output.contains(QStringLiteral("[  PASSED  ] 1 test.")))
        return {};
    return (ended ? QString() : QStringLiteral("(did not end) ")) + output;
}

QString failureWhereItMayMount()
{
    static const char* const inside = "COFRELO_TEST_OWN_NAMESPACES";
    // Set only in the child started below. A test that still cannot mount there stops here instead
    // of starting children without end.
    if (qEnvironmentVariableIsSet(inside))
        return QStringLiteral("a tmpfs cannot be mounted, even with namespaces of the test's own");
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = childEnvironment();
    environment.insert(QString::fromLatin1(inside), QStringLiteral("1"));
    return failureInChild(QStringLiteral("%1.%2").arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name())), environment,
        { QStringLiteral("unshare"), QStringLiteral("--map-root-user"), QStringLiteral("--mount") });
}

QString fixturePath(const QString& relative)
{
    return QStringLiteral(COFRELO_TEST_FIXTURES "/") + relative;
}

QString machineTempPath()
{
    // The run points TMPDIR at its own folder, so QDir::tempPath() serves only when this variable
    // is unset or empty.
    const QString kept = qEnvironmentVariable("COFRELO_TEST_MACHINE_TMPDIR");
    return kept.isEmpty() ? QDir::tempPath() : kept;
}

void cacheExchangeRates(const QVariantMap& rates, Date fetched)
{
    QVariantMap times;
    for (auto it = rates.cbegin(); it != rates.cend(); ++it)
        times.insert(it.key(), fetched.timeIntervalSince1970());
    PreferenceSuite& standard = PreferenceSuite::standard();
    standard.setValue(QStringLiteral("cached_exchange_rates"), rates);
    standard.setValue(QStringLiteral("exchange_rates_fetch_times"), times);
    standard.setValue(QStringLiteral("last_exchange_rates_update"), fetched.timeIntervalSince1970());
}

bool fetchRates(ExchangeRateService& rates, LocalHttpServer& server, const QByteArray& body)
{
    // A fetch under way (a new service's first) ends first.
    if (rates.isFetching()) {
        QSignalSpy running(&rates, &ExchangeRateService::fetchFinished);
        if (!running.wait(5000))
            return false;
    }
    // The reply and the address must be in place, and the spy connected, before the sync starts.
    server.setReply(QStringLiteral("/v6/latest/USD"), 200, body);
    rates.settings().setExchangeRatesBaseAddress(server.baseAddress());
    QSignalSpy finished(&rates, &ExchangeRateService::fetchFinished);
    rates.syncRatesIfNeeded(true);
    return finished.wait(5000) && finished.first().first().toBool();
}

bool serveUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        serveDueEvents();
    // Asked once more, since the last events served may have fulfilled it just as the time ran
    // out.
    return done();
}

bool leavesTextsAsTheyWere(const QStringList& texts, const std::function<void()>& read)
{
    std::vector<const QChar*> before;
    before.reserve(size_t(texts.size()));
    for (const QString& text : texts)
        before.push_back(text.constData());
    // Joined before the comparison, so the texts are not read here while the other thread works. A
    // text counts as untouched when its characters still lie at the same address.
    std::thread(read).join();
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (texts[i].constData() != before[size_t(i)])
            return false;
    return true;
}

ImportCrew& importCrew()
{
    // Built at the first call and kept until the program exits.
    static ImportCrew crew;
    return crew;
}

double growthFactor(int small, int large, const std::function<void(int)>& work, double bound)
{
    // The thread's own processor time: other programs running meanwhile do not count.
    const auto timed = [&work](int size) {
        timespec from {};
        timespec to {};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &from);
        work(size);
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &to);
        // The nanosecond part may be negative and the seconds make up for it: from 1.9 s to 2.1 s
        // is 1e9 - 8e8 = 2e8 ns.
        return double(to.tv_sec - from.tv_sec) * 1e9 + double(to.tv_nsec - from.tv_nsec);
    };
    // A warm-up whose time is dropped, so first-run costs do not count against the small size.
    timed(small);
    double shortestSmall = std::numeric_limits<double>::infinity();
    double shortestLarge = shortestSmall;
    // Both sizes in turn, so that they meet the machine alike.
    for (int round = 0; round < 8; ++round) {
        for (int run = 0; run < 3; ++run)
            shortestSmall = std::min(shortestSmall, timed(small));
        shortestLarge = std::min(shortestLarge, timed(large));
        // At least two rounds run. With a bound of 4, 1 ms for small and 3 ms for large stop after
        // the second and return 3; work that stays over the bound goes through all eight.
        if (round > 0 && shortestLarge < bound * shortestSmall)
            break;
    }
    return shortestLarge / shortestSmall;
}

} // namespace testing_support

#include "Support/TestEnvironment.h"

#include <algorithm>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "Platform/Calendar.h"
#include "Platform/CivilDate.h"
#include "Platform/Clock.h"
#include "Platform/Preferences.h"

namespace testing_support {

PinnedClock::PinnedClock(Date now, const QString& timeZone)
{
    Clock::pin(now);
    Clock::pinTimeZone(timeZone);
}

PinnedClock::~PinnedClock()
{
    Clock::unpin();
    Clock::pinTimeZone(QString::fromLatin1(defaultTimeZone));
}

Date utcDate(int year, int month, int day, int hour, int minute, int second)
{
    const double days = double(CivilDate::daysFrom(year, month, day));
    return Date::fromTimeIntervalSince1970(days * 86400.0 + hour * 3600.0 + minute * 60.0 + second);
}

Date mexicoCity(int year, int month, int day, int hour, int minute, int second)
{
    return *Calendar(QStringLiteral("America/Mexico_City")).date(year, month, day, hour, minute, second);
}

TempHome::TempHome()
    : m_previous(qgetenv("COFRELO_HOME"))
{
    qputenv("COFRELO_HOME", m_dir.path().toUtf8());
    PreferenceSuite::resetShared();
}

TempHome::~TempHome()
{
    PreferenceSuite::resetShared();
    qputenv("COFRELO_HOME", m_previous);
}

QString fixturePath(const QString& relative)
{
    return QStringLiteral(COFRELO_TEST_FIXTURES "/") + relative;
}

bool serveUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        serveDueEvents();
    return done();
}

double growthFactor(int small, int large, const std::function<void(int)>& work, double bound)
{
    const auto timed = [&work](int size) {
        QElapsedTimer timer;
        timer.start();
        work(size);
        return double(timer.nsecsElapsed());
    };
    timed(small);
    double shortest = timed(small);
    for (int run = 1; run < 9; ++run)
        shortest = std::min(shortest, timed(small));
    double factor = timed(large) / shortest;
    for (int run = 1; run < 3 && factor >= bound; ++run)
        factor = std::min(factor, timed(large) / shortest);
    return factor;
}

} // namespace testing_support

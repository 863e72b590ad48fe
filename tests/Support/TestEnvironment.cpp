#include "Support/TestEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>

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
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace testing_support

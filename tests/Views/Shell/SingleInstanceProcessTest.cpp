#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include "Platform/SingleInstance.h"
#include "Support/ChildUnderLimit.h"
#include "Support/TestEnvironment.h"

namespace {

QProcessEnvironment appEnvironment(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("COFRELO_HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

QString appPath()
{
    return QStringLiteral(COFRELO_BINARY_DIR) + QStringLiteral("/src/cofrelo");
}

} // namespace

// Two real app processes on one data folder: the second hands its link to the first and
// exits; the first opens it.
TEST(SingleInstanceProcess, SecondLaunchHandsItsLinkToTheRunningApp)
{
    testing_support::TempHome home;
    QProcess first;
    first.setProcessEnvironment(appEnvironment(home.path()));
    first.start(appPath(), {});
    ASSERT_TRUE(first.waitForStarted(10000));

    const QString name = SingleInstance::defaultServerName();
    const bool listening = QTest::qWaitFor([&] {
        QLocalSocket probe;
        probe.connectToServer(name);
        const bool ok = probe.waitForConnected(100);
        probe.abort();
        return ok;
    }, 30000);
    ASSERT_TRUE(listening) << first.readAllStandardError().toStdString();

    QByteArray log;
    auto waitForLog = [&](const QByteArray& text) {
        return QTest::qWaitFor([&] {
            log += first.readAllStandardError();
            return log.contains(text);
        }, 10000);
    };

    QProcess second;
    second.setProcessEnvironment(appEnvironment(home.path()));
    second.start(appPath(), { QStringLiteral("cofrelo://objectives") });
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(waitForLog("Opened link cofrelo://objectives")) << log.toStdString();

    QProcess third;
    third.setProcessEnvironment(appEnvironment(home.path()));
    third.start(appPath(), { QStringLiteral("cofrelo://account?id=' OR 1=1 --") });
    ASSERT_TRUE(third.waitForFinished(30000));
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_TRUE(waitForLog("Link ignored")) << log.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();
    if (!first.waitForFinished(5000)) {
        first.kill();
        first.waitForFinished(5000);
    }
}

// Under a tight address-space limit the app says so in one line and ends, at once.
TEST(SingleInstanceProcess, AStartUnderATightMemoryLimitEndsWithOneLine)
{
#ifdef COFRELO_ADDRESS_SANITIZER
    GTEST_SKIP() << "an address-space limit does not mix with the address sanitizer";
#else
    for (const rlim_t mib : { 300, 1000 }) {
        SCOPED_TRACE(mib);
        testing_support::TempHome home;
        QProcess app;
        app.setProcessEnvironment(appEnvironment(home.path()));
        const rlim_t limit = mib << 20;
        app.setChildProcessModifier([limit] {
            const rlimit room { limit, limit };
            setrlimit(RLIMIT_AS, &room);
        });
        app.start(appPath(), {});
        const bool finished = app.waitForFinished(20000);
        if (!finished) {
            app.kill();
            app.waitForFinished();
        }
        ASSERT_TRUE(finished) << "still running under the limit";
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app.exitCode(), 1);
        const QStringList lines = QString::fromUtf8(app.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(lines[0].startsWith(QLatin1String("cofrelo: not enough memory"))) << lines[0].toStdString();
    }
#endif
}

#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppPaths.h"
#include "Platform/SingleInstance.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Support/ChildUnderLimit.h"
#include "Support/TestEnvironment.h"

namespace {

QProcessEnvironment appEnvironment(const QString& home)
{
    QProcessEnvironment env = testing_support::childEnvironment();
    env.insert(QStringLiteral("COFRELO_HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

QString appPath()
{
    return QStringLiteral(COFRELO_BINARY_DIR) + QStringLiteral("/src/cofrelo");
}

// One start of the app over `home` under an address-space limit of `limit` bytes: it ends by
// itself at once, or runs until every tab is built and a moment after (ended here then).
struct CappedStart {
    bool ran = false;
    bool exitedNormally = false;
    int exitCode = -1;
    // Its error output without the start's trace lines.
    QStringList lines;
};

CappedStart startUnder(const QString& home, rlim_t limit)
{
    QProcess app;
    QProcessEnvironment env = appEnvironment(home);
    env.insert(QStringLiteral("COFRELO_STARTUP_TRACE"), QStringLiteral("1"));
    app.setProcessEnvironment(env);
    app.setChildProcessModifier([limit] {
        const rlimit room { limit, limit };
        setrlimit(RLIMIT_AS, &room);
    });
    app.start(appPath(), {});
    QByteArray errors;
    const bool built = QTest::qWaitFor([&] {
        errors += app.readAllStandardError();
        return app.state() == QProcess::NotRunning || errors.contains("cofrelo-startup tabs-built");
    }, 90000);
    CappedStart start;
    // What runs after the tabs are built (the reminders' plan, the alerts' check) has its moment.
    start.ran = built && app.state() == QProcess::Running && !app.waitForFinished(3000);
    if (start.ran) {
        app.kill();
        app.waitForFinished(10000);
    } else if (app.state() != QProcess::NotRunning) {
        app.kill();
        app.waitForFinished(10000);
    } else {
        start.exitedNormally = app.exitStatus() == QProcess::NormalExit;
        start.exitCode = app.exitCode();
    }
    errors += app.readAllStandardError();
    for (const QString& line : QString::fromUtf8(errors).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.startsWith(QLatin1String("cofrelo-startup ")))
            start.lines.append(line);
    return start;
}

// The address space the start's check asks for over `home`, from its line under a limit it refuses.
[[maybe_unused]] rlim_t checkedBytes(const QString& home)
{
    const CappedStart refused = startUnder(home, rlim_t(300) << 20);
    const QRegularExpression needs(QStringLiteral("it needs about (\\d+) MiB"));
    const QRegularExpressionMatch match = needs.match(refused.lines.value(0));
    EXPECT_TRUE(match.hasMatch()) << refused.lines.join(QLatin1Char('\n')).toStdString();
    return rlim_t(match.captured(1).toULongLong()) << 20;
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

// Under limits from just under to just over what the start's check asks for, over an empty store
// and one of 100,000 movements, the app ends at once with its one line or starts and runs with
// its store read: it is never ended by a signal, and the check counts what the store needs.
TEST(SingleInstanceProcess, StartsUnderLimitsAroundItsCheckEndWithTheLineOrRunWholly)
{
#ifdef COFRELO_ADDRESS_SANITIZER
    GTEST_SKIP() << "an address-space limit does not mix with the address sanitizer";
#else
    for (const int movements : { 0, 100000 }) {
        SCOPED_TRACE(movements);
        testing_support::TempHome home;
        {
            ModelConfiguration config;
            config.filePath = home.path() + QStringLiteral("/AppGroup/") + QLatin1String(AppPaths::appGroupIdentifier) + QLatin1Char('/')
                + FinanceContainerProvider::storeFileName();
            StoreError error;
            auto container = ModelContainer::open(FinanceContainerProvider::schema(), config, &error);
            ASSERT_TRUE(container) << error.toString().toStdString();
            ModelContext& context = container->mainContext();
            auto* account = context.insert(new FinanceAccount(QStringLiteral("Cuenta"), AccountType::cash, 100));
            account->isDefault = true;
            for (int i = 0; i < movements; ++i)
                context.insert(new FinanceTransaction(QStringLiteral("Movimiento %1").arg(i), 1 + i % 300, Date(700000000.0 + i * 60.0),
                    TransactionType::expense, nullptr, account));
            ASSERT_TRUE(context.save());
        }
        const rlim_t checked = checkedBytes(home.path());
        ASSERT_GT(checked, rlim_t(1000) << 20);
        constexpr rlim_t mib = 1 << 20;
        for (const rlim_t limit : { checked - 64 * mib, checked - 4 * mib, checked + 16 * mib }) {
            SCOPED_TRACE(limit / mib);
            const CappedStart start = startUnder(home.path(), limit);
            const std::string said = start.lines.join(QLatin1Char('\n')).toStdString();
            if (limit < checked) {
                ASSERT_FALSE(start.ran) << "started under the limit its check refuses";
                EXPECT_TRUE(start.exitedNormally) << said;
                EXPECT_EQ(start.exitCode, 1);
                ASSERT_EQ(start.lines.size(), 1) << said;
                EXPECT_TRUE(start.lines[0].startsWith(QLatin1String("cofrelo: not enough memory"))) << said;
                continue;
            }
            EXPECT_TRUE(start.ran) << "ended by itself: " << (start.exitedNormally ? "status " + std::to_string(start.exitCode) : "a signal") << "\n"
                                   << said;
            for (const QString& line : start.lines)
                EXPECT_FALSE(line.contains(QLatin1String("bad_alloc")) || line.contains(QLatin1String("out of memory"))
                    || line.contains(QLatin1String("not enough memory")))
                    << "ran short of what the check let it start with: " << line.toStdString();
        }
    }
#endif
}

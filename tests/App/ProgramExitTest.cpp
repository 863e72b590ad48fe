#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "Support/TestEnvironment.h"

namespace {

// A program whose services end among the statics at exit leaves on its own, at once and
// without a fault. Freed memory is overwritten, so that a service that reaches a static
// already gone fails every time instead of now and then.
TEST(ProgramExit, ServicesEndingAmongTheStaticsLeaveCleanly)
{
    for (int run = 0; run < 3; ++run) {
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        QProcess program;
        QProcessEnvironment env = testing_support::childEnvironment();
        env.insert(QStringLiteral("COFRELO_HOME"), home.path());
        env.insert(QStringLiteral("MALLOC_PERTURB_"), QStringLiteral("165"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + home.path() + QStringLiteral("/no-bus"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(COFRELO_STATIC_SERVICES_PROGRAM));
        ASSERT_TRUE(program.waitForStarted(10000));
        const bool ended = program.waitForFinished(60000);
        if (!ended) {
            program.kill();
            program.waitForFinished(5000);
        }
        ASSERT_TRUE(ended) << "still running a minute after main returned";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    }
}

} // namespace

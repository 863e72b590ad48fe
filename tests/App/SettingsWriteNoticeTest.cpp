/*
 * Puts one preference suite through two obstacles to its writes, a read-only folder and a lock
 * file held elsewhere, and checks the text shown by a notice built over that suite. In each round
 * a value is set, serveUntil waits for the text to appear, the obstacle goes and the text must
 * empty again. Fresh suites opened on the same path then show that the values reached the file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>

#include "App/SettingsWriteNotice.h"
#include "Platform/Preferences.h"
#include "Support/Faults.h"
#include "Support/TestEnvironment.h"

// Settings that cannot reach their file are still applied, and the person is told where they
// wait: the folder that cannot be written, or the file another process keeps locked; the
// notice goes once they are written.
TEST(SettingsWriteNotice, TellsWhereChangedSettingsWaitUntilTheyAreWritten)
{
    testing_support::TempHome home;
    const QString folder = home.path() + QStringLiteral("/prefs");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/suite.json");
    PreferenceSuite suite(path);
    suite.setValue(QStringLiteral("theme"), QStringLiteral("#34C759"));
    SettingsWriteNotice notice({ &suite });
    EXPECT_TRUE(notice.text().isEmpty());
    {
        testing_support::ReadOnlyFolder readOnly(folder);
        // Where the folder cannot be mounted read-only the test ends here, before the lock round
        // too, and passes only if failureWhereItMayMount returns an empty string.
        if (!readOnly.mounted()) {
            EXPECT_EQ(testing_support::failureWhereItMayMount(), QString());
            return;
        }
        testing::internal::CaptureStderr();
        suite.setValue(QStringLiteral("theme"), QStringLiteral("#FF9500"));
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(testing_support::serveUntil([&] { return !notice.text().isEmpty(); }));
        EXPECT_TRUE(notice.text().startsWith(QStringLiteral("Tus ajustes no se pudieron guardar en ") + folder))
            << notice.text().toStdString();
        EXPECT_EQ(suite.stringValue(QStringLiteral("theme")), QStringLiteral("#FF9500"));
    }
    // The folder is writable again once the block has ended. Changing another key is enough to get
    // the waiting theme written too, as the fresh suite shows.
    suite.setValue(QStringLiteral("count"), 1);
    EXPECT_TRUE(testing_support::serveUntil([&] { return notice.text().isEmpty(); }));
    EXPECT_EQ(PreferenceSuite(path).stringValue(QStringLiteral("theme")), QStringLiteral("#FF9500"));

    testing_support::StoppedLockHolder holder({ path + QStringLiteral(".lock") });
    ASSERT_TRUE(holder.isHolding());
    testing::internal::CaptureStderr();
    suite.setValue(QStringLiteral("count"), 2);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(testing_support::serveUntil([&] { return !notice.text().isEmpty(); }));
    EXPECT_EQ(notice.text(), QStringLiteral("Tus ajustes esperan para guardarse: otro proceso de la app tiene bloqueado ") + path + QLatin1Char('.'));
    holder.release();
    // No value changes after the release, so this call is what asks for the waiting count to be
    // written.
    suite.synchronize();
    EXPECT_TRUE(testing_support::serveUntil([&] { return notice.text().isEmpty(); }));
    EXPECT_EQ(PreferenceSuite(path).integerValue(QStringLiteral("count")), 2);
}

#include <gtest/gtest.h>

#include <QDir>

#include <SQLiteCpp/Database.h>

#include "Support/ChildUnderLimit.h"
#include "Support/TestEnvironment.h"

namespace {

using testing_support::ChildRun;

constexpr int movements = 3000;

// Saves in a child process with `room` bytes of address space over what it holds just before
// the save (negative: no limit).
[[maybe_unused]] ChildRun saveInChild(const QString& home, qint64 room)
{
    QDir().mkpath(home);
    QStringList arguments { home, QString::number(movements) };
    if (room >= 0)
        arguments.append(QString::number(room));
    return testing_support::runUnderLimit(QStringLiteral(COFRELO_SAVE_PROGRAM), arguments, 0);
}

[[maybe_unused]] QString lineStarting(const ChildRun& run, const QString& prefix)
{
    for (const QString& line : run.lines)
        if (line.startsWith(prefix))
            return line;
    return {};
}

} // namespace

// A save of many new records that runs out of memory anywhere (before, during or right after
// its commit) and is retried with room enough leaves each movement once in the store and once
// in the context that saved it, also after another context's changes to them are merged.
TEST(SaveUnderMemoryLimit, ARetriedSaveStoresAndHoldsEachRecordOnce)
{
#if defined(COFRELO_ADDRESS_SANITIZER)
    GTEST_SKIP() << "an address-space limit does not mix with the sanitizer's shadow memory";
#else
    testing_support::TempHome home;
    const ChildRun unlimited = saveInChild(home.path() + QStringLiteral("/free"), -1);
    ASSERT_TRUE(unlimited.exitedNormally) << unlimited.errors.toStdString();
    ASSERT_GT(unlimited.peak, unlimited.base);
    const QString once = QStringLiteral("held %1 %1 %1").arg(movements);
    ASSERT_EQ(lineStarting(unlimited, QStringLiteral("held ")), once);

    // Steps of a page or so over the whole save, so that memory runs out at every stage of it,
    // the last allocations after the commit among them.
    const qint64 span = unlimited.peak - unlimited.base;
    const int steps = 40;
    int failedFirst = 0;
    for (int step = 0; step <= steps + 1; ++step) {
        const qint64 room = span * step / steps;
        const std::string at = "room " + std::to_string(room >> 10) + " KiB";
        const QString dir = home.path() + QStringLiteral("/at-%1").arg(step);
        const ChildRun run = saveInChild(dir, room);
        ASSERT_TRUE(run.exitedNormally) << at << ": " << run.errors.toStdString();
        const QString saved = lineStarting(run, QStringLiteral("saved "));
        ASSERT_TRUE(saved.startsWith(QLatin1String("saved 1 1")) || saved.startsWith(QLatin1String("saved 0 1")))
            << at << ": " << saved.toStdString() << "\n" << run.errors.toStdString();
        if (saved.startsWith(QLatin1String("saved 0"))) {
            ++failedFirst;
            EXPECT_TRUE(saved.contains(QLatin1String("bad_alloc")) || saved.contains(QLatin1String("out of memory")))
                << at << ": " << saved.toStdString();
        }
        EXPECT_EQ(lineStarting(run, QStringLiteral("held ")), once) << at << ", " << saved.toStdString();

        SQLite::Database db((dir + QStringLiteral("/Cofrelo.sqlite")).toStdString(), SQLite::OPEN_READONLY);
        EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok") << at;
        EXPECT_EQ(db.execAndGet("SELECT count(*) FROM FinanceTransaction").getInt(), movements) << at << ", " << saved.toStdString();
        EXPECT_EQ(db.execAndGet("SELECT count(DISTINCT id) FROM FinanceTransaction").getInt(), movements) << at;
        EXPECT_EQ(db.execAndGet("SELECT count(*) FROM FinanceAccount").getInt(), 1) << at;
    }
    EXPECT_GT(failedFirst, 0) << "no limit was low enough to run out of memory";
#endif
}

#include <gtest/gtest.h>

#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "Support/ChildUnderLimit.h"

namespace {

using testing_support::ChildRun;

// A bank file of `rows` movements.
QString writeMovements(const QTemporaryDir& dir, int rows)
{
    const QString path = dir.filePath(QStringLiteral("movimientos-%1.csv").arg(rows));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray text = "Fecha,Concepto,Monto\n";
    text.reserve(qsizetype(rows) * 40);
    for (int i = 0; i < rows; ++i)
        text += QByteArray::number(1 + i % 28) + '/' + QByteArray::number(1 + i / 28 % 12) + "/2023,Compra en tienda " + QByteArray::number(i % 997)
            + ",-" + QByteArray::number(1 + i % 5000) + '.' + QByteArray::number(10 + i % 90) + '\n';
    file.write(text);
    return path;
}

ChildRun importInChild(const QString& path, rlim_t limit)
{
    return testing_support::runUnderLimit(QStringLiteral(COFRELO_IMPORT_PROGRAM), { path }, limit);
}

// Under limits at `shares` of the way from what the program holds before reading to its peak,
// the read ends normally with every movement or with the clear out-of-memory error, wherever
// memory ran out (decoding, splitting rows, the validating threads or starting them and setting
// them up, hashing).
void expectMovementsOrOutOfMemory(int rows, const std::vector<double>& shares)
{
    QTemporaryDir dir;
    const QString path = writeMovements(dir, rows);
    const ChildRun unlimited = importInChild(path, 0);
    ASSERT_TRUE(unlimited.exitedNormally) << unlimited.errors.toStdString();
    ASSERT_EQ(unlimited.outcome, QStringLiteral("read %1").arg(rows)) << unlimited.errors.toStdString();
    ASSERT_GT(unlimited.peak, unlimited.base);
    const double span = double(unlimited.peak - unlimited.base);
    int refused = 0;
    for (const double share : shares) {
        const rlim_t limit = rlim_t(double(unlimited.base) + share * span);
        const std::string at = "limit " + std::to_string(limit >> 20) + " MiB (" + std::to_string(limit) + ")";
        const ChildRun run = importInChild(path, limit);
        ASSERT_TRUE(run.exitedNormally) << at << ": " << run.errors.toStdString();
        EXPECT_EQ(run.exitCode, 0) << at << ": " << run.errors.toStdString();
        if (run.outcome == QStringLiteral("read %1").arg(rows))
            continue;
        ++refused;
        EXPECT_EQ(run.outcome,
            QStringLiteral("error\tNo hay memoria suficiente para leer este archivo. Cierra otras aplicaciones e inténtalo de nuevo. Tus datos no se modificaron."))
            << at << "\n" << run.errors.toStdString();
    }
    EXPECT_GT(refused, 0) << "no limit was low enough to run out of memory";
}

// `steps` limits evenly from a tenth of the way to past the peak, and two far below it: the
// peak of a run on a busy machine holds more threads' heaps than the reading needs.
[[maybe_unused]] void expectMovementsOrOutOfMemory(int rows, int steps)
{
    std::vector<double> shares { 0.02, 0.05 };
    for (int step = 1; step <= steps; ++step)
        shares.push_back(step / double(steps - 2));
    expectMovementsOrOutOfMemory(rows, shares);
}

} // namespace

TEST(ImportUnderMemoryLimit, ReadsEveryMovementOrSaysMemoryRanOut)
{
#if defined(COFRELO_ADDRESS_SANITIZER)
    GTEST_SKIP() << "an address-space limit does not mix with the sanitizer's shadow memory";
#else
    expectMovementsOrOutOfMemory(40000, 12);
#endif
}

// A longer file read in as many slices as there are processors, with limits close together
// below the peak, where the slices' threads start with little room left and set themselves up.
// Most of the peak is the threads' stacks and heaps, which a busy machine makes larger, so the
// lowest limits sit well under what one thread needs for the rows.
TEST(ImportUnderMemoryLimit, ReadsInSlicesOrSaysMemoryRanOutWhereTheThreadsStart)
{
#if defined(COFRELO_ADDRESS_SANITIZER)
    GTEST_SKIP() << "an address-space limit does not mix with the sanitizer's shadow memory";
#else
    expectMovementsOrOutOfMemory(200000, { 0.05, 0.15, 0.8, 0.86, 0.9, 0.93, 0.96, 0.98, 1.0, 1.1 });
#endif
}

// The movements written under limits from a little to a lot of room above what the program
// holds once the file is read: every run ends normally, with every movement stored or with the
// clear out-of-memory error and none stored.
TEST(ImportUnderMemoryLimit, WritesEveryMovementOrSaysMemoryRanOut)
{
#if defined(COFRELO_ADDRESS_SANITIZER)
    GTEST_SKIP() << "an address-space limit does not mix with the sanitizer's shadow memory";
#else
    constexpr int rows = 20000;
    QTemporaryDir dir;
    const QString path = writeMovements(dir, rows);
    const auto writeInChild = [&](rlim_t limit, int run) {
        return testing_support::runUnderLimit(QStringLiteral(COFRELO_IMPORT_PROGRAM),
            { path, dir.filePath(QStringLiteral("store%1.sqlite").arg(run)) }, limit, true);
    };
    const QString everything = QStringLiteral("wrote %1\tstored %1").arg(rows);
    const ChildRun unlimited = writeInChild(0, 0);
    ASSERT_TRUE(unlimited.exitedNormally) << unlimited.errors.toStdString();
    ASSERT_EQ(unlimited.outcome, everything) << unlimited.errors.toStdString();
    int refused = 0;
    int run = 0;
    for (const rlim_t room : { 2, 8, 16, 32, 64, 2048 }) {
        const rlim_t limit = rlim_t(unlimited.base) + (room << 20);
        const std::string at = "room " + std::to_string(room) + " MiB";
        const ChildRun limited = writeInChild(limit, ++run);
        ASSERT_TRUE(limited.exitedNormally) << at << ": " << limited.errors.toStdString();
        EXPECT_EQ(limited.exitCode, 0) << at << ": " << limited.errors.toStdString();
        if (limited.outcome == everything)
            continue;
        ++refused;
        EXPECT_EQ(limited.outcome,
            QStringLiteral("error\tNo hay memoria suficiente para guardar los datos importados. Cierra otras aplicaciones e inténtalo de "
                           "nuevo. No se importó nada.\tstored 0"))
            << at << "\n" << limited.errors.toStdString();
    }
    EXPECT_GT(refused, 0) << "no limit was low enough to run out of memory";
#endif
}

// The same for a million rows (about a minute): run with --gtest_also_run_disabled_tests.
TEST(ImportUnderMemoryLimit, DISABLED_AMillionRowsReadOrSayMemoryRanOut)
{
#if defined(COFRELO_ADDRESS_SANITIZER)
    GTEST_SKIP() << "an address-space limit does not mix with the sanitizer's shadow memory";
#else
    expectMovementsOrOutOfMemory(1000000, 12);
#endif
}

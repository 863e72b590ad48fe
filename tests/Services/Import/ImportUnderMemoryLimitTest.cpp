#include <gtest/gtest.h>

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

// Under limits from just above what the program holds before reading to past its peak, the
// read ends normally with every movement or with the clear out-of-memory error, wherever memory
// ran out (decoding, splitting rows, the validating threads or starting them, hashing).
void expectMovementsOrOutOfMemory(int rows, int steps)
{
    QTemporaryDir dir;
    const QString path = writeMovements(dir, rows);
    const ChildRun unlimited = importInChild(path, 0);
    ASSERT_TRUE(unlimited.exitedNormally) << unlimited.errors.toStdString();
    ASSERT_EQ(unlimited.outcome, QStringLiteral("read %1").arg(rows)) << unlimited.errors.toStdString();
    ASSERT_GT(unlimited.peak, unlimited.base);
    const double span = double(unlimited.peak - unlimited.base);
    int refused = 0;
    for (int step = 1; step <= steps; ++step) {
        const rlim_t limit = rlim_t(double(unlimited.base) + step / double(steps - 2) * span);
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

} // namespace

TEST(ImportUnderMemoryLimit, ReadsEveryMovementOrSaysMemoryRanOut)
{
#if defined(COFRELO_ADDRESS_SANITIZER)
    GTEST_SKIP() << "an address-space limit does not mix with the sanitizer's shadow memory";
#else
    expectMovementsOrOutOfMemory(40000, 12);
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

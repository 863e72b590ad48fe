#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QDir>
#include <QProcess>

#include <SQLiteCpp/Database.h>

#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Support/TestEnvironment.h"
#include "Sync/SyncPayloadStore.h"

#if defined(__SANITIZE_ADDRESS__)
#define COFRELO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COFRELO_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

// One run of the restore program: how it ended and what it said.
struct ChildRun {
    bool exitedNormally = false;
    int exitCode = -1;
    QString outcome;
    qint64 base = 0;
    qint64 peak = 0;
    QString errors;
};

// Restores `backup` over the store in `home` in a child process whose address space is limited
// to `limit` bytes (0: no limit).
[[maybe_unused]] ChildRun restoreInChild(const QString& backup, const QString& home, rlim_t limit, bool decodeOnly = false)
{
    QProcess child;
    child.setProgram(QStringLiteral(COFRELO_RESTORE_PROGRAM));
    child.setArguments(decodeOnly ? QStringList { QStringLiteral("--decode"), backup } : QStringList { backup, home });
    if (limit > 0)
        child.setChildProcessModifier([limit] {
            const rlimit room { limit, limit };
            setrlimit(RLIMIT_AS, &room);
        });
    child.start();
    ChildRun run;
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        run.errors = QStringLiteral("did not finish within two minutes");
        return run;
    }
    run.exitedNormally = child.exitStatus() == QProcess::NormalExit;
    run.exitCode = child.exitCode();
    run.errors = QString::fromUtf8(child.readAllStandardError());
    for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("base ")))
            run.base = line.mid(5).toLongLong();
        else if (line.startsWith(QLatin1String("peak ")))
            run.peak = line.mid(5).toLongLong();
        else
            run.outcome = line;
    }
    return run;
}

class RestoreUnderMemoryLimit : public ::testing::Test {
protected:
    static constexpr int movements = 20000;

    RestoreUnderMemoryLimit()
    {
        SyncPayload p;
        AccountDTO a;
        a.id = QUuid::createUuid();
        a.name = QStringLiteral("Del respaldo");
        a.typeRaw = QStringLiteral("Tarjeta de Débito");
        p.accounts = { a };
        p.categories = { CategoryDTO { QUuid::createUuid(), QStringLiteral("Comida"), QStringLiteral("Gasto"), QStringLiteral("#FF9F0A"),
            QStringLiteral("cart") } };
        p.budgets = { BudgetDTO { QUuid::createUuid(), 3000, p.categories[0].id, QStringLiteral("#FF9F0A"), QStringLiteral("cart") } };
        for (int i = 0; i < movements; ++i) {
            TransactionDTO t;
            t.id = QUuid::createUuid();
            t.title = QStringLiteral("Súper %1").arg(i % 97);
            t.totalAmount = 10 + i % 500;
            t.date = Date(700000000.0 + i * 3600.0);
            t.typeRaw = QStringLiteral("Gasto");
            t.accountId = a.id;
            t.categoryId = p.categories[0].id;
            p.transactions.append(t);
        }
        backup = home.path() + QStringLiteral("/respaldo.json");
        EXPECT_TRUE(SyncPayloadStore::writeBackupFile(p, backup));
    }

    // A fresh folder whose store holds one account and two movements.
    QString storeHome(int n) const
    {
        const QString dir = home.path() + QStringLiteral("/home-%1").arg(n);
        QDir().mkpath(dir);
        auto container = ModelContainer::open(FinanceContainerProvider::schema(),
            ModelConfiguration { QStringLiteral("before"), dir + QStringLiteral("/Cofrelo.sqlite") });
        EXPECT_TRUE(container);
        ModelContext& c = container->mainContext();
        auto* account = c.insert(new FinanceAccount(QStringLiteral("Vieja"), AccountType::cash, 100));
        c.insert(new FinanceTransaction(QStringLiteral("Uno"), 1, Date(700000000.0), TransactionType::expense, nullptr, account));
        c.insert(new FinanceTransaction(QStringLiteral("Dos"), 2, Date(700003600.0), TransactionType::expense, nullptr, account));
        EXPECT_TRUE(c.save());
        return dir;
    }

    // The store file is whole and holds either its old rows or every row of the backup.
    static void expectWholeStore(const QString& dir, bool restored, const std::string& at)
    {
        SQLite::Database db((dir + QStringLiteral("/Cofrelo.sqlite")).toStdString(), SQLite::OPEN_READONLY);
        EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok") << at;
        const std::string names = db.execAndGet("SELECT group_concat(name, ',') FROM FinanceAccount").getString();
        const int rows = db.execAndGet("SELECT count(*) FROM FinanceTransaction").getInt();
        if (restored) {
            EXPECT_EQ(names, "Del respaldo") << at;
            EXPECT_EQ(rows, movements) << at;
            EXPECT_EQ(db.execAndGet("SELECT count(*) FROM Budget").getInt(), 1) << at;
        } else {
            EXPECT_EQ(names, "Vieja") << at;
            EXPECT_EQ(rows, 2) << at;
        }
    }

    testing_support::TempHome home;
    QString backup;
};

} // namespace

// Below what the restore needs, it ends normally and says that memory ran out, wherever that
// happened (reading the file, building the records, saving, or starting the restore's thread),
// and the store keeps its rows; with room enough, every row of the backup is there.
TEST_F(RestoreUnderMemoryLimit, EndsWithTheRestoreOrAClearErrorAndAWholeStore)
{
#if defined(COFRELO_ADDRESS_SANITIZER)
    GTEST_SKIP() << "an address-space limit does not mix with the sanitizer's shadow memory";
#else
    const QString unlimitedHome = storeHome(0);
    const ChildRun unlimited = restoreInChild(backup, unlimitedHome, 0);
    ASSERT_TRUE(unlimited.exitedNormally) << unlimited.errors.toStdString();
    ASSERT_EQ(unlimited.outcome, QStringLiteral("restored")) << unlimited.errors.toStdString();
    expectWholeStore(unlimitedHome, true, "no limit");
    ASSERT_GT(unlimited.peak, unlimited.base);

    // Limits from just above what the program holds before it reads the file to its peak.
    const double span = double(unlimited.peak - unlimited.base);
    int refused = 0;
    int n = 1;
    for (const double share : { 0.02, 0.1, 0.2, 0.3, 0.4, 0.55, 1.1 }) {
        const rlim_t limit = rlim_t(double(unlimited.base) + share * span);
        const std::string at = "limit " + std::to_string(limit >> 20) + " MiB (" + std::to_string(limit) + ")";
        const QString dir = storeHome(n++);
        const ChildRun run = restoreInChild(backup, dir, limit);
        ASSERT_TRUE(run.exitedNormally) << at << ": " << run.errors.toStdString();
        EXPECT_EQ(run.exitCode, 0) << at << ": " << run.errors.toStdString();
        const bool restored = run.outcome == QLatin1String("restored");
        if (!restored) {
            ++refused;
            const QStringList parts = run.outcome.split(QLatin1Char('\t'));
            ASSERT_EQ(parts.size(), 3) << at << ": " << run.outcome.toStdString() << "\n" << run.errors.toStdString();
            EXPECT_EQ(parts[0], QStringLiteral("refused")) << at;
            EXPECT_TRUE(parts[2].contains(QStringLiteral("No hay memoria suficiente"))) << at << ": " << run.outcome.toStdString();
            EXPECT_TRUE(parts[2].endsWith(QStringLiteral("Tus datos no se modificaron."))) << at;
        }
        expectWholeStore(dir, restored, at + ", " + run.outcome.toStdString() + "\n" + run.errors.toStdString());
        if (share > 1) {
            EXPECT_TRUE(restored) << at << ": " << run.outcome.toStdString();
        }
    }
    EXPECT_GT(refused, 0) << "no limit was low enough to run out of memory";
#endif
}

// Decoding a whole backup under a limit gives its records or a decode error that says memory ran
// out, wherever it ran out; it never ends the process.
TEST_F(RestoreUnderMemoryLimit, DecodingEndsWithTheRecordsOrAnOutOfMemoryDecodeError)
{
#if defined(COFRELO_ADDRESS_SANITIZER)
    GTEST_SKIP() << "an address-space limit does not mix with the sanitizer's shadow memory";
#else
    const ChildRun unlimited = restoreInChild(backup, QString(), 0, true);
    ASSERT_TRUE(unlimited.exitedNormally) << unlimited.errors.toStdString();
    ASSERT_EQ(unlimited.outcome, QStringLiteral("decoded %1").arg(movements)) << unlimited.errors.toStdString();
    ASSERT_GT(unlimited.peak, unlimited.base);
    const double span = double(unlimited.peak - unlimited.base);
    int refused = 0;
    for (int step = 1; step <= 24; ++step) {
        const rlim_t limit = rlim_t(double(unlimited.base) + step / 20.0 * span);
        const std::string at = "limit " + std::to_string(limit >> 20) + " MiB (" + std::to_string(limit) + ")";
        const ChildRun run = restoreInChild(backup, QString(), limit, true);
        ASSERT_TRUE(run.exitedNormally) << at << ": " << run.errors.toStdString();
        EXPECT_EQ(run.exitCode, 0) << at << ": " << run.errors.toStdString();
        if (run.outcome == QStringLiteral("decoded %1").arg(movements))
            continue;
        ++refused;
        EXPECT_TRUE(run.outcome.startsWith(QLatin1String("error\t")) && run.outcome.contains(QLatin1String("not enough memory")))
            << at << ": " << run.outcome.toStdString() << "\n" << run.errors.toStdString();
    }
    EXPECT_GT(refused, 0) << "no limit was low enough to run out of memory";
#endif
}

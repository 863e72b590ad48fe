#include <gtest/gtest.h>

#include <algorithm>

#include <sys/resource.h>

#include <QDir>
#include <QRegularExpression>

#include <SQLiteCpp/Database.h>

#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Support/ChildUnderLimit.h"
#include "Support/TestEnvironment.h"
#include "Sync/SyncPayloadStore.h"

namespace {

using testing_support::ChildRun;

// Restores `backup` over the store in `home` in a child process whose address space is limited
// to `limit` bytes (0: no limit). The program lifts the limit only to report what it shows.
ChildRun restoreInChild(const QString& backup, const QString& home, rlim_t limit, bool decodeOnly = false)
{
    return testing_support::runUnderLimit(QStringLiteral(COFRELO_RESTORE_PROGRAM),
        decodeOnly ? QStringList { QStringLiteral("--decode"), backup } : QStringList { backup, home }, limit, !decodeOnly);
}

class RestoreUnderMemoryLimit : public ::testing::Test {
protected:
    explicit RestoreUnderMemoryLimit(int count = 20000)
        : movements(count)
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
    void expectWholeStore(const QString& dir, bool restored, const std::string& at) const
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

    // Restores under limits at `shares` of the way from what the program holds before reading
    // the file to its peak without a limit. Each ends normally: restored and shown (or told
    // as not shown yet), or refused as out of memory; the store is whole, old or new.
    // Returns how many were refused.
    int restoreUnderLimits(std::initializer_list<double> shares)
    {
        const QString unlimitedHome = storeHome(0);
        const ChildRun unlimited = restoreInChild(backup, unlimitedHome, 0);
        EXPECT_TRUE(unlimited.exitedNormally) << unlimited.errors.toStdString();
        EXPECT_EQ(unlimited.outcome, QStringLiteral("restored")) << unlimited.errors.toStdString();
        expectWholeStore(unlimitedHome, true, "no limit");
        EXPECT_GT(unlimited.peak, unlimited.base);
        const QString everyMovement = QStringLiteral("shown Del respaldo\t%1").arg(movements);
        EXPECT_TRUE(unlimited.lines.contains(everyMovement)) << unlimited.lines.join(QLatin1Char('\n')).toStdString();

        const double span = double(unlimited.peak - unlimited.base);
        int refused = 0;
        int n = 1;
        // The address space's peak moves between runs of the same restore by whole malloc arenas
        // (64 MiB each, made as threads first allocate at the same time), so a limit meant to be
        // above the peak keeps two arenas of room over it.
        constexpr double arenaRoom = 2.0 * 64 * 1024 * 1024;
        for (const double share : shares) {
            const double over = share > 1 ? std::max((share - 1) * span, arenaRoom) : 0;
            const rlim_t limit = share > 1 ? rlim_t(double(unlimited.peak) + over) : rlim_t(double(unlimited.base) + share * span);
            const std::string at = "limit " + std::to_string(limit >> 20) + " MiB (" + std::to_string(limit) + ")";
            const QString dir = storeHome(n++);
            const ChildRun run = restoreInChild(backup, dir, limit);
            EXPECT_TRUE(run.exitedNormally) << at << ": " << run.errors.toStdString();
            if (!run.exitedNormally)
                continue;
            EXPECT_EQ(run.exitCode, 0) << at << ": " << run.errors.toStdString();
            const bool restored = run.outcome == QLatin1String("restored");
            const bool notShown = run.outcome.startsWith(QLatin1String("restored, not shown\t"));
            const QString held = run.lines.value(run.lines.indexOf(QRegularExpression(QStringLiteral("held .*"))));
            const std::string trace = at + ": " + run.lines.join(QLatin1Char('\n')).toStdString();
            if (restored) {
                // Told as restored: the screens' context holds the backup's data, not the old.
                EXPECT_TRUE(run.lines.contains(everyMovement)) << trace;
                EXPECT_EQ(held, QStringLiteral("held Del respaldo\t%1\t0").arg(movements)) << trace;
            } else if (notShown) {
                EXPECT_TRUE(run.outcome.contains(QStringLiteral("no hay memoria suficiente para mostrarlos"))) << at;
                // Not shown means nothing listed, never part of the backup beside part of the old
                // data; once there is room the context reads the backup whole on its own.
                EXPECT_TRUE(held == QStringLiteral("held \t0\t1") || held == QStringLiteral("held Del respaldo\t%1\t0").arg(movements)) << trace;
                EXPECT_TRUE(run.lines.contains(everyMovement)) << trace;
            } else {
                EXPECT_TRUE(run.lines.contains(QStringLiteral("shown Vieja\t2"))) << trace;
                ++refused;
                const QStringList parts = run.outcome.split(QLatin1Char('\t'));
                EXPECT_EQ(parts.size(), 3) << at << ": " << run.outcome.toStdString() << "\n" << run.errors.toStdString();
                EXPECT_EQ(parts.value(0), QStringLiteral("refused")) << at;
                EXPECT_TRUE(parts.value(2).contains(QStringLiteral("No hay memoria suficiente"))) << at << ": " << run.outcome.toStdString();
                EXPECT_TRUE(parts.value(2).endsWith(QStringLiteral("Tus datos no se modificaron."))) << at;
            }
            expectWholeStore(dir, restored || notShown, at + ", " + run.outcome.toStdString() + "\n" + run.errors.toStdString());
            if (share > 1) {
                EXPECT_TRUE(restored) << at << ": " << run.outcome.toStdString();
            }
        }
        return refused;
    }

    const int movements;
    testing_support::TempHome home;
    QString backup;
};

// A backup five times larger, whose identifiers fill sets large enough that growing one runs
// out of memory while the restore checks them.
class LargeRestoreUnderMemoryLimit : public RestoreUnderMemoryLimit {
protected:
    LargeRestoreUnderMemoryLimit()
        : RestoreUnderMemoryLimit(100000)
    {
    }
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
    EXPECT_GT(restoreUnderLimits({ 0.02, 0.1, 0.2, 0.3, 0.4, 0.55, 0.7, 0.85, 0.95, 1.1 }), 0)
        << "no limit was low enough to run out of memory";
#endif
}

// The same for 100,000 movements, with limits close together where growing the set of checked
// identifiers runs out (about a third of the way), where the restore lands but the app's
// context has no room to read it again (about two thirds), and just above, where the context
// reads it but a thread the follow-ups start (the watch link's) has no room to set itself up.
TEST_F(LargeRestoreUnderMemoryLimit, EndsWithTheRestoreOrAClearErrorAndAWholeStore)
{
#if defined(COFRELO_ADDRESS_SANITIZER)
    GTEST_SKIP() << "an address-space limit does not mix with the sanitizer's shadow memory";
#else
    EXPECT_GT(restoreUnderLimits({ 0.352, 0.354, 0.356, 0.358, 0.62, 0.64, 0.66, 0.675, 0.68, 0.683, 0.686, 0.69, 0.7, 1.1 }), 0)
        << "no limit was low enough to run out of memory";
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

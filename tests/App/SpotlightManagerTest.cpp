/*
 * Checks how accounts and objectives get into the search index, leave it and come back after the
 * index file is lost. Entries are written through the manager, one by one or by a full run over a
 * model context, and read back either from the manager or through a separate handle on the same
 * index file. Full runs are counted, so a test can tell a run that was throttled or refused from
 * one that took place. Writes may still be pending when a call returns, so tests call
 * waitForWrites before they damage the file or count on its contents.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include <SQLiteCpp/SQLiteCpp.h>

#include "App/SpotlightManager.h"
#include "Engine/StoreFixture.h"
#include "Models/FinanceObjective.h"
#include "Platform/AppSettings.h"
#include "Platform/SearchableIndex.h"
#include "Platform/SlowDisk.h"
#include "Platform/Text.h"
#include "Support/TestEnvironment.h"

namespace {

// The manager and the index handle lead to the same stored entries: tests write through the first
// and use the second to see what is really there, or to plant entries the manager did not make.
class SpotlightTest : public StoreTest {
protected:
    // The index is the test program's: each test starts and leaves it empty.
    SpotlightTest()
    {
        spotlight.deleteAllItems();
        // The deletion has to be finished before the test body starts, or it could still be
        // pending when the first entries are checked.
        spotlight.waitForWrites();
        // With the flag cleared, the first full run of each test purges the old domains again,
        // whatever an earlier test left in the settings.
        settings.setSpotlightLegacyPurgeV2Done(false);
    }
    ~SpotlightTest() override
    {
        spotlight.deleteAllItems();
        spotlight.waitForWrites();
    }

    // The objective is inserted in the context but not saved. Tests that go on to a full run save
    // first; indexing a single objective works on the object itself.
    FinanceObjective* objective(const QString& title, double target, double saved)
    {
        return ctx().insert(new FinanceObjective(title, target, saved, QStringLiteral("target"), QStringLiteral("#007AFF"), at(2026, 1, 1),
            std::nullopt, QStringLiteral("MXN")));
    }

    SpotlightManager& spotlight = search;
    SearchableIndex index = SearchableIndex::defaultIndex();
};

TEST_F(SpotlightTest, AccountsEnterAsEntitiesAndHiddenOnesLeave)
{
    auto* payroll = account(QStringLiteral("Nómina"), AccountType::debit);
    payroll->icon = QStringLiteral("🏦");
    auto* hidden = account(QStringLiteral("Guardadito"), AccountType::cash);
    hidden->isHidden = true;
    spotlight.indexAccount(*hidden);
    EXPECT_FALSE(spotlight.isAccountIndexed(hidden->id));
    // The bulk call passes over the hidden account, so one entry results from the two given.
    spotlight.indexAllAccounts({ payroll, hidden });
    EXPECT_EQ(spotlight.indexedAccountCount(), 1);

    // The query has neither the capital nor the accent of the title, so the search must ignore
    // both.
    const auto hits = index.search(QStringLiteral("nomina"));
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].uniqueIdentifier, Text::uuidString(payroll->id));
    EXPECT_EQ(hits[0].entityType, SpotlightManager::accountEntityType);
    EXPECT_EQ(hits[0].subtitle, AccountType(AccountType::debit).localizedName());
    EXPECT_EQ(hits[0].iconName, QStringLiteral("🏦"));
    EXPECT_EQ(hits[0].keywords, (QStringList { QStringLiteral("Nómina"), QStringLiteral("Cofrelo"), QStringLiteral("Cuenta"), QStringLiteral("Finanzas") }));
    EXPECT_TRUE(hits[0].link.startsWith(QLatin1String("cofrelo://")));
    // Neither word is in the title: the entry is found through its keywords, and both words have
    // to match the same entry.
    EXPECT_EQ(index.search(QStringLiteral("cofrelo finanzas")).size(), 1);

    // Hidden later: only indexing it one by one takes it out.
    payroll->isHidden = true;
    spotlight.indexAllAccounts({ payroll });
    EXPECT_TRUE(spotlight.isAccountIndexed(payroll->id));
    spotlight.indexAccount(*payroll);
    EXPECT_FALSE(spotlight.isAccountIndexed(payroll->id));
}

TEST_F(SpotlightTest, ObjectivesShowWhatIsLeftInWholeAmounts)
{
    struct Case {
        double target, saved;
        const char* remaining;
        const char* whole;
    };
    // Amounts are cut to whole units, not rounded: 5000 - 1250.75 = 3749.25 gives $3749, and
    // 1999.99 gives $1999. Saving more than the target, 6000 of 5000, leaves $0 and not a negative
    // amount.
    for (const Case& c : { Case { 5000, 1250.75, "$3749", "$5000" }, Case { 5000, 6000, "$0", "$5000" }, Case { 1999.99, 0, "$1999", "$1999" } }) {
        auto* o = objective(QStringLiteral("Viaje"), c.target, c.saved);
        spotlight.indexObjective(*o);
        EXPECT_EQ(spotlight.indexedObjectiveSubtitle(o->id),
            QStringLiteral("Faltan %1 • Meta: %2 (MXN)").arg(QString::fromUtf8(c.remaining), QString::fromUtf8(c.whole)));
        spotlight.deindexObjective(o->id);
        EXPECT_FALSE(spotlight.isObjectiveIndexed(o->id));
    }
}

TEST_F(SpotlightTest, TheFullRunIndexesEverythingPurgesOldDomainsOnceAndIsThrottled)
{
    // Planted straight through the index, under a domain the manager no longer uses, so that the
    // first full run has something to purge.
    ASSERT_TRUE(index.indexItems({ { QStringLiteral("old-1"), SpotlightManager::legacyDomains[0], QString(), QStringLiteral("Vieja"), {}, {}, {}, {} } }));
    auto* payroll = account(QStringLiteral("Nómina"), AccountType::debit);
    auto* goal = objective(QStringLiteral("Viaje"), 5000, 100);
    ASSERT_TRUE(ctx().save());

    spotlight.indexAllData(ctx());
    EXPECT_EQ(spotlight.fullRunCount(), 1);
    EXPECT_TRUE(spotlight.isAccountIndexed(payroll->id));
    EXPECT_TRUE(spotlight.isObjectiveIndexed(goal->id));
    EXPECT_TRUE(index.search(QStringLiteral("vieja")).isEmpty());
    EXPECT_TRUE(settings.spotlightLegacyPurgeV2Done());

    // Taking the objective out makes the throttle visible in the index as well: it stays out while
    // runs are skipped and returns with the forced one.
    spotlight.deindexObjective(goal->id);
    Clock::advance(599);
    spotlight.indexAllData(ctx());
    EXPECT_EQ(spotlight.fullRunCount(), 1) << "within 600 s nothing happens";
    EXPECT_FALSE(spotlight.isObjectiveIndexed(goal->id));
    // The second argument forces the run although only 599 of the 600 s have passed.
    spotlight.indexAllData(ctx(), true);
    EXPECT_EQ(spotlight.fullRunCount(), 2);
    EXPECT_TRUE(spotlight.isObjectiveIndexed(goal->id));

    // Once the purge has worked, old entries are never looked for again.
    ASSERT_TRUE(index.indexItems({ { QStringLiteral("old-2"), SpotlightManager::legacyDomains[3], QString(), QStringLiteral("Antigua"), {}, {}, {}, {} } }));
    // 600 s after the forced run the limit no longer holds, so exactly 600 is enough where 599 was
    // not.
    Clock::advance(600);
    spotlight.indexAllData(ctx());
    EXPECT_EQ(spotlight.fullRunCount(), 3);
    // This run was a full one, yet the entry planted under an old domain survives, because the
    // settings already record the purge as done.
    EXPECT_EQ(index.search(QStringLiteral("antigua")).size(), 1);
}

// A context behind the store lists nothing: a full run then leaves the index as it is, and
// the run after the context has read the store again indexes what it holds.
TEST_F(SpotlightTest, AFullRunOverAContextBehindTheStoreLeavesTheIndexAlone)
{
    auto* payroll = account(QStringLiteral("Nómina"), AccountType::debit);
    ASSERT_TRUE(ctx().save());
    spotlight.indexAllData(ctx());
    ASSERT_EQ(spotlight.fullRunCount(), 1);
    QUuid savingsId;
    {
        auto writer = container->makeContext();
        // Only the id leaves the block; the later checks need nothing else from the account the
        // other context saved.
        savingsId = writer->insert(new FinanceAccount(QStringLiteral("Ahorro"), AccountType::cash))->id;
        ASSERT_TRUE(writer->save());
    }
    // The merge of the other context's save is made to fail before its first row. Serving events
    // then lets this context try it, which leaves it behind the store.
    ModelContext::failNextMergeAfterRows(0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(ctx().isBehindStore());
    // Even a forced run is refused here and not counted. The entry for the first account must
    // survive, since a run over an empty listing could otherwise wipe the index.
    spotlight.indexAllData(ctx(), true);
    EXPECT_EQ(spotlight.fullRunCount(), 1);
    EXPECT_TRUE(spotlight.isAccountIndexed(payroll->id));
    EXPECT_FALSE(spotlight.isAccountIndexed(savingsId));

    // -1 switches the failure off, so the refresh can succeed. It has to come before the next run,
    // which would be refused again while the context is behind.
    ModelContext::failNextMergeAfterRows(-1);
    ASSERT_TRUE(ctx().refreshIfStoreChanged());
    spotlight.indexAllData(ctx(), true);
    EXPECT_EQ(spotlight.fullRunCount(), 2);
    EXPECT_TRUE(spotlight.isAccountIndexed(payroll->id));
    EXPECT_TRUE(spotlight.isAccountIndexed(savingsId));
}

// A damaged index is moved aside, logged and filled again from the store at the next full
// run, even one that would otherwise wait for its 600 s.
TEST_F(SpotlightTest, ADamagedIndexIsMovedAsideAndBuiltAgainFromTheStore)
{
    auto* payroll = account(QStringLiteral("Nómina"), AccountType::debit);
    auto* goal = objective(QStringLiteral("Viaje"), 5000, 100);
    ASSERT_TRUE(ctx().save());
    const QString path = index.path();

    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    // The lambda returns nothing because a failing ASSERT_TRUE leaves its function with a bare
    // return. Truncating drops the old contents, so the file holds just the given bytes.
    const auto writeFile = [&](const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    const Case cases[] = {
        { "random bytes",
            [&] {
                QByteArray bytes(16384, Qt::Uninitialized);
                // The bytes look random but are the same in every run: the first is 13 and the
                // second (7919 + 13) % 251 = 151.
                for (qsizetype i = 0; i < bytes.size(); ++i)
                    bytes[i] = char((i * 7919 + 13) % 251);
                writeFile(bytes);
            } },
        { "another schema",
            [&] {
                QFile::remove(path);
                // A sound SQLite file that opens normally: what is wrong is its table, which has
                // just an id and a name.
                SQLite::Database other(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
                other.exec("CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT)");
                other.exec("INSERT INTO items (name) VALUES ('x')");
            } },
        { "a database cut short",
            [&] {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                // With more than 8192 bytes, the half that is kept exceeds 4096. The 100-byte
                // SQLite header survives and the loss lies further on, unlike in the next case.
                ASSERT_GT(file.size(), 8192);
                ASSERT_TRUE(file.resize(file.size() / 2));
            } },
        { "the header torn off",
            [&] {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                // The SQLite header fills the first 100 bytes, so what remains no longer starts as
                // a database, although the rest of the data is intact.
                const QByteArray rest = file.readAll().mid(100);
                file.close();
                writeFile(rest);
            } },
        { "a folder",
            [&] {
                QFile::remove(path);
                // The inner folder keeps the one at the path from being empty, so a plain removal
                // would fail and it has to be moved aside whole.
                ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inner")));
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from a whole index, whatever the previous damage was. Being forced,
        // this run also takes place inside the 600 s, which then apply to the unforced run below.
        spotlight.indexAllData(ctx(), true);
        spotlight.waitForWrites();
        ASSERT_EQ(index.search(QStringLiteral("nomina")).size(), 1);
        const int runs = spotlight.fullRunCount();
        c.damage();

        testing::internal::CaptureStderr();
        // A search over a damaged index gives no hits instead of failing. It is also the first
        // access after the damage, made before the manager gets its turn.
        EXPECT_TRUE(index.search(QStringLiteral("nomina")).isEmpty());
        spotlight.indexAllData(ctx());
        spotlight.waitForWrites();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("Search index unreadable"), std::string::npos) << log;
        EXPECT_EQ(spotlight.fullRunCount(), runs + 1) << "within 600 s, only because the index was rebuilt";
        EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral(".damaged")));
        ASSERT_EQ(index.search(QStringLiteral("nomina")).size(), 1);
        EXPECT_EQ(index.search(QStringLiteral("nomina"))[0].uniqueIdentifier, Text::uuidString(payroll->id));
        EXPECT_TRUE(spotlight.isObjectiveIndexed(goal->id));
        // The handle made before the damage must still be able to write to the index that replaced
        // the damaged one.
        EXPECT_TRUE(index.indexItems({ SpotlightManager::objectiveItem(*goal) }));
    }
    // A whole index is left as it is.
    Clock::advance(1);
    const int runs = spotlight.fullRunCount();
    // One second after the last run and with nothing damaged, the throttle applies again and the
    // count stays put.
    spotlight.indexAllData(ctx());
    EXPECT_EQ(spotlight.fullRunCount(), runs);
}

// What another process can do to the index while the app runs, each leaving it empty or
// unreadable without this process having reset anything.
struct OtherProcessDamage {
    const char* name;
    std::function<void(const QString& path)> damage;
};

// Shared by several tests, hence the path as a parameter instead of a capture. Order matters at
// the front: one test takes the first entry and relies on it being the reset that leaves a new,
// empty index.
std::vector<OtherProcessDamage> otherProcessDamages()
{
    return {
        { "reset: moved aside and made again empty",
            [](const QString& path) {
                const QString fresh = path + QStringLiteral(".other");
                QFile::remove(fresh);
                // Clearing an index at an unused path creates a sound, empty one there, which is
                // then swapped in under the real name.
                ASSERT_TRUE(SearchableIndex(fresh).deleteAllItems());
                // QFile::rename does not overwrite an existing file, so what an earlier round
                // moved aside has to go first.
                QFile::remove(path + QStringLiteral(".damaged"));
                ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".damaged")));
                ASSERT_TRUE(QFile::rename(fresh, path));
            } },
        { "deleted", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); } },
        { "garbled in place",
            [](const QString& path) {
                // Opened without truncating, so the first 4096 bytes are overwritten while the
                // file stays the same one and keeps the rest of its contents.
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                file.write(QByteArray(4096, 'x'));
            } },
    };
}

// The next activation, within its 600 s, fills the index again.
TEST_F(SpotlightTest, AnIndexAnotherProcessResetOrDeletedIsFilledAgainAtTheNextActivation)
{
    auto* payroll = account(QStringLiteral("Nómina"), AccountType::debit);
    auto* goal = objective(QStringLiteral("Viaje"), 5000, 100);
    ASSERT_TRUE(ctx().save());
    // In the second pass an objective is written after the damage, so the index is no longer empty
    // when the run is asked for. The account is still missing from it, and the loss must be
    // noticed all the same.
    for (const bool writtenSince : { false, true }) {
        for (const OtherProcessDamage& c : otherProcessDamages()) {
            SCOPED_TRACE(std::string(c.name) + (writtenSince ? ", then one entry written" : ""));
            spotlight.indexAllData(ctx(), true);
            spotlight.waitForWrites();
            ASSERT_EQ(index.search(QStringLiteral("nomina")).size(), 1);
            const int runs = spotlight.fullRunCount();
            testing::internal::CaptureStderr();
            c.damage(index.path());
            if (writtenSince)
                spotlight.indexObjective(*goal);
            Clock::advance(1);
            // Not forced, and one second after the last full run: only noticing the loss can raise
            // the count.
            spotlight.indexAllData(ctx());
            spotlight.waitForWrites();
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(spotlight.fullRunCount(), runs + 1);
            const auto hits = index.search(QStringLiteral("nomina"));
            ASSERT_EQ(hits.size(), 1);
            EXPECT_EQ(hits[0].uniqueIdentifier, Text::uuidString(payroll->id));
            EXPECT_TRUE(spotlight.isObjectiveIndexed(goal->id));
        }
    }
}

// The running app notices at once, without an activation, and only once per loss.
TEST_F(SpotlightTest, TheRunningAppFillsAgainAnIndexLostToAnotherProcess)
{
    auto* payroll = account(QStringLiteral("Nómina"), AccountType::debit);
    auto* goal = objective(QStringLiteral("Viaje"), 5000, 100);
    ASSERT_TRUE(ctx().save());
    // The callback forces its run, because a loss can come well within the 600 s since the last
    // one.
    spotlight.followIndex([this] { spotlight.indexAllData(ctx(), true); });
    spotlight.indexAllData(ctx(), true);
    spotlight.waitForWrites();
    for (const OtherProcessDamage& c : otherProcessDamages()) {
        SCOPED_TRACE(c.name);
        // Earlier writes' notices have settled.
        testing_support::serveUntil([] { return false; }, 400);
        spotlight.waitForWrites();
        ASSERT_EQ(index.search(QStringLiteral("nomina")).size(), 1);
        const int runs = spotlight.fullRunCount();
        testing::internal::CaptureStderr();
        c.damage(index.path());
        // Nothing in this loop asks for a full run after the damage, so the count can only rise
        // through the callback. The wait gives up after 5000 ms.
        EXPECT_TRUE(testing_support::serveUntil([&] { return spotlight.fullRunCount() > runs; }, 5000));
        spotlight.waitForWrites();
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(index.search(QStringLiteral("nomina")).size(), 1);
        EXPECT_EQ(index.search(QStringLiteral("nomina"))[0].uniqueIdentifier, Text::uuidString(payroll->id));
        EXPECT_TRUE(spotlight.isObjectiveIndexed(goal->id));
    }
    // The app's own writes are no loss.
    const int runs = spotlight.fullRunCount();
    // These two writes change the followed file as well. Events are then served for a while, so
    // that a mistaken notice would have time to start a run.
    spotlight.indexObjective(*goal);
    spotlight.deindexAccount(payroll->id);
    testing_support::serveUntil([] { return false; }, 800);
    EXPECT_EQ(spotlight.fullRunCount(), runs);
}

// A manager that ends before the program does is followed no more: neither its index's file
// changing nor the loss its last write found reaches it.
TEST_F(SpotlightTest, AManagerGoneBeforeTheProgramHearsNothingMore)
{
    auto* goal = objective(QStringLiteral("Viaje"), 5000, 100);
    ASSERT_TRUE(ctx().save());
    // Watchers are counted as children of the application object, where one left behind by a
    // manager would still be found after the manager itself is gone.
    const auto watchers = [] { return QCoreApplication::instance()->findChildren<QFileSystemWatcher*>().size(); };
    const qsizetype watchersBefore = watchers();
    // Declared outside the block so that a call arriving after the manager has ended still has a
    // counter to raise.
    int reindexed = 0;
    {
        SpotlightManager shortLived { settings };
        shortLived.followIndex([&reindexed] { ++reindexed; });
        shortLived.indexAllData(ctx(), true);
        shortLived.waitForWrites();
        testing::internal::CaptureStderr();
        otherProcessDamages().front().damage(index.path());
        // Its next write finds the index replaced and asks for a full run.
        shortLived.indexObjective(*goal);
        // No events are served between this wait and the end of the block, so a request queued for
        // this thread would still be waiting when the manager goes.
        shortLived.waitForWrites();
    }
    EXPECT_EQ(watchers(), watchersBefore) << "its index's watcher outlived it";
    // The file changes again once it is gone.
    ASSERT_TRUE(QFile::remove(index.path()));
    // A late call, from the file's removal or from the earlier write, would arrive while events
    // are served here.
    testing_support::serveUntil([] { return false; }, 600);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(reindexed, 0);
}

// A save's entries never wait for the index's disk; the manager's own reads and the index
// another process reads see every entry once the writes are done, in the order they were made.
TEST_F(SpotlightTest, EntriesNeverWaitForTheIndexsDiskAndKeepTheirOrder)
{
    auto* payroll = account(QStringLiteral("Nómina"), AccountType::debit);
    auto* goal = objective(QStringLiteral("Viaje"), 5000, 100);
    ASSERT_TRUE(ctx().save());
    // Indexed and written before the disk is slowed, so that hiding the account later has a stored
    // entry to take out.
    spotlight.indexAccount(*payroll);
    spotlight.waitForWrites();
    {
        const testing_support::SlowDisk disk(150);
        QElapsedTimer caller;
        caller.start();
        spotlight.indexObjective(*goal);
        payroll->isHidden = true;
        spotlight.indexAccount(*payroll);
        spotlight.deindexObjective(goal->id);
        spotlight.indexObjective(*goal);
        // The limit equals the delay given to the slow disk, so waiting for even one slowed sync
        // would exceed it.
        EXPECT_LT(caller.elapsed(), 150) << "the caller's thread waited for the disk";
        // No sync ran on this thread, so the writing is done on another one.
        EXPECT_EQ(disk.syncsOnCreatingThread(), 0);
        EXPECT_FALSE(spotlight.isAccountIndexed(payroll->id));
        // The objective was indexed, taken out and indexed again. Had the last two changed places,
        // it would be missing here.
        EXPECT_TRUE(spotlight.isObjectiveIndexed(goal->id));
        // Guards the timing check: without a sync on the slowed disk, a quick return would prove
        // nothing.
        EXPECT_GT(disk.syncs(), 0);
    }
    // Read through the separate handle, which shows that the entries reached the file and not just
    // the manager's own view.
    EXPECT_TRUE(index.search(QStringLiteral("nomina")).isEmpty());
    ASSERT_EQ(index.search(QStringLiteral("viaje")).size(), 1);
}

} // namespace

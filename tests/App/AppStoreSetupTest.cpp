/*
 * Runs the start-up path of the app's store against real files in a temporary home: moving an
 * older store, aligning two preference suites, and opening the container directly or on a worker.
 * Plain text stands in for databases where only the files' places matter, and real SQLite stores
 * are used where records must be read back. The background tests start an open, then serve the
 * event loop until the callback has filled a local variable, because the result arrives through
 * that loop. A second SQLite connection or a file lock plays the part of another process at work.
 */
#include <gtest/gtest.h>

#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <SQLiteCpp/Database.h>

#include "App/AppStoreSetup.h"
#include "Engine/FinanceManager.h"
#include "Engine/FinanceBalances.h"
#include "Engine/Ledger/LedgerSnapshot.h"
#include "Models/FinanceTransaction.h"
#include "Models/FinanceAccount.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Platform/Preferences.h"
#include "Platform/Store/ModelContext.h"
#include "Sync/FinanceBackupManager.h"
#include "Support/TestEnvironment.h"

namespace {

// Makes the parent folders first, so a test can write into the group folder before anything else
// has created it. An existing file is replaced whole.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A fatal assertion in a helper leaves only the helper: the failure is recorded, but the
    // calling test runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that cannot be opened gives a marker text rather than empty bytes, so a comparison tells
// a missing file from an empty one and the failure message shows which it was.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// The order of the members matters, as each is initialised from those above it: the paths need the
// temporary home, and the name of the kept files needs the clock to be pinned already.
class StoreMoveTest : public ::testing::Test {
protected:
    testing_support::TempHome home;
    testing_support::PinnedClock clock;
    QString older = home.path() + QStringLiteral("/support/default.store");
    QString target = home.path() + QStringLiteral("/group/Cofrelo.sqlite");
    // Files moved out of the way carry the time in whole seconds. With the clock pinned, the name
    // worked out here is the one the move uses, also when a test calls it twice.
    QString kept = target + QStringLiteral(".before-move-") + QString::number(qint64(Clock::now().timeIntervalSince1970()));
    PreferenceSuite& prefs = PreferenceSuite::standard();
    // There is no group suite here, so the flag of a finished move is looked for in the standard
    // suite alone.
    AppSettings settings { prefs, nullptr };

    // An absent flag reads as an invalid QVariant, which does not equal true, so "never written"
    // and "written as false" both count as not set.
    bool flagSet() const { return prefs.value(QStringLiteral("HasMigratedToAppGroup")) == QVariant(true); }
    // Lists the working copies, named with ".moving", next to the target. Folders are included
    // too, so a half-made copy of either kind would show up. It must be empty after a success and
    // after a failure alike.
    QStringList leftovers() const
    {
        return QDir(QFileInfo(target).absolutePath()).entryList({ QStringLiteral("*.moving*") }, QDir::Files | QDir::Dirs);
    }
};

} // namespace

// The move copies: the older files stay, and what prevents a second move is the stored flag, not
// the presence of the target. That is why removing the target at the end brings nothing back.
TEST_F(StoreMoveTest, MovesTheStoreAndItsCompanionsOnce)
{
    writeFile(older, "old store");
    writeFile(older + "-shm", "old shm");
    writeFile(older + "-wal", "old wal");
    QDir().mkpath(QFileInfo(target).absolutePath());

    EXPECT_EQ(AppStoreSetup::moveOlderStoreIfNeeded(older, target, settings), AppStoreSetup::MoveOutcome::Moved);
    EXPECT_EQ(readFile(target), "old store");
    EXPECT_EQ(readFile(target + "-shm"), "old shm");
    EXPECT_EQ(readFile(target + "-wal"), "old wal");
    EXPECT_TRUE(flagSet());
    EXPECT_EQ(readFile(older), "old store") << "the older files are never deleted";
    EXPECT_TRUE(leftovers().isEmpty());

    // Once moved, never again, even with the target gone.
    QFile::remove(target);
    EXPECT_EQ(AppStoreSetup::moveOlderStoreIfNeeded(older, target, settings), AppStoreSetup::MoveOutcome::NotNeeded);
    EXPECT_FALSE(QFileInfo::exists(target));
}

// The older store has no "-shm" while the target has one, so replacing file by file would leave
// the widget's "-shm" beside the moved store. All three target files therefore have to go aside,
// whichever companions the older store has.
TEST_F(StoreMoveTest, FilesAlreadyAtTheTargetAreKeptAsideNeverDeletedNorMixedIn)
{
    // The widget made a store first; it left a "-shm" and a stale "-wal".
    writeFile(older, "old store");
    writeFile(older + "-wal", "old wal");
    writeFile(target, "widget store");
    writeFile(target + "-shm", "widget shm");
    // SQLite reads a "-wal" as pending changes to the database file of the same name, so one left
    // from another store could be applied to the moved data.
    writeFile(target + "-wal", "stale wal");

    EXPECT_EQ(AppStoreSetup::moveOlderStoreIfNeeded(older, target, settings), AppStoreSetup::MoveOutcome::Moved);
    EXPECT_EQ(readFile(target), "old store");
    EXPECT_EQ(readFile(target + "-wal"), "old wal");
    EXPECT_FALSE(QFileInfo::exists(target + "-shm")) << "a companion of another store must not stay next to the moved one";
    EXPECT_EQ(readFile(kept), "widget store");
    EXPECT_EQ(readFile(kept + "-shm"), "widget shm");
    EXPECT_EQ(readFile(kept + "-wal"), "stale wal");
    EXPECT_TRUE(flagSet());
}

// Here the target has a companion but no main file. A check for the main file alone would find
// nothing to set aside and leave the stale "-wal" next to the moved store.
TEST_F(StoreMoveTest, StaleWalAtTheTargetOfAStoreWithoutOne)
{
    writeFile(older, "old store");
    writeFile(target + "-wal", "stale wal");
    EXPECT_EQ(AppStoreSetup::moveOlderStoreIfNeeded(older, target, settings), AppStoreSetup::MoveOutcome::Moved);
    EXPECT_EQ(readFile(target), "old store");
    EXPECT_FALSE(QFileInfo::exists(target + "-wal"));
    EXPECT_EQ(readFile(kept + "-wal"), "stale wal");
}

// Two separate reasons lead to NotNeeded: there is no older store, or the flag is already set.
TEST_F(StoreMoveTest, NothingToMove)
{
    EXPECT_EQ(AppStoreSetup::moveOlderStoreIfNeeded(older, target, settings), AppStoreSetup::MoveOutcome::NotNeeded);
    // Without an older store the flag stays unwritten, so one that turns up later can still be
    // moved.
    EXPECT_FALSE(prefs.contains(QStringLiteral("HasMigratedToAppGroup")));

    writeFile(older, "old store");
    prefs.setValue(QStringLiteral("HasMigratedToAppGroup"), true);
    EXPECT_EQ(AppStoreSetup::moveOlderStoreIfNeeded(older, target, settings), AppStoreSetup::MoveOutcome::NotNeeded);
    EXPECT_FALSE(QFileInfo::exists(target));
}

// The copying has to be complete before the target is touched. A failure at the third file then
// costs only the working copies: the current store keeps its content, no kept file appears and the
// flag stays unset, which leaves the move open for the next start.
TEST_F(StoreMoveTest, FailureWhileCopyingLeavesEverythingAsItWas)
{
    writeFile(older, "old store");
    writeFile(older + "-shm", "old shm");
    QDir().mkpath(older + "-wal"); // cannot be copied as a file: the copy fails after two files
    writeFile(target, "current store");
    writeFile(target + "-wal", "current wal");

    EXPECT_EQ(AppStoreSetup::moveOlderStoreIfNeeded(older, target, settings), AppStoreSetup::MoveOutcome::Failed);
    EXPECT_FALSE(flagSet());
    EXPECT_EQ(readFile(target), "current store");
    EXPECT_EQ(readFile(target + "-wal"), "current wal");
    // The older "-shm" was copied before the failure, so finding none here shows that a partial
    // set is not put in place.
    EXPECT_FALSE(QFileInfo::exists(target + "-shm"));
    EXPECT_EQ(readFile(older), "old store");
    EXPECT_EQ(readFile(older + "-shm"), "old shm");
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(kept));

    // With the cause gone the next start moves it.
    QDir(older + "-wal").removeRecursively();
    // The failed attempt left nothing under the kept name, so the retry, at the same pinned
    // second, is free to use it for the current store.
    EXPECT_EQ(AppStoreSetup::moveOlderStoreIfNeeded(older, target, settings), AppStoreSetup::MoveOutcome::Moved);
    EXPECT_EQ(readFile(target), "old store");
    EXPECT_EQ(readFile(kept), "current store");
}

// This failure comes later than the one above: the copies are ready and the target's files are
// being set aside. The main file can be renamed, but the "-wal" meets a name already taken, so the
// step already done must be undone.
TEST_F(StoreMoveTest, FailureWhileSwappingPutsTheTargetBack)
{
    writeFile(older, "old store");
    writeFile(target, "current store");
    writeFile(target + "-wal", "current wal");
    writeFile(kept + "-wal", "in the way"); // the target's "-wal" cannot be kept aside

    EXPECT_EQ(AppStoreSetup::moveOlderStoreIfNeeded(older, target, settings), AppStoreSetup::MoveOutcome::Failed);
    EXPECT_FALSE(flagSet());
    EXPECT_EQ(readFile(target), "current store");
    EXPECT_EQ(readFile(target + "-wal"), "current wal");
    // The main file has gone back to its own name, so nothing remains under the kept one.
    EXPECT_FALSE(QFileInfo::exists(kept));
    // A file that already has the kept name is not overwritten, even though it is what makes the
    // move fail.
    EXPECT_EQ(readFile(kept + "-wal"), "in the way");
    EXPECT_TRUE(leftovers().isEmpty());
}

// Two suites, each in its own file, take the roles of the app's preferences and the app group's.
// Every case starts from empty suites, except the one that removes a single key to see it copied
// back.
TEST(AppStoreSetup, AlignsCurrencyAndLanguagePreferences)
{
    testing_support::TempHome home;
    PreferenceSuite standard(home.path() + "/standard.json");
    PreferenceSuite group(home.path() + "/group.json");
    AppSettings settings { standard, &group };
    // The same standard suite without a group, for the last case.
    AppSettings withoutGroup { standard, nullptr };
    auto reset = [&] {
        for (const auto& key : standard.keys())
            standard.remove(key);
        for (const auto& key : group.keys())
            group.remove(key);
    };

    // Nothing stored: automatic, the device currency in both suites, language "system".
    AppStoreSetup::alignPreferences(settings, QStringLiteral("MXN"), QStringLiteral("es"));
    EXPECT_EQ(standard.value("isCurrencyAutomatic"), QVariant(true));
    EXPECT_EQ(group.value("isCurrencyAutomatic"), QVariant(true));
    EXPECT_EQ(standard.value("baseCurrencyCode"), QVariant("MXN"));
    EXPECT_EQ(group.value("baseCurrencyCode"), QVariant("MXN"));
    EXPECT_EQ(standard.value("appSelectedLanguage"), QVariant("system"));
    EXPECT_EQ(group.value("appSelectedLanguage"), QVariant("system"));
    EXPECT_EQ(group.value("appEffectiveLanguage"), QVariant("es"));

    // A user who chose a currency: not automatic; a standard code fills an empty group.
    reset();
    // With no stored "isCurrencyAutomatic", the customised flag gives its value: customised true
    // becomes automatic false. The device's MXN must then not replace the chosen EUR, which is
    // copied to the group instead.
    standard.setValue("hasUserCustomizedCurrency", true);
    standard.setValue("baseCurrencyCode", "EUR");
    // A stored false is different from an absent key. Absent, as in the first case, makes the
    // language "system" in both suites; stored, it leaves "en" in place and the group without a
    // selected language.
    standard.setValue("hasUserCustomizedLanguage", false);
    standard.setValue("appSelectedLanguage", "en");
    AppStoreSetup::alignPreferences(settings, QStringLiteral("MXN"), QStringLiteral("en"));
    EXPECT_EQ(standard.value("isCurrencyAutomatic"), QVariant(false));
    EXPECT_EQ(group.value("isCurrencyAutomatic"), QVariant(false));
    EXPECT_EQ(group.value("baseCurrencyCode"), QVariant("EUR"));
    EXPECT_EQ(standard.value("appSelectedLanguage"), QVariant("en")) << "a stored false leaves the choice alone";
    EXPECT_FALSE(group.contains("appSelectedLanguage"));

    // Both present and different: both stay. Group only: copied back to standard.
    reset();
    // A stored Boolean false is kept as it is, so the device's EUR is not used for either suite.
    standard.setValue("isCurrencyAutomatic", false);
    standard.setValue("baseCurrencyCode", "MXN");
    group.setValue("baseCurrencyCode", "USD");
    AppStoreSetup::alignPreferences(settings, QStringLiteral("EUR"), QStringLiteral("es"));
    EXPECT_EQ(standard.value("baseCurrencyCode"), QVariant("MXN"));
    EXPECT_EQ(group.value("baseCurrencyCode"), QVariant("USD"));
    // With the standard code gone, the group's USD is the only one stored. It is taken before the
    // device's EUR.
    standard.remove("baseCurrencyCode");
    AppStoreSetup::alignPreferences(settings, QStringLiteral("EUR"), QStringLiteral("es"));
    EXPECT_EQ(standard.value("baseCurrencyCode"), QVariant("USD"));

    // A text under "isCurrencyAutomatic" is not a Boolean: the customised flag decides.
    reset();
    // If the text were converted, "false" would switch the automatic currency off. It is ignored
    // instead, and as no customised flag is stored the result is automatic, with the device's JPY.
    standard.setValue("isCurrencyAutomatic", "false");
    AppStoreSetup::alignPreferences(settings, QStringLiteral("JPY"), QStringLiteral("es"));
    EXPECT_EQ(standard.value("isCurrencyAutomatic"), QVariant(true));
    EXPECT_EQ(group.value("baseCurrencyCode"), QVariant("JPY"));

    // No app-group suite: nothing is written.
    reset();
    // The standard suite stays empty as well: the alignment is skipped as a whole, not only its
    // group half.
    AppStoreSetup::alignPreferences(withoutGroup, QStringLiteral("MXN"), QStringLiteral("es"));
    EXPECT_TRUE(standard.keys().isEmpty());
}

// Goes through the whole start twice, first with no store anywhere and then with only an older
// one, this time with real databases, so that the moved file has to open and give its record back.
TEST(AppStoreSetup, FreshInstallOpensALocalStoreAndMovedDataIsReadable)
{
    AppSettings settings;
    testing_support::TempHome home;
    auto fresh = AppStoreSetup::makeContainer(settings);
    ASSERT_NE(fresh.container, nullptr) << fresh.errorText.toStdString();
    EXPECT_TRUE(QFileInfo::exists(AppStoreSetup::storePath()));
    // Creating a store is not a move, so the flag stays unset and the second half of the test can
    // still move one.
    EXPECT_FALSE(PreferenceSuite::standard().contains("HasMigratedToAppGroup"));
    EXPECT_EQ(PreferenceSuite::standard().value("cloudKitStatusDetail"), QVariant(QString::fromUtf8(AppStoreSetup::localOnlyStatus)));
    // The container is closed before its file is removed, so that no open connection is left on
    // the path the moved store will take.
    fresh.container.reset();

    // An older store with a record is moved and opens with its data.
    QFile::remove(AppStoreSetup::storePath());
    {
        // The block ends the older container before the move starts, so its files are copied while
        // nobody is writing to them.
        ModelConfiguration config;
        config.filePath = AppStoreSetup::olderStorePath();
        auto older = ModelContainer::open(AppStoreSetup::schema(), config);
        ASSERT_NE(older, nullptr);
        auto* account = new FinanceAccount();
        account->name = QStringLiteral("Nómina");
        older->mainContext().insert(account);
        ASSERT_TRUE(older->mainContext().save());
    }
    PreferenceSuite::standard().setValue("enableCloudKitSync", false);
    auto moved = AppStoreSetup::makeContainer(settings);
    ASSERT_NE(moved.container, nullptr);
    EXPECT_EQ(PreferenceSuite::standard().value("HasMigratedToAppGroup"), QVariant(true));
    const auto accounts = moved.container->mainContext().fetch<FinanceAccount>();
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts.first()->name, QStringLiteral("Nómina"));
}

// An open that fails must not repair, replace or empty the file, since it may be all the user has.
// The error goes to the caller and, as a status, to the preferences.
TEST(AppStoreSetup, UnreadableStoreIsReportedAndLeftUntouched)
{
    AppSettings settings;
    testing_support::TempHome home;
    // The file must hold bytes of its own: SQLite takes an empty file for a new database and would
    // open it without an error.
    const QByteArray garbage = QByteArray("this is not a database, but it is the user's file ").repeated(200);
    writeFile(AppStoreSetup::storePath(), garbage);
    auto result = AppStoreSetup::makeContainer(settings);
    EXPECT_EQ(result.container, nullptr);
    EXPECT_TRUE(result.errorText.startsWith(QStringLiteral("Could not create ModelContainer: "))) << result.errorText.toStdString();
    EXPECT_EQ(result.storePath, AppStoreSetup::storePath());
    EXPECT_TRUE(PreferenceSuite::standard().stringValue("cloudKitStatusDetail").value_or(QString()).startsWith(QStringLiteral("Error: ")));
    EXPECT_EQ(readFile(AppStoreSetup::storePath()), garbage);
}

namespace {

// The app's store, holding one account ("Nómina"), closed again.
void saveOneAccount()
{
    ModelConfiguration config;
    config.filePath = AppStoreSetup::storePath();
    // The assertions leave only this helper, so the tests call it inside ASSERT_NO_FATAL_FAILURE
    // and do not go on without a store.
    auto saved = ModelContainer::open(AppStoreSetup::schema(), config);
    ASSERT_NE(saved, nullptr);
    saved->mainContext().insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 10));
    ASSERT_TRUE(saved->mainContext().save());
}

// Takes one receiver through the outcomes of a background open: a container this thread can use
// fully, no callback once the receiver is gone, and an error for an unreadable file.
TEST(AppStoreSetup, ABackgroundOpenHandsOverAReadContextOrItsErrorOnTheCallingThread)
{
    AppSettings settings;
    testing_support::TempHome home;
    ASSERT_NO_FATAL_FAILURE(saveOneAccount());
    QObject receiver;
    std::optional<AppStoreSetup::Result> opened;
    QThread* calledOn = nullptr;
    // The callback records its thread, because the context it receives is bound to one and must be
    // used on the receiver's.
    AppStoreSetup::makeContainerInBackground(&receiver, settings, [&](AppStoreSetup::Result result) {
        calledOn = QThread::currentThread();
        opened = std::move(result);
    });
    // The event loop has not run since the call, so a result already here would mean the store was
    // opened on this thread and held it up.
    EXPECT_FALSE(opened.has_value()) << "the store is opened on a worker";
    ASSERT_TRUE(testing_support::serveUntil([&] { return opened.has_value(); }, 10000));
    EXPECT_EQ(calledOn, QThread::currentThread());
    ASSERT_NE(opened->container, nullptr) << opened->errorText.toStdString();
    ModelContext& context = opened->container->mainContext();
    EXPECT_EQ(context.thread(), QThread::currentThread()) << "the main context is this thread's";
    const auto accounts = context.fetch<FinanceAccount>();
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts.first()->name, QStringLiteral("Nómina"));
    // An empty list could also come from a read that failed, so the error is checked apart from
    // the records.
    EXPECT_TRUE(context.readError().isNull());
    // The movements come grouped, read once on the worker.
    ASSERT_NE(opened->movementIndex, nullptr);
    // One rebuild means that the grouping done on the worker is the one handed over and that this
    // thread did not repeat it.
    EXPECT_EQ(opened->movementIndex->rebuilds(), 1);
    EXPECT_EQ(PreferenceSuite::standard().value("cloudKitStatusDetail"), QVariant(QString::fromUtf8(AppStoreSetup::localOnlyStatus)));
    // It writes and follows other writers here, as a context made on this thread does.
    context.setAutomaticRefreshInterval(50);
    context.insert(new FinanceAccount(QStringLiteral("Ahorro"), AccountType::cash, 5));
    ASSERT_TRUE(context.save());
    auto other = opened->container->makeContext();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->fetch<FinanceAccount>().size(), 2);
    other->insert(new FinanceAccount(QStringLiteral("Viajes"), AccountType::cash, 1));
    ASSERT_TRUE(other->save());
    // The third account, after "Nómina" and "Ahorro", was written by the other context. Nothing
    // here asks for a refresh, so it can appear only through the automatic one.
    EXPECT_TRUE(testing_support::serveUntil([&] { return context.fetch<FinanceAccount>().size() == 3; }));
    // Emptied so that a value seen later can come only from the next open that fills it.
    opened.reset();

    // A receiver gone before the hand-over gets nothing; the container closes all the same.
    auto gone = std::make_unique<QObject>();
    bool called = false;
    AppStoreSetup::makeContainerInBackground(gone.get(), settings, [&](AppStoreSetup::Result) { called = true; });
    // The receiver goes before the loop is served, so the result can no longer reach it.
    gone.reset();
    // The condition is never true, so the loop runs for the whole 300 ms and gives a late callback
    // time to show itself.
    testing_support::serveUntil([] { return false; }, 300);
    EXPECT_FALSE(called);

    // An unreadable file: the error comes back the same way, the file untouched.
    for (const char* suffix : { "", "-wal", "-shm" })
        QFile::remove(AppStoreSetup::storePath() + QLatin1String(suffix));
    const QByteArray garbage = QByteArray("not a database ").repeated(300);
    writeFile(AppStoreSetup::storePath(), garbage);
    AppStoreSetup::makeContainerInBackground(&receiver, settings, [&](AppStoreSetup::Result result) { opened = std::move(result); });
    ASSERT_TRUE(testing_support::serveUntil([&] { return opened.has_value(); }, 10000));
    EXPECT_EQ(opened->container, nullptr);
    EXPECT_EQ(opened->movementIndex, nullptr);
    EXPECT_TRUE(opened->errorText.startsWith(QStringLiteral("Could not create ModelContainer: "))) << opened->errorText.toStdString();
    EXPECT_TRUE(PreferenceSuite::standard().stringValue("cloudKitStatusDetail").value_or(QString()).startsWith(QStringLiteral("Error: ")));
    EXPECT_EQ(readFile(AppStoreSetup::storePath()), garbage);
}

// An export killed halfway leaves its hidden file in the backups folder: the app's start removes
// it, and leaves the file of an export still being written (its writer holds the lock), the
// backups and anything else there.
TEST(AppStoreSetup, TheAppsStartRemovesWhatDeadExportsLeft)
{
    AppSettings settings;
    testing_support::TempHome home;
    const QDir folder(FinanceBackupManager::backupFolder());
    const QString dead = folder.filePath(QStringLiteral(".export-Ab3dE9.partial"));
    const QString writing = folder.filePath(QStringLiteral(".export-Zx81Qw.partial"));
    // The files to keep differ from the dead one in one respect each: the first is locked, the
    // second is a finished backup, and the third shares the ".export-" beginning but not the
    // ".partial" ending. A removal by prefix alone would take the third.
    const QStringList kept { writing, folder.filePath(QStringLiteral("Cofrelo_Backup_Todo.json")), folder.filePath(QStringLiteral(".export-notes.txt")) };
    writeFile(dead, QByteArray("{\"accounts\": [").repeated(1000));
    for (const QString& path : kept)
        writeFile(path, "{}");
    // A flock belongs to the open file description, not to the process, so the app's own attempt
    // to lock the file through another descriptor is refused, just as it would be if another
    // process held it.
    const int held = ::open(QFile::encodeName(writing).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    QObject receiver;
    std::optional<AppStoreSetup::Result> opened;
    AppStoreSetup::makeContainerInBackground(&receiver, settings, [&](AppStoreSetup::Result result) { opened = std::move(result); });
    // The lock is held until the result has arrived. Released earlier, it would make this file
    // look like one left by a dead export.
    ASSERT_TRUE(testing_support::serveUntil([&] { return opened.has_value(); }, 10000));
    ::close(held);
    EXPECT_NE(opened->container, nullptr) << opened->errorText.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dead));
    for (const QString& path : kept)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

// Another writer at work on the store when the app launches (the intent host saving, an
// import elsewhere): the background open waits for it on the worker, so the context handed
// over has what the writer committed, and the screens' first saves on this thread do not wait.
TEST(AppStoreSetup, ABackgroundOpenWaitsForAWriterAtWorkAndReadsWhatItCommitted)
{
    AppSettings settings;
    testing_support::TempHome home;
    ASSERT_NO_FATAL_FAILURE(saveOneAccount());
    // Ends with its transaction, or commits what it wrote.
    for (const bool commits : { false, true }) {
        SCOPED_TRACE(commits ? "the writer commits" : "the writer rolls back");
        SQLite::Database holder(AppStoreSetup::storePath().toStdString(), SQLite::OPEN_READWRITE);
        // Takes the write lock at once, rather than at the first change, so the store is held
        // before the background open starts.
        holder.exec("BEGIN IMMEDIATE");
        holder.exec(R"(UPDATE "FinanceAccount" SET "name" = 'Viajes')");
        QObject receiver;
        std::optional<AppStoreSetup::Result> opened;
        AppStoreSetup::makeContainerInBackground(&receiver, settings, [&](AppStoreSetup::Result result) { opened = std::move(result); });
        // This wait is expected to run out: 400 ms pass with the lock held and no result. It must
        // come before the transaction ends, as afterwards the open is free to finish.
        testing_support::serveUntil([&] { return opened.has_value(); }, 400);
        EXPECT_FALSE(opened.has_value()) << "opened while another writer held the store";
        holder.exec(commits ? "COMMIT" : "ROLLBACK");
        ASSERT_TRUE(testing_support::serveUntil([&] { return opened.has_value(); }, 10000));
        ASSERT_NE(opened->container, nullptr) << opened->errorText.toStdString();
        ModelContext& context = opened->container->mainContext();
        const auto accounts = context.fetch<FinanceAccount>();
        ASSERT_EQ(accounts.size(), 1);
        // Reading "Nómina" after a commit would mean that the context was filled before the writer
        // had finished.
        EXPECT_EQ(accounts.first()->name, commits ? QStringLiteral("Viajes") : QStringLiteral("Nómina"));
        // Puts the store back to one account named "Nómina" for the next round, and shows that a
        // save on this thread goes through once the open is over.
        context.remove(accounts.first());
        context.insert(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 10));
        EXPECT_TRUE(context.save());
    }
}

// Preferences gone before a background open ends get no status, and others made later in their
// place are not taken for them.
TEST(AppStoreSetup, PreferencesGoneBeforeABackgroundOpenEndsAreNotWritten)
{
    testing_support::TempHome home;
    PreferenceSuite givenSuite(home.path() + "/given.json");
    PreferenceSuite laterSuite(home.path() + "/later.json");
    QObject receiver;
    bool done = false;
    // Room for one object with the alignment it needs. Placement new does not allocate, so the
    // destructors are called by hand, and the two lives must not overlap.
    alignas(AppSettings) unsigned char room[sizeof(AppSettings)];
    auto* given = new (room) AppSettings(givenSuite, nullptr);
    AppStoreSetup::makeContainerInBackground(&receiver, *given, [&](AppStoreSetup::Result) { done = true; });
    // Ends the first object before the loop is served, so the result cannot have been handed over
    // yet.
    given->~AppSettings();
    auto* later = new (room) AppSettings(laterSuite, nullptr);
    // The callback still comes, as the receiver is alive; only the writing of the status depends
    // on the preferences.
    ASSERT_TRUE(testing_support::serveUntil([&] { return done; }, 10000));
    // Looked for in the later suite, which would hold the status if the address alone had been
    // trusted.
    EXPECT_FALSE(later->contains(AppSettings::Key::cloudKitStatusDetail));
    later->~AppSettings();
}

} // namespace

namespace {

// A store an older version wrote without the movement indexes, while another writer holds it
// (a widget making them, an import in another process): the app opens it at once, reads
// every record and saves; the indexes are made once the writer lets go, and the reads
// through them give what every movement gives, the app's save included.
TEST(AppStoreSetup, AStoreWithoutItsIndexesOpensAtOnceAndGetsThemInTheBackground)
{
    AppSettings settings;
    testing_support::TempHome home;
    testing_support::PinnedClock clock;
    const QString path = AppStoreSetup::storePath();
    // QFile::copy does not create folders, so the store's folder has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(QFile::copy(testing_support::fixturePath(QStringLiteral("former-store/store.sqlite")), path));
    // QFile::copy takes over the permissions of its source. A read-only fixture would give a store
    // that neither the writer below nor the app could change.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Counts through a connection of its own, opened for each call, so the answer is what the file
    // holds and not what the app's container remembers.
    const auto indexes = [&] {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
        return db.execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('FinanceTransaction_plain', 'FinanceTransaction_plainSums')").getInt();
    };
    // Makes sure that the fixture lacks both indexes; otherwise the rest would pass without any
    // having been made.
    ASSERT_EQ(indexes(), 0);

    SQLite::Database holder(path.toStdString(), SQLite::OPEN_READWRITE);
    // Holds the write lock while still letting others read, so the records can be loaded but the
    // indexes cannot be made yet.
    holder.exec("BEGIN IMMEDIATE");
    QElapsedTimer opening;
    opening.start();
    AppStoreSetup::Result opened = AppStoreSetup::makeContainer(settings);
    EXPECT_LT(opening.elapsed(), 2000) << "the open waited for the writer";
    ASSERT_NE(opened.container, nullptr) << opened.errorText.toStdString();
    ModelContext& context = opened.container->mainContext();
    const QList<FinanceAccount*> accounts = context.fetch<FinanceAccount>();
    ASSERT_EQ(accounts.size(), 7);
    EXPECT_EQ(context.fetch<FinanceTransaction>().size(), 841);
    EXPECT_TRUE(context.readError().isNull());
    // Still under way because the writer has the lock: the open left this work to the background
    // instead of waiting for it.
    EXPECT_TRUE(opened.container->isMakingIndexes());
    // The writer must let go before the save below, which needs the same lock.
    holder.exec("ROLLBACK");

    // Dated 400 days back, well before the 40-day limit used below, so this movement belongs to
    // the summed part and the sums are tested with a record the app itself has just saved.
    context.insert(new FinanceTransaction(QStringLiteral("Guardado al abrir"), 321.5, Date::now().addingTimeInterval(-400 * 86400.0),
        TransactionType::expense, nullptr, accounts[0]));
    ASSERT_TRUE(context.save());
    // Without this wait the count of indexes could be taken before they are finished.
    opened.container->waitForIndexes();
    EXPECT_FALSE(opened.container->isMakingIndexes());
    EXPECT_EQ(indexes(), 2);

    // The reference for the comparison: every movement is read, the fixture's 841 and the one just
    // saved.
    const auto whole = LedgerSnapshot::read(path);
    const auto summed = LedgerSnapshot::readSummingSettled(path, Date::now().addingTimeInterval(-40 * 86400.0));
    ASSERT_TRUE(whole && summed);
    EXPECT_EQ(whole->transactions().size(), 842);
    // Shows that older movements really were summed. The division is whole, 842 / 3 = 280, so
    // fewer than 280 movements may come back.
    EXPECT_LT(summed->transactions().size(), whole->transactions().size() / 3);
    ASSERT_EQ(summed->accounts().size(), whole->accounts().size());
    // Accounts are paired by position, so both reads must return them in the same order. The
    // balances may differ by up to 1e-6, because adding the same amounts in another grouping can
    // round differently.
    for (qsizetype i = 0; i < whole->accounts().size(); ++i)
        EXPECT_NEAR(FinanceBalances::balance(summed->accounts()[i], summed->transactions(), Date::now(), nullptr, nullptr),
            FinanceBalances::balance(whole->accounts()[i], whole->transactions(), Date::now(), nullptr, nullptr), 1e-6)
            << "account " << i;
}

} // namespace

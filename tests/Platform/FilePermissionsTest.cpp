#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "Engine/FinanceManager.h"
#include "Language/ExchangeRateService.h"
#include "Intents/FinanceShortcuts.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/AppPaths.h"
#include "Platform/AppSettings.h"
#include "Platform/PickedFiles.h"
#include "Platform/Preferences.h"
#include "Platform/SearchableIndex.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/UserNotificationCenter.h"
#include "Platform/WidgetCenter.h"
#include "Support/TestEnvironment.h"
#include "Sync/FinanceBackupManager.h"

namespace {

// A permissive umask for the life of the object, as many desktops set.
struct ScopedUmask {
    explicit ScopedUmask(mode_t mask) : old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old); }
    mode_t old;
};

// Permission bits of a path, or -1 when it does not exist.
int modeOf(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

// Whether this process holds, through the descriptor `fd`, a POSIX lock on the file at `path`,
// as the kernel lists the descriptor's locks (its own list: /proc/locks, the whole system's, is
// read in pieces and may skip a line while other programs take and drop locks).
bool lockedHere(int fd, const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    QFile fdInfo(QStringLiteral("/proc/self/fdinfo/%1").arg(fd));
    if (!fdInfo.open(QIODevice::ReadOnly))
        return false;
    const QByteArray file = QByteArray::number(major(info.st_dev), 16).rightJustified(2, '0') + ':'
        + QByteArray::number(minor(info.st_dev), 16).rightJustified(2, '0') + ':' + QByteArray::number(qulonglong(info.st_ino));
    for (const QByteArray& line : fdInfo.readAll().split('\n')) {
        // "lock:\t1: POSIX  ADVISORY  WRITE <pid> <device>:<inode> <start> <end>"
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 7 && fields.at(0) == "lock:" && fields.at(2) == "POSIX" && fields.at(5) == QByteArray::number(::getpid())
            && fields.at(6) == file)
            return true;
    }
    return false;
}

} // namespace

TEST(FilePermissions, DataFoldersStoreAndPreferencesAreTheOwnersOnly)
{
    const ScopedUmask umask(022);
    testing_support::TempHome home;
    // A data folder an older version made readable by everyone is closed too.
    const QString data = home.path() + QStringLiteral("/data");
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/Application Support")));
    ASSERT_EQ(::chmod(QFile::encodeName(data).constData(), 0755), 0);
    qputenv("COFRELO_HOME", QFile::encodeName(data));

    for (const QString& folder : { AppPaths::home(), AppPaths::appGroupContainer(), AppPaths::appGroupContainer() + QStringLiteral("/.."),
             AppPaths::applicationSupport(), AppPaths::preferencesFolder() })
        EXPECT_EQ(modeOf(folder), 0700) << folder.toStdString();

    const QString preferences = AppPaths::appGroupContainer() + QStringLiteral("/Library/Preferences/suite.json");
    {
        PreferenceSuite suite(preferences);
        suite.setValue(QStringLiteral("apiKeyHint"), QStringLiteral("x"));
        suite.synchronize();
    }
    EXPECT_EQ(modeOf(preferences), 0600);
    EXPECT_EQ(modeOf(AppPaths::appGroupContainer() + QStringLiteral("/Library")), 0700);

    const QString store = AppPaths::appGroupContainer() + QStringLiteral("/Cofrelo.sqlite");
    const auto openAndSave = [&] {
        ModelConfiguration config;
        config.filePath = store;
        StoreError error;
        auto container = ModelContainer::open(FinanceContainerProvider::schema(), config, &error);
        ASSERT_TRUE(container) << error.toString().toStdString();
        container->mainContext().insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
        ASSERT_TRUE(container->mainContext().save());
        for (const char* suffix : { "", "-wal", "-shm" })
            EXPECT_EQ(modeOf(store + QLatin1String(suffix)), 0600) << suffix;
    };
    openAndSave();
    // Files left readable by an older version are narrowed on the next open.
    for (const char* suffix : { "", "-wal", "-shm" })
        ::chmod(QFile::encodeName(store + QLatin1String(suffix)).constData(), 0644);
    openAndSave();
}

// What the app, the widget program and the intent host write under the data folder, each
// through its own writer, is the owner's only whatever the umask.
TEST(FilePermissions, EveryFileWrittenUnderTheDataFolderIsTheOwnersOnly)
{
    AppSettings settings;
    const ExchangeRateService rates { settings };
    const FinanceManager engine { rates };
    const ScopedUmask umask(022);
    testing_support::TempHome home;
    FinanceContainerProvider store;
    StoreError error;
    ModelContainer* container = store.container(&error);
    ASSERT_TRUE(container) << error.toString().toStdString();
    container->mainContext().insert(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit));
    ASSERT_TRUE(container->mainContext().save());

    PreferenceSuite::appGroup().setValue(QStringLiteral("appThemeColor"), QStringLiteral("#34C759"));
    PreferenceSuite::standard().setValue(QStringLiteral("baseCurrencyCode"), QStringLiteral("MXN"));
    WidgetCenter app;
    app.reloadAllTimelines();
    ASSERT_TRUE(FinanceShortcuts::updateAppShortcutParameters(store, engine));
    NotificationRequest request;
    request.identifier = QStringLiteral("finance-1");
    request.content.title = QStringLiteral("Pago");
    request.timeInterval = 60;
    UserNotificationCenter center;
    center.add(request);
    ASSERT_TRUE(SearchableIndex::defaultIndex().indexItems(
        { { QStringLiteral("A"), QString(), QStringLiteral("Account"), QStringLiteral("Débito"), {}, {}, {}, {} } }));
    ASSERT_TRUE(FinanceBackupManager::exportData(container->mainContext()).has_value());
    const QString picked = home.path() + QStringLiteral("/outside.csv");
    {
        QFile file(picked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Fecha,Concepto,Monto\n");
    }
    ASSERT_TRUE(PickedFiles::copy(picked, QStringLiteral("import_"), QStringLiteral("csv")).has_value());
    QFile::remove(picked);

    QStringList names;
    QDirIterator files(AppPaths::home(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        names.append(QFileInfo(path).fileName());
        EXPECT_EQ(modeOf(path) & 077, 0) << path.toStdString() << " is " << std::oct << modeOf(path);
    }
    for (const char* expected : { "ShortcutParameters.json", "WidgetReload.stamp", "SearchIndex.sqlite", "Cofrelo.sqlite" })
        EXPECT_TRUE(names.contains(QLatin1String(expected))) << expected;
    center.removeAllPendingRequests();
}

// A file narrowed while this process holds locks on it (a store and its side files, held by
// SQLite): the locks stay, since closing any descriptor of a file drops every lock the
// process holds on it; a missing file is made the owner's only.
TEST(FilePermissions, NarrowingAFileKeepsTheLocksThisProcessHoldsOnIt)
{
    const ScopedUmask umask(022);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString store = dir.filePath(QStringLiteral("Cofrelo.sqlite"));
    std::vector<int> held;
    for (const QString& file : { store, store + QStringLiteral("-wal"), store + QStringLiteral("-shm") }) {
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        held.push_back(fd);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 120;
        lock.l_len = 1;
        ASSERT_EQ(::fcntl(fd, F_SETLK, &lock), 0);
        ASSERT_TRUE(lockedHere(fd, file));
    }
    EXPECT_TRUE(AppPaths::makeOwnerOnlyFile(store, { QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal") }));
    const QString files[] = { store, store + QStringLiteral("-wal"), store + QStringLiteral("-shm") };
    for (size_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(files[i].toStdString());
        EXPECT_EQ(modeOf(files[i]), 0600);
        EXPECT_TRUE(lockedHere(held[i], files[i]));
    }
    EXPECT_EQ(modeOf(store + QStringLiteral("-journal")), -1);

    const QString made = dir.filePath(QStringLiteral("Other.sqlite"));
    EXPECT_TRUE(AppPaths::makeOwnerOnlyFile(made));
    EXPECT_EQ(modeOf(made), 0600);
    // A link is never narrowed nor followed.
    const QString link = dir.filePath(QStringLiteral("Link.sqlite"));
    ASSERT_EQ(::symlink(QFile::encodeName(store).constData(), QFile::encodeName(link).constData()), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(store).constData(), 0644), 0);
    EXPECT_FALSE(AppPaths::makeOwnerOnlyFile(link));
    EXPECT_EQ(modeOf(store), 0644);
    for (const int fd : held)
        ::close(fd);
}

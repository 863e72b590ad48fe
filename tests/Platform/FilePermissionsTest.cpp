#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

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

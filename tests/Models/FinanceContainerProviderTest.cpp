/*
 * Checks which store file the provider opens, that it hands out one container, and how it reports
 * a folder or file it cannot use. The tests share a fixture that pairs a temporary home with a
 * provider. Failure tests spoil the location before the first call to container, since a container
 * once opened is returned again. Two of them then repair the location and ask the same provider
 * again, which shows that a failure is not remembered.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/AppPaths.h"
#include "Platform/Store/ModelContext.h"
#include "Support/Faults.h"
#include "Support/TestEnvironment.h"

namespace {

class ProviderTest : public ::testing::Test {
protected:
    // Declared before the provider, so it is set up first and destroyed last.
    testing_support::TempHome home;
    FinanceContainerProvider store;
};

TEST_F(ProviderTest, SchemaListsTheTwelveRecordTypesInOrder)
{
    QStringList names;
    // The named object keeps the schema alive through the loop.
    const Schema schema = FinanceContainerProvider::schema();
    for (const auto* entity : schema.entities())
        names.append(entity->name);
    EXPECT_EQ(names.join(QLatin1Char(',')),
        QStringLiteral("FinanceAccount,TransactionCategory,FinanceTransaction,Budget,VariableRecurringExpense,FinanceObjective,"
                       "ObjectiveProgressEntry,AppAlert,AIChatSession,AIChatMessage,WalletCardMapping,MerchantCategoryRule"));
    EXPECT_EQ(FinanceContainerProvider::schema().version(), QStringLiteral("1.0.0"));
}

TEST_F(ProviderTest, BuildsOneLocalContainerOnTheAppGroupFile)
{
    StoreError error;
    ModelContainer* first = store.container(&error);
    ASSERT_NE(first, nullptr) << error.toString().toStdString();
    EXPECT_EQ(store.container(), first);
    EXPECT_EQ(store.opened(), first);
    // QFileInfo compares the files meant, so a different spelling of the same path does not fail
    // the test.
    EXPECT_EQ(QFileInfo(first->configuration().filePath), QFileInfo(QDir(AppPaths::appGroupContainer()).filePath(QStringLiteral("Cofrelo.sqlite"))));
    EXPECT_FALSE(first->configuration().cloudMirroringRequested);
    EXPECT_FALSE(first->isCloudMirroringActive());
    first->mainContext().insert(new FinanceAccount(QStringLiteral("Caja"), AccountType::cash));
    EXPECT_TRUE(first->mainContext().save());
    EXPECT_TRUE(QFileInfo::exists(first->configuration().filePath));
}

TEST_F(ProviderTest, TheAppShellsContainerWins)
{
    ModelConfiguration config;
    config.filePath = QDir(home.path()).filePath(QStringLiteral("app.sqlite"));
    // Mirroring is requested but stays inactive on the opened container, as checked below.
    config.cloudMirroringRequested = true;
    auto appContainer = ModelContainer::open(FinanceContainerProvider::schema(), config);
    ASSERT_TRUE(appContainer);
    EXPECT_FALSE(appContainer->isCloudMirroringActive());
    store.adopt(appContainer.get());
    EXPECT_EQ(store.container(), appContainer.get());
    // The fixture's provider outlives this local container, so the pointer is dropped before the
    // container is destroyed.
    store.adopt(nullptr);
}

TEST_F(ProviderTest, AMissingAppGroupIsReportedAndNothingIsCached)
{
    const QByteArray previous = qgetenv("COFRELO_HOME");
    // A plain file is put where a parent folder is needed, so no home folder can be created
    // beneath it.
    const QString blocker = QDir(home.path()).filePath(QStringLiteral("not-a-folder"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("COFRELO_HOME", (blocker + QStringLiteral("/home")).toUtf8());

    StoreError error;
    EXPECT_EQ(store.container(&error), nullptr);
    EXPECT_EQ(error.domain, QStringLiteral("FinanceContainerError"));
    EXPECT_EQ(error.code, 1);
    EXPECT_EQ(error.description, QStringLiteral("No App Group container URL"));
    EXPECT_EQ(store.opened(), nullptr);

    // With the old home back, the same provider opens its container.
    qputenv("COFRELO_HOME", previous);
    EXPECT_NE(store.container(&error), nullptr);
}

TEST_F(ProviderTest, AReadOnlyAppGroupFolderIsNamedAsNotWritable)
{
    testing_support::ReadOnlyFolder folder(AppPaths::appGroupContainer());
    // Where the read-only mount was not made, the test only checks that there is no failure to
    // report, then ends.
    if (!folder.mounted()) {
        EXPECT_EQ(testing_support::failureWhereItMayMount(), QString());
        return;
    }
    StoreError error;
    EXPECT_EQ(store.container(&error), nullptr);
    EXPECT_EQ(error.domain, QStringLiteral("FinanceContainerError"));
    EXPECT_EQ(error.code, 2);
    EXPECT_EQ(error.description, QStringLiteral("The folder %1 cannot be written").arg(AppPaths::appGroupContainer()));
    folder.unmount();
    EXPECT_NE(store.container(&error), nullptr);
}

TEST_F(ProviderTest, AFileThatIsNotAStoreIsAnError)
{
    QFile file(QDir(AppPaths::appGroupContainer()).filePath(QStringLiteral("Cofrelo.sqlite")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of "x" lack the header of an SQLite database, so opening fails on the content and
    // not on access.
    file.write(QByteArray(4096, 'x'));
    file.close();
    StoreError error;
    EXPECT_EQ(store.container(&error), nullptr);
    // The domain is that of the database here, not the provider's own one used for folder
    // problems.
    EXPECT_EQ(error.domain, QStringLiteral("SQLite"));
    EXPECT_FALSE(error.description.isEmpty());
    EXPECT_EQ(store.opened(), nullptr);
}

} // namespace

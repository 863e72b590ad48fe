/*
 * Carries a backup through the whole restore path: the JSON is decoded into a payload, inserted
 * and saved through one container, then read back through a second container on the same file.
 * Balances come from the reopened records and are matched by account id against a second fixture
 * holding integer cents.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "Engine/FinanceManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Support/TestEnvironment.h"
#include "Sync/SyncPayload.h"
#include "Sync/SyncPayloadStore.h"

namespace {

QByteArray readFixture(const QString& name)
{
    // The check is non-fatal, so a fixture that cannot be opened still returns, as an empty array;
    // the JSON parse of the expected figures then throws.
    QFile file(testing_support::fixturePath(QStringLiteral("restore-balances/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// A generated backup (accounts, categories, one-off movements over five years) restored
// into a fresh store and read back: every account's balance equals the exact figure in cents.
TEST(RestoreBalances, EveryBalanceAfterRestoreAndReopenMatchesTheExpectedCents)
{
    const SyncPayload payload = SyncPayload::decodeBackup(readFixture(QStringLiteral("backup.json")));
    const auto expected = nlohmann::json::parse(readFixture(QStringLiteral("expected_balances.json")).toStdString());

    QTemporaryDir dir;
    ModelConfiguration config;
    config.filePath = dir.filePath(QStringLiteral("Cofrelo.sqlite"));
    {
        // The inner scope destroys this container before the file is opened again, so the balances
        // below rest on what was saved, not on objects still in memory.
        auto container = ModelContainer::open(FinanceContainerProvider::schema(), config);
        ASSERT_TRUE(container);
        const auto counts = SyncPayloadStore::insertPayloadRecords(payload, container->mainContext());
        EXPECT_EQ(counts.transactions, expected.at("generator").at("movements").get<int>());
        ASSERT_TRUE(container->mainContext().save());
    }

    auto container = ModelContainer::open(FinanceContainerProvider::schema(), config);
    ASSERT_TRUE(container);
    ModelContext& context = container->mainContext();
    const AccountList accounts = context.fetch<FinanceAccount>();
    const TransactionList movements = context.fetch<FinanceTransaction>();
    const double last = expected.at("lastMovementDate").at("referenceSeconds").get<double>();
    // The cutoff lies one second past the last movement, so that movement is not left sitting
    // exactly on the boundary.
    const QList<double> balances = FinanceBalances::balances(accounts, movements, Date(last + 1));

    QHash<QString, qint64> cents;
    for (const auto& account : expected.at("accounts"))
        cents.insert(QString::fromStdString(account.at("id").get<std::string>()), account.at("balanceCents").get<qint64>());
    ASSERT_EQ(accounts.size(), cents.size());
    qint64 total = 0;
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        const QString id = Text::uuidString(accounts[i]->id);
        ASSERT_TRUE(cents.contains(id)) << id.toStdString();
        // Balances are doubles, so they are rounded, not truncated: 0.29 * 100 gives
        // 28.999999999999996, which a plain cast would turn into 28 cents.
        EXPECT_EQ(std::llround(balances[i] * 100), cents.value(id)) << accounts[i]->name.toStdString();
        total += std::llround(balances[i] * 100);
    }
    EXPECT_EQ(total, expected.at("totalBalanceCents").get<qint64>());
}

} // namespace

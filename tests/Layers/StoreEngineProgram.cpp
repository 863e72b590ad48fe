// The store, the records, the engine and the backup reader on their own: restores a backup file
// into a new store, reads it back and works out every balance. StoreEngineLibraries.cmake runs
// it and checks the shared libraries it loads.
#include <cstdio>

#include <QTemporaryDir>

#include "Engine/FinanceManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Sync/SyncPayloadStore.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: store_engine_program BACKUP.json\n", stderr);
        return 2;
    }
    QTemporaryDir dir;
    // Nothing of the user's data folder is read or written.
    qputenv("COFRELO_HOME", dir.filePath(QStringLiteral("home")).toUtf8());
    ModelConfiguration config;
    config.filePath = dir.filePath(QStringLiteral("Cofrelo.sqlite"));
    {
        auto container = ModelContainer::open(FinanceContainerProvider::schema(), config);
        if (!container || !SyncPayloadStore::restoreBackupFile(QString::fromLocal8Bit(argv[1]), container->mainContext()))
            return 1;
    }
    auto container = ModelContainer::open(FinanceContainerProvider::schema(), config);
    if (!container)
        return 1;
    ModelContext& context = container->mainContext();
    const AccountList accounts = context.fetch<FinanceAccount>();
    const TransactionList movements = context.fetch<FinanceTransaction>();
    const QList<double> balances = FinanceBalances::balances(accounts, movements, Clock::now());
    std::printf("accounts=%lld movements=%lld balances=%lld\n", static_cast<long long>(accounts.size()),
        static_cast<long long>(movements.size()), static_cast<long long>(balances.size()));
    return accounts.isEmpty() || balances.size() != accounts.size() ? 1 : 0;
}

// Saves many new movements in the app's context the way a restore or a large import does,
// with ROOM bytes of address space over what it holds just before the save (none given: no
// limit), then retries a failed save with the limit lifted and lets another context change
// some of them.
//
// usage: store_save_program HOME MOVEMENTS [ROOM]
// Prints "base <bytes>" before the save, then "saved <first> <retry> <error>" and
// "held <records> <row keys> <ids>" (what the app's context holds); "peak <bytes>" is the
// address space at most during the first save. Exit 0.
#include <cstdio>

#include <sys/resource.h>

#include <QCoreApplication>
#include <QSet>

#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Support/ChildUnderLimit.h"

using testing_support::statusBytes;

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fputs("usage: store_save_program HOME MOVEMENTS [ROOM]\n", stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const int movements = QByteArray(argv[2]).toInt();
    rlimit lifted {};
    getrlimit(RLIMIT_AS, &lifted);

    ModelConfiguration config;
    config.name = QStringLiteral("save");
    config.filePath = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Cofrelo.sqlite");
    auto container = ModelContainer::open(FinanceContainerProvider::schema(), config);
    if (!container) {
        std::fputs("the store cannot be opened\n", stderr);
        return 2;
    }
    ModelContext& main = container->mainContext();
    main.fetch<FinanceTransaction>();
    auto* account = main.insert(new FinanceAccount(QStringLiteral("Cuenta"), AccountType::cash, 100));
    for (int i = 0; i < movements; ++i)
        main.insert(new FinanceTransaction(QStringLiteral("Movimiento %1").arg(i), 1 + i % 300, Date(700000000.0 + i * 60.0),
            TransactionType::expense, nullptr, account));

    const long long base = statusBytes("VmSize");
    std::printf("base %lld\n", base);
    std::fflush(stdout);
    if (argc == 4) {
        const rlim_t limit = rlim_t(base + QByteArray(argv[3]).toLongLong());
        const rlimit limited { limit, lifted.rlim_max };
        setrlimit(RLIMIT_AS, &limited);
    }
    StoreError failure;
    bool first = false;
    try {
        first = main.save(&failure);
    } catch (const std::bad_alloc&) {
        failure.description = QStringLiteral("std::bad_alloc thrown out of save");
    }
    setrlimit(RLIMIT_AS, &lifted);
    std::printf("peak %lld\n", statusBytes("VmPeak"));
    const bool retry = first || main.save();

    // Another context's change reaches this one by a merge of the rows it names.
    {
        auto other = container->makeContext();
        const QList<FinanceTransaction*> stored = other->fetch<FinanceTransaction>();
        for (qsizetype i = 0; i < stored.size(); i += 997)
            stored[i]->title = QStringLiteral("Cambiado %1").arg(i);
        other->save();
    }
    for (int i = 0; i < 5; ++i)
        app.processEvents();
    main.refreshIfStoreChanged();

    const QList<FinanceTransaction*> held = main.fetch<FinanceTransaction>();
    QSet<qint64> keys;
    QSet<QUuid> ids;
    for (const FinanceTransaction* t : held) {
        keys.insert(t->persistentRowKey());
        ids.insert(t->id);
    }
    std::printf("saved %d %d %s\n", int(first), int(retry), qPrintable(failure.description));
    std::printf("held %lld %lld %lld\n", static_cast<long long>(held.size()), static_cast<long long>(keys.size()),
        static_cast<long long>(ids.size()));
    return 0;
}

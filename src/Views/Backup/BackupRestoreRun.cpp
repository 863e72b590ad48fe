#include "Views/Backup/BackupRestoreRun.h"

#include <memory>
#include <new>

#include <QPointer>
#include <QThread>

#include "Platform/AppSettings.h"
#include "Platform/Log.h"
#include "Platform/MemoryAdvice.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Sync/FinanceBackupManager.h"
#include "Sync/SyncPayloadStore.h"

namespace {

struct RestoreOutcome {
    bool success = false;
    QString error;
};

// The restore on its own context and connection. Whatever runs out of memory on the way ends
// here as a failure: the save is one transaction, so the store is as it was.
RestoreOutcome restoreOnThisThread(ModelContainer& container, const SyncPayload& payload)
{
    RestoreOutcome outcome;
    try {
        StoreError error;
        std::unique_ptr<ModelContext> context = container.makeContext(&error);
        if (!context) {
            // Nothing was written: the store is as it was.
            outcome.error = SyncPayloadStore::reasonOf(error);
            return outcome;
        }
        outcome.success = FinanceBackupManager::replaceAllRecords(payload, *context, &outcome.error);
    } catch (const std::bad_alloc&) {
        outcome = { false, SyncPayloadStore::outOfMemoryReason() };
    } catch (const std::exception& e) {
        outcome = { false, QString::fromUtf8(e.what()) };
    }
    return outcome;
}

void conclude(ModelContext* context, AppSettings* settings, const RestoreOutcome& outcome, const std::function<void(bool, const QString&)>& done)
{
    QString reason = outcome.error;
    if (outcome.success && context) {
        // The backup's data is in the store whatever follows: reminders and search entries that
        // do not fit in memory now are logged, not told as a failed restore. Screens that
        // could not read the restored data again still show the old: that is told.
        try {
            // The settings end last of the program's services: gone, the program is ending.
            if (settings && !FinanceBackupManager::finishRestore(*context, *settings))
                reason = SyncPayloadStore::notShownReason();
        } catch (const std::bad_alloc&) {
            logLine(QStringLiteral("Error after restoring: there is not enough memory for the reminders and search entries"));
        }
    } else {
        logLine(QStringLiteral("Error importing payload: ") + outcome.error);
    }
    done(outcome.success && context, reason);
}

} // namespace

namespace BackupRestoreRun {

void start(ModelContext& context, AppSettings& settings, const SyncPayload& payload, QObject* receiver, std::function<void(bool, const QString&)> done)
{
    ModelContainer* container = &context.container();
    QPointer<ModelContext> main(&context);
    QPointer<AppSettings> preferences(&settings);
    QThread* worker = nullptr;
    try {
        // A thread started without the room for it ends the process as it sets itself up.
        if (!MemoryAdvice::roomForThreads(1, MemoryAdvice::threadStackBytes))
            throw std::bad_alloc();
        auto copy = std::make_shared<const SyncPayload>(payload);
        auto outcome = std::make_shared<RestoreOutcome>();
        worker = QThread::create([container, copy, outcome] { *outcome = restoreOnThisThread(*container, *copy); });
        QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
        QObject::connect(worker, &QThread::finished, receiver, [main, preferences, outcome, done] { conclude(main.data(), preferences.data(), *outcome, done); });
        worker->start();
    } catch (const std::bad_alloc&) {
    }
    if (!worker || (!worker->isRunning() && !worker->isFinished())) {
        delete worker;
        conclude(main.data(), preferences.data(), { false, SyncPayloadStore::outOfMemoryReason() }, done);
    }
}

} // namespace BackupRestoreRun

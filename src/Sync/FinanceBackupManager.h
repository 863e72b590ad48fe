#pragma once

#include <optional>

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "Platform/Date.h"
#include "Sync/SyncPayload.h"

class AppSettings;
class ModelContainer;
class ModelContext;

namespace MemoryAdvice {
class WorkerThread;
}

namespace SyncPayloadStore {
struct RestoreCounts;
}

// Which movements a backup holds. Everything else is always written whole.
class BackupPeriodOption {
public:
    enum Value { all, day, week, month };
    constexpr BackupPeriodOption(Value value = all) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    static std::optional<BackupPeriodOption> fromRawValue(const QString& text);
    static QList<BackupPeriodOption> allCases();
    // "Todo (Historial completo)", "Día (Hoy)", ... in the app language.
    QString title() const;
    // The name of the choice where intents list it: "Periodo".
    static QString typeDisplayName();

private:
    Value m_value;
};

// What a backup file holds, shown before it replaces the store.
struct BackupPreviewData {
    QUuid id;
    SyncPayload payload;
    std::optional<Date> createdAt;
    int accountsCount = 0;
    QStringList accountNames;
    int transactionsCount = 0;
    std::optional<Date> earliestTransactionDate;
    std::optional<Date> latestTransactionDate;
    int categoriesCount = 0;
    int budgetsCount = 0;
    // The budgets a restore leaves out, their category not in the backup, each named by its
    // limit ("Presupuesto de $1,500.00"), in the file's order.
    QStringList droppedBudgets;
    // Movements that name a category or an account the backup does not hold: the restore
    // takes them without that link.
    int unlinkedTransactionsCount = 0;
    int objectivesCount = 0;
    // Fixed series, instalment purchases and variable recurring items.
    int recurringCount = 0;
    std::optional<qint64> fileSize;

    static BackupPreviewData summarize(SyncPayload payload, std::optional<qint64> fileSize);

    // "1 mar 2025 – 7 mar 2025"; none without movements.
    std::optional<QString> formattedDateRange() const;
    // Medium date and short time, or "Fecha desconocida".
    QString formattedCreatedAt() const;
    // "12 KB", "1.4 MB"; none without a positive size.
    std::optional<QString> formattedFileSize() const;
    // The period a partial backup was made for; none for a whole one.
    std::optional<BackupPeriodOption> period() const;
};

// Backups of the user's data: export, reading, the replace-all restore and the factory reset.
// Main thread, except exportData and replaceAllRecords, which work with any context on its own
// thread.
class FinanceBackupManager {
public:
    FinanceBackupManager() = delete;

    // The app's own folder of written backups (owner-only).
    static QString backupFolder();
    // Removes from backupFolder() the hidden files of exports whose writer is gone (a kill, a
    // crash, a power cut): an export holds its file's lock while it writes. The app's start
    // runs it.
    static void removeDeadExports();

    // Writes a backup of the store into backupFolder() and returns its path; none on failure
    // (logged as "Error exporting data: ..."). A custom name is used when it is not empty
    // after trimming, does not start with a dot, has no path separator, control character or
    // format character (a bidirectional or zero-width mark) and is at most 100 characters; ".json" is added when missing. Otherwise the name is the product name,
    // "_Backup_", the period part + ".json". A name already taken gets "_2", "_3", ... before ".json".
    static std::optional<QString> exportData(ModelContext& context, BackupPeriodOption period = BackupPeriodOption::all,
        const std::optional<QString>& customFileName = std::nullopt);
    // exportData() on `worker`, through a context of its own on `container`'s file: the calling
    // thread goes on serving its events. The future gives the path, or none (a context that
    // could not be had is logged as an export failure).
    static QFuture<std::optional<QString>> exportInBackground(MemoryAdvice::WorkerThread& worker, ModelContainer& container,
        BackupPeriodOption period = BackupPeriodOption::all, const std::optional<QString>& customFileName = std::nullopt);
    static QString fileName(BackupPeriodOption period, const std::optional<QString>& customFileName, Date now);
    // Whether exportData takes `customFileName` as the file's name (the rules above).
    static bool isUsableCustomName(const QString& customFileName);
    // Whether a movement dated `date` belongs to the period containing `now`.
    static bool isInPeriod(BackupPeriodOption period, Date date, Date now);

    // Why a picked file gave no preview.
    enum class ReadFailure {
        unreadable, // the file cannot be opened or read
        tooLarge, // over the size any backup can have
        notABackup, // some other file: a data export, a document, an empty file
        damaged, // a backup of the app, cut short or holding a value that cannot be read
        outOfMemory, // there was not enough memory to read it
    };

    // Reads and summarises a backup file; none with the reason when it is not one, and with
    // `failure` saying which kind of reason it is.
    static std::optional<BackupPreviewData> parseBackup(const QString& path, QString* error = nullptr, ReadFailure* failure = nullptr);

    // Why the payload cannot be restored (repeated identifiers, references to records the file
    // does not hold, numbers that are not finite); none when it can. A budget whose category
    // the file does not hold is no reason: the restore leaves that budget out; nor is a
    // movement's missing category or account: the movement comes back without that link.
    static std::optional<QString> restoreProblem(const SyncPayload& payload);
    // Checks the payload, then deletes every account, category, movement, objective, budget,
    // variable expense and alert, inserts the payload's records and saves once. On any failure
    // the context is rolled back and the store is as it was. No follow-ups.
    static bool replaceAllRecords(const SyncPayload& payload, ModelContext& context, QString* error = nullptr);
    // The same for a backup file, whose records go into the context as they are read (no list
    // of them is kept): a file that cannot be read, or whose records fail the same checks,
    // changes nothing. `counts` receives what a replace that landed wrote.
    static bool replaceAllFromFile(const QString& path, ModelContext& context, QString* error = nullptr,
        SyncPayloadStore::RestoreCounts* counts = nullptr);
    // After a successful replace, on the main thread: forgets the last liquidity check, clears
    // and rebuilds reminders and search entries, and runs the data-changed hook. False when
    // `context` could not read the restored store again (memory ran out): what it holds is
    // older than the store, so nothing is rebuilt from it (its later refreshes read again).
    // The liquidity check is forgotten in `settings`.
    static bool finishRestore(ModelContext& context, AppSettings& settings);
    // replaceAllRecords then finishRestore; failures are logged as "Error importing payload: ...".
    static bool importPayload(const SyncPayload& payload, ModelContext& context, AppSettings& settings, QString* error = nullptr);
    // replaceAllFromFile then finishRestore; failures are logged as "Error importing data: ...".
    static bool importData(const QString& path, ModelContext& context, AppSettings& settings);

    // Deletes the user's records and conversations, seeds the seven default categories and
    // saves once. Only after that save: notifications and search entries are cleared, six
    // preferences are reset and the data-changed hook runs. A failure changes nothing. The
    // caller asks for the onboarding once the person has read the outcome. The preferences are
    // those of `settings`.
    static bool resetAppToFactory(ModelContext& context, AppSettings& settings, QString* error = nullptr);
};

#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QSet>
#include <QString>
#include <QUuid>

#include "Platform/AppPaths.h"
#include "Platform/Store/StoreError.h"
#include "Sync/SyncPayload.h"

class ModelContext;
class FinanceAccount;
class TransactionCategory;
class FinanceTransaction;
class FinanceObjective;
class Budget;
class VariableRecurringExpense;

// Between the store and the sync payload: copying records into their payload form, the
// recreation of records from a payload, and the backup file on disk.
namespace SyncPayloadStore {

// The reason every read and restore here gives when memory runs out, so that callers can tell
// the person so.
QString outOfMemoryReason();
// What a restore that landed gives when memory ran out while the app read it again: the
// screens still hold the data from before it.
QString notShownReason();
// The reason of a store failure: outOfMemoryReason() when memory ran out, else its text.
QString reasonOf(const StoreError& failure);

AccountDTO accountRecord(const FinanceAccount& account);
CategoryDTO categoryRecord(const TransactionCategory& category);
TransactionDTO transactionRecord(const FinanceTransaction& transaction);
ObjectiveDTO objectiveRecord(const FinanceObjective& objective);
BudgetDTO budgetRecord(const Budget& budget);
VariableExpenseDTO variableExpenseRecord(const VariableRecurringExpense& expense);

struct BuildOptions {
    std::optional<QString> appThemeColor;
    std::optional<QString> baseCurrencyCode;
    std::optional<Date> timestamp;
    // Movements to leave out (a backup limited to a period); none leaves all in.
    std::function<bool(const FinanceTransaction&)> includeTransaction;
    // The period mark of such a backup.
    std::optional<QString> backupPeriod;
    // Backups also keep each movement's loan link, import stamps and card review fields,
    // which the watch snapshot leaves out.
    bool keepBackupFields = false;
};

// Every stored record of the six kinds, in store order. Never fills "chatSessions".
SyncPayload buildPayload(ModelContext& context, const BuildOptions& options);

struct RestoreCounts {
    int categories = 0;
    int accounts = 0;
    int budgets = 0;
    int variableExpenses = 0;
    int transactions = 0;
    int objectives = 0;
    int progressEntries = 0;
};

// Why records cannot replace the store, collected as they arrive in any order: repeated
// identifiers, references to records that are not there, numbers that are not finite. The
// first problem is told in a fixed order (repeats by kind, then movements, variable
// expenses, budgets, accounts and objectives by position). A budget whose category is not
// there is no problem: the restore leaves that budget out; nor is a movement's category or
// account: the movement goes in without that link.
class RestoreCheck {
public:
    enum Kind { account, category, movement, objective, budget, variableExpense, contribution };

    // Notes a record's identifier; a second one of a kind is a repeat.
    void noteId(Kind kind, const QUuid& id);
    // The record at `index` (from 0) in its kind's list holds a number that is not finite.
    void noteNotFinite(Kind kind, qsizetype index);

    // Sorts the noted identifiers to find repeats.
    std::optional<QString> problem();

private:
    static constexpr int kinds = contribution + 1;
    // An identifier's 128 bits, in an order of their own.
    struct Bits {
        quint64 high;
        quint64 low;
        auto operator<=>(const Bits&) const = default;
    };
    // Identifiers are listed as they come and sorted once at the end, where a repeat sits
    // beside its first: no node or hash per identifier. A standard vector: when memory runs
    // out while it grows, the append throws and the list is as it was.
    std::vector<Bits> m_ids[kinds];
    // Whether `ids` holds one identifier twice; reorders them.
    static bool hasRepeat(std::vector<Bits>& ids);
    qsizetype m_notFinite[kinds] = { -1, -1, -1, -1, -1, -1, -1 };
};

// Inserts the payload's records into the context with the identifiers they carry and their
// references resolved within the payload (categories, accounts, budgets, variable expenses,
// movements, objectives with their contributions). Does not delete and does not save: the
// movements go into the store in parts, in the transaction of the save that must follow (see
// ModelContext::writeInsertedPart()).
RestoreCounts insertPayloadRecords(const SyncPayload& payload, ModelContext& context);

struct StreamOptions {
    // Runs on the context before the records go in (deletes of a replace). A document with
    // ISO 8601 dates is read twice: it runs again after the first reading is rolled back.
    std::function<void(ModelContext&)> before;
    // The records must also pass a RestoreCheck.
    bool checked = false;
};

// Reads a backup and inserts its records into the context as each is read, as
// insertPayloadRecords would insert them: no list of the records is kept, and links to
// records later in the file are made when those come. Does not save, and writes the movements
// in parts as insertPayloadRecords does. On failure (a file
// that cannot be read, a bad value, a failed check) the context is rolled back and false
// comes back with the reason: the path of the first bad value, as readBackup tells it.
bool insertBackupFile(const QString& path, ModelContext& context, const StreamOptions& options = {}, RestoreCounts* counts = nullptr,
    QString* error = nullptr);
bool insertBackup(const QByteArray& bytes, ModelContext& context, const StreamOptions& options = {}, RestoreCounts* counts = nullptr,
    QString* error = nullptr);

// Reads a backup file into records: bytes -> records or a reason. A file above
// SyncJson::maxDocumentBytes is refused before it is read; running out of memory while
// reading is a failure like any other. `bytesRead` receives the size of what was read.
std::optional<SyncPayload> readBackupFile(const QString& path, QString* error = nullptr, qint64* bytesRead = nullptr);
std::optional<SyncPayload> readBackup(const QByteArray& bytes, QString* error = nullptr);

// Runs `insert` (false with a reason when it inserted nothing, having left the context as it
// was), then writes everything with one save, in one transaction. A failed save, or running
// out of memory, rolls the context back and gives the reason.
bool insertAndSave(ModelContext& context, const std::function<bool(QString*)>& insert, QString* error);

// Inserts the payload's records (see insertPayloadRecords) and writes them with one save, in
// one transaction. On failure the context is rolled back, the store is as it was, and false
// comes back with the reason.
bool restorePayload(const SyncPayload& payload, ModelContext& context, RestoreCounts* counts = nullptr, QString* error = nullptr);
// The same for a backup file, read by insertBackupFile.
bool restoreBackupFile(const QString& path, ModelContext& context, RestoreCounts* counts = nullptr, QString* error = nullptr);

// Hands a backup document to `write` piece by piece; false when a piece could not be written
// or a number cannot be encoded (`error` then says which).
bool writeBackup(const SyncPayload& payload, const AppPaths::PieceWriter& write, QString* error = nullptr);
// Writes a backup document readable only by its owner. False with a reason on failure; an
// existing file at `path` is replaced only when the whole new file is written.
bool writeBackupFile(const SyncPayload& payload, const QString& path, QString* error = nullptr);

} // namespace SyncPayloadStore

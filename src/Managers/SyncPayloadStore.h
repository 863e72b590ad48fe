#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "Managers/SyncPayload.h"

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

// Inserts the payload's records into the context with the identifiers they carry and their
// references resolved within the payload (categories, accounts, budgets, variable expenses,
// movements, objectives with their contributions). Does not delete and does not save.
RestoreCounts insertPayloadRecords(const SyncPayload& payload, ModelContext& context);

// Reads a backup file into records: bytes -> records or a reason. A file above
// SyncJson::maxDocumentBytes is refused before it is read; running out of memory while
// reading is a failure like any other. `bytesRead` receives the size of what was read.
std::optional<SyncPayload> readBackupFile(const QString& path, QString* error = nullptr, qint64* bytesRead = nullptr);
std::optional<SyncPayload> readBackup(const QByteArray& bytes, QString* error = nullptr);

// Inserts the payload's records (see insertPayloadRecords) and writes them with one save, in
// one transaction. On failure the context is rolled back, the store is as it was, and false
// comes back with the reason.
bool restorePayload(const SyncPayload& payload, ModelContext& context, RestoreCounts* counts = nullptr, QString* error = nullptr);

// Writes a backup document readable only by its owner. False with a reason on failure; an
// existing file at `path` is replaced only when the whole new file is written.
bool writeBackupFile(const SyncPayload& payload, const QString& path, QString* error = nullptr);

} // namespace SyncPayloadStore

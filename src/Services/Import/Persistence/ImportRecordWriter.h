#pragma once

#include <optional>
#include <vector>

#include <QFuture>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include "Models/FinanceTransaction.h"
#include "Models/StoredEnumerations.h"
#include "Platform/MemoryAdvice.h"
#include "Platform/Store/StoreStamp.h"
#include "Services/Import/Models/ImportRecords.h"

class FinanceAccount;
class ImportCrew;
class ModelContext;
class TransactionCategory;

// Turns imported records into stored ones inside one model context: the name caches, the
// account and category lookups by name key, and one writer per entity type. A record
// holding a value that cannot be read is left out with an issue naming its row; nothing is
// written for it with a made-up value. Records the store already held before the run (same
// import hash, or an equal objective, budget or variable item) are left out silently.
// Used on one thread (the import actor's).
class ImportRecordWriter {
public:
    enum class Outcome { written, skipped, alreadyStored };
    // What a run writes: records of any entity type, or reviewed movements, which need only
    // the stored fingerprints.
    enum class RunKind { records, movements };

    // The store's movements as an import sees them, read without making records.
    struct StoredMovements {
        QSet<QString> hashes;
        // A stored amount below zero, which the sign repair turns around.
        bool hasNegativeAmount = false;
        // Filled only when asked for.
        StoredLookalikes lookalikes;
        // Where the store stood for the whole read; absent when that is not known.
        std::optional<StoreStamp> stamp;
    };
    // Throws ImportWriteError when the store cannot be read.
    static StoredMovements readStoredMovements(ModelContext& context, bool withLookalikes = false);

    // Its checks of long runs go side by side on `crew`, the program's.
    ImportRecordWriter(ModelContext& context, ImportCrew& crew);

    // Reviewed movements from this many on go into the save's transaction in parts of
    // `partMovements` (ModelContext::writeInsertedPart()), each written on a thread of its own
    // while the next part's records are made, in two rooms used in turn, when their account is
    // stored (or there is none); the contexts that hold the store are handed copies of them at
    // the commit.
    static constexpr size_t partedRunMovements = size_t(1) << 18;
    static constexpr size_t partMovements = size_t(1) << 15;

    // Makes room for the run's records, notes the fingerprints the store holds and, for
    // records, fills the name caches and notes the stored objectives, budgets and variable
    // items; `expected` is about how many writes follow. `storedHashes`, when given, are the
    // fingerprints the store holds now, read by the caller: they are not read again. Throws
    // ImportWriteError when the store cannot be read, so that nothing is written twice.
    void beginRun(RunKind kind, qsizetype expected = 0, const QSet<QString>* storedHashes = nullptr);
    // Makes the room beginRun() makes for such a run ahead of it, its memory made ready beside
    // whatever the caller does until the run begins.
    void prepareRun(RunKind kind, qsizetype expected);
    // Makes the caches absent again.
    void endRun();

    // A movement of either road is read, linked and checked at once, and told written; it is
    // made with the run's other movements by storeQueued(), before any record of another type.
    Outcome write(const ImportedRecord& record, const ImportBatch& batch, QList<ImportIssue>& issues);
    // A reviewed movement of the movements-only road: the batch's account, no category. Only
    // checked here: it is read again by storeQueued(), so it must stay alive and unchanged
    // until then (or until endRun()).
    Outcome write(const ImportedTransaction& movement, const ImportBatch& batch, QList<ImportIssue>& issues);
    // Every movement of `movements` checked as write() checks each, side by side on the
    // import's threads in slices of at least `checkSliceMovements`: their outcomes in the list's
    // order, the issues appended in that order.
    static constexpr qsizetype checkSliceMovements = 8192;
    std::vector<Outcome> writeAll(const QList<ImportedTransaction>& movements, const ImportBatch& batch, QList<ImportIssue>& issues);
    // Makes the movements read since the last call, by date (a day's in the order they were
    // read), so that their rows join the store's date-ordered indexes one after the other.
    void storeQueued(const ImportBatch& batch);
    // This run wrote movements in parts: once saved, its records are let go and the context
    // reads the store again when next used.
    bool wroteParts() const { return m_wroteParts; }

    // Type of a new account from its name key; `fallback` when no word matches.
    static AccountType accountTypeFromName(const QString& nameKey, AccountType fallback);
    // Type named by an account record's type text; empty when no word matches.
    static std::optional<AccountType> accountTypeFromText(const QString& text);
    static TransactionType movementTypeFromText(const QString& text);
    static TransactionType categoryTypeFromText(const QString& text);

private:
    // Room in the context for the records of a run of `count`.
    void reserveRecords(RunKind kind, size_t count);
    // The batch's own account, found or made once per run; none when the batch names none.
    FinanceAccount* batchAccount(const ImportBatch& batch);
    // The currency of the batch's account, without making it; none when the batch names none.
    std::optional<QString> batchAccountCurrency(const ImportBatch& batch);
    // The currency of the account a batch asks to be made.
    static QString newAccountCurrency(const ImportBatch& batch);
    // A row's account by its name, made in the row's currency, else the base currency.
    FinanceAccount* findOrCreateAccount(
        const QString& name, const std::optional<QString>& currency, const ImportBatch& batch, AccountType defaultType = AccountType::cash);
    // The currency of what the import makes when its row names none: the batch's base currency.
    static QString baseCurrency(const ImportBatch& batch);
    TransactionCategory* findOrCreateCategory(const QString& name, TransactionType type);
    // Whether a row's amount in `currency` can be stored on `account`; an issue naming the row
    // when the batch's rates cannot convert it.
    static bool convertible(const std::optional<QString>& currency, const FinanceAccount* account,
        const ImportBatch& batch, int row, QList<ImportIssue>& issues);
    // The same into an account in `accountCurrency` (none: no account).
    static bool convertibleTo(const std::optional<QString>& currency, const std::optional<QString>& accountCurrency,
        const ImportBatch& batch, int row, QList<ImportIssue>& issues);
    // A row's amount in `currency` (the batch's base currency when none) as it is stored: to the
    // currency's minor unit; none, with an issue naming the row, when it comes to nothing.
    static std::optional<double> madeAmount(double amount, const std::optional<QString>& currency, const QString& base, int row,
        QList<ImportIssue>& issues);
    // The row's amount (already in totalAmount) into the movement's account's currency.
    static void storeAmount(FinanceTransaction& movement, const std::optional<QString>& currency, const ImportBatch& batch);
    // The currency of a row whose amount's sign leaves it open: the batch's answer for the sign,
    // else the account's currency when the sign fits it and no header names another; else none,
    // and the row's issue says so.
    static std::optional<QString> signCurrency(const QString& sign, bool againstHeader, const std::optional<QString>& accountCurrency,
        const ImportBatch& batch, int row, QList<ImportIssue>& issues);

    // A movement read and linked, waiting to be made.
    struct QueuedMovement {
        FinanceTransaction::Params params;
        // The row's own currency, when it names one.
        std::optional<QString> currency;
        QString importHash;
        std::optional<QString> externalTransactionID;
    };
    // Queues the movement when its amount can be stored on its account; else an issue names `row`.
    Outcome queue(QueuedMovement movement, const ImportBatch& batch, int row, QList<ImportIssue>& issues);
    // A reviewed movement checked and waiting to be made: what the check worked out, and the
    // caller's movement for the rest.
    struct QueuedReview {
        const ImportedTransaction* movement = nullptr;
        double amount = 0;
        std::optional<QString> currency;
    };
    // What write() decides for `movement` into an account in `accountCurrency`, with `base` the
    // batch's base currency (baseCurrency()): `queued` filled when it is written, an issue
    // appended when it is left out. Reads only what no other thread changes meanwhile.
    Outcome check(const ImportedTransaction& movement, const std::optional<QString>& accountCurrency, const QString& base,
        const ImportBatch& batch, QueuedReview& queued, QList<ImportIssue>& issues) const;
    // Makes `count` queued movements by date (then by their place), each with make(index), after
    // fetch(index, step) for each of fetchSteps steps, the first fetchAhead * fetchSteps rows
    // before it.
    static constexpr size_t fetchAhead = 8;
    static constexpr int fetchSteps = 3;
    template<class DateOf, class Make, class Fetch>
    void makeByDate(size_t count, const DateOf& dateOf, const Make& make, const Fetch& fetch);
    // The run's dates and places packed as makeByDate() orders them, sorted; empty when a date
    // does not pack.
    template<class DateOf>
    std::vector<quint64> sortedPackedKeys(size_t count, const DateOf& dateOf) const;

    // The next movement's id: the run's ids ascend, so that they join the store's index of
    // ids in order.
    QUuid nextMovementId();

    Outcome importTransaction(const ImportedRecord& record, const ImportBatch& batch, QList<ImportIssue>& issues);
    Outcome importAccount(const ImportedRecord& record, const ImportBatch& batch, QList<ImportIssue>& issues);
    Outcome importCategory(const ImportedRecord& record);
    Outcome importObjective(const ImportedRecord& record, const ImportBatch& batch, QList<ImportIssue>& issues);
    Outcome importBudget(const ImportedRecord& record, QList<ImportIssue>& issues);
    Outcome importVariableExpense(const ImportedRecord& record, QList<ImportIssue>& issues);

    ModelContext& m_context;
    ImportCrew& m_crew;
    std::optional<QHash<QString, FinanceAccount*>> m_accountsByName;
    std::optional<QHash<QString, TransactionCategory*>> m_categoriesByName;
    // The rows' own texts already looked up by key this run.
    QHash<QString, FinanceAccount*> m_accountsByText;
    QHash<QString, TransactionCategory*> m_categoriesByText;
    // What the store held when the run began.
    QSet<QString> m_storedHashes;
    std::vector<QUuid> m_movementIds;
    // The run's ids, drawn and put in order beside the checks of its rows until the first is
    // needed.
    MemoryAdvice::WorkerThread m_idMaker;
    QFuture<std::vector<QUuid>> m_drawnIds;
    size_t m_nextMovementId = 0;
    QSet<QString> m_storedObjectives;
    QSet<QString> m_storedBudgets;
    QSet<QString> m_storedVariableExpenses;
    // The account batchAccount settled for this run.
    std::optional<FinanceAccount*> m_batchAccount;
    std::vector<QueuedMovement> m_queued;
    std::vector<QueuedReview> m_reviewed;
    bool m_wroteParts = false;
};

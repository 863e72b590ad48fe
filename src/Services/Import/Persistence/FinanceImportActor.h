#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QFuture>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPromise>
#include <QSet>
#include <QString>

#include "Platform/Store/StoreError.h"
#include "Platform/Store/StoreStamp.h"
#include "Services/Import/Models/ImportRecords.h"

class ExchangeRateService;
class ImportCrew;
class FinanceTransaction;
class ModelContainer;
class ModelContext;
class QThread;
class ImportRecordWriter;

// What one import wrote: records written, records the store already held (left out), and
// the rows left out because a value could not be read.
struct ImportWriteResult {
    int written = 0;
    int alreadyStored = 0;
    QList<ImportIssue> skipped {};
};

// What a write that follows is about to take: records of any type (importRecords) or reviewed
// movements (importTransactions), about how many.
struct ExpectedImportWrite {
    bool records = false;
    qsizetype count = 0;
};

// The import writer. It works on a thread of its own with its own connection and model
// context on the shared store, so an import never touches the main context. Operations run
// one after the other in the order they were asked for and answer through a QFuture.
//
// An import is one transaction: records are read in batches of 250 only to pace the
// progress reports and the cancellation checks; the movements read are made by date, and the
// whole run is saved once at the end (a long run of reviewed movements is written into that
// transaction in parts, after which the actor works on a new context). Cancelling the future (looked at before each batch and
// before the save) or a failed save leaves the store as it was. After a successful save the
// data-changed hook runs on the main thread.
// Store failures, and memory that runs out while writing, reach the future's caller as
// ImportWriteError; a cancelled future carries no result.
class FinanceImportActor : public QObject {
    Q_OBJECT
public:
    static constexpr int batchSize = 250;

    // Called with (processed so far, total) after each batch, on the actor's thread; it must
    // be thread-safe. Screens follow progressChanged instead, which reaches them queued.
    using ProgressHandler = std::function<void(int processed, int total)>;

    // A batch that brings no exchange rates is written at `rates`' table, and one that brings no
    // base currency takes that of `rates`' settings. Its writer checks long runs on `crew`.
    FinanceImportActor(ModelContainer& container, const ExchangeRateService& rates, ImportCrew& crew, QObject* parent = nullptr);
    ~FinanceImportActor() override;

    // Both roads take their list: a list handed over whole (moved in) goes on the writer's
    // thread once the result is told, not on the caller's.
    // The mapped road: records of any entity type, written in the given order so that names
    // link across entity types; its movements are stored as importTransactions stores its own.
    QFuture<ImportWriteResult> importRecords(QList<ImportedRecord> records, const ImportBatch& batchInfo, ProgressHandler progressHandler = {});
    // The movements-only road: the movements the review list kept selected, stored in date
    // order (a day's in the given order).
    QFuture<ImportWriteResult> importTransactions(
        QList<ImportedTransaction> transactions, const ImportBatch& batchInfo, ProgressHandler progressHandler = {});
    // The import hashes of every stored movement. Repairs negative amounts on the way; a
    // failed save of those repairs is ignored.
    QFuture<QSet<QString>> fetchExistingHashes();
    // Every stored movement by its day, amount without sign and title, with its account and type.
    QFuture<StoredLookalikes> fetchStoredLookalikes();
    // Reads the store into the writer's records ahead of a write (while its review shows), and
    // makes the room for the records `expected` tells of, so that the write starts from them; a
    // store that cannot be read is told by the write.
    void prepareWrite(ExpectedImportWrite expected = {});
    // Turns every negative stored movement amount into its absolute value; saves only when
    // something changed. Answers how many movements changed.
    QFuture<int> sanitizeNegativeAmounts();

    // What the last write that committed wrote. A future cancelled after the commit drops the
    // result reported to it; the caller that tells such a run as written reads it here.
    ImportWriteResult lastCommitted() const;

signals:
    // After each batch (processed so far, total); the last one after the commit.
    void progressChanged(int processed, int total);

private:
    template<class R>
    QFuture<R> perform(std::function<R(QPromise<R>&)> work);
    // Memory that runs out leaves nothing in the context and ends in ImportWriteError.
    template<class Item>
    ImportWriteResult writeAll(QPromise<ImportWriteResult>& promise, const QList<Item>& items, const ImportBatch& batchInfo,
        const ProgressHandler& progressHandler);
    template<class Item>
    ImportWriteResult writeEach(QPromise<ImportWriteResult>& promise, const QList<Item>& items, const ImportBatch& batchInfo,
        const ProgressHandler& progressHandler);
    // Negative amounts made positive; how many changed.
    int repairNegativeAmounts(const QList<FinanceTransaction*>& movements);
    // Every movement as a record; throws ImportWriteError when the store cannot be read.
    QList<FinanceTransaction*> storedMovements();
    void saveOrThrow();
    // A new context and writer on the container, in place of the ones held.
    void renewContext();
    // The batch with the actor's exchange rates and the base currency of their settings when it
    // brings none.
    ImportBatch withRates(ImportBatch batch) const;

    ModelContainer& m_container;
    const ExchangeRateService& m_rates;
    ImportCrew& m_crew;
    QThread* m_thread = nullptr;
    QObject* m_worker = nullptr;
    // Made, used and destroyed on m_thread only.
    std::unique_ptr<ModelContext> m_context;
    std::unique_ptr<ImportRecordWriter> m_writer;
    // Why there is no context, when there is none.
    StoreError m_contextError;
    // The stored fingerprints the last fetch read on m_context, and where the store stood then:
    // a write that finds it there still takes them instead of reading them again. On m_thread only.
    QSet<QString> m_fetchedHashes;
    std::optional<StoreStamp> m_fetchedHashesStamp;
    mutable QMutex m_committedMutex;
    ImportWriteResult m_lastCommitted;
};

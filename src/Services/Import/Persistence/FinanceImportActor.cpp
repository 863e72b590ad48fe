#include "Services/Import/Persistence/FinanceImportActor.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <type_traits>

#include <QCoreApplication>
#include <QScopeGuard>
#include <QThread>

#include "Language/ExchangeRateService.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Services/Import/Persistence/ImportRecordWriter.h"
#include "Services/Import/Persistence/ImportWriteError.h"

FinanceImportActor::FinanceImportActor(ModelContainer& container, const ExchangeRateService& rates, ImportCrew& crew, QObject* parent)
    : QObject(parent)
    , m_container(container)
    , m_rates(rates)
    , m_crew(crew)
    , m_thread(new QThread)
    , m_worker(new QObject)
{
    m_thread->setObjectName(QStringLiteral("FinanceImportActor"));
    m_worker->moveToThread(m_thread);
    m_thread->start();
    QMetaObject::invokeMethod(
        m_worker,
        // Without a context every operation fails with the reason.
        [this] { renewContext(); },
        Qt::BlockingQueuedConnection);
}

FinanceImportActor::~FinanceImportActor()
{
    // Runs after every operation asked for before; the context leaves on its own thread.
    QMetaObject::invokeMethod(
        m_worker,
        [this] {
            m_writer.reset();
            m_context.reset();
        },
        Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_worker;
    delete m_thread;
}

template<class R>
QFuture<R> FinanceImportActor::perform(std::function<R(QPromise<R>&)> work)
{
    auto promise = std::make_shared<QPromise<R>>();
    QFuture<R> future = promise->future();
    promise->start();
    QMetaObject::invokeMethod(
        m_worker,
        [this, promise, work = std::move(work)] {
            try {
                if (!m_context)
                    throw ImportWriteError::noContext(m_contextError);
                promise->addResult(work(*promise));
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        },
        Qt::QueuedConnection);
    return future;
}

void FinanceImportActor::saveOrThrow()
{
    StoreError error;
    if (!m_context->save(&error)) {
        m_context->rollback();
        throw ImportWriteError::saveFailed(std::move(error));
    }
}

template<class Item>
ImportWriteResult FinanceImportActor::writeAll(
    QPromise<ImportWriteResult>& promise, const QList<Item>& items, const ImportBatch& batchInfo, const ProgressHandler& progressHandler)
{
    try {
        return writeEach(promise, items, batchInfo, progressHandler);
    } catch (const std::bad_alloc&) {
        // The records made so far leave the context, so that no later save writes half a run.
        try {
            m_context->rollback();
        } catch (const std::exception& e) {
            logLine(QStringLiteral("Import: the unsaved records could not be dropped: %1").arg(QString::fromUtf8(e.what())));
        }
        throw ImportWriteError(ImportWriteError::Kind::outOfMemory, StoreError {});
    }
}

template<class Item>
ImportWriteResult FinanceImportActor::writeEach(
    QPromise<ImportWriteResult>& promise, const QList<Item>& items, const ImportBatch& batchInfo, const ProgressHandler& progressHandler)
{
    ImportWriteResult result;
    const int total = int(items.size());
    // Rows already stored or left out take none of the room beginRun() makes.
    // After a parted save both may be new, or absent when no new context could be made.
    const auto endRun = qScopeGuard([this] {
        if (m_writer)
            m_writer->endRun();
        if (m_context)
            m_context->releaseReservedRoom();
    });
    // Fingerprints fetched in the store's present state are not read again; a commit since
    // (the run's own, or any other) makes them old.
    const bool fetchedStillHold = m_fetchedHashesStamp && m_context->storeStamp() == m_fetchedHashesStamp;
    m_fetchedHashesStamp.reset();
    const QSet<QString> fetched = std::exchange(m_fetchedHashes, {});
    m_writer->beginRun(std::is_same_v<Item, ImportedRecord> ? ImportRecordWriter::RunKind::records : ImportRecordWriter::RunKind::movements,
        total, fetchedStillHold ? &fetched : nullptr);
    const auto report = [&](int processed) {
        if (progressHandler)
            progressHandler(processed, total);
        emit progressChanged(processed, total);
    };

    int processed = 0;
    const auto cancelled = [&] {
        if (!promise.isCanceled())
            return false;
        m_context->rollback();
        logLine(QStringLiteral("Import cancelled after %1 of %2 records; nothing was written.").arg(processed).arg(total));
        return true;
    };
    // Reviewed movements are checked all at once, side by side; records one by one, in order.
    std::vector<ImportRecordWriter::Outcome> checked;
    if constexpr (std::is_same_v<Item, ImportedTransaction>) {
        if (cancelled())
            return result;
        checked = m_writer->writeAll(items, batchInfo, result.skipped);
    }
    for (int start = 0; start < total; start += batchSize) {
        if (cancelled())
            return result;
        const int end = std::min(start + batchSize, total);
        for (int i = start; i < end; ++i) {
            switch (checked.empty() ? m_writer->write(items[i], batchInfo, result.skipped) : checked[size_t(i)]) {
            case ImportRecordWriter::Outcome::written:
                ++result.written;
                break;
            case ImportRecordWriter::Outcome::alreadyStored:
                ++result.alreadyStored;
                break;
            case ImportRecordWriter::Outcome::skipped:
                break;
            }
            ++processed;
        }
        // The last report waits for the commit.
        if (end < total)
            report(processed);
    }
    if (total == 0)
        return result;
    m_writer->storeQueued(batchInfo);
    if (cancelled())
        return result;
    // Skipped lines are told in the file's order.
    std::stable_sort(result.skipped.begin(), result.skipped.end(),
        [](const ImportIssue& a, const ImportIssue& b) { return a.sourceRowNumber.value_or(0) < b.sourceRowNumber.value_or(0); });
    if (m_context->hasChanges())
        saveOrThrow();
    if (m_writer->wroteParts())
        renewContext();
    {
        const QMutexLocker locker(&m_committedMutex);
        m_lastCommitted = result;
    }
    report(processed);
    return result;
}

void FinanceImportActor::renewContext()
{
    // A context whose records parts let go would read the whole store again; a new one reads
    // only what the next operation asks for.
    m_writer.reset();
    m_context.reset();
    // A stamp tells only of the context that read it.
    m_fetchedHashes = {};
    m_fetchedHashesStamp.reset();
    m_context = m_container.makeContext(&m_contextError);
    if (m_context)
        m_writer = std::make_unique<ImportRecordWriter>(*m_context, m_crew);
    else
        logLine(QStringLiteral("Import: the store cannot be written: %1").arg(m_contextError.description));
}

ImportWriteResult FinanceImportActor::lastCommitted() const
{
    const QMutexLocker locker(&m_committedMutex);
    return m_lastCommitted;
}

ImportBatch FinanceImportActor::withRates(ImportBatch batch) const
{
    // Read here, on the caller's (main) thread, where the rate service lives.
    if (batch.exchangeRates.empty())
        batch.exchangeRates = m_rates.rates();
    if (batch.baseCurrency.isEmpty())
        batch.baseCurrency = m_rates.settings().baseCurrencyCode();
    return batch;
}

QFuture<ImportWriteResult> FinanceImportActor::importRecords(QList<ImportedRecord> records, const ImportBatch& batchInfo, ProgressHandler progressHandler)
{
    return perform<ImportWriteResult>(
        [this, records = std::move(records), batch = withRates(batchInfo), progressHandler](QPromise<ImportWriteResult>& promise) {
            return writeAll(promise, records, batch, progressHandler);
        });
}

QFuture<ImportWriteResult> FinanceImportActor::importTransactions(
    QList<ImportedTransaction> transactions, const ImportBatch& batchInfo, ProgressHandler progressHandler)
{
    return perform<ImportWriteResult>(
        [this, transactions = std::move(transactions), batch = withRates(batchInfo), progressHandler](QPromise<ImportWriteResult>& promise) {
            return writeAll(promise, transactions, batch, progressHandler);
        });
}

int FinanceImportActor::repairNegativeAmounts(const QList<FinanceTransaction*>& movements)
{
    int repaired = 0;
    for (FinanceTransaction* movement : movements) {
        if (movement->totalAmount < 0) {
            movement->totalAmount = std::abs(movement->totalAmount);
            ++repaired;
        }
    }
    return repaired;
}

QFuture<QSet<QString>> FinanceImportActor::fetchExistingHashes()
{
    return perform<QSet<QString>>([this](QPromise<QSet<QString>>&) {
        // One read of the two columns; the movements become records only to be repaired.
        ImportRecordWriter::StoredMovements stored = ImportRecordWriter::readStoredMovements(*m_context);
        if (stored.hasNegativeAmount && repairNegativeAmounts(storedMovements()) > 0) {
            StoreError error;
            if (!m_context->save(&error))
                logLine(QStringLiteral("Import: the sign repair could not be saved: %1").arg(error.toString()));
            // The repair changes amounts, not fingerprints: after its own commit alone, and no
            // other connection's, the fingerprints still hold.
            const std::optional<StoreStamp> now = m_context->storeStamp();
            const bool onlyRepair = stored.stamp && now && now->dataVersion == stored.stamp->dataVersion && now->commits == stored.stamp->commits + 1;
            stored.stamp = onlyRepair ? now : std::nullopt;
        }
        m_fetchedHashes = stored.hashes;
        m_fetchedHashesStamp = stored.stamp;
        return std::move(stored.hashes);
    });
}

QFuture<StoredLookalikes> FinanceImportActor::fetchStoredLookalikes()
{
    return perform<StoredLookalikes>(
        [this](QPromise<StoredLookalikes>&) { return std::move(ImportRecordWriter::readStoredMovements(*m_context, true).lookalikes); });
}

void FinanceImportActor::prepareWrite(ExpectedImportWrite expected)
{
    perform<bool>([this, expected](QPromise<bool>&) {
        // The first fetch reads every table the write looks up or links to.
        m_context->fetch<FinanceAccount>();
        if (expected.count > 0)
            m_writer->prepareRun(expected.records ? ImportRecordWriter::RunKind::records : ImportRecordWriter::RunKind::movements, expected.count);
        return true;
    });
}

QFuture<int> FinanceImportActor::sanitizeNegativeAmounts()
{
    return perform<int>([this](QPromise<int>&) {
        if (!ImportRecordWriter::readStoredMovements(*m_context).hasNegativeAmount)
            return 0;
        const int repaired = repairNegativeAmounts(storedMovements());
        if (repaired > 0)
            saveOrThrow();
        return repaired;
    });
}

QList<FinanceTransaction*> FinanceImportActor::storedMovements()
{
    const QList<FinanceTransaction*> movements = m_context->fetch<FinanceTransaction>();
    if (!m_context->readError().isNull())
        throw ImportWriteError(ImportWriteError::Kind::storeUnreadable, m_context->readError());
    return movements;
}

#include "moc_FinanceImportActor.cpp"

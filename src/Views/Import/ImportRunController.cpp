#include "Views/Import/ImportRunController.h"

#include <atomic>

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include "Language/LocalizationManager.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/TextTemplate.h"
#include "Services/Import/Models/ImportError.h"
#include "Services/Import/Persistence/ImportFileCopy.h"
#include "Services/Import/Persistence/ImportWriteError.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// Issue messages an alert quotes.
constexpr int quotedIssues = 3;

// What the worker maps: copies of everything it reads, taken when Import was tapped.
struct MappingJob {
    QList<ImportEntityType> kinds;
    ImportEntityTables tables;
    ImportEntityType detected;
    QStringList headers;
    ImportRows rows;
    std::map<ImportEntityType, QList<FieldMapping>> mappings;
    ImportConfig config;
};

// With `keepStored` the records the store holds stay in the list (for the review), counted.
ImportRunController::Mapped mapAll(
    const MappingJob& job, const QSet<QString>& hashes, bool keepStored, const std::atomic_bool& cancelled, ImportCrew& crew)
{
    ImportRunController::Mapped mapped;
    const ImportPipeline pipeline(crew);
    for (ImportEntityType kind : job.kinds) {
        if (cancelled)
            break;
        const auto table = job.tables.find(kind);
        if (table == job.tables.end() && kind != job.detected)
            continue;
        const ImportRows& rows = table != job.tables.end() ? table->second.rows : job.rows;
        const auto mapping = job.mappings.find(kind);
        if (rows.isEmpty() || mapping == job.mappings.end())
            continue;
        // Without the store's hashes first, so that the rows it already holds are counted.
        ImportPipeline::MappingResult result = pipeline.applyMapping(rows, MappingConfiguration { kind, mapping->second, job.config }, {});
        // The rows that gave a record, looked at only for rows with an error.
        const bool errors = std::any_of(result.issues.cbegin(), result.issues.cend(),
            [](const ImportIssue& issue) { return issue.severity == ImportIssueSeverity::error && issue.sourceRowNumber; });
        QSet<int> recordRows;
        int stored = 0;
        for (const ImportedRecord& record : std::as_const(result.records)) {
            if (errors)
                recordRows.insert(record.sourceRowNumber);
            stored += isStoredFingerprint(hashes, record.importHash, record.formerHashes) ? 1 : 0;
        }
        mapped.alreadyStored += stored;
        if (stored > 0 && !keepStored)
            result.records.removeIf(
                [&hashes](const ImportedRecord& record) { return isStoredFingerprint(hashes, record.importHash, record.formerHashes); });
        // The first kind's list is taken as it is.
        if (mapped.records.isEmpty())
            mapped.records = std::move(result.records);
        else
            mapped.records.append(std::move(result.records));
        for (const ImportIssue& issue : std::as_const(result.issues))
            if (issue.severity == ImportIssueSeverity::error && issue.sourceRowNumber && !recordRows.contains(*issue.sourceRowNumber))
                mapped.leftOut.append(issue);
        mapped.issues.append(result.issues);
        mapped.currencyQuestions.append(result.currencyQuestions);
    }
    return mapped;
}

QString firstMessages(const QList<ImportIssue>& issues)
{
    QStringList messages;
    for (qsizetype i = 0; i < std::min<qsizetype>(issues.size(), quotedIssues); ++i)
        messages.append(issues[i].message);
    return messages.join(u'\n');
}

// "Se importaron 5 movimientos correctamente." for a run of one kind, else the total.
QString importedText(const QList<ImportEntityType>& kinds, qint64 count)
{
    if (kinds.size() != 1)
        return Text::counted(loc("{count, plural, one {Se importó # registro correctamente.} other {Se importaron # registros en total correctamente.}}"), count);
    switch (ImportEntityType::Value(kinds.first())) {
    case ImportEntityType::transaction:
        return Text::counted(loc("{count, plural, one {Se importó # movimiento correctamente.} other {Se importaron # movimientos correctamente.}}"), count);
    case ImportEntityType::account:
        return Text::counted(loc("{count, plural, one {Se importó # cuenta correctamente.} other {Se importaron # cuentas correctamente.}}"), count);
    case ImportEntityType::category:
        return Text::counted(loc("{count, plural, one {Se importó # categoría correctamente.} other {Se importaron # categorías correctamente.}}"), count);
    case ImportEntityType::objective:
        return Text::counted(loc("{count, plural, one {Se importó # objetivo correctamente.} other {Se importaron # objetivos correctamente.}}"), count);
    case ImportEntityType::budget:
        return Text::counted(loc("{count, plural, one {Se importó # presupuesto correctamente.} other {Se importaron # presupuestos correctamente.}}"), count);
    case ImportEntityType::variableExpense:
        return Text::counted(
            loc("{count, plural, one {Se importó # gasto variable correctamente.} other {Se importaron # gastos variables correctamente.}}"), count);
    }
    return {};
}

} // namespace

struct ImportRunController::Run {
    MappingJob job;
    ImportBatch batch;
    std::shared_ptr<std::atomic_bool> cancelled = std::make_shared<std::atomic_bool>(false);
    bool writing = false;
    // The writer's last report comes after its commit: a cancel past it is too late to stop it.
    bool committed = false;
    bool closing = false;
    bool ended = false;
    QFutureWatcher<QSet<QString>> hashes;
    // The stored movements' looks, for the review's possible duplicates.
    QFutureWatcher<StoredLookalikes> lookalikes;
    QFutureWatcher<Mapped> mapping;
    QFutureWatcher<ImportWriteResult> writer;
    QList<ImportIssue> leftOut;
    int alreadyStored = 0;
    // The records go to a review before the writer.
    bool reviewing = false;
};

ImportRunController::ImportRunController(ImportMappingModel& mapping, ModelContainer& container, QObject* parent)
    : QObject(parent)
    , m_mapping(&mapping)
    , m_container(container)
{
    connect(&mapping, &ImportMappingModel::canImportChanged, this, &ImportRunController::emitCanStart);
    connect(&mapping, &ImportMappingModel::totalSelectedRecordsCountChanged, this, &ImportRunController::importButtonTextChanged);
}

ImportRunController::~ImportRunController()
{
    if (m_run) {
        *m_run->cancelled = true;
        m_run->writer.future().cancel();
    }
    // The writer finishes what it was asked before it goes.
    m_actor.reset();
}

QString ImportRunController::progressText() const
{
    return QString::number(int(m_progress * 100)) + u'%';
}

QString ImportRunController::successTitle() const
{
    return m_nothingNew ? loc("Nada nuevo que importar") : loc("¡Importación Exitosa!");
}

bool ImportRunController::canStart() const
{
    return m_mapping && m_mapping->canImport() && !m_running;
}

QString ImportRunController::importButtonText() const
{
    return loc("Importar") + QStringLiteral(" (") + QString::number(m_mapping ? m_mapping->totalSelectedRecordsCount() : 0) + u')';
}

void ImportRunController::startReview()
{
    if (m_review)
        return;
    begin(true);
}

void ImportRunController::start()
{
    if (!m_review)
        return begin(false);
    if (m_running || !m_run || m_review->selectedCount() == 0 || !m_review->currencyQuestions()->settled())
        return;
    m_run->batch.currencyAnswers = m_review->currencyQuestions()->answers();
    Mapped mapped;
    mapped.records = m_review->takeSelectedRecords(&mapped.alreadyStored);
    mapped.leftOut = m_run->leftOut;
    dropReview();
    setRunning(true);
    setImporting(true);
    setProgress(0);
    write(std::move(mapped));
}

void ImportRunController::closeReview()
{
    if (!m_review)
        return;
    dropReview();
    m_run->ended = true;
}

void ImportRunController::dropReview()
{
    if (!m_review)
        return;
    // After QML has let go of it.
    std::exchange(m_review, nullptr)->deleteLater();
    emit reviewChanged();
}

void ImportRunController::begin(bool reviewing)
{
    if (!m_mapping || !m_mapping->canImport() || m_running)
        return;
    const ImportMappingModel& mapping = *m_mapping;
    const UniversalAnalysisResult& analysis = mapping.analysis();
    m_run = std::make_unique<Run>();
    m_run->job = MappingJob { mapping.selectedEntityTypes(), analysis.availableEntityTables, analysis.detectedEntityType, analysis.headers,
        analysis.dataRows, mapping.entityMappings(), mapping.importConfig() };
    m_run->batch.source = mapping.importConfig().fileFormat.rawValue().toUpper();
    m_run->batch.fileName = mapping.fileName();
    mapping.applyAccount(m_run->batch);
    m_run->reviewing = reviewing;
    setRunning(true);
    // A review is read without the progress view: its list follows.
    setImporting(!reviewing);
    setProgress(0);

    if (!m_actor) {
        m_actor = std::make_unique<FinanceImportActor>(m_container, ServicesLookup::exchangeRates(this), ServicesLookup::get<ImportCrew>(this));
        connect(m_actor.get(), &FinanceImportActor::progressChanged, this, [this](int processed, int total) {
            // Reports of a run that ended, or that was cancelled, are not shown.
            if (!m_run || !m_run->writing || m_run->ended || total <= 0)
                return;
            if (processed == total)
                m_run->committed = true;
            if (m_importing)
                setProgress(double(processed) / double(total));
        });
    }
    Run* run = m_run.get();
    connect(&run->hashes, &QFutureWatcher<QSet<QString>>::finished, this, [this, run] {
        if (*run->cancelled)
            return finishQuietly();
        QFuture<QSet<QString>> future = run->hashes.future();
        try {
            future.waitForFinished();
            mapOnWorker(future.result());
        } catch (...) {
            fail(ImportWriteError::describe(std::current_exception()));
        }
    });
    run->hashes.setFuture(m_actor->fetchExistingHashes());
    if (reviewing) {
        run->lookalikes.setFuture(m_actor->fetchStoredLookalikes());
        // The writer reads the store while the rows are mapped and reviewed.
        m_actor->prepareWrite();
    }
}

void ImportRunController::mapOnWorker(const QSet<QString>& hashes)
{
    Run* run = m_run.get();
    connect(&run->mapping, &QFutureWatcher<Mapped>::finished, this, [this, run, hashes] {
        if (*run->cancelled)
            return finishQuietly();
        // Taken out of the future: a copy left there would share the records, and the review
        // would copy every one of them to take them over.
        Mapped mapped = run->mapping.future().takeResult();
        if (run->reviewing)
            return present(std::move(mapped), hashes);
        write(std::move(mapped));
    });
    ImportCrew& crew = ServicesLookup::get<ImportCrew>(this);
    run->mapping.setFuture(QtConcurrent::run([job = run->job, hashes, keep = run->reviewing, cancelled = run->cancelled, &crew] {
        return mapAll(job, hashes, keep, *cancelled, crew);
    }));
}

void ImportRunController::present(Mapped mapped, const QSet<QString>& hashes)
{
    // Nothing new, or nothing readable: told at once, as a run without review tells it.
    if (mapped.records.size() == mapped.alreadyStored) {
        mapped.records.clear();
        return write(std::move(mapped));
    }
    Run& run = *m_run;
    // The looks are read on the writer's thread after the hashes, while the rows were mapped.
    if (!run.lookalikes.isFinished()) {
        Run* waiting = &run;
        connect(&run.lookalikes, &QFutureWatcher<StoredLookalikes>::finished, this, [this, waiting, mapped = std::move(mapped), hashes]() mutable {
            if (m_run.get() == waiting && !*waiting->cancelled)
                present(std::move(mapped), hashes);
        }, Qt::SingleShotConnection);
        return;
    }
    StoredLookalikes lookalikes;
    try {
        QFuture<StoredLookalikes> stored = run.lookalikes.future();
        if (stored.resultCount() > 0)
            lookalikes = stored.result();
    } catch (...) {
        // Without the looks the review marks only what the fingerprints tell.
        logLine(QStringLiteral("Import: the stored movements could not be compared by their look"));
    }
    run.leftOut = std::move(mapped.leftOut);
    const bool movements = run.job.kinds.contains(ImportEntityType::transaction) && m_mapping && m_mapping->asksAccount();
    const qsizetype count = mapped.records.size();
    m_review = new ImportRecordReview(std::move(mapped.records), hashes, int(mapped.issues.size()),
        movements ? m_mapping->accountPicker()->chosenName() : QString(),
        movements ? m_mapping->accountPicker()->chosenCurrency() : QString(), ServicesLookup::get<ImportCrew>(this), this, lookalikes,
        std::move(mapped.currencyQuestions));
    // The writer makes the room for the records while the person looks at them.
    m_actor->prepareWrite({ true, count });
    emit reviewChanged();
    setRunning(false);
}

void ImportRunController::write(Mapped mapped)
{
    // Every readable row was stored before: nothing new, and no error; the rows that could
    // not be read are named as a run that writes names them.
    if (mapped.records.isEmpty() && mapped.alreadyStored > 0) {
        Run& run = *m_run;
        const bool movements = run.job.kinds == QList<ImportEntityType> { ImportEntityType::transaction };
        const qint64 count = mapped.alreadyStored;
        run.alreadyStored = mapped.alreadyStored;
        run.leftOut = std::move(mapped.leftOut);
        return succeed(ImportWriteResult {},
            movements ? Text::counted(loc("{count, plural, one {El movimiento ya estaba registrado.} other {Los # movimientos ya estaban registrados.}}"), count)
                      : Text::counted(loc("{count, plural, one {El registro ya estaba guardado.} other {Los # registros ya estaban guardados.}}"), count));
    }
    if (mapped.records.isEmpty()) {
        if (mapped.issues.isEmpty())
            return fail(loc("No se encontraron registros válidos para importar."));
        return fail(loc("No se pudieron validar los registros:\n") + firstMessages(mapped.issues));
    }
    Run* run = m_run.get();
    run->leftOut = std::move(mapped.leftOut);
    run->alreadyStored = mapped.alreadyStored;
    run->writing = true;
    connect(&run->writer, &QFutureWatcher<ImportWriteResult>::finished, this, [this, run] {
        QFuture<ImportWriteResult> future = run->writer.future();
        // A failure also marks the future cancelled: only the run's own flag tells a cancel.
        // A run that had written when it was cancelled is told as written, unless the screen
        // is closing.
        if (*run->cancelled && (!run->committed || run->closing)) {
            try {
                future.waitForFinished();
            } catch (...) {
                // A cancelled run shows nothing, whatever stopped it.
            }
            return finishQuietly();
        }
        try {
            // Cancelled after the commit, the future holds no result.
            succeed(*run->cancelled && future.resultCount() == 0 ? m_actor->lastCommitted() : future.result());
        } catch (...) {
            fail(ImportWriteError::describe(std::current_exception()));
        }
    });
    run->writer.setFuture(m_actor->importRecords(std::move(mapped.records), run->batch));
}

void ImportRunController::finishQuietly()
{
    m_run->ended = true;
    setImporting(false);
    setRunning(false);
}

void ImportRunController::fail(const QString& message)
{
    m_run->ended = true;
    setImporting(false);
    if (m_errorMessage != message) {
        m_errorMessage = message;
        emit errorMessageChanged();
    }
    m_showingError = true;
    emit showingErrorAlertChanged();
    setRunning(false);
}

void ImportRunController::succeed(const ImportWriteResult& written, const QString& nothingNew)
{
    Run& run = *m_run;
    run.ended = true;
    setImporting(false);
    // The next file of this layout starts in the account this one went into.
    if (m_mapping && run.job.kinds.contains(ImportEntityType::transaction) && m_mapping->asksAccount())
        m_mapping->accountPicker()->rememberChoice(m_container.mainContext(), ServicesLookup::settings(this));
    m_importedCount = written.written;
    m_importedKinds.clear();
    for (ImportEntityType kind : run.job.kinds)
        m_importedKinds.append(kind.rawValue());

    m_nothingNew = !nothingNew.isEmpty();
    QString message = m_nothingNew ? nothingNew : importedText(run.job.kinds, m_importedCount);
    QList<ImportIssue> leftOut = run.leftOut + written.skipped;
    std::stable_sort(leftOut.begin(), leftOut.end(),
        [](const ImportIssue& a, const ImportIssue& b) { return a.sourceRowNumber.value_or(0) < b.sourceRowNumber.value_or(0); });
    if (!leftOut.isEmpty()) {
        message += QStringLiteral("\n\n") + Text::counted(loc("{count, plural, one {Se omitió # fila:} other {Se omitieron # filas:}}"), leftOut.size());
        for (qsizetype i = 0; i < std::min<qsizetype>(leftOut.size(), quotedIssues); ++i) {
            const ImportIssue& issue = leftOut[i];
            message += u'\n'
                + (issue.sourceRowNumber
                        ? Text::formatted(loc("Fila %lld: %@"), { QString::number(*issue.sourceRowNumber), issue.message })
                        : issue.message);
        }
    }
    const int alreadyStored = run.alreadyStored + written.alreadyStored;
    if (alreadyStored > 0 && nothingNew.isEmpty())
        message += QStringLiteral("\n\n")
            + Text::counted(loc("{count, plural, one {# registro ya estaba guardado y no se repitió.} other {# registros ya estaban guardados y no se repitieron.}}"),
                alreadyStored);
    m_successMessage = message;
    emit importedCountChanged();
    emit successMessageChanged();
    m_showingSuccess = true;
    emit showingSuccessAlertChanged();
    if (m_mapping)
        ImportFileCopy::removeCopy(m_mapping->filePath());
    setRunning(false);
}

void ImportRunController::cancel()
{
    if (m_run && !m_run->ended) {
        *m_run->cancelled = true;
        m_run->writer.future().cancel();
    }
    setImporting(false);
}

void ImportRunController::cancelAndClose()
{
    if (m_run && !m_run->ended) {
        m_run->closing = true;
        *m_run->cancelled = true;
        m_run->writer.future().cancel();
    }
    emit closeRequested();
}

void ImportRunController::dismissError()
{
    if (!m_showingError)
        return;
    m_showingError = false;
    emit showingErrorAlertChanged();
}

void ImportRunController::confirmSuccess()
{
    if (!m_showingSuccess)
        return;
    m_showingSuccess = false;
    emit showingSuccessAlertChanged();
    emit closeRequested();
    // A run that found only stored rows brought nothing in.
    if (!m_nothingNew)
        emit importSucceeded(m_importedCount, m_importedKinds);
}

void ImportRunController::setImporting(bool importing)
{
    if (m_importing == importing)
        return;
    m_importing = importing;
    emit isImportingChanged();
}

void ImportRunController::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    emit isRunningChanged();
    emitCanStart();
}

void ImportRunController::setProgress(double progress)
{
    if (m_progress == progress)
        return;
    m_progress = progress;
    emit importProgressChanged();
    emit progressTextChanged();
}

void ImportRunController::emitCanStart()
{
    emit canStartChanged();
}

#include "moc_ImportRunController.cpp"

/*
 * Takes a picked file from the start-choice page through to a success badge or an alert. A CSV is
 * copied and analysed on a worker thread while the stored hashes are fetched; back on the UI
 * thread the outcome becomes an alert or a review, and the end of that review sets the badge and
 * deletes the copy. A backup is parsed on a worker too, then handed to the restore flow, whose
 * closing signal sets the badge or an alert. Workers capture no view model, so its members change
 * on the UI thread alone. init() must run first, because it creates the restore flow and the
 * alert.
 */
#include "Views/Onboarding/OnboardingStep2ImportViewModel.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QVariantMap>
#include <QtConcurrent/QtConcurrentRun>

#include "Models/FinanceContainerProvider.h"
#include "Platform/PickedFiles.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"
#include "Services/Import/Models/ImportError.h"
#include "Services/Import/Persistence/FinanceImportActor.h"
#include "Sync/FinanceBackupManager.h"
#include "Views/Styling/ServicesLookup.h"

// What reading one picked CSV file found.
struct OnboardingStep2ImportViewModel::CsvOutcome {
    // copyFailed comes with an empty copyPath, so there is no file to delete. The other two kinds
    // carry a copy that csvAnalysed must either delete or keep in m_csvFilePath.
    enum Kind { copyFailed, analysed, failed };
    Kind kind = failed;
    QString copyPath;
    QString pickedName;
    QString error;
    ImportPipeline::ProcessResult processed;
};

QString OnboardingStep2ImportViewModel::importedBadgeText(int count)
{
    // The Spanish text gives "¡1 movimiento importado con éxito!" for 1 and "¡5 movimientos
    // importados con éxito!" for 5.
    return Text::counted(loc("{count, plural, one {¡# movimiento importado con éxito!} other {¡# movimientos importados con éxito!}}"), count);
}

OnboardingStep2ImportViewModel::OnboardingStep2ImportViewModel(QObject* parent)
    : QObject(parent)
{
}

// QML calls this after construction and before it evaluates the object's bindings, so the restore
// flow and alert, both constant properties, exist by the time a binding reads them. Without an
// opened store m_context stays null, and a picked CSV is then ignored.
void OnboardingStep2ImportViewModel::classBegin()
{
    if (ModelContainer* container = ServicesLookup::store(this).opened())
        m_context = &container->mainContext();
    init();
}

OnboardingStep2ImportViewModel::OnboardingStep2ImportViewModel(ModelContext& context, QObject* parent)
    : QObject(parent)
    , m_context(&context)
{
    // The context is handed in here, so nothing has to wait for a QML engine and setup can finish
    // in the constructor.
    init();
}

OnboardingStep2ImportViewModel::~OnboardingStep2ImportViewModel()
{
    // Covers a page that goes away while a review is still open, when reviewEnded has not yet
    // deleted the copy.
    if (m_csvFilePath)
        PickedFiles::remove(*m_csvFilePath);
}

void OnboardingStep2ImportViewModel::init()
{
    m_restore = new OnboardingRestoreFlow(m_context, this);
    m_alert = new OnboardingAlertModel(this);
    // The flow emits this after its sheet has gone, so the alert can be raised directly. A
    // cancelled restore arrives by another signal and changes nothing here.
    connect(m_restore, &OnboardingRestoreFlow::restored, this, [this](bool success) {
        if (success) {
            setBadge(loc("¡Copia de seguridad restaurada con éxito!"));
            m_alert->show(loc("Restauración Exitosa"), loc("Tus datos han sido restaurados correctamente. Puedes avanzar para revisar tus cuentas."));
        } else {
            m_alert->show(loc("Error al restaurar"), loc("Ocurrió un error inesperado al restaurar los datos del respaldo."));
        }
    });
}

// The list is rebuilt whole on each read and notified by selectedOptionChanged, because the
// selected flags and the first card's label depend on the selection. The two file cards keep their
// label, since tapping them opens a picker even when they are already selected.
QVariantList OnboardingStep2ImportViewModel::cards() const
{
    const auto card = [this](ImportChoice choice, const char* icon, const char* accent, const QString& title, const QString& subtitle,
                          const QString& actionLabel) {
        return QVariantMap { { QStringLiteral("choice"), int(choice) }, { QStringLiteral("icon"), QString::fromLatin1(icon) },
            { QStringLiteral("accent"), QString::fromLatin1(accent) }, { QStringLiteral("title"), title },
            { QStringLiteral("subtitle"), subtitle }, { QStringLiteral("actionLabel"), actionLabel },
            { QStringLiteral("selected"), m_selected == choice } };
    };
    return {
        card(ImportChoice::startFresh, "sparkles", "theme", loc("Comenzar desde cero"),
            loc("Configura tus cuentas y presupuestos paso a paso para un registro impecable y personalizado."),
            m_selected == ImportChoice::startFresh ? loc("Seleccionado") : loc("Elegir")),
        card(ImportChoice::csvFile, "doc.text.fill", "#FF9500", loc("Importar CSV / Otra App"),
            loc("Compatible con exportaciones de Spendee, Wallet, 1Money, Mobills, estados bancarios o Excel."),
            loc("Seleccionar archivo CSV")),
        card(ImportChoice::backupFile, "arrow.counterclockwise.circle.fill", "#007AFF", loc("Restaurar Copia de Seguridad"),
            loc("Restaura una copia completa de ${applicationName} (JSON) o archivo estructurado compatible."),
            loc("Seleccionar archivo de respaldo")),
    };
}

void OnboardingStep2ImportViewModel::select(ImportChoice choice)
{
    if (m_selected == choice)
        return;
    m_selected = choice;
    emit selectedOptionChanged();
}

void OnboardingStep2ImportViewModel::chooseStartFresh()
{
    select(ImportChoice::startFresh);
}

// The picker flag is raised even if this card was already selected: select() returns early in that
// case, but the person may want to pick another file.
void OnboardingStep2ImportViewModel::chooseCSVFile()
{
    select(ImportChoice::csvFile);
    setShowingCSVImporter(true);
}

void OnboardingStep2ImportViewModel::chooseBackupFile()
{
    select(ImportChoice::backupFile);
    setShowingBackupImporter(true);
}

void OnboardingStep2ImportViewModel::setShowingCSVImporter(bool showing)
{
    // A repeated value emits nothing, so the flag has to return to false before the picker can be
    // asked for again. That is why both the selection and the error handlers lower it first.
    if (m_showingCSVImporter == showing)
        return;
    m_showingCSVImporter = showing;
    emit showingCSVImporterChanged();
}

void OnboardingStep2ImportViewModel::setShowingBackupImporter(bool showing)
{
    if (m_showingBackupImporter == showing)
        return;
    m_showingBackupImporter = showing;
    emit showingBackupImporterChanged();
}

QStringList OnboardingStep2ImportViewModel::csvNameFilters()
{
    // The patterns stay outside the translated text, so a translation cannot alter which files the
    // picker lists.
    return { loc("Archivos CSV") + QStringLiteral(" (*.csv *.txt *.tsv)"), loc("Todos los archivos") + QStringLiteral(" (*)") };
}

QStringList OnboardingStep2ImportViewModel::backupNameFilters()
{
    return { loc("Respaldos") + QStringLiteral(" (*.json *.xml)"), loc("Todos los archivos") + QStringLiteral(" (*)") };
}

QUrl OnboardingStep2ImportViewModel::startFolder()
{
    return QUrl::fromLocalFile(PickedFiles::startFolder());
}

// Builds the reader on first use and keeps it until a review takes it over. A file that fails or
// holds no movements leaves it in place for the next pick; after a hand-over the pointer is null
// and the next call builds a new one. Returns null when there is no context.
FinanceImportActor* OnboardingStep2ImportViewModel::hashReader()
{
    if (!m_hashReader && m_context)
        m_hashReader = std::make_unique<FinanceImportActor>(m_context->container(), ServicesLookup::exchangeRates(this), ServicesLookup::get<ImportCrew>(this));
    return m_hashReader.get();
}

void OnboardingStep2ImportViewModel::handleCSVSelection(const QUrl& file)
{
    setShowingCSVImporter(false);
    FinanceImportActor* reader = hashReader();
    // One analysis at a time, and none under an open review, whose model and file copy would
    // otherwise be replaced while in use.
    if (m_processing || m_showingReview || !reader)
        return;
    const QString source = file.isLocalFile() ? file.toLocalFile() : file.toString();
    // The same hash query the import screens use; the file is read meanwhile.
    QFuture<QSet<QString>> hashes = reader->fetchExistingHashes();
    QFuture<StoredLookalikes> lookalikes = reader->fetchStoredLookalikes();
    // The text is set before the processing flag goes up, so the overlay does not appear with an
    // empty status.
    m_processingStatusText = QStringLiteral("Analizando archivo...");
    emit processingStatusTextChanged();
    setProcessing(true);
    auto* watcher = new QFutureWatcher<CsvOutcome>(this);
    // Connected before setFuture, so that even a task that ends at once is reported. The watcher
    // is a child of this object: if the page is destroyed first, the outcome is not delivered.
    connect(watcher, &QFutureWatcher<CsvOutcome>::finished, this, [this, watcher] {
        // The watcher is the sender of the running signal, so it is deleted later, from the event
        // loop, which also keeps its result readable on the next line.
        watcher->deleteLater();
        csvAnalysed(watcher->result());
    });
    // Looked up here because the lookup needs this object, which the worker does not capture. The
    // worker holds a reference, so the crew must outlive the task.
    ImportCrew& crew = ServicesLookup::get<ImportCrew>(this);
    watcher->setFuture(QtConcurrent::run([source, hashes, lookalikes, &crew] {
        CsvOutcome outcome;
        outcome.pickedName = QFileInfo(source).fileName();
        QString error;
        const auto copy = PickedFiles::copy(source, QStringLiteral("onboarding_import_"), QStringLiteral("csv"), &error);
        if (!copy) {
            outcome.kind = CsvOutcome::copyFailed;
            outcome.error = error;
            return outcome;
        }
        outcome.copyPath = *copy;
        try {
            outcome.processed = ImportPipeline(crew).processAwaitingHashes(*copy, hashes);
            // The captured future is const inside the lambda and waiting needs a non-const one.
            // The copy shares the same result, so no second query runs.
            QFuture<StoredLookalikes> stored = lookalikes;
            stored.waitForFinished();
            // A future can finish without a result, for instance when cancelled, and result() must
            // not be called then. The lookalikes keep their default in that case.
            if (stored.resultCount() > 0)
                outcome.processed.lookalikes = stored.result();
            outcome.kind = CsvOutcome::analysed;
        } catch (const ImportError& e) {
            outcome.kind = CsvOutcome::failed;
            outcome.error = e.errorDescription();
        } catch (const std::exception& e) {
            outcome.kind = CsvOutcome::failed;
            outcome.error = QString::fromUtf8(e.what());
        }
        return outcome;
    }));
}

// Runs on the UI thread and decides who owns the copy: a failed or empty analysis deletes it here,
// a review keeps it until reviewEnded.
void OnboardingStep2ImportViewModel::csvAnalysed(const CsvOutcome& outcome)
{
    setProcessing(false);
    switch (outcome.kind) {
    case CsvOutcome::copyFailed:
        m_alert->show(QStringLiteral("Error al leer archivo"), QStringLiteral("No se pudo acceder al archivo seleccionado: ") + outcome.error);
        return;
    case CsvOutcome::failed:
        m_alert->show(QStringLiteral("No se pudo procesar el archivo"), outcome.error);
        PickedFiles::remove(outcome.copyPath);
        return;
    case CsvOutcome::analysed:
        break;
    }
    // Drops the copy of an earlier file. The comparison matters: with equal paths this would
    // delete the file just analysed.
    if (m_csvFilePath && *m_csvFilePath != outcome.copyPath)
        PickedFiles::remove(*m_csvFilePath);
    m_csvStates = outcome.processed.states;
    m_csvResult = outcome.processed.result;
    m_csvFilePath = outcome.copyPath;
    // The analysis is stored before this check, so the accessors also show a run that found
    // nothing.
    if (m_csvStates->isEmpty()) {
        m_alert->show(QStringLiteral("Archivo sin movimientos"), QStringLiteral("No se encontraron transacciones válidas en el archivo seleccionado."));
        PickedFiles::remove(outcome.copyPath);
        return;
    }
    if (!m_context)
        return;
    if (m_review)
        m_review->deleteLater();
    m_review = new ImportReviewViewModel(outcome.processed, outcome.pickedName, m_context->container(), ServicesLookup::settings(this),
        ServicesLookup::get<ImportCrew>(this), this);
    // The reader of the file's fingerprints writes it; the next file gets a reader of its own.
    m_review->writeWith(std::move(m_hashReader));
    // A success asks for the screen to close, then reports the count at once; anything else
    // that closes it reports nothing.
    connect(m_review, &ImportReviewViewModel::importSucceeded, this, [this](int written) { reviewEnded(written); });
    // Queued so that a success wins. With 12 movements written, the request to close only posts a
    // call, importSucceeded then runs reviewEnded(12) and sets the badge, and the posted call
    // finds the review already ended. Called directly, it would end the review first and the badge
    // would be lost.
    connect(m_review, &ImportReviewViewModel::dismissRequested, this, [this] {
        QMetaObject::invokeMethod(this, [this] { reviewEnded(std::nullopt); }, Qt::QueuedConnection);
    });
    setShowingReview(true);
}

void OnboardingStep2ImportViewModel::reviewEnded(std::optional<int> imported)
{
    // The first call to arrive ends the review; later ones stop here.
    if (!m_showingReview)
        return;
    setShowingReview(false);
    if (imported)
        setBadge(importedBadgeText(*imported));
    if (m_csvFilePath)
        PickedFiles::remove(*m_csvFilePath);
}

void OnboardingStep2ImportViewModel::handleCSVPickerError(const QString& description)
{
    setShowingCSVImporter(false);
    m_alert->show(loc("Error de selección"), description);
}

void OnboardingStep2ImportViewModel::handleBackupSelection(const QUrl& file)
{
    setShowingBackupImporter(false);
    // A pick made while another backup is being parsed, or while the restore sheet shows, is
    // dropped without an alert.
    if (m_parsingBackup || m_restore->showingSheet())
        return;
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    m_parsingBackup = true;
    auto* watcher = new QFutureWatcher<std::optional<BackupPreviewData>>(this);
    connect(watcher, &QFutureWatcher<std::optional<BackupPreviewData>>::finished, this, [this, watcher] {
        watcher->deleteLater();
        m_parsingBackup = false;
        const std::optional<BackupPreviewData> preview = watcher->result();
        if (!preview) {
            m_alert->show(loc("Archivo no válido"), loc("No se pudo interpretar el archivo de copia de seguridad seleccionado."));
            return;
        }
        m_restore->present(*preview);
    });
    watcher->setFuture(QtConcurrent::run([path]() -> std::optional<BackupPreviewData> {
        try {
            return FinanceBackupManager::parseBackup(path);
        } catch (const std::bad_alloc&) {
            // Running out of memory is reported like an unreadable file. Left uncaught, the
            // exception would be stored in the future and thrown again by result() on the UI
            // thread.
            return std::nullopt;
        }
    }));
}

void OnboardingStep2ImportViewModel::handleBackupPickerError(const QString& description)
{
    setShowingBackupImporter(false);
    m_alert->show(loc("Error de archivo"), description);
}

void OnboardingStep2ImportViewModel::continueOnboarding()
{
    emit continueRequested();
}

void OnboardingStep2ImportViewModel::setProcessing(bool processing)
{
    if (m_processing == processing)
        return;
    m_processing = processing;
    emit isProcessingCSVChanged();
}

void OnboardingStep2ImportViewModel::setShowingReview(bool showing)
{
    if (m_showingReview == showing)
        return;
    m_showingReview = showing;
    emit showingCSVReviewSheetChanged();
}

// Emits even for an unchanged text. No method clears the badge, so it stays until the next
// successful import or restore replaces it.
void OnboardingStep2ImportViewModel::setBadge(const QString& text)
{
    m_badge = text;
    emit importedSummaryBadgeChanged();
}

#include "moc_OnboardingStep2ImportViewModel.cpp"

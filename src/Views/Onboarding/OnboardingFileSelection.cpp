/*
 * Runs the path of one picked file from the picker to either a restore or the import screen.
 * handleFileSelection starts recognize on a pool thread and a future watcher brings the outcome
 * back to this object's thread, where recognized picks the next screen or an alert. m_copyPath
 * names the private copy while this class is responsible for it: recognized sets it, the import
 * branch hands it over, and endFlow or the destructor removes it. One file is handled at a time,
 * so a single path is enough.
 */
#include "Views/Onboarding/OnboardingFileSelection.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include "Platform/PickedFiles.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/TextLookup.h"
#include "Services/Import/Models/ImportError.h"
#include "Views/Styling/ServicesLookup.h"

// The kind tells which optional is filled: preview for backup, analysis for importFile, neither
// for the other two. recognized dereferences them on the strength of the kind alone, so a new
// return path has to keep that pairing.
OnboardingFileSelection::Recognition OnboardingFileSelection::recognize(const QString& source, ImportCrew& crew)
{
    Recognition outcome;
    QString error;
    // The copy keeps the last extension of the source, so "movimientos.csv" is copied with the
    // suffix "csv".
    const auto copy = PickedFiles::copy(source, QStringLiteral("import_"), QFileInfo(source).suffix(), &error);
    if (!copy) {
        outcome.kind = Recognition::copyFailed;
        outcome.error = error;
        return outcome;
    }
    outcome.copyPath = *copy;
    outcome.pickedName = QFileInfo(source).fileName();
    try {
        outcome.preview = FinanceBackupManager::parseBackup(*copy);
    } catch (const std::bad_alloc&) {
        // Not read as a backup; the analysis below decides.
    }
    // A backup wins over an import analysis, which is not even tried once a preview exists.
    if (outcome.preview) {
        outcome.kind = Recognition::backup;
        return outcome;
    }
    try {
        outcome.analysis = ImportPipeline(crew).analyzeFile(*copy);
        outcome.kind = Recognition::importFile;
    } catch (const std::exception&) {
        outcome.kind = Recognition::unrecognized;
    }
    return outcome;
}

OnboardingFileSelection::OnboardingFileSelection(QPointer<ModelContext> context, QObject* parent)
    : QObject(parent)
    , m_restore(new OnboardingRestoreFlow(context, this))
    , m_importScreen(context ? new ImportScreenLauncher(context->container(), this) : new ImportScreenLauncher(this))
    , m_alert(new OnboardingAlertModel(this))
    , m_processingStatusText(loc("Analizando archivo..."))
{
    // The copy is removed on success and on failure alike, before the outcome is passed on.
    connect(m_restore, &OnboardingRestoreFlow::restored, this, [this](bool success) {
        endFlow();
        if (success)
            emit finishRequested();
        else
            m_alert->show(loc("Error al restaurar"), loc("Ocurrió un error inesperado al restaurar los datos del respaldo."));
    });
    connect(m_restore, &OnboardingRestoreFlow::cancelled, this, &OnboardingFileSelection::endFlow);
    // The screen closes itself after a confirmed import; the onboarding ends with it.
    connect(m_importScreen, &ImportScreenLauncher::imported, this, &OnboardingFileSelection::finishRequested);
}

OnboardingFileSelection::~OnboardingFileSelection()
{
    // A recognition still running finishes on its own; its copy goes with the next start's sweep.
    PickedFiles::remove(m_copyPath);
}

void OnboardingFileSelection::setShowingFilePicker(bool showing)
{
    if (m_showingFilePicker == showing)
        return;
    m_showingFilePicker = showing;
    emit showingFilePickerChanged();
}

QStringList OnboardingFileSelection::nameFilters()
{
    return { loc("Archivos de datos") + QStringLiteral(" (*.csv *.txt *.tsv *.json *.xml)"),
        loc("Todos los archivos") + QStringLiteral(" (*)") };
}

QUrl OnboardingFileSelection::startFolder()
{
    return QUrl::fromLocalFile(PickedFiles::startFolder());
}

void OnboardingFileSelection::handleFileSelection(const QUrl& file)
{
    // The picker is marked closed even when the file is then ignored because another one is being
    // recognised, previewed or imported.
    setShowingFilePicker(false);
    if (m_processing || m_restore->showingSheet() || m_importScreen->isPresented())
        return;
    // A URL that is not a local file is passed on whole, scheme included, since it has no local
    // path.
    const QString source = file.isLocalFile() ? file.toLocalFile() : file.toString();
    m_processingStatusText = loc("Analizando archivo...");
    emit processingStatusTextChanged();
    setProcessing(true);
    m_watcher = new QFutureWatcher<Recognition>(this);
    // Connected before setFuture, so that even a very quick recognition is reported.
    connect(m_watcher, &QFutureWatcher<Recognition>::finished, this, [this, watcher = m_watcher] {
        const Recognition outcome = watcher->result();
        watcher->deleteLater();
        m_watcher = nullptr;
        recognized(outcome);
    });
    ImportCrew& crew = ServicesLookup::get<ImportCrew>(this);
    // The worker gets its own copy of the source and calls a static function, so it does not touch
    // this object, which may be destroyed while it runs.
    m_watcher->setFuture(QtConcurrent::run([source, &crew] { return recognize(source, crew); }));
}

void OnboardingFileSelection::handlePickerError(const QString& description)
{
    setShowingFilePicker(false);
    m_alert->show(loc("Error de selección"), description);
}

void OnboardingFileSelection::recognized(const Recognition& outcome)
{
    setProcessing(false);
    // Taken over before the switch because endFlow and the import branch both work on m_copyPath.
    m_copyPath = outcome.copyPath;
    switch (outcome.kind) {
    // No copy path was set, so there is nothing for endFlow to remove.
    case Recognition::copyFailed:
        m_alert->show(loc("Error al leer archivo"), loc("No se pudo acceder al archivo seleccionado:") + QLatin1Char(' ') + outcome.error);
        break;
    // The copy stays until the restore flow reports restored or cancelled; both lead to endFlow.
    case Recognition::backup:
        m_restore->present(*outcome.preview);
        break;
    // The exchange empties m_copyPath, so neither endFlow nor the destructor can delete a file the
    // import screen is still using.
    case Recognition::importFile:
        // The screen removes the copy when it closes, however it closes.
        m_importScreen->presentAnalysis(std::exchange(m_copyPath, QString()), *outcome.analysis, outcome.pickedName);
        break;
    case Recognition::unrecognized:
        m_alert->show(loc("Archivo no reconocido"),
            loc("No se pudo reconocer el archivo como un respaldo de la app ni como un archivo de datos válido para importar."));
        endFlow();
        break;
    }
}

void OnboardingFileSelection::endFlow()
{
    // The path is cleared as it is read, so a second call does not remove the same file again.
    PickedFiles::remove(std::exchange(m_copyPath, QString()));
}

void OnboardingFileSelection::setProcessing(bool processing)
{
    if (m_processing == processing)
        return;
    m_processing = processing;
    emit isProcessingFileChanged();
}

#include "moc_OnboardingFileSelection.cpp"

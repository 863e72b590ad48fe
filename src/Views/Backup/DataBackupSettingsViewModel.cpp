/*
 * Drives the backup and data screen: export, import of a picked file, restore, factory reset and
 * cloud sync status. A picked file is copied, recognised on a worker thread, and then leads to the
 * preview sheet, the import screen or an alert; the sheet's confirmation starts the restore.
 * m_copyPath names the working copy through all of this, and each path either drops it or leaves
 * it to the import screen. The processing, preview and restoring flags keep these flows from
 * overlapping. Results of background work come back to this object's thread before they touch its
 * members.
 */
#include "Views/Backup/DataBackupSettingsViewModel.h"

#include <memory>

#include <QFileInfo>
#include <QFutureWatcher>
#include <QThread>
#include <QTimer>

#include "Language/LocalizationManager.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/AppSettings.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PickedFiles.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/TextTemplate.h"
#include "Sync/FinanceCloudSyncManager.h"
#include "Sync/SyncPayloadStore.h"
#include "Views/Backup/BackupRestoreRun.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/ShellNotifications.h"
#include "Views/Styling/ServicesLookup.h"

// Tries the file as a backup first and as importable data second. It may run on a worker thread,
// so it works only with its arguments and returns everything in the outcome. A backup outcome
// holds a preview and a dataFile outcome holds an analysis; recognized() dereferences them on that
// promise.
DataBackupSettingsViewModel::Recognition DataBackupSettingsViewModel::recognize(const QString& copyPath, ImportCrew& crew)
{
    using Failure = FinanceBackupManager::ReadFailure;
    Recognition outcome;
    // Starting from notABackup means that a parse that gives no preview and no other reason goes
    // on to the data analysis.
    Failure failure = Failure::notABackup;
    try {
        outcome.preview = FinanceBackupManager::parseBackup(copyPath, nullptr, &failure);
    } catch (const std::bad_alloc&) {
        // Running out of memory by exception joins the path of the parser's own outOfMemory
        // result, so neither is mistaken for an unknown format.
        failure = Failure::outOfMemory;
    }
    if (outcome.preview) {
        outcome.kind = Recognition::backup;
        return outcome;
    }
    // A backup of the app that cannot be read is told as such, never analysed as data.
    if (failure == Failure::damaged) {
        outcome.kind = Recognition::damagedBackup;
        return outcome;
    }
    if (failure == Failure::outOfMemory) {
        outcome.kind = Recognition::outOfMemory;
        return outcome;
    }
    try {
        outcome.analysis = ImportPipeline(crew).analyzeFile(copyPath);
        // Set only after the analysis has returned, so an exception cannot leave a dataFile
        // outcome without one.
        outcome.kind = Recognition::dataFile;
    } catch (const std::bad_alloc&) {
        // This handler must stay ahead of the next one: std::bad_alloc derives from std::exception
        // and would otherwise be reported as an unrecognised file.
        outcome.kind = Recognition::outOfMemory;
    } catch (const std::exception&) {
        outcome.kind = Recognition::unrecognized;
    }
    return outcome;
}

// Leaves the object half built: the sheet and the import launcher do not exist until classBegin()
// runs init().
DataBackupSettingsViewModel::DataBackupSettingsViewModel(QObject* parent)
    : QObject(parent)
{
}

// Without an opened store m_context stays null. The screen still works then, but an export or a
// reset ends in its failure alert.
void DataBackupSettingsViewModel::classBegin()
{
    if (ModelContainer* container = ServicesLookup::store(this).opened())
        m_context = &container->mainContext();
    init();
}

DataBackupSettingsViewModel::DataBackupSettingsViewModel(ModelContext& context, QObject* parent)
    : QObject(parent)
    , m_context(&context)
{
    // The context is already known here, so set-up does not wait for classBegin().
    init();
}

// The copy is left alone during a recognition because the worker may still be reading it.
DataBackupSettingsViewModel::~DataBackupSettingsViewModel()
{
    // A recognition still running ends on its own; its copy goes with the next start's sweep.
    if (!m_processing)
        dropCopy();
}

void DataBackupSettingsViewModel::init()
{
    m_processingStatusText = loc("Analizando archivo...");
    // The sheet is a child of this object and is reused; each presentation resets it through
    // present().
    m_previewSheet = new BackupImportPreviewSheetModel(this);
    connect(m_previewSheet, &BackupImportPreviewSheetModel::confirmed, this, &DataBackupSettingsViewModel::startRestore);
    connect(m_previewSheet, &BackupImportPreviewSheetModel::cancelled, this, &DataBackupSettingsViewModel::previewSheetClosed);
    m_importScreen = m_context ? new ImportScreenLauncher(m_context->container(), this) : new ImportScreenLauncher(this);
    // The screen removes its copy when it closes, however it closes.
    connect(m_importScreen, &ImportScreenLauncher::isPresentedChanged, this, [this] {
        // The signal also fires on opening, when the path and name must be kept. On closing they
        // are only forgotten, not removed, since the file is no longer this object's to delete.
        if (!m_importScreen->isPresented()) {
            m_copyPath.clear();
            m_pickedName.clear();
        }
    });
}

void DataBackupSettingsViewModel::followSettings(AppSettings& settings)
{
    connect(&settings, &AppSettings::enableCloudKitSyncChanged, this, &DataBackupSettingsViewModel::enableCloudKitSyncChanged);
}

// Finds the sync manager on first use and forwards its signals. The connections are made only when
// m_cloud is filled, so repeated property reads do not add duplicates that would emit each change
// several times.
FinanceCloudSyncManager& DataBackupSettingsViewModel::cloud() const
{
    if (m_cloud)
        return *m_cloud;
    // The property getters are const, but the first one called has to store the pointer and
    // connect the signals.
    auto* self = const_cast<DataBackupSettingsViewModel*>(this);
    FinanceCloudSyncManager& cloud = ServicesLookup::cloudSync(this);
    self->m_cloud = &cloud;
    connect(&cloud, &FinanceCloudSyncManager::isSyncingChanged, self, &DataBackupSettingsViewModel::isSyncingChanged);
    // The last-sync row reads "Sincronizando..." while a sync runs.
    connect(&cloud, &FinanceCloudSyncManager::isSyncingChanged, self, &DataBackupSettingsViewModel::lastSyncTextChanged);
    connect(&cloud, &FinanceCloudSyncManager::syncStatusMessageChanged, self, &DataBackupSettingsViewModel::syncStatusMessageChanged);
    connect(&cloud, &FinanceCloudSyncManager::containerStatusDetailChanged, self,
        &DataBackupSettingsViewModel::containerStatusDetailChanged);
    connect(&cloud, &FinanceCloudSyncManager::lastSyncTextChanged, self, &DataBackupSettingsViewModel::lastSyncTextChanged);
    return cloud;
}

bool DataBackupSettingsViewModel::enableCloudKitSync() const { return m_settings.get().enableCloudKitSync(); }

// An unchanged value is still written while the key is not stored, which turns a default into an
// explicit choice. Once it is stored, setting the same value does nothing.
void DataBackupSettingsViewModel::setEnableCloudKitSync(bool enabled)
{
    // Only the preference: the store reads it when the app starts.
    if (enabled != enableCloudKitSync() || !m_settings.get().contains(AppSettings::Key::enableCloudKitSync))
        m_settings.get().setEnableCloudKitSync(enabled);
}

bool DataBackupSettingsViewModel::isSyncing() const { return cloud().isSyncing(); }
QString DataBackupSettingsViewModel::syncStatusMessage() const { return cloud().syncStatusMessage(); }
QString DataBackupSettingsViewModel::containerStatusDetail() const { return cloud().containerStatusDetail(); }
QString DataBackupSettingsViewModel::lastSyncText() const { return cloud().formattedLastSync(); }

void DataBackupSettingsViewModel::requestManualSync()
{
    cloud().requestManualSync(m_context.data());
}

QStringList DataBackupSettingsViewModel::nameFilters()
{
    // The patterns stay outside the localised text, so a translation cannot change which files are
    // offered.
    return { loc("Respaldos y archivos de datos") + QStringLiteral(" (*.csv *.tsv *.txt *.json *.xml)"),
        loc("Todos los archivos") + QStringLiteral(" (*)") };
}

QUrl DataBackupSettingsViewModel::startFolder()
{
    // Where the app writes its backups, once it has written one.
    const QString backups = FinanceBackupManager::backupFolder();
    return QUrl::fromLocalFile(QFileInfo(backups).isDir() ? backups : PickedFiles::startFolder());
}

// Writes a backup in the background and then offers it for sharing. A call during a running export
// is ignored.
void DataBackupSettingsViewModel::generateAndShareBackup()
{
    if (m_exporting)
        return;
    if (!m_context) {
        // A missing store takes the same way out as a failed export, so the user gets the same
        // alert.
        exportEnded(std::nullopt);
        return;
    }
    setExporting(true);
    // The store read and the file written on the worker: the screen keeps drawing.
    const QFuture<std::optional<QString>> written = FinanceBackupManager::exportInBackground(m_exportThread, m_context->container());
    auto* watcher = new QFutureWatcher<std::optional<QString>>(this);
    // Connected before setFuture(), so that an export that finishes very quickly is not missed.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        // The watcher is still emitting this signal, so it is deleted later and not here.
        watcher->deleteLater();
        // The future has finished at this point, so result() does not block the screen.
        exportEnded(watcher->future().result());
    });
    watcher->setFuture(written);
}

void DataBackupSettingsViewModel::exportEnded(const std::optional<QString>& path)
{
    setExporting(false);
    if (!path) {
        showImportAlert(loc("Error de respaldo"), loc("No se pudo generar el archivo de copia de seguridad."));
        return;
    }
    m_documentToExport = QUrl::fromLocalFile(*path);
    // The address is announced before the share sheet opens, so the sheet finds the new file.
    emit documentToExportChanged();
    setShowingShareSheet(true);
}

// Copies the picked file and starts its recognition. The selection is ignored while another file
// is being read, previewed or imported, because m_copyPath can follow only one copy.
void DataBackupSettingsViewModel::handleUnifiedFileSelection(const QUrl& file)
{
    setShowingUnifiedImporter(false);
    if (m_processing || m_showingPreview || m_importScreen->isPresented())
        return;
    // An address that is not a local file is passed on whole, since toLocalFile() would return an
    // empty string for it.
    const QString source = file.isLocalFile() ? file.toLocalFile() : file.toString();
    QString error;
    const auto copy = PickedFiles::copy(source, QStringLiteral("import_"), QFileInfo(source).suffix(), &error);
    if (!copy) {
        showStatusAlert(loc("Error al leer archivo"), loc("No se pudo acceder al archivo seleccionado:") + QLatin1Char(' ') + error);
        return;
    }
    // Has to come before the assignment, which would otherwise lose the path of an earlier copy.
    // It also comes after the copy has succeeded, so a failed pick leaves the earlier state alone.
    dropCopy();
    m_copyPath = *copy;
    // The copy has a name of its own, so the picked file's name is kept for the import screen.
    m_pickedName = QFileInfo(source).fileName();
    m_processingStatusText = loc("Analizando archivo...");
    emit processingStatusTextChanged();
    // Set before the start because recognized() clears it.
    setProcessing(true);
    startRecognition(*copy);
}

void DataBackupSettingsViewModel::startRecognition(const QString& copyPath)
{
    // On a thread of its own; one that cannot be started (no memory left for it) reads the
    // file here, where running out of memory ends as an alert too.
    auto outcome = std::make_shared<Recognition>();
    // Looked up here, on the calling thread, and captured by reference: the crew has to outlive
    // the worker.
    ImportCrew& crew = ServicesLookup::get<ImportCrew>(this);
    QThread* worker = nullptr;
    try {
        // The worker captures the path, the shared outcome and the crew but not this, so it can
        // finish after the screen is gone.
        worker = QThread::create([copyPath, outcome, &crew] { *outcome = recognize(copyPath, crew); });
        connect(worker, &QThread::finished, worker, &QObject::deleteLater);
        // With this as the receiver, the result is delivered on this object's thread, and not at
        // all once the object is destroyed.
        connect(worker, &QThread::finished, this, [this, outcome] { recognized(*outcome); });
        worker->start();
    } catch (const std::bad_alloc&) {
    }
    // A thread that is neither running nor finished after start() never started. A null worker
    // means that creating it ran out of memory.
    if (!worker || (!worker->isRunning() && !worker->isFinished())) {
        delete worker;
        *outcome = recognize(copyPath, crew);
        // Delivered from the event loop, so the caller has returned before the result arrives, as
        // it has with a worker.
        QTimer::singleShot(0, this, [this, outcome] { recognized(*outcome); });
    }
}

// Leads each outcome to its screen or alert. A backup keeps the copy until the sheet closes or the
// restore ends, a data file leaves it to the import screen, and the remaining kinds drop it at
// once.
void DataBackupSettingsViewModel::recognized(const Recognition& outcome)
{
    setProcessing(false);
    switch (outcome.kind) {
    case Recognition::backup:
        // Filled before it is shown, so the sheet never opens on the previous file's details.
        m_previewSheet->present(*outcome.preview);
        setShowingPreview(true);
        return;
    case Recognition::dataFile:
        m_importScreen->presentAnalysis(m_copyPath, *outcome.analysis, m_pickedName);
        return;
    case Recognition::damagedBackup:
        dropCopy();
        showStatusAlert(loc("Respaldo dañado"),
            loc("El archivo es un respaldo de la app, pero está incompleto o tiene datos que no se pueden leer. Tus datos no se modificaron."));
        return;
    case Recognition::outOfMemory:
        dropCopy();
        showStatusAlert(loc("No hay memoria suficiente"),
            loc("No hay memoria suficiente para leer este archivo. Cierra otras aplicaciones e inténtalo de nuevo. Tus datos no se modificaron."));
        return;
    case Recognition::unrecognized:
        dropCopy();
        showStatusAlert(loc("Archivo no reconocido"),
            loc("No se pudo reconocer el archivo como un respaldo de la app ni como un archivo de datos válido para importar."));
        return;
    }
}

void DataBackupSettingsViewModel::handlePickerError(const QString& description)
{
    setShowingUnifiedImporter(false);
    showStatusAlert(loc("Error de selección"), description);
}

// Runs when the sheet emits confirmed(). The m_restoring check keeps a second restore from
// starting beside the first.
void DataBackupSettingsViewModel::startRestore()
{
    const auto& preview = m_previewSheet->preview();
    if (!preview || !m_context || m_restoring)
        return;
    setRestoring(true);
    // The run makes its own copy of the payload, so the preview need not outlive this call. As
    // this is the receiver, restoreEnded() is not called once the object is gone.
    BackupRestoreRun::start(*m_context, m_settings.get(), preview->payload, this, [this](bool success, const QString& error) { restoreEnded(success, error); });
}

void DataBackupSettingsViewModel::restoreEnded(bool success, const QString& error)
{
    setRestoring(false);
    setShowingPreview(false);
    dropCopy();
    // Success can still carry a reason: the data is stored but the screens could not read it
    // again. This must be tested before plain success, which would hide it.
    if (success && error == SyncPayloadStore::notShownReason())
        showImportAlert(loc("Datos restaurados"),
            loc("Se restauraron todas tus cuentas, movimientos y configuraciones, pero no hay memoria suficiente para mostrarlos todavía. Cierra otras aplicaciones; aparecerán en cuanto haya memoria."));
    else if (success)
        showImportAlert(loc("Datos restaurados con éxito"), loc("Se han restaurado correctamente todas tus cuentas, movimientos y configuraciones."));
    else
        showImportAlert(loc("Error al restaurar los datos"),
            error == SyncPayloadStore::outOfMemoryReason()
                ? loc("No hay memoria suficiente para restaurar este respaldo. Cierra otras aplicaciones e inténtalo de nuevo. Tus datos no se modificaron.")
                : loc("Ocurrió un error inesperado al restaurar los datos del respaldo."));
}

// Closes the sheet after a cancel. Once it is closed a further call returns at the first check, so
// the copy is dropped once.
void DataBackupSettingsViewModel::previewSheetClosed()
{
    // A restore under way keeps the sheet until it ends.
    if (!m_showingPreview || m_restoring)
        return;
    setShowingPreview(false);
    dropCopy();
}

void DataBackupSettingsViewModel::resetApp()
{
    setShowingResetConfirmation(false);
    // Without a context the reset is not attempted and counts as failed. The result is kept
    // because acceptResetResult() needs it after the alert.
    m_resetSucceeded = m_context && FinanceBackupManager::resetAppToFactory(*m_context, m_settings.get());
    m_resetAlertMessage = m_resetSucceeded ? loc("La aplicación se ha restablecido a su estado original con éxito.")
                                           : loc("Ocurrió un error al intentar restablecer los datos.");
    m_resetAlertDetail = m_resetSucceeded ? QString() : loc("Tus datos no se modificaron.");
    emit resetAlertMessageChanged();
    emit resetAlertDetailChanged();
    // Shown from the event loop, so the confirmation closed above is gone before the alert opens.
    QTimer::singleShot(0, this, [this] { setShowingResetAlert(true); });
}

void DataBackupSettingsViewModel::acceptResetResult()
{
    setShowingResetAlert(false);
    // Reading the flag also clears it, so one successful reset asks for the introduction once,
    // however often the alert is accepted.
    if (std::exchange(m_resetSucceeded, false))
        ServicesLookup::messageBoard(this).post(ShellNotifications::showOnboarding);
}

void DataBackupSettingsViewModel::showStatusAlert(const QString& title, const QString& message)
{
    // The texts are set and announced before the alert becomes visible, so it never opens with
    // those of an earlier one.
    m_statusAlertTitle = title;
    m_statusAlertMessage = message;
    emit statusAlertTitleChanged();
    emit statusAlertMessageChanged();
    // After the presentation that leads here has closed.
    QTimer::singleShot(0, this, [this] { setShowingStatusAlert(true); });
}

void DataBackupSettingsViewModel::showImportAlert(const QString& title, const QString& message)
{
    m_importAlertTitle = title;
    m_importAlertMessage = message;
    emit importAlertTitleChanged();
    emit importAlertMessageChanged();
    QTimer::singleShot(0, this, [this] { setShowingImportAlert(true); });
}

void DataBackupSettingsViewModel::dropCopy()
{
    // The member is emptied as its path is handed over, so no later step can use or remove the
    // same file again.
    PickedFiles::remove(std::exchange(m_copyPath, QString()));
}

// Generates the flag setters. The member changes before the signal, so handlers read the new
// value, and setting an equal value emits nothing, which ends the echo of a two-way binding.
#define FLAG_SETTER(Name, member, signal)                  \
    void DataBackupSettingsViewModel::Name(bool value)     \
    {                                                      \
        if (member == value)                               \
            return;                                        \
        member = value;                                    \
        emit signal();                                     \
    }

FLAG_SETTER(setShowingShareSheet, m_showingShareSheet, showingShareSheetChanged)
FLAG_SETTER(setShowingUnifiedImporter, m_showingUnifiedImporter, showingUnifiedImporterChanged)
FLAG_SETTER(setShowingImportAlert, m_showingImportAlert, showingImportAlertChanged)
FLAG_SETTER(setShowingResetConfirmation, m_showingResetConfirmation, showingResetConfirmationChanged)
FLAG_SETTER(setShowingResetAlert, m_showingResetAlert, showingResetAlertChanged)
FLAG_SETTER(setShowingStatusAlert, m_showingStatusAlert, showingStatusAlertChanged)
FLAG_SETTER(setShowingPreview, m_showingPreview, showingBackupPreviewSheetChanged)
FLAG_SETTER(setRestoring, m_restoring, isRestoringChanged)
FLAG_SETTER(setExporting, m_exporting, isExportingChanged)
FLAG_SETTER(setProcessing, m_processing, isProcessingFileChanged)

#undef FLAG_SETTER

#include "moc_DataBackupSettingsViewModel.cpp"

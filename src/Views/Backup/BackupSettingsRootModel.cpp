#include "Views/Backup/BackupSettingsRootModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "Managers/FinanceBackupManager.h"
#include "Managers/FinanceCloudSyncManager.h"
#include "Managers/LocalizationManager.h"
#include "Managers/SyncPayloadStore.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Backup/BackupLogging.h"
#include "Views/Backup/BackupRestoreRun.h"
#include "Views/Backup/ExportShareSheetModel.h"
#include "Views/Styling/ShellNotifications.h"

BackupSettingsRootModel::BackupSettingsRootModel(QObject* parent)
    : QObject(parent)
{
    if (ModelContainer* container = FinanceContainerProvider::sharedContainer())
        m_context = &container->mainContext();
    init();
}

BackupSettingsRootModel::BackupSettingsRootModel(ModelContext& context, QObject* parent)
    : QObject(parent)
    , m_context(&context)
{
    init();
}

BackupSettingsRootModel::~BackupSettingsRootModel() = default;

void BackupSettingsRootModel::init()
{
    m_sheet = new BackupImportPreviewSheetModel(this);
    connect(m_sheet, &BackupImportPreviewSheetModel::confirmed, this, &BackupSettingsRootModel::startRestore);
    connect(m_sheet, &BackupImportPreviewSheetModel::cancelled, this, [this] {
        m_previewPresented = false;
        emit presentationChanged();
    });
    auto& cloud = FinanceCloudSyncManager::shared();
    for (auto signal : { &FinanceCloudSyncManager::isSyncingChanged, &FinanceCloudSyncManager::syncStatusMessageChanged,
             &FinanceCloudSyncManager::containerStatusDetailChanged, &FinanceCloudSyncManager::lastSyncTextChanged })
        connect(&cloud, signal, this, &BackupSettingsRootModel::cloudChanged);
}

QUrl BackupSettingsRootModel::backupFolder() const
{
    return QUrl::fromLocalFile(FinanceBackupManager::backupFolder());
}

QUrl BackupSettingsRootModel::exportSuggestion() const
{
    if (m_exportedPath.isEmpty())
        return {};
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(QDir(folder).filePath(QFileInfo(m_exportedPath).fileName()));
}

QString BackupSettingsRootModel::cloudStatusMessage() const { return FinanceCloudSyncManager::shared().syncStatusMessage(); }
QString BackupSettingsRootModel::cloudStatusDetail() const { return FinanceCloudSyncManager::shared().containerStatusDetail(); }
QString BackupSettingsRootModel::lastSyncText() const { return FinanceCloudSyncManager::shared().formattedLastSync(); }
bool BackupSettingsRootModel::isSyncing() const { return FinanceCloudSyncManager::shared().isSyncing(); }

bool BackupSettingsRootModel::exportBackup()
{
    const auto path = m_context ? FinanceBackupManager::shared().exportData(*m_context) : std::nullopt;
    if (!path) {
        showAlert(loc("No se pudo crear el respaldo"), loc("Inténtalo de nuevo."));
        return false;
    }
    m_exportedPath = *path;
    emit exportChanged();
    return true;
}

void BackupSettingsRootModel::saveExportTo(const QUrl& destination)
{
    const QString target = destination.toLocalFile();
    if (m_exportedPath.isEmpty() || target.isEmpty())
        return;
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(m_exportedPath).absoluteFilePath())
        return;
    // The file dialog asked before replacing a file of that name.
    QString reason;
    if (!ExportShareSheetModel::writeCopy(m_exportedPath, target, &reason)) {
        qCWarning(lcBackup).noquote() << QStringLiteral("Could not save the backup copy:") << reason;
        showAlert(loc("No se pudo guardar la copia"), loc("Elige otra carpeta e inténtalo de nuevo."));
        return;
    }
    showAlert(loc("Respaldo guardado"), QFileInfo(target).fileName());
}

void BackupSettingsRootModel::openBackupFile(const QUrl& file)
{
    using Failure = FinanceBackupManager::ReadFailure;
    QString error;
    Failure failure = Failure::notABackup;
    std::optional<BackupPreviewData> preview;
    try {
        preview = FinanceBackupManager::shared().parseBackup(file.toLocalFile(), &error, &failure);
    } catch (const std::bad_alloc&) {
        error = SyncPayloadStore::outOfMemoryReason();
        failure = Failure::outOfMemory;
    }
    if (!preview) {
        logLine(QStringLiteral("⚠️ The chosen file gave no backup: ") + error);
        // Nothing was read into the store; the sheet of an earlier pick, if any, stays as it was.
        switch (failure) {
        case Failure::unreadable:
            showAlert(loc("No se pudo abrir el archivo"),
                loc("Revisa que el archivo exista y que tengas permiso para leerlo. Tus datos no se modificaron."));
            break;
        case Failure::tooLarge:
            showAlert(loc("No es un respaldo"),
                loc("El archivo es más grande que cualquier respaldo de la app. Tus datos no se modificaron."));
            break;
        case Failure::damaged:
            showAlert(loc("Respaldo dañado"),
                loc("El archivo es un respaldo de la app, pero está incompleto o tiene datos que no se pueden leer. Tus datos no se modificaron."));
            break;
        case Failure::outOfMemory:
            showAlert(loc("No hay memoria suficiente"),
                loc("No hay memoria suficiente para leer este respaldo. Cierra otras aplicaciones e inténtalo de nuevo. Tus datos no se modificaron."));
            break;
        case Failure::notABackup:
            showAlert(loc("No es un respaldo"),
                loc("El archivo elegido no es un respaldo de la app: elige un archivo .json creado con «Exportar respaldo». Tus datos no se modificaron."));
            break;
        }
        return;
    }
    m_sheet->present(*preview);
    m_previewPresented = true;
    emit presentationChanged();
}

void BackupSettingsRootModel::startRestore()
{
    const auto& preview = m_sheet->preview();
    if (!preview || !m_context || m_restoring)
        return;
    m_restoring = true;
    emit presentationChanged();
    BackupRestoreRun::start(*m_context, preview->payload, this,
        [this](bool success, const QString& error) { finishRestore(success, error); });
}

void BackupSettingsRootModel::finishRestore(bool success, const QString& error)
{
    m_restoring = false;
    m_previewPresented = false;
    emit presentationChanged();
    if (success) {
        showAlert(loc("Respaldo restaurado"), loc("Tus datos se reemplazaron con los del respaldo."));
    } else {
        showAlert(loc("No se pudo restaurar"),
            error == SyncPayloadStore::outOfMemoryReason()
                ? loc("No hay memoria suficiente para restaurar este respaldo. Cierra otras aplicaciones e inténtalo de nuevo. Tus datos no se modificaron.")
                : loc("Tus datos no se modificaron."));
    }
    emit restoreFinished(success);
}

void BackupSettingsRootModel::requestManualSync() { FinanceCloudSyncManager::shared().requestManualSync(m_context.data()); }

void BackupSettingsRootModel::requestFactoryReset()
{
    m_resetConfirmation = true;
    emit presentationChanged();
}

void BackupSettingsRootModel::cancelFactoryReset()
{
    m_resetConfirmation = false;
    emit presentationChanged();
}

void BackupSettingsRootModel::confirmFactoryReset()
{
    if (!m_resetConfirmation)
        return;
    m_resetConfirmation = false;
    emit presentationChanged();
    if (m_context && FinanceBackupManager::shared().resetAppToFactory(*m_context))
        showAlert(loc("Datos borrados"), loc("La app volvió a su estado inicial."));
    else
        showAlert(loc("No se pudo restablecer"), loc("Tus datos no se modificaron."));
}

void BackupSettingsRootModel::dismissAlert()
{
    m_alertTitle.clear();
    m_alertMessage.clear();
    emit presentationChanged();
}

void BackupSettingsRootModel::showIntroduction()
{
    NotificationCenter::shared().post(ShellNotifications::showOnboarding);
}

void BackupSettingsRootModel::showAlert(const QString& title, const QString& message)
{
    m_alertTitle = title;
    m_alertMessage = message;
    emit presentationChanged();
}

#include "moc_BackupSettingsRootModel.cpp"

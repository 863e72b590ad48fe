#pragma once

#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Platform/MemoryAdvice.h"
#include "Services/Import/Validation/ImportPipeline.h"
#include "Sync/FinanceBackupManager.h"
#include "Views/Backup/BackupImportPreviewSheetModel.h"
#include "Views/Import/ImportScreenLauncher.h"
#include "Views/Styling/ServicesLookup.h"

class AppSettings;
class FinanceCloudSyncManager;
class ModelContext;

// "Datos y Respaldo": the cloud switch and status, a whole backup saved where the person
// chooses, one picked file that is either restored as a backup (through its preview) or
// imported as data (through the import screen), and the factory reset behind its
// confirmation. Every sheet, alert, picker and the busy overlay is a flag here; QML lowers a
// flag when its presentation closes, and an alert that follows a closing presentation is
// raised a turn later.
class DataBackupSettingsViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool enableCloudKitSync READ enableCloudKitSync WRITE setEnableCloudKitSync NOTIFY enableCloudKitSyncChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY isSyncingChanged)
    Q_PROPERTY(QString syncStatusMessage READ syncStatusMessage NOTIFY syncStatusMessageChanged)
    Q_PROPERTY(QString containerStatusDetail READ containerStatusDetail NOTIFY containerStatusDetailChanged)
    Q_PROPERTY(QString lastSyncText READ lastSyncText NOTIFY lastSyncTextChanged)
    Q_PROPERTY(bool showingShareSheet READ showingShareSheet WRITE setShowingShareSheet NOTIFY showingShareSheetChanged)
    Q_PROPERTY(QUrl documentToExport READ documentToExport NOTIFY documentToExportChanged)
    // While the backup is written, off the UI thread.
    Q_PROPERTY(bool isExporting READ isExporting NOTIFY isExportingChanged)
    Q_PROPERTY(bool showingUnifiedImporter READ showingUnifiedImporter WRITE setShowingUnifiedImporter NOTIFY showingUnifiedImporterChanged)
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
    Q_PROPERTY(QUrl startFolder READ startFolder CONSTANT)
    Q_PROPERTY(BackupImportPreviewSheetModel* previewSheet READ previewSheet CONSTANT)
    Q_PROPERTY(bool showingBackupPreviewSheet READ showingBackupPreviewSheet NOTIFY showingBackupPreviewSheetChanged)
    Q_PROPERTY(bool isRestoring READ isRestoring NOTIFY isRestoringChanged)
    Q_PROPERTY(bool showingImportAlert READ showingImportAlert WRITE setShowingImportAlert NOTIFY showingImportAlertChanged)
    Q_PROPERTY(QString importAlertTitle READ importAlertTitle NOTIFY importAlertTitleChanged)
    Q_PROPERTY(QString importAlertMessage READ importAlertMessage NOTIFY importAlertMessageChanged)
    Q_PROPERTY(bool showingResetConfirmation READ showingResetConfirmation WRITE setShowingResetConfirmation NOTIFY showingResetConfirmationChanged)
    Q_PROPERTY(bool showingResetAlert READ showingResetAlert WRITE setShowingResetAlert NOTIFY showingResetAlertChanged)
    Q_PROPERTY(QString resetAlertMessage READ resetAlertMessage NOTIFY resetAlertMessageChanged)
    // Said under the title after a failed reset only.
    Q_PROPERTY(QString resetAlertDetail READ resetAlertDetail NOTIFY resetAlertDetailChanged)
    Q_PROPERTY(bool showingStatusAlert READ showingStatusAlert WRITE setShowingStatusAlert NOTIFY showingStatusAlertChanged)
    Q_PROPERTY(QString statusAlertTitle READ statusAlertTitle NOTIFY statusAlertTitleChanged)
    Q_PROPERTY(QString statusAlertMessage READ statusAlertMessage NOTIFY statusAlertMessageChanged)
    // The import screen of a picked data file; it shows while importScreen.isPresented.
    Q_PROPERTY(ImportScreenLauncher* importScreen READ importScreen CONSTANT)
    Q_PROPERTY(bool isProcessingFile READ isProcessingFile NOTIFY isProcessingFileChanged)
    Q_PROPERTY(QString processingStatusText READ processingStatusText NOTIFY processingStatusTextChanged)
public:
    // What one picked file turned out to be, read from its private copy.
    struct Recognition {
        enum Kind { backup, dataFile, damagedBackup, outOfMemory, unrecognized };
        Kind kind = unrecognized;
        std::optional<BackupPreviewData> preview;
        std::optional<UniversalAnalysisResult> analysis;
    };
    // A backup of the app first; only a file that is no backup is analysed as data.
    static Recognition recognize(const QString& copyPath, ImportCrew& crew);

    // Over the main context of its QML engine's store.
    explicit DataBackupSettingsViewModel(QObject* parent = nullptr);
    // Reads the store of the QML engine that creates it.
    void classBegin() override;
    void componentComplete() override {}
    DataBackupSettingsViewModel(ModelContext& context, QObject* parent = nullptr);
    ~DataBackupSettingsViewModel() override;

    bool enableCloudKitSync() const;
    void setEnableCloudKitSync(bool enabled);
    bool isSyncing() const;
    QString syncStatusMessage() const;
    QString containerStatusDetail() const;
    QString lastSyncText() const;
    bool showingShareSheet() const { return m_showingShareSheet; }
    void setShowingShareSheet(bool showing);
    QUrl documentToExport() const { return m_documentToExport; }
    bool isExporting() const { return m_exporting; }
    bool showingUnifiedImporter() const { return m_showingUnifiedImporter; }
    void setShowingUnifiedImporter(bool showing);
    static QStringList nameFilters();
    static QUrl startFolder();
    BackupImportPreviewSheetModel* previewSheet() const { return m_previewSheet; }
    bool showingBackupPreviewSheet() const { return m_showingPreview; }
    bool isRestoring() const { return m_restoring; }
    bool showingImportAlert() const { return m_showingImportAlert; }
    void setShowingImportAlert(bool showing);
    QString importAlertTitle() const { return m_importAlertTitle; }
    QString importAlertMessage() const { return m_importAlertMessage; }
    bool showingResetConfirmation() const { return m_showingResetConfirmation; }
    void setShowingResetConfirmation(bool showing);
    bool showingResetAlert() const { return m_showingResetAlert; }
    void setShowingResetAlert(bool showing);
    QString resetAlertMessage() const { return m_resetAlertMessage; }
    QString resetAlertDetail() const { return m_resetAlertDetail; }
    bool showingStatusAlert() const { return m_showingStatusAlert; }
    void setShowingStatusAlert(bool showing);
    QString statusAlertTitle() const { return m_statusAlertTitle; }
    QString statusAlertMessage() const { return m_statusAlertMessage; }
    ImportScreenLauncher* importScreen() const { return m_importScreen; }
    bool isProcessingFile() const { return m_processing; }
    QString processingStatusText() const { return m_processingStatusText; }
    // The private copy of the last picked file while something still works on it.
    const QString& pendingCopyPath() const { return m_copyPath; }

    Q_INVOKABLE void requestManualSync();
    // Writes a whole backup on a thread and a context of its own, then offers it to be saved
    // where the person chooses. Nothing while a backup is being written.
    Q_INVOKABLE void generateAndShareBackup();
    // The picker's outcome.
    Q_INVOKABLE void handleUnifiedFileSelection(const QUrl& file);
    Q_INVOKABLE void handlePickerError(const QString& description);
    // The preview sheet's popup has closed (by its own buttons or by Escape).
    Q_INVOKABLE void previewSheetClosed();
    // "Restablecer Todo" of the confirmation.
    Q_INVOKABLE void resetApp();
    // "Aceptar" of the reset's result: the onboarding follows a successful reset only.
    Q_INVOKABLE void acceptResetResult();

signals:
    void enableCloudKitSyncChanged();
    void isSyncingChanged();
    void syncStatusMessageChanged();
    void containerStatusDetailChanged();
    void lastSyncTextChanged();
    void showingShareSheetChanged();
    void documentToExportChanged();
    void isExportingChanged();
    void showingUnifiedImporterChanged();
    void showingBackupPreviewSheetChanged();
    void isRestoringChanged();
    void showingImportAlertChanged();
    void importAlertTitleChanged();
    void importAlertMessageChanged();
    void showingResetConfirmationChanged();
    void showingResetAlertChanged();
    void resetAlertMessageChanged();
    void resetAlertDetailChanged();
    void showingStatusAlertChanged();
    void statusAlertTitleChanged();
    void statusAlertMessageChanged();
    void isProcessingFileChanged();
    void processingStatusTextChanged();

private:
    void init();
    void startRecognition(const QString& copyPath);
    void recognized(const Recognition& outcome);
    void exportEnded(const std::optional<QString>& path);
    void startRestore();
    void restoreEnded(bool success, const QString& error);
    void showStatusAlert(const QString& title, const QString& message);
    void showImportAlert(const QString& title, const QString& message);
    void setShowingPreview(bool showing);
    void setRestoring(bool restoring);
    void setExporting(bool exporting);
    void setProcessing(bool processing);
    void dropCopy();
    // The cloud sync handed to it or its parent, else its QML engine's, followed from its first
    // read.
    FinanceCloudSyncManager& cloud() const;
    // The settings handed to it or its parent, else its QML engine's, followed from their first
    // read.
    void followSettings(AppSettings& settings);
    SettingsHandle m_settings { this, [this](AppSettings& settings) { followSettings(settings); } };

    QPointer<ModelContext> m_context;
    FinanceCloudSyncManager* m_cloud = nullptr;
    BackupImportPreviewSheetModel* m_previewSheet = nullptr;
    ImportScreenLauncher* m_importScreen = nullptr;
    bool m_showingShareSheet = false;
    QUrl m_documentToExport;
    bool m_exporting = false;
    bool m_showingUnifiedImporter = false;
    bool m_showingPreview = false;
    bool m_restoring = false;
    bool m_showingImportAlert = false;
    QString m_importAlertTitle;
    QString m_importAlertMessage;
    bool m_showingResetConfirmation = false;
    bool m_showingResetAlert = false;
    QString m_resetAlertMessage;
    QString m_resetAlertDetail;
    bool m_resetSucceeded = false;
    bool m_showingStatusAlert = false;
    QString m_statusAlertTitle;
    QString m_statusAlertMessage;
    bool m_processing = false;
    QString m_processingStatusText;
    QString m_copyPath;
    // The picked file's own name, which the import screen shows.
    QString m_pickedName;
    // Joined when the screen goes, before what the export reports to.
    MemoryAdvice::WorkerThread m_exportThread;
};

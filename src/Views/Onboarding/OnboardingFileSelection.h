#pragma once

#include <optional>

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "Managers/FinanceBackupManager.h"
#include "Services/Import/Validation/ImportPipeline.h"
#include "Views/Onboarding/OnboardingAlertModel.h"
#include "Views/Onboarding/OnboardingImportSheetModel.h"
#include "Views/Onboarding/OnboardingRestoreFlow.h"

class ModelContext;

// The welcome page's "Importar datos": one picked file, copied privately, then recognised off
// the UI thread as a backup of the app (previewed, then restored in place of all data) or else
// as a data file the import pipeline can analyse (handed to the mapping screen); anything else
// ends in "Archivo no reconocido". Either success ends the onboarding (finishRequested). The
// copy is removed whenever its flow ends.
class OnboardingFileSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the onboarding cover.")
    Q_PROPERTY(bool showingFilePicker READ showingFilePicker WRITE setShowingFilePicker NOTIFY showingFilePickerChanged)
    // CSV, text, TSV, JSON and XML, then every file (names without an extension).
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
    // Where the picker opens.
    Q_PROPERTY(QUrl startFolder READ startFolder CONSTANT)
    Q_PROPERTY(bool isProcessingFile READ isProcessingFile NOTIFY isProcessingFileChanged)
    Q_PROPERTY(QString processingStatusText READ processingStatusText NOTIFY processingStatusTextChanged)
    Q_PROPERTY(OnboardingRestoreFlow* restore READ restore CONSTANT)
    Q_PROPERTY(bool showingMappingSheet READ showingMappingSheet NOTIFY showingMappingSheetChanged)
    // The copy the mapping screen imports from.
    Q_PROPERTY(QString importFilePath READ importFilePath NOTIFY importFilePathChanged)
    // Today's import sheet for the copy (the movements road), until the mapping screen takes it.
    Q_PROPERTY(OnboardingImportSheetModel* importSheet READ importSheet CONSTANT)
    Q_PROPERTY(OnboardingAlertModel* alert READ alert CONSTANT)
public:
    // What reading one picked file found.
    struct Recognition {
        enum Kind { copyFailed, backup, importFile, unrecognized };
        Kind kind = unrecognized;
        QString copyPath;
        QString error;
        std::optional<BackupPreviewData> preview;
        std::optional<UniversalAnalysisResult> analysis;
    };
    // Copies the file and recognises the copy: backup first, then import analysis. Any thread.
    static Recognition recognize(const QString& source);

    OnboardingFileSelection(QPointer<ModelContext> context, QObject* parent);
    ~OnboardingFileSelection() override;

    bool showingFilePicker() const { return m_showingFilePicker; }
    void setShowingFilePicker(bool showing);
    static QStringList nameFilters();
    static QUrl startFolder();
    bool isProcessingFile() const { return m_processing; }
    QString processingStatusText() const { return m_processingStatusText; }
    OnboardingRestoreFlow* restore() const { return m_restore; }
    bool showingMappingSheet() const { return m_showingMappingSheet; }
    QString importFilePath() const { return m_importFilePath; }
    // The analysis the mapping screen starts from.
    const std::optional<UniversalAnalysisResult>& analysis() const { return m_analysis; }
    OnboardingImportSheetModel* importSheet() const { return m_importSheet; }
    OnboardingAlertModel* alert() const { return m_alert; }

    // The picker's outcome: a file, or the error it reports.
    Q_INVOKABLE void handleFileSelection(const QUrl& file);
    Q_INVOKABLE void handlePickerError(const QString& description);
    // The mapping screen imported (the onboarding ends) or was closed without importing.
    Q_INVOKABLE void importSucceeded();
    // The import sheet reads the copy when it comes up.
    Q_INVOKABLE void readForImportSheet();
    Q_INVOKABLE void mappingClosed();

signals:
    void showingFilePickerChanged();
    void isProcessingFileChanged();
    void processingStatusTextChanged();
    void showingMappingSheetChanged();
    void importFilePathChanged();
    void finishRequested();

private:
    void setProcessing(bool processing);
    void setShowingMappingSheet(bool showing);
    void recognized(const Recognition& outcome);
    void endFlow();

    OnboardingRestoreFlow* m_restore = nullptr;
    OnboardingImportSheetModel* m_importSheet = nullptr;
    OnboardingAlertModel* m_alert = nullptr;
    QFutureWatcher<Recognition>* m_watcher = nullptr;
    bool m_showingFilePicker = false;
    bool m_processing = false;
    QString m_processingStatusText;
    bool m_showingMappingSheet = false;
    QString m_importFilePath;
    std::optional<UniversalAnalysisResult> m_analysis;
    // The private copy of the file whose flow is running, and the picked file's name.
    QString m_copyPath;
    QString m_pickedName;
};

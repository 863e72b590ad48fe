#pragma once

#include <optional>

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "Services/Import/Validation/ImportPipeline.h"
#include "Sync/FinanceBackupManager.h"
#include "Views/Import/ImportScreenLauncher.h"
#include "Views/Onboarding/OnboardingAlertModel.h"
#include "Views/Onboarding/OnboardingRestoreFlow.h"

class ModelContext;

// The welcome page's "Importar datos": one picked file, copied privately, then recognised off
// the UI thread as a backup of the app (previewed, then restored in place of all data) or else
// as a data file the import pipeline can analyse (handed to the import screen, which then owns
// the copy); anything else ends in "Archivo no reconocido". Either success ends the onboarding
// (finishRequested). The copy is removed whenever its flow ends.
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
    // The import screen of a recognised data file; it shows while importScreen.isPresented.
    Q_PROPERTY(ImportScreenLauncher* importScreen READ importScreen CONSTANT)
    Q_PROPERTY(OnboardingAlertModel* alert READ alert CONSTANT)
public:
    // What reading one picked file found.
    struct Recognition {
        enum Kind { copyFailed, backup, importFile, unrecognized };
        Kind kind = unrecognized;
        QString copyPath;
        // The picked file's own name, which the import screen shows.
        QString pickedName;
        QString error;
        std::optional<BackupPreviewData> preview;
        std::optional<UniversalAnalysisResult> analysis;
    };
    // Copies the file and recognises the copy: backup first, then import analysis (on `crew`).
    // Any thread.
    static Recognition recognize(const QString& source, ImportCrew& crew);

    OnboardingFileSelection(QPointer<ModelContext> context, QObject* parent);
    ~OnboardingFileSelection() override;

    bool showingFilePicker() const { return m_showingFilePicker; }
    void setShowingFilePicker(bool showing);
    static QStringList nameFilters();
    static QUrl startFolder();
    bool isProcessingFile() const { return m_processing; }
    QString processingStatusText() const { return m_processingStatusText; }
    OnboardingRestoreFlow* restore() const { return m_restore; }
    ImportScreenLauncher* importScreen() const { return m_importScreen; }
    OnboardingAlertModel* alert() const { return m_alert; }

    // The picker's outcome: a file, or the error it reports.
    Q_INVOKABLE void handleFileSelection(const QUrl& file);
    Q_INVOKABLE void handlePickerError(const QString& description);

signals:
    void showingFilePickerChanged();
    void isProcessingFileChanged();
    void processingStatusTextChanged();
    void finishRequested();

private:
    void setProcessing(bool processing);
    void recognized(const Recognition& outcome);
    void endFlow();

    OnboardingRestoreFlow* m_restore = nullptr;
    ImportScreenLauncher* m_importScreen = nullptr;
    OnboardingAlertModel* m_alert = nullptr;
    QFutureWatcher<Recognition>* m_watcher = nullptr;
    bool m_showingFilePicker = false;
    bool m_processing = false;
    QString m_processingStatusText;
    // The private copy of the file whose flow is running.
    QString m_copyPath;
};

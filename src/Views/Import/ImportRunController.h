#pragma once

#include <memory>

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "Services/Import/Persistence/FinanceImportActor.h"
#include "Views/Import/ImportMappingModel.h"
#include "Views/Import/ImportRecordReview.h"

class ModelContainer;

// One import run of the mapping screen at a time: the store's hashes are read, every selected
// kind is mapped and validated on a worker over copies taken at the start, the records are
// reviewed row by row (when the run began with startReview), and the writer stores the
// selected ones in one transaction while the progress reaches the screen. The outcome is an
// alert; confirming a success closes the screen and then tells the caller.
class ImportRunController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with the screen's mapping.")
    // The progress view is shown.
    Q_PROPERTY(bool isImporting READ isImporting NOTIFY isImportingChanged)
    // A run's task has not ended yet (it may still be winding down after a cancel).
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
    Q_PROPERTY(double importProgress READ importProgress NOTIFY importProgressChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressTextChanged)
    Q_PROPERTY(bool canStart READ canStart NOTIFY canStartChanged)
    Q_PROPERTY(QString importButtonText READ importButtonText NOTIFY importButtonTextChanged)
    Q_PROPERTY(bool showingErrorAlert READ showingErrorAlert NOTIFY showingErrorAlertChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool showingSuccessAlert READ showingSuccessAlert NOTIFY showingSuccessAlertChanged)
    Q_PROPERTY(QString successMessage READ successMessage NOTIFY successMessageChanged)
    // The success alert's title: a run that found only stored rows says so.
    Q_PROPERTY(QString successTitle READ successTitle NOTIFY successMessageChanged)
    Q_PROPERTY(int importedCount READ importedCount NOTIFY importedCountChanged)
    // The records read, before any is written; null outside the review.
    Q_PROPERTY(ImportRecordReview* review READ review NOTIFY reviewChanged)
public:
    ImportRunController(ImportMappingModel& mapping, ModelContainer& container, QObject* parent = nullptr);
    ~ImportRunController() override;

    bool isImporting() const { return m_importing; }
    bool isRunning() const { return m_running; }
    double importProgress() const { return m_progress; }
    QString progressText() const;
    bool canStart() const;
    QString importButtonText() const;
    bool showingErrorAlert() const { return m_showingError; }
    const QString& errorMessage() const { return m_errorMessage; }
    bool showingSuccessAlert() const { return m_showingSuccess; }
    const QString& successMessage() const { return m_successMessage; }
    QString successTitle() const;
    int importedCount() const { return m_importedCount; }
    ImportRecordReview* review() const { return m_review; }

    // Reads the records and shows them for review; a file whose records are all stored, or
    // that gives none, ends at once as start() would.
    Q_INVOKABLE void startReview();
    // Back from the review to the mapping; nothing is written.
    Q_INVOKABLE void closeReview();
    // Writes the reviewed selection while a review shows; else reads and writes every record.
    Q_INVOKABLE void start();
    // The progress view's Cancel: stops the run and goes back to the list.
    Q_INVOKABLE void cancel();
    // The screen's Cancel: stops any run and closes the screen.
    Q_INVOKABLE void cancelAndClose();
    Q_INVOKABLE void dismissError();
    // Closes the screen, then reports the import.
    Q_INVOKABLE void confirmSuccess();

signals:
    void isImportingChanged();
    void isRunningChanged();
    void importProgressChanged();
    void progressTextChanged();
    void canStartChanged();
    void importButtonTextChanged();
    void showingErrorAlertChanged();
    void errorMessageChanged();
    void showingSuccessAlertChanged();
    void successMessageChanged();
    void importedCountChanged();
    void reviewChanged();
    // The screen is to close.
    void closeRequested();
    // After closeRequested: the records written and the kinds imported, in import order.
    void importSucceeded(int count, const QStringList& kinds);

public:
    // What the worker made of the selected kinds.
    struct Mapped {
        QList<ImportedRecord> records;
        QList<ImportIssue> issues;
        // Error rows that gave no record.
        QList<ImportIssue> leftOut;
        int alreadyStored = 0;
        QList<CurrencyQuestion> currencyQuestions;
    };

private:
    struct Run;
    void begin(bool reviewing);
    void mapOnWorker(const QSet<QString>& hashes);
    void present(Mapped mapped, const QSet<QString>& hashes);
    void dropReview();
    void write(Mapped mapped);
    void finishQuietly();
    void fail(const QString& message);
    // `nothingNew`, when given, is the whole message: the run found nothing to write.
    void succeed(const ImportWriteResult& written, const QString& nothingNew = {});
    void setImporting(bool importing);
    void setRunning(bool running);
    void setProgress(double progress);
    void emitCanStart();

    QPointer<ImportMappingModel> m_mapping;
    ModelContainer& m_container;
    std::unique_ptr<FinanceImportActor> m_actor;
    std::unique_ptr<Run> m_run;
    bool m_importing = false;
    bool m_running = false;
    double m_progress = 0;
    bool m_showingError = false;
    QString m_errorMessage;
    bool m_showingSuccess = false;
    QString m_successMessage;
    int m_importedCount = 0;
    QStringList m_importedKinds;
    ImportRecordReview* m_review = nullptr;
    bool m_nothingNew = false;
};

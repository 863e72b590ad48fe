#pragma once

#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Services/Import/Validation/ImportPipeline.h"
#include "Views/Onboarding/OnboardingAlertModel.h"
#include "Views/Import/ImportReviewViewModel.h"
#include "Views/Onboarding/OnboardingRestoreFlow.h"

class ModelContext;

// The start-choice page: start from zero, import a CSV file (read against the stored
// movements, then reviewed before anything is written) or restore a backup. Its pickers,
// sheets, processing overlay, one alert and the success badge are flat flags here. Reading,
// analysing and restoring run off the UI thread; private copies of picked files go when their
// flow ends.
class OnboardingStep2ImportViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(ImportChoice selectedOption READ selectedOption NOTIFY selectedOptionChanged)
    // The three option cards: { choice, icon, accent ("theme" or a colour), title, subtitle,
    // actionLabel, selected }.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY selectedOptionChanged)
    Q_PROPERTY(bool showingCSVImporter READ showingCSVImporter WRITE setShowingCSVImporter NOTIFY showingCSVImporterChanged)
    Q_PROPERTY(bool showingBackupImporter READ showingBackupImporter WRITE setShowingBackupImporter NOTIFY showingBackupImporterChanged)
    Q_PROPERTY(QStringList csvNameFilters READ csvNameFilters CONSTANT)
    Q_PROPERTY(QStringList backupNameFilters READ backupNameFilters CONSTANT)
    // Where both pickers open.
    Q_PROPERTY(QUrl startFolder READ startFolder CONSTANT)
    Q_PROPERTY(bool isProcessingCSV READ isProcessingCSV NOTIFY isProcessingCSVChanged)
    Q_PROPERTY(QString processingStatusText READ processingStatusText NOTIFY processingStatusTextChanged)
    Q_PROPERTY(bool showingCSVReviewSheet READ showingCSVReviewSheet NOTIFY showingCSVReviewSheetChanged)
    // The review of the analysed movements while its sheet shows.
    Q_PROPERTY(ImportReviewViewModel* reviewSheet READ reviewSheet NOTIFY showingCSVReviewSheetChanged)
    Q_PROPERTY(OnboardingRestoreFlow* restore READ restore CONSTANT)
    Q_PROPERTY(OnboardingAlertModel* alert READ alert CONSTANT)
    Q_PROPERTY(bool hasBadge READ hasBadge NOTIFY importedSummaryBadgeChanged)
    Q_PROPERTY(QString importedSummaryBadge READ importedSummaryBadge NOTIFY importedSummaryBadgeChanged)
public:
    enum class ImportChoice { startFresh, csvFile, backupFile };
    Q_ENUM(ImportChoice)

    // The badge after a CSV import of `count` movements, counted in the app's language.
    static QString importedBadgeText(int count);

    // Over the main context of its QML engine's store.
    explicit OnboardingStep2ImportViewModel(QObject* parent = nullptr);
    // Reads the store of the QML engine that creates it.
    void classBegin() override;
    void componentComplete() override {}
    OnboardingStep2ImportViewModel(ModelContext& context, QObject* parent = nullptr);
    ~OnboardingStep2ImportViewModel() override;

    ImportChoice selectedOption() const { return m_selected; }
    QVariantList cards() const;
    bool showingCSVImporter() const { return m_showingCSVImporter; }
    void setShowingCSVImporter(bool showing);
    bool showingBackupImporter() const { return m_showingBackupImporter; }
    void setShowingBackupImporter(bool showing);
    static QStringList csvNameFilters();
    static QStringList backupNameFilters();
    static QUrl startFolder();
    bool isProcessingCSV() const { return m_processing; }
    QString processingStatusText() const { return m_processingStatusText; }
    bool showingCSVReviewSheet() const { return m_showingReview; }
    ImportReviewViewModel* reviewSheet() const { return m_review; }
    OnboardingRestoreFlow* restore() const { return m_restore; }
    OnboardingAlertModel* alert() const { return m_alert; }
    bool hasBadge() const { return m_badge.has_value(); }
    QString importedSummaryBadge() const { return m_badge.value_or(QString()); }
    // The last analysis (also one that found no movement).
    const std::optional<QList<ImportTransactionReviewState>>& csvImportStates() const { return m_csvStates; }
    const std::optional<ImportResult>& csvImportResult() const { return m_csvResult; }
    const std::optional<QString>& csvImportFilePath() const { return m_csvFilePath; }

    // The option cards.
    Q_INVOKABLE void chooseStartFresh();
    Q_INVOKABLE void chooseCSVFile();
    Q_INVOKABLE void chooseBackupFile();
    // The pickers' outcomes.
    Q_INVOKABLE void handleCSVSelection(const QUrl& file);
    Q_INVOKABLE void handleCSVPickerError(const QString& description);
    Q_INVOKABLE void handleBackupSelection(const QUrl& file);
    Q_INVOKABLE void handleBackupPickerError(const QString& description);
    // "Continuar": on to the next page.
    Q_INVOKABLE void continueOnboarding();

signals:
    void selectedOptionChanged();
    void showingCSVImporterChanged();
    void showingBackupImporterChanged();
    void isProcessingCSVChanged();
    void processingStatusTextChanged();
    void showingCSVReviewSheetChanged();
    void importedSummaryBadgeChanged();
    void continueRequested();

private:
    struct CsvOutcome;
    void init();
    void select(ImportChoice choice);
    void setProcessing(bool processing);
    void setShowingReview(bool showing);
    void setBadge(const QString& text);
    void csvAnalysed(const CsvOutcome& outcome);
    void reviewEnded(std::optional<int> imported);
    FinanceImportActor* hashReader();

    QPointer<ModelContext> m_context;
    ImportReviewViewModel* m_review = nullptr;
    OnboardingRestoreFlow* m_restore = nullptr;
    OnboardingAlertModel* m_alert = nullptr;
    std::unique_ptr<FinanceImportActor> m_hashReader;
    ImportChoice m_selected = ImportChoice::startFresh;
    bool m_showingCSVImporter = false;
    bool m_showingBackupImporter = false;
    bool m_processing = false;
    bool m_parsingBackup = false;
    QString m_processingStatusText;
    std::optional<QList<ImportTransactionReviewState>> m_csvStates;
    std::optional<ImportResult> m_csvResult;
    std::optional<QString> m_csvFilePath;
    bool m_showingReview = false;
    std::optional<QString> m_badge;
};

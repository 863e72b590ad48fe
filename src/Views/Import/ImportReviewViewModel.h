#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>

#include <QAbstractListModel>
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Language/ExchangeRateService.h"
#include "Services/Import/Persistence/FinanceImportActor.h"
#include "Services/Import/Validation/ImportPipeline.h"
#include "Views/Import/ImportAccountPicker.h"
#include "Views/Import/ImportCurrencyQuestions.h"

class AppSettings;
class ImportReviewViewModel;
class ModelContainer;

// The first movements of the review, one row each: title, date and signed amount, the switch
// and the duplicate badge.
class ImportReviewRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the review.")
public:
    enum Role { titleRole = Qt::UserRole + 1, subtitleRole, selectedRole, badgeRole, exactDuplicateRole };

    explicit ImportReviewRowsModel(ImportReviewViewModel& review);

    // The row's second line: the date, then the amount signed as it counts (a charge below zero).
    // An amount in another currency than `accountCurrency` shows what the account will hold at
    // `rates`, then the amount of the file as its original (or that the day has no rate for it),
    // and "tasa aproximada" when the rates of both currencies are not of the row's day (their
    // `fetched` times).
    static QString subtitle(Date date, TransactionType type, double magnitude, const QString& currencyCode,
        const QString& accountCurrency = QString(), const std::map<QString, double>& rates = {},
        const ExchangeRateService::FetchTimes& fetched = {});
    // A row as an answer to the direction question reads it: its title, then the subtitle, whose
    // amount keeps its sign where the line wraps; a row without a currency of its own shows its
    // amount in `accountCurrency` (empty: the base currency).
    static QString example(const QString& title, Date date, TransactionType type, double magnitude, const QString& currencyCode,
        const QString& accountCurrency = QString());
    // The second line of a row whose currency is still asked: the amount with the sign its file
    // writes, in no currency yet ("2 ene 2025 · -125.00 kr").
    static QString openSubtitle(Date date, TransactionType type, double magnitude, const QString& sign);
    // The two readings of a file's dates (day first or month first) as the date question offers
    // them: value, text, objectName (`names` and the value). Each is shown by two different
    // dates of `readings` (a file's dates under each), those the readings tell apart first,
    // else by its pattern of `patterns`.
    static QVariantList dateOrderOptions(const QList<std::array<Date, 2>>& readings, const QStringList& patterns, const QString& names);
    // The duplicate badge, with the note naming the stored movement a row looks like.
    static QString badge(DuplicateStatus status, const QString& note = QString());
    // What the review says of a selected row whose currency cell names a currency that `rates`
    // do not turn into `accountCurrency`; empty when the row can be written.
    static QString missingRateNotice(const std::optional<QString>& currencyCell, const QString& accountCurrency,
        const std::map<QString, double>& rates);
    // What the review says of a selected row of `day` that `rates` convert into `accountCurrency`
    // with rates not both fetched that day (`fetched`: the built-in table, a currency the day's
    // reply lacked, or the latest of another day); empty when the row is not converted or
    // converts at its day's rates.
    static QString approximateRateNotice(const std::optional<QString>& currencyCell, Date day, const QString& accountCurrency,
        const std::map<QString, double>& rates, const ExchangeRateService::FetchTimes& fetched);
    // What the review says, before anything is written, of selected rows whose currency cells
    // name other currencies than `accountCurrency` that `rates` convert: that they are held
    // converted into it; empty when none does.
    static QString otherCurrencyNotice(
        const QList<std::optional<QString>>& currencyCells, const QString& accountCurrency, const std::map<QString, double>& rates);
    static QHash<int, QByteArray> names();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void selectionChanged(int row);
    // The chosen account (the currency its amounts are shown in) or the exchange rates changed.
    void subtitlesChanged();
    // Around a change of every movement (a new sign convention).
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }

private:
    ImportReviewViewModel& m_review;
};

// "Revisar Importación": the movements read from a file of movements with their duplicate
// presets, the counts, and one import run at a time of the selected ones through the import
// writer (off the UI thread, one transaction). A successful run asks for the screen to close
// and then reports how many movements were written; a cancelled one, or a screen that closed,
// reports nothing.
class ImportReviewViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with the movements of a file.")
    Q_PROPERTY(ImportReviewRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(int totalCount READ totalCount CONSTANT)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedCountChanged)
    Q_PROPERTY(int warningCount READ warningCount CONSTANT)
    Q_PROPERTY(QString importButtonText READ importButtonText NOTIFY selectedCountChanged)
    Q_PROPERTY(bool canImport READ canImport NOTIFY canImportChanged)
    Q_PROPERTY(QString rateNotice READ rateNotice NOTIFY canImportChanged)
    // That some selected rows convert at a rate that is not their day's; empty when none does.
    Q_PROPERTY(QString approximateRateNotice READ approximateRateNotice NOTIFY canImportChanged)
    // That selected rows are in another currency than the chosen account's; empty when none is.
    Q_PROPERTY(QString currencyNotice READ currencyNotice NOTIFY canImportChanged)
    // "Los N movimientos ya estaban registrados." when the store holds every one; else empty.
    Q_PROPERTY(QString storedNotice READ storedNotice NOTIFY selectedCountChanged)
    Q_PROPERTY(bool isImporting READ isImporting NOTIFY isImportingChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)
    Q_PROPERTY(bool showingErrorAlert READ showingErrorAlert WRITE setShowingErrorAlert NOTIFY showingErrorAlertChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    // The account the movements go into; a card's turns positive amounts into charges.
    Q_PROPERTY(ImportAccountPicker* accountPicker READ accountPicker CONSTANT)
    // Nothing in the file tells the direction and its positive amounts are not clearly the
    // fewer: the question, two rows of the file as each answer reads them, and the answer.
    Q_PROPERTY(bool asksAmountDirection READ asksAmountDirection CONSTANT)
    Q_PROPERTY(QString amountDirectionQuestion READ amountDirectionQuestion CONSTANT)
    Q_PROPERTY(QStringList chargeExamples READ chargeExamples NOTIFY examplesChanged)
    Q_PROPERTY(QStringList depositExamples READ depositExamples NOTIFY examplesChanged)
    Q_PROPERTY(bool amountsAreCharges READ amountsAreCharges WRITE setAmountsAreCharges NOTIFY amountsAreChargesChanged)
    // The file's dates read either day first or month first: the question's two readings
    // (value, text, objectName) and the one chosen.
    Q_PROPERTY(bool asksDateOrder READ asksDateOrder CONSTANT)
    Q_PROPERTY(QVariantList dateOrderOptions READ dateOrderOptions CONSTANT)
    Q_PROPERTY(int dateOrderIndex READ dateOrderIndex WRITE setDateOrderIndex NOTIFY dateOrderIndexChanged)
    // The signs of the amounts that leave their currency open; "Importar" waits for each.
    Q_PROPERTY(ImportCurrencyQuestions* currencyQuestions READ currencyQuestions CONSTANT)
public:
    // The rows shown of a long file.
    static constexpr int shownRows = 100;

    // Its long runs (marking the rows again, the writer's checks) go on `crew`.
    ImportReviewViewModel(const ImportPipeline::ProcessResult& processed, const QString& filePath, ModelContainer& container,
        AppSettings& settings, ImportCrew& crew, QObject* parent = nullptr);
    ~ImportReviewViewModel() override;
    // The review's movements are written by `reader`, the actor that read the store's
    // fingerprints for them: while the store stays as it was, its write does not read them
    // again. Before the first write.
    void writeWith(std::unique_ptr<FinanceImportActor> reader);

    const QList<ImportTransactionReviewState>& states() const { return m_states; }
    ImportReviewRowsModel* rows() const { return m_rows; }
    int totalCount() const { return int(m_states.size()); }
    int selectedCount() const { return m_selectedCount; }
    int warningCount() const { return m_warningCount; }
    QString importButtonText() const;
    bool canImport() const
    {
        return !isRunning() && m_selectedCount > 0 && m_accountPicker->isReady() && m_currencyQuestions->settled() && rateNotice().isEmpty();
    }
    ImportCurrencyQuestions* currencyQuestions() const { return m_currencyQuestions; }
    // The currency a movement's amount is in: its own, else its open sign's once settled.
    std::optional<QString> amountCurrency(const ImportedTransaction& movement) const;
    // Why the selected movements cannot be written into the chosen account: a currency the
    // day's exchange rates do not convert into the account's; empty when they all can.
    QString rateNotice() const;
    QString approximateRateNotice() const;
    QString currencyNotice() const;
    QString storedNotice() const;
    ImportAccountPicker* accountPicker() const { return m_accountPicker; }
    bool isImporting() const { return m_importing; }
    double progress() const { return m_progress; }
    QString progressText() const;
    bool showingErrorAlert() const { return m_showingError; }
    void setShowingErrorAlert(bool showing);
    QString errorMessage() const { return m_errorMessage; }
    bool asksAmountDirection() const { return m_asksDirection; }
    QString amountDirectionQuestion() const;
    const QStringList& chargeExamples() const { return m_chargeExamples; }
    const QStringList& depositExamples() const { return m_depositExamples; }
    bool amountsAreCharges() const { return m_positiveIsCharge; }
    void setAmountsAreCharges(bool charges);
    bool asksDateOrder() const { return !m_otherOrderDates.isEmpty(); }
    const QVariantList& dateOrderOptions() const { return m_dateOrderOptions; }
    int dateOrderIndex() const { return m_dateOrderIndex; }
    // The movements read on their dates under the chosen order, their duplicates marked again.
    void setDateOrderIndex(int index);

    Q_INVOKABLE void setSelected(int row, bool selected);
    Q_INVOKABLE void startImport();
    // The progress view's "Cancelar": stops the run; the list comes back once it has ended.
    Q_INVOKABLE void cancelImport();
    // The screen is closing: a run under way is cancelled and reports nothing.
    Q_INVOKABLE void close();

signals:
    void selectedCountChanged();
    void canImportChanged();
    void isImportingChanged();
    void progressChanged();
    void showingErrorAlertChanged();
    void errorMessageChanged();
    void amountsAreChargesChanged();
    void dateOrderIndexChanged();
    // The direction question's rows, on their days and in the chosen account's currency.
    void examplesChanged();
    // The screen is to close.
    void dismissRequested();
    // After dismissRequested: the movements the writer stored (those it already held are left out).
    void importSucceeded(int written);

private:
    struct Run;
    // The import writer, made on first use.
    FinanceImportActor& writer();
    // Takes `actor` as the writer and follows its progress.
    void adoptWriter(std::unique_ptr<FinanceImportActor> actor);
    // The movements switched on, in the list's order.
    QList<ImportedTransaction> selectedMovements() const;
    bool isRunning() const;
    void runEnded();
    void setImporting(bool importing);
    void setProgress(double progress);
    // The sign convention the chosen account and the question's answer give; the movements
    // The file's currencies as the movements and the settled shared signs give them: what the
    // new account is proposed in.
    void proposeFileCurrency();
    // whose sign told their type are read again under it. The answer, else the file's own
    // convention, proposes the new account's kind.
    // Whether it turned the sign around (and marked the duplicates again).
    bool settleSign();
    // The direction question's two rows with a positive amount, as read now and turned around,
    // on the days they are read on now, in the chosen account's currency where they name none.
    void writeDirectionExamples();
    // The duplicate marks of the movements as they are read now, into the chosen account; a
    // switch the person moved stays where it is while its row's mark holds.
    void markDuplicates();

    QList<ImportTransactionReviewState> m_states;
    QList<ImportedTransaction> m_movements;
    QSet<QString> m_existingHashes;
    StoredLookalikes m_lookalikes;
    // The account the look-alikes were last marked for.
    QString m_markedAccount;
    // The file's own convention, and the one the movements are read under now.
    bool m_fileCharges = false;
    bool m_positiveIsCharge = false;
    // A card word in the file names a card account.
    bool m_fileNamesCard = false;
    bool m_asksDirection = false;
    // The question's answer, once the person has given one.
    std::optional<bool> m_directionAnswer;
    // The movements' dates under the order not chosen (none when the file's order is settled).
    QList<Date> m_otherOrderDates;
    QVariantList m_dateOrderOptions;
    int m_dateOrderIndex = 0;
    QStringList m_chargeExamples;
    QStringList m_depositExamples;
    QString m_fileName;
    ModelContainer& m_container;
    AppSettings& m_settings;
    ImportCrew& m_crew;
    ImportReviewRowsModel* m_rows = nullptr;
    ImportAccountPicker* m_accountPicker = nullptr;
    ImportCurrencyQuestions* m_currencyQuestions = nullptr;
    std::unique_ptr<FinanceImportActor> m_actor;
    std::unique_ptr<Run> m_run;
    int m_selectedCount = 0;
    int m_warningCount = 0;
    bool m_importing = false;
    bool m_closed = false;
    double m_progress = 0;
    bool m_showingError = false;
    QString m_errorMessage;
};

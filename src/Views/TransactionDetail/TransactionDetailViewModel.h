#pragma once

#include <memory>
#include <optional>

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"
#include "Views/TransactionDetail/TransactionDetailFigures.h"

class FinanceAccount;
class FinanceTransaction;
class ModelContext;
class VariableRecurringExpense;

// The occurrence the detail was opened on, as the screen keeps it (never a pointer).
struct DetailOccurrence {
    double amount = 0;
    Date date;
    std::optional<Date> scheduledDate;
    std::optional<int> currentInstallment;
    std::optional<int> totalInstallments;
    bool isPendingConfirmation = false;
    bool isVariableEstimate = false;

    static DetailOccurrence from(const VirtualTransaction& occurrence);
};

// The movement detail: one stored movement (optionally seen through one of its occurrences)
// or a variable forecast shown through an in-memory movement that is never stored. Holds
// record ids and fetches the records again when the store changes; every write is one save,
// and a failed save rolls back, is logged and shown while the screen stays open.
class TransactionDetailViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that opens the detail")
    Q_PROPERTY(bool isDismissed READ isDismissed NOTIFY dismissedChanged)
    Q_PROPERTY(QString kind READ kind NOTIFY figuresChanged)
    Q_PROPERTY(QString displayTitle READ displayTitle NOTIFY figuresChanged)
    Q_PROPERTY(QString amountText READ amountText NOTIFY figuresChanged)
    Q_PROPERTY(QString effectiveCurrency READ effectiveCurrency NOTIFY figuresChanged)
    Q_PROPERTY(bool shouldShowCurrencyBadge READ shouldShowCurrencyBadge NOTIFY figuresChanged)
    Q_PROPERTY(QString typePillText READ typePillText NOTIFY figuresChanged)
    Q_PROPERTY(QString typeIconName READ typeIconName NOTIFY figuresChanged)
    Q_PROPERTY(QString typeColorName READ typeColorName NOTIFY figuresChanged)
    Q_PROPERTY(QString statusBadge READ statusBadgeName NOTIFY figuresChanged)
    Q_PROPERTY(QString statusBadgeText READ statusBadgeText NOTIFY figuresChanged)
    Q_PROPERTY(QString appThemeColor READ appThemeColor NOTIFY figuresChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY figuresChanged)
    Q_PROPERTY(bool isPaidThisMonth READ isPaidThisMonth NOTIFY figuresChanged)
    Q_PROPERTY(bool isPendingConfirmation READ isPendingConfirmation NOTIFY figuresChanged)
    Q_PROPERTY(bool isConfirmationDueOrPast READ isConfirmationDueOrPast NOTIFY figuresChanged)
    Q_PROPERTY(QString targetOccurrenceDateString READ targetOccurrenceDateString NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList actionButtons READ actionButtons NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList detailRows READ detailRows NOTIFY figuresChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY figuresChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    // Presentations.
    Q_PROPERTY(bool showingEditSheet READ showingEditSheet WRITE setShowingEditSheet NOTIFY dialogsChanged)
    Q_PROPERTY(bool showingDeleteConfirmation READ showingDeleteConfirmation WRITE setShowingDeleteConfirmation NOTIFY dialogsChanged)
    Q_PROPERTY(bool showingVariableDeleteAlert READ showingVariableDeleteAlert WRITE setShowingVariableDeleteAlert NOTIFY dialogsChanged)
    Q_PROPERTY(bool showingInstallmentDeleteOptions READ showingInstallmentDeleteOptions WRITE setShowingInstallmentDeleteOptions NOTIFY dialogsChanged)
    Q_PROPERTY(bool showingStopFixedAlert READ showingStopFixedAlert WRITE setShowingStopFixedAlert NOTIFY dialogsChanged)
    Q_PROPERTY(bool showingCustomStopFixedDatePicker READ showingCustomStopFixedDatePicker WRITE setShowingCustomStopFixedDatePicker NOTIFY dialogsChanged)
    Q_PROPERTY(bool showingAdvancePaymentSheet READ showingAdvancePaymentSheet WRITE setShowingAdvancePaymentSheet NOTIFY dialogsChanged)
    Q_PROPERTY(bool showingConfirmDateDialog READ showingConfirmDateDialog WRITE setShowingConfirmDateDialog NOTIFY dialogsChanged)
    Q_PROPERTY(bool showingAdvanceConfirmAlert READ showingAdvanceConfirmAlert WRITE setShowingAdvanceConfirmAlert NOTIFY dialogsChanged)
    Q_PROPERTY(bool showingCustomDatePicker READ showingCustomDatePicker WRITE setShowingCustomDatePicker NOTIFY dialogsChanged)
    Q_PROPERTY(QVariantMap customStopFixedDay READ customStopFixedDay NOTIFY dialogsChanged)
    Q_PROPERTY(QVariantMap customConfirmationDay READ customConfirmationDay NOTIFY dialogsChanged)
    Q_PROPERTY(QObject* editor READ editor NOTIFY dialogsChanged)
    // The category the category editor should open on (its id), empty when none.
    Q_PROPERTY(QString categoryToEdit READ categoryToEditId NOTIFY dialogsChanged)
    Q_PROPERTY(QObject* advancePayment READ advancePayment NOTIFY dialogsChanged)
    // Dialog texts.
    Q_PROPERTY(QString deleteConfirmationMessage READ deleteConfirmationMessage NOTIFY figuresChanged)
    Q_PROPERTY(QString variableDeleteMessage READ variableDeleteMessage NOTIFY figuresChanged)
    Q_PROPERTY(QString stopFromTargetText READ stopFromTargetText NOTIFY figuresChanged)
    Q_PROPERTY(QString confirmDateTitle READ confirmDateTitle NOTIFY figuresChanged)
    Q_PROPERTY(QString confirmDateMessage READ confirmDateMessage NOTIFY figuresChanged)
    Q_PROPERTY(QString todayButtonText READ todayButtonText NOTIFY figuresChanged)
    Q_PROPERTY(QString scheduledButtonText READ scheduledButtonText NOTIFY figuresChanged)
    Q_PROPERTY(QString advanceAlertTitle READ advanceAlertTitle NOTIFY figuresChanged)
    Q_PROPERTY(QString advanceAlertMessage READ advanceAlertMessage NOTIFY figuresChanged)
public:
    // A stored movement, optionally with the occurrence the user tapped.
    TransactionDetailViewModel(ModelContext& context, FinanceTransaction* transaction,
        const std::optional<VirtualTransaction>& occurrence = std::nullopt, QObject* parent = nullptr);
    // A variable forecast.
    TransactionDetailViewModel(ModelContext& context, VariableRecurringExpense* variableExpense, QObject* parent = nullptr);
    ~TransactionDetailViewModel() override;

    // --- Subject ---
    // The stored movement, or the forecast's in-memory movement; null once the record is gone.
    FinanceTransaction* transaction() const;
    VariableRecurringExpense* variableExpense() const { return m_variableExpense; }
    const std::optional<DetailOccurrence>& occurrence() const { return m_occurrence; }
    bool isForecast() const { return m_variableExpenseId.has_value(); }
    bool isSeries() const;
    bool isPurchase() const;
    QString kind() const;
    // The account the subject's amounts are kept in (the forecast's account for a forecast).
    FinanceAccount* subjectAccount() const;
    bool isDismissed() const { return m_dismissed; }
    Q_INVOKABLE void close();

    // --- Figures ---
    double displayAmount() const;
    Date displayDate() const;
    QString displayTitle() const;
    QString effectiveCurrency() const;
    bool hasMultipleCurrencies() const;
    bool shouldShowCurrencyBadge() const;
    TransactionDetailFigures::InstallmentMetrics installmentMetrics() const;
    std::optional<TransactionDetailFigures::FixedMetrics> fixedMetrics() const;
    Date targetOccurrenceDate() const;
    bool isPaidThisMonth() const;
    bool isPendingConfirmation() const;
    bool isConfirmationDueOrPast() const;
    QString targetOccurrenceDateString() const;
    TransactionDetailFigures::StatusBadge statusBadge() const;
    QString statusBadgeName() const { return TransactionDetailFigures::statusBadgeName(statusBadge()); }
    QString statusBadgeText() const;
    QString amountText() const;
    QString typePillText() const;
    QString typeIconName() const;
    QString typeColorName() const;
    QString appThemeColor() const;
    QString dateText() const;
    // The actions card, in order: { kind, action, text, detail, icon, style, destructive, enabled }.
    QVariantList actionButtons() const;
    // The details card, in order: { id, label, value, icon, color, valueStyle, currencyCode, divider, hasCategoryMenu }.
    QVariantList detailRows() const;
    bool isBusy() const { return m_busy; }
    QString errorMessage() const { return m_errorMessage; }
    Q_INVOKABLE void clearError();
    // The amount text of the screen: the code given, else the subject's account currency, else "MXN".
    QString formatCurrency(double amount, const std::optional<QString>& currencyCode = std::nullopt) const;

    // --- Presentations ---
    bool showingEditSheet() const { return m_showingEditSheet; }
    bool showingDeleteConfirmation() const { return m_showingDeleteConfirmation; }
    bool showingVariableDeleteAlert() const { return m_showingVariableDeleteAlert; }
    bool showingInstallmentDeleteOptions() const { return m_showingInstallmentDeleteOptions; }
    bool showingStopFixedAlert() const { return m_showingStopFixedAlert; }
    bool showingCustomStopFixedDatePicker() const { return m_showingCustomStopFixedDatePicker; }
    bool showingAdvancePaymentSheet() const { return m_showingAdvancePaymentSheet; }
    bool showingConfirmDateDialog() const { return m_showingConfirmDateDialog; }
    bool showingAdvanceConfirmAlert() const { return m_showingAdvanceConfirmAlert; }
    bool showingCustomDatePicker() const { return m_showingCustomDatePicker; }
    void setShowingEditSheet(bool value);
    void setShowingDeleteConfirmation(bool value);
    void setShowingVariableDeleteAlert(bool value);
    void setShowingInstallmentDeleteOptions(bool value);
    void setShowingStopFixedAlert(bool value);
    void setShowingCustomStopFixedDatePicker(bool value);
    void setShowingAdvancePaymentSheet(bool value);
    void setShowingConfirmDateDialog(bool value);
    void setShowingAdvanceConfirmAlert(bool value);
    void setShowingCustomDatePicker(bool value);
    Date customStopFixedDate() const { return m_customStopFixedDate; }
    Date customConfirmationDate() const { return m_customConfirmationDate; }
    // { year, month (1-12), day } of the date in the user's calendar.
    QVariantMap customStopFixedDay() const;
    QVariantMap customConfirmationDay() const;
    // Picks a day; the time of day of the kept date stays.
    Q_INVOKABLE void pickCustomStopFixedDay(int year, int month, int day);
    Q_INVOKABLE void pickCustomConfirmationDay(int year, int month, int day);
    // The month title of a date picker ("Junio 2026").
    Q_INVOKABLE QString monthTitle(int year, int month) const;
    QObject* editor() const;
    QObject* advancePayment() const;
    // "Editar categoría": the shown category goes to the category editor.
    std::optional<QUuid> categoryToEdit() const { return m_categoryToEdit; }
    QString categoryToEditId() const;
    Q_INVOKABLE void editCategory();
    Q_INVOKABLE void clearCategoryToEdit();
    // An action button's tap ("advance", "confirm", "unpay", "editForecast", "deleteForecast",
    // "resume", "deleteHistory", "stop", "delete", "installmentOptions").
    Q_INVOKABLE void runAction(const QString& action);

    // --- Dialog texts ---
    QString deleteConfirmationMessage() const;
    QString variableDeleteMessage() const;
    // Empty when the target occurrence falls today: the button is not offered then.
    QString stopFromTargetText() const;
    QString confirmDateTitle() const;
    QString confirmDateMessage() const;
    QString todayButtonText() const;
    QString scheduledButtonText() const;
    QString advanceAlertTitle() const;
    QString advanceAlertMessage() const;

    // --- Confirming and unpaying ---
    Q_INVOKABLE void handleConfirmAction();
    // Stores the target occurrence as paid on `executionDate`; refused when that occurrence
    // (same parent, same scheduled day) is already confirmed. True when saved.
    bool confirmPayment(Date executionDate);
    Q_INVOKABLE bool confirmToday();
    Q_INVOKABLE bool confirmScheduled();
    Q_INVOKABLE void chooseConfirmationDate();
    Q_INVOKABLE void chooseAdvanceDate();
    Q_INVOKABLE bool confirmCustomDate();
    Q_INVOKABLE void cancelCustomDate();
    Q_INVOKABLE bool unpayThisMonth();

    // --- Deleting and stopping ---
    // "Eliminar Movimiento", "Eliminar todos los registros", "Eliminar todo por completo".
    Q_INVOKABLE bool deleteTransactionRecord();
    // "Eliminar únicamente movimientos futuros".
    Q_INVOKABLE bool deleteOnlyFuture();
    Q_INVOKABLE bool stopFromToday();
    Q_INVOKABLE bool stopFromTarget();
    Q_INVOKABLE void chooseStopDate();
    Q_INVOKABLE bool confirmStopDate();
    Q_INVOKABLE void cancelStopDate();
    // Ends the series before `date`'s day. A day on or before the series' first day asks for
    // the whole-series delete confirmation instead. True when saved.
    bool stopRecurring(Date date);
    Q_INVOKABLE bool resumeRecurrence();
    Q_INVOKABLE bool deleteVariableExpenseRecord();

signals:
    void dismissedChanged();
    void figuresChanged();
    void dialogsChanged();
    void errorMessageChanged();

private:
    struct StoreCache {
        qint64 revision = -1;
        QList<FinanceTransaction*> transactions;
        TransactionDetailFigures::ConfirmedIndex confirmed;
        bool multipleCurrencies = false;
    };
    void connectServices();
    void refetch();
    const StoreCache& cache() const;
    void buildForecastMovement();
    // The confirmed children of the subject whose settled day falls in the target's month.
    QList<QUuid> paidThisMonthIds() const;
    bool isOnCreditCard() const;
    int installmentCount() const;
    bool setFlag(bool& flag, bool value);
    void setError(const QString& message);
    void setBusy(bool busy);
    // Saves once; on failure rolls back, logs and shows the error. After success: cancels the
    // deleted records' reminders, refreshes the account reminders and calls the data-changed hook.
    bool commit(const QString& what, const QList<QUuid>& deletedIds = {});
    bool deleteWithDependents(FinanceTransaction* record, const QString& what);
    void dismiss();
    void openEditor();
    void dropEditor();
    void openAdvancePayment();
    void dropAdvancePayment();

    ModelContext* m_context = nullptr;
    std::optional<QUuid> m_transactionId;
    std::optional<QUuid> m_variableExpenseId;
    FinanceTransaction* m_transaction = nullptr;
    VariableRecurringExpense* m_variableExpense = nullptr;
    std::unique_ptr<FinanceTransaction> m_forecast;
    std::optional<DetailOccurrence> m_occurrence;
    qint64 m_revision = 0;
    mutable StoreCache m_cache;
    bool m_dismissed = false;
    bool m_busy = false;
    QString m_errorMessage;
    bool m_showingEditSheet = false;
    bool m_showingDeleteConfirmation = false;
    bool m_showingVariableDeleteAlert = false;
    bool m_showingInstallmentDeleteOptions = false;
    bool m_showingStopFixedAlert = false;
    bool m_showingCustomStopFixedDatePicker = false;
    bool m_showingAdvancePaymentSheet = false;
    bool m_showingConfirmDateDialog = false;
    bool m_showingAdvanceConfirmAlert = false;
    bool m_showingCustomDatePicker = false;
    Date m_customStopFixedDate;
    Date m_customConfirmationDate;
    QPointer<QObject> m_editor;
    QPointer<QObject> m_advancePayment;
    std::optional<QUuid> m_categoryToEdit;
};

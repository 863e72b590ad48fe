#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include "Models/FinanceTransaction.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"
#include "Views/TransactionDetail/TransactionDetailActionsController.h"
#include "Views/TransactionDetail/TransactionDetailConfirmationController.h"
#include "Views/TransactionDetail/TransactionDetailDetailsController.h"
#include "Views/TransactionDetail/TransactionDetailFigures.h"
#include "Views/TransactionDetail/TransactionDetailHeaderController.h"
#include "Views/TransactionDetail/TransactionDetailRemovalController.h"
#include "Views/Styling/ServicesLookup.h"

class AppSettings;
class FinanceAccount;
class FinanceManager;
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
// or a variable forecast shown through an in-memory movement that is never stored. This is the
// screen's shared state: it holds record ids and fetches the records again when the store
// changes, derives the figures every section reads, and makes every write one save (a failed
// save rolls back, is logged and shown while the screen stays open). Its sections hold the
// header card, the details card with its category editor, the actions card with the editor
// and advance sheets, confirming and unpaying, and deleting, stopping and resuming.
class TransactionDetailViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that opens the detail")
    Q_PROPERTY(bool isDismissed READ isDismissed NOTIFY dismissedChanged)
    Q_PROPERTY(QString kind READ kind NOTIFY kindChanged)
    Q_PROPERTY(QString appThemeColor READ appThemeColor NOTIFY appThemeColorChanged)
    Q_PROPERTY(bool isPaidThisMonth READ isPaidThisMonth NOTIFY isPaidThisMonthChanged)
    Q_PROPERTY(bool isPendingConfirmation READ isPendingConfirmation NOTIFY isPendingConfirmationChanged)
    Q_PROPERTY(bool isConfirmationDueOrPast READ isConfirmationDueOrPast NOTIFY isConfirmationDueOrPastChanged)
    Q_PROPERTY(QString targetOccurrenceDateString READ targetOccurrenceDateString NOTIFY targetOccurrenceDateStringChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(TransactionDetailHeaderController* header READ header CONSTANT)
    Q_PROPERTY(TransactionDetailDetailsController* details READ details CONSTANT)
    Q_PROPERTY(TransactionDetailActionsController* actions READ actions CONSTANT)
    Q_PROPERTY(TransactionDetailConfirmationController* confirmation READ confirmation CONSTANT)
    Q_PROPERTY(TransactionDetailRemovalController* removal READ removal CONSTANT)
public:
    // A stored movement, optionally with the occurrence the user tapped.
    TransactionDetailViewModel(ModelContext& context, FinanceTransaction* transaction,
        const std::optional<VirtualTransaction>& occurrence = std::nullopt, QObject* parent = nullptr);
    // A variable forecast.
    TransactionDetailViewModel(ModelContext& context, VariableRecurringExpense* variableExpense, QObject* parent = nullptr);

    TransactionDetailHeaderController* header() const { return m_header; }
    TransactionDetailDetailsController* details() const { return m_details; }
    TransactionDetailActionsController* actions() const { return m_actions; }
    TransactionDetailConfirmationController* confirmation() const { return m_confirmation; }
    TransactionDetailRemovalController* removal() const { return m_removal; }

    // --- Subject ---
    // Null once the store's context is gone.
    ModelContext* context() const { return m_context; }
    // The stored movement, or the forecast's in-memory movement; null once the record is gone.
    FinanceTransaction* transaction() const;
    // The stored movement only (null for a forecast).
    FinanceTransaction* storedTransaction() const { return m_transaction; }
    VariableRecurringExpense* variableExpense() const { return m_variableExpense; }
    const std::optional<DetailOccurrence>& occurrence() const { return m_occurrence; }
    // From now on the screen shows the stored movement itself, its own day and amount, not the
    // occurrence it was opened on (a one-off confirmed in place moved its day).
    void showStoredMovement() { m_occurrence.reset(); }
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
    QString effectiveCurrency() const;
    bool hasMultipleCurrencies() const;
    bool shouldShowCurrencyBadge() const;
    TransactionDetailFigures::InstallmentMetrics installmentMetrics() const;
    std::optional<TransactionDetailFigures::FixedMetrics> fixedMetrics() const;
    Date targetOccurrenceDate() const;
    bool isPaidThisMonth() const;
    // The confirmed children of the subject whose settled day falls in the target's month.
    QList<QUuid> paidThisMonthIds() const;
    bool isPendingConfirmation() const;
    bool isConfirmationDueOrPast() const;
    QString targetOccurrenceDateString() const;
    // The occurrence's instalment count, else the purchase's, else 1.
    int installmentCount() const;
    bool isOnCreditCard() const;
    QString appThemeColor() const;
    // The amount text of the screen: the code given, else the subject's account currency, else "MXN".
    QString formatCurrency(double amount, const std::optional<QString>& currencyCode = std::nullopt) const;
    // Every stored movement, and the confirmed children of each parent, as of the last store change.
    const QList<FinanceTransaction*>& storedMovements() const { return cache().transactions; }
    const TransactionDetailFigures::ConfirmedIndex& confirmedChildren() const { return cache().confirmed; }

    // --- Writes ---
    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);
    QString errorMessage() const { return m_errorMessage; }
    void setError(const QString& message);
    Q_INVOKABLE void clearError();
    // Saves once; on failure rolls back, logs and shows the error.
    bool commit(const QString& what);
    bool deleteWithDependents(FinanceTransaction* record, const QString& what);

signals:
    void dismissedChanged();
    void kindChanged();
    void appThemeColorChanged();
    void isPaidThisMonthChanged();
    void isPendingConfirmationChanged();
    void isConfirmationDueOrPastChanged();
    void targetOccurrenceDateStringChanged();
    void busyChanged();
    void errorMessageChanged();
    // The store, a setting, the language or the busy state changed: any figure may differ.
    void figuresChanged();

private:
    // The preferences, found as the engine is; their signals are followed from the first read.
    void followSettings(AppSettings& settings);
    SettingsHandle m_settings { this, [this](AppSettings& settings) { followSettings(settings); } };
    struct StoreCache {
        qint64 revision = -1;
        QList<FinanceTransaction*> transactions;
        TransactionDetailFigures::ConfirmedIndex confirmed;
        bool multipleCurrencies = false;
    };
    void makeSections();
    void connectServices();
    void refetch();
    const StoreCache& cache() const;
    void buildForecastMovement();
    void dismiss();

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
    TransactionDetailHeaderController* m_header = nullptr;
    TransactionDetailDetailsController* m_details = nullptr;
    TransactionDetailActionsController* m_actions = nullptr;
    TransactionDetailConfirmationController* m_confirmation = nullptr;
    TransactionDetailRemovalController* m_removal = nullptr;
};

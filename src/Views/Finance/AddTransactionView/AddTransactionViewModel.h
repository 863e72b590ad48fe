#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "Models/RecurrenceFrequency.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"

class FinanceAccount;
class FinanceTransaction;
class ModelContext;
class TransactionCategory;
class VariableRecurringExpense;

enum class TransactionSubmenu { date, recurring, installments };
enum class RecurringKind { fixed, variable };

// The values a draft hands back to its opener, in the editor's order.
struct TransactionDraft {
    TransactionType type {};
    double amount = 0;
    QString title {};
    Date date {};
    FinanceAccount* originAccount = nullptr;
    FinanceAccount* destinationAccount = nullptr;
    TransactionCategory* category = nullptr;
    bool isFixed = false;
    int installments = 1;
    std::optional<RecurrenceFrequency> recurrenceFrequency {};
    bool hasEndDate = false;
    std::optional<Date> endDate {};
    std::optional<bool> requiresManualConfirmation {};
    bool hasReminders = false;
    std::optional<bool> countImmediately {};
    bool generatesCashback = false;
};

// What an opener passes; every field has the default of a plain "add".
struct AddTransactionInputs {
    FinanceTransaction* transactionToEdit = nullptr;
    VariableRecurringExpense* variableExpenseToEdit = nullptr;
    TransactionType initialType = TransactionType::expense;
    double initialAmount = 0;
    FinanceAccount* initialDestinationAccount = nullptr;
    QString initialTitle {};
    FinanceAccount* initialOriginAccount = nullptr;
    TransactionCategory* initialCategory = nullptr;
    std::optional<Date> initialDate {};
    bool initialIsFixed = false;
    RecurrenceFrequency initialRecurrenceFrequency = RecurrenceFrequency::monthly;
    bool initialHasEndDate = false;
    std::optional<Date> initialEndDate {};
    bool initialRequiresManualConfirmation = true;
    int initialInstallments = 1;
    bool initialHasReminders = true;
    bool initialCountImmediately = false;
    bool initialGeneratesCashback = true;
    bool isDraftMode = false;
    bool initialIsVariableRecurring = false;
    std::optional<TransactionSubmenu> initialActiveSubmenu {};
    std::function<void(const TransactionDraft&)> onSaveDraft {};
    std::function<void()> onSaved {};
};

// The movement editor: its form, how each opener seeds it, its rules and derived values,
// the start-date check of an edited series, and saving a movement, a series, an instalment
// purchase, a transfer, a variable recurring expense or a draft.
class AddTransactionViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title MEMBER title NOTIFY formChanged)
    Q_PROPERTY(QString amountString MEMBER amountString NOTIFY formChanged)
    Q_PROPERTY(QString type READ typeRaw WRITE setTypeRaw NOTIFY formChanged)
    Q_PROPERTY(QString transactionCurrency MEMBER transactionCurrency NOTIFY formChanged)
    Q_PROPERTY(QStringList accountNames READ accountNames NOTIFY formChanged)
    Q_PROPERTY(int selectedAccountIndex READ selectedAccountIndex WRITE setSelectedAccountIndex NOTIFY formChanged)
    Q_PROPERTY(bool hasReminders MEMBER hasReminders NOTIFY formChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY formChanged)
    Q_PROPERTY(bool isEditing READ isEditing CONSTANT)
    Q_PROPERTY(bool showingBackwardAlert MEMBER showingBackwardAlert NOTIFY formChanged)
    Q_PROPERTY(bool showingSameMonthAlert MEMBER showingSameMonthAlert NOTIFY formChanged)
    Q_PROPERTY(bool showingForwardAlert MEMBER showingForwardAlert NOTIFY formChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY formChanged)
    Q_PROPERTY(bool isDismissed READ isDismissed NOTIFY formChanged)
    // The user changed the form since it opened and it is not saved.
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY formChanged)

public:
    using Inputs = AddTransactionInputs;

    AddTransactionViewModel(ModelContext& context, Inputs inputs = {}, QObject* parent = nullptr);
    ~AddTransactionViewModel() override;

    // --- Form ---
    TransactionType type = TransactionType::expense;
    QString title;
    Date date;
    FinanceAccount* selectedAccount = nullptr;
    FinanceAccount* destinationAccount = nullptr;
    TransactionCategory* selectedCategory = nullptr;
    bool isFixed = false;
    bool enableInstallments = false;
    int installmentsCount = 1;
    RecurrenceFrequency installmentFrequency = RecurrenceFrequency::monthly;
    bool hasReminders = true;
    bool requiresManualConfirmation = true;
    bool hasEndDate = false;
    Date endDate;
    RecurrenceFrequency recurrenceFrequency = RecurrenceFrequency::monthly;
    bool countImmediately = false;
    bool generatesCashback = true;
    bool isVariableRecurring = false;
    QString transactionCurrency;
    RecurringKind recurringKind = RecurringKind::fixed;
    QString amountString;
    QString destinationAmountString;
    bool isCustomDestinationAmount = false;
    std::optional<TransactionSubmenu> activeSubmenu;
    bool showingBackwardAlert = false;
    bool showingSameMonthAlert = false;
    bool showingForwardAlert = false;

    // What the initialiser resolved for the appearance handler of a new movement.
    struct Initial {
        TransactionType type;
        QString title;
        FinanceAccount* originAccount = nullptr;
        TransactionCategory* category = nullptr;
        std::optional<Date> date;
        bool isFixed = false;
        RecurrenceFrequency recurrenceFrequency;
        std::optional<Date> endDate;
        bool requiresManualConfirmation = true;
        int installments = 1;
        bool isVariableRecurring = false;
    };
    const Initial& initial() const { return m_initial; }
    const Inputs& inputs() const { return m_inputs; }
    bool isEditing() const { return m_inputs.transactionToEdit != nullptr; }

    // --- Rules that tie the kind flags together ---
    void setType(TransactionType value);
    QString typeRaw() const { return type.rawValue(); }
    void setTypeRaw(const QString& raw);
    void setInstallmentsCount(int count);
    void setRecurringKind(RecurringKind kind);
    void toggleSubmenu(TransactionSubmenu submenu);

    // --- Derived values ---
    QList<FinanceAccount*> accounts() const;
    QList<TransactionCategory*> filteredCategories() const;
    bool isCrossCurrencyTransfer() const;
    bool canSave() const;
    QStringList accountNames() const;
    int selectedAccountIndex() const;
    void setSelectedAccountIndex(int index);

    // --- Appearance and defaults ---
    Q_INVOKABLE void onAppear();
    void updateDefaultAccount();
    void updateAutoDestinationAmount();

    // --- Saving ---
    // The save button: saves at once or raises one of the start-date alerts.
    Q_INVOKABLE void evaluateDateChangeAndSave();
    // "Aceptar" of the backward and same-month alerts: moves the realised payments to the
    // new day and saves, in one transaction.
    Q_INVOKABLE bool acceptDateChangeAlert();
    // Forward alert: "Eliminar pagos anteriores", "Mantener pagos anteriores", "Cancelar".
    Q_INVOKABLE bool deletePreviousPaymentsAndSave();
    Q_INVOKABLE bool keepPreviousPaymentsAndSave();
    Q_INVOKABLE void cancelDateChange();
    // True when the editor closed after writing (or handing over a draft).
    bool executeSaveTransaction(bool branchOldTransaction = false);
    // Realised payments of the edited series.
    QList<FinanceTransaction*> realizedOccurrences() const;
    // Moves each payment to `day` of its own month (the month's last day when shorter).
    void shiftRealizedMovements(const QList<FinanceTransaction*>& movements, int day);
    bool hasPendingDateChange() const { return m_pendingShiftDay.has_value(); }

    Q_INVOKABLE void dismiss();
    QString errorMessage() const { return m_errorMessage; }
    bool isDismissed() const { return m_dismissed; }
    bool hasUnsavedChanges() const { return !m_dismissed && formValues() != m_openedForm; }

signals:
    void formChanged();
    void dismissRequested();

private:
    void fail(const QString& message);
    bool commit();
    QVariantList formValues() const;

    ModelContext& m_context;
    Inputs m_inputs;
    Initial m_initial;
    std::optional<int> m_pendingShiftDay;
    QList<QUuid> m_pendingShiftIds;
    QString m_errorMessage;
    bool m_dismissed = false;
    QVariantList m_openedForm;
};

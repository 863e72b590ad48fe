#pragma once

#include <memory>
#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include "Models/RecurrenceFrequency.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"

#include "Views/Editors/AddTransactionView/EditorDelay.h"
#include "Views/Movements/TransactionConfig.h"

class AppSettings;
class FinanceAccount;
class FinanceTransaction;
class ModelContext;
class TransactionCategory;
class TransactionEditorChips;
class TransactionEditorMenus;
class TransactionEditorPickers;
class VariableRecurringExpense;

enum class RecurringKind { fixed, variable };

// The movement editor: its form, how each opener seeds it, its rules and derived values,
// the start-date check of an edited series, and saving a movement, a series, an instalment
// purchase, a transfer, a variable recurring expense or a draft.
class AddTransactionViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that opens the editor.")
    Q_MOC_INCLUDE("Views/Editors/AddTransactionView/TransactionEditorChips.h")
    Q_MOC_INCLUDE("Views/Editors/AddTransactionView/TransactionEditorMenus.h")
    Q_MOC_INCLUDE("Views/Editors/AddTransactionView/TransactionEditorPickers.h")
    Q_PROPERTY(QString title MEMBER title NOTIFY formChanged)
    Q_PROPERTY(QString amountString MEMBER amountString NOTIFY formChanged)
    Q_PROPERTY(QString type READ typeRaw WRITE setTypeRaw NOTIFY formChanged)
    Q_PROPERTY(bool isTransfer READ isTransfer NOTIFY formChanged)
    Q_PROPERTY(QString transactionCurrency MEMBER transactionCurrency NOTIFY formChanged)
    Q_PROPERTY(QStringList accountNames READ accountNames NOTIFY formChanged)
    Q_PROPERTY(int selectedAccountIndex READ selectedAccountIndex WRITE setSelectedAccountIndex NOTIFY formChanged)
    // The switch as it applies: a one-off dated today or earlier is done and reminds of nothing.
    Q_PROPERTY(bool hasReminders READ remindersOn WRITE setHasReminders NOTIFY formChanged)
    Q_PROPERTY(bool remindersApply READ remindersApply NOTIFY formChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY formChanged)
    Q_PROPERTY(bool isEditing READ isEditing CONSTANT)
    Q_PROPERTY(bool showingBackwardAlert MEMBER showingBackwardAlert NOTIFY formChanged)
    Q_PROPERTY(bool showingSameMonthAlert MEMBER showingSameMonthAlert NOTIFY formChanged)
    Q_PROPERTY(bool showingForwardAlert MEMBER showingForwardAlert NOTIFY formChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY formChanged)
    Q_PROPERTY(bool isDismissed READ isDismissed NOTIFY formChanged)
    // The user changed the form since it opened and it is not saved.
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY formChanged)
    Q_PROPERTY(bool isTitleFocused READ titleFocused WRITE setTitleFocused NOTIFY formChanged)
    // "date", "recurring", "installments" or empty while the number pad shows.
    Q_PROPERTY(QString activeSubmenu READ activeSubmenuName NOTIFY formChanged)
    // Why a form that is otherwise complete cannot be saved (an end date before its start).
    Q_PROPERTY(QString endDateProblem READ endDateProblem NOTIFY formChanged)
    Q_PROPERTY(bool showingDeleteConfirmation READ showingDeleteConfirmation NOTIFY formChanged)
    Q_PROPERTY(QString deleteConfirmationMessage READ deleteConfirmationMessage NOTIFY formChanged)
    Q_PROPERTY(TransactionEditorChips* chips READ chips CONSTANT)
    Q_PROPERTY(TransactionEditorMenus* menus READ menus CONSTANT)
    Q_PROPERTY(TransactionEditorPickers* pickers READ pickers CONSTANT)

public:
    // A new movement starts in the base currency of `settings`.
    AddTransactionViewModel(ModelContext& context, AppSettings& settings, TransactionConfig prefill = {}, QObject* parent = nullptr);
    ~AddTransactionViewModel() override;

    AppSettings& settings() const { return m_settings; }

    // --- Form ---
    TransactionType type = TransactionType::expense;
    // The person (or what opened the editor) has chosen `type`.
    bool typeChosen = true;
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
    // Whether the form's movement can remind: a series, a plan or a forecast, or a one-off
    // dated after today.
    bool remindersApply() const;
    // The reminder switch as saved: on and applying.
    bool remindersOn() const { return hasReminders && remindersApply(); }
    void setHasReminders(bool on);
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
    bool isTitleFocused = false;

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
    const TransactionConfig& prefill() const { return m_prefill; }
    bool isEditing() const { return m_prefill.transactionToEdit != nullptr; }
    bool isTransfer() const { return type == TransactionType::transfer; }

    // --- Rules that tie the kind flags together ---
    void setType(TransactionType value);
    // Empty while no type is chosen.
    QString typeRaw() const { return typeChosen ? type.rawValue() : QString(); }
    void setTypeRaw(const QString& raw);
    void setInstallmentsCount(int count);
    void setRecurringKind(RecurringKind kind);
    // Opens the submenu, or closes it when it is the open one; drops the description's focus.
    void toggleSubmenu(TransactionSubmenu submenu);
    Q_INVOKABLE void toggleSubmenuNamed(const QString& name);
    QString activeSubmenuName() const;
    bool titleFocused() const { return isTitleFocused; }
    void setTitleFocused(bool focused);
    // A tap on the amount: the number pad comes back.
    Q_INVOKABLE void tapAmount();

    // --- Derived values ---
    QList<FinanceAccount*> accounts() const;
    QList<TransactionCategory*> filteredCategories() const;
    bool isCrossCurrencyTransfer() const;
    // An amount typed in another currency than the chosen account's, converted when saved.
    bool isForeignAmount() const;
    // The stored rate an edited foreign amount keeps: the amount, its currency and the account's
    // currency are the stored ones; else none (today's table converts it).
    std::optional<double> keptRate() const;
    bool canSave() const;
    QString endDateProblem() const;
    QStringList accountNames() const;
    int selectedAccountIndex() const;
    void setSelectedAccountIndex(int index);

    // --- Appearance and defaults ---
    Q_INVOKABLE void onAppear();
    void updateDefaultAccount();
    void updateAutoDestinationAmount();
    // The editor left the screen.
    Q_INVOKABLE void onDisappear();

    // --- Parts of the screen ---
    TransactionEditorChips* chips() const { return m_chips; }
    TransactionEditorMenus* menus() const { return m_menus; }
    TransactionEditorPickers* pickers() const { return m_pickers; }
    // Replaces the delays of the chips' label and the cashback line.
    void setDelayFactory(const EditorDelayFactory& factory);

    // --- Picks of the sheets, by record id (text form) ---
    // Origin account: sets the movement's currency (kept for an edited transfer that has an
    // original currency) and closes the sheet; the change handler runs after it.
    Q_INVOKABLE void pickOriginAccount(const QString& accountId);
    // Destination account: no currency change in the pick itself.
    Q_INVOKABLE void pickDestinationAccount(const QString& accountId);
    Q_INVOKABLE void pickCategory(const QString& categoryId);
    // The category editor saved `categoryId`: a new one becomes the selection and closes the
    // category list; an edit of the selected one replaces it.
    Q_INVOKABLE void categoryEditorSaved(const QString& categoryId);
    // The category editor deleted `categoryId`: the selection lets go of it.
    Q_INVOKABLE void categoryEditorDeleted(const QString& categoryId);
    // "Cambiar" of the two conflict alerts.
    Q_INVOKABLE void switchToRecurring();
    Q_INVOKABLE void switchToInstallments();

    // --- Deleting the edited movement ("Eliminar Movimiento") ---
    Q_INVOKABLE void requestDelete();
    // Deletes it with its recorded payments and cashback in one save; false (editor open,
    // error shown) when the save fails.
    Q_INVOKABLE bool confirmDelete();
    Q_INVOKABLE void cancelDelete();
    bool showingDeleteConfirmation() const { return m_showingDeleteConfirmation; }
    QString deleteConfirmationMessage() const;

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
    // The four change handlers: each watched value that changed since the last look runs its
    // handler once, queued after the write; nothing runs before the appearance.
    struct Watched {
        FinanceAccount* origin = nullptr;
        FinanceAccount* destination = nullptr;
        QString amount;
        bool titleFocused = false;
    };
    Watched watched() const;
    // The account's currency code, or `fallback` without an account or with an empty code.
    static QString currencyOf(const FinanceAccount* account, const QString& fallback);
    void observeChanges();
    void originAccountChanged(FinanceAccount* previous, FinanceAccount* current);
    void destinationAccountChanged(FinanceAccount* previous, FinanceAccount* current);
    void loadEditedMovement(const FinanceTransaction& t);
    void applyInitialValues();
    // The opener's currency for a new movement, over the account's.
    void applyInitialCurrency();

    void fail(const QString& message);
    // Saves the context (with the pending category when it is the selection); a refusal rolls
    // it back and offers a fresh pending category again.
    bool commit();
    void offerPendingCategory();
    // Saves the form in place with what is staged in the context; drops the staged writes when
    // the form does not save.
    bool saveOrDropStaged();
    QVariantList formValues() const;

    ModelContext& m_context;
    AppSettings& m_settings;
    TransactionConfig m_prefill;
    Initial m_initial;
    std::optional<int> m_pendingShiftDay;
    QList<QUuid> m_pendingShiftIds;
    QString m_errorMessage;
    bool m_dismissed = false;
    QVariantList m_openedForm;
    bool m_appeared = false;
    bool m_rebaselineAfterHandlers = false;
    Watched m_lastSeen;
    bool m_showingDeleteConfirmation = false;
    TransactionEditorChips* m_chips = nullptr;
    TransactionEditorMenus* m_menus = nullptr;
    TransactionEditorPickers* m_pickers = nullptr;
    // The category of the prefill's newCategory while it is not in the store.
    std::unique_ptr<TransactionCategory> m_pendingCategory;
};

#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariantMap>

#include "Models/RecurrenceFrequency.h"
#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"
#include "UI/PropertyChangeTracker.h"

class AppSettings;
class FinanceAccount;
class ModelContext;
class MotionObserver;
class TransactionCategory;
class VariableExpenseBackground;
class VariableExpenseSheets;
class VariableRecurringExpense;

enum class VariableExpenseSubmenu { date };

// The editor of one variable forecast (a recurring income or expense whose monthly amount is an
// estimate): its form, the defaults or the record it loads when it first shows, the category
// rule of the type, the currency that follows the chosen account, saving and deleting.
// Accounts and categories are held by id and looked up again in the store on every read, so a
// record deleted meanwhile simply reads as none.
class AddVariableExpenseViewModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Views/Editors/AddVariableExpenseView/VariableExpenseBackground.h")
    Q_MOC_INCLUDE("Views/Editors/AddVariableExpenseView/VariableExpenseSheets.h")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString amountString READ amountString WRITE setAmountString NOTIFY amountStringChanged)
    // "Gasto" or "Ingreso" (a stored "Transferencia" reads as itself).
    Q_PROPERTY(QString movementType READ movementTypeRaw WRITE setMovementTypeRaw NOTIFY movementTypeChanged)
    Q_PROPERTY(bool isIncome READ isIncome NOTIFY isIncomeChanged)
    Q_PROPERTY(QString transactionCurrency READ transactionCurrency NOTIFY transactionCurrencyChanged)
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY currencySymbolChanged)
    Q_PROPERTY(QString amountSign READ amountSign NOTIFY amountSignChanged)
    Q_PROPERTY(QString amountText READ amountText NOTIFY amountTextChanged)
    // The rate an amount typed in another currency than the one it is kept in is converted at
    // when saved, "tasa aproximada" beside it unless it is today's; empty when nothing is
    // converted, and until the editor has come on screen.
    Q_PROPERTY(QString conversionText READ conversionText NOTIFY conversionTextChanged)
    Q_PROPERTY(QString descriptionPlaceholder READ descriptionPlaceholder NOTIFY descriptionPlaceholderChanged)
    // {name, icon, colorHex} of the account chip and of the category chip.
    Q_PROPERTY(QVariantMap accountChip READ accountChip NOTIFY accountChipChanged)
    Q_PROPERTY(QVariantMap categoryChip READ categoryChip NOTIFY categoryChipChanged)
    Q_PROPERTY(bool hasStartDate READ hasStartDate WRITE setHasStartDate NOTIFY hasStartDateChanged)
    // {year, month, day} of the start date, for the day picker.
    Q_PROPERTY(QVariantMap startDateParts READ startDateParts NOTIFY startDatePartsChanged)
    Q_PROPERTY(QString startDateChipText READ startDateChipText NOTIFY startDateChipTextChanged)
    // "date" while the start-date submenu is open, else empty.
    Q_PROPERTY(QString activeSubmenu READ activeSubmenuName NOTIFY activeSubmenuChanged)
    Q_PROPERTY(bool isTitleFocused READ isTitleFocused WRITE setTitleFocused NOTIFY isTitleFocusedChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)
    Q_PROPERTY(bool isEditing READ isEditing CONSTANT)
    Q_PROPERTY(bool showingDeleteConfirmation READ showingDeleteConfirmation NOTIFY showingDeleteConfirmationChanged)
    Q_PROPERTY(QString deleteConfirmationMessage READ deleteConfirmationMessage NOTIFY deleteConfirmationMessageChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool isDismissed READ isDismissed NOTIFY isDismissedChanged)
    Q_PROPERTY(VariableExpenseSheets* sheets READ sheets CONSTANT)
    Q_PROPERTY(VariableExpenseBackground* background READ background CONSTANT)

public:
    static constexpr const char* incomeFallbackHex = "#34C759";
    static constexpr const char* expenseFallbackHex = "#FF9F0A";
    static constexpr const char* incomeFallbackIcon = "arrow.up.circle.fill";
    static constexpr const char* expenseFallbackIcon = "questionmark.circle.fill";
    static constexpr const char* initialCurrency = "MXN";

    // With `expenseToEdit` the editor edits that record; without, it makes a new one. Nothing
    // is read from the record until onAppear().
    AddVariableExpenseViewModel(ModelContext& context, AppSettings& settings, VariableRecurringExpense* expenseToEdit = nullptr,
        QObject* parent = nullptr);
    ~AddVariableExpenseViewModel() override;

    AppSettings& settings() const { return m_settings; }

    // --- Form ---
    QString name() const { return m_name; }
    void setName(const QString& value);
    QString amountString() const { return m_amountString; }
    void setAmountString(const QString& value);
    TransactionType movementType() const { return m_movementType; }
    // A change runs the category rule.
    void setMovementType(TransactionType value);
    QString movementTypeRaw() const { return m_movementType.rawValue(); }
    void setMovementTypeRaw(const QString& raw);
    FinanceAccount* selectedAccount() const;
    // The amount's currency follows an account whose code is not empty.
    void setSelectedAccount(FinanceAccount* account);
    TransactionCategory* selectedCategory() const;
    void setSelectedCategory(TransactionCategory* category);
    QString transactionCurrency() const { return m_transactionCurrency; }
    void setTransactionCurrency(const QString& code);
    bool hasStartDate() const { return m_hasStartDate; }
    void setHasStartDate(bool value);
    Date startDate() const { return m_startDate; }
    void setStartDate(Date value);
    // The day picker: the same time of day on the picked calendar day.
    Q_INVOKABLE void pickStartDay(int year, int month, int day);
    RecurrenceFrequency recurrenceFrequency() const { return m_recurrenceFrequency; }
    bool hasReminders() const { return m_hasReminders; }
    bool hasEndDate() const { return m_hasEndDate; }
    Date endDate() const { return m_endDate; }
    std::optional<VariableExpenseSubmenu> activeSubmenu() const { return m_activeSubmenu; }
    QString activeSubmenuName() const;
    // The start-date chip: drops the description's focus and opens or closes the submenu.
    Q_INVOKABLE void toggleDateSubmenu();
    // The submenu's close button; the focus stays as it is.
    Q_INVOKABLE void closeSubmenu();
    bool isTitleFocused() const { return m_titleFocused; }
    void setTitleFocused(bool focused);
    VariableRecurringExpense* expenseToEdit() const;
    bool isEditing() const { return m_editedId.has_value(); }

    // --- Derived values ---
    bool isIncome() const { return m_movementType == TransactionType::income; }
    // Every account and every category, by name.
    QList<FinanceAccount*> accounts() const;
    QList<TransactionCategory*> categories() const;
    QList<FinanceAccount*> visibleAccounts() const;
    QList<TransactionCategory*> filteredCategories() const;
    // The chosen account's colour, else the income green, else the theme colour setting.
    QString themeHex() const;
    bool canSave() const;
    QString currencySymbol() const;
    QString amountSign() const;
    QString amountText() const;
    // The currency the amount is kept in: the chosen account's, else the base currency.
    QString heldCurrency() const;
    QString conversionText() const;
    QString descriptionPlaceholder() const;
    QVariantMap accountChip() const;
    QVariantMap categoryChip() const;
    QVariantMap startDateParts() const;
    QString startDateChipText() const;

    // --- Appearance: once per presentation ---
    Q_INVOKABLE void onAppear();

    // --- Saving and deleting ---
    // Writes the forecast, saves once and closes; false (editor open, error shown) when the form
    // cannot be saved, a currency has no rate or the store refuses the save.
    Q_INVOKABLE bool save();
    // "Eliminar Movimiento": asks first.
    Q_INVOKABLE void requestDelete();
    Q_INVOKABLE bool confirmDelete();
    Q_INVOKABLE void cancelDelete();
    bool showingDeleteConfirmation() const { return m_showingDeleteConfirmation; }
    QString deleteConfirmationMessage() const;
    QString errorMessage() const { return m_errorMessage; }
    Q_INVOKABLE void dismiss();
    bool isDismissed() const { return m_dismissed; }

    VariableExpenseSheets* sheets() const { return m_sheets; }
    VariableExpenseBackground* background() const { return m_background; }
    MotionObserver* motionObserver() const { return m_motion; }

    // Re-reads every property and tells QML what changed.
    void refresh();
    // The category rule of the type: a selected category of another type gives way to the
    // first category of the form's type, or to none.
    void applyCategoryRule();

signals:
    void nameChanged();
    void amountStringChanged();
    void movementTypeChanged();
    void isIncomeChanged();
    void transactionCurrencyChanged();
    void currencySymbolChanged();
    void amountSignChanged();
    void amountTextChanged();
    void conversionTextChanged();
    void descriptionPlaceholderChanged();
    void accountChipChanged();
    void categoryChipChanged();
    void hasStartDateChanged();
    void startDatePartsChanged();
    void startDateChipTextChanged();
    void activeSubmenuChanged();
    void isTitleFocusedChanged();
    void canSaveChanged();
    void showingDeleteConfirmationChanged();
    void deleteConfirmationMessageChanged();
    void errorMessageChanged();
    void isDismissedChanged();
    void dismissRequested();

private:
    void loadEditedExpense(const VariableRecurringExpense& expense);
    void chooseDefaults();
    bool commit(const QString& what, const QString& message);
    void fail(const QString& message);

    ModelContext& m_context;
    AppSettings& m_settings;
    std::optional<QUuid> m_editedId;
    QString m_name;
    QString m_amountString;
    TransactionType m_movementType = TransactionType::expense;
    std::optional<QUuid> m_accountId;
    std::optional<QUuid> m_categoryId;
    QString m_transactionCurrency = QString::fromLatin1(initialCurrency);
    bool m_hasStartDate = false;
    Date m_startDate;
    RecurrenceFrequency m_recurrenceFrequency = RecurrenceFrequency::monthly;
    bool m_hasReminders = true;
    bool m_hasEndDate = false;
    Date m_endDate;
    std::optional<VariableExpenseSubmenu> m_activeSubmenu;
    bool m_titleFocused = false;
    bool m_appeared = false;
    bool m_showingDeleteConfirmation = false;
    QString m_errorMessage;
    bool m_dismissed = false;
    MotionObserver* m_motion = nullptr;
    VariableExpenseSheets* m_sheets = nullptr;
    VariableExpenseBackground* m_background = nullptr;
    PropertyChangeTracker m_tracker;
};

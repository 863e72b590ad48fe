#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUuid>
#include <QVariant>

#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"
#include "Views/Editors/AddTransactionView/EditorDelay.h"

class FinanceAccount;
class FinanceTransaction;
class ModelContext;

// What the opener passes; every field has the default of a plain "add".
struct AddAccountInputs {
    FinanceAccount* accountToEdit = nullptr;
    QString initialName {};
    AccountType initialType = AccountType::debit;
    std::optional<double> initialCreditLimit {};
    double initialBalance = 0;
    std::optional<QString> initialIcon {};
    std::optional<QString> initialColorHex {};
    std::function<void(FinanceAccount&)> onAccountSaved {};
    // The delay that hides a chip's label; a QTimer unless a test hands in its own.
    EditorDelayFactory delayFactory {};
};

// The account editor: its form, how it opens (new, prefilled or on a stored account), its
// derived values, and saving, hiding and deleting. Texts and choices reach QML as strings
// (account types and enumerations as their stored texts).
class AddAccountViewModel : public QObject {
    Q_OBJECT
    // Saved with the account.
    Q_PROPERTY(QString name MEMBER name NOTIFY formChanged)
    Q_PROPERTY(QString accountType READ accountTypeRaw WRITE setAccountTypeRaw NOTIFY formChanged)
    Q_PROPERTY(int statementDay MEMBER statementDay NOTIFY formChanged)
    Q_PROPERTY(int paymentDay MEMBER paymentDay NOTIFY formChanged)
    Q_PROPERTY(QVariant annualInterestRate READ annualInterestRateValue WRITE setAnnualInterestRateValue NOTIFY formChanged)
    Q_PROPERTY(int loanMonths MEMBER loanMonths NOTIFY formChanged)
    Q_PROPERTY(QDateTime loanStartDate READ loanStartDateTime WRITE setLoanStartDateTime NOTIFY formChanged)
    Q_PROPERTY(bool yieldEnabled MEMBER yieldEnabled NOTIFY formChanged)
    Q_PROPERTY(double yieldRate MEMBER yieldRate NOTIFY formChanged)
    Q_PROPERTY(QString yieldFrequency READ yieldFrequencyRaw WRITE setYieldFrequencyRaw NOTIFY formChanged)
    Q_PROPERTY(QString colorHex MEMBER colorHex NOTIFY formChanged)
    Q_PROPERTY(QString icon MEMBER icon NOTIFY formChanged)
    Q_PROPERTY(bool isDefault MEMBER isDefault NOTIFY formChanged)
    Q_PROPERTY(bool isHidden MEMBER isHidden NOTIFY formChanged)
    Q_PROPERTY(QString currencyCode MEMBER currencyCode NOTIFY formChanged)
    Q_PROPERTY(QString rewardUnitType READ rewardUnitTypeRaw WRITE setRewardUnitTypeRaw NOTIFY formChanged)
    Q_PROPERTY(QString rewardUnitName MEMBER rewardUnitName NOTIFY formChanged)
    Q_PROPERTY(double estimatedPointValue MEMBER estimatedPointValue NOTIFY formChanged)
    Q_PROPERTY(bool hasCashbackEnabled MEMBER hasCashbackEnabled NOTIFY formChanged)
    Q_PROPERTY(double cashbackPercentage MEMBER cashbackPercentage NOTIFY formChanged)
    Q_PROPERTY(QString cashbackDestinationAccountId READ cashbackDestinationText WRITE setCashbackDestinationText NOTIFY formChanged)
    Q_PROPERTY(bool notifyStatementAndPayment MEMBER notifyStatementAndPayment NOTIFY formChanged)
    // Amount texts.
    Q_PROPERTY(QString initialBalanceString MEMBER initialBalanceString NOTIFY formChanged)
    Q_PROPERTY(QString creditLimitString MEMBER creditLimitString NOTIFY formChanged)
    Q_PROPERTY(QString loanTotalAmountString MEMBER loanTotalAmountString NOTIFY formChanged)
    Q_PROPERTY(QString yieldMaxAmountString MEMBER yieldMaxAmountString NOTIFY formChanged)
    Q_PROPERTY(QString mainAmountText READ mainAmountText WRITE setMainAmountText NOTIFY formChanged)
    Q_PROPERTY(bool isMainAmountFocused READ isMainAmountFocused WRITE setMainAmountFocused NOTIFY formChanged)
    // Presentation.
    Q_PROPERTY(bool showingCurrencyPicker MEMBER showingCurrencyPicker NOTIFY formChanged)
    Q_PROPERTY(bool showingCatalogSheet MEMBER showingCatalogSheet NOTIFY formChanged)
    Q_PROPERTY(bool showingDeleteConfirmation MEMBER showingDeleteConfirmation NOTIFY formChanged)
    Q_PROPERTY(bool showingCreditDaysPicker MEMBER showingCreditDaysPicker NOTIFY formChanged)
    Q_PROPERTY(bool showingLoanDatePicker MEMBER showingLoanDatePicker NOTIFY formChanged)
    Q_PROPERTY(bool isColorPickerExpanded MEMBER isColorPickerExpanded NOTIFY formChanged)
    Q_PROPERTY(bool darkMode MEMBER darkMode NOTIFY formChanged)
    Q_PROPERTY(QString temporaryExpandedButton READ temporaryExpandedButtonName NOTIFY formChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY formChanged)
    Q_PROPERTY(bool isDismissed READ isDismissed NOTIFY formChanged)
    // The user changed the form since it opened and it is not saved.
    Q_PROPERTY(bool hasUnsavedChanges READ hasUnsavedChanges NOTIFY formChanged)
    // Derived.
    Q_PROPERTY(bool isEditing READ isEditing CONSTANT)
    Q_PROPERTY(bool hasTransactions READ hasTransactions NOTIFY formChanged)
    Q_PROPERTY(bool isSaveDisabled READ isSaveDisabled NOTIFY formChanged)
    Q_PROPERTY(bool isDarkBackground READ isDarkBackground NOTIFY formChanged)
    Q_PROPERTY(QColor dynamicForegroundColor READ dynamicForegroundColor NOTIFY formChanged)
    Q_PROPERTY(QStringList accountTypes READ accountTypes CONSTANT)
    Q_PROPERTY(QString deleteConfirmationTitle READ deleteConfirmationTitle NOTIFY formChanged)
    // Layout of the form (AddAccountViewModelLayout.cpp).
    Q_PROPERTY(QString title READ title NOTIFY formChanged)
    Q_PROPERTY(QVariantList typeMenu READ typeMenu NOTIFY formChanged)
    Q_PROPERTY(QString mainValueLabel READ mainValueLabel NOTIFY formChanged)
    Q_PROPERTY(QString amountPrefix READ amountPrefix NOTIFY formChanged)
    Q_PROPERTY(QString amountSuffix READ amountSuffix NOTIFY formChanged)
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY formChanged)
    Q_PROPERTY(bool hasDetailsSection READ hasDetailsSection NOTIFY formChanged)
    Q_PROPERTY(QString detailsKind READ detailsKind NOTIFY formChanged)
    Q_PROPERTY(QStringList sheetDetents READ sheetDetents NOTIFY formChanged)
    Q_PROPERTY(QVariantList chips READ chips NOTIFY formChanged)
    Q_PROPERTY(QVariantList cashbackDestinations READ cashbackDestinations NOTIFY formChanged)
    Q_PROPERTY(QString cashbackDestinationName READ cashbackDestinationName NOTIFY formChanged)
    Q_PROPERTY(QString pointValueCaption READ pointValueCaption NOTIFY formChanged)
    Q_PROPERTY(QString loanMonthWord READ loanMonthWord NOTIFY formChanged)
    Q_PROPERTY(QString cardDatesText READ cardDatesText NOTIFY formChanged)
    Q_PROPERTY(QString loanStartText READ loanStartText NOTIFY formChanged)
    Q_PROPERTY(QVariantMap loanStartDay READ loanStartDay NOTIFY formChanged)
    Q_PROPERTY(int selectedSwatch READ selectedSwatch NOTIFY formChanged)
    Q_PROPERTY(QString annualInterestText READ annualInterestText WRITE setAnnualInterestText NOTIFY formChanged)
    Q_PROPERTY(QString cashbackPercentageText READ cashbackPercentageText WRITE setCashbackPercentageText NOTIFY formChanged)
    Q_PROPERTY(QString pointValueText READ pointValueText WRITE setPointValueText NOTIFY formChanged)
    Q_PROPERTY(QString yieldRateText READ yieldRateText WRITE setYieldRateText NOTIFY formChanged)
    Q_PROPERTY(QString loanMonthsText READ loanMonthsText WRITE setLoanMonthsText NOTIFY formChanged)

public:
    enum class ToolbarButton { hideAccount, defaultAccount, yield, cashback, reminders };

    using Inputs = AddAccountInputs;

    AddAccountViewModel(ModelContext& context, Inputs inputs = {}, QObject* parent = nullptr);
    ~AddAccountViewModel() override;

    // --- Form (public so that the editor's own code and tests reach it by name) ---
    QString name;
    AccountType accountType = AccountType::debit;
    int statementDay = 1;
    int paymentDay = 15;
    std::optional<double> annualInterestRate;
    int loanMonths = 12;
    Date loanStartDate;
    bool yieldEnabled = false;
    double yieldRate = 0;
    YieldFrequency yieldFrequency = YieldFrequency::daily;
    QString colorHex = QStringLiteral("#34C759");
    QString icon = QStringLiteral("creditcard.fill");
    bool isDefault = false;
    bool isHidden = false;
    QString currencyCode;
    RewardUnitType rewardUnitType = RewardUnitType::currency;
    QString rewardUnitName;
    double estimatedPointValue = 0;
    bool hasCashbackEnabled = false;
    double cashbackPercentage = 1.0;
    std::optional<QUuid> cashbackDestinationAccountId;
    bool notifyStatementAndPayment = false;

    QString initialBalanceString = QStringLiteral("0");
    double initialBalance = 0;
    QString creditLimitString = QStringLiteral("0");
    double creditLimit = 0;
    QString loanTotalAmountString = QStringLiteral("0");
    double loanTotalAmount = 0;
    QString yieldMaxAmountString;
    double yieldMaxAmount = 0;

    bool showingCurrencyPicker = false;
    bool showingCatalogSheet = false;
    bool showingDeleteConfirmation = false;
    bool showingCreditDaysPicker = false;
    bool showingLoanDatePicker = false;
    bool isColorPickerExpanded = false;
    bool darkMode = false;

    const Inputs& inputs() const { return m_inputs; }
    FinanceAccount* accountToEdit() const { return m_inputs.accountToEdit; }
    bool isEditing() const { return m_inputs.accountToEdit != nullptr; }

    // --- Property accessors ---
    QString accountTypeRaw() const { return accountType.rawValue(); }
    void setAccountTypeRaw(const QString& raw);
    void setAccountType(AccountType type);
    QVariant annualInterestRateValue() const;
    void setAnnualInterestRateValue(const QVariant& value);
    QDateTime loanStartDateTime() const;
    void setLoanStartDateTime(const QDateTime& value);
    QString yieldFrequencyRaw() const { return yieldFrequency.rawValue(); }
    void setYieldFrequencyRaw(const QString& raw);
    QString rewardUnitTypeRaw() const { return rewardUnitType.rawValue(); }
    void setRewardUnitTypeRaw(const QString& raw);
    QString cashbackDestinationText() const;
    void setCashbackDestinationText(const QString& text);

    // The main amount follows the type: credit limit, loan total or opening balance.
    QString mainAmountText() const;
    void setMainAmountText(const QString& text);
    bool isMainAmountFocused() const { return m_mainAmountFocused; }
    // Gaining focus empties a main amount that still shows its zero; losing it restores "0".
    void setMainAmountFocused(bool focused);
    Q_INVOKABLE void clearInitialZeroIfNeeded();
    Q_INVOKABLE void restoreInitialZeroIfEmpty();

    // --- Derived values ---
    bool hasTransactions() const;
    bool isSaveDisabled() const;
    bool isDarkBackground() const;
    QColor dynamicForegroundColor() const;
    static QStringList accountTypes();
    Q_INVOKABLE static QString accountTypeDisplayName(const QString& rawType);
    static QString accountTypeDisplayName(AccountType type);
    Q_INVOKABLE static QString formatShortDate(const QDateTime& date);
    static QString formatShortDate(Date date);
    QString deleteConfirmationTitle() const;
    // "%.2f" with a fraction, "%.0f" without; "0" for anything not above 0.
    static QString amountText(double value);

    // --- Actions ---
    // Fills the form from the stored account, or a new account from the opener's values.
    Q_INVOKABLE void fillFormOnAppear();
    bool hasUnsavedChanges() const;
    // False (with errorMessage set and the editor still open) when an amount is not a
    // number or the store refused the save; nothing is written then.
    Q_INVOKABLE bool saveAccount();
    Q_INVOKABLE bool hideEditedAccount();
    // Deletes the account with every movement that leaves or enters it.
    Q_INVOKABLE bool deleteEditedAccount();
    // Clears the default mark of every other account (no save).
    void updateDefaults(const FinanceAccount& account);
    void triggerButtonFeedback(ToolbarButton button);
    Q_INVOKABLE void triggerButtonFeedback(const QString& buttonName);
    std::optional<ToolbarButton> temporaryExpandedButton() const { return m_expanded; }
    QString temporaryExpandedButtonName() const;
    Q_INVOKABLE void dismiss();

    QString errorMessage() const { return m_errorMessage; }
    bool isDismissed() const { return m_dismissed; }

    // --- Layout (AddAccountViewModelLayout.cpp) ---
    QString title() const;
    QVariantList typeMenu() const;
    QString mainValueLabel() const;
    QString amountPrefix() const;
    QString amountSuffix() const;
    QString currencySymbol() const;
    bool hasDetailsSection() const;
    QString detailsKind() const;
    QStringList sheetDetents() const;
    QVariantList chips() const;
    // "Ninguna" first, then every cashback account in store order: { id, name }.
    QVariantList cashbackDestinations() const;
    QString cashbackDestinationName() const;
    QString pointValueCaption() const;
    QString loanMonthWord() const;
    QString cardDatesText() const;
    QString loanStartText() const;
    // { year, month (1-12), day } of the first payment in the user's calendar.
    QVariantMap loanStartDay() const;
    // Picks the first payment's day; its time of day stays.
    Q_INVOKABLE void pickLoanStartDay(int year, int month, int day);
    // "Junio 2026".
    Q_INVOKABLE QString monthTitle(int year, int month) const;
    int selectedSwatch() const;
    // The number fields in the device locale; text that reads as no number leaves the value,
    // an empty interest field makes the rate absent.
    QString annualInterestText() const;
    void setAnnualInterestText(const QString& text);
    QString cashbackPercentageText() const;
    void setCashbackPercentageText(const QString& text);
    QString pointValueText() const;
    void setPointValueText(const QString& text);
    QString yieldRateText() const;
    void setYieldRateText(const QString& text);
    QString loanMonthsText() const;
    void setLoanMonthsText(const QString& text);
    // A chip's tap: flips its value, closes the colour strip, asks for notification permission
    // when reminders turn on, taps the haptic engine and shows the chip's label.
    Q_INVOKABLE void toggleChip(const QString& chipName);
    Q_INVOKABLE void openColorStrip();
    Q_INVOKABLE void pickSwatch(const QString& hex);
    // The currency chip: only while the account has no movements.
    Q_INVOKABLE void openCurrencyPicker();
    // The currency sheet's pick: the account's currency only, never the app's base currency.
    Q_INVOKABLE void chooseCurrency(const QString& code);
    // The form's values that cannot be stored, as the message the save shows; empty when fine.
    QString validationMessage() const;

signals:
    void formChanged();
    // The editor is done (saved, hidden, deleted or cancelled): the sheet closes.
    void dismissRequested();
    // The new focus the main amount field should take (0.3 s after a prefilled new account appears).
    void focusMainAmountRequested();

private:
    QVariantList formValues() const;
    QVariantList m_openedForm;
    QString& mainAmountField();
    const QString& mainAmountFieldConst() const;
    bool parseAmounts();
    bool commit(const QString& action);
    FinanceTransaction* findPlannedPayment(const FinanceAccount& loan, const QString& formerName) const;
    QList<FinanceTransaction*> allTransactions() const;

    ModelContext& m_context;
    Inputs m_inputs;
    bool m_mainAmountFocused = false;
    std::optional<ToolbarButton> m_expanded;
    std::unique_ptr<EditorDelay> m_labelDelay;
    QString m_errorMessage;
    bool m_dismissed = false;
};

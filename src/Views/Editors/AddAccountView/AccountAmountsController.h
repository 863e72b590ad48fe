#pragma once

#include <QString>

#include "Views/Editors/AddAccountView/AccountEditorSection.h"

class FinanceAccount;
struct AddAccountInputs;

// The account's amount texts (opening balance, credit limit, loan total, yield cap), the main
// amount that follows the type with its caption and marks, and the numbers the texts read as.
class AccountAmountsController : public AccountEditorSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of AddAccountViewModel.")
    Q_PROPERTY(QString initialBalanceString READ initialBalanceString WRITE setInitialBalanceString NOTIFY initialBalanceStringChanged)
    Q_PROPERTY(QString creditLimitString READ creditLimitString WRITE setCreditLimitString NOTIFY creditLimitStringChanged)
    Q_PROPERTY(QString loanTotalAmountString READ loanTotalAmountString WRITE setLoanTotalAmountString NOTIFY loanTotalAmountStringChanged)
    Q_PROPERTY(QString yieldMaxAmountString READ yieldMaxAmountString WRITE setYieldMaxAmountString NOTIFY yieldMaxAmountStringChanged)
    Q_PROPERTY(QString mainAmountText READ mainAmountText WRITE setMainAmountText NOTIFY mainAmountTextChanged)
    Q_PROPERTY(bool isMainAmountFocused READ isMainAmountFocused WRITE setMainAmountFocused NOTIFY isMainAmountFocusedChanged)
    Q_PROPERTY(QString mainValueLabel READ mainValueLabel NOTIFY mainValueLabelChanged)
    Q_PROPERTY(QString amountPrefix READ amountPrefix NOTIFY amountPrefixChanged)
    Q_PROPERTY(QString amountSuffix READ amountSuffix NOTIFY amountSuffixChanged)

public:
    explicit AccountAmountsController(AddAccountViewModel& editor);

    // What the opener passed, else the edited account's values (at construction).
    void seed(const AddAccountInputs& inputs);
    // The edited account's values, or a new account's from the opener (on appearance).
    void load(const FinanceAccount& account);
    void loadNew(const AddAccountInputs& inputs);

    QString initialBalanceString() const { return m_initialBalanceString; }
    void setInitialBalanceString(const QString& text);
    QString creditLimitString() const { return m_creditLimitString; }
    void setCreditLimitString(const QString& text);
    QString loanTotalAmountString() const { return m_loanTotalAmountString; }
    void setLoanTotalAmountString(const QString& text);
    QString yieldMaxAmountString() const { return m_yieldMaxAmountString; }
    void setYieldMaxAmountString(const QString& text);

    // The numbers as last loaded or read by readAmounts().
    double initialBalance() const { return m_initialBalance; }
    double creditLimit() const { return m_creditLimit; }
    double loanTotalAmount() const { return m_loanTotalAmount; }
    double yieldMaxAmount() const { return m_yieldMaxAmount; }
    // Reads the texts the chosen type uses as amounts (a blank one counts as 0); the message
    // of the first one that is not a number, empty when all read.
    QString readAmounts();

    // The main amount follows the type: credit limit, loan total or opening balance.
    QString mainAmountText() const;
    void setMainAmountText(const QString& text);
    bool isMainAmountFocused() const { return m_mainAmountFocused; }
    // Gaining focus empties a main amount that still shows its zero; losing it restores "0".
    void setMainAmountFocused(bool focused);
    Q_INVOKABLE void clearInitialZeroIfNeeded();
    Q_INVOKABLE void restoreInitialZeroIfEmpty();

    QString mainValueLabel() const;
    QString amountPrefix() const;
    QString amountSuffix() const;

    // "%.2f" with a fraction, "%.0f" without; "0" for anything not above 0.
    static QString amountText(double value);

signals:
    void initialBalanceStringChanged();
    void creditLimitStringChanged();
    void loanTotalAmountStringChanged();
    void yieldMaxAmountStringChanged();
    void mainAmountTextChanged();
    void isMainAmountFocusedChanged();
    void mainValueLabelChanged();
    void amountPrefixChanged();
    void amountSuffixChanged();

private:
    QString& mainAmountField();
    const QString& mainAmountFieldConst() const;

    QString m_initialBalanceString = QStringLiteral("0");
    double m_initialBalance = 0;
    QString m_creditLimitString = QStringLiteral("0");
    double m_creditLimit = 0;
    QString m_loanTotalAmountString = QStringLiteral("0");
    double m_loanTotalAmount = 0;
    QString m_yieldMaxAmountString;
    double m_yieldMaxAmount = 0;
    bool m_mainAmountFocused = false;
};

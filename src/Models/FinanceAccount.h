#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QUuid>

#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"
#include "Platform/Store/PersistentModel.h"

class FinanceTransaction;
class VariableRecurringExpense;
class WalletCardMapping;

// The stored fields of an account's record, each once (see COFRELO_DESCRIBE_FIELD).
#define COFRELO_FINANCE_ACCOUNT_FIELDS(F, L) \
    F(id, same) \
    F(name, same) \
    F(typeRaw, same) \
    F(initialBalance, same) \
    F(creditLimit, same) \
    F(statementDay, same) \
    F(paymentDay, same) \
    F(annualInterestRate, same) \
    F(colorHex, same) \
    F(icon, same) \
    F(isDefault, same) \
    F(isHidden, orAbsent, false) \
    F(currencyCode, orAbsent, QStringLiteral("MXN")) \
    F(loanTotalAmount, same) \
    F(loanMonths, same) \
    F(loanStartDate, same) \
    F(yieldEnabled, orAbsent, false) \
    F(yieldRate, same) \
    F(yieldMaxAmount, same) \
    F(yieldFrequencyRaw, same) \
    F(lastYieldCalculationDate, same) \
    F(rewardUnitTypeRaw, same) \
    F(rewardUnitName, same) \
    F(estimatedPointValueInCurrency, same) \
    F(hasCashbackEnabled, same) \
    F(cashbackPercentage, same) \
    F(cashbackDestinationAccountId, same) \
    F(notifyStatementAndPayment, orAbsent, false)

// One of the user's accounts (cash, debit, credit card, loan, digital, rewards). Fields of
// other kinds stay absent. The balance is not stored: the engine derives it.
class FinanceAccount final : public PersistentModel {
public:
    using StoredRecord = FinanceAccount;

    // Arguments of the full initialiser, in order, with their defaults.
    struct Params {
        QString name {};
        AccountType type = AccountType::cash;
        double initialBalance = 0;
        std::optional<double> creditLimit {};
        std::optional<int> statementDay {};
        std::optional<int> paymentDay {};
        std::optional<double> annualInterestRate {};
        QString colorHex = QStringLiteral("#34C759");
        QString icon = QStringLiteral("dollarsign.circle.fill");
        bool isDefault = false;
        bool isHidden = false;
        QString currencyCode = QStringLiteral("MXN");
        std::optional<double> loanTotalAmount {};
        std::optional<int> loanMonths {};
        std::optional<Date> loanStartDate {};
        bool yieldEnabled = false;
        std::optional<double> yieldRate {};
        std::optional<double> yieldMaxAmount {};
        YieldFrequency yieldFrequency = YieldFrequency::daily;
        std::optional<Date> lastYieldCalculationDate {};
        std::optional<RewardUnitType> rewardUnitType {};
        std::optional<QString> rewardUnitName {};
        std::optional<double> estimatedPointValueInCurrency {};
        std::optional<bool> hasCashbackEnabled {};
        std::optional<double> cashbackPercentage {};
        std::optional<QUuid> cashbackDestinationAccountId {};
        bool notifyStatementAndPayment = false;
    };

    // Every field at its default (the store materialises rows this way).
    FinanceAccount();
    FinanceAccount(const QString& name, AccountType type, double initialBalance = 0);
    explicit FinanceAccount(const Params& params);

    static const EntityDescriptor& entityDescriptor();
    const EntityDescriptor& entity() const override { return entityDescriptor(); }

    COFRELO_STORED(QUuid, id) = store::newRecordId();
    COFRELO_STORED(QString, name);
    COFRELO_STORED(QString, typeRaw) = QStringLiteral("Efectivo");
    COFRELO_STORED(double, initialBalance) { 0 };
    COFRELO_STORED(std::optional<double>, creditLimit);
    COFRELO_STORED(std::optional<int>, statementDay);
    COFRELO_STORED(std::optional<int>, paymentDay);
    COFRELO_STORED(std::optional<double>, annualInterestRate);
    COFRELO_STORED(QString, colorHex) = QStringLiteral("#34C759");
    COFRELO_STORED(QString, icon) = QStringLiteral("dollarsign.circle.fill");
    COFRELO_STORED(bool, isDefault) { false };
    COFRELO_STORED(bool, isHidden) { false };
    COFRELO_STORED(QString, currencyCode) = QStringLiteral("MXN");
    COFRELO_STORED(std::optional<double>, loanTotalAmount);
    COFRELO_STORED(std::optional<int>, loanMonths);
    COFRELO_STORED(std::optional<Date>, loanStartDate);
    COFRELO_STORED(bool, yieldEnabled) { false };
    COFRELO_STORED(std::optional<double>, yieldRate);
    COFRELO_STORED(std::optional<double>, yieldMaxAmount);
    COFRELO_STORED(std::optional<QString>, yieldFrequencyRaw);
    COFRELO_STORED(std::optional<Date>, lastYieldCalculationDate);
    COFRELO_STORED(std::optional<QString>, rewardUnitTypeRaw);
    COFRELO_STORED(std::optional<QString>, rewardUnitName);
    COFRELO_STORED(std::optional<double>, estimatedPointValueInCurrency);
    COFRELO_STORED(std::optional<bool>, hasCashbackEnabled);
    COFRELO_STORED(std::optional<double>, cashbackPercentage);
    COFRELO_STORED(std::optional<QUuid>, cashbackDestinationAccountId);
    COFRELO_STORED(bool, notifyStatementAndPayment) { false };

    // Relationships (nullify): movements paid from / leaving this account, transfers into it,
    // variable items paid from it, Wallet card names mapped to it.
    ToMany<FinanceTransaction> transactions { this, "transactions" };
    ToMany<FinanceTransaction> incomingTransfers { this, "incomingTransfers" };
    ToMany<VariableRecurringExpense> variableExpenses { this, "variableExpenses" };
    ToMany<WalletCardMapping> walletCardMappings { this, "walletCardMappings" };

    // The symbol the Wallet review placeholder ("Por Revisar") is made with: its mark in any
    // language, never offered by the icon pickers.
    static constexpr const char* reviewPlaceholderIcon = "questionmark.circle.dashed";
    // The placeholder where captured purchases wait for their account: kept out of lists,
    // pickers and the carousel.
    bool isReviewPlaceholder() const { return icon.get() == QLatin1String(reviewPlaceholderIcon); }
    // Shown where the person's accounts are listed: neither hidden nor the review placeholder.
    bool isListed() const { return !isHidden && !isReviewPlaceholder(); }

    // Exact match of typeRaw; anything else reads as cash.
    AccountType type() const;
    void setType(AccountType value);
    // Exact match of yieldFrequencyRaw; absent or unknown reads as daily.
    YieldFrequency yieldFrequency() const;
    void setYieldFrequency(YieldFrequency value);
    // Absent when rewardUnitTypeRaw is absent or unknown.
    std::optional<RewardUnitType> rewardUnitType() const;
    void setRewardUnitType(std::optional<RewardUnitType> value);
    // A points balance of a rewards account in money; any other balance unchanged.
    double monetaryValue(double balance) const;
    QList<FinanceTransaction*> safeTransactions() const;

private:
    RawValueCache<AccountType> m_typeCache { AccountType::cash };
};

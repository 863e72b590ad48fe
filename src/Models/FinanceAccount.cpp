/*
 * Fills an account from its parameters, describes it to the store and translates between stored
 * text and enumerations. The type, yield frequency and reward unit are kept as raw text; setters
 * write that text and getters parse it again, so unknown text from the store still gives a usable
 * answer. The conversion of points into money relies on two of those getters.
 */
#include "Models/FinanceAccount.h"

#include "Models/FinanceTransaction.h"
#include "Models/VariableRecurringExpense.h"
#include "Models/WalletCardMapping.h"

FinanceAccount::FinanceAccount() = default;

FinanceAccount::FinanceAccount(const QString& name, AccountType type, double initialBalance)
    : FinanceAccount(Params { .name = name, .type = type, .initialBalance = initialBalance })
{
}

// The id is not a parameter: it keeps the new one from its member initialiser. The yield frequency
// is written even when yields are off, whereas a default-built account leaves it absent; both read
// as daily.
FinanceAccount::FinanceAccount(const Params& p)
{
    name = p.name;
    typeRaw = p.type.rawValue();
    initialBalance = p.initialBalance;
    creditLimit = p.creditLimit;
    statementDay = p.statementDay;
    paymentDay = p.paymentDay;
    annualInterestRate = p.annualInterestRate;
    colorHex = p.colorHex;
    icon = p.icon;
    isDefault = p.isDefault;
    isHidden = p.isHidden;
    currencyCode = p.currencyCode;
    loanTotalAmount = p.loanTotalAmount;
    loanMonths = p.loanMonths;
    loanStartDate = p.loanStartDate;
    yieldEnabled = p.yieldEnabled;
    yieldRate = p.yieldRate;
    yieldMaxAmount = p.yieldMaxAmount;
    yieldFrequencyRaw = p.yieldFrequency.rawValue();
    lastYieldCalculationDate = p.lastYieldCalculationDate;
    rewardUnitTypeRaw = p.rewardUnitType ? std::optional<QString>(p.rewardUnitType->rawValue()) : std::nullopt;
    rewardUnitName = p.rewardUnitName;
    estimatedPointValueInCurrency = p.estimatedPointValueInCurrency;
    hasCashbackEnabled = p.hasCashbackEnabled;
    cashbackPercentage = p.cashbackPercentage;
    cashbackDestinationAccountId = p.cashbackDestinationAccountId;
    notifyStatementAndPayment = p.notifyStatementAndPayment;
}

const EntityDescriptor& FinanceAccount::entityDescriptor()
{
    using A = FinanceAccount;
    // The third argument names the link on the other side. It tells apart the two lists of
    // movements, one following "account" and the other "destinationAccount". With nullify,
    // deleting an account clears those links and keeps the linked records.
    static const auto entity = EntityBuilder<A>("FinanceAccount")
                                   COFRELO_FINANCE_ACCOUNT_FIELDS(COFRELO_DESCRIBE_FIELD, COFRELO_DESCRIBE_LINK)
                                       .toMany("transactions", &A::transactions, "account", DeleteRule::nullify)
                                       .toMany("incomingTransfers", &A::incomingTransfers, "destinationAccount", DeleteRule::nullify)
                                       .toMany("variableExpenses", &A::variableExpenses, "account", DeleteRule::nullify)
                                       .toMany("walletCardMappings", &A::walletCardMappings, "account", DeleteRule::nullify)
                                       .build();
    return *entity;
}

AccountType FinanceAccount::type() const
{
    // The cache is handed the current text on each read, so setType only has to change typeRaw.
    return m_typeCache.read(typeRaw);
}

void FinanceAccount::setType(AccountType value)
{
    typeRaw = value.rawValue();
}

YieldFrequency FinanceAccount::yieldFrequency() const
{
    if (!yieldFrequencyRaw)
        return YieldFrequency::daily;
    return YieldFrequency::fromRawValue(*yieldFrequencyRaw).value_or(YieldFrequency::daily);
}

void FinanceAccount::setYieldFrequency(YieldFrequency value)
{
    yieldFrequencyRaw = value.rawValue();
}

std::optional<RewardUnitType> FinanceAccount::rewardUnitType() const
{
    if (!rewardUnitTypeRaw)
        return std::nullopt;
    // Unlike the other two getters there is no fallback value: unknown text reads the same as no
    // unit.
    return RewardUnitType::fromRawValue(*rewardUnitTypeRaw);
}

void FinanceAccount::setRewardUnitType(std::optional<RewardUnitType> value)
{
    rewardUnitTypeRaw = value ? std::optional<QString>(value->rawValue()) : std::nullopt;
}

double FinanceAccount::monetaryValue(double balance) const
{
    // 1000 points at an estimated 0.05 each are worth 50. Without an estimate they are worth 0,
    // not 1000, so points are never counted as money one for one.
    if (type() == AccountType::cashback && rewardUnitType() == RewardUnitType::points)
        return balance * estimatedPointValueInCurrency.value_or(0.0);
    return balance;
}

QList<FinanceTransaction*> FinanceAccount::safeTransactions() const
{
    return transactions.items();
}

/*
 * Builds the account and instalment records of the assistant's context, with money rounded to
 * cents as it comes in. Figures that are missing stay missing for an account, but are derived for
 * an instalment plan.
 */
#include "Assistant/AIContextData.h"

#include <algorithm>

#include "Engine/EngineFigures.h"

namespace {

// Keeps "unknown" apart from zero: a missing debt stays missing instead of becoming 0.00.
std::optional<double> centsOrNone(std::optional<double> value)
{
    return value ? std::optional<double>(EngineFigures::roundToCents(*value)) : std::nullopt;
}

} // namespace

// The credit limit, rates and point value are stored as given. `lateAmount` and `lateSince` are
// not parameters: they keep their defaults, 0 and no date, until the caller sets them.
AIAccountDTO::AIAccountDTO(QUuid id_, QString name_, QString type_, double balance_, double initialBalance_, bool isHidden_,
    std::optional<double> creditLimit_, std::optional<double> debt_, std::optional<qint64> statementDay_,
    std::optional<qint64> paymentDay_, std::optional<double> pagoExigible_, std::optional<double> futureInstallmentsDebt_,
    std::optional<QString> activeInstallmentsDescription_, std::optional<double> annualInterestRate_, bool yieldEnabled_,
    std::optional<double> yieldRate_, std::optional<QString> rewardUnitTypeRaw_, std::optional<QString> rewardUnitName_,
    std::optional<double> estimatedPointValueInCurrency_, double currentPeriodSpent_, QString currencyCode_)
    : id(id_)
    , name(std::move(name_))
    , type(std::move(type_))
    , balance(EngineFigures::roundToCents(balance_))
    , initialBalance(EngineFigures::roundToCents(initialBalance_))
    , isHidden(isHidden_)
    , creditLimit(creditLimit_)
    , debt(centsOrNone(debt_))
    , statementDay(statementDay_)
    , paymentDay(paymentDay_)
    , pagoExigible(centsOrNone(pagoExigible_))
    , futureInstallmentsDebt(centsOrNone(futureInstallmentsDebt_))
    , activeInstallmentsDescription(std::move(activeInstallmentsDescription_))
    , annualInterestRate(annualInterestRate_)
    , yieldEnabled(yieldEnabled_)
    , yieldRate(yieldRate_)
    , rewardUnitTypeRaw(std::move(rewardUnitTypeRaw_))
    , rewardUnitName(std::move(rewardUnitName_))
    , estimatedPointValueInCurrency(estimatedPointValueInCurrency_)
    , currentPeriodSpent(EngineFigures::roundToCents(currentPeriodSpent_))
    , currencyCode(std::move(currencyCode_))
{
}

AIInstallmentDTO::AIInstallmentDTO(QUuid id_, QString title_, double monthlyAmount_, double totalAmount_,
    qint64 currentInstallment_, qint64 totalInstallments_, std::optional<double> remainingAmount_,
    std::optional<double> paidAmount_, std::optional<QString> accountName_)
    : id(id_)
    , title(std::move(title_))
    , monthlyAmount(EngineFigures::roundToCents(monthlyAmount_))
    , totalAmount(EngineFigures::roundToCents(totalAmount_))
    , currentInstallment(currentInstallment_)
    , totalInstallments(totalInstallments_)
    , accountName(std::move(accountName_))
{
    // Set in the body because it builds on the rounded `monthlyAmount`: 333.333 a month is stored
    // as 333.33, and at instalment 2 the paid amount becomes 666.66, not 666.67.
    paidAmount = EngineFigures::roundToCents(paidAmount_.value_or(monthlyAmount * double(currentInstallment)));
    // Needs `paidAmount` set first. A total of 1000 with 666.66 paid leaves 333.34; with 1200 paid
    // it leaves 0. Only the derived figure is held at 0 or above, a given one is just rounded.
    remainingAmount = remainingAmount_ ? EngineFigures::roundToCents(*remainingAmount_)
                                       : EngineFigures::roundToCents(std::max(0.0, totalAmount - paidAmount));
}

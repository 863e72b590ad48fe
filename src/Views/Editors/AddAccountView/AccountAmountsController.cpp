/*
 * Keeps an amount as a pair: the text being typed and the number it reads as. seed, load and
 * loadNew turn numbers into texts; the setters change the text alone, so a number lags behind an
 * edit until readAmounts parses it again. The main amount has no storage of its own but is one of
 * three texts, picked by account type on each access. Type, yield switch and reward unit come from
 * sibling controllers through editor(), which must exist before those methods run.
 */
#include "Views/Editors/AddAccountView/AccountAmountsController.h"

#include <charconv>
#include <cmath>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Views/Editors/AddAccountView/AccountEditorLayout.h"
#include "Views/Editors/AddAccountView/AccountIdentityController.h"
#include "Views/Editors/AddAccountView/AccountRewardsController.h"
#include "Views/Editors/AddAccountView/AccountTermsController.h"
#include "Views/Editors/AddAccountView/AddAccountViewModel.h"

namespace {

// "%.2f" with a fraction, "%.0f" without, for any finite value.
QString plainAmountText(double value)
{
    char buffer[64];
    // The remainder decides the decimals: 1250 gives "1250" and 1250.5 gives "1250.50". A negative
    // fraction has a non-zero remainder too, so -3.5 gives "-3.50".
    const int decimals = std::fmod(value, 1.0) != 0 ? 2 : 0;
    // to_chars ignores the locale, so the text has a dot as decimal mark and no grouping on every
    // system.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace

AccountAmountsController::AccountAmountsController(AddAccountViewModel& editor)
    : AccountEditorSection(editor)
{
}

QString AccountAmountsController::amountText(double value)
{
    // Written as a negated comparison so that NaN also ends up as "0".
    if (!(value > 0))
        return QStringLiteral("0");
    return plainAmountText(value);
}

void AccountAmountsController::seed(const AddAccountInputs& inputs)
{
    const FinanceAccount* a = inputs.accountToEdit;
    // A plain number can't say "not given", so an opening balance of 0 or less falls back to the
    // account's. The credit limit is optional, and a passed 0 wins over the account's limit.
    if (inputs.initialBalance > 0)
        m_initialBalance = inputs.initialBalance;
    else if (a)
        m_initialBalance = a->initialBalance;
    if (inputs.initialCreditLimit)
        m_creditLimit = *inputs.initialCreditLimit;
    else if (a)
        m_creditLimit = a->creditLimit.value_or(0);
    m_initialBalanceString = amountText(m_initialBalance);
    m_creditLimitString = amountText(m_creditLimit);
    m_loanTotalAmountString = amountText(a ? a->loanTotalAmount.value_or(0) : 0);
}

void AccountAmountsController::load(const FinanceAccount& a)
{
    m_initialBalance = a.initialBalance;
    // An opening balance can be negative, so it bypasses amountText, which would show "0": -250.5
    // becomes "-250.50".
    m_initialBalanceString = m_initialBalance != 0 ? plainAmountText(m_initialBalance) : QStringLiteral("0");
    m_creditLimit = a.creditLimit.value_or(0);
    m_creditLimitString = amountText(m_creditLimit);
    m_loanTotalAmount = a.loanTotalAmount.value_or(0);
    m_loanTotalAmountString = amountText(m_loanTotalAmount);
    m_yieldMaxAmount = a.yieldMaxAmount.value_or(0);
    // No cap shows as an empty field, not as "0".
    m_yieldMaxAmountString = m_yieldMaxAmount > 0 ? plainAmountText(m_yieldMaxAmount) : QString();
}

void AccountAmountsController::loadNew(const AddAccountInputs& inputs)
{
    m_initialBalance = inputs.initialBalance;
    m_initialBalanceString = amountText(m_initialBalance);
    m_creditLimit = inputs.initialCreditLimit.value_or(0);
    m_creditLimitString = amountText(m_creditLimit);
    m_loanTotalAmountString = QStringLiteral("0");
    m_yieldMaxAmountString.clear();
}

void AccountAmountsController::setInitialBalanceString(const QString& text)
{
    m_initialBalanceString = text;
    formChanged();
}

void AccountAmountsController::setCreditLimitString(const QString& text)
{
    m_creditLimitString = text;
    formChanged();
}

void AccountAmountsController::setLoanTotalAmountString(const QString& text)
{
    m_loanTotalAmountString = text;
    formChanged();
}

void AccountAmountsController::setYieldMaxAmountString(const QString& text)
{
    m_yieldMaxAmountString = text;
    formChanged();
}

// Runs through all four texts whatever the type; the type only decides which are required. An
// unused text that parses still updates its number, and one that doesn't is ignored: "abc" as
// credit limit stops a credit account but leaves the limit of a digital one as it was. On an error
// the entries before the failing one have already been stored.
QString AccountAmountsController::readAmounts()
{
    const AccountType type = editor().identity()->accountType();
    const bool usesBalance = type != AccountType::credit && type != AccountType::loan;
    const bool usesYieldCap = type == AccountType::digital && editor().terms()->yieldEnabled();
    // Holds references, so writing entry.number sets the member itself.
    struct Entry {
        const QString& text;
        double& number;
        bool required;
    };
    const Entry entries[] = {
        { m_initialBalanceString, m_initialBalance, usesBalance },
        { m_creditLimitString, m_creditLimit, type == AccountType::credit },
        { m_loanTotalAmountString, m_loanTotalAmount, type == AccountType::loan },
        { m_yieldMaxAmountString, m_yieldMaxAmount, usesYieldCap },
    };
    for (const Entry& entry : entries) {
        const QString text = AccountEditorLayout::trimmedSpacesAndTabs(entry.text);
        if (text.isEmpty()) {
            // A blank text zeroes a required amount. The yield cap is zeroed even when unused,
            // told apart by its address; other unused amounts keep their number.
            if (entry.required || &entry.number == &m_yieldMaxAmount)
                entry.number = 0;
            continue;
        }
        if (const auto value = Currency::tryParseAmount(text))
            entry.number = *value;
        else if (entry.required)
            return loc("El monto «%@» no es un número válido.").replace(QStringLiteral("%@"), text);
    }
    return {};
}

// --- Main amount ---

QString& AccountAmountsController::mainAmountField()
{
    // The cast only removes the const added by the call, as this method runs on a non-const
    // object. It keeps the choice by type in one place.
    return const_cast<QString&>(mainAmountFieldConst());
}

const QString& AccountAmountsController::mainAmountFieldConst() const
{
    // This choice has to agree with the required flags in readAmounts, or the field on show would
    // not be the one checked.
    switch (editor().identity()->accountType()) {
    case AccountType::credit: return m_creditLimitString;
    case AccountType::loan: return m_loanTotalAmountString;
    default: return m_initialBalanceString;
    }
}

QString AccountAmountsController::mainAmountText() const
{
    return mainAmountFieldConst();
}

void AccountAmountsController::setMainAmountText(const QString& text)
{
    // Writes into the text that the type's own property exposes, so both show the same value.
    mainAmountField() = text;
    formChanged();
}

void AccountAmountsController::setMainAmountFocused(bool focused)
{
    if (focused == m_mainAmountFocused)
        return;
    // The flag changes before the helpers run, since they may call formChanged themselves. The
    // call at the end is still needed, because they stay silent when the text needs no change.
    m_mainAmountFocused = focused;
    if (focused)
        clearInitialZeroIfNeeded();
    else
        restoreInitialZeroIfEmpty();
    formChanged();
}

void AccountAmountsController::clearInitialZeroIfNeeded()
{
    QString& text = mainAmountField();
    // Only these exact spellings count as an untouched zero; "0.50" stays for editing.
    if (text == QLatin1String("0") || text == QLatin1String("0.00") || text == QLatin1String("0.0")) {
        text.clear();
        formChanged();
    }
}

void AccountAmountsController::restoreInitialZeroIfEmpty()
{
    QString& text = mainAmountField();
    if (AccountEditorLayout::trimmedSpacesAndTabs(text).isEmpty()) {
        text = QStringLiteral("0");
        formChanged();
    }
}

// --- Caption and marks ---

QString AccountAmountsController::mainValueLabel() const
{
    return AccountEditorLayout::mainValueLabel(editor().identity()->accountType(), editor().rewards()->rewardUnitType());
}

QString AccountAmountsController::amountPrefix() const
{
    // Prefix and suffix use the same amountInPoints test with opposite results, so an amount in
    // points never carries a currency symbol, and one in currency never carries a points suffix.
    const AccountIdentityController& identity = *editor().identity();
    return AccountEditorLayout::amountInPoints(identity.accountType(), editor().rewards()->rewardUnitType())
        ? QString()
        : identity.currencySymbol();
}

QString AccountAmountsController::amountSuffix() const
{
    const AccountRewardsController& rewards = *editor().rewards();
    return AccountEditorLayout::amountInPoints(editor().identity()->accountType(), rewards.rewardUnitType())
        ? AccountEditorLayout::pointsSuffix(rewards.rewardUnitName())
        : QString();
}

#include "moc_AccountAmountsController.cpp"

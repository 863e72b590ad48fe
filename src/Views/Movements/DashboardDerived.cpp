/*
 * Derives the home screen's header figures, period texts, status flags and pending tests from one
 * DashboardDerivedInput, which is only read. Nothing is remembered between calls, but several
 * functions also read the clock, so the same input can give another answer once the month or the
 * hour changes. The period's place against the current month, from targetMonthCompare, chooses the
 * header's title and amount. The card flags take debts and payments from cachedCardData when the
 * card is there and otherwise work them out from the movements.
 */
#include "Views/Movements/DashboardDerived.h"

#include <algorithm>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"
#include "Views/Styling/DashboardFormatters.h"

namespace DashboardDerived {

namespace {

using DashboardFormatters::Kind;

bool isMonth(const DashboardDerivedInput& in, ComparisonResult compare)
{
    return targetMonthCompare(in) == compare;
}

bool isVisibleCard(const FinanceAccount* account)
{
    return account && account->type() == AccountType::credit && !account->isHidden;
}

bool isCredit(const FinanceAccount* account)
{
    return account && account->type() == AccountType::credit;
}

// The cached total debt, else the engine's debt at the present moment under the cash basis.
double currentCardDebt(const DashboardDerivedInput& in, FinanceAccount* card)
{
    const auto it = in.cachedCardData.constFind(card->id);
    if (it != in.cachedCardData.constEnd())
        return it->totalDebt;
    return CardDebt::creditCardDebt(card, in.allTransactions, Clock::now(), AccountingBasis::cash);
}

// What a card asks for now: the cached figure, else the smaller of its debt now and its debt at
// the cutoff. With 1,000 at the cutoff, a later payment of 300 leaves 700 due, while later
// purchases of 500 leave 1,000 due, as they belong to the next statement.
double periodPaymentDue(const DashboardDerivedInput& in, FinanceAccount* card)
{
    const auto it = in.cachedCardData.constFind(card->id);
    if (it != in.cachedCardData.constEnd())
        return std::max(0.0, it->pagoExigible);
    const Date now = Clock::now();
    const double debt = std::max(0.0, CardDebt::creditCardDebt(card, in.allTransactions, now, AccountingBasis::cash));
    const double atCutoff = std::max(0.0, CardDebt::creditCardDebtAtCutoff(card, in.allTransactions, now, false, nullptr));
    return std::min(debt, atCutoff);
}

// Cached balances being present is the sign that currentLiquidity can be used. With none, the
// present balances of the visible accounts that are neither credit nor cashback are summed
// instead.
double shortfallLiquidity(const DashboardDerivedInput& in)
{
    if (!in.cachedAccountBalances.isEmpty())
        return in.currentLiquidity;
    AccountList liquid;
    for (FinanceAccount* account : in.allAccounts) {
        const AccountType type = account->type();
        if (type != AccountType::credit && type != AccountType::cashback && !account->isHidden)
            liquid.append(account);
    }
    double sum = 0;
    for (const double balance : FinanceBalances::balances(liquid, in.allTransactions, Clock::now()))
        sum += balance;
    return sum;
}

// Visible cards with a limit above 0, with their clamped debt; stops when `test` holds.
template<class Test>
bool anyLimitedCard(const DashboardDerivedInput& in, Test test)
{
    for (FinanceAccount* account : in.allAccounts) {
        // Skipping cards without a positive limit also lets a test divide by the limit.
        if (!isVisibleCard(account) || !account->creditLimit || *account->creditLimit <= 0)
            continue;
        // A debt below 0 is read as 0, so a card in credit is neither over its limit nor highly
        // used.
        const double debt = std::max(0.0, currentCardDebt(in, account));
        if (test(debt, *account->creditLimit))
            return true;
    }
    return false;
}

// Each date with the formatter, joined.
QString rangeText(const DashboardDerivedInput& in, Kind kind, const QString& separator)
{
    return DashboardFormatters::format(kind, in.startDate) + separator + DashboardFormatters::format(kind, in.endDate);
}

// Removes the dots of abbreviated month names, so "1 jun." becomes "1 JUN".
QString withoutDotsUpper(QString text)
{
    return text.remove(QLatin1Char('.')).toUpper();
}

// An estimate takes its category from the recurring item it came from, any other occurrence from
// its record. Null means no category, and also an estimate whose item is not in the list. The
// pointer belongs to the record and is not to be kept beyond it.
const TransactionCategory* occurrenceCategory(const DashboardDerivedInput& in, const VirtualTransaction& occurrence)
{
    if (occurrence.isVariableEstimate) {
        if (!occurrence.variableExpenseID)
            return nullptr;
        for (VariableRecurringExpense* item : in.variableExpenses)
            if (item->id == *occurrence.variableExpenseID)
                return item->category.get();
        return nullptr;
    }
    return occurrence.originalTransaction ? occurrence.originalTransaction->category.get() : nullptr;
}

// A figure as it is shown, to the base currency's minor unit, as the engine sums them.
double shown(const DashboardDerivedInput& in, double amount)
{
    return Currency::roundedToMinorUnit(amount, in.baseCurrencyCode);
}

} // namespace

// --- Header figures and period texts ---

ComparisonResult targetMonthCompare(const DashboardDerivedInput& in)
{
    const Calendar cal = Calendar::current();
    // In range mode the end date decides: a range from 20 May to 10 June is compared as June. Both
    // sides are cut to the start of their month, so the day plays no part.
    const Date target = cal.startOfMonth(in.isDateRangeMode ? in.endDate : in.selectedMonth);
    const Date current = cal.startOfMonth(Clock::now());
    if (target < current)
        return ComparisonResult::orderedAscending;
    if (target > current)
        return ComparisonResult::orderedDescending;
    return ComparisonResult::orderedSame;
}

double balance(const DashboardDerivedInput& in)
{
    // Rounding comes before the sum. With two decimals, 10.004 and 5.004 are shown as 10.00 and
    // 5.00 and total 15.00, whereas rounding their raw sum of 15.008 would show 15.01.
    return shown(in, in.currentLiquidity) + shown(in, in.pendingIncome) - shown(in, in.pendingExpense);
}

double projectedPatrimonio(const DashboardDerivedInput& in)
{
    // Paying a statement lowers the money and the debt alike, so the worth stays the same. With a
    // worth of 1,000, 500 of income and 300 of expense of which 200 are statements, the result is
    // 1,000 + 500 - 100 = 1,400.
    return shown(in, in.currentPatrimonio) + shown(in, in.pendingIncome) - (shown(in, in.pendingExpense) - shown(in, in.cardStatementsOwed));
}

// Chooses by the same basis and period as mainHeaderAmount; a change to one needs the matching
// change in the other, or the title will describe another figure.
QString mainHeaderTitle(const DashboardDerivedInput& in)
{
    const bool accrual = in.basis == AccountingBasis::accrual;
    if (isMonth(in, ComparisonResult::orderedAscending))
        return accrual ? loc("Balance Real al cierre") : loc("Dinero Disponible al cierre");
    return accrual ? loc("Proyección de cierre") : loc("Disponible en cuentas");
}

double mainHeaderAmount(const DashboardDerivedInput& in)
{
    const bool accrual = in.basis == AccountingBasis::accrual;
    // A past month has its stored figure and no pending part. The current month adds the pending
    // figures only on the accrual basis, a later month on both.
    switch (targetMonthCompare(in)) {
    case ComparisonResult::orderedAscending: return accrual ? in.currentPatrimonio : in.currentLiquidity;
    case ComparisonResult::orderedSame: return accrual ? balance(in) : in.currentLiquidity;
    case ComparisonResult::orderedDescending: return balance(in);
    }
    return in.currentLiquidity;
}

QString mainHeaderAmountText(const DashboardDerivedInput& in)
{
    return Currency::format(mainHeaderAmount(in), in.baseCurrencyCode);
}

// Past and current months give liquidity less debts, with no projection. For a later month,
// liquidity 5,000, debts 2,000, income 1,000 and expense 1,500 of which 600 are statements give
// 3,000 + 1,000 - 900 = 3,100; those 600 are already inside the debts.
double libreDeDeudaAmount(const DashboardDerivedInput& in)
{
    const double now = in.currentLiquidity - in.debts;
    if (!isMonth(in, ComparisonResult::orderedDescending))
        return now;
    return now + shown(in, in.pendingIncome) - (shown(in, in.pendingExpense) - shown(in, in.cardStatementsOwed));
}

double deudaAcumuladaTDCs(const DashboardDerivedInput& in)
{
    return in.debts;
}

QString currentPeriodDateString(const DashboardDerivedInput& in)
{
    if (in.isDateRangeMode)
        return rangeText(in, Kind::dayMonth, QStringLiteral(" - "));
    // The formatter's month name can start in lower case, so it is capitalised here; the range
    // text above keeps the case it comes in.
    return capitalizedWords(monthFormatter(in.selectedMonth));
}

QString abbreviatedPeriodDateString(const DashboardDerivedInput& in)
{
    if (in.isDateRangeMode)
        return withoutDotsUpper(DashboardFormatters::format(Kind::dayMonth, in.startDate)) + QStringLiteral(" - ")
            + withoutDotsUpper(DashboardFormatters::format(Kind::dayMonth, in.endDate));
    return withoutDotsUpper(DashboardFormatters::format(Kind::shortMonthYear, in.selectedMonth));
}

QString compactPeriodDateString(const DashboardDerivedInput& in)
{
    if (in.isDateRangeMode)
        return rangeText(in, Kind::shortDayMonthSlash, QStringLiteral("-"));
    return DashboardFormatters::format(Kind::shortMonthYearSlash, in.selectedMonth);
}

QString monthFormatter(Date month)
{
    return DashboardFormatters::format(Kind::monthYear, month);
}

bool periodSlidesForward(int monthTransitionDirection)
{
    return monthTransitionDirection >= 1;
}

// Only a blank starts a new word; other characters, digits included, end the start. "junio DE
// 2026" becomes "Junio De 2026".
QString capitalizedWords(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool wordStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Surrogate pairs are copied as they stand: no month name needs them.
        if (c.isSurrogate()) {
            out += c;
            wordStart = false;
            continue;
        }
        if (c.isSpace()) {
            out += c;
            wordStart = true;
            continue;
        }
        // Converted as a string, not as a single character, because upper case can be longer: "ß"
        // becomes "SS". The reserved size is therefore a hint, not a limit.
        out += wordStart ? QString(c).toUpper() : QString(c).toLower();
        wordStart = false;
    }
    return out;
}

// --- Card and income status flags ---

AccountList simulationCards(const AccountList& accounts)
{
    AccountList cards;
    for (FinanceAccount* account : accounts) {
        // Hidden cards are kept here, unlike in the flags below, which look at visible cards only.
        if (account->type() == AccountType::credit && account->paymentDay.has_value())
            cards.append(account);
    }
    return cards;
}

bool hasAnyCreditCard(const DashboardDerivedInput& in)
{
    return std::any_of(in.allAccounts.cbegin(), in.allAccounts.cend(), isVisibleCard);
}

// A debt of 0.01 or less counts as none, which absorbs rounding remainders. The walk ends at the
// first card that qualifies.
bool hasActiveCreditCardWithDebt(const DashboardDerivedInput& in)
{
    for (FinanceAccount* account : in.allAccounts)
        if (isVisibleCard(account) && currentCardDebt(in, account) > 0.01)
            return true;
    return false;
}

bool hasAnyCreditCardOverLimit(const DashboardDerivedInput& in)
{
    // A debt equal to the limit is not over it.
    return anyLimitedCard(in, [](double debt, double limit) { return limit < debt; });
}

bool hasAnyCreditCardHighUtilization(const DashboardDerivedInput& in)
{
    // The bound is included: 850 of a limit of 1,000 qualifies. Cards over their limit qualify as
    // well, so both flags can hold at once.
    return anyLimitedCard(in, [](double debt, double limit) { return debt / limit >= 0.85; });
}

// Compares the payments of the visible cards together with the money at hand. Dues of 600 and 500
// against 1,000 are a shortfall, although either one alone could be paid.
bool hasPeriodCreditPaymentShortfall(const DashboardDerivedInput& in)
{
    double totalDue = 0;
    for (FinanceAccount* account : in.allAccounts)
        if (isVisibleCard(account))
            totalDue += periodPaymentDue(in, account);
    // Decided before the liquidity is read: with nothing due there is no shortfall, even when the
    // accounts are below 0.
    if (!(totalDue > 0.01))
        return false;
    return shortfallLiquidity(in) < totalDue;
}

// A recurring income that is only estimated counts as much as a recorded one; amounts of 0.01 or
// less do not.
bool hasEverRegisteredIncome(const DashboardDerivedInput& in)
{
    for (FinanceTransaction* t : in.allTransactions)
        if (t->type() == TransactionType::income && t->totalAmount > 0.01)
            return true;
    for (VariableRecurringExpense* item : in.variableExpenses)
        if (item->movementType() == TransactionType::income && item->estimatedMonthlyAmount > 0.01)
            return true;
    return false;
}

// Tests run in order and the first that applies decides. With no income, two visible accounts and
// five expenses, the answer rests on the first activity: true 10 hours after it, false after 30.
bool isUserInInitialSetupOrMissingIncome(const DashboardDerivedInput& in)
{
    if (in.allAccounts.isEmpty())
        return true;
    // Any income ends it: the counts below matter only without one.
    if (hasEverRegisteredIncome(in))
        return false;
    // Hidden accounts are left out, so one visible account among several hidden ones still counts
    // as setting up.
    const auto visibleAccounts = std::count_if(in.allAccounts.cbegin(), in.allAccounts.cend(), [](FinanceAccount* a) { return !a->isHidden; });
    if (visibleAccounts <= 1)
        return true;
    const auto expenses = std::count_if(in.allTransactions.cbegin(), in.allTransactions.cend(),
        [](FinanceTransaction* t) { return t->type() == TransactionType::expense; });
    if (expenses < 5)
        return true;
    // With no recorded activity the hours stay at 0, and the last test below then holds.
    const double hours = in.firstFinancialActivityDate > 0
        ? (Clock::now().timeIntervalSince1970() - in.firstFinancialActivityDate) / 3600.0
        : 0.0;
    return hours < 24;
}

// --- Pending movements, category occurrences, pending-section tutorial ---

bool countsAsPending(const VirtualTransaction& occurrence, AccountingBasis basis)
{
    // Occurrences whose id starts with "budget-" are left out on either basis, whatever their
    // confirmation state.
    if (!occurrence.isPendingConfirmation || occurrence.id.startsWith(QLatin1String("budget-")))
        return false;
    FinanceTransaction* movement = occurrence.originalTransaction;
    // Each basis leaves out one end of a card's use, so the same spending is not pending twice.
    // Accrual keeps the purchase and drops the payment to the card; cash keeps the payment and
    // drops the purchase.
    if (basis == AccountingBasis::accrual) {
        if (occurrence.id.startsWith(QLatin1String("consolidado-")))
            return false;
        // The card can be known from the record or from the occurrence's own mock account, so both
        // are tested; an occurrence without a record is still recognised as a card payment.
        if (occurrence.type == TransactionType::transfer
            && (isCredit(movement ? movement->destinationAccount.get() : nullptr) || isCredit(occurrence.mockDestinationAccount)))
            return false;
    } else if (occurrence.type == TransactionType::expense && isCredit(movement ? movement->account.get() : nullptr)) {
        return false;
    }
    return true;
}

// An empty list has nothing pending, and the walk ends at the first occurrence that counts.
bool hasPendingTransactions(const QList<VirtualTransaction>& occurrences, AccountingBasis basis)
{
    return std::any_of(occurrences.cbegin(), occurrences.cend(), [&](const VirtualTransaction& v) { return countsAsPending(v, basis); });
}

bool hasPendingTransactions(const DashboardDerivedInput& in)
{
    return hasPendingTransactions(in.virtualTransactions, in.basis);
}

QList<VirtualTransaction> transactionsForCategory(const DashboardDerivedInput& in, const TransactionCategory* category)
{
    QList<VirtualTransaction> out;
    for (const VirtualTransaction& v : in.virtualTransactions) {
        if (v.type != TransactionType::expense)
            continue;
        const TransactionCategory* own = occurrenceCategory(in, v);
        // Without a requested category this gathers the uncategorised expenses, including
        // estimates whose recurring item was not found.
        if (category ? (own && own->id == category->id) : !own)
            out.append(v);
    }
    return out;
}

bool shouldTriggerPendingSectionTutorial(const DashboardDerivedInput& in)
{
    // The flags come first because they are cheap: the occurrences are walked only when the flags
    // already allow the tutorial.
    return !in.hasSeenPendingSectionTutorial && in.hasSeenHomeTutorial && !in.showingHomeTutorial
        && !in.showingPendingSectionTutorial && hasPendingTransactions(in);
}

QString secondsText(Date date)
{
    QString text = Text::shortestDouble(date.timeIntervalSince1970());
    // A whole number gets its fraction here: "1200" becomes "1200.0", while "0.5" is left alone.
    // Text with an exponent is not touched, and the "n" test keeps "nan" and "inf" from gaining a
    // suffix.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('n')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace DashboardDerived

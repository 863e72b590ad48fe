/*
 * Turns a card's statement day and payment day into cut-offs, cycles and payment dates. A cut-off
 * is found first, a cycle runs from just after the previous month's cut-off to its own, and the
 * month a movement belongs to is the one whose cycle holds its date; its effective date is then
 * that month's payment day. The functions that take an Env share its memo of cut-offs, cycles and
 * payment days, while the others make an Env for the call. A day the card doesn't have counts as
 * 1.
 */
#include "Engine/Cards/CardCycles.h"

#include "Engine/EngineAccounts.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"

namespace {

// Goes back one second from the start of the next day instead of adding a fixed number of hours,
// so a day shortened or lengthened by a clock change still ends right.
Date lastSecondOfDay(const Calendar& cal, Date date)
{
    return cal.addingDays(1, cal.startOfDay(date)).addingTimeInterval(-1);
}

} // namespace

bool CardCycles::isInstallmentStyle(const FinanceTransaction* transaction)
{
    return transaction->isFixed || transaction->installments > 1 || transaction->titleNamesInstallment();
}

Date CardCycles::cutoffDateIn(const Env& env, Date targetMonth, const FinanceAccount* account, const FinanceTransaction* transaction)
{
    return cutoffDateIn(env, targetMonth, account, transaction ? (isInstallmentStyle(transaction) ? 1 : -1) : 0);
}

// The target month is the month of payment. With statement day 20 and payment day 5, March is paid
// after February's cut, so the base is 20 February: a shift of 1 ends the cycle on the 21st, -1 on
// the 19th. With statement day 5 and payment day 25 the base is 5 March.
Date CardCycles::cutoffDateIn(const Env& env, Date targetMonth, const FinanceAccount* account, int shift)
{
    const int statementDay = account->statementDay.value_or(1);
    const int paymentDay = account->paymentDay.value_or(1);
    // The key holds the two days and not the card, so cards with equal days share an entry.
    // Anything else that came to affect the result would have to join the key.
    const Env::CutoffKey key { targetMonth.timeIntervalSinceReferenceDate(), statementDay, paymentDay, shift };
    if (const auto known = env.cutoffs.constFind(key); known != env.cutoffs.cend())
        return *known;
    const Date reference = paymentDay < statementDay ? env.cal.addingMonths(-1, targetMonth) : targetMonth;
    const auto parts = env.cal.components(reference);
    const Date base = env.cal.date(*parts.year, *parts.month, statementDay).value_or(reference);
    const Date cutoff = lastSecondOfDay(env.cal, env.cal.addingDays(shift, base));
    env.cutoffs.insert(key, cutoff);
    return cutoff;
}

CycleRange CardCycles::cycleRangeIn(const Env& env, Date targetMonth, const FinanceAccount* account, const FinanceTransaction* transaction)
{
    const int shift = transaction ? (isInstallmentStyle(transaction) ? 1 : -1) : 0;
    const Env::CutoffKey key { targetMonth.timeIntervalSinceReferenceDate(), account->statementDay.value_or(1),
        account->paymentDay.value_or(1), shift };
    if (const auto known = env.cycles.constFind(key); known != env.cycles.cend())
        return *known;
    const Date end = cutoffDateIn(env, targetMonth, account, transaction);
    const Date previous = env.cal.addingMonths(-1, targetMonth);
    // Starting one second after the previous cut-off keeps neighbouring cycles from overlapping.
    // With statement day 20, payment day 5 and shift 1, March runs from 22 January 00:00:00 to 21
    // February 23:59:59.
    const CycleRange range { cutoffDateIn(env, previous, account, transaction).addingTimeInterval(1), end };
    env.cycles.insert(key, range);
    return range;
}

// With statement day 20, payment day 5 and no transaction, 10 March lies past March's own cycle
// and falls in April's, which ends on 20 March; 25 March falls in May's. If none of the three
// months tried holds the date, the next month is returned.
Date CardCycles::targetMonthIn(const Env& env, Date date, const FinanceAccount* account, const FinanceTransaction* transaction)
{
    const Date month = env.startOfMonth(date);
    const CycleRange own = cycleRangeIn(env, month, account, transaction);
    if (own.start <= date && date <= own.end)
        return month;
    if (date < own.start)
        return env.cal.addingMonths(-1, month);
    // The holding cycle lies ahead: a statement paid before its cut-off day can belong to a
    // month two steps away. Search a few months forward.
    Date candidate = month;
    for (int i = 0; i < 3; ++i) {
        candidate = env.cal.addingMonths(1, candidate);
        const CycleRange range = cycleRangeIn(env, candidate, account, transaction);
        if (range.start <= date && date <= range.end)
            return candidate;
    }
    return env.cal.addingMonths(1, month);
}

Date CardCycles::paymentDateIn(const Env& env, Date targetMonth, const FinanceAccount* account)
{
    const auto parts = env.cal.components(targetMonth);
    const Date day = env.cal.date(*parts.year, *parts.month, account->paymentDay.value_or(1)).value_or(targetMonth);
    return lastSecondOfDay(env.cal, day);
}

bool CardCycles::keepsItsDates(const FinanceTransaction* transaction, AccountingBasis basis)
{
    if (basis == AccountingBasis::accrual)
        return true;
    const TransactionType type = transaction->type();
    return (type != TransactionType::expense && type != TransactionType::income) || !EngineAccounts::isCard(transaction->account);
}

Date CardCycles::owedStatementMonthIn(const Env& env, Date now, const FinanceAccount* account)
{
    const Date month = env.startOfMonth(now);
    if (!account->paymentDay)
        return month;
    // Only a payment day before the statement day puts the next month's statement's cut in this month.
    const Date next = env.cal.addingMonths(1, month);
    // With statement day 20 and payment day 5, on 25 March the April statement has already cut and
    // is returned; on 10 March it has not, so March's is, though its payment day is over.
    return cutoffDateIn(env, next, account, 0) < now ? next : month;
}

Date CardCycles::owedStatementMonth(Date now, const FinanceAccount* account)
{
    return owedStatementMonthIn(Env::make(), now, account);
}

Date CardCycles::effectiveDateIn(const Env& env, const FinanceTransaction* transaction, Date baseDate, AccountingBasis basis)
{
    if (keepsItsDates(transaction, basis))
        return baseDate;
    const FinanceAccount* card = transaction->account;
    const Date target = targetMonthIn(env, baseDate, card, transaction);
    // The memo keeps the optional as the calendar gave it, even when empty, because the fallback
    // is this call's baseDate, which is not part of the key. The date is not moved to the last
    // second of the day as in paymentDateIn.
    const Env::PaymentKey key { target.timeIntervalSinceReferenceDate(), card->paymentDay.value_or(1) };
    auto known = env.paymentDays.constFind(key);
    if (known == env.paymentDays.cend()) {
        const auto parts = env.cal.components(target);
        known = env.paymentDays.insert(key, env.cal.date(*parts.year, *parts.month, key.paymentDay));
    }
    return known->value_or(baseDate);
}

Date CardCycles::statementDate(const FinanceAccount* account, Date baseDate)
{
    const Calendar cal = Calendar::current();
    const int statementDay = account->statementDay.value_or(1);
    const auto parts = cal.components(baseDate);
    int year = *parts.year;
    int month = *parts.month;
    // A base date on the statement day itself stays in its month. From 25 December with statement
    // day 20, the month becomes 13 and wraps to 20 January of the next year.
    if (statementDay < *parts.day) {
        month += 1;
        if (month == 13) {
            month = 1;
            year += 1;
        }
    }
    return cal.date(year, month, statementDay).value_or(baseDate);
}

Date CardCycles::getCutoffDate(Date targetMonth, const FinanceAccount* account, const FinanceTransaction* transaction)
{
    return cutoffDateIn(Env::make(), targetMonth, account, transaction);
}

CycleRange CardCycles::getCycleRange(Date targetMonth, const FinanceAccount* account, const FinanceTransaction* transaction)
{
    return cycleRangeIn(Env::make(), targetMonth, account, transaction);
}

Date CardCycles::getTargetMonthForTransaction(Date date, const FinanceAccount* account, const FinanceTransaction* transaction)
{
    return targetMonthIn(Env::make(), date, account, transaction);
}

bool CardCycles::isPaymentLateIn(const Env& env, Date statementMonth, Date now, const FinanceAccount* account)
{
    // Whole days are compared, so a payment due on the 5th is late from the 6th on, not during the
    // 5th.
    return account && account->paymentDay && env.startOfDay(paymentDateIn(env, statementMonth, account)) < env.startOfDay(now);
}

Date CardCycles::getPaymentDate(Date targetMonth, const FinanceAccount* account)
{
    return paymentDateIn(Env::make(), targetMonth, account);
}

Date CardCycles::getEffectiveDate(const FinanceTransaction* transaction, Date baseDate, AccountingBasis basis)
{
    return effectiveDateIn(Env::make(), transaction, baseDate, basis);
}

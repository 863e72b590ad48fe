/*
 * Decides which due dates of a recurring series or instalment plan count as charges. The helpers
 * in EngineCalendar step dates within fixed limits, and Env::make takes one reading of the clock
 * for a whole calculation. confirmedMap turns the confirmed movements into days and months per
 * series, and the counting methods test each date against that map and the cut-over. The map is a
 * snapshot, so it must be built from the same movements the caller is counting and extended when
 * new confirmations are created.
 */
#include "Engine/EngineOccurrences.h"

#include <algorithm>
#include <cmath>

#include "Engine/EngineCalendar.h"
#include "Engine/EngineDaySpans.h"
#include "Engine/Series/FinanceSeries.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Clock.h"

namespace EngineCalendar {

// Gives no value when k * step overflows 64 bits, so a caller can't go on with a wrapped offset.
std::optional<qint64> product(qint64 k, qint64 step)
{
    qint64 out = 0;
    if (__builtin_mul_overflow(k, step, &out))
        return std::nullopt;
    return out;
}

std::optional<Date> addingMonths(const Calendar& cal, qint64 months, Date date)
{
    // The range is checked before the cast to int below; a larger count would otherwise be
    // narrowed to some other number of months.
    if (months > maxMonthSteps || months < -maxMonthSteps)
        return std::nullopt;
    return cal.addingMonths(int(months), date);
}

std::optional<Date> addingDays(const Calendar& cal, qint64 days, Date date)
{
    if (days > maxDaySteps || days < -maxDaySteps)
        return std::nullopt;
    return cal.addingDays(int(days), date);
}

} // namespace EngineCalendar

// ---- value types ----

void ConfirmedOccurrenceMap::insert(const QUuid& parentId, Date startOfDay, int monthIndex)
{
    // The first confirmation of a series creates its entry here. Days are keyed by their exact
    // time value, so the caller must pass a start of day.
    auto& entry = m_entries[parentId];
    entry.days.insert(startOfDay.timeIntervalSinceReferenceDate());
    entry.months.insert(monthIndex);
}

bool ConfirmedOccurrenceMap::containsDay(const QUuid& parentId, Date startOfDay) const
{
    // The look-up compares exact time values: a date with a time of day would miss the entry of
    // its own day.
    const auto it = m_entries.constFind(parentId);
    return it != m_entries.cend() && it->days.contains(startOfDay.timeIntervalSinceReferenceDate());
}

bool ConfirmedOccurrenceMap::containsMonth(const QUuid& parentId, int monthIndex) const
{
    const auto it = m_entries.constFind(parentId);
    return it != m_entries.cend() && it->months.contains(monthIndex);
}

QList<Date> ConfirmedOccurrenceMap::days(const QUuid& parentId) const
{
    QList<Date> out;
    const auto it = m_entries.constFind(parentId);
    if (it != m_entries.cend())
        for (double d : it->days)
            out.append(Date(d));
    // The days come from a set with no useful order; the automatic confirmation reads last() as
    // the latest covered day, so they are sorted.
    std::sort(out.begin(), out.end());
    return out;
}

EngineState::Env EngineState::Env::make()
{
    Calendar cal = Calendar::current();
    // The clock is read once, so now and today can't fall on two sides of midnight. The dates are
    // worked out before cal is moved into the result.
    const Date now = Clock::now();
    const Date today = cal.startOfDay(now);
    const Date cutover = EngineOccurrences::confirmationCutoverDate(cal);
    return Env { std::move(cal), now, today, cutover, {} };
}

std::array<std::optional<Date>, 2> EngineState::Env::semiMonthlyDays(Date monthStart) const
{
    const auto parts = cal.components(monthStart);
    // The 15th, and the last day found as the first of the next month less one day: 1 February
    // 2026 gives 15 and 28 February. `monthStart` must be the first of its month.
    return { cal.date(*parts.year, *parts.month, 15), cal.addingDays(-1, cal.addingMonths(1, monthStart)) };
}

int EngineState::Env::monthIndex(Date date) const
{
    return EngineDaySpans::monthIndexOf(cal, date);
}

Date EngineOccurrences::confirmationCutoverDate(const Calendar& calendar)
{
    return calendar.date(2026, 6, 5).value_or(Date());
}

bool EngineOccurrences::isMonthGranular(const RecurrenceFrequency& frequency)
{
    // For these steps a confirmation anywhere in the month can stand for the occurrence; the other
    // kinds are matched by day.
    switch (frequency.kind()) {
    case RecurrenceFrequency::monthly:
    case RecurrenceFrequency::bimonthly:
    case RecurrenceFrequency::quarterly:
    case RecurrenceFrequency::biannual:
    case RecurrenceFrequency::annual:
        return true;
    default:
        return false;
    }
}

ConfirmedOccurrenceMap EngineOccurrences::confirmedMap(const Env& env, const TransactionList& transactions)
{
    ConfirmedOccurrenceMap map;
    for (FinanceTransaction* t : transactions) {
        if (!t->isConfirmedOccurrence || !t->parentTransactionID)
            continue;
        // Both the planned and the actual day are noted, so either one finds the confirmation: due
        // on 10 March and paid on 12 March covers both days, and March once.
        if (t->scheduledDate) {
            const Date day = env.startOfDay(*t->scheduledDate);
            map.insert(*t->parentTransactionID, day, env.monthIndex(day));
        }
        const Date day = env.startOfDay(t->date);
        map.insert(*t->parentTransactionID, day, env.monthIndex(day));
    }
    return map;
}

ConfirmedOccurrenceMap EngineOccurrences::getConfirmedOccurrences(const TransactionList& transactions)
{
    return confirmedMap(Env::make(), transactions);
}

bool EngineOccurrences::shouldCountParentOccurrence(FinanceTransaction* parent, Date date, const TransactionList& allTransactions,
    const ConfirmedOccurrenceMap* confirmedOccurrences, bool includeUnconfirmed)
{
    const Env env = Env::make();
    const bool monthGranular = isMonthGranular(parent->recurrenceFrequency());
    // A caller testing many dates should pass the map: without it the whole list is scanned for
    // each date.
    if (confirmedOccurrences)
        return FinanceSeries::countsOccurrence(env, parent, date, monthGranular, *confirmedOccurrences, includeUnconfirmed);

    bool confirmed = false;
    for (FinanceTransaction* t : allTransactions) {
        if (!t->isConfirmedOccurrence || t->parentTransactionID != parent->id)
            continue;
        if (env.cal.isSameDay(t->date, date) || (t->scheduledDate && env.cal.isSameDay(*t->scheduledDate, date))
            || (monthGranular && env.cal.isSameMonth(t->date, date))
            || (monthGranular && t->scheduledDate && env.cal.isSameMonth(*t->scheduledDate, date))) {
            confirmed = true;
            break;
        }
    }
    if (confirmed)
        return false;
    if (includeUnconfirmed)
        return true;
    // Reached when no confirmation matches and unconfirmed occurrences were not asked for: the
    // date then counts by itself before the cut-over day.
    return env.startOfDay(date) < env.cutover;
}

EngineOccurrences::InstalmentStanding EngineOccurrences::instalmentStanding(const Env& env, FinanceTransaction* plan, Date date,
    const ConfirmedOccurrenceMap& confirmed)
{
    // Unconfirmed instalments are accepted in this call, so a refusal doesn't come from the
    // cut-over, which is tested separately below.
    if (!FinanceSeries::countsOccurrence(env, plan, date, isMonthGranular(plan->recurrenceFrequency()), confirmed, true))
        return InstalmentStanding::confirmed;
    // The cut-over is a start of day, so comparing the instant decides as its day would.
    return date < env.cutover ? InstalmentStanding::counted : InstalmentStanding::awaitingConfirmation;
}

Date EngineOccurrences::seriesChargesBefore(const Env& env)
{
    // With the cut-over on 5 June, a today of 1 June gives 5 June and a today of 10 June gives 11
    // June, so today's own occurrence is included.
    return std::max(env.cutover, env.cal.addingDays(1, env.today));
}

int EngineOccurrences::instalmentsAwaitingConfirmation(FinanceTransaction* plan, qint64 lastIndex, const TransactionList& transactions)
{
    const Env env = Env::make();
    const ConfirmedOccurrenceMap confirmed = confirmedMap(env, transactions);
    const double each = plan->installmentAmount();
    const double advanced = plan->advancedPaymentsTotal.value_or(0);
    int waiting = 0;
    for (qint64 i = 0; i <= lastIndex && i < plan->installments; ++i) {
        // Advance payments settle the plan from its end. With a total of 1200, instalments of 100
        // and 300 advanced, index 9 gives 900 + 300 = 1200 and the walk stops: the last three are
        // no longer owed.
        if (plan->totalAmount <= double(i) * each + advanced)
            break;
        const auto d = EngineCalendar::addingMonths(env.cal, i, plan->date);
        if (d && instalmentStanding(env, plan, *d, confirmed) == InstalmentStanding::awaitingConfirmation)
            ++waiting;
    }
    return waiting;
}

EngineOccurrences::InstalmentProgress EngineOccurrences::instalmentProgress(const FinanceTransaction& plan, int elapsed, int awaitingConfirmation)
{
    InstalmentProgress progress;
    // With 5 elapsed and 2 waiting, 3 are paid; a total of 1200 in instalments of 100 with nothing
    // advanced then leaves 900. Both figures stop at zero.
    progress.paid = std::max(0, elapsed - awaitingConfirmation);
    const double advanced = plan.advancedPaymentsTotal.value_or(0);
    progress.remaining = std::max(0.0, plan.totalAmount - (plan.installmentAmount() * progress.paid + advanced));
    return progress;
}

double EngineOccurrences::countedInstallments(const Env& env, FinanceTransaction* purchase, qint64 lastIndex, std::optional<Date> stopAt,
    const ConfirmedOccurrenceMap& confirmed, bool includeUnconfirmed)
{
    const bool monthGranular = isMonthGranular(purchase->recurrenceFrequency());
    const double each = purchase->installmentAmount();
    const double advanced = purchase->advancedPaymentsTotal.value_or(0);
    double sum = 0;
    for (qint64 i = 0; i <= lastIndex; ++i) {
        const double paidBefore = double(i) * each + advanced;
        if (purchase->totalAmount <= paidBefore)
            break;
        const auto d = EngineCalendar::addingMonths(env.cal, i, purchase->date);
        if (!d)
            continue;
        // Instalment dates rise with the index, so the first one at or past the limit ends the
        // walk.
        if (stopAt && *d >= *stopAt)
            break;
        if (FinanceSeries::countsOccurrence(env, purchase, *d, monthGranular, confirmed, includeUnconfirmed))
            sum += std::min(each, purchase->totalAmount - paidBefore);
    }
    return sum;
}

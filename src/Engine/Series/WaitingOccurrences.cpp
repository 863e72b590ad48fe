/*
 * Finds which occurrence of a recurring series still lacks a confirmation. Both searches reject a
 * series that is not live, then step through its dates with FinanceSeries::walk, whose callback
 * returns true to go on and false to stop. They share one test for a waiting date, so they agree
 * on what is hidden, confirmed or too old.
 */
#include "Engine/Series/WaitingOccurrences.h"

#include "Engine/EngineOccurrences.h"
#include "Engine/Series/FinanceSeries.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContext.h"

namespace WaitingOccurrences {

namespace {

// The end day must lie after today: a series that ends today is no longer live.
bool isLiveSeries(const EngineState::Env& env, const FinanceTransaction* series)
{
    if (!series || !series->isFixed || series->isConfirmedOccurrence)
        return false;
    if (series->isActive.get() == false || series->isCompleted.get() == true)
        return false;
    const std::optional<Date> end = series->endDate.get();
    return !end || env.startOfDay(*end) > env.today;
}

// An occurrence that no confirmed one stands for, not hidden, on or after the cut-over.
bool waits(const EngineState::Env& env, FinanceTransaction* series, Date date, bool monthGranular, const ConfirmedOccurrenceMap& confirmed)
{
    return !(env.startOfDay(date) < env.cutover) && !FinanceSeries::isHidden(env, series, date)
        && FinanceSeries::countsOccurrence(env, series, date, monthGranular, confirmed, true);
}

} // namespace

std::optional<Date> waitingDate(const EngineState::Env& env, FinanceTransaction* series, const ConfirmedOccurrenceMap& confirmed)
{
    if (!isLiveSeries(env, series))
        return std::nullopt;
    // With a now of 15 March this is 1 February, so older unconfirmed dates are passed over.
    const Date from = env.cal.addingMonths(-1, env.cal.startOfMonth(env.now));
    const Date upTo = env.cal.addingDays(8, env.today);
    const bool monthGranular = EngineOccurrences::isMonthGranular(series->recurrenceFrequency());
    std::optional<Date> found;
    // The walk goes in order: the first that waits is the oldest one due, else the next ahead.
    FinanceSeries::walk(env, series, upTo, [&](Date date) {
        if (date < from || !waits(env, series, date, monthGranular, confirmed))
            return true;
        found = date;
        return false;
    });
    return found;
}

std::optional<Date> waitingOn(const EngineState::Env& env, FinanceTransaction* series, Date scheduled,
    const ConfirmedOccurrenceMap& confirmed)
{
    if (!isLiveSeries(env, series))
        return std::nullopt;
    const Date day = env.startOfDay(scheduled);
    const bool monthGranular = EngineOccurrences::isMonthGranular(series->recurrenceFrequency());
    std::optional<Date> found;
    // Bounding the walk at the next day lets in an occurrence that carries a time, such as 13:30
    // on the scheduled day.
    FinanceSeries::walk(env, series, env.cal.addingDays(1, day), [&](Date date) {
        if (env.startOfDay(date) < day)
            return true;
        if (env.startOfDay(date) == day && waits(env, series, date, monthGranular, confirmed))
            found = date;
        // The first occurrence on or after the day settles the answer, whether it waits or not.
        return false;
    });
    return found;
}

std::optional<Date> waitingOn(FinanceTransaction* series, Date scheduled, ModelContext& context)
{
    const EngineState::Env env = EngineState::Env::make();
    return waitingOn(env, series, scheduled, EngineOccurrences::confirmedMap(env, context.fetch<FinanceTransaction>()));
}

} // namespace WaitingOccurrences

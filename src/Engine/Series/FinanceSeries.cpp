#include "Engine/Series/FinanceSeries.h"

#include "Engine/EngineCalendar.h"
#include "Engine/EngineOccurrences.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <QVarLengthArray>

#include "Models/FinanceTransaction.h"

namespace {

// How many of 0...cap satisfy `before`, which holds for 0 and for a prefix only: search
// around `guess`, then halve the rest.
qint64 prefixLength(qint64 guess, qint64 cap, const std::function<bool(qint64)>& before)
{
    qint64 lo = 0;
    qint64 hi = cap + 1;
    if (before(guess)) {
        lo = guess;
        if (guess + 1 > cap || !before(guess + 1))
            hi = guess + 1;
    } else {
        hi = guess;
        if (guess > 0 && before(guess - 1))
            lo = guess - 1;
    }
    while (hi - lo > 1) {
        const qint64 mid = lo + (hi - lo) / 2;
        (before(mid) ? lo : hi) = mid;
    }
    return lo + 1;
}
} // namespace

void FinanceSeries::walk(const Env& env, FinanceTransaction* series, Date upToDate, const std::function<bool(Date)>& visit)
{
    const RecurrenceInterval step = series->recurrenceFrequency().interval();
    const std::optional<Date> end = series->endDate;
    switch (step.kind) {
    case RecurrenceInterval::Kind::days: {
        const qint64 n = std::max<qint64>(1, step.value);
        Date c = series->date;
        // No more steps than the calendar's reach holds, whatever the start date.
        for (qint64 k = 0; c < upToDate && k <= EngineCalendar::maxDaySteps / n; ++k) {
            if (end && c >= *end)
                return;
            if (!visit(c))
                return;
            const auto next = EngineCalendar::addingDays(env.cal, n, c);
            if (!next)
                return;
            c = *next;
        }
        return;
    }
    case RecurrenceInterval::Kind::months: {
        const qint64 n = std::max<qint64>(1, step.value);
        for (qint64 k = 0;; k += n) {
            const auto c = EngineCalendar::addingMonths(env.cal, k, series->date);
            if (!c || *c >= upToDate || (end && *c >= *end))
                return;
            if (!visit(*c))
                return;
            if (k > std::numeric_limits<qint64>::max() - n)
                return;
        }
    }
    case RecurrenceInterval::Kind::semiMonthly: {
        const Date startDay = env.startOfDay(series->date);
        const bool hasEnd = end.has_value();
        const Date endDay = hasEnd ? env.startOfDay(*end) : Date();
        Date m = env.startOfMonth(series->date);
        for (qint64 k = 0; m < upToDate && k <= EngineCalendar::maxMonthSteps; ++k) {
            const Date next = env.cal.addingMonths(1, m);
            for (const auto& c : env.semiMonthlyDays(m)) {
                if (!c || !(*c < upToDate) || env.startOfDay(*c) < startDay)
                    continue;
                if (hasEnd && env.startOfDay(*c) >= endDay)
                    return;
                if (!visit(*c))
                    return;
            }
            if (!(next > m))
                return;
            m = next;
        }
        return;
    }
    }
}

QList<Date> FinanceSeries::dates(const Env& env, FinanceTransaction* series, Date upToDate, const ConfirmedOccurrenceMap& confirmed,
    bool includeUnconfirmed)
{
    QList<Date> out;
    if (!series->isFixed)
        return out;
    const bool monthGranular = EngineOccurrences::isMonthGranular(series->recurrenceFrequency());
    walk(env, series, upToDate, [&](Date c) {
        if (countsOccurrence(env, series, c, monthGranular, confirmed, includeUnconfirmed))
            out.append(c);
        return true;
    });
    return out;
}

QList<Date> FinanceSeries::validOccurrenceDates(FinanceTransaction* series, Date upToDate, const TransactionList& allTransactions,
    const ConfirmedOccurrenceMap* confirmedOccurrences, bool includeUnconfirmed)
{
    if (!series->isFixed)
        return {};
    const Env env = Env::make();
    if (confirmedOccurrences)
        return FinanceSeries::dates(env, series, upToDate, *confirmedOccurrences, includeUnconfirmed);
    // Without a map the counting rule searches the movements for each date; the map built
    // from the same movements gives the same answer.
    const ConfirmedOccurrenceMap built = EngineOccurrences::confirmedMap(env, allTransactions);
    return FinanceSeries::dates(env, series, upToDate, built, includeUnconfirmed);
}

bool FinanceSeries::isHidden(const Env& env, const FinanceTransaction* series, Date date)
{
    return series->hiddenDates && !series->hiddenDates->isEmpty() && series->hiddenDates->contains(env.cal.dayKey(date));
}

qsizetype FinanceSeries::count(const Env& env, FinanceTransaction* series, Date upToDate, const ConfirmedOccurrenceMap& confirmed,
    bool includeUnconfirmed)
{
    // The dates dates() lists, less the hidden ones, counted without listing them: the
    // occurrences before the limit are a prefix of the series, less the confirmed and hidden
    // days that fall on one of them. No step walks the span, however long it is.
    if (!series->isFixed)
        return 0;
    const RecurrenceFrequency frequency = series->recurrenceFrequency();
    const bool monthGranular = EngineOccurrences::isMonthGranular(frequency);
    const RecurrenceInterval step = frequency.interval();
    if (step.kind == RecurrenceInterval::Kind::months) {
        if (const auto counted = countMonthSeries(env, series, std::max<qint64>(1, step.value), upToDate, monthGranular, confirmed,
                includeUnconfirmed))
            return *counted;
    } else if (!monthGranular) {
        Date limit = !includeUnconfirmed && env.cutover < upToDate ? env.cutover : upToDate;
        if (series->endDate && *series->endDate < limit)
            limit = *series->endDate;
        if (step.kind == RecurrenceInterval::Kind::days) {
            const qint64 n = std::max<qint64>(1, step.value);
            const qint64 total = countDaySeries(env, series, n, limit);
            const Date startDay = env.startOfDay(series->date);
            return qsizetype(total - countExcluded(env, series, confirmed, [&](Date day) -> std::optional<Date> {
                // The occurrence on `day`, if there is one before the limit.
                const double span = std::round(day.timeIntervalSince(startDay) / 86400.0);
                if (!(span >= 0 && span <= double(EngineCalendar::maxDaySteps)))
                    return std::nullopt;
                const qint64 days = qint64(span);
                if (days % n != 0 || days / n >= total)
                    return std::nullopt;
                return dayOccurrence(env, series, days / n, n);
            }));
        }
        const qsizetype total = countSemiMonthlySeries(env, series, limit);
        const Date startDay = env.startOfDay(series->date);
        const std::optional<Date> endDay = series->endDate ? std::optional(env.startOfDay(*series->endDate)) : std::nullopt;
        return total - countExcluded(env, series, confirmed, [&](Date day) -> std::optional<Date> {
            for (const auto& c : env.semiMonthlyDays(env.startOfMonth(day)))
                if (c && env.startOfDay(*c) == day && *c < limit && !(day < startDay) && !(endDay && day >= *endDay))
                    return c;
            return std::nullopt;
        });
    }
    qsizetype count = 0;
    walk(env, series, upToDate, [&](Date c) {
        if (countsOccurrence(env, series, c, monthGranular, confirmed, includeUnconfirmed) && !isHidden(env, series, c))
            ++count;
        return true;
    });
    return count;
}

qsizetype FinanceSeries::countExcluded(const Env& env, const FinanceTransaction* series, const ConfirmedOccurrenceMap& confirmed,
    const std::function<std::optional<Date>(Date)>& occurrenceOn)
{
    // Days named by a confirmed occurrence or a hidden key, each counted once.
    QSet<double> excluded;
    if (const ConfirmedOccurrenceMap::Entry* entry = confirmed.entry(series->id))
        for (const double day : entry->days)
            if (const auto c = occurrenceOn(Date(day)); c && env.startOfDay(*c).timeIntervalSinceReferenceDate() == day)
                excluded.insert(day);
    if (series->hiddenDates) {
        for (const QString& key : *series->hiddenDates) {
            // Only "yyyy-MM-dd" keys can name an occurrence's day.
            const QStringList parts = key.split(QLatin1Char('-'));
            bool ok[3] = { false, false, false };
            const int year = parts.size() == 3 ? parts[0].toInt(&ok[0]) : 0;
            const int month = parts.size() == 3 ? parts[1].toInt(&ok[1]) : 0;
            const int dayOfMonth = parts.size() == 3 ? parts[2].toInt(&ok[2]) : 0;
            if (!ok[0] || !ok[1] || !ok[2])
                continue;
            const auto day = env.cal.date(year, month, dayOfMonth);
            if (!day)
                continue;
            if (const auto c = occurrenceOn(env.startOfDay(*day)); c && env.cal.dayKey(*c) == key)
                excluded.insert(env.startOfDay(*c).timeIntervalSinceReferenceDate());
        }
    }
    return excluded.size();
}

std::optional<Date> FinanceSeries::dayOccurrence(const Env& env, const FinanceTransaction* series, qint64 index, qint64 step)
{
    const auto days = EngineCalendar::product(index, step);
    return days ? EngineCalendar::addingDays(env.cal, *days, series->date) : std::nullopt;
}

qint64 FinanceSeries::countDaySeries(const Env& env, FinanceTransaction* series, qint64 step, Date limit)
{
    // Occurrence i is the start plus i * step days, later for every larger i, so the ones
    // before the limit are a prefix: find its length from the span in days, then settle the
    // edge. Occurrences past the calendar's reach (EngineCalendar::maxDaySteps) are not formed.
    if (!(series->date < limit))
        return 0;
    if (step > EngineCalendar::maxDaySteps)
        return 1;
    const qint64 cap = EngineCalendar::maxDaySteps / step;
    const auto before = [&](qint64 i) {
        const auto c = dayOccurrence(env, series, i, step);
        return c && *c < limit;
    };
    const double span = std::floor(limit.timeIntervalSince(series->date) / 86400.0 / double(step));
    const qint64 guess = std::isfinite(span) ? std::clamp<qint64>(qint64(std::min(span, double(cap))), 0, cap) : cap;
    return prefixLength(guess, cap, before);
}

qsizetype FinanceSeries::countSemiMonthlySeries(const Env& env, FinanceTransaction* series, Date limit)
{
    // The 15th and the last day of each month from the start's month; the months between the
    // first and the last one that can hold a counted day count both.
    const Date startDay = env.startOfDay(series->date);
    const bool hasEnd = series->endDate.has_value();
    const Date endDay = hasEnd ? env.startOfDay(*series->endDate) : Date();
    const Date firstMonth = env.startOfMonth(series->date);
    const auto countIn = [&](Date month) {
        qsizetype n = 0;
        for (const auto& c : env.semiMonthlyDays(month))
            if (c && *c < limit && !(env.startOfDay(*c) < startDay) && !(hasEnd && env.startOfDay(*c) >= endDay))
                ++n;
        return n;
    };
    const int first = env.monthIndex(firstMonth);
    const int last = std::min(env.monthIndex(limit), hasEnd ? env.monthIndex(endDay) : std::numeric_limits<int>::max());
    if (last < first)
        return 0;
    qsizetype count = countIn(firstMonth);
    if (last > first)
        count += countIn(env.cal.addingMonths(last - first, firstMonth)) + 2 * qsizetype(last - first - 1);
    return count;
}

std::optional<qsizetype> FinanceSeries::countMonthSeries(const Env& env, FinanceTransaction* series, qint64 step, Date upToDate,
    bool monthGranular, const ConfirmedOccurrenceMap& confirmed, bool includeUnconfirmed)
{
    // Occurrence i is the start plus i steps of months, and occurrences grow with i, so the
    // ones before a limit are a prefix: find its length, then take out the confirmed and
    // hidden occurrences inside it.
    const Date start = series->date;
    Date limit = upToDate;
    if (series->endDate && *series->endDate < limit)
        limit = *series->endDate;
    if (!includeUnconfirmed && env.cutover < limit)
        limit = env.cutover;
    const qint64 cap = EngineCalendar::maxMonthSteps / step;
    const auto occurrence = [&](qint64 i) -> std::optional<Date> {
        const auto k = EngineCalendar::product(i, step);
        return k ? EngineCalendar::addingMonths(env.cal, *k, start) : std::nullopt;
    };
    const auto before = [&](qint64 i) {
        const auto c = occurrence(i);
        return c && *c < limit;
    };
    if (!before(0))
        return 0;
    const int startMonth = env.monthIndex(start);
    const qint64 guess = std::clamp<qint64>((qint64(env.monthIndex(limit)) - startMonth) / step, 0, cap);
    const qint64 total = prefixLength(guess, cap, before);

    // The occurrence falling in a month, if any.
    const auto indexInMonth = [&](int monthIndex) -> std::optional<qint64> {
        const qint64 offset = qint64(monthIndex) - startMonth;
        if (offset < 0 || offset % step != 0 || offset / step >= total)
            return std::nullopt;
        return offset / step;
    };
    QVarLengthArray<qint64, 16> excluded;
    if (const ConfirmedOccurrenceMap::Entry* entry = confirmed.entry(series->id)) {
        for (const double day : entry->days) {
            const auto i = indexInMonth(env.monthIndex(Date(day)));
            if (i && env.startOfDay(*occurrence(*i)).timeIntervalSinceReferenceDate() == day)
                excluded.append(*i);
        }
        if (monthGranular)
            for (const int month : entry->months)
                if (const auto i = indexInMonth(month))
                    excluded.append(*i);
    }
    if (series->hiddenDates) {
        for (const QString& key : *series->hiddenDates) {
            // Keys read "yyyy-MM-dd"; anything else is left to the walk.
            const QStringView text(key);
            const qsizetype dash = text.indexOf(QLatin1Char('-'), 1);
            bool yearOk = false;
            bool monthOk = false;
            const int year = dash > 0 ? text.first(dash).toInt(&yearOk) : 0;
            const int month = dash > 0 ? text.sliced(dash + 1, std::min<qsizetype>(2, text.size() - dash - 1)).toInt(&monthOk) : 0;
            if (!yearOk || !monthOk || month < 1 || month > 12)
                return std::nullopt;
            const auto i = indexInMonth(year * 12 + month - 1);
            if (i && env.cal.dayKey(*occurrence(*i)) == key)
                excluded.append(*i);
        }
    }
    std::sort(excluded.begin(), excluded.end());
    return qsizetype(total - (std::unique(excluded.begin(), excluded.end()) - excluded.begin()));
}

#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QtGlobal>

#include "Engine/EngineEnv.h"
#include "Engine/EngineLists.h"
#include "Engine/FinanceModels.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Date.h"

// A series' occurrences: walked, listed and counted, and whether one of them counts. Reads
// nothing but the series, the operation's calendar and the confirmed occurrences.
class FinanceSeries {
public:
    using Env = EngineState::Env;

    // Calls `visit(date)` for each occurrence of the series before `upToDate` (and before
    // its end date) in order; `visit` returns false to stop.
    static void walk(const Env& env, FinanceTransaction* series, Date upToDate, const std::function<bool(Date)>& visit);
    // The occurrences before `upToDate` that count, in order.
    static QList<Date> dates(const Env& env, FinanceTransaction* series, Date upToDate, const ConfirmedOccurrenceMap& confirmed,
        bool includeUnconfirmed);
    // How many of dates() are not hidden, counted without listing them.
    static qsizetype count(const Env& env, FinanceTransaction* series, Date upToDate, const ConfirmedOccurrenceMap& confirmed,
        bool includeUnconfirmed);
    // dates() read with today's calendar; without `confirmedOccurrences` they are read from
    // `allTransactions`. Empty for a movement that is not a series.
    static QList<Date> validOccurrenceDates(FinanceTransaction* series, Date upToDate, const TransactionList& allTransactions,
        const ConfirmedOccurrenceMap* confirmedOccurrences, bool includeUnconfirmed = false);
    // The user hid this occurrence of the series.
    static bool isHidden(const Env& env, const FinanceTransaction* series, Date date);
    // An occurrence counts unless a confirmed one stands for its day (or month, when
    // `monthGranular`); an unconfirmed one only before the cut-over unless `includeUnconfirmed`.
    static bool countsOccurrence(const Env& env, FinanceTransaction* parent, Date date, bool monthGranular,
        const ConfirmedOccurrenceMap& confirmed, bool includeUnconfirmed);

private:
    // The occurrences of a day-step or semi-monthly series before `limit` (cut-over and end
    // date already applied), confirmed and hidden ones included.
    static qint64 countDaySeries(const Env& env, FinanceTransaction* series, qint64 step, Date limit);
    static qsizetype countSemiMonthlySeries(const Env& env, FinanceTransaction* series, Date limit);
    // Occurrence `index` of a series stepping by `step` days; empty past the calendar's reach.
    static std::optional<Date> dayOccurrence(const Env& env, const FinanceTransaction* series, qint64 index, qint64 step);
    // How many days named by the series' confirmed occurrences or hidden keys hold an
    // occurrence that counts; `occurrenceOn(startOfDay)` gives that day's counted occurrence.
    static qsizetype countExcluded(const Env& env, const FinanceTransaction* series, const ConfirmedOccurrenceMap& confirmed,
        const std::function<std::optional<Date>(Date)>& occurrenceOn);
    // count() for a series stepping by `step` months, without walking it; empty when a
    // hidden date is not a day key (the walk decides then).
    static std::optional<qsizetype> countMonthSeries(const Env& env, FinanceTransaction* series, qint64 step, Date upToDate,
        bool monthGranular, const ConfirmedOccurrenceMap& confirmed, bool includeUnconfirmed);
};

inline bool FinanceSeries::countsOccurrence(const Env& env, FinanceTransaction* parent, Date date, bool monthGranular,
    const ConfirmedOccurrenceMap& confirmed, bool includeUnconfirmed)
{
    if (confirmed.hasEntry(parent->id)) {
        const Date day = env.startOfDay(date);
        if (confirmed.containsDay(parent->id, day))
            return false;
        if (monthGranular && confirmed.containsMonth(parent->id, env.monthIndex(day)))
            return false;
    }
    // The cut-over is a start of day, so comparing the instant decides as its day would.
    return includeUnconfirmed || date < env.cutover;
}

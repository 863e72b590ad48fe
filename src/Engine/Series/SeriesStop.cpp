/*
 * Compares whole days in the caller's calendar, and writes the series' end date only when an
 * earlier day remains.
 */
#include "Engine/Series/SeriesStop.h"

#include "Models/FinanceTransaction.h"

namespace SeriesStop {

bool leavesNothing(const FinanceTransaction& series, Date stopDate, const Calendar& calendar)
{
    // A start at 18:00 and a stop at 09:00 on one day compare equal, giving true.
    return calendar.startOfDay(series.date) >= calendar.startOfDay(stopDate);
}

bool endBefore(FinanceTransaction& series, Date stopDate, const Calendar& calendar)
{
    if (leavesNothing(series, stopDate, calendar))
        return false;
    series.endDate = calendar.startOfDay(stopDate);
    return true;
}

} // namespace SeriesStop

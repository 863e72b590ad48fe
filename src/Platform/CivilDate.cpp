/*
 * Converts between dates and day counts by formula, with years starting on March 1 so that a leap
 * day comes last, grouped into 400-year eras of 146097 days.
 */
#include "Platform/CivilDate.h"

namespace CivilDate {

int64_t daysFrom(int64_t year, int month, int day)
{
    year -= month <= 2;
    // Division truncates toward zero, so negative years are shifted to round down: -1 gives era
    // -1, year 399 of it.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = unsigned(year - era * 400);
    const unsigned dayOfYear = (153 * unsigned(month > 2 ? month - 3 : month + 9) + 2) / 5 + unsigned(day) - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + int64_t(dayOfEra) - 719468;
}

void fromDays(int64_t days, int64_t& year, int& month, int& day)
{
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = unsigned(days - era * 146097);
    // Discounts leap days first, so day 1460, a February 29, stays in year 3 (1459 / 365).
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int64_t(yearOfEra) + era * 400 + (month <= 2);
}

int monthLength(int64_t year, int month)
{
    static constexpr int lengths[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month must be 1 to 12, since it indexes the table directly.
    return month == 2 && leap ? 29 : lengths[month - 1];
}

} // namespace CivilDate

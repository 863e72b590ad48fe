#pragma once

#include <cstdint>

// Day arithmetic of the proleptic Gregorian calendar, without time zones.
namespace CivilDate {

// Days since 1970-01-01 of a date (month 1...12).
int64_t daysFrom(int64_t year, int month, int day);
// The date `days` days after 1970-01-01.
void fromDays(int64_t days, int64_t& year, int& month, int& day);
int monthLength(int64_t year, int month);

} // namespace CivilDate

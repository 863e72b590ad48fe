#pragma once

#include <optional>

#include <QtGlobal>

#include "Platform/Calendar.h"
#include "Platform/Date.h"

// Calendar steps with overflow guards: empty when the count cannot be formed.
namespace EngineCalendar {
// Beyond these the calendar is asked for dates no record can mean; treat as unformable.
inline constexpr qint64 maxMonthSteps = 12 * 20000;
inline constexpr qint64 maxDaySteps = 366 * 20000;
std::optional<Date> addingMonths(const Calendar& cal, qint64 months, Date date);
std::optional<Date> addingDays(const Calendar& cal, qint64 days, Date date);
// k * step, empty on overflow.
std::optional<qint64> product(qint64 k, qint64 step);
}

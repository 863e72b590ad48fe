#pragma once

#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"

// Whether a movement is done or still waits. A one-off movement dated today or earlier is done:
// it is never pending, reminded or confirmed again. One dated later waits until its day comes or
// it is confirmed in place. Series and plans in instalments wait occurrence by occurrence.
namespace MovementStatus {

// Neither a series, a plan in instalments nor a confirmed occurrence of one.
inline bool isOneOff(const FinanceTransaction& movement)
{
    return !movement.isFixed && movement.installments <= 1 && !movement.isConfirmedOccurrence;
}

// Whether a movement of this kind and date may keep its payment reminder: a series or a plan
// by its switch, a one-off only while its day is ahead.
inline bool keepsReminder(bool oneOff, Date date, Date now, const Calendar& calendar)
{
    return !oneOff || calendar.startOfDay(date) > calendar.startOfDay(now);
}

// A series or a plan in instalments: it waits occurrence by occurrence.
inline bool waitsByOccurrence(const FinanceTransaction& movement)
{
    return !isOneOff(movement) && !movement.isConfirmedOccurrence;
}

// A one-off whose day is after the day of `now`.
inline bool isWaitingOneOff(const FinanceTransaction& movement, Date now, const Calendar& calendar)
{
    return isOneOff(movement) && keepsReminder(true, movement.date, now, calendar);
}

// The stored movement's reminder switch as these rules read it.
inline bool remindsOf(const FinanceTransaction& movement, Date now, const Calendar& calendar)
{
    return movement.hasReminders && !movement.isConfirmedOccurrence && keepsReminder(isOneOff(movement), movement.date, now, calendar);
}

// Whether a movement seen on one day (`day`, a start of day) still waits: an occurrence of a
// series or plan while it waits for its confirmation, a one-off while its day is ahead.
inline bool waitsOn(bool pendingConfirmation, Date day, Date today)
{
    return pendingConfirmation || day > today;
}

// A one-off dated today or earlier: done, counted in the money and never pending.
inline bool isDoneOneOff(const FinanceTransaction& movement, Date now, const Calendar& calendar)
{
    return isOneOff(movement) && !isWaitingOneOff(movement, now, calendar);
}

// The instant before which a stored movement of its own (a one-off, a confirmed occurrence)
// counts in a figure valued at `at`: valued now or later today, the start of tomorrow, since
// what is dated today is done whatever its hour; any other instant stays as it is. Occurrences
// that still wait keep their hour: they count where they wait, among the pending.
inline Date storedCountedBefore(Date at, Date now, const Calendar& calendar)
{
    const Date today = calendar.startOfDay(now);
    const bool valuedToday = (at == now || at > today) && calendar.startOfDay(at) == today;
    return valuedToday ? calendar.addingDays(1, today) : at;
}

} // namespace MovementStatus

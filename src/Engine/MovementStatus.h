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

} // namespace MovementStatus

#pragma once

#include "Platform/Calendar.h"
#include "Platform/Date.h"

class FinanceTransaction;

// Stopping a series on a day, the one rule of every screen that stops one: the occurrences
// from that day on go. A stop that would leave no occurrence is a delete instead, which the
// screen asks about first and then makes with MovementDeletion.
namespace SeriesStop {

// Whether the series starts on or after `stopDate`'s day, so that no occurrence is left.
bool leavesNothing(const FinanceTransaction& series, Date stopDate, const Calendar& calendar);

// Ends the series before `stopDate`'s day: the stored end date becomes the start of that day
// (the engine excludes the end day). Changes nothing and returns false when that leaves
// nothing. Does not save.
bool endBefore(FinanceTransaction& series, Date stopDate, const Calendar& calendar);

} // namespace SeriesStop

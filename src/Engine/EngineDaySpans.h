#pragma once

#include "Platform/Calendar.h"
#include "Platform/Date.h"

// Day and month tests for passes over a period's entries, which come mostly in date order: the
// calendar is asked once per day met, not once per entry. Answers are the calendar's own.
namespace EngineDaySpans {

constexpr double secondsPerDay = 86400;

// An instant's month as one number: year * 12 + month - 1.
inline int monthIndexOf(const Calendar& calendar, Date date)
{
    const auto parts = calendar.components(date);
    return parts.year.value_or(0) * 12 + parts.month.value_or(1) - 1;
}

// The start of an instant's day. The last day met is remembered as a span; only a day of
// exactly 24 hours is answered from its span, so a day with a change of offset is asked of the
// calendar each time.
class DayStart {
public:
    explicit DayStart(const Calendar& calendar) : m_calendar(calendar) {}
    Date of(Date date)
    {
        const double at = date.timeIntervalSinceReferenceDate();
        if (m_known && m_from <= at && at < m_before)
            return m_day;
        m_day = m_calendar.startOfDay(date);
        const Date next = m_calendar.startOfDay(m_calendar.addingDays(1, m_day));
        m_from = m_day.timeIntervalSinceReferenceDate();
        m_before = next.timeIntervalSinceReferenceDate();
        if (m_before - m_from != secondsPerDay || !(m_from <= at && at < m_before))
            m_before = m_from; // not kept as a span
        m_known = true;
        return m_day;
    }

private:
    const Calendar& m_calendar;
    Date m_day;
    double m_from = 0;
    double m_before = 0;
    bool m_known = false;
};

// The month of instants as monthIndexOf() gives it: those a day or more inside the last month
// met are answered from it, others by the calendar.
class MonthIndex {
public:
    explicit MonthIndex(const Calendar& calendar) : m_calendar(calendar) {}
    int of(Date date)
    {
        const double at = date.timeIntervalSinceReferenceDate();
        if (m_known && m_from + secondsPerDay <= at && at < m_before - secondsPerDay)
            return m_index;
        m_index = monthIndexOf(m_calendar, date);
        m_from = m_calendar.startOfMonth(date).timeIntervalSinceReferenceDate();
        m_before = m_calendar.startOfNextMonth(date).timeIntervalSinceReferenceDate();
        m_known = true;
        return m_index;
    }

private:
    const Calendar& m_calendar;
    int m_index = 0;
    double m_from = 0;
    double m_before = 0;
    bool m_known = false;
};

// Whether instants fall in one month: those a day or more inside its bounds are answered
// without the calendar, those near a bound by the calendar.
class MonthSpan {
public:
    MonthSpan(const Calendar& calendar, Date month)
        : m_calendar(calendar)
        , m_month(month)
        , m_from(calendar.startOfMonth(month).timeIntervalSinceReferenceDate())
        , m_before(calendar.startOfNextMonth(month).timeIntervalSinceReferenceDate())
    {
    }
    bool holds(Date date) const
    {
        const double at = date.timeIntervalSinceReferenceDate();
        if (m_from + secondsPerDay <= at && at < m_before - secondsPerDay)
            return true;
        if (at < m_from - secondsPerDay || at >= m_before + secondsPerDay)
            return false;
        return m_calendar.isSameMonth(date, m_month);
    }

private:
    const Calendar& m_calendar;
    Date m_month;
    double m_from;
    double m_before;
};

} // namespace EngineDaySpans

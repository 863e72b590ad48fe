#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "Platform/Date.h"

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class BasicTimeZone;
class Calendar;
class TimeZone;
U_NAMESPACE_END

enum class CalendarComponent { Year, Month, Day, Hour, Minute, Second, Weekday, WeekOfYear };

// Broken-down parts of a date in some time zone. Months and days are 1-based;
// weekday is 1 (Sunday) to 7 (Saturday). Unset parts are empty.
struct DateComponents {
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    std::optional<int> hour;
    std::optional<int> minute;
    std::optional<int> second;
    std::optional<int> weekday;

    bool operator==(const DateComponents&) const = default;
};

// Gregorian calendar arithmetic in one time zone, backed by ICU: month arithmetic clamps
// to the month's end, out-of-range parts carry over, daylight-saving gaps resolve forward.
// A Calendar is a value for one thread; copies are independent.
class Calendar {
public:
    // The user's calendar: the clock's current time zone.
    static Calendar current();
    explicit Calendar(const QString& timeZoneId);
    Calendar(const Calendar& other);
    Calendar& operator=(const Calendar& other);
    Calendar(Calendar&&) noexcept;
    Calendar& operator=(Calendar&&) noexcept;
    ~Calendar();

    QString timeZoneId() const { return m_zoneId; }
    // An ICU zone with the offsets of the system's zone database (what QTimeZone reads),
    // for anything that formats or computes dates through ICU.
    static std::unique_ptr<icu::TimeZone> systemTimeZone(const QString& zoneId);

    DateComponents components(Date date) const;
    int component(CalendarComponent component, Date date) const;
    // Builds a date from parts; missing parts default to the start of their range
    // (month 1, day 1, midnight). Out-of-range parts carry (April 31 is May 1, day 0 is
    // the previous month's last day). Empty only when the parts are not a date at all.
    std::optional<Date> date(const DateComponents& parts) const;
    std::optional<Date> date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) const;

    Date startOfDay(Date date) const;
    Date startOfMonth(Date date) const;
    // First instant of the month after the one holding `date`.
    Date startOfNextMonth(Date date) const;
    Date adding(CalendarComponent component, int value, Date date) const;
    Date addingDays(int days, Date date) const { return adding(CalendarComponent::Day, days, date); }
    Date addingMonths(int months, Date date) const { return adding(CalendarComponent::Month, months, date); }
    Date addingYears(int years, Date date) const { return adding(CalendarComponent::Year, years, date); }
    // Same day, with the wall-clock time replaced.
    Date settingTime(int hour, int minute, int second, Date date) const;

    // Whole units from one instant to another, truncated toward zero, as a calendar
    // counts them (a day is from a wall time to the same wall time next day).
    int daysBetween(Date from, Date to) const;
    int monthsBetween(Date from, Date to) const;

    bool isSameDay(Date a, Date b) const;
    bool isSameMonth(Date a, Date b) const;
    int daysInMonth(Date date) const;
    int daysInMonth(int year, int month) const;

    // "yyyy-MM-dd" and "yyyy-MM" keys in this calendar's time zone.
    QString dayKey(Date date) const;
    QString monthKey(Date date) const;

    // Answers come from plain arithmetic over cached zone offsets wherever no offset change
    // is near, and from ICU otherwise; both give the same results. Turning the arithmetic
    // off makes every answer come from ICU (for checking the two against each other).
    void setArithmeticEnabled(bool enabled) { m_arithmetic = enabled && m_zone; }

private:
    // Wall-clock parts of an instant, as ICU derives them.
    struct Wall {
        int year, month, day;
        int32_t millisInDay;
        int64_t epochDay;
        int32_t offset;
    };
    // An interval of UTC milliseconds [from, to) over which the zone's offset is constant.
    struct Span {
        double from;
        double to;
        int32_t offset;
    };
    icu::Calendar& at(Date date) const;
    // This calendar's own ICU calendar, made on first use.
    icu::Calendar& icuCalendar() const;
    // The zone of a name, read once per process and shared by every calendar of it.
    static std::shared_ptr<const icu::TimeZone> sharedZone(const QString& zoneId);
    void attachZone();
    // A copy: looking up another instant may add a span and move the stored ones.
    // The steps below are inline in Calendar.cpp, the only place that calls them.
    inline std::optional<Span> spanAt(double utcMs) const;
    // spanAt() for an instant no known span holds: the zone's span there, learnt.
    std::optional<Span> learnSpanAt(double utcMs) const;
    // The spans found so far on this thread in the zone named `zoneKey`, by start.
    static std::vector<Span>& learntSpans(const QString& zoneKey);
    // The zone's own name as ICU resolved it (the key of its learnt spans).
    const QString& zoneKey() const;
    inline bool wallAt(double utcMs, Wall& out) const;
    // wallAt() without the year, month and day.
    inline bool localDayAt(double utcMs, Wall& out) const;
    inline bool utcFromWall(int64_t epochDay, int64_t millisInDay, double& utcMs) const;
    // ICU's whole-day step (no sub-millisecond correction); false when ICU must answer.
    bool addDays(double utcMs, int days, double& out) const;
    std::optional<Date> icuDate(const DateComponents& parts) const;

    QString m_zoneId;
    std::shared_ptr<const icu::TimeZone> m_sharedZone;
    mutable std::unique_ptr<icu::Calendar> m_cal;
    // The shared zone, when ICU's offsets and transitions can be read from it.
    const icu::BasicTimeZone* m_zone = nullptr;
    bool m_arithmetic = false;
    mutable std::vector<Span> m_spans;
    mutable std::size_t m_lastSpan = 0;
    // The span found before the last one.
    mutable std::size_t m_otherSpan = 0;
    mutable QString m_zoneKey;
};

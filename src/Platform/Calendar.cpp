#include "Platform/Calendar.h"

#include <cmath>

#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "Platform/Clock.h"

namespace {

constexpr double msPerSecond = 1000.0;

UDate toUDate(Date date)
{
    return date.timeIntervalSince1970() * msPerSecond;
}

Date fromUDate(UDate udate)
{
    return Date::fromTimeIntervalSince1970(udate / msPerSecond);
}

UCalendarDateFields field(CalendarComponent component)
{
    switch (component) {
    case CalendarComponent::Year: return UCAL_YEAR;
    case CalendarComponent::Month: return UCAL_MONTH;
    case CalendarComponent::Day: return UCAL_DATE;
    case CalendarComponent::Hour: return UCAL_HOUR_OF_DAY;
    case CalendarComponent::Minute: return UCAL_MINUTE;
    case CalendarComponent::Second: return UCAL_SECOND;
    case CalendarComponent::Weekday: return UCAL_DAY_OF_WEEK;
    case CalendarComponent::WeekOfYear: return UCAL_WEEK_OF_YEAR;
    }
    return UCAL_DATE;
}

std::unique_ptr<icu::Calendar> makeCalendar(const QString& zoneId)
{
    const std::u16string id = zoneId.toStdU16String();
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString(id.data(), int32_t(id.size()))));
    UErrorCode status = U_ZERO_ERROR;
    auto cal = std::make_unique<icu::GregorianCalendar>(zone.release(), icu::Locale("es_MX"), status);
    if (U_FAILURE(status))
        cal = std::make_unique<icu::GregorianCalendar>(status = U_ZERO_ERROR);
    cal->setLenient(true);
    cal->setFirstDayOfWeek(UCAL_SUNDAY);
    cal->setMinimalDaysInFirstWeek(1);
    return cal;
}

} // namespace

Calendar Calendar::current()
{
    return Calendar(Clock::timeZoneId());
}

Calendar::Calendar(const QString& timeZoneId)
    : m_zoneId(timeZoneId)
    , m_cal(makeCalendar(timeZoneId))
{
}

Calendar::Calendar(const Calendar& other)
    : m_zoneId(other.m_zoneId)
    , m_cal(other.m_cal->clone())
{
}

Calendar& Calendar::operator=(const Calendar& other)
{
    if (this != &other) {
        m_zoneId = other.m_zoneId;
        m_cal.reset(other.m_cal->clone());
    }
    return *this;
}

Calendar::Calendar(Calendar&&) noexcept = default;
Calendar& Calendar::operator=(Calendar&&) noexcept = default;
Calendar::~Calendar() = default;

icu::Calendar& Calendar::at(Date date) const
{
    UErrorCode status = U_ZERO_ERROR;
    m_cal->setTime(toUDate(date), status);
    return *m_cal;
}

DateComponents Calendar::components(Date date) const
{
    auto& cal = at(date);
    UErrorCode status = U_ZERO_ERROR;
    DateComponents parts;
    parts.year = cal.get(UCAL_EXTENDED_YEAR, status);
    parts.month = cal.get(UCAL_MONTH, status) + 1;
    parts.day = cal.get(UCAL_DATE, status);
    parts.hour = cal.get(UCAL_HOUR_OF_DAY, status);
    parts.minute = cal.get(UCAL_MINUTE, status);
    parts.second = cal.get(UCAL_SECOND, status);
    parts.weekday = cal.get(UCAL_DAY_OF_WEEK, status);
    return parts;
}

int Calendar::component(CalendarComponent component, Date date) const
{
    auto& cal = at(date);
    UErrorCode status = U_ZERO_ERROR;
    if (component == CalendarComponent::Year)
        return cal.get(UCAL_EXTENDED_YEAR, status);
    const int value = cal.get(field(component), status);
    return component == CalendarComponent::Month ? value + 1 : value;
}

std::optional<Date> Calendar::date(const DateComponents& parts) const
{
    m_cal->clear();
    m_cal->set(UCAL_EXTENDED_YEAR, parts.year.value_or(1));
    m_cal->set(UCAL_MONTH, parts.month.value_or(1) - 1);
    m_cal->set(UCAL_DATE, parts.day.value_or(1));
    m_cal->set(UCAL_HOUR_OF_DAY, parts.hour.value_or(0));
    m_cal->set(UCAL_MINUTE, parts.minute.value_or(0));
    m_cal->set(UCAL_SECOND, parts.second.value_or(0));
    m_cal->set(UCAL_MILLISECOND, 0);
    UErrorCode status = U_ZERO_ERROR;
    const UDate udate = m_cal->getTime(status);
    if (U_FAILURE(status) || !std::isfinite(udate))
        return std::nullopt;
    return fromUDate(udate);
}

std::optional<Date> Calendar::date(int year, int month, int day, int hour, int minute, int second) const
{
    return date(DateComponents { year, month, day, hour, minute, second, std::nullopt });
}

Date Calendar::startOfDay(Date date) const
{
    const auto parts = components(date);
    return this->date(*parts.year, *parts.month, *parts.day).value_or(date);
}

Date Calendar::startOfMonth(Date date) const
{
    const auto parts = components(date);
    return this->date(*parts.year, *parts.month, 1).value_or(date);
}

Date Calendar::startOfNextMonth(Date date) const
{
    const auto parts = components(date);
    return this->date(*parts.year, *parts.month + 1, 1).value_or(date);
}

Date Calendar::adding(CalendarComponent component, int value, Date date) const
{
    auto& cal = at(date);
    UErrorCode status = U_ZERO_ERROR;
    cal.add(field(component), value, status);
    const UDate udate = cal.getTime(status);
    if (U_FAILURE(status))
        return date;
    // Keep the sub-millisecond part of the original instant.
    const double fraction = date.timeIntervalSince1970() * msPerSecond - std::floor(date.timeIntervalSince1970() * msPerSecond);
    return fromUDate(udate + fraction);
}

Date Calendar::settingTime(int hour, int minute, int second, Date date) const
{
    const auto parts = components(date);
    return this->date(*parts.year, *parts.month, *parts.day, hour, minute, second).value_or(date);
}

int Calendar::daysBetween(Date from, Date to) const
{
    auto& cal = at(from);
    UErrorCode status = U_ZERO_ERROR;
    const int days = cal.fieldDifference(toUDate(to), UCAL_DATE, status);
    return U_FAILURE(status) ? 0 : days;
}

int Calendar::monthsBetween(Date from, Date to) const
{
    auto& cal = at(from);
    UErrorCode status = U_ZERO_ERROR;
    const int months = cal.fieldDifference(toUDate(to), UCAL_MONTH, status);
    return U_FAILURE(status) ? 0 : months;
}

bool Calendar::isSameDay(Date a, Date b) const
{
    const auto pa = components(a);
    const auto pb = components(b);
    return pa.year == pb.year && pa.month == pb.month && pa.day == pb.day;
}

bool Calendar::isSameMonth(Date a, Date b) const
{
    const auto pa = components(a);
    const auto pb = components(b);
    return pa.year == pb.year && pa.month == pb.month;
}

int Calendar::daysInMonth(Date date) const
{
    auto& cal = at(date);
    UErrorCode status = U_ZERO_ERROR;
    return cal.getActualMaximum(UCAL_DATE, status);
}

int Calendar::daysInMonth(int year, int month) const
{
    const auto first = date(year, month, 1);
    return first ? daysInMonth(*first) : 0;
}

QString Calendar::dayKey(Date date) const
{
    const auto p = components(date);
    return QString::asprintf("%04d-%02d-%02d", *p.year, *p.month, *p.day);
}

QString Calendar::monthKey(Date date) const
{
    const auto p = components(date);
    return QString::asprintf("%04d-%02d", *p.year, *p.month);
}

/*
 * Holds a committed period and a working copy of it, both starting from one reading of the clock.
 * openPicker() loads the committed values into the copy, the temp setters edit only the copy, and
 * accept() writes it back, while today() overwrites both. Fields are assigned before a signal goes
 * out, so a listener that reads the period from a slot sees mode and dates that belong together.
 * title() and dayRange() are worked out from the committed fields on each call.
 */
#include "Views/Budgets/PeriodPicker/PeriodPickerModel.h"

#include <unicode/dtfmtsym.h>

#include "Engine/EngineCalendar.h"
#include "Engine/FinanceManager.h"
#include "Language/LocalizationManager.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/IcuText.h"
#include "Platform/SystemLocale.h"
#include "UI/DateWheels.h"

namespace {

// Each word's first letter upper-case, the rest lower-case.
QString capitalisedWords(const QString& text, const icu::Locale& locale)
{
    // ICU does the casing so that the locale's own rules apply: "marzo 2025" becomes "Marzo 2025".
    icu::UnicodeString u = IcuText::toIcu(text);
    u.toTitle(nullptr, locale);
    return IcuText::fromIcu(u);
}

} // namespace

PeriodPickerModel::PeriodPickerModel(QObject* parent)
    : QObject(parent)
{
    const Calendar cal = Calendar::current();
    const Date now = Clock::now();
    m_selectedMonth = cal.startOfMonth(now);
    m_startDate = m_endDate = now;
    m_tempMonth = cal.startOfMonth(now);
    m_tempStartDate = m_tempEndDate = now;
    m_wheelYear = cal.component(CalendarComponent::Year, now);
}

void PeriodPickerModel::setSelectedMonth(Date month)
{
    // Unlike setShowing(), this emits even when the month is equal to the current one.
    m_selectedMonth = month;
    emit periodChanged();
}

DateRange PeriodPickerModel::dayRange() const
{
    const Calendar cal = Calendar::current();
    const Date lower = std::min(m_startDate, m_endDate);
    const Date upper = std::max(m_startDate, m_endDate);
    // The end is found by stepping one calendar day and going back a millisecond, not by adding 24
    // hours, so days with a clock change keep their real length. A stored 20 Mar to 5 Mar gives 5
    // Mar 00:00:00 to 20 Mar 23:59:59.999.
    return { cal.startOfDay(lower), cal.startOfDay(cal.addingDays(1, upper)).addingTimeInterval(-0.001) };
}

QString PeriodPickerModel::title() const
{
    const icu::Locale locale = appLocale();
    if (!m_isDateRangeMode)
        return capitalisedWords(formatDate(m_selectedMonth, icu::UnicodeString(u"MMMM yyyy"), locale), locale);
    const auto day = [&](Date date) { return capitalizingFirstLetterOfMonths(formatDate(date, icu::UnicodeString(u"d MMM"), locale)); };
    return day(m_startDate) + QStringLiteral(" - ") + day(m_endDate);
}

void PeriodPickerModel::stepMonth(int direction)
{
    // Only the sign counts: -3 moves one month back, while 0 and 5 move one forward. If the
    // calendar yields no date, the month stays and nothing is emitted.
    const auto moved = EngineCalendar::addingMonths(Calendar::current(), direction < 0 ? -1 : 1, m_selectedMonth);
    if (!moved)
        return;
    setSelectedMonth(*moved);
}

void PeriodPickerModel::setShowing(bool showing)
{
    if (showing == m_showingMonthPicker)
        return;
    m_showingMonthPicker = showing;
    emit presentationChanged();
}

void PeriodPickerModel::openPicker()
{
    // Loading comes before showing, so edits left over from a dismissed sheet are replaced before
    // it opens again. The wheel year comes from the clock, not from the selected month.
    m_tempMonth = m_selectedMonth;
    m_tempStartDate = m_startDate;
    m_tempEndDate = m_endDate;
    m_tempIsDateRangeMode = m_isDateRangeMode;
    m_wheelYear = Calendar::current().component(CalendarComponent::Year, Clock::now());
    emit workingCopiesChanged();
    setShowing(true);
}

void PeriodPickerModel::dismissPicker()
{
    setShowing(false);
}

void PeriodPickerModel::setTempIsDateRangeMode(bool range)
{
    if (range == m_tempIsDateRangeMode)
        return;
    m_tempIsDateRangeMode = range;
    emit workingCopiesChanged();
}

int PeriodPickerModel::tempMonthNumber() const
{
    return Calendar::current().component(CalendarComponent::Month, m_tempMonth);
}

int PeriodPickerModel::tempYear() const
{
    return Calendar::current().component(CalendarComponent::Year, m_tempMonth);
}

QVariantMap PeriodPickerModel::tempStartParts() const
{
    return DateWheels::dayParts(m_tempStartDate);
}

QVariantMap PeriodPickerModel::tempEndParts() const
{
    return DateWheels::dayParts(m_tempEndDate);
}

void PeriodPickerModel::setTempMonthNumber(int month)
{
    // Building on day 1 avoids dates that don't exist: from 31 March, choosing month 2 gives 1
    // February. If no date results, the copy is left alone.
    if (const auto date = Calendar::current().date(tempYear(), month, 1)) {
        m_tempMonth = *date;
        emit workingCopiesChanged();
    }
}

void PeriodPickerModel::setTempYear(int year)
{
    if (const auto date = Calendar::current().date(year, tempMonthNumber(), 1)) {
        m_tempMonth = *date;
        emit workingCopiesChanged();
    }
}

void PeriodPickerModel::setTempRangeDay(bool end, int year, int month, int day)
{
    const Calendar cal = Calendar::current();
    Date& target = end ? m_tempEndDate : m_tempStartDate;
    const DateComponents time = cal.components(target);
    const int hour = time.hour.value_or(0);
    const int minute = time.minute.value_or(0);
    const int second = time.second.value_or(0);
    // A day the month lacks becomes the month's last day.
    const int length = cal.daysInMonth(year, month);
    // Day 31 in February 2025 has length 28 and becomes 28. The inner max keeps the upper bound at
    // 1 or more, because std::clamp needs its bounds in order.
    const auto date = cal.date(year, month, std::clamp(day, 1, std::max(1, length)), hour, minute, second);
    if (!date)
        return;
    // The components stop at whole seconds, so the rest is measured apart: 10:15:30.25 less
    // 10:15:30 on the same day leaves 0.25, which is added to the new date.
    const double fraction = target.timeIntervalSince(cal.settingTime(hour, minute, second, target));
    target = date->addingTimeInterval(fraction);
    emit workingCopiesChanged();
}

QStringList PeriodPickerModel::monthNames() const
{
    return DateWheels::monthNames();
}

QVariantList PeriodPickerModel::yearChoices() const
{
    return DateWheels::yearChoices(m_wheelYear);
}

void PeriodPickerModel::today()
{
    const Date now = Clock::now();
    m_tempMonth = now;
    m_tempIsDateRangeMode = false;
    m_tempStartDate = m_tempEndDate = now;
    // The month takes the present instant here, not the first of the month as in the constructor,
    // so readers can't rely on selectedMonth() being day 1.
    m_selectedMonth = now;
    m_isDateRangeMode = false;
    m_startDate = m_endDate = now;
    emit workingCopiesChanged();
    emit periodChanged();
    setShowing(false);
}

void PeriodPickerModel::accept()
{
    m_selectedMonth = m_tempMonth;
    // Start and end are committed in the order chosen, even if reversed; dayRange() does the
    // sorting.
    m_startDate = m_tempStartDate;
    m_endDate = m_tempEndDate;
    m_isDateRangeMode = m_tempIsDateRangeMode;
    emit periodChanged();
    setShowing(false);
}

#include "moc_PeriodPickerModel.cpp"

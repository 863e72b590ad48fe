/*
 * Keeps three date wheels in step with a month that is owned elsewhere and reached only through a
 * read and a write callback. A turned wheel goes through write(), which stores the start of the
 * chosen month and then calls update() to read it back, so the wheels show what was really stored.
 */
#include "Views/AccountDetail/AccountMonthPickerModel.h"

#include <algorithm>

#include "Platform/Calendar.h"
#include "UI/DateWheels.h"

AccountMonthPickerModel::AccountMonthPickerModel(std::function<Date()> read, std::function<void(Date)> write, QObject* parent)
    : QObject(parent)
    , m_read(std::move(read))
    , m_write(std::move(write))
    , m_monthNames(DateWheels::monthNames())
{
    update();
}

int AccountMonthPickerModel::yearIndex() const
{
    // Gives -1 when the year is not among the choices.
    return int(m_years.indexOf(QVariant(m_year)));
}

void AccountMonthPickerModel::update()
{
    const Calendar calendar = Calendar::current();
    const Date month = m_read();
    const DateComponents parts = calendar.components(month);
    m_day = parts.day.value_or(1);
    m_month = parts.month.value_or(1);
    m_year = parts.year.value_or(2001);
    const int thisYear = calendar.components(Date::now()).year.value_or(m_year);
    // Up to five years away the choices are built from the current year: with 2026 now, 2022 uses
    // 2026, while 2015 uses 2015 itself.
    m_years = DateWheels::yearChoices(std::abs(m_year - thisYear) <= 5 ? thisYear : m_year);
    m_days.clear();
    for (int day = 1; day <= calendar.daysInMonth(month); ++day)
        m_days.append(day);
    emit wheelsChanged();
}

void AccountMonthPickerModel::chooseDay(int day)
{
    write(m_year, m_month, day);
}

void AccountMonthPickerModel::chooseMonth(int month)
{
    if (month >= 1 && month <= 12)
        write(m_year, month, m_day);
}

void AccountMonthPickerModel::chooseYear(int year)
{
    write(year, m_month, m_day);
}

void AccountMonthPickerModel::write(int year, int month, int day)
{
    const Calendar calendar = Calendar::current();
    const std::optional<Date> first = calendar.date(year, month, 1);
    if (!first)
        return;
    // Day 31 with April becomes 30, so the date stays in April and 1 April is written.
    const int clamped = std::clamp(day, 1, calendar.daysInMonth(*first));
    const std::optional<Date> chosen = calendar.date(year, month, clamped);
    if (chosen)
        m_write(calendar.startOfMonth(*chosen));
    // The wheels follow the written month, the day back on 1.
    update();
}

#include "moc_AccountMonthPickerModel.cpp"

/*
 * Keeps the date and visibility of one sheet, handing the day out as calendar parts and taking a
 * picked day back through setDate, which announces it.
 */
#include "Views/TransactionDetail/TransactionDetailDatePicker.h"

#include "Platform/Calendar.h"
#include "UI/DateWheels.h"

TransactionDetailDatePicker::TransactionDetailDatePicker(Date date, QObject* parent)
    : QObject(parent)
    , m_date(date)
{
}

void TransactionDetailDatePicker::setShowing(bool value)
{
    // An unchanged value emits nothing; setDate, by contrast, always emits.
    if (m_showing == value)
        return;
    m_showing = value;
    emit showingChanged();
}

void TransactionDetailDatePicker::setDate(Date date)
{
    m_date = date;
    emit selectedDayChanged();
}

QVariantMap TransactionDetailDatePicker::selectedDay() const
{
    const DateComponents parts = Calendar::current().components(m_date);
    return {
        { QStringLiteral("year"), parts.year.value_or(2001) },
        { QStringLiteral("month"), parts.month.value_or(1) },
        { QStringLiteral("day"), parts.day.value_or(1) },
    };
}

void TransactionDetailDatePicker::pickDay(int year, int month, int day)
{
    const Calendar calendar = Calendar::current();
    const DateComponents time = calendar.components(m_date);
    // With 10 March 18:30 held, picking 12 March gives 12 March 18:30. If the calendar returns no
    // date for the parts, the held one stays and no signal goes out.
    if (const auto date = calendar.date(year, month, day, time.hour.value_or(0), time.minute.value_or(0), time.second.value_or(0)))
        setDate(*date);
}

QString TransactionDetailDatePicker::monthTitle(int year, int month) const { return DateWheels::monthTitle(year, month); }

#include "moc_TransactionDetailDatePicker.cpp"

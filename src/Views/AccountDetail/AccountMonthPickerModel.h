#pragma once

#include <functional>

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Platform/Date.h"

// The wheels of the account detail's month picker: day, month and year of the screen's month.
// Turning any wheel writes the start of the chosen month at once, so the day wheel always
// comes back to 1; there is no pending value to accept or cancel.
class AccountMonthPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by AccountDetailViewModel")
    Q_PROPERTY(QStringList monthNames READ monthNames CONSTANT)
    Q_PROPERTY(QVariantList years READ years NOTIFY wheelsChanged)
    Q_PROPERTY(QVariantList days READ days NOTIFY wheelsChanged)
    Q_PROPERTY(int dayIndex READ dayIndex NOTIFY wheelsChanged)
    Q_PROPERTY(int monthIndex READ monthIndex NOTIFY wheelsChanged)
    Q_PROPERTY(int yearIndex READ yearIndex NOTIFY wheelsChanged)
public:
    AccountMonthPickerModel(std::function<Date()> read, std::function<void(Date)> write, QObject* parent = nullptr);

    QStringList monthNames() const { return m_monthNames; }
    QVariantList years() const { return m_years; }
    QVariantList days() const { return m_days; }
    int dayIndex() const { return m_day - 1; }
    int monthIndex() const { return m_month - 1; }
    int yearIndex() const;

    Q_INVOKABLE void chooseDay(int day);
    Q_INVOKABLE void chooseMonth(int month);
    Q_INVOKABLE void chooseYear(int year);
    // Reads the screen's month again (after it changed elsewhere).
    void update();

signals:
    void wheelsChanged();

private:
    // The start of the month of year/month/day (the day clamped to the month).
    void write(int year, int month, int day);

    std::function<Date()> m_read;
    std::function<void(Date)> m_write;
    QStringList m_monthNames;
    QVariantList m_years;
    QVariantList m_days;
    int m_day = 1;
    int m_month = 1;
    int m_year = 2001;
};

#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Platform/Date.h"

// One date sheet of the movement detail: whether it is shown and the date it holds. Picking
// a day keeps the held date's time of day.
class TransactionDetailDatePicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a section of the movement detail")
    Q_PROPERTY(bool showing READ isShowing WRITE setShowing NOTIFY showingChanged)
    // { year, month (1-12), day } of the date in the user's calendar.
    Q_PROPERTY(QVariantMap selectedDay READ selectedDay NOTIFY selectedDayChanged)
public:
    // Holds `date` until a day is picked.
    TransactionDetailDatePicker(Date date, QObject* parent);

    bool isShowing() const { return m_showing; }
    void setShowing(bool value);
    Date date() const { return m_date; }
    void setDate(Date date);
    QVariantMap selectedDay() const;
    Q_INVOKABLE void pickDay(int year, int month, int day);
    // The month title of the sheet ("Junio 2026").
    Q_INVOKABLE QString monthTitle(int year, int month) const;

signals:
    void showingChanged();
    void selectedDayChanged();

private:
    bool m_showing = false;
    Date m_date;
};

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "Models/RecurrenceFrequency.h"

// The custom repetition sheet's two wheels (1..30 times a unit) and its summary line; opening
// shows a frequency on the wheels and "Guardar" maps the wheels back. Frequencies travel to
// QML as their stored texts.
class CustomRecurrenceSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY wheelsChanged)
    // 0 day, 1 week, 2 month, 3 year.
    Q_PROPERTY(int unit READ unit WRITE setUnit NOTIFY wheelsChanged)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY wheelsChanged)
    Q_PROPERTY(QStringList unitNames READ unitNames CONSTANT)

public:
    static constexpr int maxCount = 30;

    struct Wheels {
        int count = 1;
        RecurrenceUnit unit = RecurrenceUnit::week;
        bool operator==(const Wheels&) const = default;
    };
    // What the wheels show for a frequency (a custom count kept within 1..30).
    static Wheels wheelsFor(const RecurrenceFrequency& frequency);
    // What the wheels write: a named case for a count of 1, else a custom frequency.
    static RecurrenceFrequency frequencyFor(int count, RecurrenceUnit unit);
    static QString summaryFor(int count, RecurrenceUnit unit);

    explicit CustomRecurrenceSheetModel(QObject* parent = nullptr);

    int count() const { return m_wheels.count; }
    void setCount(int count);
    int unit() const { return int(m_wheels.unit); }
    void setUnit(int unit);
    QString summaryText() const { return summaryFor(m_wheels.count, m_wheels.unit); }
    QStringList unitNames() const;

    // Shows `frequencyRaw` on the wheels (an unreadable text shows the default wheels).
    Q_INVOKABLE void load(const QString& frequencyRaw);
    // The stored text "Guardar" writes, or an empty text when the wheels still show what was
    // loaded: an untouched sheet keeps a named frequency or a count above 30 as it was.
    Q_INVOKABLE QString savedFrequency() const;

signals:
    void wheelsChanged();

private:
    Wheels m_wheels;
    Wheels m_loaded;
};

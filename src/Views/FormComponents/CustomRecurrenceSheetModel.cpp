/*
 * Translates between a stored recurrence frequency and two wheels, a count and a unit. load() sets
 * the wheels and remembers them as the starting point; savedFrequency() converts back only if they
 * now differ from it. That comparison matters because the translation loses detail in both
 * directions.
 */
#include "Views/FormComponents/CustomRecurrenceSheetModel.h"

#include <algorithm>

#include "Language/LocalizationManager.h"
#include "Platform/Text.h"

CustomRecurrenceSheetModel::Wheels CustomRecurrenceSheetModel::wheelsFor(const RecurrenceFrequency& f)
{
    switch (f.kind()) {
    case RecurrenceFrequency::custom:
        // Clamped while still 64-bit, so a huge count cannot wrap when narrowed to int.
        return { int(std::clamp<qint64>(f.count(), 1, maxCount)), f.unit() };
    case RecurrenceFrequency::daily: return { 1, RecurrenceUnit::day };
    case RecurrenceFrequency::weekly: return { 1, RecurrenceUnit::week };
    case RecurrenceFrequency::biweekly: return { 2, RecurrenceUnit::week };
    // The wheels cannot express twice a month, so it looks the same as monthly. Left untouched,
    // savedFrequency() returns an empty text instead of turning it into monthly.
    case RecurrenceFrequency::semiMonthly: return { 1, RecurrenceUnit::month };
    case RecurrenceFrequency::monthly: return { 1, RecurrenceUnit::month };
    case RecurrenceFrequency::bimonthly: return { 2, RecurrenceUnit::month };
    case RecurrenceFrequency::quarterly: return { 3, RecurrenceUnit::month };
    case RecurrenceFrequency::everyFourMonths: return { 4, RecurrenceUnit::month };
    case RecurrenceFrequency::biannual: return { 6, RecurrenceUnit::month };
    case RecurrenceFrequency::annual: return { 1, RecurrenceUnit::year };
    }
    return {};
}

// Only a count of 1 maps back to a named frequency. Quarterly loads as 3 months, but choosing 3
// months yields a custom frequency, not quarterly.
RecurrenceFrequency CustomRecurrenceSheetModel::frequencyFor(int count, RecurrenceUnit unit)
{
    if (count == 1) {
        switch (unit) {
        case RecurrenceUnit::day: return RecurrenceFrequency::daily;
        case RecurrenceUnit::week: return RecurrenceFrequency::weekly;
        case RecurrenceUnit::month: return RecurrenceFrequency::monthly;
        case RecurrenceUnit::year: return RecurrenceFrequency::annual;
        }
    }
    return RecurrenceFrequency::customEvery(count, unit);
}

QString CustomRecurrenceSheetModel::summaryFor(int count, RecurrenceUnit unit)
{
    if (count == 1) {
        switch (unit) {
        case RecurrenceUnit::day: return loc("Cada día");
        case RecurrenceUnit::week: return loc("Cada semana");
        case RecurrenceUnit::month: return loc("Cada mes");
        case RecurrenceUnit::year: return loc("Cada año");
        }
    }
    // These placeholders are not QString's own %1 style, so they are filled by replacement.
    return loc("Cada %d %@")
        .replace(QLatin1String("%d"), QString::number(count))
        .replace(QLatin1String("%@"), Text::lowercased(unit.pluralLocalized()));
}

CustomRecurrenceSheetModel::CustomRecurrenceSheetModel(QObject* parent)
    : QObject(parent)
{
}

void CustomRecurrenceSheetModel::setCount(int count)
{
    count = std::clamp(count, 1, maxCount);
    if (count == m_wheels.count)
        return;
    m_wheels.count = count;
    emit wheelsChanged();
}

void CustomRecurrenceSheetModel::setUnit(int unit)
{
    // Limits the index to the four units, so 7 becomes 3. The index is used as the enumerator's
    // value, so unitNames() must list the units in that same order.
    const RecurrenceUnit u = RecurrenceUnit::Value(std::clamp(unit, 0, 3));
    if (u == m_wheels.unit)
        return;
    m_wheels.unit = u;
    emit wheelsChanged();
}

QStringList CustomRecurrenceSheetModel::unitNames() const
{
    QStringList names;
    for (const RecurrenceUnit u : RecurrenceUnit::allCases())
        names.append(u.pluralLocalized());
    return names;
}

void CustomRecurrenceSheetModel::load(const QString& frequencyRaw)
{
    const auto f = RecurrenceFrequency::fromRawValue(frequencyRaw);
    // Text that does not parse gives the default wheels, and these also become the starting point,
    // so they do not count as a change.
    m_wheels = m_loaded = f ? wheelsFor(*f) : Wheels {};
    emit wheelsChanged();
}

QString CustomRecurrenceSheetModel::savedFrequency() const
{
    // Compares values, not edits: turning a wheel away and back again still returns an empty text.
    if (m_wheels == m_loaded)
        return {};
    return frequencyFor(m_wheels.count, m_wheels.unit).rawValue();
}

#include "moc_CustomRecurrenceSheetModel.cpp"

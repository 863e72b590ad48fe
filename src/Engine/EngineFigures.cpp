/*
 * Rounds figures to cents and finds a category's place among the budget keys, remembering the
 * answer by category record.
 */
#include "Engine/EngineFigures.h"

#include <cmath>

#include "Models/TransactionCategory.h"
#include "Platform/Text.h"

namespace EngineFigures {

double roundToCents(double value)
{
    // 0.125 becomes 12.5, then 13, then 0.13; -0.125 gives -0.13.
    return std::round(value * 100.0) / 100.0;
}

QString categoryKey(const TransactionCategory* category)
{
    return category ? Text::storedNameKey(category->name) : QString();
}

BudgetPlaces::BudgetPlaces(const QStringList& keys)
{
    // A key listed twice keeps its last place, as insert() replaces the value.
    for (qsizetype i = 0; i < keys.size(); ++i)
        m_places.insert(keys[i], int(i));
}

int BudgetPlaces::of(const TransactionCategory* category)
{
    if (!category)
        return -1;
    if (const int* known = m_ofRecord.find(category))
        return *known;
    const QString key = categoryKey(category);
    return m_ofRecord.insert(category, key.isEmpty() ? -1 : m_places.value(key, -1));
}

} // namespace EngineFigures

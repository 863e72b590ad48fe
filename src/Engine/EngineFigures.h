#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "Engine/EngineAddressTable.h"

class TransactionCategory;

// What every part of the engine figures with: cents, a category's key and its place among the
// budgets.
namespace EngineFigures {

// Rounds to cents, halves away from zero.
double roundToCents(double value);
QString categoryKey(const TransactionCategory* category);

// The place of a category's key among `keys` (-1: none), by category record: each record's
// key is made once.
class BudgetPlaces {
public:
    explicit BudgetPlaces(const QStringList& keys);
    int of(const TransactionCategory* category);

private:
    QHash<QString, int> m_places;
    EngineAddressTable<int> m_ofRecord;
};

} // namespace EngineFigures

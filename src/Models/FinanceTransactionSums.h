#pragma once

#include <QStringList>

#include "Platform/Store/EntityDescriptor.h"

// The sums of plain movements by set and stretch of dates (FinanceTransaction::plainSumsTable),
// kept by the store's writes.
namespace plainMovementSums {

// The table, its indexes and its keeper.
DerivedTableDescriptor derivedTable();

// `columns` and the columns FinanceTransaction::plainOneOffSql reads: held in the index of the
// other movements, so that a read through it needs no row.
QStringList withConditionColumns(QStringList columns);

} // namespace plainMovementSums

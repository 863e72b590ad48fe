#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "Engine/SimulationEnvironment.h"

class Budget;
class FinanceAccount;
class FinanceTransaction;
class VariableRecurringExpense;

// Content hashes of the home's records: each is the count of records plus a keyed 64-bit hash
// of every field of each record, so that equal records give equal values in every run and the
// order of a list plays no part. Plain functions over the lists, safe on any thread that owns
// the records.
namespace DashboardSignatures {

qint64 transactions(const QList<FinanceTransaction*>& records);
qint64 accounts(const QList<FinanceAccount*>& records);
qint64 variableExpenses(const QList<VariableRecurringExpense*>& records);
qint64 budgets(const QList<Budget*>& records);
qint64 simulation(const QHash<SimulationKey, SimulatedAmount>& payments);
// The risk check's stamp of the data it reads: the three hashes above in decimal, joined by "_".
QString liquidityData(
    const QList<FinanceTransaction*>& transactions, const QList<FinanceAccount*>& accounts, const QList<VariableRecurringExpense*>& variableExpenses);

} // namespace DashboardSignatures

#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include "Engine/SimulationEnvironment.h"

class Budget;
class FinanceAccount;
class FinanceTransaction;
class VariableRecurringExpense;
struct RecordChanges;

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
// The same with the movements' hash given.
QString liquidityData(qint64 transactions, const QList<FinanceAccount*>& accounts, const QList<VariableRecurringExpense*>& variableExpenses);

// transactions() of one context's movements kept from one reading to the next: a change notice
// that names its records has only those hashed again; one that does not (another process's
// write, a rollback) has the next reading hash every movement.
class KeptTransactions {
public:
    qint64 of(const QList<FinanceTransaction*>& records);
    void note(const RecordChanges& changes);
    // Readings that hashed every movement (tests).
    int wholeReadings() const { return m_wholeReadings; }

private:
    QHash<const FinanceTransaction*, quint64> m_hashes;
    QSet<const FinanceTransaction*> m_changed;
    quint64 m_sum = 0;
    bool m_whole = true;
    int m_wholeReadings = 0;
};

} // namespace DashboardSignatures

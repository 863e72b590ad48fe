#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include "Engine/FinanceManager.h"
#include "Engine/FinanceModels.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"

class FinanceTransaction;
class VariableRecurringExpense;

// What a fixed item with an end date adds up to: all its occurrences, and those from today
// on. In the currency of the item's amount.
struct FixedTotals {
    double totalAmount = 0;
    double remaining = 0;
    bool operator==(const FixedTotals&) const = default;
};

// Everything the recurring screen's figures depend on.
struct RecurringInputs {
    TransactionList transactions;
    QList<VariableRecurringExpense*> variableExpenses;
    bool includeLongTermInMonthly = true;
    QString baseCurrencyCode;
    // Bumped on every change notice of the store; an edit the field hashes miss still counts.
    qint64 storeRevision = 0;
    // Bumped whenever the exchange rates change.
    qint64 ratesVersion = 0;
    // The start of the current day: paid marks and remaining amounts move with it.
    Date today;
};

namespace RecurringFigures {

// The rebuild key of the inputs: their fields that reach the summary, the store revision,
// the rates version and the day.
qint64 signature(const RecurringInputs& inputs);

// Total and remaining amount of a series with an end date; empty without one. Occurrences
// run from the start of the item's day, before the day of the stored end date, counted
// without visiting each date; month steps count from the start and clamp to short months.
std::optional<FixedTotals> computeFixedTotals(const FinanceTransaction& item, const Calendar& calendar, Date today);

// Ids of the summary's items with a confirmed occurrence in the current period: the month,
// or the year for long-term items. An occurrence belongs to the period of its scheduled
// date, else of its own date.
QSet<QUuid> paidThisPeriod(const RecurringCalculationSummary& summary, const TransactionList& transactions,
    const Calendar& calendar, Date now);

} // namespace RecurringFigures

// The summary with the tables derived from it, kept until the inputs change.
class RecurringRenderCache {
public:
    std::optional<qint64> lastSignature;
    std::optional<RecurringCalculationSummary> summary;
    QSet<QUuid> paidThisPeriodIds;
    // Fixed items with an end date, monthly and long-term, by id.
    QHash<QUuid, FixedTotals> fixedTotals;
    // Instalment purchases by id: how many of their instalments up to the current month wait
    // for their confirmation.
    QHash<QUuid, int> awaitingInstalments;

    // Rebuilds when the signature of `inputs` differs from the last one; true when it did.
    bool refresh(const RecurringInputs& inputs, const FinanceManager& engine, const Calendar& calendar, Date now);
    // Number of rebuilds (engine calls) so far.
    int rebuilds() const { return m_rebuilds; }

private:
    int m_rebuilds = 0;
};

/*
 * Hashes the recurring screen's inputs and, when the hash moves, rebuilds the summary with the
 * paid marks, series totals and waiting instalments that hang on it. refresh drives this:
 * signature decides whether any work runs, then the engine's summary is built first, because the
 * derived tables come from walking its lists. Occurrence counts behind the series totals are
 * worked out by arithmetic in countBefore, not by stepping through dates. The summary's lists hold
 * plain record pointers and own nothing.
 */
#include "Views/Recurring/RecurringRenderCache.h"

#include <algorithm>

#include <QHashFunctions>

#include "Engine/EngineCalendar.h"
#include "Engine/EngineOccurrences.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Views/Recurring/RecurringRowTexts.h"

namespace {

// Chains values into one 64-bit hash; an optional feeds its presence first.
class Chain {
public:
    // The running hash is the seed for the next value, so the order of the << calls is part of the
    // result.
    template<class T>
    Chain& operator<<(const T& value)
    {
        m_hash = qHashMulti(m_hash, value);
        return *this;
    }
    Chain& operator<<(Date date) { return *this << date.timeIntervalSinceReferenceDate(); }
    // Unwraps a stored field so that its value picks the overload for its own type; a stored
    // optional date passes through the optional and then the Date overload.
    template<class T, class Place, bool isClass>
    Chain& operator<<(const store::Stored<T, Place, isClass>& field)
    {
        return *this << field.get();
    }
    template<class T>
    Chain& operator<<(const std::optional<T>& value)
    {
        *this << value.has_value();
        if (value)
            *this << *value;
        return *this;
    }
    // Records count by id, not by address, and a null one feeds an empty optional. Edits inside
    // the linked record do not show here; they count through the store revision.
    template<class R>
    Chain& operator<<(const R* record)
    {
        return *this << (record ? std::optional<QUuid>(record->id) : std::nullopt);
    }
    qint64 value() const { return qint64(m_hash); }

private:
    size_t m_hash = 0x9E3779B97F4A7C15ULL;
};

// Months on one running scale, so differences hold across a year's end: December 2025 gives 24311
// and January 2026 gives 24312, one apart.
int monthIndex(const Calendar& cal, Date date)
{
    const DateComponents parts = cal.components(date);
    return parts.year.value_or(0) * 12 + parts.month.value_or(1) - 1;
}

// Occurrences of a series starting at `start` (a day's start) that fall before `limit`; for
// semi-monthly steps `start` is a month's start.
qint64 countBefore(const Calendar& cal, const RecurrenceInterval& step, Date start, Date limit)
{
    if (!(start < limit))
        return 0;
    switch (step.kind) {
    case RecurrenceInterval::Kind::days: {
        // A step below 1 counts as 1, which also keeps the divisions below from dividing by zero.
        const qint64 n = std::max<qint64>(1, step.value);
        const qint64 days = cal.daysBetween(start, limit);
        const auto last = EngineCalendar::addingDays(cal, days, start);
        // A limit inside a day lets that day's occurrence count, a limit at its start does not.
        // With a 7-day step from 1 January, a limit at the start of 15 January gives 13 / 7 + 1 =
        // 2 (the 1st and 8th); at noon that day it gives 14 / 7 + 1 = 3.
        if (last && *last < limit)
            return days / n + 1;
        return days == 0 ? 0 : (days - 1) / n + 1;
    }
    case RecurrenceInterval::Kind::months: {
        const qint64 n = std::max<qint64>(1, step.value);
        const qint64 k = qint64(monthIndex(cal, limit) - monthIndex(cal, start)) / n;
        const auto product = EngineCalendar::product(k, n);
        const auto last = product ? EngineCalendar::addingMonths(cal, *product, start) : std::nullopt;
        // Occurrence k is the last that can fall before the limit, so only it is tested. Monthly
        // from 31 January with limit 1 March: k is 2, 31 March is too late, and the answer is 2
        // (January and the clamped February date).
        return last && *last < limit ? k + 1 : k;
    }
    case RecurrenceInterval::Kind::semiMonthly: {
        // The 15th and the last day of each month from the start's month on.
        const Date month = cal.startOfMonth(limit);
        // Two for each whole month before the limit's month; the two tests below add that month's
        // own dates. From 1 January to a limit of 20 March: 4, plus 1 for 15 March, gives 5.
        qint64 count = 2 * qint64(monthIndex(cal, limit) - monthIndex(cal, start));
        const auto fifteenth = cal.date(cal.component(CalendarComponent::Year, month), cal.component(CalendarComponent::Month, month), 15);
        if (fifteenth && *fifteenth < limit)
            ++count;
        if (cal.addingDays(-1, cal.startOfNextMonth(month)) < limit)
            ++count;
        return count;
    }
    }
    return 0;
}

Date placedDate(const FinanceTransaction* occurrence)
{
    return occurrence->scheduledDate.value_or(occurrence->date);
}

} // namespace

namespace RecurringFigures {

qint64 signature(const RecurringInputs& inputs)
{
    Chain h;
    h << inputs.includeLongTermInMonthly << inputs.baseCurrencyCode << inputs.transactions.size()
      << inputs.variableExpenses.size() << inputs.storeRevision << inputs.ratesVersion << inputs.today;
    for (const FinanceTransaction* t : inputs.transactions) {
        // Plain one-off movements are left out of the field hashes, though the list's size above
        // still counts them.
        if (!t->isFixed && t->installments <= 1 && !t->isConfirmedOccurrence && t->type() != TransactionType::transfer)
            continue;
        h << t->id << t->totalAmount << t->isFixed << t->installments << t->date << t->endDate << t->recurrenceFrequencyRaw
          << t->advancedPaymentsTotal << t->isActive << t->isCompleted << t->typeRaw << t->category.get() << t->account.get()
          << t->destinationAccount.get() << t->originalCurrency;
    }
    for (const VariableRecurringExpense* v : inputs.variableExpenses) {
        h << v->id << v->name << v->estimatedMonthlyAmount << v->movementTypeRaw << v->endDate << v->category.get()
          << v->account.get();
    }
    return h.value();
}

std::optional<FixedTotals> computeFixedTotals(const FinanceTransaction& item, const Calendar& calendar, Date today)
{
    if (!item.endDate)
        return std::nullopt;
    const Date start = calendar.startOfDay(item.date);
    const Date limit = calendar.startOfDay(*item.endDate);
    if (!(start < limit))
        return FixedTotals {};
    const RecurrenceInterval step = item.recurrenceFrequency().interval();
    // Semi-monthly dates are counted from the start of the first month.
    const Date base = step.kind == RecurrenceInterval::Kind::semiMonthly ? calendar.startOfMonth(start) : start;
    // Dates of the first month that precede the start must not count. A semi-monthly series
    // starting on 20 January skips one, the 15th. For the other steps base equals start and this
    // is 0.
    const qint64 skipped = countBefore(calendar, step, base, start);
    const qint64 count = countBefore(calendar, step, base, limit) - skipped;
    const Date from = std::max(start, today);
    // An occurrence dated today still counts as remaining, since only earlier ones are past.
    // Monthly 100 from 10 January with end date 10 June, seen on 10 March: count is 5, past is 2,
    // so the total is 500 and the remainder 300.
    const qint64 past = from < limit ? countBefore(calendar, step, base, from) - skipped : count;
    return FixedTotals { double(count) * item.totalAmount, double(count - past) * item.totalAmount };
}

QSet<QUuid> paidThisPeriod(const RecurringCalculationSummary& summary, const TransactionList& transactions,
    const Calendar& calendar, Date now)
{
    const DateComponents current = calendar.components(now);
    // Parent id -> whether one of its confirmed occurrences this year is also in this month.
    QHash<QUuid, bool> confirmedThisYear;
    for (const FinanceTransaction* t : transactions) {
        if (!t->isConfirmedOccurrence || !t->parentTransactionID)
            continue;
        const DateComponents placed = calendar.components(placedDate(t));
        if (placed.year != current.year)
            continue;
        // A new entry starts as false, so the key's presence alone already records a payment this
        // year. Once true it stays true, whatever later occurrences say.
        bool& inMonth = confirmedThisYear[*t->parentTransactionID];
        inMonth = inMonth || placed.month == current.month;
    }
    QSet<QUuid> paid;
    for (const QList<FinanceTransaction*>* list :
        { &summary.monthlyTransactions, &summary.longTermTransactions, &summary.installmentTransactions }) {
        for (const FinanceTransaction* item : *list) {
            const auto found = confirmedThisYear.constFind(item->id);
            // For a payment made in February, a long-term item still reads as paid in November,
            // while other items need one in the current month.
            if (found != confirmedThisYear.cend() && (*found || item->recurrenceFrequency().isLongTerm()))
                paid.insert(item->id);
        }
    }
    return paid;
}

} // namespace RecurringFigures

bool RecurringRenderCache::refresh(const RecurringInputs& inputs, const FinanceManager& engine, const Calendar& calendar, Date now)
{
    const qint64 signature = RecurringFigures::signature(inputs);
    // The time in now is not part of the key; a new day reaches it only through inputs.today, so
    // callers must pass the two for the same day.
    if (lastSignature == signature && summary)
        return false;
    ++m_rebuilds;
    RecurringCalculationSummary built = engine.summaries().calculateRecurringSummary(inputs.transactions, inputs.variableExpenses,
        inputs.includeLongTermInMonthly, inputs.baseCurrencyCode);
    QSet<QUuid> paid = RecurringFigures::paidThisPeriod(built, inputs.transactions, calendar, now);
    QHash<QUuid, FixedTotals> totals;
    for (const QList<FinanceTransaction*>* list : { &built.monthlyTransactions, &built.longTermTransactions }) {
        for (const FinanceTransaction* item : *list) {
            if (const auto pair = RecurringFigures::computeFixedTotals(*item, calendar, inputs.today))
                totals.insert(item->id, *pair);
        }
    }
    QHash<QUuid, int> awaiting;
    for (FinanceTransaction* item : std::as_const(built.installmentTransactions)) {
        // The instalment number starts at 1, so current - 1 is never negative. Items with nothing
        // waiting get no entry, and a missing id therefore means 0.
        const int current = RecurringRows::currentInstallment(*item, calendar, now);
        if (const int waiting = EngineOccurrences::instalmentsAwaitingConfirmation(item, current - 1, inputs.transactions); waiting > 0)
            awaiting.insert(item->id, waiting);
    }
    // Results are built in locals and moved in together here, so the tables always belong to the
    // summary beside them.
    summary = std::move(built);
    paidThisPeriodIds = std::move(paid);
    fixedTotals = std::move(totals);
    awaitingInstalments = std::move(awaiting);
    lastSignature = signature;
    return true;
}

/*
 * Shortens an instalment purchase to its elapsed part, or deletes it when nothing has elapsed, and
 * finds the confirmed record that pays a recurring item in the current period.
 */
#include "Views/Recurring/RecurringActions.h"

#include <algorithm>

#include "Engine/MovementDeletion.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Recurring/RecurringRowTexts.h"

namespace RecurringActions {

int keptInstallments(const FinanceTransaction& purchase, const Calendar& calendar, Date now)
{
    // Of 12 instalments, 5 elapsed months keep 5, 20 keep 12, and a negative count keeps 0.
    return std::max(0, std::min(RecurringRows::elapsedMonths(purchase, calendar, now), purchase.installments.get()));
}

Outcome keepElapsedInstallments(ModelContext& context, FinanceTransaction& purchase, const Calendar& calendar, Date now)
{
    const int kept = keptInstallments(purchase, calendar, now);
    if (kept <= 0) {
        MovementDeletion::deleteWithDependents(context, &purchase);
        return Outcome::deleted;
    }
    // Read before either field changes, so the new total uses the original instalment: 5 kept at
    // 100 each make 500.
    const double instalment = purchase.installmentAmount();
    purchase.installments = kept;
    purchase.totalAmount = instalment * kept;
    return Outcome::changed;
}

bool isPaidOccurrence(const FinanceTransaction& record, const FinanceTransaction& item, const Calendar& calendar, Date now)
{
    if (!record.isConfirmedOccurrence || !record.parentTransactionID || *record.parentTransactionID != item.id)
        return false;
    const DateComponents placed = calendar.components(record.scheduledDate.value_or(record.date));
    const DateComponents current = calendar.components(now);
    // Long-term items need only the same year; others need month and year to match.
    if (!item.recurrenceFrequency().isLongTerm() && placed.month != current.month)
        return false;
    return placed.year == current.year;
}

FinanceTransaction* firstPaidOccurrence(const TransactionList& transactions, const FinanceTransaction& item,
    const Calendar& calendar, Date now)
{
    for (FinanceTransaction* t : transactions)
        if (!t->isMarkedDeleted() && isPaidOccurrence(*t, item, calendar, now))
            return t;
    return nullptr;
}

} // namespace RecurringActions

#pragma once

#include <QList>
#include <QUuid>

#include "Engine/FinanceManager.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"

class FinanceTransaction;
class ModelContext;

// The recurring screen's writes, before their one save: cutting a purchase down to its
// elapsed instalments, and finding the confirmed occurrence that marks an item paid in the
// current period.
namespace RecurringActions {

enum class Outcome { changed, deleted };

// Month boundaries crossed since the purchase, between 0 and its instalment count.
int keptInstallments(const FinanceTransaction& purchase, const Calendar& calendar, Date now);
// Keeps the elapsed instalments (count and total, the instalment amount unchanged); with none
// elapsed the purchase is deleted with its dependents.
Outcome keepElapsedInstallments(ModelContext& context, FinanceTransaction& purchase, const Calendar& calendar, Date now);

// Whether `record` is a confirmed occurrence of `item` in the current period: the month, or
// the year for a long-term item. It is placed by its scheduled date, else its own date.
bool isPaidOccurrence(const FinanceTransaction& record, const FinanceTransaction& item, const Calendar& calendar, Date now);
// The first such occurrence in store order; null when there is none.
FinanceTransaction* firstPaidOccurrence(const TransactionList& transactions, const FinanceTransaction& item,
    const Calendar& calendar, Date now);

} // namespace RecurringActions

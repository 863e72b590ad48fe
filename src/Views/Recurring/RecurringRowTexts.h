#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QVariantMap>

#include "Models/StoredEnumerations.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"
#include "Views/Recurring/RecurringRenderCache.h"

class FinanceManager;
class FinanceTransaction;
class VariableRecurringExpense;

// What the recurring screen shows for one item: the amounts its row and its section add up,
// the row's texts and marks, and the variable rows. Amounts are in the item's currency (its
// account's, else the stored code, else the base), as the engine's summary reads them.
namespace RecurringRows {

// The roles of a series or purchase row and of a variable row.
const QByteArrayList& fixedRowRoles();
const QByteArrayList& variableRowRoles();

struct Context {
    RecurringScope scope = RecurringScope::monthly;
    QString baseCurrencyCode;
    Calendar calendar = Calendar::current();
    Date now;
};

QString rowCurrency(const FinanceTransaction& item, const QString& baseCurrencyCode);
// The monthly share of a provision, one whole occurrence in the long-term scope, the monthly
// amount of a series, else one instalment.
double displayAmount(const FinanceTransaction& item, bool isProvision, RecurringScope scope);
// The items' display amounts, each converted into the base currency.
double sectionTotal(const FinanceManager& engine, const QList<FinanceTransaction*>& items, bool isProvision, RecurringScope scope,
    const QString& baseCurrencyCode);

// Calendar months from the item's date to now (negative for a later month).
int elapsedMonths(const FinanceTransaction& item, const Calendar& calendar, Date now);
// The instalment of the current month, between 1 and the count.
int currentInstallment(const FinanceTransaction& item, const Calendar& calendar, Date now);
QString scheduleText(const FinanceTransaction& item);
// "Finaliza el …" / "Finalizado el …" with the series' last day; empty without an end date.
QString endDateText(const FinanceTransaction& item, Date now);
bool isEnded(const FinanceTransaction& item, Date now);

// A series or purchase row. `totals` are the cached fixed totals of the item, if any;
// `awaitingConfirmation` the purchase's instalments up to the current one that still wait for
// their confirmation, which are not paid.
QVariantMap fixedRow(const FinanceTransaction& item, bool isProvision, const Context& context, bool isPaid,
    const std::optional<FixedTotals>& totals, int awaitingConfirmation = 0);
// A variable row (without its group marks).
QVariantMap variableRow(const VariableRecurringExpense& item, const QString& baseCurrencyCode);

} // namespace RecurringRows

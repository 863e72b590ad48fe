/*
 * Filters the screen's occurrences by account, type, basis and search text, and groups what
 * remains by day. The build function goes through the input once, filling two results that follow
 * different rules: the variable estimates and the listed movements. The grouped days then get new
 * balances if a base currency is given. The helpers keep no state between calls, but they rely on
 * build to prepare the query and to pass a real account.
 */
#include "Views/Home/Movements/MovementList.h"

#include <cmath>
#include <utility>

#include "Engine/BudgetRules.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Views/Home/Movements/MovementRowPresenter.h"

namespace {

// The account must not be null. A transfer belongs to both its origin and its destination, so it
// shows under either card.
bool belongsTo(const VirtualTransaction& occurrence, const FinanceAccount* account)
{
    const FinanceTransaction* record = occurrence.originalTransaction;
    if (record) {
        if (const FinanceAccount* origin = record->account.get(); origin && origin->id == account->id)
            return true;
        if (const FinanceAccount* destination = record->destinationAccount.get(); destination && destination->id == account->id)
            return true;
    }
    // An occurrence without a record can match only through this account.
    return occurrence.mockDestinationAccount && occurrence.mockDestinationAccount->id == account->id;
}

bool contains(const QString& text, const QString& query)
{
    // Only the text is lowercased here; the query must already be, or a capital in it would never
    // match.
    return Text::lowercased(text).contains(query);
}

bool matchesSearch(const VirtualTransaction& occurrence, const QString& query,
    const QList<VariableRecurringExpense*>& variableExpenses)
{
    if (query.isEmpty() || contains(occurrence.title, query))
        return true;
    const FinanceTransaction* record = occurrence.originalTransaction;
    if (record && record->category.get() && contains(record->category->name, query))
        return true;
    if (record && record->account.get() && contains(record->account->name, query))
        return true;
    if (occurrence.mockDestinationAccount && contains(occurrence.mockDestinationAccount->name, query))
        return true;
    if (record && record->destinationAccount.get() && contains(record->destinationAccount->name, query))
        return true;
    // An estimate can also be found by the category of the expense it stands for. The first
    // expense with that id decides, and null entries are passed over.
    if (occurrence.isVariableEstimate && occurrence.variableExpenseID) {
        for (const VariableRecurringExpense* expense : variableExpenses) {
            if (expense && expense->id == *occurrence.variableExpenseID)
                return expense->category.get() && contains(expense->category->name, query);
        }
    }
    return false;
}

} // namespace

namespace MovementList {

bool isConsolidatedPayment(const VirtualTransaction& occurrence)
{
    return occurrence.id.startsWith(QLatin1String("consolidado-"));
}

FinanceAccount* activeAccount(double carouselProgress, const QList<FinanceAccount*>& accounts)
{
    // Converting a value that is not finite to an integer would be undefined, so it is treated as
    // no single account.
    if (!std::isfinite(carouselProgress))
        return nullptr;
    // Halves round away from zero: -0.4 still gives the first account, -0.5 gives -1 and so none,
    // and 1.5 gives the account at index 2. The range is tested before the conversion.
    const double index = std::round(carouselProgress);
    if (index < 0 || index >= double(accounts.size()))
        return nullptr;
    return accounts.at(qsizetype(index));
}

MovementListOutput build(const MovementListInput& input, const Calendar& calendar, Date now)
{
    const FinanceAccount* active = activeAccount(input.carouselProgress, input.sortedDashboardAccounts);
    // Prepared once for all comparisons below; a search of nothing but spaces becomes empty and
    // matches everything.
    const QString query = Text::lowercased(Text::trimmed(input.searchText));
    const bool cash = input.basis == AccountingBasis::cash;

    QList<VirtualTransaction> listed;
    MovementListOutput output;
    for (const VirtualTransaction& occurrence : input.virtualTransactions) {
        if (active && !belongsTo(occurrence, active))
            continue;
        const bool passesType = !input.selectedFilter || occurrence.type == *input.selectedFilter;

        // Collected ahead of the checks below, so estimates are returned here even while the list
        // hides them. The search covers only their title: one found by its category can be listed
        // without appearing here.
        if (occurrence.isVariableEstimate && passesType && (query.isEmpty() || contains(occurrence.title, query)))
            output.filteredVariableEstimates.append(occurrence);

        if (BudgetRules::isBudgetEntry(occurrence))
            continue;
        const bool consolidated = MovementList::isConsolidatedPayment(occurrence);
        if (consolidated && !cash)
            continue;
        // Pending transfers towards a credit account are left out under both bases, and with a
        // credit account active every pending transfer is. Consolidated payments are exempt.
        if (!consolidated && occurrence.type == TransactionType::transfer && occurrence.isPendingConfirmation) {
            const FinanceTransaction* record = occurrence.originalTransaction;
            const FinanceAccount* destination = record ? record->destinationAccount.get() : nullptr;
            if ((destination && destination->type() == AccountType::credit) || (active && active->type() == AccountType::credit))
                continue;
        }
        if (occurrence.isVariableEstimate && !input.showVariableEstimates)
            continue;
        // Under the cash basis the switch for estimates also hides pending movements; under the
        // other basis a pending expense passes this check.
        if (cash && !input.showVariableEstimates && !consolidated && occurrence.isPendingConfirmation)
            continue;
        if (!passesType || !matchesSearch(occurrence, query, input.variableExpenses))
            continue;
        listed.append(occurrence);
    }

    // Today is handed on only if the selected month contains it; for other months the list stays
    // empty.
    QList<Date> keptDays;
    if (calendar.isSameMonth(input.selectedMonth, now))
        keptDays.append(now);
    output.sortedGroups = TransactionGroups::buildDailyGroups(std::move(listed), calendar, now, input.dataVersion, keptDays);
    // Without a base currency the balances set by the grouping stay as they are.
    if (!input.baseCurrencyCode.isEmpty()) {
        // Movements of accounts in other currencies count at their value in the base currency.
        for (DailyTransactionGroup& group : output.sortedGroups) {
            // Starts from zero and replaces the group's balance. Income worth 100, an expense
            // worth 30 and a transfer of 50 give 70, as transfers count on neither side.
            double balance = 0;
            const auto add = [&](const VirtualTransaction& movement) {
                if (movement.type == TransactionType::income)
                    balance += MovementRowPresenter::amountInBase(movement, input.baseCurrencyCode);
                else if (movement.type == TransactionType::expense)
                    balance -= MovementRowPresenter::amountInBase(movement, input.baseCurrencyCode);
            };
            for (const TransactionGroupItem& item : group.groupedItems) {
                if (!item.isTicket()) {
                    add(item.transaction());
                    continue;
                }
                // A ticket holds several movements, and each is added by its own type.
                for (const VirtualTransaction& movement : item.ticketValue().transactions)
                    add(movement);
            }
            group.dayBalance = balance;
        }
    }
    return output;
}

} // namespace MovementList

#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Models/StoredEnumerations.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"
#include "Views/Home/Movements/TransactionGroups.h"

class Calendar;
class FinanceAccount;
class VariableRecurringExpense;

// What the home screen's movements list is built from: the period's occurrences and the
// list's own choices (account card, type filter, search).
struct MovementListInput {
    QList<VirtualTransaction> virtualTransactions;
    double carouselProgress = -1;
    QList<FinanceAccount*> sortedDashboardAccounts;
    QString searchText;
    Date selectedMonth;
    std::optional<TransactionType> selectedFilter;
    AccountingBasis basis = AccountingBasis::cash;
    bool showVariableEstimates = true;
    QList<VariableRecurringExpense*> variableExpenses;
    qint64 dataVersion = 0;
    // Day balances add every amount converted into this currency (empty: amounts as they are).
    QString baseCurrencyCode;
};

struct MovementListOutput {
    QList<DailyTransactionGroup> sortedGroups;
    QList<VirtualTransaction> filteredVariableEstimates;
};

namespace MovementList {

// A card statement payment line ("consolidado-…"): cash basis only, never hidden or deleted.
bool isConsolidatedPayment(const VirtualTransaction& occurrence);

// The account card shown at a carousel position (halves round away from zero), or none for the
// overview position and for positions outside the list.
FinanceAccount* activeAccount(double carouselProgress, const QList<FinanceAccount*>& accounts);

// The day sections (newest first, receipts folded, today's empty section in the current month)
// and the matching variable estimates of the active account.
MovementListOutput build(const MovementListInput& input, const Calendar& calendar, Date now);

} // namespace MovementList

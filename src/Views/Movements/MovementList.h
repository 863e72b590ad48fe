#pragma once

#include <optional>
#include <vector>

#include <QList>
#include <QSet>
#include <QString>

#include "Models/StoredEnumerations.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"
#include "Views/Movements/TransactionGroups.h"

class Calendar;
class FinanceAccount;
class FinanceManager;
class FinanceTransaction;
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
    // The engine that converts the days' balances into it.
    const FinanceManager* engine = nullptr;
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

// One screen's list kept between builds. A build with the kept choices (month, basis, account,
// filter, search, estimates, currency, zone and day) whose entries differ from the kept ones in
// a few days rebuilds only those days; any other build starts afresh. Either way the output is
// what MovementList::build() gives.
class MovementListBuilder {
public:
    // A movement record a save inserted, updated or deleted since the last build: its entries
    // count as changed whatever they hold. Only the address is kept.
    void noteChangedMovement(const FinanceTransaction* record);
    // Something the entries do not show changed (an account, a category, a rollback): the next
    // build starts afresh.
    void forget();
    MovementListOutput build(const MovementListInput& input, const Calendar& calendar, Date now);
    // Whether the last build patched the kept list (for tests and benchmarks).
    bool lastBuildPatched() const { return m_lastBuildPatched; }

private:
    bool sameChoices(const MovementListInput& input, const Calendar& calendar, Date now) const;
    // Entries the engine builds with records of its own count as changed on every build: the
    // record behind a kept pointer may be gone, and its address reused.
    static bool isEngineBuilt(const VirtualTransaction& occurrence);
    bool patch(const MovementListInput& input, const Calendar& calendar, Date now, std::vector<bool>& engineBuilt);

    bool m_kept = false;
    bool m_lastBuildPatched = false;
    MovementListInput m_input;
    QString m_zone;
    Date m_today;
    // Whether the kept entries are in ascending date order.
    bool m_inDateOrder = false;
    // Of each kept entry, whether the engine built it.
    std::vector<bool> m_engineBuilt;
    QSet<const FinanceTransaction*> m_changed;
    MovementListOutput m_output;
};

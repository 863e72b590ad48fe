/*
 * Holds the header's decisions as free functions over the values passed in, with no state kept
 * between calls. The two larger ones choose movements: one builds the pending list under the
 * cards, the other the movements behind an expense or income breakdown. Both narrow the entries to
 * the account in front if there is one, and both change their rules with the accounting basis
 * (accrual or cash). The small predicates at the top are shared by the two, and the functions at
 * the end settle colours, sizes, opacities and which form of summary a card gets.
 */
#include "Views/Home/Header/DashboardHeaderRules.h"

#include <algorithm>
#include <cmath>

#include <QSet>

#include "Engine/BudgetRules.h"
#include "Engine/EngineFigures.h"
#include "Engine/MovementStatus.h"
#include "Engine/SimulationEnvironment.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Views/Home/DashboardDetailsController.h"
#include "Views/Home/DashboardState.h"
#include "Views/Home/Layout/DashboardLayoutController.h"

namespace DashboardHeaderRules {

namespace {

// Compares ids and not addresses, so two objects for one account match. A null on either side
// never matches, not even another null.
bool sameAccount(const FinanceAccount* a, const FinanceAccount* b)
{
    return a && b && a->id == b->id;
}

bool isCredit(const FinanceAccount* account)
{
    return account && account->type() == AccountType::credit;
}

// Consolidated entries are recognised by their id prefix alone, so whoever creates them must keep
// that prefix.
bool isConsolidated(const VirtualTransaction& entry)
{
    return entry.id.startsWith(QLatin1String("consolidado-"));
}

// The movement's account or destination, or the entry's own account, is the active one.
bool touchesAccount(const VirtualTransaction& entry, const FinanceAccount* active)
{
    // The record may be missing, and then only the entry's `mockDestinationAccount` can match.
    // With a null `active` the result is false, so callers test for an active account first.
    const FinanceTransaction* record = entry.originalTransaction;
    return (record && (sameAccount(record->account.get(), active) || sameAccount(record->destinationAccount.get(), active)))
        || sameAccount(entry.mockDestinationAccount, active);
}

void sortNewestFirst(QList<VirtualTransaction>& entries)
{
    // The stable sort keeps entries of equal date in the order they came in, so the list does not
    // shuffle between refreshes.
    std::stable_sort(entries.begin(), entries.end(),
        [](const VirtualTransaction& a, const VirtualTransaction& b) { return b.date < a.date; });
}

} // namespace

// Uses the layout controller's own rounding, so the header and the carousel agree on which card is
// in front.
int activeIndex(double carouselProgress)
{
    return DashboardLayoutController::cardIndex(carouselProgress);
}

// With three accounts, 0 to 2 give an account, while -1 (no card in front) and 3 give null. The
// pointer is the one in the list, not a copy.
FinanceAccount* accountAt(int index, const QList<FinanceAccount*>& accounts)
{
    if (index < 0 || index >= accounts.size())
        return nullptr;
    return accounts.at(index);
}

// A card payment is a transfer that ends in a credit account, known from the record or, for an
// entry without one, from `mockDestinationAccount`.
bool isCardPayment(const VirtualTransaction& entry)
{
    if (entry.type != TransactionType::transfer)
        return false;
    const FinanceTransaction* record = entry.originalTransaction;
    return (record && isCredit(record->destinationAccount.get())) || isCredit(entry.mockDestinationAccount);
}

// Needs the real record: an expense entry without one is never taken as charged to a card.
bool isCardChargedExpense(const VirtualTransaction& entry)
{
    return entry.type == TransactionType::expense && entry.originalTransaction
        && isCredit(entry.originalTransaction->account.get());
}

// One sign is enough: a confirmed occurrence, a parent, a fixed record, an instalment number or a
// fixed entry.
bool hasCommitmentMark(const VirtualTransaction& entry)
{
    const FinanceTransaction* record = entry.originalTransaction;
    return (record && (record->isConfirmedOccurrence || record->parentTransactionID || record->isFixed))
        || entry.currentInstallment.has_value() || entry.isFixed;
}

// Under accrual the result is estimates, then pending entries, then commitments; under cash it is
// just the pending entries that are due. `now` matters only for the cash case.
QList<VirtualTransaction> pendingList(const PendingListInput& in, const Calendar& calendar, Date now)
{
    const FinanceAccount* active = in.activeAccount;
    const bool accrual = in.basis == AccountingBasis::accrual;
    // The entries are picked and ordered by address, and copied once in their final order.
    using Picked = QList<const VirtualTransaction*>;
    // The picked pointers lead into the lists of `in`, which outlive this call; copying here means
    // the returned list does not depend on them.
    const auto copies = [](const Picked& picked) {
        QList<VirtualTransaction> out;
        out.reserve(picked.size());
        for (const VirtualTransaction* entry : picked)
            out.append(*entry);
        return out;
    };

    Picked pending;
    for (const VirtualTransaction& entry : in.virtualTransactions) {
        if (!entry.isPendingConfirmation || entry.id.startsWith(QLatin1String("budget-")))
            continue;
        // No active account means no narrowing, so the entries of all accounts pass.
        if (active && !touchesAccount(entry, active))
            continue;
        // The basis decides which side of a card purchase is listed: accrual drops the payments to
        // the card and the consolidated entries, while cash drops the single purchases charged to
        // it.
        if (accrual ? (isConsolidated(entry) || isCardPayment(entry)) : isCardChargedExpense(entry))
            continue;
        pending.append(&entry);
    }

    // On the cash basis a pending entry is due from its own day on. Whole days are compared, so
    // with today the 10th an entry of the 10th at 23:00 is kept and one of the 11th is not.
    // Consolidated entries stay whatever their date.
    if (!accrual) {
        const Date today = calendar.startOfDay(now);
        Picked due;
        for (const VirtualTransaction* entry : std::as_const(pending)) {
            if (isConsolidated(*entry) || (!(today < calendar.startOfDay(entry->date)) && entry->isPendingConfirmation))
                due.append(entry);
        }
        // Oldest first, the opposite of the commitments below, so the longest overdue entry leads.
        std::stable_sort(due.begin(), due.end(), [](const VirtualTransaction* a, const VirtualTransaction* b) { return a->date < b->date; });
        return copies(due);
    }

    Picked commitments;
    for (const VirtualTransaction& entry : in.virtualTransactions) {
        // Most entries are one-off movements: the mark settles them before the id is read.
        if (entry.isPendingConfirmation || entry.isVariableEstimate || !hasCommitmentMark(entry) || isCardPayment(entry)
            || isConsolidated(entry))
            continue;
        // Stricter than `touchesAccount`: `mockDestinationAccount` is not consulted, so with an
        // account in front an entry without a record is left out.
        const FinanceTransaction* record = entry.originalTransaction;
        if (active
            && !(record && (sameAccount(record->account.get(), active) || sameAccount(record->destinationAccount.get(), active))))
            continue;
        commitments.append(&entry);
    }
    // Newest first, and by title in ascending order when the dates are equal. The comparison is
    // case-sensitive, so capitals sort before small letters.
    std::stable_sort(commitments.begin(), commitments.end(), [](const VirtualTransaction* a, const VirtualTransaction* b) {
        if (a->date != b->date)
            return b->date < a->date;
        return QString::compare(a->title, b->title, Qt::CaseSensitive) < 0;
    });

    Picked estimates;
    for (const VirtualTransaction& entry : in.filteredVariableEstimates) {
        if (entry.type == TransactionType::income && !in.includeVariableIncomeInAccrual)
            continue;
        estimates.append(&entry);
    }
    // Income comes before expenses, and larger amounts first within each group: expense 300,
    // income 200, expense 900 becomes income 200, expense 900, expense 300.
    std::stable_sort(estimates.begin(), estimates.end(), [](const VirtualTransaction* a, const VirtualTransaction* b) {
        const bool aIncome = a->type == TransactionType::income;
        const bool bIncome = b->type == TransactionType::income;
        if (aIncome != bIncome)
            return aIncome;
        return a->amount > b->amount;
    });

    // No movement is both pending and a commitment, as the two loops ask for opposite values of
    // `isPendingConfirmation`. The pending entries keep their incoming order here.
    return copies(estimates + pending + commitments);
}

// Filters the movements for one breakdown and returns copies, newest first. Only `expense` is
// tested for, so another type follows the income rules.
QList<VirtualTransaction> movementsForBreakdown(DashboardBreakdownType type, const BreakdownInput& in, const Calendar& calendar, Date now)
{
    const Date today = calendar.startOfDay(now);
    const FinanceAccount* active = accountAt(activeIndex(in.carouselProgress), in.sortedDashboardAccounts);
    const bool accrual = in.basis == AccountingBasis::accrual;

    // Only accrual expense estimates over all accounts in month mode look at the budgets.
    QSet<QString> budgetKeys;
    QHash<QUuid, const VariableRecurringExpense*> items;
    // When this is false, both lookups stay empty and `budgetedEstimate` answers false before
    // using them.
    const bool budgetRule = type == DashboardBreakdownType::expense && accrual && !active && !in.isDateRangeMode;
    if (budgetRule) {
        for (const Budget* budget : in.uniqueBudgets)
            budgetKeys.insert(EngineFigures::categoryKey(budget->category.get()));
        for (const VariableRecurringExpense* item : in.variableExpenses)
            items.insert(item->id, item);
    }
    // An estimate whose category has a budget is left out of the expenses. It stays if its item is
    // unknown, as `items.value` then gives null, or if the item has no category.
    const auto budgetedEstimate = [&](const VirtualTransaction& entry) {
        if (!budgetRule || !entry.variableExpenseID)
            return false;
        const VariableRecurringExpense* item = items.value(*entry.variableExpenseID);
        const TransactionCategory* category = item ? item->category.get() : nullptr;
        return category && budgetKeys.contains(EngineFigures::categoryKey(category));
    };

    // The tests run from general to specific: budget entries and other accounts go first, then the
    // type and the basis decide.
    const auto kept = [&](const VirtualTransaction& entry) {
        if (BudgetRules::isBudgetEntry(entry))
            return false;
        if (active && !touchesAccount(entry, active))
            return false;
        const FinanceTransaction* record = entry.originalTransaction;
        const FinanceAccount* origin = record ? record->account.get() : nullptr;
        const FinanceAccount* destination = record ? record->destinationAccount.get() : nullptr;
        // Computed for both types, but it rejects entries only on the cash basis; accrual counts
        // what is pending or still to come.
        const bool pendingOrFuture = MovementStatus::waitsOn(entry.isPendingConfirmation, calendar.startOfDay(entry.date), today);

        if (type == DashboardBreakdownType::expense) {
            if (accrual) {
                if (entry.isVariableEstimate)
                    return entry.type == TransactionType::expense && !budgetedEstimate(entry);
                return entry.type == TransactionType::expense;
            }
            if (entry.isVariableEstimate || pendingOrFuture)
                return false;
            if (entry.type == TransactionType::expense)
                return true;
            if (entry.type != TransactionType::transfer)
                return false;
            const bool toCard = isCredit(destination) || isCredit(entry.mockDestinationAccount);
            // A transfer counts as cash spent when it pays a card from debit, cash or digital
            // money. An unknown origin passes too, so entries without a record are not lost; a
            // transfer from one card to another is not counted.
            const bool fromMoney = !origin || origin->type() == AccountType::debit || origin->type() == AccountType::cash
                || origin->type() == AccountType::digital;
            return toCard && fromMoney;
        }

        // Estimated income needs all three conditions: accrual basis, income type and the setting
        // that includes it.
        if (entry.isVariableEstimate)
            return accrual && entry.type == TransactionType::income && in.includeVariableIncomeInAccrual;
        if (entry.type != TransactionType::income || (!accrual && pendingOrFuture))
            return false;
        // Income booked on a credit account, at either end, is not counted as income.
        return !isCredit(origin) && !isCredit(destination);
    };

    QList<VirtualTransaction> out;
    for (const VirtualTransaction& entry : in.virtualTransactions) {
        if (kept(entry))
            out.append(entry);
    }
    sortNewestFirst(out);
    return out;
}

// Zero is still white here; only an amount below zero turns red.
const char* debtFreeColor(double amount)
{
    return amount >= 0 ? Colors::white : Colors::red;
}

// The sign is read the other way round from `debtFreeColor`: a positive amount is debt and turns
// red, while zero stays white.
const char* accumulatedDebtColor(double amount)
{
    return amount > 0 ? Colors::red : Colors::white;
}

double heroOpacity(double carouselProgress, bool showExpandedCards)
{
    if (showExpandedCards || !std::isfinite(carouselProgress))
        return 0;
    // Progress runs negative towards the hero: -1 gives 1, -0.4 gives 0.4, and from 0 upwards,
    // with a card in front, it gives 0. Infinite and NaN values were turned into 0 above.
    return std::max(0.0, -carouselProgress);
}

// A container 400 wide gives a column of 260 under accrual and 248 otherwise.
double heroColumnWidth(double containerWidth, AccountingBasis basis)
{
    return containerWidth * (basis == AccountingBasis::accrual ? 0.65 : 0.62);
}

bool isMonthSimulated(const SimulationEnvironment& simulation, Date selectedMonth, const Calendar& calendar)
{
    return simulation.isMonthAffected(calendar.component(CalendarComponent::Year, selectedMonth),
        calendar.component(CalendarComponent::Month, selectedMonth));
}

// Goes together with `heroFigureRowOpacity`: with the white section expanded and the months not
// the same, the row is present but has opacity 0.
bool showsHeroFigureRow(ComparisonResult targetMonthCompare, bool isWhiteSectionExpanded)
{
    return targetMonthCompare == ComparisonResult::orderedSame || isWhiteSectionExpanded;
}

double heroFigureRowOpacity(ComparisonResult targetMonthCompare)
{
    return targetMonthCompare == ComparisonResult::orderedSame ? 1 : 0;
}

// A credit account shows payments on the cash basis and the month's charges otherwise; the basis
// makes no difference for other accounts.
SummaryForm summaryForm(const FinanceAccount* account, AccountingBasis basis)
{
    if (!account)
        return SummaryForm::none;
    if (account->type() != AccountType::credit)
        return SummaryForm::incomeExpense;
    return basis == AccountingBasis::cash ? SummaryForm::cardPayments : SummaryForm::cardMonth;
}

// A card counts as simulated if the simulation touches it in the selected month or if its cached
// figures are marked so. The null test inside `isCredit` comes first, as the account's id is read
// afterwards.
bool isCardSimulated(const FinanceAccount* account, const SimulationEnvironment& simulation, Date selectedMonth,
    const QHash<QUuid, CardFinancialData>& cachedCardData, const Calendar& calendar)
{
    if (!isCredit(account))
        return false;
    if (simulation.isAccountAffected(account->id, calendar.component(CalendarComponent::Year, selectedMonth),
            calendar.component(CalendarComponent::Month, selectedMonth)))
        return true;
    const auto found = cachedCardData.constFind(account->id);
    return found != cachedCardData.constEnd() && found->isSimulated;
}

// A simulated figure is taken as it is, even when it is 0. Otherwise a pending payment of 120
// gives 120, while 0 falls back to the card's `pagoExigible`, say 500, or to 0 without card data.
double paymentDueFigure(bool simulated, double pendingPayment, const std::optional<CardFinancialData>& cardData)
{
    if (simulated || pendingPayment > 0)
        return pendingPayment;
    return cardData ? cardData->pagoExigible : 0;
}

// The margin is negative when the months are the same, which pulls the card up by 6 instead of
// leaving 14 above it.
double summaryCardTopMargin(ComparisonResult targetMonthCompare)
{
    return targetMonthCompare == ComparisonResult::orderedSame ? -6 : 14;
}

bool showsSummaryCardsRow(double carouselProgress, bool hasActiveAccount)
{
    return !(carouselProgress >= -0.5 && hasActiveAccount);
}

} // namespace DashboardHeaderRules

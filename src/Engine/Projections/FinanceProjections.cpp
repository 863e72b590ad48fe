/*
 * Gathers what a request reads of the movements, works out the card debts, lists the dated
 * occurrences of a month or a range, and picks those that wait for confirmation. A projection runs
 * indexMovements() or takes given maps, then buildCardDebts(), then projectMonth() for each month.
 * The kept part holds a month's placed entries between uses: forget() and insert() log the days
 * and movements they touch, and stampDays() reads and clears that log, so that an equal stamp
 * marks an unchanged day. Both find their place by binary search, so the entries must stay sorted
 * by date, then seq.
 */
#include "Engine/Projections/FinanceProjections.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "Engine/Cards/CardCycles.h"
#include "Engine/Cards/CardDebt.h"
#include "Engine/EngineAccounts.h"
#include "Engine/EngineMovements.h"
#include "Engine/EngineOccurrences.h"
#include "Engine/EngineDaySpans.h"
#include "Engine/EngineMovementGrouping.h"

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"

namespace {

bool isAccountType(const FinanceAccount* account, AccountType type)
{
    return account && account->type() == type;
}

} // namespace

// Fills the index from the kept state when it can, else in one pass over the list and a second for
// the parents. With `cardRowsOnly` the state is not asked, and when it answers false the full
// reading below takes over.
EngineState::MovementIndex FinanceProjections::indexMovements(const Env& env, const TransactionList& transactions, Date month,
    bool cardRowsOnly, const std::optional<DateRange>& candidateRange, MovementIndexState* state)
{
    MovementIndex index;
    if (state && !cardRowsOnly && indexFromState(env, *state, transactions, month, candidateRange, index))
        return index;
    const Date monthStart = env.startOfMonth(month);
    const Date nextMonthStart = env.cal.addingMonths(1, monthStart);
    const OneOffWindow monthWindow(monthStart, nextMonthStart);
    // As projectRange() picks its candidates.
    const OneOffWindow rangeWindow = candidateRange
        ? OneOffWindow(env.startOfMonth(candidateRange->lowerBound), env.cal.addingMonths(1, env.startOfMonth(candidateRange->upperBound)))
        : OneOffWindow(Date(), Date());
    // As EngineOccurrences::confirmedMap() and EngineMovements::referencedParentMap() read them.
    QSet<QUuid> named;
    EngineMovements::MovementGrouping grouping(transactions.size());
    for (FinanceTransaction* t : transactions) {
        if (t->parentTransactionID) {
            named.insert(*t->parentTransactionID);
            if (t->isConfirmedOccurrence) {
                // A confirmed occurrence is entered under its scheduled day and under the day it
                // was paid: scheduled on 5 March and paid on 8 March, it is found by either day.
                // Without a scheduled date only the second is entered.
                if (t->scheduledDate) {
                    const Date day = env.startOfDay(*t->scheduledDate);
                    index.confirmed.insert(*t->parentTransactionID, day, env.monthIndex(day));
                }
                const Date day = env.startOfDay(t->date);
                index.confirmed.insert(*t->parentTransactionID, day, env.monthIndex(day));
            }
        }
        // A series or a plan has occurrences away from its own date, so it is a candidate whatever
        // the window says; only one-offs are tested by date.
        const bool spread = t->isFixed || t->installments > 1;
        if (spread)
            index.spread.append(t);
        const Date date = t->date;
        if (spread || monthWindow.holds(date))
            index.monthCandidates.append(t);
        if (candidateRange && (spread || rangeWindow.holds(date)))
            index.rangeCandidates.append(t);
        grouping.note(t);
    }
    if (!named.isEmpty()) {
        index.parents.reserve(named.size());
        // A second pass is needed because a parent may stand before or after the movements that
        // name it. A movement that has a parent itself is not taken as one, and of several with
        // the same id the first in list order stays.
        for (FinanceTransaction* t : transactions)
            if (!t->parentTransactionID && named.contains(t->id) && !index.parents.contains(t->id))
                index.parents.insert(t->id, t);
    }
    index.grouped = grouping.finish(transactions, index.parents, cardRowsOnly);
    return index;
}

// Values every named card's debt at env.now, keyed by card id. The rows are grouped here only when
// the caller gives none; given rows must come from the same list and hold at least the cards'
// rows.
CardDebtMap FinanceProjections::buildCardDebts(const Env& env, const TransactionList& transactions, const ConfirmedOccurrenceMap& confirmed,
    const ParentMap& parents, const AccountMovements* grouped)
{
    const AccountMovements built = grouped ? AccountMovements {} : EngineMovements::groupByAccount(transactions, parents);
    const AccountMovements& movements = grouped ? *grouped : built;
    // Only a card's own movements can change its debt.
    CardDebtMap debts;
    for (FinanceAccount* card : movements.namedCards)
        debts.insert(card->id, CardDebt::creditCardDebtIn(env, card, movements.rowsOf(card->id), env.now, confirmed));
    return debts;
}

// Tells an income or expense held on a credit or cashback account, which a cash-basis list does
// not show. It reads the stored movement's own accounts, so an estimate or an occurrence without a
// movement answers false.
bool FinanceProjections::leavesCashList(const VirtualTransaction& v)
{
    if (v.isVariableEstimate || !v.originalTransaction)
        return false;
    const auto cardLike = [](const FinanceAccount* a) { return isAccountType(a, AccountType::credit) || isAccountType(a, AccountType::cashback); };
    const FinanceTransaction* o = v.originalTransaction;
    return (cardLike(o->account) || cardLike(o->destinationAccount)) && (v.type == TransactionType::income || v.type == TransactionType::expense);
}

// Tells a transfer from liquid money to a card. The occurrence's mock destination counts only when
// the movement's own destination is no card, and a missing source account is taken as liquid.
bool FinanceProjections::paysCardFromCash(const VirtualTransaction& v)
{
    if (v.type != TransactionType::transfer)
        return false;
    const FinanceTransaction* o = v.originalTransaction;
    const FinanceAccount* destination = o ? o->destinationAccount.get() : nullptr;
    const bool toCard = EngineAccounts::isCard(destination) || (!EngineAccounts::isCard(destination) && EngineAccounts::isCard(v.mockDestinationAccount));
    const FinanceAccount* source = o ? o->account.get() : nullptr;
    const bool liquid = !source || isAccountType(source, AccountType::debit) || isAccountType(source, AccountType::cash)
        || isAccountType(source, AccountType::digital);
    return toCard && liquid;
}

// The one test of what uses up a variable estimate, shared by adjustedVariableAmount() and
// sharesOf() so that both count the same movements. Series are left out even when category and
// type match.
bool FinanceProjections::countsTowardEstimate(const VirtualTransaction& v, const QUuid& category, TransactionType type)
{
    if (v.isVariableEstimate || v.type != type || !v.originalTransaction)
        return false;
    const TransactionCategory* own = v.originalTransaction->category;
    return own && own->id == category && !v.originalTransaction->isFixed;
}

// Finds or makes the kept month for this month and basis; cash and accrual are kept apart. A stamp
// other than the one it was kept under empties it, so the caller must look at `built` before
// reading its entries.
EngineState::KeptMonth& EngineState::KeptWalks::monthFor(double month, AccountingBasis basis, quint64 stamp)
{
    const bool accrual = basis == AccountingBasis::accrual;
    auto found = std::find_if(months.begin(), months.end(), [&](const KeptMonth& m) { return m.month == month && m.accrual == accrual; });
    if (found == months.end()) {
        months.emplace_back();
        // Looked up again because adding an element can invalidate the iterator.
        found = months.end() - 1;
        found->month = month;
        found->accrual = accrual;
    }
    if (found->stamp != stamp) {
        found->stamp = stamp;
        found->reset();
    }
    return *found;
}

// Empties what was placed but keeps the month, basis and stamp that monthFor() identifies it by.
// Setting allChanged makes the next stampDays() give every day a new stamp, as the logs of single
// changes are dropped here too.
void EngineState::KeptMonth::reset()
{
    built = false;
    entries.clear();
    dateOf.clear();
    pending.clear();
    cardDays.clear();
    entriesChanged();
    days = {};
    changedDates.clear();
    changedMovements.clear();
    allChanged = true;
}

// Records the statement and payment days the entries were placed with. A card already noted keeps
// its first values: overwriting them would hide from cardDaysMoved() a change made since. The card
// must not be null.
void EngineState::KeptMonth::noteCardDays(const FinanceAccount* card)
{
    if (std::none_of(cardDays.cbegin(), cardDays.cend(), [card](const CardDays& c) { return c.card == card; }))
        cardDays.push_back(CardDays { card, card->statementDay, card->paymentDay });
}

// Compares each noted card's days with those it has now. It reads the cards through their kept
// pointers, so they must still exist.
bool EngineState::KeptMonth::cardDaysMoved() const
{
    return std::any_of(cardDays.cbegin(), cardDays.cend(),
        [](const CardDays& c) { return c.card->statementDay != c.statementDay || c.card->paymentDay != c.paymentDay; });
}

// Gives the place and amount of each entry that counts toward an estimate, worked out once per
// category and type. The reference points into the kept shares: use it before anything changes the
// entries or asks for another key.
const std::vector<std::pair<quint64, double>>& EngineState::KeptMonth::sharesOf(const QUuid& category, TransactionType type)
{
    const std::pair<QUuid, int> key { category, int(type) };
    if (const auto known = estimateShares.constFind(key); known != estimateShares.cend())
        return *known;
    std::vector<std::pair<quint64, double>> shares;
    for (const KeptMonthEntry& e : entries)
        if (FinanceProjections::countsTowardEstimate(e.placed, category, type))
            shares.emplace_back(e.seq, e.placed.amount);
    // Entries are in date order; sorting by seq puts the amounts back in list order, so that a
    // floating-point sum adds them in the same sequence as a walk of the list.
    std::sort(shares.begin(), shares.end());
    return *estimateShares.insert(key, std::move(shares));
}

// Takes a changed movement out of the month and, when it still exists, queues it to be placed
// again. No `seq` means it was deleted: the pointer is then only compared or used as a key, and
// the test of `seq` must stay first in the condition below.
void EngineState::KeptMonth::forget(FinanceTransaction* movement, std::optional<quint64> seq)
{
    // The merged list is handed out as the list of the movements as they stand: it goes when
    // one it may hold changed (a deleted one is not read).
    if (merged
        && (!seq || movement->isFixed || movement->installments > 1 || movement->parentTransactionID
            || std::any_of(merged->others.cbegin(), merged->others.cend(),
                [movement](const VirtualTransaction& v) { return v.originalTransaction == movement; })))
        merged.reset();
    changedMovements.insert(movement);
    // The search uses the date the entry was placed at, not the movement's present one, which the
    // change may have moved. Several entries can share that date, so the loop walks them until it
    // meets the movement.
    if (const auto known = dateOf.constFind(movement); known != dateOf.cend()) {
        const double date = *known;
        dateOf.erase(known);
        const auto from = std::lower_bound(entries.begin(), entries.end(), date, [](const KeptMonthEntry& e, double d) { return e.date < d; });
        for (auto it = from; it != entries.end() && it->date == date; ++it)
            if (it->placed.originalTransaction == movement) {
                // Read before the erase destroys the entry. On the cash basis an entry that leaves
                // the cash list is not shown, and entriesChanged() is told so.
                const bool shown = accrual || !it->leavesCash;
                changedDates.push_back(it->placed.date);
                entries.erase(it);
                entriesChanged(shown);
                break;
            }
    }
    // The earlier request goes first, so a movement changed twice waits once, with its latest
    // place. Nothing is queued while the month is not built.
    std::erase_if(pending, [&](const auto& p) { return p.first == movement; });
    if (seq && built)
        pending.emplace_back(movement, *seq);
}

// Keeps the order by date, then seq: between entries of one date with seq 3 and 7, a new one with
// seq 5 goes in the middle. A movement has at most one entry here, since dateOf holds one date for
// it and forget() removes one entry.
void EngineState::KeptMonth::insert(KeptMonthEntry&& entry)
{
    const auto at = std::upper_bound(entries.begin(), entries.end(), entry,
        [](const KeptMonthEntry& a, const KeptMonthEntry& b) { return a.date < b.date || (a.date == b.date && a.seq < b.seq); });
    // The date, the day and `shown` are all taken before the entry is moved into the list below.
    dateOf.insert(entry.placed.originalTransaction, entry.date);
    changedDates.push_back(entry.placed.date);
    const bool shown = accrual || !entry.leavesCash;
    entries.insert(at, std::move(entry));
    entriesChanged(shown);
}

// Cuts the merged list into runs of one day and gives each a stamp. A day keeps its stamp only if
// no entry was placed on it or taken from it and its other entries are the same, in the same
// places; what was computed for a stamp then still holds.
void EngineState::KeptMonth::stampDays(const Calendar& calendar, Merged& made)
{
    // Shared by every month and atomic, since states may be used on different threads: a number is
    // never given twice. The first is 1, which leaves 0 for a run that is not kept.
    static std::atomic<quint64> lastStamp { 0 };
    EngineDaySpans::DayStart dayStart(calendar);
    const auto dayOf = [&](Date date) { return dayStart.of(date).timeIntervalSinceReferenceDate(); };
    QHash<double, quint64> known = allChanged ? QHash<double, quint64> {} : std::move(days.stamps);
    for (const Date date : changedDates)
        known.remove(dayOf(date));
    // The other entries of a day, from `from` on.
    struct Slice {
        qsizetype from = 0;
        qsizetype count = 0;
    };
    const auto slices = [&](const QList<VirtualTransaction>& others) {
        QHash<double, Slice> out;
        for (qsizetype k = 0; k < others.size(); ++k) {
            Slice& slice = out[dayOf(others[k].date)];
            // For days A, A, B, A the last one finds 0 + 2 instead of 3, so A gets -1. It stays at
            // -1, and the comparison below refuses it.
            if (slice.count == 0)
                slice.from = k;
            // A day met twice is not kept.
            slice.count = slice.from + slice.count == k ? slice.count + 1 : -1;
        }
        return out;
    };
    const QHash<double, Slice> before = slices(days.others);
    const QHash<double, Slice> now = slices(made.others);
    // Equal occurrences are not enough: they point at a record, and a field of it that the
    // comparison does not see may have changed.
    const auto untouched = [&](const QList<VirtualTransaction>& others, const Slice& slice) {
        return std::none_of(others.cbegin() + slice.from, others.cbegin() + slice.from + slice.count,
            [&](const VirtualTransaction& v) { return changedMovements.contains(v.originalTransaction); });
    };
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const auto other = now.constFind(it.key());
        const Slice a = *it;
        const bool same = a.count > 0 && other != now.cend() && other->count == a.count && untouched(days.others, a)
            && untouched(made.others, *other)
            && std::equal(days.others.cbegin() + a.from, days.others.cbegin() + a.from + a.count, made.others.cbegin() + other->from)
            && std::equal(days.otherSeqs.cbegin() + a.from, days.otherSeqs.cbegin() + a.from + a.count, made.otherSeqs.cbegin() + other->from);
        if (!same)
            known.remove(it.key());
    }
    // A day that had no other entries before and has some now was not met by the loop above, so
    // its stamp is dropped here.
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (!before.contains(it.key()))
            known.remove(it.key());
    made.days.clear();
    QHash<double, quint64> stamps;
    const QList<VirtualTransaction>& list = made.list;
    for (qsizetype k = 0; k < list.size();) {
        const double day = dayOf(list[k].date);
        qsizetype end = k + 1;
        while (end < list.size() && dayOf(list[end].date) == day)
            ++end;
        quint64 stamp = 0;
        // Only the first run of a day of finite date is kept.
        if (std::isfinite(day) && !stamps.contains(day)) {
            const auto found = known.constFind(day);
            // A day still in `known` passed every test and keeps its stamp; any other gets a
            // number not used before.
            stamp = found != known.cend() ? *found : ++lastStamp;
            stamps.insert(day, stamp);
        }
        made.days.push_back(DayBlock { day, k, end - k, stamp });
        k = end;
    }
    // These become the lists the next call compares with. The logs are cleared only now that the
    // stamps take them into account, so the next call sees just the later changes.
    days.others = made.others;
    days.otherSeqs = made.otherSeqs;
    days.stamps = std::move(stamps);
    changedDates.clear();
    changedMovements.clear();
    allChanged = false;
}

// Finds or makes the sums kept for a key. At most four keys are held: a fifth drops the one made
// first, even if it was used lately. Use the reference before asking for another key, which may
// move or remove it.
EngineState::KeptWalks::DaySums& EngineState::KeptWalks::daySumsFor(const DaySumsKey& key)
{
    const auto found = std::find_if(daySums.begin(), daySums.end(), [&](const auto& kept) { return kept.first == key; });
    if (found != daySums.end())
        return found->second;
    if (daySums.size() >= 4)
        daySums.erase(daySums.begin());
    return daySums.emplace_back(key, DaySums {}).second;
}

// Keeps the twelve months used last, the latest at the back: a known month is moved there, and a
// thirteenth drops the front one.
void EngineState::KeptWalks::notePlacedMonth(double month)
{
    const auto known = std::find(placedMonths.begin(), placedMonths.end(), month);
    if (known != placedMonths.end()) {
        std::rotate(known, known + 1, placedMonths.end());
        return;
    }
    if (placedMonths.size() >= 12) {
        const double dropped = placedMonths.front();
        placedMonths.erase(placedMonths.begin());
        // The dropped month goes from every movement's placements, and a movement left with none
        // loses its entry, so the table does not grow with the months visited.
        for (auto it = placements.begin(); it != placements.end();) {
            std::erase_if(*it, [&](const KeptPlacement& k) { return k.month == dropped; });
            it = it->empty() ? placements.erase(it) : std::next(it);
        }
        // Removes the month on both bases. A KeptMonth reference taken before this call may no
        // longer be valid.
        std::erase_if(months, [&](const KeptMonth& m) { return m.month == dropped; });
    }
    placedMonths.push_back(month);
}

QList<VirtualTransaction> FinanceProjections::generateProjections(const TransactionList& transactions, Date month,
    const QList<VariableRecurringExpense*>& variableExpenses, bool includeVariableEstimates, AccountingBasis basis,
    const ConfirmedOccurrenceMap* precalculatedConfirmed, const CardDebtMap* precalculatedDebts)
{
    const Env env = Env::make();
    // With neither map given, one pass yields the confirmed occurrences, the cards' rows and the
    // month's candidates. If either is given, only the missing one is computed, and projectMonth()
    // gets no candidates.
    if (!precalculatedConfirmed && !precalculatedDebts) {
        const MovementIndex index = indexMovements(env, transactions, month, true);
        const CardDebtMap debts = buildCardDebts(env, transactions, index.confirmed, index.parents, &index.grouped);
        return projectMonth(env, transactions, month, variableExpenses, includeVariableEstimates, basis, index.confirmed, debts,
            &index.monthCandidates, &index.grouped);
    }
    const ConfirmedOccurrenceMap confirmed = precalculatedConfirmed ? *precalculatedConfirmed : EngineOccurrences::confirmedMap(env, transactions);
    // The debts are built with the same confirmed map that the projection uses, so that both agree
    // on which occurrences are settled.
    const CardDebtMap debts = precalculatedDebts ? *precalculatedDebts : buildCardDebts(env, transactions, confirmed, EngineMovements::referencedParentMap(transactions));
    return projectMonth(env, transactions, month, variableExpenses, includeVariableEstimates, basis, confirmed, debts);
}

QList<VirtualTransaction> FinanceProjections::generateProjections(const TransactionList& transactions, const DateRange& dateRange,
    const QList<VariableRecurringExpense*>& variableExpenses, bool includeVariableEstimates, AccountingBasis basis)
{
    const Env env = Env::make();
    // One pass gives the confirmed occurrences, the series, the cards' rows and the range's candidates.
    const MovementIndex index = indexMovements(env, transactions, dateRange.lowerBound, true, dateRange);
    const CardDebtMap debts = buildCardDebts(env, transactions, index.confirmed, index.parents, &index.grouped);
    return projectRange(
        env, transactions, dateRange, variableExpenses, includeVariableEstimates, basis, index.confirmed, debts, &index.rangeCandidates,
        &index.grouped);
}

// Lists the one-offs, on the accrual basis, whose effective day comes before `before`. Those
// waiting for review are left out.
QList<VirtualTransaction> FinanceProjections::oneOffOccurrencesBefore(const TransactionList& oneOffs, Date before, const ConfirmedOccurrenceMap& confirmed)
{
    const Env env = Env::make();
    QList<VirtualTransaction> out;
    out.reserve(oneOffs.size());
    for (FinanceTransaction* t : oneOffs) {
        if (t->isFixed || t->installments > 1 || EngineMovements::waitsForReview(t))
            continue;
        const Date nominal = t->date;
        const Date effective = CardCycles::effectiveDateIn(env, t, nominal, AccountingBasis::accrual);
        const Date day = env.startOfDay(nominal);
        // The limit is tested on the effective day but the confirmation on the movement's own day:
        // one dated 28 March and effective on 5 April is left out for a limit of 1 April.
        if (!(env.startOfDay(effective) < before) || (confirmed.hasEntry(t->id) && confirmed.containsDay(t->id, day)))
            continue;
        out.append(VirtualTransaction(t, effective, std::nullopt, false, nominal));
    }
    return out;
}

// Projects each whole month the range touches, then cuts the result to the range's days. All
// months share one set of candidates, so given ones must cover every month from the first to the
// last.
QList<VirtualTransaction> FinanceProjections::projectRange(const Env& env, const TransactionList& transactions, const DateRange& dateRange,
    const QList<VariableRecurringExpense*>& variableExpenses, bool includeVariableEstimates, AccountingBasis basis,
    const ConfirmedOccurrenceMap& confirmed, const CardDebtMap& debts, const TransactionList* givenCandidates,
    const AccountMovements* grouped)
{
    // The months' lists are gathered first so that the result is allocated once.
    QList<QList<VirtualTransaction>> months;
    qsizetype total = 0;
    const Date last = env.startOfMonth(dateRange.upperBound);
    Date month = env.startOfMonth(dateRange.lowerBound);
    // Each month reads only the series, the purchases and the one-off movements near the range.
    TransactionList picked;
    if (!givenCandidates) {
        const OneOffWindow window(month, env.cal.addingMonths(1, last));
        for (FinanceTransaction* t : transactions)
            if (t->isFixed || t->installments > 1 || window.holds(t->date))
                picked.append(t);
    }
    const TransactionList& candidates = givenCandidates ? *givenCandidates : picked;
    // A range spans at most a few centuries; the bound guards a calendar that cannot advance.
    for (int guard = 0; month <= last && guard < 12 * 300; ++guard) {
        months.append(
            projectMonth(env, transactions, month, variableExpenses, includeVariableEstimates, basis, confirmed, debts, &candidates, grouped));
        total += months.last().size();
        const Date next = env.cal.addingMonths(1, month);
        if (!(next > month))
            break;
        month = next;
    }
    QList<VirtualTransaction> out;
    out.reserve(total);
    for (QList<VirtualTransaction>& list : months)
        for (VirtualTransaction& v : list) {
            // The start of the day is compared, so an occurrence at any hour of the upper bound's
            // day is kept. The lower bound must itself start a day for its own day to count.
            const Date day = env.startOfDay(v.date);
            if (day >= dateRange.lowerBound && day <= dateRange.upperBound)
                out.append(std::move(v));
        }
    return out;
}

// Gives what is left of the estimate after the month's matching movements, never below zero: of
// 200 with 150 spent, 50 remain; with 230 spent, 0. Without a category nothing can match, so the
// full estimate stands.
double FinanceProjections::adjustedVariableAmount(VariableRecurringExpense* item, const QList<VirtualTransaction>& realTransactions)
{
    const TransactionCategory* category = item->category;
    if (!category)
        return item->estimatedMonthlyAmount;
    const TransactionType type = item->movementType();
    double spent = 0;
    for (const VirtualTransaction& v : realTransactions)
        if (countsTowardEstimate(v, category->id, type))
            spent += v.amount;
    return std::max(0.0, item->estimatedMonthlyAmount - spent);
}

QList<VirtualTransaction> FinanceProjections::pendingConfirmations(const TransactionList& transactions, Date now, const Calendar& cal)
{
    // The range reaches into tomorrow, and on a month's last day into the next month;
    // dueConfirmations() then drops what is not yet due.
    const DateRange month { cal.startOfMonth(now), cal.addingDays(1, cal.startOfDay(now)) };
    const Env env = Env::make();
    QList<VirtualTransaction> out = earlierInstalmentsAwaiting(env, transactions, EngineOccurrences::confirmedMap(env, transactions));
    out.append(dueConfirmations(generateProjections(transactions, month, {}, false, AccountingBasis::accrual), now, cal));
    return out;
}

// Finds the earliest instalment from before this month that still waits, then projects from its
// month once for all plans. When none waits, nothing is projected. `spread`, when given, must hold
// every plan of the list.
QList<VirtualTransaction> FinanceProjections::earlierInstalmentsAwaiting(
    const Env& env, const TransactionList& transactions, const ConfirmedOccurrenceMap& confirmed, const TransactionList* spread)
{
    const Date monthStart = env.startOfMonth(env.now);
    // The earliest instalment still waiting: the projection starts at its month.
    std::optional<Date> earliest;
    for (FinanceTransaction* t : spread ? *spread : transactions) {
        // The limit moves back with each find, so later plans are read only if they can start
        // earlier. This relies on no instalment falling before its plan's own date.
        if (t->isFixed || t->installments < 2 || t->isConfirmedOccurrence || !(t->date < (earliest ? *earliest : monthStart)))
            continue;
        const std::vector<std::optional<Date>>& dates = env.instalmentDates(t);
        const double each = t->installmentAmount();
        // For 1200 in 12 instalments of 100 with 300 advanced, the loop stops at i = 9, where 900
        // + 300 reaches the total: the last three are covered.
        const double advanced = t->advancedPaymentsTotal.value_or(0);
        for (qint64 i = 0; i < t->installments; ++i) {
            const std::optional<Date>& d = dates[size_t(i)];
            // Advance payments cover the rest; the later ones cannot start the projection earlier.
            if (t->totalAmount <= double(i) * each + advanced || (d && !(*d < (earliest ? *earliest : monthStart))))
                break;
            // An instalment without a date is passed over without ending the search. The first one
            // found waiting ends it for this plan, as the later ones cannot be earlier.
            if (d && EngineOccurrences::instalmentStanding(env, t, *d, confirmed) == EngineOccurrences::InstalmentStanding::awaitingConfirmation) {
                earliest = *d;
                break;
            }
        }
    }
    if (!earliest)
        return {};
    QList<VirtualTransaction> out;
    // The projection also covers the current month, because projectRange() includes the upper
    // bound's day; the date test removes it. Requiring an instalment number leaves out waiting
    // series.
    for (const VirtualTransaction& v : generateProjections(transactions, DateRange { env.startOfMonth(*earliest), monthStart }, {}, false, AccountingBasis::accrual))
        if (v.isPendingConfirmation && v.originalTransaction && v.currentInstallment && v.date < monthStart)
            out.append(v);
    std::stable_sort(out.begin(), out.end(), [](const VirtualTransaction& a, const VirtualTransaction& b) { return a.date < b.date; });
    return out;
}

// Picks from a month's occurrences those awaiting confirmation, from the month's start to the end
// of today. At 09:00 on 14 March, one dated 22:00 that day is taken and one at 00:00 on the 15th
// is not.
QList<VirtualTransaction> FinanceProjections::dueConfirmations(const QList<VirtualTransaction>& monthOccurrences, Date now, const Calendar& cal)
{
    // Both bounds start a day: an occurrence's day lies between them when its instant does.
    const Date monthStart = cal.startOfMonth(now);
    const Date tomorrow = cal.addingDays(1, cal.startOfDay(now));
    QList<VirtualTransaction> out;
    for (const VirtualTransaction& occurrence : monthOccurrences) {
        if (occurrence.isPendingConfirmation && occurrence.originalTransaction && !occurrence.id.startsWith(QLatin1String("budget-"))
            && occurrence.date < tomorrow && !(occurrence.date < monthStart))
            out.append(occurrence);
    }
    // A month's list comes sorted by date: then so is what is taken of it.
    const auto earlier = [](const VirtualTransaction& a, const VirtualTransaction& b) { return a.date < b.date; };
    // The check spares a sort in the usual case; when one is needed, it keeps occurrences of the
    // same instant in the order given.
    if (!std::is_sorted(out.cbegin(), out.cend(), earlier))
        std::stable_sort(out.begin(), out.end(), earlier);
    return out;
}

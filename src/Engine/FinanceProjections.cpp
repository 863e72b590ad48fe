/*
 * Turns stored movements into the dated entries of a month or a range: one-off movements,
 * occurrences of series, instalments and variable estimates. generateProjections() gathers the
 * confirmed occurrences and the cards' debts, then hands them to projectMonth(), which
 * projectRange() repeats month by month before trimming by day. When the grouping carries kept
 * state, projectMonth() reuses earlier placements and a sorted list of the month's one-offs.
 * Stamps tell when that state no longer applies, and forget() and insert() correct the list when
 * single movements change.
 */
#include "Engine/FinanceManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "Engine/EngineAccounts.h"
#include "Engine/EngineDaySpans.h"
#include "Engine/EngineMovementGrouping.h"

#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"

namespace {

// False for a null account, so an unset side of a movement can be passed as it is.
bool isAccountType(const FinanceAccount* account, AccountType type)
{
    return account && account->type() == type;
}

} // namespace

// Gathers in one pass the confirmed occurrences, the candidates of the month and of the range if
// one is given, and the rows by account. Parents need a second pass, because a child can stand
// before its parent in the list.
FinanceManager::MovementIndex FinanceManager::indexMovements(const Env& env, const TransactionList& transactions, Date month,
    bool cardRowsOnly, const std::optional<DateRange>& candidateRange, MovementIndexState* state) const
{
    MovementIndex index;
    // When the kept state cannot answer, the full pass below does the work.
    if (state && !cardRowsOnly && indexFromState(env, *state, transactions, month, candidateRange, index))
        return index;
    const Date monthStart = env.startOfMonth(month);
    const Date nextMonthStart = env.cal.addingMonths(1, monthStart);
    const OneOffWindow monthWindow(monthStart, nextMonthStart);
    // As projectRange() picks its candidates.
    const OneOffWindow rangeWindow = candidateRange
        ? OneOffWindow(env.startOfMonth(candidateRange->lowerBound), env.cal.addingMonths(1, env.startOfMonth(candidateRange->upperBound)))
        : OneOffWindow(Date(), Date());
    // As confirmedMap() and referencedParentMap() read them.
    QSet<QUuid> named;
    MovementGrouping grouping(transactions.size());
    for (FinanceTransaction* t : transactions) {
        if (t->parentTransactionID) {
            named.insert(*t->parentTransactionID);
            if (t->isConfirmedOccurrence) {
                // A confirmed child covers two days of its parent: the scheduled one and the one
                // it was made on. A rent scheduled for the 1st and paid on the 3rd marks both, so
                // neither is placed again.
                if (t->scheduledDate) {
                    const Date day = env.startOfDay(*t->scheduledDate);
                    index.confirmed.insert(*t->parentTransactionID, day, env.monthIndex(day));
                }
                const Date day = env.startOfDay(t->date);
                index.confirmed.insert(*t->parentTransactionID, day, env.monthIndex(day));
            }
        }
        // Series and instalment plans are candidates however old they are, because their entries
        // fall far from their own date. A one-off must be dated inside the window.
        const bool spread = t->isFixed || t->installments > 1;
        const Date date = t->date;
        if (spread || monthWindow.holds(date))
            index.monthCandidates.append(t);
        if (candidateRange && (spread || rangeWindow.holds(date)))
            index.rangeCandidates.append(t);
        grouping.note(t);
    }
    // Only movements that a child names, and that have no parent themselves, are taken. If an id
    // appears twice, the first one in the list stays.
    if (!named.isEmpty()) {
        index.parents.reserve(named.size());
        for (FinanceTransaction* t : transactions)
            if (!t->parentTransactionID && named.contains(t->id) && !index.parents.contains(t->id))
                index.parents.insert(t->id, t);
    }
    // Reads the parents, so it has to come after they are complete.
    index.grouped = grouping.finish(transactions, index.parents, cardRowsOnly);
    return index;
}

// Works out what each named card owes at env.now. A card whose debt is zero still gets an entry,
// and that differs from having none: in projectMonth() a zero lets no pending instalment of the
// current debt through, while a missing entry sets no limit.
CardDebtMap FinanceManager::buildCardDebts(const Env& env, const TransactionList& transactions, const ConfirmedOccurrenceMap& confirmed,
    const ParentMap& parents, const AccountMovements* grouped) const
{
    const AccountMovements built = grouped ? AccountMovements {} : groupByAccount(transactions, parents);
    const AccountMovements& movements = grouped ? *grouped : built;
    // Only a card's own movements can change its debt.
    CardDebtMap debts;
    for (FinanceAccount* card : movements.namedCards)
        debts.insert(card->id, creditCardDebtIn(env, card, movements.rowsOf(card->id), env.now, confirmed));
    return debts;
}

// Lists the month's entries sorted by date. `debts` comes by value because placing instalments
// uses it up. `candidates` may hold more than the month needs, since each placement tests its own
// date. The order of the steps matters: entries are placed, estimates are worked out from them,
// and only then does the cash basis drop what it does not show.
QList<VirtualTransaction> FinanceManager::projectMonth(const Env& env, const TransactionList& transactions, Date month,
    const QList<VariableRecurringExpense*>& variableExpenses, bool includeVariableEstimates, AccountingBasis basis,
    const ConfirmedOccurrenceMap& confirmed, CardDebtMap debts, const TransactionList* candidates, const AccountMovements* grouped,
    const std::vector<quint64>* candidateSeqs, MonthOthers others) const
{
    const Date monthStart = env.startOfMonth(month);
    const Date nextMonthStart = env.cal.addingMonths(1, monthStart);
    const int target = env.monthIndex(monthStart);
    // Half-open: an entry at the first instant of the next month belongs to that month.
    const auto inTarget = [&](Date d) { return monthStart <= d && d < nextMonthStart; };
    const OneOffWindow near(monthStart, nextMonthStart);
    const Date tomorrow = env.cal.addingDays(1, env.today);
    // A card's movements: those naming it as their own origin or destination, in list order.
    // The grouping's rows of the card hold them and, besides, occurrences that name it only
    // through their series; every reader below tests the movement's own accounts.
    std::optional<QHash<QUuid, TransactionList>> byCard;
    // Built at first use, since a given grouping makes it needless. A card without movements gets
    // an empty list stored, so that there is something to return a reference to.
    const auto cardMovements = [&](const FinanceAccount* card) -> const TransactionList& {
        if (!byCard)
            byCard = directTransactionsByAccount(transactions);
        if (const auto known = byCard->constFind(card->id); known != byCard->cend())
            return *known;
        return *byCard->insert(card->id, {});
    };
    const auto paidOff = [&](const FinanceTransaction* purchase, const FinanceAccount* card) {
        return grouped ? purchasePaidOff(purchase, card, grouped->rowsOf(card->id)) : purchasePaidOff(purchase, card, cardMovements(card));
    };
    // Card id -> purchase id -> paid off; kept between requests with the card's rows when they are.
    QHash<QUuid, QHash<QUuid, bool>> ownPaidOff;
    QHash<QUuid, QHash<QUuid, bool>>& paidOffMemo = grouped && grouped->kept ? grouped->kept->paidOff : ownPaidOff;
    QList<VirtualTransaction> result;

    // The pending instalments of a card's purchases from the first onwards: the amount each
    // still bills, or empty when it does not wait (before the cut-over, confirmed, paid in advance).
    const auto pendingInstallment = [&](const FinanceTransaction* t, qint64 k) -> std::optional<std::pair<Date, double>> {
        const double each = t->installmentAmount();
        // Advance payments shorten the plan from its end. With 12 instalments of 100 and 150 paid
        // ahead, k = 10 has 1000 + 150 before it and still bills 50; k = 11 has 1250 before it,
        // more than the total of 1200, and bills nothing.
        const double paidBefore = double(k) * each + t->advancedPaymentsTotal.value_or(0);
        if (t->totalAmount <= paidBefore)
            return std::nullopt;
        // The first instalment keeps the stored date. Later ones are counted from the purchase and
        // not from the instalment before.
        const std::optional<Date> nominal = k == 0 ? std::optional<Date>(t->date) : EngineCalendar::addingMonths(env.cal, k, t->date);
        if (!nominal || *nominal < env.cutover)
            return std::nullopt;
        // A plan bills once a month, so a confirmation on another day of the same month covers the
        // instalment too.
        if (const ConfirmedOccurrenceMap::Entry* entry = confirmed.entry(t->id)) {
            const Date day = env.startOfDay(*nominal);
            if (entry->days.contains(day.timeIntervalSinceReferenceDate()) || entry->months.contains(env.monthIndex(day)))
                return std::nullopt;
        }
        return std::make_pair(*nominal, std::min(each, t->totalAmount - paidBefore));
    };
    // The card debt of now holds the purchases dated up to the end of this month and those
    // that count at once; a later purchase owes nothing yet, so no payment can have gone ahead
    // of it and no debt limits it.
    const Date debtEnd = env.cal.addingMonths(1, env.startOfMonth(env.now));
    const auto inCurrentDebt = [&](const FinanceTransaction* t) { return t->date < debtEnd || t->countImmediately.value_or(false); };
    // On the accrual basis a card's payments beyond what is owed of its purchases made so far
    // settle the earliest of their pending instalments first, as the next statement does: what
    // is left of that advance for this month's instalments, per card.
    QHash<QUuid, double> advances;
    // Worked out once per card and returned by reference, so that each instalment placed takes its
    // share from what the earlier ones left.
    const auto advanceFor = [&](FinanceAccount* card) -> double& {
        auto found = advances.find(card->id);
        if (found != advances.end())
            return *found;
        double pending = 0;
        double earlier = 0;
        // Weighs only the instalment purchases charged to this card that its current debt counts,
        // so that the sum can be compared with that debt.
        const auto addPending = [&](const FinanceTransaction* t) {
            if (t->isFixed || t->installments <= 1 || t->type() != TransactionType::expense || !EngineAccounts::sameAccount(t->account, card)
                || !inCurrentDebt(t) || paidOff(t, card))
                return;
            for (qint64 k = 0; k < t->installments; ++k) {
                if (const auto due = pendingInstallment(t, k)) {
                    pending += due->second;
                    if (due->first < monthStart)
                        earlier += due->second;
                }
            }
        };
        if (grouped) {
            // Only a plan can add: one-off rows are passed over unread.
            for (const MovementRow& row : grouped->rowsOf(card->id))
                if (!row.oneOff)
                    addPending(row.transaction);
        } else {
            for (const FinanceTransaction* t : cardMovements(card))
                addPending(t);
        }
        // With 500 pending and 300 owed, 200 was paid ahead; if 120 of the pending falls before
        // this month, 80 is left for it. A card without a known debt falls back to `pending`
        // itself, which makes the advance zero.
        const double advance = std::max(0.0, pending - debts.value(card->id, pending));
        return *advances.insert(card->id, std::max(0.0, advance - earlier));
    };

    // Places instalment k of a plan, or a one-off movement when `number` is empty, if it falls in
    // the month and is not already covered. A one-off skips the steps on advance and debt.
    const auto placeInstallment = [&](FinanceTransaction* t, qint64 k, std::optional<int> number) {
        const double each = t->installmentAmount();
        const double paidBefore = double(k) * each + t->advancedPaymentsTotal.value_or(0);
        if (number && t->totalAmount <= paidBefore)
            return;
        std::optional<Date> nominal = k == 0 ? std::optional<Date>(t->date) : EngineCalendar::addingMonths(env.cal, k, t->date);
        if (!nominal)
            return;
        // Movements far from the month are skipped unread.
        if (!near.holds(*nominal))
            return;
        // Two dates are at work: the nominal one is matched against confirmations, the cut-over
        // and today, while the effective one decides in which month the entry shows.
        const Date effective = effectiveDateIn(env, t, *nominal, basis);
        if (!inTarget(effective))
            return;
        // A one-off is matched by its day alone. A plan is matched by month as well, so an
        // instalment confirmed a few days early or late is not listed a second time.
        if (const ConfirmedOccurrenceMap::Entry* entry = confirmed.entry(t->id)) {
            const Date day = env.startOfDay(*nominal);
            if (entry->days.contains(day.timeIntervalSinceReferenceDate())
                || (t->installments > 1 && entry->months.contains(env.monthIndex(day))))
                return;
        }
        // Only instalments from the cut-over on wait for a confirmation; a one-off has already
        // happened or stands for itself.
        const bool oneOff = !t->isFixed && t->installments <= 1;
        const bool pending = !oneOff && *nominal >= env.cutover;
        // When both sides are credit cards, the origin is the one whose debt counts.
        FinanceAccount* card = isAccountType(t->account, AccountType::credit) ? t->account.get()
            : isAccountType(t->destinationAccount, AccountType::credit)       ? t->destinationAccount.get()
                                                                       : nullptr;
        if (pending && card) {
            QHash<QUuid, bool>& cardMemo = paidOffMemo[card->id];
            auto memo = cardMemo.constFind(t->id);
            if (memo == cardMemo.cend()) {
                // The test reads only the card's own movements; they are gathered once.
                memo = cardMemo.insert(t->id, t->type() == TransactionType::expense && paidOff(t, card));
            }
            if (*memo)
                return;
        }
        VirtualTransaction value(t, effective, number, pending, *nominal);
        if (number) {
            double amount = std::min(each, t->totalAmount - paidBefore);
            const bool owedNow = inCurrentDebt(t);
            // The advance is used up in the order instalments are placed. With 150 left, a first
            // instalment of 100 disappears and a second of 100 is listed as 50, with the other 50
            // noted in settledInAdvance.
            if (basis == AccountingBasis::accrual && pending && card && owedNow && t->type() == TransactionType::expense
                && EngineAccounts::sameAccount(t->account, card) && debts.contains(card->id)) {
                double& advance = advanceFor(card);
                const double covered = std::min(advance, amount);
                advance -= covered;
                amount -= covered;
                if (amount <= 0.001)
                    return;
                value.settledInAdvance = covered;
            }
            // The instalments of a card together ask for no more than its debt, so each one placed
            // lowers what is left for the next. The 0.001 absorbs rounding left by the
            // subtractions.
            if (pending && card && owedNow && debts.contains(card->id)) {
                double& remaining = debts[card->id];
                if (remaining <= 0.001)
                    return;
                // With 60 of debt left, an instalment of 100 dated today or earlier is left out
                // whole, while one dated later is listed as 60.
                if (*nominal < tomorrow && remaining < amount)
                    return;
                amount = std::min(remaining, amount);
                remaining -= amount;
            }
            value.amount = amount;
            value.isPendingConfirmation = pending;
        }
        result.append(std::move(value));
    };

    // Places one candidate day of a series unless a rule excludes it. The start day counts and the
    // end day does not: a series that ends on the 10th has no occurrence on the 10th.
    const auto placeSeries = [&](FinanceTransaction* s, Date d, bool monthGranular) {
        // Every test only filters: the one that rejects most candidate days comes first.
        const Date effective = effectiveDateIn(env, s, d, basis);
        if (!inTarget(effective))
            return;
        const Date day = env.startOfDay(d);
        if (day < env.startOfDay(s->date))
            return;
        if (s->endDate && day >= env.startOfDay(*s->endDate))
            return;
        if (s->hiddenDates && !s->hiddenDates->isEmpty() && s->hiddenDates->contains(env.cal.dayKey(d)))
            return;
        // With a month-granular frequency one confirmation settles the whole month. Other
        // frequencies can have several occurrences in a month, so there the day itself must match.
        if (confirmed.hasEntry(s->id)
            && (confirmed.containsDay(s->id, day) || (monthGranular && confirmed.containsMonth(s->id, env.monthIndex(day)))))
            return;
        VirtualTransaction value(s, effective, std::nullopt, day >= env.cutover, d);
        value.amount = s->totalAmount;
        result.append(std::move(value));
    };

    // On the cash basis a card's own one-off income or expense leaves the list at the end (the
    // filter below); before that only a variable estimate of its category and type reads it.
    QList<std::pair<QUuid, TransactionType>> estimated;
    if (includeVariableEstimates)
        for (const VariableRecurringExpense* item : variableExpenses)
            if (item->category)
                estimated.append({ item->category->id, item->movementType() });
    const auto readByEstimates = [&](const FinanceTransaction* t) {
        const TransactionCategory* own = t->category;
        if (!own)
            return false;
        const TransactionType type = t->type();
        return std::any_of(estimated.cbegin(), estimated.cend(), [&](const auto& e) { return e.first == own->id && e.second == type; });
    };

    // A series' occurrences that can fall in the month, placed on their own dates; the month is
    // `distance` months after the series' own.
    const auto placeOccurrences = [&](FinanceTransaction* t, int distance) {
        const RecurrenceFrequency frequency = t->recurrenceFrequency();
        const bool monthGranular = isMonthGranular(frequency);
        const RecurrenceInterval step = frequency.interval();
        if (step.kind == RecurrenceInterval::Kind::months) {
            // At least 1, so that a step of zero does not divide by zero below.
            const qint64 n = std::max<qint64>(1, step.value);
            // A series every 3 months from January falls in July, as 6 % 3 is 0, and not in
            // August, where 7 % 3 is 1. A negative distance means the month lies before the
            // series.
            if (distance >= 0 && distance % n == 0)
                if (const auto c = EngineCalendar::addingMonths(env.cal, distance, t->date))
                    placeSeries(t, *c, monthGranular);
        } else if (step.kind == RecurrenceInterval::Kind::semiMonthly) {
            // Twice a month means the 15th and the last day, found as the day before the first of
            // the next month. The day of the series' own date plays no part.
            const auto parts = env.cal.components(monthStart);
            if (const auto c = env.cal.date(*parts.year, *parts.month, 15))
                placeSeries(t, *c, monthGranular);
            if (const auto first = env.cal.date(*parts.year, *parts.month, 1))
                placeSeries(t, env.cal.addingDays(-1, env.cal.addingMonths(1, *first)), monthGranular);
        } else {
            // A step of at least one day keeps the division valid and makes the walk below move
            // forward.
            const qint64 n = std::max<qint64>(1, step.value);
            Date cursor = t->date;
            const int gap = env.cal.daysBetween(t->date, monthStart);
            // Jumps near the month instead of walking from the start, then goes one step back as a
            // margin. With a step of 14 and a gap of 45 it goes 42 days forward and 14 back, so
            // the walk begins 28 days after the series' date. placeSeries() drops what falls
            // outside the month.
            if (n < gap) {
                if (const auto forward = EngineCalendar::addingDays(env.cal, (gap / n) * n, cursor))
                    cursor = *forward;
                if (const auto back = EngineCalendar::addingDays(env.cal, -n, cursor))
                    cursor = *back;
            }
            while (cursor < nextMonthStart) {
                placeSeries(t, cursor, monthGranular);
                const auto next = EngineCalendar::addingDays(env.cal, n, cursor);
                if (!next)
                    break;
                cursor = *next;
            }
        }
    };

    // A one-off movement or a series placed on its own dates places the same entries in this
    // month while it, the calendar and the confirmed occurrences stay as they were: what it
    // placed is kept with the rows.
    KeptWalks* kept = grouped ? grouped->kept : nullptr;
    const quint64 stamp = kept ? kept->stampFor(confirmed) : 0;
    const double keptMonth = monthStart.timeIntervalSinceReferenceDate();
    // Runs `place`, or repeats what it gave before under the same stamp and month. Instalment
    // plans do not go through here: their amounts depend on the debt and advance that earlier
    // instalments used up, so an old answer could be wrong.
    const auto placeKept = [&](FinanceTransaction* t, bool keepsDates, const auto& place) {
        if (stamp == 0 || !keepsDates) {
            place();
            return;
        }
        // `place` adds nothing to `placements`, so this reference stays valid while it runs.
        std::vector<KeptPlacement>& known = kept->placements[t];
        for (const KeptPlacement& k : known)
            if (k.stamp == stamp && k.month == keptMonth) {
                result.append(k.placed);
                return;
            }
        // What was placed is whatever `result` gained from here on. Gaining nothing is remembered
        // too, which spares the tests next time.
        const qsizetype from = result.size();
        place();
        // Placements of another stamp answer no more.
        std::erase_if(known, [&](const KeptPlacement& k) { return k.stamp != stamp; });
        known.push_back(KeptPlacement { stamp, keptMonth, result.mid(from) });
    };
    // Has to come before monthFor(): it may remove the lists of an old month, and a pointer into
    // `months` taken earlier could then dangle.
    if (stamp != 0)
        kept->notePlacedMonth(keptMonth);
    // With the candidates' places, the entries of the one-offs come from the month's kept list;
    // `result` holds the others, `placedSeqs` their places.
    KeptMonth* monthList = stamp != 0 && candidates && candidateSeqs && candidateSeqs->size() == size_t(candidates->size())
        ? &kept->monthFor(keptMonth, basis, stamp)
        : nullptr;
    // Some entries were placed by the cards' statement and payment days. Once one of those days
    // differs from the noted value, the whole list is built again.
    if (monthList && monthList->cardDaysMoved())
        monthList->reset();
    // Most candidates place one entry at most: the list grows once or not at all.
    if (candidates && !monthList)
        result.reserve(candidates->size());
    std::vector<quint64> placedSeqs;
    std::vector<KeptMonthEntry> built;
    const auto underReview = [](const FinanceTransaction* t) {
        return t->needsAccountReview.value_or(false) || t->needsCategoryReview.value_or(false);
    };
    // Places a one-off movement on its own date into the month's list at `seq`.
    const auto placeInList = [&](FinanceTransaction* t, quint64 seq, std::vector<KeptMonthEntry>& into) {
        // `result` serves as scratch space here: the new entries are moved out and the tail is cut
        // off, so the entries already in it keep their positions.
        const qsizetype from = result.size();
        // A placement on a card's payment day is not kept per movement: it reads the card's days.
        const bool keepsDates = keepsItsDates(t, basis);
        if (!keepsDates)
            monthList->noteCardDays(t->account);
        placeKept(t, keepsDates, [&] { placeInstallment(t, 0, std::nullopt); });
        for (qsizetype k = from; k < result.size(); ++k)
            into.push_back(KeptMonthEntry { result[k].date.timeIntervalSinceReferenceDate(), seq, std::move(result[k]) });
        result.erase(result.begin() + from, result.end());
    };

    // With the month's list built, only the candidates it does not place are read.
    const bool othersOnly = monthList && monthList->built && others.movements && others.seqs
        && others.seqs->size() == size_t(others.movements->size());
    // `placing` and `placingSeqs` must come from the same source, because the loop pairs them by
    // position.
    const TransactionList& placing = othersOnly ? *others.movements : candidates ? *candidates : transactions;
    const std::vector<quint64>* placingSeqs = othersOnly ? others.seqs : candidateSeqs;
    for (qsizetype i = 0; i < placing.size(); ++i) {
        FinanceTransaction* t = placing[i];
        // Entries get their sequence number one turn late. If movement i - 1 made `result` grow
        // from 3 to 5, positions 3 and 4 receive its number here; the last movement's entries are
        // numbered after the loop.
        if (monthList) {
            // Whatever this movement places carries its place.
            if (i > 0)
                placedSeqs.resize(size_t(result.size()), (*placingSeqs)[size_t(i - 1)]);
            if (!t->isFixed && t->installments <= 1) {
                // A list already built holds the one-offs, and later changes to them arrive
                // through `pending`.
                if (!monthList->built && !underReview(t))
                    placeInList(t, (*placingSeqs)[size_t(i)], built);
                continue;
            }
        }
        if (underReview(t))
            continue;
        const bool keepsDates = keepsItsDates(t, basis);
        if (!t->isFixed && t->installments <= 1) {
            if (basis == AccountingBasis::cash && !keepsDates && !readByEstimates(t))
                continue;
            placeKept(t, keepsDates, [&] { placeInstallment(t, 0, std::nullopt); });
            continue;
        }
        // A step of k months from the movement's date lies in the month k months after its own,
        // so a movement placed on its own dates can fall in the target month only at k = distance:
        // the neighbouring steps, there for a card's statement, need not be formed.
        const int reach = keepsDates ? 0 : 2;
        if (!t->isFixed) {
            const int distance = target - env.monthIndex(t->date);
            // For a purchase made in March and a target of May the distance is 2, so k = 2 and the
            // entry is number 3. With a reach of 2, k runs from 0 to 4, because a card's days can
            // move an instalment into another month; the effective date then decides.
            for (int offset = -reach; offset <= reach; ++offset) {
                const qint64 k = qint64(distance) + offset;
                if (k >= 0 && k < t->installments)
                    placeInstallment(t, k, int(k + 1));
            }
            continue;
        }
        // A card's own series of income or expense leaves the cash basis' list below, and no
        // estimate reads a series: nothing of it is placed.
        if (!keepsDates && basis == AccountingBasis::cash)
            continue;
        placeKept(t, keepsDates, [&] { placeOccurrences(t, target - env.monthIndex(t->date)); });
    }
    if (monthList) {
        if (!placing.isEmpty())
            placedSeqs.resize(size_t(result.size()), placingSeqs->back());
        if (!monthList->built) {
            // Placed in list order: ordered by date and place, ties kept.
            std::stable_sort(built.begin(), built.end(), [](const KeptMonthEntry& a, const KeptMonthEntry& b) { return a.date < b.date; });
            monthList->entries = std::move(built);
            monthList->entriesChanged();
            // Lets forget() find a movement's entry through its date instead of reading the whole
            // list.
            for (const KeptMonthEntry& e : monthList->entries)
                monthList->dateOf.insert(e.placed.originalTransaction, e.date);
            monthList->built = true;
        } else {
            // Places the movements queued by forget() since the last projection. Their old entries
            // are gone by then, so inserting does not double them. Equal pairs are dropped because
            // placing one twice would.
            std::vector<std::pair<FinanceTransaction*, quint64>> changed = std::move(monthList->pending);
            monthList->pending.clear();
            std::sort(changed.begin(), changed.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
            changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
            for (const auto& [t, seq] : changed) {
                // A queued movement may have become a series or a plan, which the candidates loop
                // places, or be under review, which keeps it out of the list.
                if (t->isFixed || t->installments > 1 || underReview(t))
                    continue;
                std::vector<KeptMonthEntry> placed;
                placeInList(t, seq, placed);
                for (KeptMonthEntry& e : placed)
                    monthList->insert(std::move(e));
            }
        }
    }

    // A variable estimate of the month: what is left of it once its category and type spent, summed in list order.
    const auto estimateInMonth = [&](const VariableRecurringExpense* item) -> std::optional<double> {
        // Without a kept list or a category there is no answer here, and the caller turns to
        // adjustedVariableAmount().
        if (!monthList || !item->category)
            return std::nullopt;
        const QUuid category = item->category->id;
        const TransactionType type = item->movementType();
        const std::vector<std::pair<quint64, double>>& ofList = monthList->sharesOf(category, type);
        double spent = 0;
        auto next = ofList.cbegin();
        // Amounts from both sources are added in movement order. Floating-point sums depend on the
        // order, and this one should equal the sum made without a kept list.
        for (qsizetype k = 0; k < result.size(); ++k) {
            if (!countsTowardEstimate(result[k], category, type))
                continue;
            // With kept shares at 4 and 9 and an entry of `result` at 7, the amounts are added in
            // the order 4, 7, 9.
            for (; next != ofList.cend() && next->first < placedSeqs[size_t(k)]; ++next)
                spent += next->second;
            spent += result[k].amount;
        }
        for (; next != ofList.cend(); ++next)
            spent += next->second;
        return std::max(0.0, item->estimatedMonthlyAmount - spent);
    };

    // Must run before the cash basis drops the cards' own entries: a purchase by card uses up its
    // category's estimate even when the list does not show it.
    if (includeVariableEstimates) {
        const QString key = env.cal.monthKey(month);
        for (VariableRecurringExpense* item : variableExpenses) {
            // Start and end are compared by month and both months are included, so an item that
            // starts on the 20th counts for that whole month.
            if (item->startDate && monthStart < env.startOfMonth(*item->startDate))
                continue;
            if (item->endDate && monthStart > env.startOfMonth(*item->endDate))
                continue;
            if (item->hiddenMonths && item->hiddenMonths->contains(key))
                continue;
            const std::optional<double> inList = estimateInMonth(item);
            const double amount = inList ? *inList : adjustedVariableAmount(item, result, month, transactions);
            // Written as a negation so that a NaN is skipped along with zero.
            if (!(amount > 0))
                continue;
            // The forecast takes the day and time of the item's start, limited to the length of
            // the month: a start on the 31st gives the 30th in April. An item without a start date
            // falls on the first of the month.
            Date forecast = monthStart;
            if (item->startDate) {
                const auto startParts = env.cal.components(*item->startDate);
                const auto monthParts = env.cal.components(monthStart);
                const int length = env.cal.daysInMonth(*monthParts.year, *monthParts.month);
                forecast = env.cal
                               .date(*monthParts.year, *monthParts.month, std::min(*startParts.day, length > 0 ? length : 30),
                                   *startParts.hour, *startParts.minute, 0)
                               .value_or(monthStart);
            }
            result.append(VirtualTransaction(item, amount, forecast));
            // The highest number puts an estimate behind the other entries of the same instant,
            // and the push keeps `placedSeqs` as long as `result`.
            if (monthList)
                placedSeqs.push_back(std::numeric_limits<quint64>::max());
        }
    }

    // On the cash basis a card's own income or expense leaves the list.
    const auto leaves = [&](const VirtualTransaction& v) { return basis == AccountingBasis::cash && leavesCashList(v); };
    if (!monthList) {
        if (basis == AccountingBasis::cash)
            result.removeIf(leaves);
        sortByDate(result);
        return result;
    }
    // The others by date, place and order placed, merged with the month's kept list.
    std::vector<std::pair<double, qsizetype>> order;
    order.reserve(size_t(result.size()));
    // Positions are sorted in place of the entries, so `result` and `placedSeqs` still match index
    // by index.
    for (qsizetype k = 0; k < result.size(); ++k)
        if (!leaves(result[k]))
            order.emplace_back(result[k].date.timeIntervalSinceReferenceDate(), k);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The same others as last time: the list made then, shared.
    if (const std::optional<KeptMonth::Merged>& last = monthList->merged;
        last && last->others.size() == qsizetype(order.size())
        && std::equal(order.cbegin(), order.cend(), last->others.cbegin(), [&](const auto& o, const VirtualTransaction& v) { return result[o.second] == v; })
        && std::equal(order.cbegin(), order.cend(), last->otherSeqs.cbegin(), [&](const auto& o, quint64 seq) { return placedSeqs[size_t(o.second)] == seq; }))
        return last->list;
    // The copies have to be made before the merge below, which moves the entries out of `result`.
    KeptMonth::Merged made;
    made.others.reserve(qsizetype(order.size()));
    made.otherSeqs.reserve(order.size());
    for (const auto& o : order) {
        made.others.append(result[o.second]);
        made.otherSeqs.push_back(placedSeqs[size_t(o.second)]);
    }
    QList<VirtualTransaction> out;
    out.reserve(qsizetype(order.size() + monthList->entries.size()));
    auto other = order.cbegin();
    // The earlier date goes first and, at the same instant, the lower sequence number: an entry at
    // 7 goes before a kept one at 9.
    for (const KeptMonthEntry& e : monthList->entries) {
        for (; other != order.cend() && (other->first < e.date || (other->first == e.date && placedSeqs[size_t(other->second)] < e.seq));
             ++other)
            out.append(std::move(result[other->second]));
        // The kept list also holds entries that the cash basis hides, because the estimates need
        // them; they are filtered only on the way out.
        if (!leaves(e.placed))
            out.append(e.placed);
    }
    for (; other != order.cend(); ++other)
        out.append(std::move(result[other->second]));
    // QList shares its data until one side is written to, so keeping the list does not copy its
    // entries.
    made.list = out;
    // Reads made.list, so it has to run after the list is set and before `made` is moved away.
    monthList->stampDays(env.cal, made);
    monthList->merged = std::move(made);
    return out;
}

// True for an income or expense with a credit or cashback account on either side. Entries of
// another type stay in the list, as do estimates and entries without a movement.
bool FinanceManager::leavesCashList(const VirtualTransaction& v)
{
    if (v.isVariableEstimate || !v.originalTransaction)
        return false;
    const auto cardLike = [](const FinanceAccount* a) { return isAccountType(a, AccountType::credit) || isAccountType(a, AccountType::cashback); };
    const FinanceTransaction* o = v.originalTransaction;
    return (cardLike(o->account) || cardLike(o->destinationAccount)) && (v.type == TransactionType::income || v.type == TransactionType::expense);
}

// A fixed series does not count and an instalment does. Estimates are refused, so one appended
// earlier does not reduce the next one of the same category.
bool FinanceManager::countsTowardEstimate(const VirtualTransaction& v, const QUuid& category, TransactionType type)
{
    if (v.isVariableEstimate || v.type != type || !v.originalTransaction)
        return false;
    const TransactionCategory* own = v.originalTransaction->category;
    return own && own->id == category && !v.originalTransaction->isFixed;
}

// Finds or adds the list of one month and basis. A different stamp empties it, since its entries
// were placed under conditions that no longer hold. The reference is good until `months` gains or
// loses a list.
FinanceManager::KeptMonth& FinanceManager::KeptWalks::monthFor(double month, AccountingBasis basis, quint64 stamp)
{
    const bool accrual = basis == AccountingBasis::accrual;
    auto found = std::find_if(months.begin(), months.end(), [&](const KeptMonth& m) { return m.month == month && m.accrual == accrual; });
    if (found == months.end()) {
        months.emplace_back();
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

// Empties the list for a new build but leaves its month, basis and stamp. Setting `allChanged`
// makes the next stampDays() start without any of the earlier day stamps.
void FinanceManager::KeptMonth::reset()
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

// Stores the card's days as they are when it is first noted, once per card, so that
// cardDaysMoved() has the values to compare with.
void FinanceManager::KeptMonth::noteCardDays(const FinanceAccount* card)
{
    if (std::none_of(cardDays.cbegin(), cardDays.cend(), [card](const CardDays& c) { return c.card == card; }))
        cardDays.push_back(CardDays { card, card->statementDay, card->paymentDay });
}

// Reads the present days through the stored pointers, so a noted card must outlive the list or the
// next reset().
bool FinanceManager::KeptMonth::cardDaysMoved() const
{
    return std::any_of(cardDays.cbegin(), cardDays.cend(),
        [](const CardDays& c) { return c.card->statementDay != c.statementDay || c.card->paymentDay != c.paymentDay; });
}

// Collects, once per category and type, the sequence number and amount of the kept entries that
// count. They are sorted by number because estimateInMonth() merges them in a single forward pass.
// A category without entries is remembered as an empty list.
const std::vector<std::pair<quint64, double>>& FinanceManager::KeptMonth::sharesOf(const QUuid& category, TransactionType type)
{
    const std::pair<QUuid, int> key { category, int(type) };
    if (const auto known = estimateShares.constFind(key); known != estimateShares.cend())
        return *known;
    std::vector<std::pair<quint64, double>> shares;
    for (const KeptMonthEntry& e : entries)
        if (countsTowardEstimate(e.placed, category, type))
            shares.emplace_back(e.seq, e.placed.amount);
    std::sort(shares.begin(), shares.end());
    return *estimateShares.insert(key, std::move(shares));
}

// Takes a changed or deleted movement out of the list and queues a changed one to be placed again.
// No `seq` means it was deleted: the pointer then serves only as a key, which is why `!seq` is
// tested before any field is read.
void FinanceManager::KeptMonth::forget(FinanceTransaction* movement, std::optional<quint64> seq)
{
    // The merged list is handed out as the list of the movements as they stand: it goes when
    // one it may hold changed (a deleted one is not read).
    if (merged
        && (!seq || movement->isFixed || movement->installments > 1 || movement->parentTransactionID
            || std::any_of(merged->others.cbegin(), merged->others.cend(),
                [movement](const VirtualTransaction& v) { return v.originalTransaction == movement; })))
        merged.reset();
    changedMovements.insert(movement);
    if (const auto known = dateOf.constFind(movement); known != dateOf.cend()) {
        const double date = *known;
        dateOf.erase(known);
        // The entries are sorted by date, so the search goes to the first one of that instant and
        // reads only those that share it.
        const auto from = std::lower_bound(entries.begin(), entries.end(), date, [](const KeptMonthEntry& e, double d) { return e.date < d; });
        for (auto it = from; it != entries.end() && it->date == date; ++it)
            if (it->placed.originalTransaction == movement) {
                // Both this and the date are read before the erase, which destroys the entry. An
                // entry hidden on the cash basis counts as not shown, so its removal leaves the
                // visible list as it was.
                const bool shown = accrual || !leavesCashList(it->placed);
                changedDates.push_back(it->placed.date);
                entries.erase(it);
                entriesChanged(shown);
                break;
            }
    }
    // Removing the old request first means a movement waits once, with its latest number. Before
    // the first build nothing is queued, because that build reads the candidates anyway.
    std::erase_if(pending, [&](const auto& p) { return p.first == movement; });
    if (seq && built)
        pending.emplace_back(movement, *seq);
}

// Keeps the entries ordered by date and then by sequence number, which the merge in projectMonth()
// and the search in forget() rely on. Whatever is needed from `entry` is read before it is moved
// into the list.
void FinanceManager::KeptMonth::insert(KeptMonthEntry&& entry)
{
    const auto at = std::upper_bound(entries.begin(), entries.end(), entry,
        [](const KeptMonthEntry& a, const KeptMonthEntry& b) { return a.date < b.date || (a.date == b.date && a.seq < b.seq); });
    dateOf.insert(entry.placed.originalTransaction, entry.date);
    changedDates.push_back(entry.placed.date);
    const bool shown = accrual || !leavesCashList(entry.placed);
    entries.insert(at, std::move(entry));
    entriesChanged(shown);
}

// Splits the merged list into runs of one day and gives each run a stamp that stays the same while
// the day's entries do. It starts from the stamps of the last call, strikes out those of days
// where something changed, and gives a new number to each day left without one.
void FinanceManager::KeptMonth::stampDays(const Calendar& calendar, Merged& made)
{
    // Shared by all lists, so two different contents do not receive the same number. The first one
    // given is 1, which leaves 0 to mean a run without a stamp.
    static std::atomic<quint64> lastStamp { 0 };
    EngineDaySpans::DayStart dayStart(calendar);
    const auto dayOf = [&](Date date) { return dayStart.of(date).timeIntervalSinceReferenceDate(); };
    QHash<double, quint64> known = allChanged ? QHash<double, quint64> {} : std::move(days.stamps);
    // Covers the kept one-offs. A movement that went from the 5th to the 9th left both dates here,
    // one from forget() and one from insert(), so both days lose their stamp.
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
            // The entries of a day must stand together. For positions 0, 1 and 3 the count reaches
            // 2, then 0 + 2 is not 3 and it becomes -1, where it stays.
            Slice& slice = out[dayOf(others[k].date)];
            if (slice.count == 0)
                slice.from = k;
            // A day met twice is not kept.
            slice.count = slice.from + slice.count == k ? slice.count + 1 : -1;
        }
        return out;
    };
    const QHash<double, Slice> before = slices(days.others);
    const QHash<double, Slice> now = slices(made.others);
    // Comparing entries is not enough: the old and the new list can point at the same movement
    // object, so a change inside it would look equal on both sides.
    const auto untouched = [&](const QList<VirtualTransaction>& others, const Slice& slice) {
        return std::none_of(others.cbegin() + slice.from, others.cbegin() + slice.from + slice.count,
            [&](const VirtualTransaction& v) { return changedMovements.contains(v.originalTransaction); });
    };
    // A day keeps its stamp only if its other entries are as many as before, equal, unchanged in
    // their movements and at the same sequence numbers.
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
    // A day that had only kept one-offs until now and gains another entry is not met by the loop
    // above.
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
            stamp = found != known.cend() ? *found : ++lastStamp;
            stamps.insert(day, stamp);
        }
        made.days.push_back(DayBlock { day, k, end - k, stamp });
        k = end;
    }
    // Saved as the state that the next call compares with.
    days.others = made.others;
    days.otherSeqs = made.otherSeqs;
    days.stamps = std::move(stamps);
    changedDates.clear();
    changedMovements.clear();
    allChanged = false;
}

// Holds at most four sums: a fifth key drops the one added first, even if it was used a moment
// ago. The returned reference may not survive a later call that adds a key.
FinanceManager::KeptWalks::DaySums& FinanceManager::KeptWalks::daySumsFor(const DaySumsKey& key)
{
    const auto found = std::find_if(daySums.begin(), daySums.end(), [&](const auto& kept) { return kept.first == key; });
    if (found != daySums.end())
        return found->second;
    if (daySums.size() >= 4)
        daySums.erase(daySums.begin());
    return daySums.emplace_back(key, DaySums {}).second;
}

// Keeps the twelve months used last, with the latest at the back: noting 1 in [1, 2, 3] gives [2,
// 3, 1]. A thirteenth month drops the front one together with its placements and its lists for
// both bases.
void FinanceManager::KeptWalks::notePlacedMonth(double month)
{
    const auto known = std::find(placedMonths.begin(), placedMonths.end(), month);
    if (known != placedMonths.end()) {
        std::rotate(known, known + 1, placedMonths.end());
        return;
    }
    if (placedMonths.size() >= 12) {
        const double dropped = placedMonths.front();
        placedMonths.erase(placedMonths.begin());
        // A movement left without placements loses its key as well, so the map does not keep empty
        // lists for movements of months long dropped.
        for (auto it = placements.begin(); it != placements.end();) {
            std::erase_if(*it, [&](const KeptPlacement& k) { return k.month == dropped; });
            it = it->empty() ? placements.erase(it) : std::next(it);
        }
        std::erase_if(months, [&](const KeptMonth& m) { return m.month == dropped; });
    }
    placedMonths.push_back(month);
}

// With neither value given, a single pass yields both, and also the candidates that shorten the
// month's walk. If either is given, the missing one is worked out here and projectMonth() reads
// the whole list.
QList<VirtualTransaction> FinanceManager::generateProjections(const TransactionList& transactions, Date month,
    const QList<VariableRecurringExpense*>& variableExpenses, bool includeVariableEstimates, AccountingBasis basis,
    const ConfirmedOccurrenceMap* precalculatedConfirmed, const CardDebtMap* precalculatedDebts) const
{
    const Env env = Env::make();
    if (!precalculatedConfirmed && !precalculatedDebts) {
        const MovementIndex index = indexMovements(env, transactions, month, true);
        const CardDebtMap debts = buildCardDebts(env, transactions, index.confirmed, index.parents, &index.grouped);
        return projectMonth(env, transactions, month, variableExpenses, includeVariableEstimates, basis, index.confirmed, debts,
            &index.monthCandidates, &index.grouped);
    }
    const ConfirmedOccurrenceMap confirmed = precalculatedConfirmed ? *precalculatedConfirmed : confirmedMap(env, transactions);
    const CardDebtMap debts = precalculatedDebts ? *precalculatedDebts : buildCardDebts(env, transactions, confirmed, referencedParentMap(transactions));
    return projectMonth(env, transactions, month, variableExpenses, includeVariableEstimates, basis, confirmed, debts);
}

// The range's lower bound serves as the month that indexMovements() asks for, but only the range
// candidates of that index are used.
QList<VirtualTransaction> FinanceManager::generateProjections(const TransactionList& transactions, const DateRange& dateRange,
    const QList<VariableRecurringExpense*>& variableExpenses, bool includeVariableEstimates, AccountingBasis basis) const
{
    const Env env = Env::make();
    // One pass gives the confirmed occurrences, the series, the cards' rows and the range's candidates.
    const MovementIndex index = indexMovements(env, transactions, dateRange.lowerBound, true, dateRange);
    const CardDebtMap debts = buildCardDebts(env, transactions, index.confirmed, index.parents, &index.grouped);
    return projectRange(
        env, transactions, dateRange, variableExpenses, includeVariableEstimates, basis, index.confirmed, debts, &index.rangeCandidates,
        &index.grouped);
}

// Projects each month the range touches and keeps the entries whose day lies in it. projectMonth()
// uses up its own copy of the debts, so each month starts from the same figures. The months follow
// one another and each comes sorted, so the result is sorted too.
QList<VirtualTransaction> FinanceManager::projectRange(const Env& env, const TransactionList& transactions, const DateRange& dateRange,
    const QList<VariableRecurringExpense*>& variableExpenses, bool includeVariableEstimates, AccountingBasis basis,
    const ConfirmedOccurrenceMap& confirmed, const CardDebtMap& debts, const TransactionList* givenCandidates,
    const AccountMovements* grouped) const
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
            // The bounds are compared with the start of the entry's day. An upper bound of the
            // 20th at 00:00 takes in the whole 20th, while a lower bound of the 10th at noon
            // leaves the 10th out.
            const Date day = env.startOfDay(v.date);
            if (day >= dateRange.lowerBound && day <= dateRange.upperBound)
                out.append(std::move(v));
        }
    return out;
}

// Gives what is left of a monthly estimate: 400 estimated and 150 spent leave 250, and spending
// 500 leaves 0. Without a category no entry can be matched, so the estimate stays whole.
double FinanceManager::adjustedVariableAmount(VariableRecurringExpense* item, const QList<VirtualTransaction>& realTransactions, Date,
    const TransactionList&) const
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

// The range ends at the first instant of tomorrow and both bounds count, so tomorrow's entries
// come along; dueConfirmations() drops them.
QList<VirtualTransaction> FinanceManager::pendingConfirmations(const TransactionList& transactions, Date now, const Calendar& cal) const
{
    const DateRange month { cal.startOfMonth(now), cal.addingDays(1, cal.startOfDay(now)) };
    return dueConfirmations(generateProjections(transactions, month, {}, false, AccountingBasis::accrual), now, cal);
}

// Picks the entries that wait for a confirmation from the start of the month to the end of today.
// It works on a list already projected, so a caller that has the month's occurrences need not
// project them again.
QList<VirtualTransaction> FinanceManager::dueConfirmations(const QList<VirtualTransaction>& monthOccurrences, Date now, const Calendar& cal)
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
    // A stable sort keeps entries of the same instant in the order they came.
    if (!std::is_sorted(out.cbegin(), out.cend(), earlier))
        std::stable_sort(out.begin(), out.end(), earlier);
    return out;
}

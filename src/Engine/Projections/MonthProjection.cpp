/*
 * Builds the list of occurrences one month holds on the cash or the accrual basis. A run places
 * the movements, adds what is left of the variable estimates and orders the whole, and its stages
 * must keep that order because each reads what the earlier ones left in m_result. With a kept
 * month list, one-off movements live there and are patched, while series and plans are placed anew
 * or taken from their own kept placements and merged in by date and place. In that mode
 * m_placedSeqs runs parallel to m_result. Plan instalments also draw down the request's card debts
 * and advances as they are placed.
 */
#include "Engine/Projections/MonthProjection.h"

#include <algorithm>
#include <limits>

#include "Engine/Projections/FinanceProjections.h"
#include "Engine/Cards/CardDebt.h"
#include "Engine/EngineAccounts.h"
#include "Engine/MovementStatus.h"
#include "Engine/EngineCalendar.h"
#include "Engine/EngineMovements.h"
#include "Engine/EngineOccurrences.h"
#include "Engine/Cards/CardCycles.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"

namespace {

// An upper bound, longer than a real month, so a skip based on it can let a movement through for
// nothing but cannot drop one that belongs.
constexpr double maxMonthSeconds = 32 * 86400.0;

bool isMonthAccountType(const FinanceAccount* account, AccountType type)
{
    return account && account->type() == type;
}

} // namespace

// `debts` is taken by value because placing instalments reduces it: the caller's map stays as it
// was, and projectRange() can start each month from the same debts.
QList<VirtualTransaction> FinanceProjections::projectMonth(const Env& env, const TransactionList& transactions, Date month,
    const QList<VariableRecurringExpense*>& variableExpenses, bool includeVariableEstimates, AccountingBasis basis,
    const ConfirmedOccurrenceMap& confirmed, CardDebtMap debts, const TransactionList* candidates, const AccountMovements* grouped,
    const std::vector<quint64>* candidateSeqs, MonthOthers others)
{
    return MonthProjection(env,
        MonthProjection::Request { transactions, month, variableExpenses, includeVariableEstimates, basis, confirmed, std::move(debts),
            candidates, grouped, candidateSeqs, others })
        .run();
}

// Members are initialised in the order the class declares them, and several here read others
// (m_target and m_near need m_monthStart, m_stamp needs m_kept and m_confirmed), so that
// declaration order matters. Without a kept grouping the stamp is 0, which turns off both the kept
// placements and the month's list.
MonthProjection::MonthProjection(const Env& env, Request request)
    : m_env(env)
    , m_request(std::move(request))
    , m_basis(m_request.basis)
    , m_confirmed(m_request.confirmed)
    , m_grouped(m_request.grouped)
    , m_monthStart(env.startOfMonth(m_request.month))
    , m_nextMonthStart(env.cal.addingMonths(1, m_monthStart))
    , m_target(env.monthIndex(m_monthStart))
    , m_near(m_monthStart, m_nextMonthStart)
    , m_tomorrow(env.cal.addingDays(1, env.today))
    , m_debtEnd(env.cal.addingMonths(1, env.startOfMonth(env.now)))
    , m_paidOffMemo(m_grouped && m_grouped->kept ? m_grouped->kept->paidOff : m_ownPaidOff)
    , m_kept(m_grouped ? m_grouped->kept : nullptr)
    , m_stamp(m_kept ? m_kept->stampFor(m_confirmed) : 0)
    , m_keptMonth(m_monthStart.timeIntervalSinceReferenceDate())
{
}

QList<VirtualTransaction> MonthProjection::run()
{
    // Needed before placing: on the cash basis a card's one-off is placed only when an estimate of
    // its category and type will read it.
    noteEstimatedCategories();
    chooseMonthList();
    placeCandidates();
    finishMonthList();
    // The estimates subtract entries that the cash basis leaves out of its list, so those are
    // removed only afterwards, in ordered().
    placeEstimates();
    return ordered();
}

// Groups the movements by account on the first call, for projections that were given no grouping.
// A card with no movements gets an empty list stored, so the returned reference always points into
// m_byCard and not at a temporary.
const TransactionList& MonthProjection::cardMovements(const FinanceAccount* card)
{
    if (!m_byCard)
        m_byCard = EngineMovements::directTransactionsByAccount(m_request.transactions);
    if (const auto known = m_byCard->constFind(card->id); known != m_byCard->cend())
        return *known;
    return *m_byCard->insert(card->id, {});
}

bool MonthProjection::paidOff(const FinanceTransaction* purchase, const FinanceAccount* card)
{
    return m_grouped ? CardDebt::purchasePaidOff(purchase, card, m_grouped->rowsOf(card->id))
                     : CardDebt::purchasePaidOff(purchase, card, cardMovements(card));
}

// The day and amount of instalment `k`, counted from 0, if it still waits for a confirmation.
// Advanced payments count as paid before every instalment, so they shorten the plan from its end:
// with instalments of 100, a total of 300 and 130 advanced, k = 1 has 230 paid before it and owes
// 70, and k = 2 owes nothing.
std::optional<std::pair<Date, double>> MonthProjection::pendingInstallment(const FinanceTransaction* t, qint64 k) const
{
    const double each = t->installmentAmount();
    const double paidBefore = double(k) * each + t->advancedPaymentsTotal.value_or(0);
    if (t->totalAmount <= paidBefore)
        return std::nullopt;
    const std::optional<Date> nominal = k == 0 ? std::optional<Date>(t->date) : EngineCalendar::addingMonths(m_env.cal, k, t->date);
    // An instalment due before the cutover does not wait for a confirmation, so it counts as no
    // pending debt.
    if (!nominal || *nominal < m_env.cutover)
        return std::nullopt;
    if (const ConfirmedOccurrenceMap::Entry* entry = m_confirmed.entry(t->id)) {
        // Confirmations are looked up by the instalment's nominal day, by that exact day or by its
        // month, so one confirmed on another day of the month can still match.
        const Date day = m_env.startOfDay(*nominal);
        if (entry->days.contains(day.timeIntervalSinceReferenceDate()) || entry->months.contains(m_env.monthIndex(day)))
            return std::nullopt;
    }
    return std::make_pair(*nominal, std::min(each, t->totalAmount - paidBefore));
}

// Adds the waiting instalments of one plan charged to the card to `pending`, and those due before
// this month to `earlier` as well. Transfers, series, one-offs and plans already paid off or
// outside the current debt add nothing.
void MonthProjection::addPendingInstallments(const FinanceTransaction* t, FinanceAccount* card, double& pending, double& earlier)
{
    if (t->isFixed || t->installments <= 1 || t->type() != TransactionType::expense || !EngineAccounts::sameAccount(t->account, card)
        || !inCurrentDebt(t) || paidOff(t, card))
        return;
    for (qint64 k = 0; k < t->installments; ++k) {
        if (const auto due = pendingInstallment(t, k)) {
            pending += due->second;
            if (due->first < m_monthStart)
                earlier += due->second;
        }
    }
}

// How much of the card's instalments from this month on has been paid ahead. The result is stored
// once per card and returned by reference, so each instalment placed uses up part of it.
double& MonthProjection::advanceFor(FinanceAccount* card)
{
    auto found = m_advances.find(card->id);
    if (found != m_advances.end())
        return *found;
    double pending = 0;
    double earlier = 0;
    if (m_grouped) {
        // Only a plan can add: one-off rows are passed over unread.
        for (const MovementRow& row : m_grouped->rowsOf(card->id))
            if (!row.oneOff)
                addPendingInstallments(row.transaction, card, pending, earlier);
    } else {
        for (const FinanceTransaction* t : cardMovements(card))
            addPendingInstallments(t, card, pending, earlier);
    }
    // Waiting instalments beyond what the card owes must have been paid already. A card without a
    // debt entry falls back to `pending` itself and gets no advance.
    const double advance = std::max(0.0, pending - m_request.debts.value(card->id, pending));
    // Earlier instalments take the advance first. With 600 waiting, 200 of it from earlier months,
    // and a debt of 300, the advance is 300 and 100 is left for this month and later.
    return *m_advances.insert(card->id, std::max(0.0, advance - earlier));
}

// Places instalment `k` of a plan, or a whole one-off when `number` is empty. The tests up to the
// paid-off check only filter; from there on a plan's instalment may change the card's advance and
// remaining debt, so it must not be placed twice in a run.
void MonthProjection::placeInstallment(FinanceTransaction* t, qint64 k, std::optional<int> number)
{
    const double each = t->installmentAmount();
    const double paidBefore = double(k) * each + t->advancedPaymentsTotal.value_or(0);
    if (number && t->totalAmount <= paidBefore)
        return;
    std::optional<Date> nominal = k == 0 ? std::optional<Date>(t->date) : EngineCalendar::addingMonths(m_env.cal, k, t->date);
    if (!nominal)
        return;
    // Movements far from the month are skipped unread.
    if (!m_near.holds(*nominal))
        return;
    // The effective day decides the month, while confirmations and the cutover go by the nominal
    // day: a card purchase can belong to the month its statement is paid in.
    const Date effective = CardCycles::effectiveDateIn(m_env, t, *nominal, m_basis);
    if (!inTarget(effective))
        return;
    if (const ConfirmedOccurrenceMap::Entry* entry = m_confirmed.entry(t->id)) {
        const Date day = m_env.startOfDay(*nominal);
        // A month's confirmation answers for a plan, which has one instalment a month. A one-off
        // is matched by its day alone, since another day's confirmation in that month says nothing
        // about it.
        if (entry->days.contains(day.timeIntervalSinceReferenceDate()) || (t->installments > 1 && entry->months.contains(m_env.monthIndex(day))))
            return;
    }
    // A one-off waits by its day alone, a confirmed occurrence never: neither waits for a confirmation.
    const bool pending = MovementStatus::waitsByOccurrence(*t) && *nominal >= m_env.cutover;
    // The card charged comes first, and the card paid into is taken only when the account is not a
    // credit one.
    FinanceAccount* card = isMonthAccountType(t->account, AccountType::credit) ? t->account.get()
        : isMonthAccountType(t->destinationAccount, AccountType::credit)       ? t->destinationAccount.get()
                                                                               : nullptr;
    if (pending && card) {
        // Remembered per card and movement, because the same plan can come here for several
        // instalments and, with a kept grouping, the memo is the one held there.
        QHash<QUuid, bool>& cardMemo = m_paidOffMemo[card->id];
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
        // The last instalment takes what is left of the total, which may be less than a full one.
        double amount = std::min(each, t->totalAmount - paidBefore);
        const bool owedNow = inCurrentDebt(t);
        CardDebtMap& debts = m_request.debts;
        if (m_basis == AccountingBasis::accrual && pending && card && owedNow && t->type() == TransactionType::expense
            && EngineAccounts::sameAccount(t->account, card) && debts.contains(card->id)) {
            // The advance must be worked out before this instalment lowers the debt below, since a
            // smaller debt would look like a larger advance.
            double& advance = advanceFor(card);
            // With an advance of 100 and instalments of 60, the first is covered whole and not
            // placed, and the second is placed at 20 with 40 settled in advance. Amounts up to
            // 0.001 count as nothing, to absorb rounding.
            const double covered = std::min(advance, amount);
            advance -= covered;
            amount -= covered;
            if (amount <= 0.001)
                return;
            value.settledInAdvance = covered;
        }
        if (pending && card && owedNow && debts.contains(card->id)) {
            // Waiting instalments cannot add up to more than the card still owes. A debt of 150
            // and two future instalments of 100 give 100 and then 50, and a third is not placed.
            // The debt is used up in the order the movements are listed.
            double& remaining = debts[card->id];
            if (remaining <= 0.001)
                return;
            // An instalment due today or before is placed whole or not at all: with 50 still owed,
            // one of 100 is dropped, while a future one would be cut to 50.
            if (*nominal < m_tomorrow && remaining < amount)
                return;
            amount = std::min(remaining, amount);
            remaining -= amount;
        }
        value.amount = amount;
        value.isPendingConfirmation = pending;
    }
    m_result.append(std::move(value));
}

// Places the occurrence of a series on day `d` if it passes every test. Callers may offer days
// outside the month or before the series starts, as they are dropped here.
void MonthProjection::placeSeries(FinanceTransaction* s, Date d, bool monthGranular)
{
    // Every test only filters: the one that rejects most candidate days comes first.
    const Date effective = CardCycles::effectiveDateIn(m_env, s, d, m_basis);
    if (!inTarget(effective))
        return;
    const Date day = m_env.startOfDay(d);
    if (day < m_env.startOfDay(s->date))
        return;
    // The end date is exclusive: an occurrence falling on that very day is not placed.
    if (s->endDate && day >= m_env.startOfDay(*s->endDate))
        return;
    if (s->hiddenDates && !s->hiddenDates->isEmpty() && s->hiddenDates->contains(m_env.cal.dayKey(d)))
        return;
    // For a month-granular series one confirmation settles the month, whatever its day. For the
    // others each day is confirmed by itself, as a month can hold several.
    if (m_confirmed.hasEntry(s->id)
        && (m_confirmed.containsDay(s->id, day) || (monthGranular && m_confirmed.containsMonth(s->id, m_env.monthIndex(day)))))
        return;
    VirtualTransaction value(s, effective, std::nullopt, day >= m_env.cutover, d);
    value.amount = s->totalAmount;
    m_result.append(std::move(value));
}

void MonthProjection::noteEstimatedCategories()
{
    if (m_request.includeVariableEstimates)
        for (const VariableRecurringExpense* item : m_request.variableExpenses)
            if (item->category)
                m_estimated.append({ item->category->id, item->movementType() });
}

// Tells whether a card's one-off has to be placed on the cash basis although it will leave the
// list: an estimate of the same category and type must subtract it.
bool MonthProjection::readByEstimates(const FinanceTransaction* t) const
{
    const TransactionCategory* own = t->category;
    if (!own)
        return false;
    const TransactionType type = t->type();
    return std::any_of(m_estimated.cbegin(), m_estimated.cend(), [&](const auto& e) { return e.first == own->id && e.second == type; });
}

// Offers placeSeries() the days on which the series may fall in the month. `distance` is the
// number of months from the movement's own month to the target, negative when the series starts
// later.
void MonthProjection::placeOccurrences(FinanceTransaction* t, int distance)
{
    const Calendar& cal = m_env.cal;
    const RecurrenceFrequency frequency = t->recurrenceFrequency();
    const bool monthGranular = EngineOccurrences::isMonthGranular(frequency);
    const RecurrenceInterval step = frequency.interval();
    if (step.kind == RecurrenceInterval::Kind::months) {
        // A step below 1 is read as 1, which also keeps the remainder from dividing by zero. Every
        // 3 months, a distance of 6 gives an occurrence and 7 gives none. The date is counted from
        // the movement's own, so a short month on the way does not shift later ones.
        const qint64 n = std::max<qint64>(1, step.value);
        if (distance >= 0 && distance % n == 0)
            if (const auto c = EngineCalendar::addingMonths(cal, distance, t->date))
                placeSeries(t, *c, monthGranular);
    } else if (step.kind == RecurrenceInterval::Kind::semiMonthly) {
        const auto parts = cal.components(m_monthStart);
        if (const auto c = cal.date(*parts.year, *parts.month, 15))
            placeSeries(t, *c, monthGranular);
        // The second occurrence is the month's last day: the first of the month, one month on, one
        // day back.
        if (const auto first = cal.date(*parts.year, *parts.month, 1))
            placeSeries(t, cal.addingDays(-1, cal.addingMonths(1, *first)), monthGranular);
    } else {
        const qint64 n = std::max<qint64>(1, step.value);
        Date cursor = t->date;
        // Jumps close to the month instead of walking from the start. With a step of 14 days and a
        // gap of 100, the cursor moves 98 days forward and one step back to 84, and the loop then
        // offers 84, 98, 112 and so on until the next month starts.
        const int gap = cal.daysBetween(t->date, m_monthStart);
        if (n < gap) {
            if (const auto forward = EngineCalendar::addingDays(cal, (gap / n) * n, cursor))
                cursor = *forward;
            if (const auto back = EngineCalendar::addingDays(cal, -n, cursor))
                cursor = *back;
        }
        while (cursor < m_nextMonthStart) {
            placeSeries(t, cursor, monthGranular);
            const auto next = EngineCalendar::addingDays(cal, n, cursor);
            if (!next)
                break;
            cursor = *next;
        }
    }
}

// Runs `place`, or appends what it placed before for the same movement, stamp and month. `place`
// may do no more than append to m_result, as a repeat skips it; plan instalments, which use up
// debts and advances, are therefore placed without it.
template<class Place>
void MonthProjection::placeKept(FinanceTransaction* t, bool keepsDates, const Place& place)
{
    if (m_stamp == 0 || !keepsDates) {
        place();
        return;
    }
    if (const auto found = m_kept->placements.constFind(t); found != m_kept->placements.cend())
        for (const KeptPlacement& k : *found)
            if (k.stamp == m_stamp && k.month == m_keptMonth) {
                m_result.append(k.placed);
                return;
            }
    const qsizetype from = m_result.size();
    place();
    std::vector<KeptPlacement>& known = m_kept->placements[t];
    // Placements of another stamp answer no more.
    std::erase_if(known, [&](const KeptPlacement& k) { return k.stamp != m_stamp; });
    // An empty result is stored too, so a movement with nothing in this month is not tested again.
    known.push_back(KeptPlacement { m_stamp, m_keptMonth, m_result.mid(from) });
}

void MonthProjection::chooseMonthList()
{
    if (m_stamp != 0)
        m_kept->notePlacedMonth(m_keptMonth);
    const TransactionList* candidates = m_request.candidates;
    const std::vector<quint64>* candidateSeqs = m_request.candidateSeqs;
    // The list needs a place for each candidate, so without places, or with a count that differs
    // from the candidates', the month is projected in full into m_result.
    m_monthList = m_stamp != 0 && candidates && candidateSeqs && candidateSeqs->size() == size_t(candidates->size())
        ? &m_kept->monthFor(m_keptMonth, m_basis, m_stamp)
        : nullptr;
    if (m_monthList && m_monthList->cardDaysMoved())
        m_monthList->reset();
    // Most candidates place one entry at most: the list grows once or not at all.
    if (candidates && !m_monthList)
        m_result.reserve(candidates->size());
}

// Places one one-off through m_result and moves what it gave into `into`, leaving m_result as long
// as it was. That way the same placing code serves both the list and a plain projection.
void MonthProjection::placeInList(FinanceTransaction* t, quint64 seq, std::vector<KeptMonthEntry>& into)
{
    const qsizetype from = m_result.size();
    // A placement on a card's payment day is not kept per movement: it reads the card's days.
    const bool keepsDates = CardCycles::keepsItsDates(t, m_basis);
    if (!keepsDates)
        m_monthList->noteCardDays(t->account);
    placeKept(t, keepsDates, [&] { placeInstallment(t, 0, std::nullopt); });
    for (qsizetype k = from; k < m_result.size(); ++k) {
        const bool leavesCash = FinanceProjections::leavesCashList(m_result[k]);
        // Braced values are evaluated left to right, so the date is read before the entry is moved
        // out; `leavesCash` is worked out above for the same reason.
        into.push_back(KeptMonthEntry { m_result[k].date.timeIntervalSinceReferenceDate(), seq, std::move(m_result[k]), leavesCash });
    }
    m_result.erase(m_result.begin() + from, m_result.end());
}

void MonthProjection::placeCandidates()
{
    const EngineState::MonthOthers& others = m_request.others;
    // With the month's list built, only the candidates it does not place are read.
    const bool othersOnly = m_monthList && m_monthList->built && others.movements && others.seqs
        && others.seqs->size() == size_t(others.movements->size());
    const TransactionList& placing = othersOnly ? *others.movements : m_request.candidates ? *m_request.candidates : m_request.transactions;
    const std::vector<quint64>* placingSeqs = othersOnly ? others.seqs : m_request.candidateSeqs;
    // Most of the others place one entry at most, as the candidates do.
    if (othersOnly)
        m_result.reserve(placing.size());
    for (qsizetype i = 0; i < placing.size(); ++i) {
        FinanceTransaction* t = placing[i];
        if (m_monthList) {
            // Whatever this movement places carries its place.
            if (i > 0)
                m_placedSeqs.resize(size_t(m_result.size()), (*placingSeqs)[size_t(i - 1)]);
            if (!t->isFixed && t->installments <= 1) {
                // Once the list is built, one-offs are passed over here, and finishMonthList()
                // places the changed ones.
                if (!m_monthList->built && !underReview(t))
                    placeInList(t, (*placingSeqs)[size_t(i)], m_built);
                continue;
            }
        }
        if (underReview(t))
            continue;
        const bool keepsDates = CardCycles::keepsItsDates(t, m_basis);
        if (!t->isFixed && t->installments <= 1) {
            if (m_basis == AccountingBasis::cash && !keepsDates && !readByEstimates(t))
                continue;
            placeKept(t, keepsDates, [&] { placeInstallment(t, 0, std::nullopt); });
            continue;
        }
        // A step of k months from the movement's date lies in the month k months after its own,
        // so a movement placed on its own dates can fall in the target month only at k = distance:
        // the neighbouring steps, there for a card's statement, need not be formed.
        const int reach = keepsDates ? 0 : 2;
        if (!t->isFixed) {
            // No month is longer than 32 days: a purchase that many times its instalments and
            // steps before the month has none left to place in it.
            if (m_monthStart.timeIntervalSince(t->date) >= double(t->installments + reach) * maxMonthSeconds)
                continue;
            // For a purchase in March and a target of May the distance is 2, and a card's reach of
            // 2 tries k from 0 to 4, that is instalments 1 to 5. placeInstallment() keeps those
            // whose effective day is in the month.
            const int distance = m_target - m_env.monthIndex(t->date);
            for (int offset = -reach; offset <= reach; ++offset) {
                const qint64 k = qint64(distance) + offset;
                if (k >= 0 && k < t->installments)
                    placeInstallment(t, k, int(k + 1));
            }
            continue;
        }
        // A card's own series of income or expense leaves the cash basis' list below, and no
        // estimate reads a series: nothing of it is placed.
        if (!keepsDates && m_basis == AccountingBasis::cash)
            continue;
        placeKept(t, keepsDates, [&] { placeOccurrences(t, m_target - m_env.monthIndex(t->date)); });
    }
    if (m_monthList && !placing.isEmpty())
        m_placedSeqs.resize(size_t(m_result.size()), placingSeqs->back());
}

// Either turns the entries placed in this run into the kept list, or brings a built list up to
// date by placing the movements noted as changed since.
void MonthProjection::finishMonthList()
{
    if (!m_monthList)
        return;
    if (!m_monthList->built) {
        // Placed in list order: ordered by date and place, ties kept.
        std::stable_sort(m_built.begin(), m_built.end(), [](const KeptMonthEntry& a, const KeptMonthEntry& b) { return a.date < b.date; });
        m_monthList->entries = std::move(m_built);
        m_monthList->entriesChanged();
        for (const KeptMonthEntry& e : m_monthList->entries)
            m_monthList->dateOf.insert(e.placed.originalTransaction, e.date);
        m_monthList->built = true;
        return;
    }
    std::vector<std::pair<FinanceTransaction*, quint64>> changed = std::move(m_monthList->pending);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    m_monthList->pending.clear();
    std::sort(changed.begin(), changed.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // A movement noted twice would otherwise be inserted twice.
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    for (const auto& [t, seq] : changed) {
        if (t->isFixed || t->installments > 1 || underReview(t))
            continue;
        std::vector<KeptMonthEntry> placed;
        placeInList(t, seq, placed);
        for (KeptMonthEntry& e : placed)
            m_monthList->insert(std::move(e));
    }
}

// What is left of an item's estimate when the one-offs sit in the kept list and m_result holds
// only the rest. Empty when there is no such list or no category, and the caller then reads
// m_result alone.
std::optional<double> MonthProjection::estimateInMonth(const VariableRecurringExpense* item)
{
    if (!m_monthList || !item->category)
        return std::nullopt;
    const QUuid category = item->category->id;
    const TransactionType type = item->movementType();
    const std::vector<std::pair<quint64, double>>& ofList = m_monthList->sharesOf(category, type);
    // The entries that count toward the estimate of their own category and type, found once
    // for every item: an entry counts toward an item's estimate when it names the same ones.
    if (!m_estimateEntries) {
        m_estimateEntries.emplace();
        for (qsizetype k = 0; k < m_result.size(); ++k) {
            // Positions are kept and not pointers, because placeEstimates() goes on appending to
            // m_result, which may move its entries.
            const VirtualTransaction& v = m_result.at(k);
            const TransactionCategory* own = v.originalTransaction ? v.originalTransaction->category.get() : nullptr;
            if (own && FinanceProjections::countsTowardEstimate(v, own->id, v.type))
                m_estimateEntries->push_back(EstimateEntry { k, own->id, v.type });
        }
    }
    double spent = 0;
    auto next = ofList.cbegin();
    for (const EstimateEntry& e : *m_estimateEntries) {
        if (e.type != type || e.category != category)
            continue;
        // Adds both sources in order of place, as floating-point sums can depend on the order.
        // List shares of 10 at place 2 and 5 at place 7, with another entry of 20 at place 4, add
        // up as 10, 20, 5. An estimate of 50 leaves 15, and one of 30 leaves 0.
        for (; next != ofList.cend() && next->first < m_placedSeqs[size_t(e.at)]; ++next)
            spent += next->second;
        spent += m_result.at(e.at).amount;
    }
    for (; next != ofList.cend(); ++next)
        spent += next->second;
    return std::max(0.0, item->estimatedMonthlyAmount - spent);
}

void MonthProjection::placeEstimates()
{
    if (!m_request.includeVariableEstimates)
        return;
    const Calendar& cal = m_env.cal;
    const QString key = cal.monthKey(m_request.month);
    for (VariableRecurringExpense* item : m_request.variableExpenses) {
        // Whole months are compared, so the months holding the start and end dates both get an
        // estimate.
        if (item->startDate && m_monthStart < m_env.startOfMonth(*item->startDate))
            continue;
        if (item->endDate && m_monthStart > m_env.startOfMonth(*item->endDate))
            continue;
        if (item->hiddenMonths && item->hiddenMonths->contains(key))
            continue;
        const std::optional<double> inList = estimateInMonth(item);
        const double amount = inList ? *inList : FinanceProjections::adjustedVariableAmount(item, m_result);
        if (!(amount > 0))
            continue;
        Date forecast = m_monthStart;
        if (item->startDate) {
            const auto startParts = cal.components(*item->startDate);
            const auto monthParts = cal.components(m_monthStart);
            const int length = cal.daysInMonth(*monthParts.year, *monthParts.month);
            // The forecast falls on the start date's day and time, held to the month's length: a
            // start on the 31st gives the 30th in April. Without a start date it is the first of
            // the month.
            forecast = cal.date(*monthParts.year, *monthParts.month, std::min(*startParts.day, length > 0 ? length : 30), *startParts.hour,
                              *startParts.minute, 0)
                           .value_or(m_monthStart);
        }
        m_result.append(VirtualTransaction(item, amount, forecast));
        // The highest place sorts an estimate after the kept entries of the same date.
        if (m_monthList)
            m_placedSeqs.push_back(std::numeric_limits<quint64>::max());
    }
}

bool MonthProjection::leaves(const VirtualTransaction& v) const
{
    return m_basis == AccountingBasis::cash && FinanceProjections::leavesCashList(v);
}

// Gives the final list and may move entries out of m_result, so it can run only once, as the last
// stage.
QList<VirtualTransaction> MonthProjection::ordered()
{
    if (!m_monthList) {
        if (m_basis == AccountingBasis::cash)
            m_result.removeIf([&](const VirtualTransaction& v) { return leaves(v); });
        EngineMovements::sortByDate(m_result);
        return std::move(m_result);
    }
    // The others by date, place and order placed, merged with the month's kept list.
    const QList<VirtualTransaction>& result = m_result;
    std::vector<std::pair<double, qsizetype>> order;
    order.reserve(size_t(result.size()));
    for (qsizetype k = 0; k < result.size(); ++k)
        if (!leaves(result[k]))
            order.emplace_back(result[k].date.timeIntervalSinceReferenceDate(), k);
    // By date, ties in the order placed: the places are distinct and rise.
    std::sort(order.begin(), order.end());
    // The same others as last time: the list made then, shared.
    if (const std::optional<KeptMonth::Merged>& last = m_monthList->merged; last && last->others.size() == qsizetype(order.size())
        && std::equal(order.cbegin(), order.cend(), last->others.cbegin(), [&](const auto& o, const VirtualTransaction& v) { return result[o.second] == v; })
        && std::equal(order.cbegin(), order.cend(), last->otherSeqs.cbegin(),
            [&](const auto& o, quint64 seq) { return m_placedSeqs[size_t(o.second)] == seq; }))
        return last->list;
    KeptMonth::Merged made;
    made.others.reserve(qsizetype(order.size()));
    made.otherSeqs.reserve(order.size());
    for (const auto& o : order) {
        // Copied before the merge below moves these entries out of m_result.
        made.others.append(result[o.second]);
        made.otherSeqs.push_back(m_placedSeqs[size_t(o.second)]);
    }
    QList<VirtualTransaction> out;
    out.reserve(qsizetype(order.size() + m_monthList->entries.size()));
    auto other = order.cbegin();
    for (const KeptMonthEntry& e : m_monthList->entries) {
        // On equal dates the lower place goes first: an entry at place 3 precedes a kept one at 5,
        // and one at place 8 follows it.
        for (; other != order.cend() && (other->first < e.date || (other->first == e.date && m_placedSeqs[size_t(other->second)] < e.seq));
            ++other)
            out.append(std::move(m_result[other->second]));
        // The kept list holds entries that the cash basis leaves out, since the estimates read
        // them; they are skipped only here.
        if (m_basis == AccountingBasis::accrual || !e.leavesCash)
            out.append(e.placed);
    }
    for (; other != order.cend(); ++other)
        out.append(std::move(m_result[other->second]));
    made.list = out;
    m_monthList->stampDays(m_env.cal, made);
    m_monthList->merged = std::move(made);
    return out;
}

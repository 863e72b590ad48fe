/*
 * Works out which accounts a movement touches, its own or else those of the series named by its
 * parentTransactionID, and lays movements out as rows grouped by account id. A parent map is built
 * first and handed to the row and grouping functions, which look series up in it. Grouping takes
 * two steps: note() records each movement's own accounts, then finish() fills in series accounts,
 * counts the rows per account and writes them into one shared array.
 */
#include "Engine/EngineMovements.h"

#include <algorithm>
#include <vector>

#include "Engine/EngineAccounts.h"
#include "Engine/EngineMovementGrouping.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"

FinanceAccount* EngineMovements::effectiveAccount(FinanceTransaction* transaction, const TransactionList& allTransactions)
{
    if (!transaction)
        return nullptr;
    if (FinanceAccount* own = transaction->account)
        return own;
    if (!transaction->parentTransactionID)
        return nullptr;
    // Scans the list on each call, and the first movement with the id settles the answer, even
    // when its account is null. Passes over many movements use a parent map with
    // effectiveAccounts() instead.
    for (FinanceTransaction* t : allTransactions)
        if (t->id == *transaction->parentTransactionID)
            return t->account;
    return nullptr;
}

FinanceAccount* EngineMovements::effectiveDestinationAccount(FinanceTransaction* transaction, const TransactionList& allTransactions)
{
    if (!transaction)
        return nullptr;
    if (FinanceAccount* own = transaction->destinationAccount)
        return own;
    if (!transaction->parentTransactionID)
        return nullptr;
    for (FinanceTransaction* t : allTransactions)
        if (t->id == *transaction->parentTransactionID)
            return t->destinationAccount;
    return nullptr;
}

bool EngineMovements::waitsForReview(const FinanceTransaction* t)
{
    return t->needsAccountReview.value_or(false) || t->needsCategoryReview.value_or(false);
}

ParentMap EngineMovements::buildParentMap(const TransactionList& transactions)
{
    ParentMap parents;
    parents.reserve(transactions.size());
    // Movements that name a series themselves are left out, so a look-up here cannot end at
    // another occurrence.
    for (FinanceTransaction* t : transactions)
        if (!t->parentTransactionID) {
            // The first movement with an id wins.
            FinanceTransaction*& slot = parents[t->id];
            if (!slot)
                slot = t;
        }
    return parents;
}

ParentMap EngineMovements::referencedParentMap(const TransactionList& transactions)
{
    // The named ids are gathered in a pass of their own because a series may stand after its
    // occurrences in the list.
    QSet<QUuid> named;
    for (const FinanceTransaction* t : transactions)
        if (t->parentTransactionID)
            named.insert(*t->parentTransactionID);
    ParentMap parents;
    if (named.isEmpty())
        return parents;
    parents.reserve(named.size());
    for (FinanceTransaction* t : transactions)
        if (!t->parentTransactionID && named.contains(t->id) && !parents.contains(t->id))
            parents.insert(t->id, t);
    return parents;
}

EngineMovements::EffectiveAccounts EngineMovements::effectiveAccounts(const FinanceTransaction* t, const ParentMap& parents)
{
    return effectiveAccounts(t, t->parentTransactionID ? parents.value(*t->parentTransactionID) : nullptr);
}

namespace {

// A movement's effective origin and destination: its own, else its series'.
inline std::pair<FinanceAccount*, FinanceAccount*> ownElseSeriesAccounts(const FinanceTransaction* t, const FinanceTransaction* parent)
{
    // Each side falls back separately: a movement with its own origin but no destination keeps
    // that origin and takes the series' destination. Without a parent, a missing side stays null.
    return { t->account ? t->account.get() : (parent ? parent->account.get() : nullptr),
        t->destinationAccount ? t->destinationAccount.get() : (parent ? parent->destinationAccount.get() : nullptr) };
}

} // namespace

EngineMovements::EffectiveAccounts EngineMovements::effectiveAccounts(const FinanceTransaction* t, const FinanceTransaction* parent)
{
    const auto [origin, destination] = ownElseSeriesAccounts(t, parent);
    return EffectiveAccounts { origin, destination };
}

inline EngineMovements::MovementRow EngineMovements::movementRow(FinanceTransaction* t, const FinanceTransaction* parent)
{
    const auto [origin, destination] = ownElseSeriesAccounts(t, parent);
    MovementRow row;
    row.transaction = t;
    row.origin = origin;
    row.destination = destination;
    row.date = t->date;
    row.amount = t->totalAmount;
    // With no separate destination amount, what leaves the origin is what arrives: a total of 100
    // counts as 100 on both sides.
    row.destinationAmount = t->destinationAmount.value_or(t->totalAmount);
    row.type = t->type();
    // An instalment count of 0 or 1 is a single payment; a fixed movement is not one-off whatever
    // its count.
    row.oneOff = !t->isFixed && t->installments <= 1;
    row.inReview = waitsForReview(t);
    row.planOccurrence = t->isConfirmedOccurrence && parent && parent->installments > 1;
    row.countsImmediately = t->countImmediately.value_or(false);
    return row;
}

EngineMovements::MovementRow EngineMovements::rowOf(FinanceTransaction* transaction, const FinanceTransaction* parent)
{
    return movementRow(transaction, parent);
}

std::vector<EngineMovements::MovementRow> EngineMovements::movementRows(const TransactionList& transactions, const ParentMap& parents,
    const FinanceAccount* account)
{
    std::vector<MovementRow> rows;
    for (FinanceTransaction* t : transactions) {
        const FinanceTransaction* parent = t->parentTransactionID ? parents.value(*t->parentTransactionID) : nullptr;
        const auto [origin, destination] = effectiveAccounts(t, parent);
        // Tested before the row is built, so movements of other accounts cost only the look-up. A
        // null account matches nothing and gives no rows.
        if (EngineAccounts::sameAccount(origin, account) || EngineAccounts::sameAccount(destination, account))
            rows.push_back(movementRow(t, parent));
    }
    return rows;
}

namespace {

// Items gathered under their accounts' ids, in list order.
template<class Item>
class AccountGroups {
public:
    void add(const FinanceAccount* origin, const FinanceAccount* destination, const Item& item)
    {
        for (const qsizetype i : m_numbers.listsFor(origin, destination))
            if (i >= 0) {
                // Numbers are handed out from 0 upwards, origin before destination, and used in
                // that order, so a number without a list yet equals the list count and one append
                // is enough.
                if (size_t(i) == m_lists.size())
                    m_lists.emplace_back();
                m_lists[size_t(i)].append(item);
            }
    }
    QHash<QUuid, QList<Item>> take()
    {
        QHash<QUuid, QList<Item>> out;
        out.reserve(m_numbers.count());
        // List i belongs to id i. The lists are moved out, so the groups can be taken only once.
        for (size_t i = 0; i < m_lists.size(); ++i)
            out.insert(m_numbers.ids()[i], std::move(m_lists[i]));
        return out;
    }

private:
    EngineAccountNumbers m_numbers;
    std::vector<QList<Item>> m_lists;
};

} // namespace

void EngineMovements::NamedCards::noteFirstSight(FinanceAccount* account)
{
    m_seen.insert(account, true);
    // Records are marked by address but cards by id: two records of one card give a single entry,
    // the first one met.
    if (account->type() == AccountType::credit && !m_ids.contains(account->id)) {
        m_ids.insert(account->id);
        m_cards.append(account);
    }
}

EngineMovements::MovementGrouping::MovementGrouping(qsizetype movements)
    : m(std::make_unique<State>())
{
    m->lists.reserve(size_t(movements));
    // The records first met as a movement's own accounts are what the named cards look at.
    m->numbers.firstSights = &m->sighted;
}

// Defined here, where State is a complete type, as the unique_ptr needs for deleting it.
EngineMovements::MovementGrouping::~MovementGrouping() = default;

// Expects the movements passed to note(), in the same order, since lists and occurrences refer to
// them by place. It rewrites the noted lists as it goes, so a grouping is finished once.
EngineState::AccountMovements EngineMovements::MovementGrouping::finish(const TransactionList& movements, const ParentMap& parents,
    bool namedCardsOnly)
{
    Q_ASSERT(movements.size() == qsizetype(m->lists.size()));
    AccountMovements out;
    NamedCards cards;
    for (FinanceAccount* account : m->sighted)
        cards.note(account);
    out.namedCards = cards.take();
    EngineAccountNumbers& numbers = m->numbers;
    // Cards have been taken from the movements' own accounts by now; series accounts numbered
    // below must not add to the sighted records.
    numbers.firstSights = nullptr;
    std::vector<const FinanceTransaction*> occurrenceParents;
    occurrenceParents.reserve(m->occurrences.size());
    for (const size_t k : m->occurrences) {
        FinanceTransaction* t = movements[qsizetype(k)];
        const FinanceTransaction* parent = parents.isEmpty() ? nullptr : parents.value(*t->parentTransactionID);
        occurrenceParents.push_back(parent);
        // With both accounts of its own, the movement's noted lists already stand; otherwise they
        // are worked out again with the series' accounts.
        if (parent && (!t->account || !t->destinationAccount)) {
            const auto [origin, destination] = effectiveAccounts(t, parent);
            m->lists[k] = numbers.listsFor(origin, destination);
        }
    }
    // Sized only now, because resolving the series above may have added account numbers.
    std::vector<char> keep(size_t(numbers.count()), !namedCardsOnly);
    if (namedCardsOnly) {
        QSet<QUuid> cardIds;
        for (const FinanceAccount* card : out.namedCards)
            cardIds.insert(card->id);
        for (size_t i = 0; i < keep.size(); ++i)
            keep[i] = cardIds.contains(numbers.ids()[i]);
    }
    // Each list's place in the rows: its rows' count first, then where it starts.
    std::vector<qsizetype> next(keep.size(), 0);
    for (auto& pair : m->lists)
        for (qsizetype& i : pair) {
            // A dropped list is cleared to -1 here so that the writing pass below skips it too.
            if (i >= 0 && !keep[size_t(i)])
                i = -1;
            if (i >= 0)
                ++next[size_t(i)];
        }
    qsizetype total = 0;
    std::vector<std::pair<qsizetype, qsizetype>> placed(keep.size());
    // Turns counts into starts: counts 2, 0, 3 give starts 0, 2, 2 and a total of 5. From here on
    // next[i] is the place where list i's next row is written.
    for (size_t i = 0; i < next.size(); ++i) {
        placed[i] = { total, next[i] };
        const qsizetype count = next[i];
        next[i] = total;
        total += count;
    }
    // Takes its full size before the ranges are made: they point into this array, and growing it
    // later would leave them dangling.
    out.rows.resize(size_t(total));
    out.ranges.reserve(qsizetype(keep.size()));
    for (size_t i = 0; i < keep.size(); ++i)
        if (keep[i])
            out.ranges.insert(numbers.ids()[i], MovementRows(out.rows.data() + placed[i].first, placed[i].second));
    size_t occurrence = 0;
    for (size_t k = 0; k < m->lists.size(); ++k) {
        FinanceTransaction* t = movements[qsizetype(k)];
        const FinanceTransaction* parent = nullptr;
        // Occurrences were noted in ascending place, so one cursor moving along with k finds each
        // one's parent.
        if (occurrence < m->occurrences.size() && m->occurrences[occurrence] == k)
            parent = occurrenceParents[occurrence++];
        const auto [first, second] = m->lists[k];
        if (first < 0 && second < 0)
            continue;
        const MovementRow row = movementRow(t, parent);
        // A transfer's row is written once under each account. As k only rises, each account's
        // rows keep the order of the movements.
        if (first >= 0)
            out.rows[size_t(next[size_t(first)]++)] = row;
        if (second >= 0)
            out.rows[size_t(next[size_t(second)]++)] = row;
    }
    return out;
}

EngineState::AccountMovements EngineMovements::groupByAccount(const TransactionList& transactions, const ParentMap& parents)
{
    MovementGrouping grouping(transactions.size());
    for (FinanceTransaction* t : transactions)
        grouping.note(t);
    return grouping.finish(transactions, parents, false);
}

void EngineMovements::sortByDate(QList<VirtualTransaction>& list)
{
    // Ties keep their order: the keys carry each entry's place, and the sort is stable.
    std::vector<std::pair<double, qsizetype>> keys;
    keys.reserve(size_t(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i)
        keys.emplace_back(list[i].date.timeIntervalSinceReferenceDate(), i);
    const auto earlier = [](const std::pair<double, qsizetype>& a, const std::pair<double, qsizetype>& b) { return a.first < b.first; };
    // A list already in order is left untouched, which spares the sort and the moves.
    if (std::is_sorted(keys.begin(), keys.end(), earlier))
        return;
    std::stable_sort(keys.begin(), keys.end(), earlier);
    QList<VirtualTransaction> sorted;
    sorted.reserve(list.size());
    // Each place occurs in just one key, so no entry is moved from twice. Dates 5, 3, 5 give
    // places 1, 0, 2.
    for (const auto& key : keys)
        sorted.append(std::move(list[key.second]));
    list = std::move(sorted);
}

TransactionList EngineMovements::movementsOf(const MovementRows& rows)
{
    TransactionList out;
    out.reserve(rows.size());
    for (const MovementRow& row : rows)
        out.append(row.transaction);
    return out;
}

QHash<QUuid, TransactionList> EngineMovements::directTransactionsByAccount(const TransactionList& transactions)
{
    // Series are not consulted: an occurrence without accounts of its own appears in no list. A
    // transfer appears under both ids, or once when they are equal.
    AccountGroups<FinanceTransaction*> groups;
    for (FinanceTransaction* t : transactions)
        groups.add(t->account, t->destinationAccount, t);
    return groups.take();
}

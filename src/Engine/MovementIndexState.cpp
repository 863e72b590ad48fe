#include "Engine/MovementIndexState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QUuid>

#include "Engine/EngineMovements.h"
#include "Engine/KeptWalks.h"
#include "Engine/Projections/FinanceProjections.h"
#include "Engine/MovementDates.h"
#include "Engine/Cards/CardCycles.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContext.h"

namespace {

// More changes than this, told at once or since the last use, are read in full: each one
// placed among the dates apart would cost more.
constexpr size_t manyChanges = 256;

} // namespace

struct MovementIndexState::Impl {
    using Row = EngineState::MovementRow;
    using Entry = EngineState::IndexEntry;
    using Dates = EngineState::MovementDates;
    using Placed = Dates::Placed;

    // An account's rows in list order, with each row's place in the list.
    struct AccountRows {
        std::vector<quint64> seqs;
        std::vector<Row> rows;
    };

    // Two records share an id: the state is not used until a change may have resolved it.
    bool plain = false;
    QHash<FinanceTransaction*, Entry> entries;
    // Parent id -> the movements naming it.
    QHash<QUuid, QSet<FinanceTransaction*>> occurrences;
    QSet<FinanceTransaction*> confirmedOccurrences;
    std::vector<QUuid> slotIds;
    std::vector<AccountRows> accountRows;
    // The balance walks of accounts whose rows have not changed since.
    EngineState::KeptWalks keptWalks;
    // Counts the changes of confirmed occurrences; with the calendar and the day, what
    // keptWalks.stamp was made for.
    quint64 confirmedChanges = 0;
    quint64 stampedChanges = 0;
    QString stampedZone;
    double stampedCutover = 0;
    double stampedToday = 0;
    QHash<FinanceAccount*, QUuid> idOfAccount;
    // Each account record's uses as a movement's own origin or destination.
    QHash<FinanceAccount*, int> ownUses;
    // The type each movement's accounts had when it was read: a one-off's own account decides
    // whether a card moves it, and either account whether the cash basis lists it.
    QHash<FinanceAccount*, AccountType> ownTypes;
    Dates dates;

    // Changes told since the last use.
    bool pendingUnknown = true;
    std::vector<FinanceTransaction*> upserted;
    QSet<FinanceTransaction*> upsertedSet;
    QSet<FinanceTransaction*> deleted;
    // Accounts whose type changed.
    QSet<FinanceAccount*> retyped;

    int rebuilds = 0;
    int updates = 0;

    FinanceTransaction* parentOf(const QUuid& id) const
    {
        FinanceTransaction* p = byId.value(id);
        return p && !p->parentTransactionID ? p : nullptr;
    }
    // The rows of the account with this id; null when no movement names it.
    const AccountRows* rowsOfAccount(const QUuid& id) const
    {
        const auto slot = slotOfId.constFind(id);
        return slot == slotOfId.cend() ? nullptr : &accountRows[size_t(*slot)];
    }

private:
    int slotOf(FinanceAccount* account)
    {
        const QUuid id = account->id;
        const auto known = accountOfId.constFind(id);
        if (known == accountOfId.cend()) {
            accountOfId.insert(id, account);
            idOfAccount.insert(account, id);
        } else if (*known != account) {
            conflict = true;
        }
        const auto slot = slotOfId.constFind(id);
        if (slot != slotOfId.cend())
            return *slot;
        const int n = int(slotIds.size());
        slotOfId.insert(id, n);
        slotIds.push_back(id);
        accountRows.emplace_back();
        return n;
    }
    // The lists and row of a movement, as MovementGrouping places them.
    Row placeRows(FinanceTransaction* t, Entry& e)
    {
        const FinanceTransaction* parent = t->parentTransactionID ? parentOf(*t->parentTransactionID) : nullptr;
        FinanceAccount* origin = t->account.get();
        FinanceAccount* destination = t->destinationAccount.get();
        if (parent && (!origin || !destination)) {
            const auto effective = EngineMovements::effectiveAccounts(t, parent);
            origin = effective.origin;
            destination = effective.destination;
        }
        e.lists = { origin ? slotOf(origin) : -1, destination && !(origin && origin->id == destination->id) ? slotOf(destination) : -1 };
        if (origin && destination && origin != destination && origin->id == destination->id)
            conflict = true;
        return EngineMovements::rowOf(t, parent);
    }
    void addRows(FinanceTransaction* t, Entry& e) { putRows(e, placeRows(t, e), false); }
    // The row under the movement's lists at its place; one already there is replaced when `inPlace`.
    void putRows(const Entry& e, const Row& row, bool inPlace)
    {
        for (const int list : e.lists) {
            if (list < 0)
                continue;
            AccountRows& a = accountRows[size_t(list)];
            const auto at = std::lower_bound(a.seqs.begin(), a.seqs.end(), e.seq);
            const auto k = at - a.seqs.begin();
            keptWalks.forgetFrom(slotIds[size_t(list)], k);
            if (inPlace && at != a.seqs.end() && *at == e.seq) {
                a.rows[size_t(k)] = row;
            } else {
                a.seqs.insert(at, e.seq);
                a.rows.insert(a.rows.begin() + k, row);
            }
        }
    }
    void removeRows(const Entry& e)
    {
        for (const int list : e.lists) {
            if (list < 0)
                continue;
            AccountRows& a = accountRows[size_t(list)];
            const auto at = std::lower_bound(a.seqs.begin(), a.seqs.end(), e.seq);
            if (at == a.seqs.end() || *at != e.seq)
                continue;
            const auto k = at - a.seqs.begin();
            keptWalks.forgetFrom(slotIds[size_t(list)], k);
            a.seqs.erase(at);
            a.rows.erase(a.rows.begin() + k);
        }
    }
    // The movement's rows in place of those `old` placed; under the same lists they keep their places.
    void replaceRows(FinanceTransaction* t, const Entry& old, Entry& e)
    {
        const Row row = placeRows(t, e);
        const bool same = e.lists == old.lists && e.seq == old.seq;
        if (!same)
            removeRows(old);
        putRows(e, row, same);
    }
    // The fields of a movement the state keeps, read now; rows are placed apart.
    Entry read(FinanceTransaction* t, quint64 seq)
    {
        Entry e;
        e.seq = seq;
        e.id = t->id;
        e.parentId = t->parentTransactionID;
        e.origin = t->account.get();
        e.destination = t->destinationAccount.get();
        const Date date = t->date;
        e.date = date.timeIntervalSinceReferenceDate();
        e.spread = t->isFixed || t->installments > 1;
        e.confirmedOccurrence = t->parentTransactionID && t->isConfirmedOccurrence;
        for (FinanceAccount* account : { e.origin, e.destination })
            if (account)
                ownTypes.insert(account, account->type());
        if (!e.spread && e.origin)
            e.shifted = !CardCycles::keepsItsDates(t, AccountingBasis::cash);
        return e;
    }
    void countUses(const Entry& e, int step)
    {
        for (FinanceAccount* account : { e.origin, e.destination == e.origin ? nullptr : e.destination }) {
            if (!account)
                continue;
            int& uses = ownUses[account];
            uses += step;
            if (uses <= 0)
                ownUses.remove(account);
        }
    }
    // Everything but the rows and the list order.
    void link(FinanceTransaction* t, const Entry& e)
    {
        if (const auto known = byId.constFind(e.id); known != byId.cend() && *known != t)
            conflict = true;
        else
            byId.insert(e.id, t);
        if (e.parentId)
            occurrences[*e.parentId].insert(t);
        if (e.confirmedOccurrence) {
            confirmedOccurrences.insert(t);
            ++confirmedChanges;
        }
        countUses(e, 1);
    }
    void unlink(FinanceTransaction* t, const Entry& e)
    {
        if (byId.value(e.id) == t)
            byId.remove(e.id);
        if (e.parentId) {
            const auto found = occurrences.find(*e.parentId);
            if (found != occurrences.end()) {
                found->remove(t);
                if (found->isEmpty())
                    occurrences.erase(found);
            }
        }
        if (confirmedOccurrences.remove(t) || e.confirmedOccurrence)
            ++confirmedChanges;
        countUses(e, -1);
    }

    void clear()
    {
        valid = false;
        conflict = false;
        nextSeq = 0;
        entries.clear();
        order.clear();
        byId.clear();
        occurrences.clear();
        confirmedOccurrences.clear();
        ++confirmedChanges;
        slotOfId.clear();
        slotIds.clear();
        accountRows.clear();
        keptWalks.clear();
        dates.pickedMonths.clear();
        dates.changedSeqs.clear();
        accountOfId.clear();
        idOfAccount.clear();
        ownUses.clear();
        dates.oneOffs.clear();
        dates.shiftedOneOffs.clear();
        ownTypes.clear();
        dates.spread.clear();
        ++dates.spreadChanges;
        dates.oddDates.clear();
    }

public:
    void dropPending()
    {
        pendingUnknown = false;
        upserted.clear();
        upsertedSet.clear();
        deleted.clear();
        retyped.clear();
    }

    void rebuild(const TransactionList& list)
    {
        clear();
        dropPending();
        ++rebuilds;
        entries.reserve(list.size());
        order.reserve(size_t(list.size()));
        for (FinanceTransaction* t : list) {
            const quint64 seq = nextSeq++;
            const Entry e = read(t, seq);
            if (entries.contains(t))
                conflict = true;
            link(t, e);
            entries.insert(t, e);
            order.push_back({ seq, t });
        }
        // In list order: each account's rows come out sorted by place.
        for (const Placed& placed : order) {
            Entry& e = entries[placed.second];
            const Row row = placeRows(placed.second, e);
            for (const int l : e.lists)
                if (l >= 0) {
                    accountRows[size_t(l)].seqs.push_back(e.seq);
                    accountRows[size_t(l)].rows.push_back(row);
                }
            if (e.spread)
                dates.spread.push_back(placed);
            else if (!std::isfinite(e.date))
                dates.oddDates.push_back(placed);
            else
                (e.shifted ? dates.shiftedOneOffs : dates.oneOffs).push_back({ e.date, e.seq, placed.second });
        }
        std::sort(dates.oneOffs.begin(), dates.oneOffs.end());
        std::sort(dates.shiftedOneOffs.begin(), dates.shiftedOneOffs.end());
        finishUse();
    }

private:
    // After a rebuild or an update: a conflict of ids leaves the state unused until told of a change.
    void finishUse()
    {
        if (conflict) {
            clear();
            plain = true;
            return;
        }
        valid = true;
    }

    // The told changes applied; false when the list does not match them (then read in full).
    bool apply(const TransactionList& list)
    {
        if (!retyped.isEmpty()) {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                Entry& e = *it;
                if (e.spread || !retyped.contains(e.origin))
                    continue;
                dates.removeDate(e);
                e.shifted = !CardCycles::keepsItsDates(it.key(), AccountingBasis::cash);
                dates.addDate(it.key(), e);
            }
            for (FinanceAccount* account : std::as_const(retyped))
                ownTypes.insert(account, account->type());
            // Which one-offs keep their dates follows their accounts' types.
            keptWalks.months.clear();
            dates.pickedMonths.clear();
            dates.changedSeqs.clear();
        }
        QSet<QUuid> touched;
        for (FinanceTransaction* t : std::as_const(deleted)) {
            const auto found = entries.constFind(t);
            if (found == entries.cend())
                continue;
            const Entry e = *found;
            touched.insert(e.id);
            keptWalks.forgetMovement(t, std::nullopt);
            dates.changedSeqs.push_back({ e.seq, nullptr });
            removeRows(e);
            dates.removeDate(e);
            unlink(t, e);
            Dates::erasePlaced(order, e.seq);
            entries.remove(t);
        }
        std::vector<FinanceTransaction*> inserted;
        for (FinanceTransaction* t : upserted) {
            const auto found = entries.find(t);
            quint64 seq;
            std::optional<Entry> old;
            if (found != entries.end()) {
                old = *found;
                touched.insert(old->id);
                unlink(t, *old);
                seq = old->seq;
            } else {
                seq = nextSeq++;
                order.push_back({ seq, t });
                inserted.push_back(t);
            }
            keptWalks.forgetMovement(t, seq);
            dates.changedSeqs.push_back({ seq, t });
            Entry e = read(t, seq);
            touched.insert(e.id);
            link(t, e);
            if (!old) {
                dates.addDate(t, e);
                addRows(t, e);
            } else {
                if (!Dates::sameDatePlace(*old, e)) {
                    dates.removeDate(*old);
                    dates.addDate(t, e);
                }
                replaceRows(t, *old, e);
            }
            entries.insert(t, e);
        }
        // The occurrences of a series that came, went or changed read it again.
        for (const QUuid& id : std::as_const(touched)) {
            const auto found = occurrences.constFind(id);
            if (found == occurrences.cend())
                continue;
            for (FinanceTransaction* occurrence : *found) {
                Entry& e = entries[occurrence];
                keptWalks.forgetMovement(occurrence, e.seq);
                const Entry old = e;
                replaceRows(occurrence, old, e);
            }
        }
        dropPending();
        // The list is the one told of: as long, same ends, the new movements last in order.
        if (size_t(list.size()) != order.size())
            return false;
        if (!list.isEmpty() && (list.first() != order.front().second || list.last() != order.back().second))
            return false;
        const qsizetype tail = list.size() - qsizetype(inserted.size());
        for (size_t i = 0; i < inserted.size(); ++i)
            if (list[tail + qsizetype(i)] != inserted[i])
                return false;
        return true;
    }

public:
    // Up to date with `list`: true when the state can be read. Without `readInFull`, a state
    // that would read every movement again is left for its owner's next use, and false.
    bool bringUpToDate(const TransactionList& list, bool readInFull = true)
    {
        if (plain) {
            dropPending();
            return false;
        }
        if (!valid || pendingUnknown) {
            if (!readInFull)
                return false;
            rebuild(list);
            return valid;
        }
        const bool changed = !upserted.empty() || !deleted.isEmpty() || !retyped.isEmpty();
        if (upserted.size() + size_t(deleted.size()) > manyChanges) {
            if (!readInFull) {
                pendingUnknown = true;
                return false;
            }
            rebuild(list);
            return valid;
        }
        if (!apply(list)) {
            if (!readInFull) {
                pendingUnknown = true;
                return false;
            }
            rebuild(list);
            return valid;
        }
        if (changed)
            ++updates;
        finishUse();
        if (!valid)
            return false;
        return true;
    }

private:
    bool valid = false;
    bool conflict = false;
    quint64 nextSeq = 0;
    // Every movement by its place in the list.
    std::vector<Placed> order;
    QHash<QUuid, FinanceTransaction*> byId;
    QHash<QUuid, int> slotOfId;
    QHash<QUuid, FinanceAccount*> accountOfId;
};

namespace {

// A state built over a context's movements, until that context's first follower takes it.
struct Offered {
    QPointer<ModelContext> context;
    std::unique_ptr<MovementIndexState> state;
};

// A confirmed occurrence's days in its series' entry, as EngineOccurrences::confirmedMap() notes them.
void noteConfirmed(const EngineState::Env& env, ConfirmedOccurrenceMap& confirmed, const FinanceTransaction& t)
{
    if (t.scheduledDate) {
        const Date day = env.startOfDay(*t.scheduledDate);
        confirmed.insert(*t.parentTransactionID, day, env.monthIndex(day));
    }
    const Date day = env.startOfDay(t.date);
    confirmed.insert(*t.parentTransactionID, day, env.monthIndex(day));
}

// Every state, first made first, for following(): plain statics, never destroyed, so that a
// state destroyed at any time (a static's at exit) finds them.
constinit std::mutex statesLock;
constinit MovementIndexState* firstState = nullptr;

Offered& offered()
{
    static Offered kept;
    return kept;
}

} // namespace

MovementIndexState::MovementIndexState()
    : d(std::make_unique<Impl>())
{
    const std::lock_guard lock(statesLock);
    MovementIndexState** last = &firstState;
    while (*last)
        last = &(*last)->m_next;
    *last = this;
}

MovementIndexState::~MovementIndexState()
{
    QObject::disconnect(m_connection);
    const std::lock_guard lock(statesLock);
    for (MovementIndexState** at = &firstState; *at; at = &(*at)->m_next)
        if (*at == this) {
            *at = m_next;
            break;
        }
}

void MovementIndexState::setFollowed(const ModelContext* context)
{
    const std::lock_guard lock(statesLock);
    m_followed = context;
}

MovementIndexState* MovementIndexState::following(const ModelContext& context)
{
    const std::lock_guard lock(statesLock);
    for (MovementIndexState* state = firstState; state; state = state->m_next)
        // One whose context went is not found again at the same address.
        if (state->m_followed == &context && state->m_connection)
            return state;
    return nullptr;
}

void MovementIndexState::follow(ModelContext* context)
{
    QObject::disconnect(m_connection);
    m_connection = {};
    setFollowed(context);
    invalidate();
    if (!context)
        return;
    Offered& kept = offered();
    if (!kept.context)
        kept.state.reset();
    if (kept.state && kept.context == context) {
        // Nothing runs between its notices and ours: what it was told carries over.
        const std::unique_ptr<MovementIndexState> built = std::move(kept.state);
        kept.context = nullptr;
        QObject::disconnect(built->m_connection);
        std::swap(d, built->d);
    }
    connectTo(*context);
}

void MovementIndexState::build(ModelContext& context, const TransactionList& list)
{
    QObject::disconnect(m_connection);
    connectTo(context);
    d->plain = false;
    d->rebuild(list);
    setFollowed(&context);
}

void MovementIndexState::connectTo(ModelContext& context)
{
    m_connection = QObject::connect(&context, &ModelContext::recordsChanged, &context, [this](const RecordChanges& changes) {
        noteChanges(changes);
    });
}

void MovementIndexState::offer(std::unique_ptr<MovementIndexState> built, ModelContext& context)
{
    Offered& kept = offered();
    kept.state = std::move(built);
    kept.context = kept.state ? &context : nullptr;
}

void MovementIndexState::invalidate()
{
    d->dropPending();
    d->pendingUnknown = true;
    d->plain = false;
}

void MovementIndexState::noteChanges(const RecordChanges& changes)
{
    Impl& s = *d;
    // A merge of another context's save names what it read in, changed and let go, as a save does.
    if ((!changes.known && !changes.merged) || (changes.merged && changes.scope != RecordChanges::Scope::records)
        || changes.inserted.size() + changes.updated.size() + changes.deleted.size() > manyChanges) {
        invalidate();
        return;
    }
    const QString movementEntity = QStringLiteral("FinanceTransaction");
    const QString accountEntity = QStringLiteral("FinanceAccount");
    bool any = false;
    for (const PersistentModel* record : changes.deleted) {
        const QString& entity = record->entity().name;
        if (entity == accountEntity) {
            invalidate();
            return;
        }
        if (entity != movementEntity) {
            ++s.keptWalks.recordChanges;
            continue;
        }
        any = true;
        auto* t = static_cast<FinanceTransaction*>(const_cast<PersistentModel*>(record));
        // A movement inserted or updated since the last use and now gone is not read.
        if (s.upsertedSet.remove(t))
            s.upserted.erase(std::remove(s.upserted.begin(), s.upserted.end(), t), s.upserted.end());
        if (s.entries.contains(t))
            s.deleted.insert(t);
    }
    for (const auto* list : { &changes.inserted, &changes.updated })
        for (const PersistentModel* record : *list) {
            const QString& entity = record->entity().name;
            if (entity != movementEntity)
                ++s.keptWalks.recordChanges;
            if (entity == accountEntity) {
                // An account that keeps its id changes nothing kept here (its type is read at each use).
                const auto* account = static_cast<const FinanceAccount*>(record);
                const auto known = s.idOfAccount.constFind(const_cast<FinanceAccount*>(account));
                if (known != s.idOfAccount.cend() && *known != account->id) {
                    invalidate();
                    return;
                }
                // A new type sorts its movements again: which a card's statement moves, and which
                // the cash basis lists.
                const auto type = s.ownTypes.constFind(const_cast<FinanceAccount*>(account));
                if (type != s.ownTypes.cend() && *type != account->type())
                    s.retyped.insert(const_cast<FinanceAccount*>(account));
                continue;
            }
            if (entity != movementEntity)
                continue;
            any = true;
            auto* t = static_cast<FinanceTransaction*>(const_cast<PersistentModel*>(record));
            if (!s.upsertedSet.contains(t)) {
                s.upsertedSet.insert(t);
                s.upserted.push_back(t);
            }
        }
    // A change may have resolved two records sharing an id.
    if (any && s.plain)
        invalidate();
}

bool MovementIndexState::accountReads(const EngineState::Env& env, const QList<FinanceTransaction*>& list, const QUuid& account,
    EngineState::MovementRows& rows, ConfirmedOccurrenceMap& confirmed)
{
    Impl& s = *d;
    if (!s.bringUpToDate(list, false))
        return false;
    const Impl::AccountRows* own = s.rowsOfAccount(account);
    rows = own ? EngineState::MovementRows(own->rows) : EngineState::MovementRows();
    confirmed = {};
    // A walk looks up the confirmed days of its series and plans only.
    for (const EngineState::MovementRow& row : rows) {
        if (row.oneOff)
            continue;
        const auto named = s.occurrences.constFind(row.transaction->id);
        if (named == s.occurrences.cend())
            continue;
        for (FinanceTransaction* t : *named) {
            if (!s.confirmedOccurrences.contains(t))
                continue;
            noteConfirmed(env, confirmed, *t);
        }
    }
    return true;
}

int MovementIndexState::rebuilds() const
{
    return d->rebuilds;
}

int MovementIndexState::updates() const
{
    return d->updates;
}

int MovementIndexState::keptDaySums() const
{
    return d->keptWalks.reusedDaySums;
}

// --- The engine's reads ---

bool FinanceProjections::indexFromState(const Env& env, MovementIndexState& state, const TransactionList& transactions, Date month,
    const std::optional<DateRange>& candidateRange, MovementIndex& index)
{
    MovementIndexState::Impl& s = *state.d;
    if (!s.bringUpToDate(transactions))
        return false;
    for (FinanceTransaction* t : std::as_const(s.confirmedOccurrences))
        noteConfirmed(env, index.confirmed, *t);
    for (auto it = s.occurrences.cbegin(); it != s.occurrences.cend(); ++it)
        if (FinanceTransaction* parent = s.parentOf(it.key()))
            index.parents.insert(it.key(), parent);
    index.spread.reserve(qsizetype(s.dates.spread.size()));
    for (const EngineState::MovementDates::Placed& placed : s.dates.spread)
        index.spread.append(placed.second);
    EngineState::KeptWalks& kept = s.keptWalks;
    const QString zone = env.cal.timeZoneId();
    const double cutover = env.cutover.timeIntervalSinceReferenceDate();
    const double today = env.today.timeIntervalSinceReferenceDate();
    if (kept.stamp == 0 || s.stampedChanges != s.confirmedChanges || s.stampedZone != zone || s.stampedCutover != cutover
        || s.stampedToday != today) {
        ++kept.stamp;
        s.stampedChanges = s.confirmedChanges;
        s.stampedZone = zone;
        s.stampedCutover = cutover;
        s.stampedToday = today;
    }
    kept.confirmed = &index.confirmed;
    AccountMovements& grouped = index.grouped;
    grouped.kept = &kept;
    grouped.ranges.reserve(qsizetype(s.slotIds.size()));
    for (size_t i = 0; i < s.slotIds.size(); ++i)
        grouped.ranges.insert(s.slotIds[i], MovementRows(s.accountRows[i].rows));
    QSet<QUuid> cardIds;
    for (auto it = s.ownUses.cbegin(); it != s.ownUses.cend(); ++it)
        if (it.key()->type() == AccountType::credit && !cardIds.contains(it.key()->id)) {
            cardIds.insert(it.key()->id);
            grouped.namedCards.append(it.key());
        }
    using Placed = EngineState::MovementDates::Placed;
    const auto pick = &EngineState::MovementDates::pick;
    // The series and plans, in list order already, merged with the one-offs picked.
    // Their places go to `seqs`, when given.
    const auto earlier = &EngineState::MovementDates::earlier;
    // `picked` comes in list order when `sorted`.
    const auto inOrder = [&s, &earlier](std::vector<Placed>& picked, std::vector<quint64>* seqs, bool sorted = false) {
        if (!sorted)
            std::sort(picked.begin(), picked.end(), earlier);
        TransactionList out;
        out.reserve(qsizetype(s.dates.spread.size() + picked.size()));
        if (seqs)
            seqs->reserve(s.dates.spread.size() + picked.size());
        const auto take = [&](const Placed& p) {
            out.append(p.second);
            if (seqs)
                seqs->push_back(p.first);
        };
        auto spread = s.dates.spread.cbegin();
        for (const Placed& p : picked) {
            for (; spread != s.dates.spread.cend() && earlier(*spread, p); ++spread)
                take(*spread);
            take(p);
        }
        for (; spread != s.dates.spread.cend(); ++spread)
            take(*spread);
        return out;
    };
    // The movements a window can place, in list order; `exact`, when given, bounds the one-offs
    // that keep their dates (all of them when `allKeep`): a one-off placed on its own date falls
    // in the month only when dated in it.
    const auto candidates = [&](const OneOffWindow& window, const std::optional<DateRange>& exact = std::nullopt, bool allKeep = false) {
        std::vector<Placed> picked;
        const Date keptFrom = exact ? exact->lowerBound : window.from();
        const Date keptBefore = exact ? exact->upperBound : window.before();
        pick(picked, s.dates.oneOffs, keptFrom, keptBefore);
        if (allKeep)
            pick(picked, s.dates.shiftedOneOffs, keptFrom, keptBefore);
        else
            pick(picked, s.dates.shiftedOneOffs, window.from(), window.before());
        for (const Placed& odd : s.dates.oddDates)
            if (window.holds(odd.second->date))
                picked.push_back(odd);
        return inOrder(picked, nullptr);
    };
    const Date monthStart = env.startOfMonth(month);
    const Date nextMonthStart = env.cal.addingMonths(1, monthStart);
    const OneOffWindow monthWindow(monthStart, nextMonthStart);
    // The month as a half-open span: from its start to before the next one's.
    const DateRange monthSpan { monthStart, nextMonthStart };
    // The month's one-offs of finite date, picked once and then patched by the changes.
    s.dates.patchPickedMonths(s.entries);
    const auto picking = &s.dates.pickedMonth(monthSpan, monthWindow.from(), monthWindow.before());
    // The places are shared with the handed lists: a month asked for again copies none.
    const auto onBasis = [&](bool accrual, std::shared_ptr<const std::vector<quint64>>& seqs) {
        std::optional<EngineState::MovementDates::PickedMonth::Handed>& handed = picking->handed[accrual ? 1 : 0];
        if (handed && handed->spreadChanges == s.dates.spreadChanges && s.dates.oddDates.empty()) {
            seqs = handed->seqs;
            return handed->list;
        }
        handed.reset();
        const std::vector<Placed>& picked = picking->picked[accrual ? 1 : 0];
        std::vector<Placed> odd;
        for (const Placed& p : s.dates.oddDates)
            if (monthWindow.holds(p.second->date))
                odd.push_back(p);
        std::vector<quint64> places;
        if (odd.empty()) {
            std::vector<Placed> all = picked;
            TransactionList list = inOrder(all, &places, true);
            seqs = std::make_shared<const std::vector<quint64>>(std::move(places));
            if (s.dates.oddDates.empty())
                handed = EngineState::MovementDates::PickedMonth::Handed { s.dates.spreadChanges, list, seqs };
            return list;
        }
        std::vector<Placed> all;
        all.reserve(picked.size() + odd.size());
        std::merge(picked.cbegin(), picked.cend(), odd.cbegin(), odd.cend(), std::back_inserter(all), earlier);
        TransactionList list = inOrder(all, &places, true);
        seqs = std::make_shared<const std::vector<quint64>>(std::move(places));
        return list;
    };
    index.basisCandidates = std::array<TransactionList, 2> {
        onBasis(false, index.basisCandidateSeqs[0]),
        onBasis(true, index.basisCandidateSeqs[1]),
    };
    // Of those, the ones a month's list leaves to place, the same on both bases: the series,
    // the plans and the one-offs of no finite date.
    std::vector<Placed> odd;
    for (const Placed& p : s.dates.oddDates)
        if (monthWindow.holds(p.second->date))
            odd.push_back(p);
    const TransactionList others = inOrder(odd, &index.basisOtherSeqs[0], true);
    index.basisOtherSeqs[1] = index.basisOtherSeqs[0];
    index.basisOthers = std::array<TransactionList, 2> { others, others };
    // As indexMovements() bounds the range's candidates.
    if (candidateRange)
        index.rangeCandidates = candidates(OneOffWindow(env.startOfMonth(candidateRange->lowerBound),
            env.cal.addingMonths(1, env.startOfMonth(candidateRange->upperBound))));
    return true;
}

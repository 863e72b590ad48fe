// A context's save: its steps, and the parts a large save writes ahead of its commit.
#include "Platform/Store/ModelContext.h"

#include <algorithm>
#include <system_error>

#include <QScopeGuard>

#include <SQLiteCpp/Exception.h>

#include "Platform/Log.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContextShared.h"
#include "Platform/Store/RecordBlock.h"
#include "Platform/Store/StoreConnection.h"
#include "Platform/Store/StoreCoordinator.h"

namespace {

// From this many rows into a table that holds no other rows once the save is done (a restore,
// a first import), a save builds the indexes after the rows: sorting every key once beats
// placing each new one into the index. Into a table that keeps rows of its own the rows go
// into the indexes as they are written, so that the save touches only its rows.
constexpr size_t bulkInsertRows = 512;
// A rough size of one row, to let the page cache grow with a large save.
constexpr qint64 typicalRowBytes = 400;
// What one `id` takes while the index is built by sorting.
constexpr qint64 sortedIdBytes = 64;

} // namespace

void ModelContext::writeInsertedPart(const EntityDescriptor& entity, PartRows others, PartWrite write)
{
    // The part written ahead before this one: once written, it is let go beside this part's
    // write (records made since it began stay for this part), or at once on the way out.
    std::unique_ptr<PartWriting> last;
    if (m_partAhead && write == PartWrite::ahead && m_partAhead->entity == &entity) {
        last = std::move(m_partAhead);
        last->thread.join();
        if (!takeWritten(*last))
            last.reset();
    } else {
        finishPartAhead();
    }
    const auto letLastGo = [this, &last] {
        if (last)
            letGo(*last->rows, last.get());
        last.reset();
    };
    const auto letLastGoOnReturn = qScopeGuard(letLastGo);
    // Records that others list (a to-many side) are kept; so are all after a failed part.
    if (!m_partFailure.isNull() || !m_readLimit.isEmpty() || m_container.isReadOnly() || !entity.relationships.empty())
        return;
    auto writing = std::make_unique<PartWriting>();
    writing->entity = &entity;
    writing->rows = &writing->part[&entity];
    std::vector<PersistentModel*>& rows = *writing->rows;
    // A link can only lead to a record without its key when some new record of another table
    // (or of this one, linking to itself) has none: without one, the rows' links are not walked.
    bool unkeyedTargets = std::any_of(entity.links.begin(), entity.links.end(), [&entity](const auto& link) { return &link->target() == &entity; });
    // The last part's rows are in the lists still, before what was made since it began.
    const size_t from = last ? last->insertedMade : m_parts.insertedFrom;
    for (size_t i = 0; i < m_inserted.size(); ++i) {
        PersistentModel* record = m_inserted[i];
        if (&record->entity() != &entity)
            unkeyedTargets = unkeyedTargets || record->m_rowKey == 0;
        else if (i >= from)
            rows.push_back(record);
    }
    if (rows.empty())
        return;
    m_targetIds.clear();
    bool indexed = true;
    try {
        if (!m_parts.open) {
            m_connection->begin();
            m_parts.open = true;
        }
        if (!m_parts.inserted.contains(&entity)) {
            // A table left with the part's rows alone has its indexes built at the commit, as
            // a save of all of them would.
            std::vector<qint64> gone;
            for (const PersistentModel* record : m_deleted)
                if (&record->entity() == &entity && record->m_rowKey != 0)
                    gone.push_back(record->m_rowKey);
            std::sort(gone.begin(), gone.end());
            if (m_connection->holdsOnly(entity, gone)) {
                m_connection->dropIdIndex(entity);
                m_connection->dropDeclaredIndexes(entity);
                m_parts.reindex.append(&entity);
            }
        }
        if (unkeyedTargets)
            keyPendingTargets(rows);
        writing->first = m_connection->maxKey(entity) + 1;
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i]->m_rowKey = writing->first + qint64(i);
        // Copies of the part's records for the contexts that hold the store, made beside its
        // write and handed over with the save once it commits.
        if (others == PartRows::handedOver)
            writing->copies = startHandOvers(writing->part, m_parts, true);
        else
            // Holders read every part's rows: earlier copies would leave this one out.
            m_parts.copies = {};
        indexed = !m_parts.reindex.contains(&entity);
    } catch (const std::exception& e) {
        // Rows of this part may be in the transaction: the save that follows fails.
        writing->failure = failureReason(e);
        letLastGo();
        finishPart(*writing);
        return;
    }
    // The copies take the fields' hashes from the records as they are written.
    const bool fingerprinted = writing->copies != nullptr;
    if (write == PartWrite::ahead) {
        writing->ahead = true;
        writing->allMade = m_all.size();
        writing->insertedMade = m_inserted.size();
        writing->writtenMade = m_written.size();
        try {
            PartWriting* ahead = writing.get();
            // Reads the part's records, the ids of their targets and the connection, which
            // nothing here uses until finishPartAhead() or the next part.
            ahead->thread = std::thread([this, ahead, indexed, fingerprinted] {
                try {
                    writeNewRows(*ahead->entity, *ahead->rows, indexed, fingerprinted);
                } catch (const std::exception& e) {
                    ahead->failure = failureReason(e);
                }
            });
        } catch (const std::system_error&) {
            // Without a thread of its own the part is written here.
            writing->ahead = false;
        }
        if (writing->ahead) {
            const size_t all = m_all.size();
            const size_t inserted = m_inserted.size();
            const size_t written = m_written.size();
            letLastGo();
            // The last part's records left the lists ahead of this one's.
            writing->allMade -= all - m_all.size();
            writing->insertedMade -= inserted - m_inserted.size();
            writing->writtenMade -= written - m_written.size();
            m_partAhead = std::move(writing);
            // The next part's records go into the other room, which the last part left empty.
            turnPartRoom();
            return;
        }
    }
    letLastGo();
    try {
        writeNewRows(entity, rows, indexed, fingerprinted);
    } catch (const std::exception& e) {
        writing->failure = failureReason(e);
    }
    finishPart(*writing);
}

void ModelContext::finishPartAhead()
{
    if (!m_partAhead)
        return;
    const std::unique_ptr<PartWriting> writing = std::move(m_partAhead);
    writing->thread.join();
    finishPart(*writing);
}

void ModelContext::finishPart(PartWriting& writing)
{
    const bool written = takeWritten(writing);
    m_targetIds.clear();
    if (written)
        letGo(*writing.rows, writing.ahead ? &writing : nullptr);
}

bool ModelContext::takeWritten(PartWriting& writing)
{
    std::vector<PersistentModel*>& rows = *writing.rows;
    if (writing.copies)
        writing.copies->finish();
    if (!writing.failure.isEmpty()) {
        for (PersistentModel* record : rows)
            record->m_rowKey = 0;
        m_partFailure = { QStringLiteral("ModelContext"), 1, writing.failure };
        m_parts.copies = {};
        // The rows stay in the room they were made in: it is not filled again.
        m_partRoomEntity = nullptr;
        return false;
    }
    StoreChanges::KeyRange& range = m_parts.inserted[writing.entity];
    if (range.isEmpty())
        range.first = writing.first;
    range.last = writing.first + qint64(rows.size()) - 1;
    if (writing.copies) {
        takeFieldHashes(*writing.copies, 0);
        // Room for them was made with the copies.
        for (HandOvers::Made& made : writing.copies->made)
            if (!made.failed)
                m_parts.copies.emplace_back(made.holder, std::move(made.handOver));
    }
    return true;
}

bool ModelContext::canWriteParts()
{
    finishPartAhead();
    return m_partFailure.isNull();
}

void ModelContext::keyPendingTargets(const std::vector<PersistentModel*>& rows)
{
    for (PersistentModel* row : rows)
        for (const auto& link : row->entity().links) {
            const PersistentModel* target = link->in(*row).m_target;
            if (!target || target->m_rowKey != 0)
                continue;
            // Every new record of the target's table is keyed at once, in the order made, as
            // their save would key them: that save writes them in one run of keys.
            const EntityDescriptor& table = target->entity();
            qint64& last = m_parts.keyedAhead[&table];
            if (last == 0)
                last = m_connection->maxKey(table);
            for (PersistentModel* record : m_inserted)
                if (&record->entity() == &table && record->m_rowKey == 0)
                    record->m_rowKey = ++last;
        }
}

void ModelContext::letGo(const std::vector<PersistentModel*>& part, const PartWriting* writing)
{
    // Latest first: each is then mostly the last of its targets' lists and of the live list;
    // where records made since follow it (a part written ahead), the lists are closed up after.
    const EntityDescriptor* entity = nullptr;
    std::vector<PersistentModel*>* liveOfEntity = nullptr;
    std::vector<std::vector<PersistentModel*>*> liveToSweep;
    std::vector<QList<PersistentModel*>*> targetsToSweep;
    for (auto it = part.rbegin(); it != part.rend(); ++it) {
        PersistentModel* record = *it;
        if (&record->entity() != entity) {
            entity = &record->entity();
            liveOfEntity = &state(*entity).live;
        }
        for (const auto& link : entity->links) {
            ToOneBase& one = link->in(*record);
            if (!one.m_target)
                continue;
            QList<PersistentModel*>& items = link->relationship().in(*one.m_target).m_items;
            if (!items.isEmpty() && items.constLast() == record)
                items.removeLast();
            else if (std::find(targetsToSweep.begin(), targetsToSweep.end(), &items) == targetsToSweep.end())
                targetsToSweep.push_back(&items);
            one.m_target = nullptr;
        }
        std::vector<PersistentModel*>& live = *liveOfEntity;
        if (!live.empty() && live.back() == record)
            live.pop_back();
        else if (std::find(liveToSweep.begin(), liveToSweep.end(), &live) == liveToSweep.end())
            liveToSweep.push_back(&live);
        // Marks it as let go for the sweeps below.
        record->m_context = nullptr;
    }
    const auto gone = [](const PersistentModel* record) { return record->m_context == nullptr; };
    for (QList<PersistentModel*>* items : targetsToSweep)
        items->removeIf(gone);
    for (std::vector<PersistentModel*>* live : liveToSweep)
        live->erase(std::remove_if(live->begin(), live->end(), gone), live->end());
    // Closes up `list` from `from` on; returns where what was made after its first `made` now
    // starts, for the next part to take from there.
    const auto closeUp = [&gone](std::vector<PersistentModel*>& list, size_t from, size_t made) {
        size_t goneBefore = 0;
        auto out = list.begin() + std::ptrdiff_t(from);
        for (auto in = out; in != list.end(); ++in) {
            if (gone(*in)) {
                goneBefore += size_t(in - list.begin()) < made ? 1 : 0;
                continue;
            }
            *out++ = *in;
        }
        list.erase(out, list.end());
        return made - goneBefore;
    };
    m_parts.insertedFrom = closeUp(m_inserted, m_parts.insertedFrom, writing ? writing->insertedMade : m_inserted.size());
    m_parts.writtenFrom = closeUp(m_written, m_parts.writtenFrom, writing ? writing->writtenMade : m_written.size());
    // Whether a record that stays was made after the first one let go, in the storage after it.
    bool keptAfter = false;
    bool seen = false;
    const size_t allMade = writing ? writing->allMade : m_all.size();
    size_t goneBefore = 0;
    auto out = m_all.begin() + std::ptrdiff_t(m_parts.allFrom);
    for (auto in = out; in != m_all.end(); ++in) {
        if (gone(*in)) {
            seen = true;
            goneBefore += size_t(in - m_all.begin()) < allMade ? 1 : 0;
            continue;
        }
        keptAfter = keptAfter || seen;
        *out++ = *in;
    }
    m_all.erase(out, m_all.end());
    m_parts.allFrom = allMade - goneBefore;
    const bool reuse = !keptAfter && part.front()->m_pooled;
    std::byte* const from = reinterpret_cast<std::byte*>(part.front());
    // How many of the part were made in each room.
    std::array<size_t, 2> inRoom {};
    for (PersistentModel* record : part) {
        const auto* at = reinterpret_cast<const std::byte*>(record);
        for (size_t r = 0; r < m_partRooms.size(); ++r) {
            const PartRoom& room = m_partRooms[r];
            if (room.memory && at >= room.memory->data() && at < room.memory->data() + room.memory->size())
                ++inRoom[r];
        }
        if (record->m_pooled)
            record->~PersistentModel();
        else
            delete record;
    }
    // A room holding none but the part's records is filled again; one that holds others too
    // (a record made there and removed, which stays until the save) is not used again.
    for (size_t r = 0; r < m_partRooms.size(); ++r) {
        if (inRoom[r] == 0)
            continue;
        if (inRoom[r] == m_partRooms[r].made)
            m_partRooms[r].used = m_partRooms[r].made = 0;
        else
            m_partRoomEntity = nullptr;
    }
    if (reuse) {
        for (size_t i = 0; i < m_blocks.size(); ++i) {
            std::byte* const data = m_blocks[i].memory->data();
            if (from < data || from >= data + m_blocks[i].memory->size())
                continue;
            m_blocks[i].used = size_t(from - data);
            while (m_blocks.size() > i + 1) {
                m_spareBlocks.push_back(std::move(m_blocks.back()));
                m_blocks.pop_back();
            }
            break;
        }
    }
}

void ModelContext::dropParts()
{
    finishPartAhead();
    if (m_parts.open) {
        try {
            m_connection->rollback();
        } catch (const std::exception&) {
        }
    }
    // Keys given ahead to records still to be written no longer hold.
    if (!m_parts.keyedAhead.isEmpty())
        for (PersistentModel* record : m_inserted)
            record->m_rowKey = 0;
    m_parts = {};
    m_partFailure = {};
}

// The records one save writes.
struct ModelContext::SaveSet {
    // m_inserted: nothing inserts or removes records while the save runs, so no copy of it.
    const std::vector<PersistentModel*>& inserts;
    // Deleted records that have rows.
    std::vector<PersistentModel*> deletes;
    // Stored records whose fields or links changed.
    std::vector<PersistentModel*> updates;

    bool isEmpty() const { return inserts.empty() && deletes.empty() && updates.empty(); }
};

// How a save's transaction writes the tables, worked out from its set.
struct ModelContext::WritePlan {
    // Of each table given new rows: its largest row key once they are in, and how many.
    QHash<const EntityDescriptor*, qint64> nextKey;
    QHash<const EntityDescriptor*, size_t> insertCount;
    // Many rows into a table left with no others: indexed once at the end.
    QList<const EntityDescriptor*> reindex;
    // Of tables with derived tables: keys of rows about to change or go, and of those updated.
    QHash<const EntityDescriptor*, std::vector<qint64>> changedKeys;
    QHash<const EntityDescriptor*, std::vector<qint64>> updatedKeys;
    // Each table's new rows in the order inserted, and the tables in the order first met.
    QHash<const EntityDescriptor*, std::vector<PersistentModel*>> insertsOf;
    QList<const EntityDescriptor*> insertOrder;
    // The parts already in the transaction.
    const Parts* parts = nullptr;
    // A new file's first save fills a table in bulk: every table's indexes are made after
    // the rows.
    bool indexesAfterRows = false;
};

// Where a save's transaction got to, for what follows it.
struct ModelContext::SaveProgress {
    // New records (the first of `inserts`) found by their row keys.
    size_t keyed = 0;
    // The COMMIT was sent.
    bool committing = false;
    // The save's number among the commits of the container's contexts.
    quint64 commit = 0;
    // Copies of the many new records for the contexts that hold the store.
    std::unique_ptr<HandOvers> handOvers;
    // Parts written into the transaction: it is open, and their rows count as this save's.
    Parts parts;
};

ModelContext::SaveSet ModelContext::collectChanges()
{
    SaveSet set { m_inserted, {}, {} };
    for (PersistentModel* record : m_deleted)
        if (record->m_rowKey != 0)
            set.deletes.push_back(record);
    std::vector<PersistentModel*>& updates = set.updates;
    QSet<const PersistentModel*> updating;
    const auto check = [&](PersistentModel* record) {
        if (record->m_state == PersistentModel::State::Persisted && !updating.contains(record)
            && fingerprint(*record) != record->m_fingerprint) {
            updates.push_back(record);
            updating.insert(record);
        }
    };
    forEachWritten(check);
    // Records that link to one whose `id` changed store that id: they change with it.
    for (size_t i = 0; i < updates.size(); ++i) {
        PersistentModel* record = updates[i];
        if (idFingerprint(*record) == record->m_idFingerprint)
            continue;
        for (const auto& rel : record->entity().relationships)
            for (PersistentModel* item : rel->access(*record).itemsBase())
                check(item);
    }
    return set;
}

void ModelContext::forgetEmptySave()
{
    m_deleted.clear();
    m_unlinked.clear();
    m_nextSaveScope = RecordChanges::Scope::records;
    forgetWrites();
}

namespace {

// Calls `run(entity, from, to)` for each stretch of records of one table, in order.
template<class Run>
void forEachTableRun(const std::vector<PersistentModel*>& records, const Run& run)
{
    for (size_t from = 0; from < records.size();) {
        const EntityDescriptor* entity = &records[from]->entity();
        size_t to = from + 1;
        while (to < records.size() && &records[to]->entity() == entity)
            ++to;
        run(entity, from, to);
        from = to;
    }
}

} // namespace

void ModelContext::assignRowKeys(const SaveSet& set, WritePlan& plan)
{
    forEachTableRun(set.inserts, [&](const EntityDescriptor* entity, size_t from, size_t to) {
        if (!plan.nextKey.contains(entity))
            plan.nextKey.insert(entity, std::max(m_connection->maxKey(*entity), plan.parts->keyedAhead.value(entity)));
        qint64 next = plan.nextKey.value(entity);
        // Records a part's rows link to keep the keys those rows store; they come first.
        for (size_t i = from; i < to; ++i)
            if (set.inserts[i]->m_rowKey == 0)
                set.inserts[i]->m_rowKey = ++next;
        plan.nextKey[entity] = next;
        plan.insertCount[entity] += to - from;
    });
}

void ModelContext::planIndexesAndCache(const SaveSet& set, WritePlan& plan)
{
    // Whether the table, whose largest key is `lastKey`, holds only rows this save deletes.
    const auto leftEmpty = [this, &set](const EntityDescriptor& entity, qint64 lastKey) {
        if (lastKey == 0)
            return true;
        std::vector<qint64> gone;
        for (const PersistentModel* record : set.deletes)
            if (&record->entity() == &entity)
                gone.push_back(record->m_rowKey);
        std::sort(gone.begin(), gone.end());
        return m_connection->holdsOnly(entity, gone);
    };
    // Rows placed among others (into a kept index, or updated) want their pages cached;
    // rows appended to a table indexed afterwards need only room to sort their ids. Fresh
    // memory costs more than writing pages out early.
    qint64 cacheBytes = qint64(set.updates.size()) * typicalRowBytes;
    for (const EntityDescriptor* entity : std::as_const(plan.reindex))
        cacheBytes += plan.parts->inserted.value(entity).size() * sortedIdBytes;
    // A new file's first save: it makes the indexes of every table, after the rows where it
    // fills a table in bulk (nothing of the schema changes before the rows), else before them.
    plan.indexesAfterRows = false;
    if (m_connection->indexesPending()) {
        bool bulk = !plan.reindex.isEmpty();
        for (auto it = plan.insertCount.cbegin(); it != plan.insertCount.cend(); ++it) {
            const qint64 added = qint64(it.value());
            bulk = bulk || it.value() >= bulkInsertRows;
            cacheBytes += it.value() >= bulkInsertRows ? plan.nextKey.value(it.key()) * sortedIdBytes : added * typicalRowBytes;
        }
        m_connection->reserveCache(cacheBytes);
        plan.indexesAfterRows = bulk;
        if (!bulk)
            m_connection->makePendingIndexes(m_container.schema());
        return;
    }
    for (auto it = plan.insertCount.cbegin(); it != plan.insertCount.cend(); ++it) {
        const qint64 added = qint64(it.value());
        if (it.value() >= bulkInsertRows && leftEmpty(*it.key(), plan.nextKey.value(it.key()) - added)) {
            m_connection->dropIdIndex(*it.key());
            m_connection->dropDeclaredIndexes(*it.key());
            plan.reindex.append(it.key());
            cacheBytes += plan.nextKey.value(it.key()) * sortedIdBytes;
        } else {
            cacheBytes += added * typicalRowBytes;
        }
    }
    m_connection->reserveCache(cacheBytes);
}

void ModelContext::takeDerivedRows(const SaveSet& set, WritePlan& plan)
{
    QHash<const EntityDescriptor*, size_t> deleteCount;
    for (PersistentModel* record : set.deletes)
        ++deleteCount[&record->entity()];
    for (PersistentModel* record : set.updates) {
        if (!record->entity().derivedTables.empty()) {
            plan.changedKeys[&record->entity()].push_back(record->m_rowKey);
            plan.updatedKeys[&record->entity()].push_back(record->m_rowKey);
        }
    }
    // A table whose every row goes has its derived tables emptied instead.
    QSet<const EntityDescriptor*> emptied;
    for (auto it = deleteCount.cbegin(); it != deleteCount.cend(); ++it) {
        if (!it.key()->derivedTables.empty() && it.value() >= bulkInsertRows && m_connection->rowCount(*it.key()) == qint64(it.value())) {
            m_connection->clearDerived(*it.key());
            emptied.insert(it.key());
        }
    }
    for (PersistentModel* record : set.deletes)
        if (!record->entity().derivedTables.empty() && !emptied.contains(&record->entity()))
            plan.changedKeys[&record->entity()].push_back(record->m_rowKey);
    for (auto it = plan.changedKeys.cbegin(); it != plan.changedKeys.cend(); ++it)
        m_connection->takeDerived(*it.key(), it.value());
}

void ModelContext::writeDeletes(const SaveSet& set, StoreChanges& changes)
{
    for (PersistentModel* record : set.deletes) {
        m_connection->remove(record->entity(), record->m_rowKey);
        changes.entities[record->entity().name].deleted.insert(record->m_rowKey);
    }
}

void ModelContext::groupInserts(const SaveSet& set, WritePlan& plan, StoreChanges& changes)
{
    for (auto it = plan.insertCount.cbegin(); it != plan.insertCount.cend(); ++it) {
        const qint64 last = plan.nextKey.value(it.key());
        changes.entities[it.key()->name].inserted = { last - qint64(it.value()) + 1, last };
    }
    for (auto it = plan.parts->inserted.cbegin(); it != plan.parts->inserted.cend(); ++it) {
        StoreChanges::KeyRange& range = changes.entities[it.key()->name].inserted;
        range = { it.value().first, std::max(range.last, it.value().last) };
    }
    // Each table's new rows in the order inserted, several to a statement.
    forEachTableRun(set.inserts, [&](const EntityDescriptor* entity, size_t from, size_t to) {
        std::vector<PersistentModel*>& rows = plan.insertsOf[entity];
        if (rows.empty()) {
            plan.insertOrder.append(entity);
            rows.reserve(plan.insertCount.value(entity));
        }
        rows.insert(rows.end(), set.inserts.begin() + std::ptrdiff_t(from), set.inserts.begin() + std::ptrdiff_t(to));
    });
}

void ModelContext::writeInserts(const WritePlan& plan)
{
    for (const EntityDescriptor* entity : std::as_const(plan.insertOrder))
        writeNewRows(*entity, *plan.insertsOf.constFind(entity), !plan.reindex.contains(entity) && !plan.indexesAfterRows);
}

void ModelContext::writeUpdates(const SaveSet& set, StoreChanges& changes)
{
    std::vector<StoreValue> values;
    for (PersistentModel* record : set.updates) {
        rowValues(*record, values);
        m_connection->update(record->entity(), record->m_rowKey, values);
        changes.entities[record->entity().name].updated.insert(record->m_rowKey);
    }
}

void ModelContext::buildDeferredIndexes(const WritePlan& plan)
{
    if (plan.indexesAfterRows) {
        m_connection->makePendingIndexes(m_container.schema());
        return;
    }
    for (const EntityDescriptor* entity : std::as_const(plan.reindex)) {
        m_connection->createIdIndex(*entity);
        m_connection->createDeclaredIndexes(*entity);
    }
}

void ModelContext::addDerivedRows(const WritePlan& plan, const StoreChanges& changes)
{
    QSet<const EntityDescriptor*> derived;
    for (auto it = plan.changedKeys.cbegin(); it != plan.changedKeys.cend(); ++it)
        derived.insert(it.key());
    for (auto it = plan.insertCount.cbegin(); it != plan.insertCount.cend(); ++it)
        if (!it.key()->derivedTables.empty())
            derived.insert(it.key());
    for (auto it = plan.parts->inserted.cbegin(); it != plan.parts->inserted.cend(); ++it)
        if (!it.key()->derivedTables.empty())
            derived.insert(it.key());
    for (const EntityDescriptor* entity : std::as_const(derived)) {
        const StoreChanges::KeyRange& inserted = changes.entities.value(entity->name).inserted;
        const qint64 last = inserted.isEmpty() ? plan.nextKey.value(entity) : inserted.last;
        const qint64 first = inserted.isEmpty() ? last + 1 : inserted.first;
        m_connection->addDerived(*entity, first, last, plan.updatedKeys.value(entity));
        m_connection->applyDerived(*entity);
    }
}

void ModelContext::keyNewRecords(const SaveSet& set, const WritePlan& plan, size_t& keyed)
{
    for (auto it = plan.insertCount.cbegin(); it != plan.insertCount.cend(); ++it)
        state(*it.key()).byKey.reserve(plan.nextKey.value(it.key()), qsizetype(it.value()));
    forEachTableRun(set.inserts, [&](const EntityDescriptor* entity, size_t from, size_t to) {
        store::RowKeyMap& byKey = state(*entity).byKey;
        for (size_t i = from; i < to; ++i) {
            byKey.insert(set.inserts[i]->m_rowKey, set.inserts[i]);
            ++keyed;
        }
    });
}

void ModelContext::writeAndCommit(const SaveSet& set, StoreChanges& changes, SaveProgress& progress)
{
    if (!progress.parts.open)
        m_connection->begin();
    WritePlan plan;
    plan.reindex = progress.parts.reindex;
    plan.parts = &progress.parts;
    assignRowKeys(set, plan);
    planIndexesAndCache(set, plan);
    // Tables derived from the rows follow the rows this save writes: those about to change
    // or go are taken as they are now, those written are added after.
    takeDerivedRows(set, plan);
    writeDeletes(set, changes);
    groupInserts(set, plan, changes);
    // Made while the rows are written, from the records as they are now: the writes below
    // only read them, and nothing changes them until the threads are done.
    progress.handOvers = startHandOvers(plan.insertsOf, progress.parts);
    const struct Finish {
        HandOvers* handOvers;
        // Before `plan.insertsOf` goes and the records are noted or given back their keys.
        ~Finish()
        {
            if (handOvers)
                handOvers->finish();
        }
    } finish { progress.handOvers.get() };
    writeInserts(plan);
    writeUpdates(set, changes);
    buildDeferredIndexes(plan);
    addDerivedRows(plan, changes);
    // New records are found by their row keys before the commit, where noting them may
    // still fail the save: a record the store holds but this context cannot find by its
    // key would be read in again as a second record.
    keyNewRecords(set, plan, progress.keyed);
    progress.committing = true;
    // Numbered while the write lock is held: a later commit gets a later number.
    progress.commit = m_coordinator->noteCommit();
    // What it wrote, should it be lost before it is moved into the file.
    qint64 rows = 0;
    for (const StoreChanges::Keys& keys : std::as_const(changes.entities))
        rows += keys.inserted.size() + keys.updated.size() + keys.deleted.size();
    m_coordinator->noteCounted(m_connection->commit(changes.entityNames(), rows));
}

bool ModelContext::commitLanded(const SaveSet& set, const Parts& parts)
{
    // SQLite leaves the transaction open after some errors at COMMIT (a busy file), rolls it
    // back after others, and reports some after the commit landed.
    if (m_connection->inTransaction() || m_connection->lastCommitLost())
        return false;
    try {
        // The file's commit counter holds the count the transaction gave it once it landed.
        if (const qint64 counted = m_connection->lastCountedCommit(); counted > 0)
            if (const qint64 now = m_connection->commitCount(); now >= 0)
                return now >= counted;
        // Without a counter the rows tell: a new one is there, or a removed one is gone. Changed
        // rows alone are written again alike by a retry.
        const PersistentModel* probe = set.inserts.empty() ? nullptr : set.inserts.back();
        const EntityDescriptor* entity = probe ? &probe->entity() : nullptr;
        qint64 key = probe ? probe->m_rowKey : 0;
        if (!probe && !parts.inserted.isEmpty()) {
            entity = parts.inserted.cbegin().key();
            key = parts.inserted.cbegin()->last;
        }
        const bool inserted = entity != nullptr;
        if (!inserted && !set.deletes.empty()) {
            entity = &set.deletes.front()->entity();
            key = set.deletes.front()->m_rowKey;
        }
        if (!entity)
            return false;
        bool present = false;
        m_connection->readRange(*entity, key, key, [&present](const StoreRowReader&) { present = true; });
        return present == inserted;
    } catch (const std::exception& e) {
        logLine(QStringLiteral("❌ Store: could not tell whether a failed commit landed: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
}

void ModelContext::undoFailedSave(const SaveSet& set, size_t keyed)
{
    try {
        m_connection->rollback();
    } catch (const std::exception&) {
    }
    for (size_t i = 0; i < keyed; ++i) {
        EntityState& s = state(set.inserts[i]->entity());
        if (s.byKey.value(set.inserts[i]->m_rowKey) == set.inserts[i])
            s.byKey.remove(set.inserts[i]->m_rowKey);
    }
    for (PersistentModel* record : set.inserts)
        record->m_rowKey = 0;
}

std::vector<PersistentModel*> ModelContext::noteSaved(const SaveSet& set)
{
    // Noted after the commit, when links to records inserted here hold their row keys.
    for (PersistentModel* record : set.updates)
        noteStored(*record);
    for (PersistentModel* record : set.inserts) {
        noteStored(*record, store::RowHasher::resumed(record->m_fingerprint));
        record->m_state = PersistentModel::State::Persisted;
        record->m_wasPersisted = true;
    }
    for (PersistentModel* record : set.deletes)
        state(record->entity()).byKey.remove(record->m_rowKey);
    // What the notices tell; `set.inserts` was this list.
    std::vector<PersistentModel*> inserted = std::exchange(m_inserted, {});
    m_deleted.clear();
    m_lastError = {};
    // Every record matches its row.
    forgetWrites();
    return inserted;
}

void ModelContext::announceSave(const SaveSet& set, const std::vector<PersistentModel*>& inserted, const StoreChanges& changes,
    std::unique_ptr<HandOvers> handOvers, bool known)
{
    try {
        const QStringList names = changes.entityNames();
        if (!changes.isEmpty())
            m_coordinator->didSave(this, changes, handOvers ? handOvers->ready() : StoreCoordinator::HandOvers {});
        handOvers.reset();
        m_noticeCovered = true;
        RecordChanges notice { known, { inserted.cbegin(), inserted.cend() }, { set.updates.cbegin(), set.updates.cend() },
            { set.deletes.cbegin(), set.deletes.cend() }, std::exchange(m_nextSaveScope, RecordChanges::Scope::records) };
        QSet<const PersistentModel*> named;
        for (const PersistentModel* target : std::exchange(m_unlinked, {}))
            if (!named.contains(target)) {
                named.insert(target);
                notice.unlinked.push_back(target);
            }
        emit recordsChanged(notice);
        m_coordinator->tellListeners(*this, notice);
        emit didSave(names);
        emit objectsDidChange(names);
    } catch (const std::bad_alloc&) {
        logLine(QStringLiteral("❌ Store: saved, but the other contexts could not be told: out of memory"));
    }
}

bool ModelContext::save(StoreError* error)
{
    finishPartAhead();
    if (!m_readLimit.isEmpty()) {
        fail(QStringLiteral("A context that reads only some tables cannot save"), error);
        return false;
    }
    if (!m_partFailure.isNull()) {
        fail(m_partFailure.description, error);
        return false;
    }
    const SaveSet set = collectChanges();
    if (set.isEmpty() && !m_parts.open) {
        forgetEmptySave();
        return true;
    }
    if (m_container.isReadOnly()) {
        fail(QStringLiteral("the store is open read-only"), error);
        return false;
    }

    StoreChanges changes;
    // Link targets' ids are encoded once per save; an id may change before the next one.
    struct ForgetIds {
        QHash<const PersistentModel*, StoreValue>& ids;
        ~ForgetIds() { ids.clear(); }
    } forgetIds { m_targetIds };
    m_targetIds.clear();
    SaveProgress progress;
    progress.parts = std::exchange(m_parts, {});
    try {
        writeAndCommit(set, changes, progress);
    } catch (const std::exception& e) {
        // A COMMIT that reports a failure may still have landed (SQLite then has no transaction
        // open): telling it as failed would have the next save insert these records again.
        if (!progress.committing || !commitLanded(set, progress.parts)) {
            undoFailedSave(set, progress.keyed);
            // The records parts let go left with their rows: no later save may commit the rest.
            if (!progress.parts.inserted.isEmpty())
                m_partFailure = { QStringLiteral("ModelContext"), 1, failureReason(e) };
            fail(failureReason(e), error);
            announceLosses();
            return false;
        }
        logLine(QStringLiteral("❌ Store: the commit reported \"%1\" but the store holds it").arg(QString::fromUtf8(e.what())));
        m_coordinator->noteCounted(m_connection->lastCountedCommit());
    }

    // The copies' fields hash as their records' did when written.
    if (progress.handOvers)
        takeFieldHashes(*progress.handOvers, progress.commit);
    // Committed: the file holds every change, and nothing below may tell the save as failed.
    // What later saves rely on is noted first, without memory; what needs memory follows and,
    // when there is none, is logged.
    const std::vector<PersistentModel*> inserted = noteSaved(set);
    // The records parts let go are read again.
    const bool parted = !progress.parts.inserted.isEmpty();
    if (parted && m_loaded) {
        m_behind = true;
        m_rereadAfterParts = true;
    }
    announceSave(set, inserted, changes, std::move(progress.handOvers), !parted);
    // A save may have freed what the read needs.
    scheduleCatchUp(true);
    announceLosses();
    return true;
}

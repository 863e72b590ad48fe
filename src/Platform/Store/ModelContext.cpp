#include "Platform/Store/ModelContext.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>

#include <QAbstractEventDispatcher>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <SQLiteCpp/Exception.h>

#include "Platform/Log.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContextShared.h"
#include "Platform/Store/RecordBlock.h"
#include "Platform/Store/StoreConnection.h"
#include "Platform/Store/StoreCoordinator.h"

namespace {

// Called from the event loop, which must not see an exception: a listener that runs out of
// memory while it follows the store's changes is logged.
void announce(ModelContext& context, const QStringList& entityNames, const RecordChanges& changes = {})
{
    try {
        // Changes read from the store, not saved here: which records they touched is not known,
        // unless a merge names them.
        emit context.recordsChanged(changes);
        emit context.objectsDidChange(entityNames);
    } catch (const std::bad_alloc&) {
        logLine(QStringLiteral("❌ Store: not every view could follow the store's changes: out of memory"));
    }
}

qint64 sortKey(const PersistentModel* m)
{
    return m->persistentRowKey() != 0 ? m->persistentRowKey() : std::numeric_limits<qint64>::max();
}

// Every read between construction and destruction sees one state of the file.
class ReadScope {
public:
    explicit ReadScope(StoreConnection& connection) : m_connection(connection), m_began(connection.beginRead()) {}
    ~ReadScope()
    {
        if (!m_began)
            return;
        try {
            m_connection.endRead();
        } catch (const std::exception& e) {
            logLine(QStringLiteral("❌ Store: could not end a read: %1").arg(QString::fromUtf8(e.what())));
        }
    }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    StoreConnection& m_connection;
    bool m_began;
};

// While it lives the connection's page cache stays small.
class SmallCacheScope {
public:
    explicit SmallCacheScope(StoreConnection& connection) : m_connection(connection) { m_connection.keepCacheSmall(true); }
    ~SmallCacheScope()
    {
        try {
            m_connection.keepCacheSmall(false);
        } catch (const std::exception& e) {
            logLine(QStringLiteral("❌ Store: could not size the page cache: %1").arg(QString::fromUtf8(e.what())));
        }
    }
    SmallCacheScope(const SmallCacheScope&) = delete;
    SmallCacheScope& operator=(const SmallCacheScope&) = delete;

private:
    StoreConnection& m_connection;
};

// Blocks grow from the first to the largest size, doubling: a small store stays small, a
// large one takes few blocks.
constexpr size_t firstBlockBytes = size_t(256) << 10;
constexpr size_t largestBlockBytes = size_t(4) << 20;
// The most records a read makes room for ahead (from the largest row key).
constexpr qint64 maxReservedRows = qint64(1) << 22;
// A context behind the store reads it again after this long, then twice as long each time
// that fails, up to the last.
constexpr int firstCatchUpMs = 200;
constexpr int lastCatchUpMs = 30000;

// From this many new rows of one table a save hands the contexts that hold the store copies of
// its records, built beside the write, instead of having each read the rows back.
constexpr size_t handOverRows = 2048;

// Where records of `entity` start in bulk storage, and the room one takes there.
size_t recordAlignment(const EntityDescriptor& entity)
{
    return std::max<size_t>(entity.alignment, alignof(std::max_align_t));
}
size_t recordStride(const EntityDescriptor& entity)
{
    const size_t align = recordAlignment(entity);
    return (entity.size + align - 1) & ~(align - 1);
}
// Whole huge pages, which a block then asks for.
size_t wholeHugePages(size_t bytes)
{
    constexpr size_t hugePage = size_t(2) << 20;
    return (bytes + hugePage - 1) / hugePage * hugePage;
}

// The records a save made are read by the other contexts instead of handed over: logged when
// there is memory for the line (never thrown out of a thread that copies them).
void logHandOverFailure(const std::exception& e) noexcept
{
    try {
        logLine(QStringLiteral("❌ Store: the new records could not be handed over, they are read instead: %1").arg(QString::fromUtf8(e.what())));
    } catch (const std::exception&) {
    }
}

// Rows reads may still merge before each further one runs out of memory; negative: no limit.
std::atomic<int> rowsBeforeFailure { -1 };

// Every type of the context's schema, or none when that list cannot be made.
QStringList allEntityNames(const ModelContainer& container)
{
    QStringList names;
    try {
        for (const EntityDescriptor* e : container.schema().entities())
            names.append(e->name);
    } catch (const std::bad_alloc&) {
        names.clear();
    }
    return names;
}

} // namespace

ModelContext::ModelContext(ModelContainer& container)
    : ModelContext(container,
          std::make_unique<StoreConnection>(container.configuration().filePath, !container.configuration().allowsSave))
{
}

ModelContext::ModelContext(ModelContainer& container, std::unique_ptr<StoreConnection> connection)
    : m_container(container)
    , m_coordinator(container.m_coordinator)
    , m_connection(std::move(connection))
{
    m_connection->inspect(container.schema());
    for (const EntityDescriptor* entity : container.schema().entities())
        m_states[entity].entity = entity;
    // In this order: a commit between the two is read again at the next refresh.
    m_dataVersion = m_connection->dataVersion();
    m_seenCommits = m_connection->commitCount();
    // Losses found before it was made were told by the contexts there then.
    StoreConnection::lossesSince(container.configuration().filePath, m_lossesSeen);
    m_catchUpTimer = new QTimer(this);
    m_catchUpTimer->setSingleShot(true);
    m_catchUpDelayMs = firstCatchUpMs;
    connect(m_catchUpTimer, &QTimer::timeout, this, [this] {
        if (m_behind)
            refreshIfStoreChanged();
    });
    m_coordinator->add(this);
}

void ModelContext::failNextMergeAfterRows(int rows)
{
    rowsBeforeFailure = rows;
}

StoreError ModelContext::readError() const
{
    if (!m_readError.isNull())
        return m_readError;
    if (m_behind)
        return { QStringLiteral("Store"), 2, QStringLiteral("out of memory: the store holds changes this context could not read yet") };
    return {};
}

void ModelContext::scheduleCatchUp(bool soon)
{
    // Contexts of threads without an event loop catch up at their next refresh.
    if (!m_behind || !QAbstractEventDispatcher::instance(thread()))
        return;
    try {
        if (soon)
            m_catchUpTimer->start(0);
        else if (!m_catchUpTimer->isActive())
            m_catchUpTimer->start(m_catchUpDelayMs);
    } catch (const std::bad_alloc&) {
        logLine(QStringLiteral("❌ Store: could not plan another read of the store: out of memory"));
    }
}

ModelContext::~ModelContext()
{
    // A part written ahead reads its records until its thread is done (it waits for it).
    m_partAhead.reset();
    m_coordinator->remove(this);
    m_tearingDown = true;
    for (PersistentModel* record : m_all) {
        if (record->m_pooled)
            record->~PersistentModel();
        else
            delete record;
    }
    m_all.clear();
    m_blocks.clear();
}

std::byte* ModelContext::allocateInBlock(const EntityDescriptor& entity)
{
    const size_t align = recordAlignment(entity);
    size_t at = m_blocks.empty() ? 0 : (m_blocks.back().used + align - 1) & ~(align - 1);
    if (m_blocks.empty() || at + entity.size > m_blocks.back().memory->size()) {
        if (!m_spareBlocks.empty() && m_spareBlocks.back().memory->size() >= entity.size) {
            // Pages written before: no fresh memory to clear.
            m_blocks.push_back({ std::move(m_spareBlocks.back().memory), 0 });
            m_spareBlocks.pop_back();
        } else {
            // Page aligned, so any record alignment holds at its start.
            const size_t bytes = m_blocks.empty() ? firstBlockBytes : std::min(largestBlockBytes, 2 * m_blocks.back().memory->size());
            auto memory = store::RecordBlock::create(std::max(bytes, entity.size));
            if (!memory)
                throw std::bad_alloc();
            m_blocks.push_back({ std::move(memory), 0 });
        }
        at = 0;
    }
    Block& block = m_blocks.back();
    block.used = at + entity.size;
    return block.memory->data() + at;
}

void ModelContext::reservePartRooms(const EntityDescriptor& entity, size_t count)
{
    finishPartAhead();
    if (!m_container.schema().contains(entity) || m_partRoomEntity)
        return;
    // Records still live there.
    if (m_partRooms[0].made != 0 || m_partRooms[1].made != 0)
        return;
    m_partRoomBytes = wholeHugePages(std::max<size_t>(count, 1) * recordStride(entity));
    for (PartRoom& room : m_partRooms)
        room = {};
    // The second room is made once the first part's write has begun.
    if (!makePartRoom(m_partRooms[0]))
        return;
    m_partRoom = 0;
    m_partRoomEntity = &entity;
}

bool ModelContext::makePartRoom(PartRoom& room)
{
    room.memory = store::RecordBlock::create(m_partRoomBytes);
    return room.memory != nullptr;
}

void ModelContext::turnPartRoom()
{
    m_partRoom ^= 1;
    PartRoom& room = m_partRooms[m_partRoom];
    // The last part left it holding records, or there is none: the blocks take the records.
    if (room.made != 0 || (!room.memory && (!m_partRoomEntity || !makePartRoom(room))))
        m_partRoomEntity = nullptr;
}

std::byte* ModelContext::allocateInPartRoom(const EntityDescriptor& entity)
{
    PartRoom& room = m_partRooms[m_partRoom];
    const size_t align = recordAlignment(entity);
    const size_t at = (room.used + align - 1) & ~(align - 1);
    if (!room.memory || at + entity.size > room.memory->size())
        return nullptr;
    // Its pages are made ready from its end once records are made in it, not before: a thread
    // making fresh memory ready holds up the other threads' first writes to theirs meanwhile
    // (the check of the run's rows, before its records are made).
    if (at == 0)
        room.memory->prefaultFromEnd();
    room.used = at + entity.size;
    ++room.made;
    return room.memory->data() + at;
}

void ModelContext::reserveRecords(const EntityDescriptor& entity, size_t count)
{
    if (!m_container.schema().contains(entity))
        return;
    const size_t bytes = wholeHugePages(count * recordStride(entity));
    // Fewer than fill the blocks a save grows anyway.
    if (bytes <= largestBlockBytes)
        return;
    const size_t left = m_blocks.empty() ? 0 : m_blocks.back().memory->size() - std::min(m_blocks.back().memory->size(), m_blocks.back().used);
    if (left >= bytes)
        return;
    auto memory = store::RecordBlock::create(bytes);
    // Without it the blocks grow as they fill.
    if (!memory)
        return;
    memory->prefaultFromEnd();
    m_blocks.push_back({ std::move(memory), 0 });
}

void ModelContext::releaseReservedRoom()
{
    finishPartAhead();
    // Rooms that hold no record go.
    if (m_partRooms[0].made == 0 && m_partRooms[1].made == 0) {
        m_partRoomEntity = nullptr;
        for (PartRoom& room : m_partRooms)
            room = {};
    }
    if (!m_blocks.empty())
        m_blocks.back().memory->releaseFrom(m_blocks.back().used);
}

PersistentModel* ModelContext::materialize(const EntityDescriptor& entity)
{
    std::byte* where = allocateInBlock(entity);
    PersistentModel* record = store::constructForRow(entity, where);
    record->m_pooled = true;
    return record;
}

void* ModelContext::reservePooled(const EntityDescriptor& entity)
{
    if (&entity == m_partRoomEntity)
        if (std::byte* where = allocateInPartRoom(entity))
            return where;
    if (!m_container.schema().contains(entity))
        return nullptr;
    return allocateInBlock(entity);
}

void ModelContext::adoptPooled(PersistentModel* record)
{
    // Marked first: a constructor that linked the record has put it into this context already,
    // and should what follows run out of memory, teardown must not hand block storage to delete.
    record->m_pooled = true;
    if (record->m_context != this)
        insertBase(record);
}

ModelContext::EntityState& ModelContext::state(const EntityDescriptor& entity)
{
    auto it = m_states.find(&entity);
    if (it == m_states.end()) {
        it = m_states.insert(&entity, EntityState {});
        it->entity = &entity;
    }
    return *it;
}

// MARK: Inserting and deleting

void ModelContext::insertBase(PersistentModel* record)
{
    if (!record || record->m_context == this)
        return;
    if (record->m_context) {
        logLine(QStringLiteral("❌ Store: a %1 of another context cannot be inserted here").arg(record->entity().name));
        return;
    }
    const EntityDescriptor& entity = record->entity();
    if (!m_container.schema().contains(entity)) {
        logLine(QStringLiteral("❌ Store: %1 is not in this store's schema").arg(entity.name));
        return;
    }
    record->m_context = this;
    record->m_state = PersistentModel::State::Inserted;
    record->m_sequence = m_nextSequence++;
    m_all.push_back(record);
    m_inserted.push_back(record);
    addToLive(record);
    noteChange(entity.name);
    for (const auto& link : entity.links) {
        PersistentModel* target = link->access(*record).m_target;
        if (target && !target->m_context)
            insertBase(target);
    }
    for (const auto& rel : entity.relationships) {
        const QList<PersistentModel*> items = rel->access(*record).itemsBase();
        for (PersistentModel* item : items)
            if (!item->m_context)
                insertBase(item);
    }
}

bool ModelContext::joinContexts(PersistentModel* a, PersistentModel* b)
{
    ModelContext* ca = a->m_context;
    ModelContext* cb = b->m_context;
    if (ca == cb)
        return true;
    if (ca && !cb) {
        ca->insertBase(b);
        return b->m_context == ca;
    }
    if (cb && !ca) {
        cb->insertBase(a);
        return a->m_context == cb;
    }
    logLine(QStringLiteral("❌ Store: a %1 and a %2 of different contexts cannot be linked").arg(a->entity().name, b->entity().name));
    return false;
}

void ModelContext::remove(PersistentModel* record)
{
    finishPartAhead();
    if (!record || record->m_context != this || record->m_state == PersistentModel::State::Deleted)
        return;
    const bool wasInserted = record->m_state == PersistentModel::State::Inserted;
    record->m_state = PersistentModel::State::Deleted;
    removeFromLive(record);
    // Rows written by parts store the key given to it ahead: they would point at nothing.
    if (wasInserted && record->m_rowKey != 0 && m_partFailure.isNull())
        m_partFailure = { QStringLiteral("ModelContext"), 1, QStringLiteral("a record that written rows link to was removed before its save") };
    if (wasInserted)
        m_inserted.erase(std::remove(m_inserted.begin(), m_inserted.end(), record), m_inserted.end());
    else
        m_deleted.push_back(record);

    const EntityDescriptor& entity = record->entity();
    noteChange(entity.name);
    for (const auto& rel : entity.relationships) {
        const QList<PersistentModel*> items = rel->access(*record).itemsBase();
        for (PersistentModel* item : items) {
            if (rel->rule == DeleteRule::cascade)
                remove(item);
            rel->inverseLink().access(*item).setBase(nullptr);
            noteChange(item->entity().name);
        }
    }
    for (const auto& link : entity.links)
        link->access(*record).setBase(nullptr);
}

void ModelContext::noteChange(const QString& entityName)
{
    m_noticeCovered = false;
    // Many records of one type in a row (a restore, an import) name it once: until the
    // notice goes out, the name noted last is in it.
    if (m_noticeScheduled && m_lastNoticed == &entityName)
        return;
    m_pendingNotice.insert(entityName);
    m_lastNoticed = &entityName;
    if (m_noticeScheduled)
        return;
    m_noticeScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_noticeScheduled = false;
            const QStringList names(m_pendingNotice.cbegin(), m_pendingNotice.cend());
            m_pendingNotice.clear();
            if (names.isEmpty())
                return;
            emit recordsChanged(RecordChanges { m_noticeCovered, {}, {}, {} });
            emit objectsDidChange(names);
        },
        Qt::QueuedConnection);
}

// MARK: Fetching

void ModelContext::addToLive(PersistentModel* record)
{
    if (m_loaded)
        addToLive(state(record->entity()), record);
}

void ModelContext::addToLive(EntityState& s, PersistentModel* record)
{
    if (!m_loaded)
        return;
    if (!s.live.empty()) {
        const PersistentModel* last = s.live.back();
        if (sortKey(record) < sortKey(last) || (sortKey(record) == sortKey(last) && record->m_sequence < last->m_sequence))
            s.orderDirty = true;
    }
    s.live.push_back(record);
}

void ModelContext::removeFromLive(PersistentModel* record)
{
    if (!m_loaded)
        return;
    state(record->entity()).orderDirty = true;
}

void ModelContext::sortLive(EntityState& s)
{
    if (!s.orderDirty)
        return;
    s.live.erase(std::remove_if(s.live.begin(), s.live.end(),
                     [](const PersistentModel* m) { return m->m_state == PersistentModel::State::Deleted; }),
        s.live.end());
    // A record can be listed twice after a rollback brought it back; keep one.
    std::stable_sort(s.live.begin(), s.live.end(), [](const PersistentModel* a, const PersistentModel* b) {
        const qint64 ka = sortKey(a);
        const qint64 kb = sortKey(b);
        return ka != kb ? ka < kb : a->m_sequence < b->m_sequence;
    });
    s.live.erase(std::unique(s.live.begin(), s.live.end()), s.live.end());
    s.orderDirty = false;
}

QList<PersistentModel*> ModelContext::fetchAll(const EntityDescriptor& entity)
{
    const std::vector<PersistentModel*>& live = liveRecords(entity);
    return QList<PersistentModel*>(live.begin(), live.end());
}

bool ModelContext::readStoredFields(const EntityDescriptor& entity, const QStringList& fields,
    const std::function<void(const StoreRowReader&)>& visit, StoreError* error, std::optional<StoreStamp>* stamp)
{
    finishPartAhead();
    try {
        ReadScope read(*m_connection);
        // Rows the open parts wrote are not stored until the save commits them.
        const StoreChanges::KeyRange unsaved = m_parts.inserted.value(&entity);
        if (unsaved.isEmpty())
            m_connection->readColumns(entity, fields, visit);
        else
            m_connection->readColumns(entity, fields, [&](const StoreRowReader& row) {
                if (!unsaved.contains(row.key()))
                    visit(row);
            });
        if (stamp)
            *stamp = storeStamp();
        return true;
    } catch (const std::exception& e) {
        logLine(QStringLiteral("❌ Store: could not read %1: %2").arg(entity.name, QString::fromUtf8(e.what())));
        if (error)
            *error = { QStringLiteral("Store"), 1, QString::fromUtf8(e.what()) };
        return false;
    }
}

std::optional<StoreStamp> ModelContext::storeStamp()
{
    try {
        const StoreStamp stamp { m_connection->dataVersion(), m_connection->commitCount() };
        if (stamp.commits < 0)
            return std::nullopt;
        return stamp;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

const std::vector<PersistentModel*>& ModelContext::liveRecords(const EntityDescriptor& entity)
{
    finishPartAhead();
    ensureLoaded();
    if (std::exchange(m_rereadAfterParts, false))
        refreshIfStoreChanged();
    if (m_behind) {
        // What is held may be part old, part new: nobody reads it until the store is read again.
        scheduleCatchUp();
        static const std::vector<PersistentModel*> none;
        return none;
    }
    EntityState& s = state(entity);
    sortLive(s);
    return s.live;
}

void ModelContext::ensureLoaded()
{
    finishPartAhead();
    if (m_loaded)
        return;
    m_loaded = true;
    m_holdsStore.store(true, std::memory_order_release);
    for (auto& s : m_states) {
        s.live.clear();
        // Records this context saved before it first read the store. From here addToLive()
        // notes any record that arrives out of order, so a first read in key order needs no sort.
        s.byKey.forEach([&s](qint64, PersistentModel* record) {
            if (record->m_state == PersistentModel::State::Persisted)
                s.live.push_back(record);
        });
        s.orderDirty = !std::is_sorted(s.live.begin(), s.live.end(),
            [](const PersistentModel* a, const PersistentModel* b) { return sortKey(a) < sortKey(b); });
    }
    for (PersistentModel* record : m_inserted)
        addToLive(record);
    try {
        ReadScope read(*m_connection);
        // Every table is read whole, each page once.
        SmallCacheScope cache(*m_connection);
        m_dataVersion = m_connection->dataVersion();
        m_seenCommits = m_connection->commitCount();
        PendingLinks pending;
        QList<const EntityDescriptor*> tables;
        bool holdsNone = true;
        for (const EntityDescriptor* entity : m_container.schema().entities()) {
            if (reads(*entity)) {
                tables.append(entity);
                holdsNone = holdsNone && state(*entity).byKey.size() == 0;
            }
        }
        // A store with no rows (a fresh file) is found so with one statement, when this
        // context holds none of its own either: there is nothing to read or to drop.
        if (holdsNone && m_connection->holdsNoRows(tables))
            return;
        // Records saved here before this first read are dropped when another context
        // deleted their rows meanwhile.
        for (const EntityDescriptor* entity : std::as_const(tables))
            mergeTable(*entity, true, pending);
        finishLinks(pending);
    } catch (const std::exception& e) {
        logLine(QStringLiteral("❌ Store: could not read the store: %1").arg(QString::fromUtf8(e.what())));
        m_readError = { QStringLiteral("Store"), 1, QString::fromUtf8(e.what()) };
    }
}

// MARK: Row values

namespace {

// The id of a link target, read once per merge or save.
const StoreValue& cachedId(QHash<const PersistentModel*, StoreValue>& cache, const EntityDescriptor& target, int idField,
    const PersistentModel* m)
{
    auto known = cache.constFind(m);
    if (known == cache.cend())
        known = cache.insert(m, target.fields[size_t(idField)].read(*m));
    return *known;
}

} // namespace

void ModelContext::putRow(const PersistentModel& record, store::RowSink& out, store::RowHasher* fields)
{
    const EntityDescriptor& entity = record.entity();
    const auto* base = reinterpret_cast<const char*>(&record);
    store::putFields(entity.fields, base, out, fields);
    for (const auto& link : entity.links) {
        const PersistentModel* target = link->in(record).m_target;
        if (!target) {
            out.null();
            out.null();
            continue;
        }
        const EntityDescriptor& te = target->entity();
        if (te.idFieldIndex() >= 0) {
            const StoreValue& id = cachedId(m_targetIds, te, te.idFieldIndex(), target);
            if (const auto* text = std::get_if<QString>(&id))
                out.heldText(*text);
            else
                out.value(id);
        } else
            out.null();
        if (target->m_rowKey)
            out.integer(target->m_rowKey);
        else
            out.null();
    }
}

namespace {

// Collects a row's values.
class RowValues final : public store::RowSink {
public:
    explicit RowValues(std::vector<StoreValue>& values) : m_values(values) {}
    void null() override { m_values.emplace_back(); }
    void integer(qint64 v) override { m_values.emplace_back(v); }
    void real(double v) override { m_values.emplace_back(v); }
    void text(const QString& v) override { m_values.emplace_back(v); }
    void uuid(const QUuid& v) override { m_values.push_back(store::Codec<QUuid>::encode(v)); }

private:
    std::vector<StoreValue>& m_values;
};

// Gives the keepers of the table's derived tables the values of the columns they read from
// each row inserted, as the connection keeps them while it binds the row.
class BoundToKeepers {
public:
    BoundToKeepers(StoreConnection& connection, const EntityDescriptor& entity)
        : m_columns(StoreConnection::columnNames(entity))
        , m_bound(size_t(m_columns.size()), boundCount(entity))
    {
        // Each column's first slot, and the slots of columns read again.
        std::vector<size_t> firstSlot(size_t(m_columns.size()), 0);
        size_t valueCount = 0;
        for (const DerivedTableDescriptor& derived : entity.derivedTables) {
            if (derived.boundColumns.isEmpty())
                continue;
            m_takers.push_back({ &connection.keeper(derived), valueCount });
            for (qsizetype i = 0; i < derived.boundColumns.size(); ++i) {
                const qsizetype column = m_columns.indexOf(derived.boundColumns[i]);
                if (column < 0)
                    throw std::logic_error("a derived table reads a column its table does not have");
                const size_t slot = valueCount + size_t(i);
                // A column read twice is kept once and copied to its other slots.
                if (!m_bound.keeps(size_t(column))) {
                    m_bound.keep(size_t(column), slot);
                    firstSlot[size_t(column)] = slot;
                } else {
                    m_copies.emplace_back(firstSlot[size_t(column)], slot);
                }
            }
            valueCount += size_t(derived.boundColumns.size());
        }
    }
    bool any() const { return !m_takers.empty(); }
    StoreConnection::BoundValues* bound() { return &m_bound; }

    // The row with `key` is bound: its kept values go to the keepers.
    void rowBound(qint64 key)
    {
        std::vector<StoreValue>& values = m_bound.values;
        for (const auto& [from, to] : m_copies)
            values[to] = values[from];
        for (const Taker& taker : m_takers)
            taker.keeper->addBound(key, values.data() + taker.firstValue);
    }

private:
    struct Taker {
        DerivedTableKeeper* keeper = nullptr;
        // Where its values start in the kept values.
        size_t firstValue = 0;
    };

    static size_t boundCount(const EntityDescriptor& entity)
    {
        size_t count = 0;
        for (const DerivedTableDescriptor& derived : entity.derivedTables)
            count += size_t(derived.boundColumns.size());
        return count;
    }

    std::vector<Taker> m_takers;
    const QStringList m_columns;
    StoreConnection::BoundValues m_bound;
    // The slots of columns read more than once: (first slot, other slot).
    std::vector<std::pair<size_t, size_t>> m_copies;
};

} // namespace

void ModelContext::rowValues(const PersistentModel& record, std::vector<StoreValue>& values)
{
    const EntityDescriptor& entity = record.entity();
    values.clear();
    values.reserve(entity.fields.size() + entity.links.size() * 2);
    RowValues out(values);
    putRow(record, out);
}

namespace {

// The part of ModelContext::fingerprint() after the fields: each link's target.
Q_ALWAYS_INLINE quint64 linkFingerprint(const PersistentModel& record, store::RowHasher hasher)
{
    const EntityDescriptor& entity = record.entity();
    for (const auto& link : entity.links) {
        const PersistentModel* target = link->in(record).targetBase();
        if (!target) {
            hasher.add(quint64(0));
            continue;
        }
        hasher.add(quint64(1));
        const EntityDescriptor& te = target->entity();
        if (te.idFieldIndex() >= 0) {
            const FieldDescriptor& idField = te.fields[size_t(te.idFieldIndex())];
            idField.hashAt(reinterpret_cast<const char*>(target) + idField.offset, hasher);
        }
        hasher.add(quint64(target->persistentRowKey()));
    }
    return hasher.result();
}

} // namespace

// Hashes what rowValues() would write, straight from the members.
quint64 ModelContext::fingerprint(const PersistentModel& record)
{
    store::RowHasher hasher;
    const auto* base = reinterpret_cast<const char*>(&record);
    for (const auto& f : record.entity().fields)
        f.hashAt(base + f.offset, hasher);
    return linkFingerprint(record, hasher);
}

quint64 ModelContext::idFingerprint(const PersistentModel& record)
{
    const EntityDescriptor& entity = record.entity();
    if (entity.idFieldIndex() < 0)
        return 0;
    const FieldDescriptor& idField = entity.fields[size_t(entity.idFieldIndex())];
    store::RowHasher hasher;
    idField.hashAt(reinterpret_cast<const char*>(&record) + idField.offset, hasher);
    return hasher.result();
}

void ModelContext::noteStored(PersistentModel& record)
{
    record.m_fingerprint = fingerprint(record);
    record.m_idFingerprint = idFingerprint(record);
}

void ModelContext::noteStored(PersistentModel& record, const store::RowHasher& fields)
{
    record.m_fingerprint = linkFingerprint(record, fields);
    record.m_idFingerprint = idFingerprint(record);
}

void ModelContext::forgetWrites()
{
    for (PersistentModel* record : m_written)
        record->m_written = false;
    m_written.clear();
}

bool ModelContext::isClean(const PersistentModel& record)
{
    return record.m_state == PersistentModel::State::Persisted && (!record.m_written || fingerprint(record) == record.m_fingerprint);
}

void ModelContext::applyFields(PersistentModel& record, const StoreRowReader& row, store::RowHasher* hasher)
{
    const auto& fields = record.entity().fields;
    store::loadFields(fields, std::min(fields.size(), size_t(row.columnCount())), reinterpret_cast<char*>(&record), row, hasher);
}

void ModelContext::applyLinks(PersistentModel& record, const StoreValue* values)
{
    const EntityDescriptor& entity = record.entity();
    for (size_t i = 0; i < entity.links.size(); ++i) {
        const auto& link = entity.links[i];
        link->access(record).link(resolveTarget(link->target(), values[2 * i], values[2 * i + 1]));
    }
}

PersistentModel* ModelContext::resolveTarget(const EntityDescriptor& target, const StoreValue& id, const StoreValue& key)
{
    if (std::holds_alternative<std::monostate>(id) && std::holds_alternative<std::monostate>(key))
        return nullptr;
    EntityState& s = state(target);
    const int idField = target.idFieldIndex();
    const auto idMatches = [&](const PersistentModel* m) {
        if (std::holds_alternative<std::monostate>(id) || idField < 0)
            return true;
        return cachedId(m_targetIds, target, idField, m) == id;
    };
    if (const auto* k = std::get_if<qint64>(&key)) {
        PersistentModel* m = s.byKey.value(*k);
        if (m && m->m_state != PersistentModel::State::Deleted && idMatches(m))
            return m;
    }
    if (std::holds_alternative<std::monostate>(id))
        return nullptr;
    // No usable row key (an older file): the first record with that id.
    sortLive(s);
    for (PersistentModel* m : s.live)
        if (m->m_state != PersistentModel::State::Deleted && idMatches(m))
            return m;
    return nullptr;
}

// MARK: Merging

namespace {

// The UTF-8 text equals the string, without decoding it when it is ASCII (as ids are).
bool equalsUtf8(const QString& string, QByteArrayView utf8)
{
    if (string.size() == utf8.size()) {
        // One pass over both without early exits, which the compiler does many bytes at a time.
        const auto* chars = reinterpret_cast<const char16_t*>(string.constData());
        unsigned bytes = 0;
        unsigned differences = 0;
        for (qsizetype i = 0; i < utf8.size(); ++i) {
            const auto byte = static_cast<unsigned char>(utf8[i]);
            bytes |= byte;
            differences |= unsigned(chars[i] ^ byte);
        }
        if (bytes < 0x80)
            return differences == 0;
    }
    return QString::fromUtf8(utf8) == string;
}

} // namespace

ModelContext::LinkPlan::Link::KnownId::KnownId(const PersistentModel* target, const QString& id) : target(target), id(id)
{
    if (std::all_of(id.cbegin(), id.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        ascii = id.toLatin1();
}

bool ModelContext::LinkPlan::Link::KnownId::matches(QByteArrayView utf8) const
{
    // An ASCII id equals only its own bytes.
    if (!ascii.isNull() || id.isEmpty())
        return ascii.size() == utf8.size() && (utf8.isEmpty() || std::memcmp(ascii.constData(), utf8.data(), size_t(utf8.size())) == 0);
    return equalsUtf8(id, utf8);
}

ModelContext::LinkPlan ModelContext::linkPlan(const EntityDescriptor& entity, const PendingLinks& pending)
{
    LinkPlan plan;
    plan.targetsIn = true;
    for (const auto& link : entity.links) {
        const EntityDescriptor& target = link->target();
        plan.links.push_back({ link.get(), &target, nullptr });
        plan.targetsIn = plan.targetsIn && pending.complete.contains(&target);
    }
    // Only once every state is there: adding one may move the others.
    for (auto& l : plan.links)
        l.targetState = &state(*l.target);
    return plan;
}

void ModelContext::countMergedRow()
{
    if (const int room = rowsBeforeFailure.load(std::memory_order_relaxed); room >= 0) {
        if (room == 0)
            throw std::bad_alloc();
        rowsBeforeFailure.fetch_sub(1);
    }
}

bool ModelContext::mergeRow(EntityState& s, const LinkPlan& plan, const StoreRowReader& row, bool overwrite, PendingLinks& pending)
{
    const EntityDescriptor& entity = *s.entity;
    countMergedRow();
    const qint64 key = row.key();
    PersistentModel* record = s.byKey.value(key);
    const bool fresh = !record;
    if (fresh) {
        record = materialize(entity);
        record->m_context = this;
        record->m_state = PersistentModel::State::Persisted;
        record->m_wasPersisted = true;
        record->m_rowKey = key;
        record->m_sequence = m_nextSequence++;
        m_all.push_back(record);
        s.byKey.insert(key, record);
        addToLive(s, record);
    } else if (!overwrite && !isClean(*record)) {
        // Unsaved changes here win over the store's; they are written at the next save.
        return false;
    }
    // Where the links apply at once, the fields are hashed as they are read.
    store::RowHasher fieldsHashed;
    applyFields(*record, row, plan.targetsIn ? &fieldsHashed : nullptr);
    const size_t linkColumns = entity.links.size() * 2;
    const int first = int(entity.fields.size());
    const auto column = [&](size_t i) { return first + int(i) < row.columnCount() ? row.value(first + int(i)) : StoreValue {}; };
    // resolveTarget() of a link's columns at `idColumn` and after it, read from the row without
    // making their values when they name a known target's row key (as nearly every row does).
    const auto linkTarget = [this, &row](const LinkPlan::Link& link, int idColumn) -> PersistentModel* {
        const EntityDescriptor& target = *link.target;
        if (idColumn + 1 >= row.columnCount())
            return resolveTarget(target, idColumn < row.columnCount() ? row.value(idColumn) : StoreValue {}, StoreValue {});
        using Kind = StoreRowReader::Kind;
        const Kind idKind = row.kind(idColumn);
        const Kind keyKind = row.kind(idColumn + 1);
        // No target, as resolveTarget() has it.
        if (idKind == Kind::null && keyKind == Kind::null)
            return nullptr;
        if (keyKind == Kind::integer && (idKind == Kind::text || idKind == Kind::null)) {
            const qint64 targetKey = row.integer(idColumn + 1);
            PersistentModel* m = link.targetState->byKey.value(targetKey);
            const int idField = target.idFieldIndex();
            if (m && m->m_state != PersistentModel::State::Deleted) {
                if (idKind == Kind::null || idField < 0)
                    return m;
                // The few targets most rows name keep their ids at hand, by row key.
                auto& known = link.ids[size_t(quint64(targetKey) % link.ids.size())];
                if (known.target != m) {
                    const QString* id = std::get_if<QString>(&cachedId(m_targetIds, target, idField, m));
                    known = id ? LinkPlan::Link::KnownId(m, *id) : LinkPlan::Link::KnownId();
                }
                if (known.target == m && known.matches(row.bytes(idColumn)))
                    return m;
            }
        }
        return resolveTarget(target, row.value(idColumn), row.value(idColumn + 1));
    };
    if (plan.targetsIn) {
        for (size_t i = 0; i < plan.links.size(); ++i) {
            const LinkPlan::Link& link = plan.links[i];
            ToOneBase& toOne = link.link->in(*record);
            PersistentModel* target = linkTarget(link, first + 2 * int(i));
            if (fresh && target && target->m_context == this) {
                // As link() on a link that holds nothing yet, between records of this context.
                toOne.m_target = target;
                link.link->relationship().in(*target).appendRaw(record);
            } else {
                toOne.link(target);
            }
        }
        noteStored(*record, fieldsHashed);
        return true;
    }
    pending.records.emplace_back(record, pending.values.size());
    for (size_t i = 0; i < linkColumns; ++i)
        pending.values.push_back(column(i));
    return true;
}

void ModelContext::mergeTable(const EntityDescriptor& entity, bool dropMissing, PendingLinks& pending)
{
    const LinkPlan plan = linkPlan(entity, pending);
    EntityState& s = state(entity);
    const qsizetype held = s.byKey.size();
    qsizetype matched = 0;
    std::vector<qint64> seen;
    if (held == 0) {
        // Row keys run 1, 2, 3...: the largest bounds how many records come.
        const auto expected = size_t(std::clamp<qint64>(m_connection->maxKey(entity), 0, maxReservedRows));
        m_all.reserve(m_all.size() + expected);
        if (m_loaded)
            s.live.reserve(s.live.size() + expected);
    }
    // Rows the open parts wrote are not stored until the save commits them.
    const StoreChanges::KeyRange unsaved = m_parts.inserted.value(&entity);
    m_connection->readAll(entity, [&](const StoreRowReader& row) {
        if (unsaved.contains(row.key()))
            return;
        if (held > 0) {
            seen.push_back(row.key());
            if (s.byKey.contains(row.key()))
                ++matched;
        }
        mergeRow(s, plan, row, false, pending);
    });
    if (!dropMissing)
        return;
    pending.complete.insert(&entity);
    if (matched == held)
        return;
    // Rows come in key order, so `seen` is sorted.
    QList<PersistentModel*> gone;
    s.byKey.forEach([&seen, &gone](qint64 key, PersistentModel* record) {
        if (!std::binary_search(seen.begin(), seen.end(), key))
            gone.append(record);
    });
    for (PersistentModel* record : gone)
        detach(record);
}

void ModelContext::finishLinks(PendingLinks& pending, const QList<PersistentModel*>& gone)
{
    for (const auto& [record, at] : pending.records)
        applyLinks(*record, pending.values.data() + at);
    for (const auto& [record, at] : pending.records)
        noteStored(*record);
    pending.records.clear();
    pending.values.clear();
    m_targetIds.clear();
    for (PersistentModel* record : gone)
        detach(record);
}

void ModelContext::detach(PersistentModel* record)
{
    EntityState& s = state(record->entity());
    s.byKey.remove(record->m_rowKey);
    if (record->m_state == PersistentModel::State::Deleted) {
        m_deleted.erase(std::remove(m_deleted.begin(), m_deleted.end(), record), m_deleted.end());
        return;
    }
    record->m_state = PersistentModel::State::Deleted;
    removeFromLive(record);
    const EntityDescriptor& entity = record->entity();
    for (const auto& rel : entity.relationships) {
        const QList<PersistentModel*> items = rel->access(*record).itemsBase();
        for (PersistentModel* item : items) {
            const bool clean = isClean(*item);
            rel->inverseLink().access(*item).link(nullptr);
            if (clean)
                noteStored(*item);
        }
    }
    for (const auto& link : entity.links)
        link->access(*record).link(nullptr);
}

std::vector<QHash<QString, StoreChanges::Keys>::const_iterator> ModelContext::mergeOrder(
    const StoreChanges& changes, const PendingLinks& pending) const
{
    // Tables whose link targets are all held or merged before go first, so that their links
    // apply at once; a cycle keeps the rest in the notice's order.
    std::vector<QHash<QString, StoreChanges::Keys>::const_iterator> left;
    for (auto it = changes.entities.cbegin(); it != changes.entities.cend(); ++it)
        left.push_back(it);
    std::vector<QHash<QString, StoreChanges::Keys>::const_iterator> order;
    QSet<const EntityDescriptor*> merged = pending.complete;
    while (!left.empty()) {
        auto next = std::find_if(left.begin(), left.end(), [&](const auto& it) {
            const EntityDescriptor* entity = m_container.schema().entity(it.key());
            return !entity || std::all_of(entity->links.begin(), entity->links.end(), [&](const auto& link) {
                return &link->target() == entity || merged.contains(&link->target());
            });
        });
        if (next == left.end())
            next = left.begin();
        if (const EntityDescriptor* entity = m_container.schema().entity((*next).key()))
            merged.insert(entity);
        order.push_back(*next);
        left.erase(next);
    }
    return order;
}

// MARK: Handing over

std::unique_ptr<ModelContext::HandOvers> ModelContext::startHandOvers(
    const QHash<const EntityDescriptor*, std::vector<PersistentModel*>>& insertsOf, Parts& parts, bool part)
{
    // Without them the holders read the rows: nothing here fails the save. The copies of a
    // holder no longer listed go with `carried`.
    auto carried = std::exchange(parts.copies, {});
    std::unique_ptr<HandOvers> handOvers;
    try {
        const std::vector<ModelContext*> holders = m_coordinator->holders(this);
        for (ModelContext* holder : holders) {
            std::shared_ptr<HandOver> earlier;
            for (auto& [from, copies] : carried)
                if (from == holder)
                    earlier = std::move(copies);
            std::vector<std::pair<const EntityDescriptor*, const std::vector<PersistentModel*>*>> tables;
            for (auto it = insertsOf.cbegin(); it != insertsOf.cend(); ++it) {
                // A table parts wrote is handed over whole or not at all.
                const bool wanted = parts.inserted.contains(it.key()) ? earlier && earlier->table(*it.key())
                                                                      : part || it.value().size() >= handOverRows;
                if (wanted)
                    tables.emplace_back(it.key(), &it.value());
            }
            if (tables.empty() && !earlier)
                continue;
            if (!handOvers) {
                handOvers = std::make_unique<HandOvers>();
                // The threads hold on to their entries.
                handOvers->made.reserve(holders.size());
                if (part)
                    parts.copies.reserve(holders.size());
            }
            HandOvers::Made& made = handOvers->made.emplace_back();
            made.holder = holder;
            made.failed = true;
            made.handOver = earlier ? std::move(earlier) : std::make_shared<HandOver>();
            made.handOver->tables.reserve(made.handOver->tables.size() + tables.size());
            if (tables.empty()) {
                made.failed = false;
                continue;
            }
            made.thread = std::thread([&made, tables] {
                try {
                    for (const auto& [entity, rows] : tables)
                        copyRecords(*made.handOver, *entity, *rows);
                    made.failed = false;
                } catch (const std::exception& e) {
                    logHandOverFailure(e);
                }
            });
        }
    } catch (const std::exception& e) {
        logHandOverFailure(e);
        // A part's copies are kept in the room made for them above: without it, none are.
        if (handOvers && part) {
            handOvers->finish();
            for (HandOvers::Made& made : handOvers->made)
                made.failed = true;
        }
    }
    return handOvers;
}

void ModelContext::copyRecords(HandOver& handOver, const EntityDescriptor& entity, const std::vector<PersistentModel*>& rows)
{
    HandOver::Table& table = handOver.tables.emplace_back();
    table.entity = &entity;
    const size_t stride = recordStride(entity);
    // Filled here, beside the write: no other thread to make its pages ready.
    table.memory = store::RecordBlock::create(wholeHugePages(rows.size() * stride));
    if (!table.memory)
        throw std::bad_alloc();
    table.records.reserve(rows.size());
    table.origins.reserve(rows.size());
    const size_t linkCount = entity.links.size();
    table.links.reserve(rows.size() * linkCount);
    QHash<const PersistentModel*, int> targets;
    // Of each link, the target met last and its index: rows mostly name the same few.
    std::vector<std::pair<const PersistentModel*, int>> last(linkCount, { nullptr, -1 });
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto* from = reinterpret_cast<const char*>(rows[i]);
        PersistentModel* copy = store::constructForRow(entity, table.memory->data() + i * stride);
        table.records.push_back(copy);
        table.origins.push_back(rows[i]);
        copy->m_pooled = true;
        copy->m_rowKey = rows[i]->m_rowKey;
        auto* to = reinterpret_cast<char*>(copy);
        for (const FieldDescriptor& f : entity.fields)
            f.copyAt(to + f.offset, from + f.offset);
        for (size_t k = 0; k < linkCount; ++k) {
            const PersistentModel* target = entity.links[k]->in(*rows[i]).m_target;
            if (!target) {
                table.links.push_back(-1);
                continue;
            }
            if (last[k].first != target) {
                auto known = targets.constFind(target);
                if (known == targets.cend()) {
                    // As putRow() writes it.
                    const EntityDescriptor& te = target->entity();
                    table.targets.push_back({ &te, te.idFieldIndex() >= 0 ? te.fields[size_t(te.idFieldIndex())].read(*target) : StoreValue(),
                        target->m_rowKey ? StoreValue(target->m_rowKey) : StoreValue() });
                    known = targets.insert(target, int(table.targets.size() - 1));
                }
                last[k] = { target, *known };
            }
            table.links.push_back(last[k].second);
        }
    }
    table.used = rows.size() * stride;
}

void ModelContext::takeFieldHashes(HandOvers& handOvers, quint64 commit)
{
    for (HandOvers::Made& made : handOvers.made) {
        if (made.failed)
            continue;
        made.handOver->commit = commit;
        for (HandOver::Table& table : made.handOver->tables) {
            for (size_t i = 0; i < table.origins.size(); ++i)
                table.records[i]->m_fingerprint = table.origins[i]->m_fingerprint;
            table.origins = {};
        }
    }
}

bool ModelContext::adopt(EntityState& s, HandOver& handOver, const StoreChanges::KeyRange& inserted, bool linkNow)
{
    // The entity's tables, one after the other in key order, hold the rows `inserted`.
    std::vector<size_t> tables;
    qint64 next = inserted.first;
    for (size_t i = 0; i < handOver.tables.size(); ++i) {
        const HandOver::Table& t = handOver.tables[i];
        if (t.entity != s.entity)
            continue;
        if (t.records.empty() || !t.records.front() || t.records.front()->m_rowKey != next)
            return false;
        next += qint64(t.records.size());
        tables.push_back(i);
    }
    if (tables.empty() || next != inserted.last + 1)
        return false;
    // A save of another context since may have removed some of the rows: then the store tells
    // which are left, and they are read as it has them. (Other processes' writes are seen
    // through a refresh, as always.)
    if (m_coordinator->commits() != handOver.commit && m_connection->rowsBetween(*s.entity, inserted.first, inserted.last) != inserted.size())
        return false;
    std::vector<std::vector<PersistentModel*>> targets;
    if (linkNow)
        for (const size_t i : tables)
            targets.push_back(copyTargets(handOver, i));
    // Room first: from here on nothing runs out of memory but the links' lists.
    const auto count = size_t(inserted.size());
    m_all.reserve(m_all.size() + count);
    s.live.reserve(s.live.size() + count);
    s.byKey.reserve(inserted.last, qsizetype(count));
    if (!linkNow)
        for (const size_t i : tables)
            handOver.tables[i].adopted.reserve(handOver.tables[i].records.size());
    m_blocks.reserve(m_blocks.size() + tables.size());
    const size_t linkCount = s.entity->links.size();
    for (size_t n = 0; n < tables.size(); ++n) {
        HandOver::Table& t = handOver.tables[tables[n]];
        // The blocks go on filling from the last one.
        m_blocks.insert(m_blocks.empty() ? m_blocks.end() : m_blocks.end() - 1, Block { std::move(t.memory), t.used });
        for (size_t i = 0; i < t.records.size(); ++i) {
            countMergedRow();
            PersistentModel* record = std::exchange(t.records[i], nullptr);
            if (s.byKey.contains(record->m_rowKey)) {
                // Read meanwhile (by a refresh): what the context holds stays, as a merge keeps it.
                record->~PersistentModel();
                continue;
            }
            record->m_context = this;
            record->m_state = PersistentModel::State::Persisted;
            record->m_wasPersisted = true;
            record->m_sequence = m_nextSequence++;
            m_all.push_back(record);
            s.byKey.insert(record->m_rowKey, record);
            addToLive(s, record);
            if (linkNow)
                linkCopy(*record, t.links.data() + i * linkCount, targets[n]);
            else
                t.adopted.emplace_back(record, i);
        }
    }
    return true;
}

std::vector<PersistentModel*> ModelContext::copyTargets(const HandOver& handOver, size_t table)
{
    std::vector<PersistentModel*> targets;
    for (const HandOver::Table::Target& target : handOver.tables[table].targets)
        targets.push_back(resolveTarget(*target.entity, target.id, target.key));
    return targets;
}

void ModelContext::linkCopy(PersistentModel& record, const int* at, const std::vector<PersistentModel*>& targets)
{
    const auto& links = record.entity().links;
    for (size_t k = 0; k < links.size(); ++k) {
        PersistentModel* target = at[k] < 0 ? nullptr : targets[size_t(at[k])];
        ToOneBase& toOne = links[k]->in(record);
        if (target && target->m_context == this) {
            // As link() on a link that holds nothing yet, between records of this context.
            toOne.m_target = target;
            links[k]->relationship().in(*target).appendRaw(&record);
        } else {
            toOne.link(target);
        }
    }
    noteStored(record, store::RowHasher::resumed(record.m_fingerprint));
}

void ModelContext::linkAdopted(HandOver& handOver, const EntityDescriptor& entity)
{
    const size_t linkCount = entity.links.size();
    for (size_t n = 0; n < handOver.tables.size(); ++n) {
        HandOver::Table& t = handOver.tables[n];
        if (t.entity != &entity)
            continue;
        const std::vector<PersistentModel*> targets = copyTargets(handOver, n);
        for (const auto& [record, i] : t.adopted)
            linkCopy(*record, t.links.data() + i * linkCount, targets);
        t.adopted.clear();
    }
}

void ModelContext::mergeChanges(const StoreChanges& changes, HandOver* handOver)
{
    RecordChanges named;
    named.merged = true;
    try {
        ReadScope read(*m_connection);
        PendingLinks pending;
        QList<PersistentModel*> gone;
        // The tables whose new records came from the hand-over before all their links' targets
        // were in: linked once every table is.
        std::vector<const EntityDescriptor*> adopted;
        // A context that holds the store holds every row of the tables the save left alone, and
        // of each changed table once it is merged: links to those apply as their rows are read.
        if (m_loaded)
            for (const EntityDescriptor* entity : m_container.schema().entities())
                if (!changes.entities.contains(entity->name))
                    pending.complete.insert(entity);
        for (const auto it : mergeOrder(changes, pending)) {
            const EntityDescriptor* entity = m_container.schema().entity(it.key());
            if (!entity || !reads(*entity))
                continue;
            const LinkPlan plan = linkPlan(*entity, pending);
            EntityState& s = state(*entity);
            const StoreChanges::KeyRange inserted = it->inserted;
            QSet<qint64> keys = it->updated;
            // Before the first read only the records this context holds need the news; the
            // first read brings in the rest.
            if (!m_loaded) {
                keys.removeIf([&s](qint64 key) { return !s.byKey.contains(key); });
                s.byKey.forEach([&](qint64 key, PersistentModel*) {
                    if (inserted.contains(key))
                        keys.insert(key);
                });
            }
            QSet<qint64> present;
            m_connection->readRows(*entity, keys, [&](const StoreRowReader& row) {
                present.insert(row.key());
                mergeRow(s, plan, row, false, pending);
            });
            QSet<qint64> missing = it->deleted + keys;
            if (m_loaded && !inserted.isEmpty() && handOver && adopt(s, *handOver, inserted, plan.targetsIn)) {
                if (!plan.targetsIn)
                    adopted.push_back(entity);
            } else if (m_loaded && !inserted.isEmpty()) {
                // Rows come in key order.
                std::vector<qint64> found;
                m_connection->readRange(*entity, inserted.first, inserted.last, [&](const StoreRowReader& row) {
                    found.push_back(row.key());
                    mergeRow(s, plan, row, false, pending);
                });
                // Rows another save deleted since: a record held for one of them leaves.
                if (qint64(found.size()) < inserted.size())
                    for (qint64 key = inserted.first; key <= inserted.last; ++key)
                        if (s.byKey.contains(key) && !std::binary_search(found.begin(), found.end(), key))
                            missing.insert(key);
            }
            missing -= present;
            for (const qint64 key : std::as_const(missing)) {
                PersistentModel* record = s.byKey.value(key);
                if (record && (record->m_state != PersistentModel::State::Persisted || isClean(*record))) {
                    gone.append(record);
                    named.deleted.push_back(record);
                }
            }
            for (const qint64 key : std::as_const(present))
                if (const PersistentModel* record = s.byKey.value(key); record && !inserted.contains(key))
                    named.updated.push_back(record);
            for (qint64 key = inserted.first; key <= inserted.last; ++key)
                if (const PersistentModel* record = s.byKey.value(key); record && !missing.contains(key))
                    named.inserted.push_back(record);
            if (m_loaded)
                pending.complete.insert(entity);
        }
        for (const EntityDescriptor* entity : adopted)
            linkAdopted(*handOver, *entity);
        finishLinks(pending, gone);
    } catch (const std::exception& e) {
        m_targetIds.clear();
        // What is held now is partly older than the store: read it again whole, which may fit
        // now that the merge's memory is back; until that succeeds the context says it is behind.
        m_behind = true;
        logLine(QStringLiteral("❌ Store: could not merge saved changes: %1").arg(QString::fromUtf8(e.what())));
        // Announces every type, whether it read the store or fell behind.
        refreshIfStoreChanged();
        return;
    }
    try {
        announce(*this, changes.entityNames(), named);
    } catch (const std::bad_alloc&) {
        logLine(QStringLiteral("❌ Store: not every view could follow the store's changes: out of memory"));
    }
}

bool ModelContext::refreshIfStoreChanged()
{
    finishPartAhead();
    // A side file deleted under the running program: what this connection would read through
    // it may be what nobody else sees; the store is read whole once opened again.
    if (!m_parts.open) {
        try {
            // Mended here, or closed by another connection of the process that mended them
            // and opened again.
            const bool mended = m_connection->mendSideFiles();
            if (m_connection->takeReopened() || mended)
                m_behind = true;
        } catch (const std::exception& e) {
            announceLosses();
            if (const QString reason = QString::fromUtf8(e.what()); reason != m_refreshFailureLogged) {
                m_refreshFailureLogged = reason;
                logLine(QStringLiteral("❌ Store: could not refresh from the store: %1").arg(reason));
            }
            return false;
        }
        announceLosses();
    }
    const bool behind = m_behind.exchange(false);
    bool reading = false;
    QStringList names;
    try {
        if (!behind && m_connection->dataVersion() == m_dataVersion)
            return false;
        ReadScope read(*m_connection);
        m_dataVersion = m_connection->dataVersion();
        const qint64 seen = std::exchange(m_seenCommits, m_connection->commitCount());
        // Every commit since the last look was one of this store's contexts', whose notices
        // this context merges: nothing to read. A commit the counter did not count (a writer
        // that keeps no counter) or that another store's context or process made is read.
        if (!behind && seen >= 0 && m_seenCommits > seen && m_coordinator->countedHere(seen, m_seenCommits))
            return false;
        reading = true;
        // A read-only opener also learns of tables made since it opened.
        m_connection->inspect(m_container.schema());
        if (m_loaded) {
            PendingLinks pending;
            for (const EntityDescriptor* entity : m_container.schema().entities())
                if (reads(*entity))
                    mergeTable(*entity, true, pending);
            finishLinks(pending);
        }
        for (const EntityDescriptor* e : m_container.schema().entities())
            names.append(e->name);
    } catch (const std::exception& e) {
        m_targetIds.clear();
        // Read whole through a connection opened again.
        if (!m_reopening && reopenConnection(e)) {
            m_behind = true;
            m_reopening = true;
            const bool merged = refreshIfStoreChanged();
            m_reopening = false;
            return merged;
        }
        if (const QString reason = QString::fromUtf8(e.what()); reason != m_refreshFailureLogged) {
            m_refreshFailureLogged = reason;
            logLine(QStringLiteral("❌ Store: could not refresh from the store: %1").arg(reason));
        }
        // A read cut short leaves records part older than the store: until a later read
        // succeeds the fetches list none of them, and those who hold some fetch again now.
        if (behind || reading) {
            if (behind)
                m_catchUpDelayMs = std::min(2 * m_catchUpDelayMs, lastCatchUpMs);
            m_behind = true;
            scheduleCatchUp();
            announce(*this, allEntityNames(m_container));
        }
        return false;
    }
    if (behind) {
        m_catchUpTimer->stop();
        m_catchUpDelayMs = firstCatchUpMs;
    }
    m_refreshFailureLogged.clear();
    announce(*this, names);
    return true;
}

void ModelContext::announceLosses()
{
    try {
        for (const StoreLoss& loss : StoreConnection::lossesSince(m_container.configuration().filePath, m_lossesSeen))
            emit savesLost(loss);
    } catch (const std::bad_alloc&) {
        logLine(QStringLiteral("❌ Store: a loss of saves could not be told: out of memory"));
    }
}

bool ModelContext::reopenConnection(const std::exception& failure)
{
    // Only for a failure of the files themselves.
    const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&failure);
    if (!sqlite || (sqlite->getErrorCode() & 0xff) != SQLITE_IOERR || m_parts.open || m_connection->inTransaction())
        return false;
    const QString reason = QString::fromUtf8(failure.what());
    const bool told = reason == m_refreshFailureLogged;
    m_refreshFailureLogged = reason;
    try {
        const ModelConfiguration& config = m_container.configuration();
        // Opened before the old one closes: the old one, closing last, would fold a log it no
        // longer sees into the file.
        auto fresh = std::make_unique<StoreConnection>(config.filePath, !config.allowsSave);
        fresh->inspect(m_container.schema());
        m_connection = std::move(fresh);
    } catch (const std::exception& e) {
        if (!told)
            logLine(QStringLiteral("❌ Store: could not refresh from the store: %1; opening it again failed: %2")
                    .arg(reason, QString::fromUtf8(e.what())));
        return false;
    }
    if (!told)
        logLine(QStringLiteral("⚠️ Store: could not refresh from the store: %1; it was opened again and is read anew").arg(reason));
    return true;
}

void ModelContext::setAutomaticRefreshInterval(int milliseconds)
{
    if (milliseconds <= 0) {
        delete m_refreshTimer;
        m_refreshTimer = nullptr;
        return;
    }
    if (!m_refreshTimer) {
        m_refreshTimer = new QTimer(this);
        connect(m_refreshTimer, &QTimer::timeout, this, [this] { refreshIfStoreChanged(); });
    }
    m_refreshTimer->start(milliseconds);
}

// MARK: Saving

bool ModelContext::hasChanges() const
{
    // Parts written ahead of the save are changes too, though their records were let go.
    if (!m_inserted.empty() || !m_deleted.empty() || m_parts.open)
        return true;
    bool changed = false;
    forEachWritten([&changed](const PersistentModel* record) {
        changed = changed || (record->m_state == PersistentModel::State::Persisted && fingerprint(*record) != record->m_fingerprint);
    });
    return changed;
}

QString ModelContext::failureReason(const std::exception& e) const
{
    QString reason = QString::fromUtf8(e.what());
    // The busy timeout passed: the process that holds the store is named.
    const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&e);
    if (sqlite && (sqlite->getErrorCode() & 0xff) == SQLITE_BUSY) {
        const QString holder = StoreConnection::writeLockHolder(m_container.configuration().filePath);
        if (!holder.isEmpty())
            reason += QStringLiteral(": %1 holds the store's write lock").arg(holder);
    }
    return reason;
}

void ModelContext::fail(const QString& message, StoreError* error)
{
    m_lastError = { QStringLiteral("ModelContext"), 1, message };
    logLine(QStringLiteral("❌ Store: save failed: %1").arg(message));
    if (error)
        *error = m_lastError;
    emit saveFailed(message);
}

void ModelContext::limitReadsTo(const QList<const EntityDescriptor*>& entities)
{
    QList<const EntityDescriptor*> pending = entities;
    while (!pending.isEmpty()) {
        const EntityDescriptor* entity = pending.takeLast();
        if (m_readLimit.contains(entity))
            continue;
        m_readLimit.insert(entity);
        for (const auto& link : entity->links)
            pending.append(&link->target());
    }
}

void ModelContext::writeNewRows(const EntityDescriptor& entity, const std::vector<PersistentModel*>& rows, bool indexed, bool fingerprinted)
{
    // The fields are hashed while they are written; until the commit a new record's
    // fingerprint holds that part (its links' row keys are known only then). Records let go
    // once written need none. A table's new rows have consecutive keys.
    const auto put = [this, &rows, fingerprinted](size_t i, store::RowSink& row) {
        if (!fingerprinted) {
            putRow(*rows[i], row, nullptr);
            return;
        }
        store::RowHasher fields;
        putRow(*rows[i], row, &fields);
        rows[i]->m_fingerprint = fields.result();
    };
    // Derived tables that read the rows as bound are told of each here.
    BoundToKeepers keepers(*m_connection, entity);
    if (keepers.any())
        m_connection->insertRows(
            entity, rows.front()->m_rowKey, rows.size(),
            [&rows, &keepers, &put](size_t i, store::RowSink& row) {
                put(i, row);
                keepers.rowBound(rows[i]->m_rowKey);
            },
            indexed, keepers.bound());
    else
        m_connection->insertRows(entity, rows.front()->m_rowKey, rows.size(), put, indexed);
}

ModelContext::SaveListening::SaveListening(std::shared_ptr<StoreCoordinator> coordinator, int token)
    : m_coordinator(std::move(coordinator))
    , m_token(token)
{
}

ModelContext::SaveListening::~SaveListening()
{
    m_coordinator->removeSaveListener(m_token);
}

std::unique_ptr<ModelContext::SaveListening> ModelContext::addSaveListener(SaveListener listener)
{
    return std::make_unique<SaveListening>(m_coordinator, m_coordinator->addSaveListener(std::move(listener)));
}

void ModelContext::rollback()
{
    dropParts();
    const std::vector<PersistentModel*> inserted = m_inserted;
    m_inserted.clear();
    for (PersistentModel* record : inserted) {
        record->m_state = PersistentModel::State::Deleted;
        removeFromLive(record);
        const EntityDescriptor& entity = record->entity();
        for (const auto& rel : entity.relationships) {
            const QList<PersistentModel*> items = rel->access(*record).itemsBase();
            for (PersistentModel* item : items)
                rel->inverseLink().access(*item).setBase(nullptr);
        }
        for (const auto& link : entity.links)
            link->access(*record).setBase(nullptr);
    }
    for (PersistentModel* record : m_deleted) {
        if (record->m_rowKey == 0)
            continue;
        record->m_state = PersistentModel::State::Persisted;
        addToLive(record);
    }
    m_deleted.clear();
    m_nextSaveScope = RecordChanges::Scope::records;

    // Changed records read their saved rows back.
    QHash<const EntityDescriptor*, QSet<qint64>> changed;
    forEachWritten([&changed](const PersistentModel* record) {
        if (record->m_state == PersistentModel::State::Persisted && fingerprint(*record) != record->m_fingerprint)
            changed[&record->entity()].insert(record->m_rowKey);
    });
    if (!changed.isEmpty()) {
        try {
            ReadScope read(*m_connection);
            PendingLinks pending;
            QList<PersistentModel*> gone;
            for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
                const LinkPlan plan = linkPlan(*it.key(), pending);
                EntityState& s = state(*it.key());
                QSet<qint64> missing = it.value();
                m_connection->readRows(*it.key(), it.value(), [&](const StoreRowReader& row) {
                    missing.remove(row.key());
                    mergeRow(s, plan, row, true, pending);
                });
                for (const qint64 key : std::as_const(missing))
                    if (PersistentModel* record = s.byKey.value(key))
                        gone.append(record);
            }
            finishLinks(pending, gone);
            forgetWrites();
        } catch (const std::exception& e) {
            logLine(QStringLiteral("❌ Store: could not read saved values back: %1").arg(QString::fromUtf8(e.what())));
        }
    } else {
        forgetWrites();
    }

    // Links read back stand as saved.
    m_unlinked.clear();
    QStringList names;
    for (const EntityDescriptor* e : m_container.schema().entities())
        names.append(e->name);
    emit recordsChanged({});
    emit objectsDidChange(names);
}

#include "moc_ModelContext.cpp"

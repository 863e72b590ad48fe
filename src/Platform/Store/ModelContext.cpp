#include "Platform/Store/ModelContext.h"

#include <mutex>

#include <QMetaObject>
#include <QTimer>

#include <SQLiteCpp/Exception.h>

#include "Platform/Log.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/StoreConnection.h"

// Tells every context of a store file in this process what another context saved.
class StoreCoordinator {
public:
    static StoreCoordinator& shared()
    {
        static StoreCoordinator instance;
        return instance;
    }

    void add(const QString& path, ModelContext* context)
    {
        std::lock_guard lock(m_mutex);
        m_contexts.append({ path, context });
    }

    void remove(ModelContext* context)
    {
        std::lock_guard lock(m_mutex);
        m_contexts.removeIf([context](const auto& entry) { return entry.second == context; });
    }

    void didSave(ModelContext* origin, const QString& path, const StoreChanges& changes)
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [p, context] : std::as_const(m_contexts)) {
            if (context == origin || p != path)
                continue;
            ModelContext* target = context;
            QMetaObject::invokeMethod(target, [target, changes] { target->mergeChanges(changes); }, Qt::QueuedConnection);
        }
    }

private:
    std::mutex m_mutex;
    QList<QPair<QString, ModelContext*>> m_contexts;
};

namespace {

qint64 sortKey(const PersistentModel* m)
{
    return m->persistentRowKey() != 0 ? m->persistentRowKey() : std::numeric_limits<qint64>::max();
}

} // namespace

ModelContext::ModelContext(ModelContainer& container)
    : m_container(container)
{
    const auto& config = container.configuration();
    m_connection = std::make_unique<StoreConnection>(config.filePath, !config.allowsSave);
    m_connection->inspect(container.schema());
    for (const EntityDescriptor* entity : container.schema().entities())
        m_states[entity].entity = entity;
    m_dataVersion = m_connection->dataVersion();
    StoreCoordinator::shared().add(config.filePath, this);
}

ModelContext::~ModelContext()
{
    StoreCoordinator::shared().remove(this);
    for (PersistentModel* record : m_all)
        record->m_tearingDown = true;
    for (PersistentModel* record : m_all)
        delete record;
    m_all.clear();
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
    if (!record || record->m_context != this || record->m_state == PersistentModel::State::Deleted)
        return;
    const bool wasInserted = record->m_state == PersistentModel::State::Inserted;
    record->m_state = PersistentModel::State::Deleted;
    removeFromLive(record);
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
    m_pendingNotice.insert(entityName);
    if (m_noticeScheduled)
        return;
    m_noticeScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_noticeScheduled = false;
            const QStringList names(m_pendingNotice.cbegin(), m_pendingNotice.cend());
            m_pendingNotice.clear();
            if (!names.isEmpty())
                emit objectsDidChange(names);
        },
        Qt::QueuedConnection);
}

// MARK: Fetching

void ModelContext::addToLive(PersistentModel* record)
{
    if (!m_loaded)
        return;
    EntityState& s = state(record->entity());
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
    ensureLoaded();
    EntityState& s = state(entity);
    sortLive(s);
    return QList<PersistentModel*>(s.live.begin(), s.live.end());
}

void ModelContext::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    for (auto& s : m_states) {
        s.live.clear();
        s.orderDirty = true;
        // Records this context saved before it first read the store.
        for (PersistentModel* record : std::as_const(s.byKey))
            if (record->m_state == PersistentModel::State::Persisted)
                s.live.push_back(record);
    }
    for (PersistentModel* record : m_inserted)
        addToLive(record);
    try {
        m_dataVersion = m_connection->dataVersion();
        QList<QPair<PersistentModel*, std::vector<StoreValue>>> pendingLinks;
        for (const EntityDescriptor* entity : m_container.schema().entities())
            mergeRows(*entity, m_connection->loadAll(*entity), false, pendingLinks);
        for (auto& [record, values] : pendingLinks)
            applyLinks(*record, values);
        for (auto& [record, values] : pendingLinks)
            record->m_snapshot = encode(*record);
    } catch (const std::exception& e) {
        logLine(QStringLiteral("❌ Store: could not read the store: %1").arg(QString::fromUtf8(e.what())));
    }
}

// MARK: Row values

std::vector<StoreValue> ModelContext::rowValues(const PersistentModel& record) const
{
    const EntityDescriptor& entity = record.entity();
    std::vector<StoreValue> values;
    values.reserve(entity.fields.size() + entity.links.size() * 2);
    for (const auto& f : entity.fields)
        values.push_back(f.read(record));
    for (const auto& link : entity.links) {
        const PersistentModel* target = link->access(const_cast<PersistentModel&>(record)).m_target;
        if (!target) {
            values.emplace_back();
            values.emplace_back();
            continue;
        }
        const EntityDescriptor& te = target->entity();
        values.push_back(te.idFieldIndex() >= 0 ? te.fields[size_t(te.idFieldIndex())].read(*target) : StoreValue {});
        values.push_back(target->m_rowKey ? StoreValue(target->m_rowKey) : StoreValue {});
    }
    return values;
}

QByteArray ModelContext::encode(const std::vector<StoreValue>& values) const
{
    QByteArray out;
    out.reserve(256);
    for (const auto& v : values)
        store::appendEncoded(out, v);
    return out;
}

void ModelContext::applyFields(PersistentModel& record, const std::vector<StoreValue>& values)
{
    const auto& fields = record.entity().fields;
    for (size_t i = 0; i < fields.size() && i < values.size(); ++i)
        fields[i].write(record, values[i]);
}

void ModelContext::applyLinks(PersistentModel& record, const std::vector<StoreValue>& values)
{
    const EntityDescriptor& entity = record.entity();
    const size_t base = entity.fields.size();
    for (size_t i = 0; i < entity.links.size(); ++i) {
        const size_t at = base + 2 * i;
        if (at >= values.size())
            break;
        const StoreValue& id = values[at];
        const StoreValue key = at + 1 < values.size() ? values[at + 1] : StoreValue {};
        const auto& link = entity.links[i];
        link->access(record).setBase(resolveTarget(link->target(), id, key));
    }
}

PersistentModel* ModelContext::resolveTarget(const EntityDescriptor& target, const StoreValue& id, const StoreValue& key)
{
    if (std::holds_alternative<std::monostate>(id) && std::holds_alternative<std::monostate>(key))
        return nullptr;
    EntityState& s = state(target);
    const int idField = target.idFieldIndex();
    const auto idMatches = [&](const PersistentModel* m) {
        return std::holds_alternative<std::monostate>(id) || idField < 0 || target.fields[size_t(idField)].read(*m) == id;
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

void ModelContext::mergeRows(const EntityDescriptor& entity, std::vector<StoreRow> rows, bool fullTable,
    QList<QPair<PersistentModel*, std::vector<StoreValue>>>& pendingLinks)
{
    EntityState& s = state(entity);
    QSet<qint64> seen;
    m_all.reserve(m_all.size() + rows.size());
    for (StoreRow& row : rows) {
        if (fullTable)
            seen.insert(row.key);
        PersistentModel* record = s.byKey.value(row.key);
        if (!record) {
            record = entity.create();
            record->m_context = this;
            record->m_state = PersistentModel::State::Persisted;
            record->m_wasPersisted = true;
            record->m_rowKey = row.key;
            record->m_sequence = m_nextSequence++;
            m_all.push_back(record);
            s.byKey.insert(row.key, record);
            addToLive(record);
        } else if (record->m_state != PersistentModel::State::Persisted || encode(*record) != record->m_snapshot) {
            // Unsaved changes here win over the store's; they are written at the next save.
            continue;
        }
        applyFields(*record, row.values);
        pendingLinks.append({ record, std::move(row.values) });
    }
    if (!fullTable)
        return;
    QList<PersistentModel*> gone;
    for (auto it = s.byKey.cbegin(); it != s.byKey.cend(); ++it)
        if (!seen.contains(it.key()))
            gone.append(it.value());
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
            const bool clean = item->m_state == PersistentModel::State::Persisted && encode(*item) == item->m_snapshot;
            rel->inverseLink().access(*item).setBase(nullptr);
            if (clean)
                item->m_snapshot = encode(*item);
        }
    }
    for (const auto& link : entity.links)
        link->access(*record).setBase(nullptr);
}

void ModelContext::mergeChanges(const StoreChanges& changes)
{
    if (m_loaded) {
        try {
            QList<QPair<PersistentModel*, std::vector<StoreValue>>> pendingLinks;
            QList<PersistentModel*> gone;
            for (auto it = changes.entities.cbegin(); it != changes.entities.cend(); ++it) {
                const EntityDescriptor* entity = m_container.schema().entity(it.key());
                if (!entity)
                    continue;
                const QSet<qint64> keys = it->inserted + it->updated;
                auto rows = m_connection->loadRows(*entity, keys);
                QSet<qint64> missing = it->deleted;
                for (const qint64 key : keys)
                    missing.insert(key);
                for (const auto& row : rows)
                    missing.remove(row.key);
                mergeRows(*entity, std::move(rows), false, pendingLinks);
                EntityState& s = state(*entity);
                for (const qint64 key : std::as_const(missing)) {
                    PersistentModel* record = s.byKey.value(key);
                    if (record && (record->m_state != PersistentModel::State::Persisted || encode(*record) == record->m_snapshot))
                        gone.append(record);
                }
            }
            for (auto& [record, values] : pendingLinks)
                applyLinks(*record, values);
            for (auto& [record, values] : pendingLinks)
                record->m_snapshot = encode(*record);
            for (PersistentModel* record : gone)
                detach(record);
        } catch (const std::exception& e) {
            logLine(QStringLiteral("❌ Store: could not merge saved changes: %1").arg(QString::fromUtf8(e.what())));
        }
    }
    emit objectsDidChange(changes.entityNames());
}

bool ModelContext::refreshIfStoreChanged()
{
    QStringList names;
    for (const EntityDescriptor* e : m_container.schema().entities())
        names.append(e->name);
    try {
        const qint64 version = m_connection->dataVersion();
        if (version == m_dataVersion)
            return false;
        m_dataVersion = version;
        if (m_loaded) {
            // A read-only opener also learns of tables made since it opened.
            m_connection->inspect(m_container.schema());
            QList<QPair<PersistentModel*, std::vector<StoreValue>>> pendingLinks;
            for (const EntityDescriptor* entity : m_container.schema().entities())
                mergeRows(*entity, m_connection->loadAll(*entity), true, pendingLinks);
            for (auto& [record, values] : pendingLinks)
                applyLinks(*record, values);
            for (auto& [record, values] : pendingLinks)
                record->m_snapshot = encode(*record);
        } else {
            m_connection->inspect(m_container.schema());
        }
    } catch (const std::exception& e) {
        logLine(QStringLiteral("❌ Store: could not refresh from the store: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
    emit objectsDidChange(names);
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
    if (!m_inserted.empty() || !m_deleted.empty())
        return true;
    for (const auto& s : m_states)
        for (const PersistentModel* record : s.byKey)
            if (record->m_state == PersistentModel::State::Persisted && encode(*record) != record->m_snapshot)
                return true;
    return false;
}

void ModelContext::fail(const QString& message, StoreError* error)
{
    m_lastError = { QStringLiteral("ModelContext"), 1, message };
    logLine(QStringLiteral("❌ Store: save failed: %1").arg(message));
    if (error)
        *error = m_lastError;
    emit saveFailed(message);
}

bool ModelContext::save(StoreError* error)
{
    std::vector<PersistentModel*> inserts = m_inserted;
    std::vector<PersistentModel*> deletes;
    for (PersistentModel* record : m_deleted)
        if (record->m_rowKey != 0)
            deletes.push_back(record);
    if (inserts.empty() && deletes.empty() && !hasChanges()) {
        m_deleted.clear();
        return true;
    }
    if (m_container.isReadOnly()) {
        fail(QStringLiteral("the store is open read-only"), error);
        return false;
    }

    StoreChanges changes;
    QList<QPair<PersistentModel*, QByteArray>> snapshots;
    try {
        m_connection->begin();
        QHash<const EntityDescriptor*, qint64> nextKey;
        for (PersistentModel* record : inserts) {
            const EntityDescriptor* entity = &record->entity();
            if (!nextKey.contains(entity))
                nextKey.insert(entity, m_connection->maxKey(*entity));
            record->m_rowKey = ++nextKey[entity];
        }
        for (PersistentModel* record : deletes) {
            m_connection->remove(record->entity(), record->m_rowKey);
            changes.entities[record->entity().name].deleted.insert(record->m_rowKey);
        }
        for (PersistentModel* record : inserts) {
            StoreRow row { record->m_rowKey, rowValues(*record) };
            m_connection->insert(record->entity(), row);
            snapshots.append({ record, encode(row.values) });
            changes.entities[record->entity().name].inserted.insert(record->m_rowKey);
        }
        for (const auto& s : std::as_const(m_states)) {
            for (PersistentModel* record : s.byKey) {
                if (record->m_state != PersistentModel::State::Persisted)
                    continue;
                StoreRow row { record->m_rowKey, rowValues(*record) };
                QByteArray bytes = encode(row.values);
                if (bytes == record->m_snapshot)
                    continue;
                m_connection->update(record->entity(), row);
                snapshots.append({ record, std::move(bytes) });
                changes.entities[record->entity().name].updated.insert(record->m_rowKey);
            }
        }
        m_connection->commit();
    } catch (const std::exception& e) {
        try {
            m_connection->rollback();
        } catch (const std::exception&) {
        }
        for (PersistentModel* record : inserts)
            record->m_rowKey = 0;
        fail(QString::fromUtf8(e.what()), error);
        return false;
    }

    for (auto& [record, bytes] : snapshots)
        record->m_snapshot = std::move(bytes);
    for (PersistentModel* record : inserts) {
        record->m_state = PersistentModel::State::Persisted;
        record->m_wasPersisted = true;
        state(record->entity()).byKey.insert(record->m_rowKey, record);
    }
    for (PersistentModel* record : deletes)
        state(record->entity()).byKey.remove(record->m_rowKey);
    m_inserted.clear();
    m_deleted.clear();
    m_lastError = {};

    const QStringList names = changes.entityNames();
    if (!changes.isEmpty())
        StoreCoordinator::shared().didSave(this, m_container.configuration().filePath, changes);
    emit didSave(names);
    emit objectsDidChange(names);
    return true;
}

void ModelContext::rollback()
{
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

    QList<QPair<PersistentModel*, std::vector<StoreValue>>> restored;
    for (const auto& s : std::as_const(m_states)) {
        for (PersistentModel* record : s.byKey) {
            if (record->m_state != PersistentModel::State::Persisted || encode(*record) == record->m_snapshot)
                continue;
            auto values = store::decodeAll(record->m_snapshot);
            applyFields(*record, values);
            restored.append({ record, std::move(values) });
        }
    }
    for (auto& [record, values] : restored)
        applyLinks(*record, values);

    QStringList names;
    for (const EntityDescriptor* e : m_container.schema().entities())
        names.append(e->name);
    emit objectsDidChange(names);
}

#include "moc_ModelContext.cpp"

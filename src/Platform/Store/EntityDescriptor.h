#pragma once

#include <atomic>
#include <functional>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "Platform/Store/StoreValue.h"

namespace store {
class SqlDatabase;
}
#include "Platform/Store/StoredField.h"

class PersistentModel;
class StoreRowReader;
class ToOneBase;
class ToManyBase;
class EntityDescriptor;
struct RelationshipDescriptor;

enum class DeleteRule { nullify, cascade };

namespace store {
// Passed to a record's constructor when the store builds it for a row it reads next: members
// the row sets need no default of their own (such as the current time).
struct ForRow {};
} // namespace store

// A stored attribute: one column with its SQLite type and the default a new record holds.
struct FieldDescriptor {
    QString name;
    QString sqlType;
    std::function<StoreValue(const PersistentModel&)> read;
    std::function<void(PersistentModel&, const StoreValue&)> write;
    StoreValue defaultValue;
    // Where the member sits in the record and how its value is hashed: the cheap change test.
    std::ptrdiff_t offset = 0;
    void (*hashAt)(const void* member, store::RowHasher& hasher) = nullptr;
    std::function<const void*(const PersistentModel&)> address;
    // Reads the member straight from a column of the row being read (as write() of its value).
    void (*loadAt)(void* member, const StoreRowReader& row, int column) = nullptr;
    // Hands the member's value to a row being written (as read() gives it).
    void (*putAt)(const void* member, store::RowSink& out) = nullptr;
    // Gives the member the value of the same member of another record, as the store does: no write is noted.
    void (*copyAt)(void* member, const void* from) = nullptr;
    // The member's type where store::loadFields() knows it.
    store::FieldKind kind = store::FieldKind::other;
};

namespace store {
// Reads columns 0, 1, ... of the row into the first `count` fields of the record at `base`, as
// each field's loadAt() would, with the common types read inline. With a hasher, also hashes
// every field as each field's hashAt() would, one after another.
void loadFields(const std::vector<FieldDescriptor>& fields, std::size_t count, char* base, const StoreRowReader& row,
    RowHasher* hasher = nullptr);
// Hands the fields of the record at `base` to `out` in order, as each field's putAt() would,
// with the common types handed inline. With a hasher, also hashes every field as each
// field's hashAt() would, one after another.
void putFields(const std::vector<FieldDescriptor>& fields, const char* base, RowSink& out, RowHasher* hasher = nullptr);
} // namespace store

// The to-one side of a relationship: a column holding the target's `id` (and a hidden
// column with the target's row key, so that records sharing an `id` stay apart).
struct LinkDescriptor {
    QString name;
    const EntityDescriptor& (*target)() = nullptr;
    std::function<ToOneBase&(PersistentModel&)> access;
    const EntityDescriptor* owner = nullptr;
    // Where the member sits in the record.
    std::ptrdiff_t offset = -1;
    // The member in `record`, found at `offset` (no call through `access`).
    ToOneBase& in(PersistentModel& record) const { return *reinterpret_cast<ToOneBase*>(reinterpret_cast<char*>(&record) + offset); }
    const ToOneBase& in(const PersistentModel& record) const
    {
        return *reinterpret_cast<const ToOneBase*>(reinterpret_cast<const char*>(&record) + offset);
    }
    // The to-many side that declares this link as its inverse.
    const RelationshipDescriptor& relationship() const;

    mutable std::atomic<const RelationshipDescriptor*> resolved { nullptr };
};

// The to-many side, where a relationship is declared with its inverse and delete rule.
struct RelationshipDescriptor {
    QString name;
    const EntityDescriptor& (*target)() = nullptr;
    QString inverse;
    DeleteRule rule = DeleteRule::nullify;
    std::function<ToManyBase&(PersistentModel&)> access;
    const EntityDescriptor* owner = nullptr;
    std::ptrdiff_t offset = -1;
    ToManyBase& in(PersistentModel& record) const { return *reinterpret_cast<ToManyBase*>(reinterpret_cast<char*>(&record) + offset); }
    const LinkDescriptor& inverseLink() const;

    mutable std::atomic<const LinkDescriptor*> resolved { nullptr };
};

// An index the store keeps on a record type's table beside the one on `id`: over `columns`
// (table columns, link row-key columns included), of the rows that meet `where` when given
// (an SQL condition over the table's own columns, no parameters). Readers that sum or filter
// in SQL use it; a file without it reads the same, only slower.
struct IndexDescriptor {
    QString name;
    QStringList columns;
    QString where;
};

// Keeps one derived table right through the store's own writes, inside their transaction:
// told of the rows about to change or go (still as they are), then of the rows written, then
// applies what they change at once. One keeper per writing connection; begin() drops what an
// earlier transaction left unapplied.
class DerivedTableKeeper {
public:
    virtual ~DerivedTableKeeper() = default;
    virtual void begin() = 0;
    virtual void take(const std::vector<qint64>& keys) = 0;
    virtual void add(const std::vector<qint64>& keys) = 0;
    // The rows with keys from `first` to `last`.
    virtual void addRange(qint64 first, qint64 last) = 0;
    // A row being inserted with `key`: its values of the descriptor's boundColumns, in that
    // order, as they are bound (a keeper with bound columns is not told of inserted rows
    // otherwise).
    virtual void addBound(qint64 key, const StoreValue* values) = 0;
    virtual void apply() = 0;
};

// A table the store keeps from a record type's rows (sums that a reader would otherwise walk
// every row for), kept right by the store's writes. A file without it reads the same, only
// slower.
struct DerivedTableDescriptor {
    QString name;
    // Statements creating the table (and its indexes); a fresh table is filled by adding every row.
    QStringList create;
    std::function<std::unique_ptr<DerivedTableKeeper>(store::SqlDatabase&)> keeper;
    // Columns of the record type's table (StoreConnection::columnNames()) that the keeper reads
    // from each inserted row as it is bound, instead of reading the written rows back.
    QStringList boundColumns;
    // Triggers that kept the table in older files: dropped, and the table made again.
    QStringList formerTriggers;
};

// Everything the store knows about one record type. Built once per type and never changed.
class EntityDescriptor {
public:
    QString name;
    std::function<PersistentModel*()> create;
    // Builds a record for a row read next in storage of `size` bytes aligned to `alignment`
    // (records the store reads are allocated in bulk): every field at its default, except
    // those a record type's store::ForRow constructor leaves for the row to set.
    PersistentModel* (*construct)(void* where) = nullptr;
    std::size_t size = 0;
    std::size_t alignment = 0;
    std::vector<FieldDescriptor> fields;
    std::vector<std::unique_ptr<LinkDescriptor>> links;
    std::vector<std::unique_ptr<RelationshipDescriptor>> relationships;
    std::vector<IndexDescriptor> indexes;
    std::vector<DerivedTableDescriptor> derivedTables;

    const FieldDescriptor* field(const QString& fieldName) const;
    const LinkDescriptor* link(const QString& linkName) const;
    const RelationshipDescriptor* relationship(const QString& relationshipName) const;
    // Index of the `id` field, which every record type has.
    int idFieldIndex() const { return m_idField; }

private:
    template<class R>
    friend class EntityBuilder;
    int m_idField = -1;
};

template<class T>
class ToOne;
template<class T>
class ToMany;

// A record type lists its stored fields once, in column order, as a macro taking two others:
// F(member, form[, document default]) for each field and L(member, key) for each to-one link
// the documents (the backup and the watch snapshot) write. The entity declares its fields and
// those links from the list (COFRELO_DESCRIBE_FIELD, COFRELO_DESCRIBE_LINK) and the documents
// derive their records from it (see Sync/SyncPayload.h). `form` says how documents carry it:
//   same        as the record holds it: an optional only when it holds a value
//   orAbsent    always written; a document may leave it out, which reads as the record's default
//   backupOnly  as `same`, in backups only
//   storeOnly   in the store only
// The document default is what a document record made in code holds (empty when not given).
// A link is written as its target's id under `key`, when it has a target. Links the
// documents do not write (to a record they nest in) are declared beside the list.
#define COFRELO_DESCRIBE_FIELD(member, form, ...) .field(#member, &StoredRecord::member)
#define COFRELO_DESCRIBE_LINK(member, key) .toOne(#member, &StoredRecord::member)

// Declares a record type's entity: its attributes in order, its to-one links and the
// relationships it owns on their to-many side.
template<class R>
class EntityBuilder {
public:
    explicit EntityBuilder(const char* entityName)
        : m_entity(std::make_unique<EntityDescriptor>())
    {
        m_entity->name = QString::fromLatin1(entityName);
        m_entity->create = [] { return new R(); };
        m_entity->construct = [](void* where) -> PersistentModel* {
            if constexpr (std::is_constructible_v<R, store::ForRow>)
                return new (where) R(store::ForRow {});
            else
                return new (where) R();
        };
        m_entity->size = sizeof(R);
        m_entity->alignment = alignof(R);
    }

    // `member` is a store::Stored<T> (see COFRELO_STORED) or a plain T.
    template<class M>
    EntityBuilder& field(const char* name, M R::*member)
    {
        using T = store::StoredValueOf<M>;
        static_assert(sizeof(M) == sizeof(T), "a stored field holds its value alone");
        // The value within the member, read and written as the store does: no write is noted.
        static constexpr auto value = [](auto& m) -> auto& {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(m)>, T>)
                return m;
            else
                return store::rawValue(m);
        };
        FieldDescriptor f;
        f.name = QString::fromLatin1(name);
        f.sqlType = QString::fromLatin1(store::Codec<T>::sqlType);
        f.read = [member](const PersistentModel& m) { return store::Codec<T>::encode(value(static_cast<const R&>(m).*member)); };
        // A write from outside the store, noted as any assignment to the member is.
        f.write = [member](PersistentModel& m, const StoreValue& v) { static_cast<R&>(m).*member = store::Codec<T>::decode(v); };
        f.hashAt = [](const void* at, store::RowHasher& h) { store::Codec<T>::hash(*static_cast<const T*>(at), h); };
        f.address = [member](const PersistentModel& m) -> const void* { return &value(static_cast<const R&>(m).*member); };
        f.loadAt = [](void* at, const StoreRowReader& row, int column) { store::Codec<T>::load(*static_cast<T*>(at), row, column); };
        f.putAt = [](const void* at, store::RowSink& out) { store::put(*static_cast<const T*>(at), out); };
        f.copyAt = [](void* at, const void* from) { *static_cast<T*>(at) = *static_cast<const T*>(from); };
        f.kind = store::Codec<T>::kind;
        if (f.name == QLatin1String("id"))
            m_entity->m_idField = int(m_entity->fields.size());
        m_entity->fields.push_back(std::move(f));
        return *this;
    }

    template<class T>
    EntityBuilder& toOne(const char* name, ToOne<T> R::*member)
    {
        auto l = std::make_unique<LinkDescriptor>();
        l->name = QString::fromLatin1(name);
        l->target = &T::entityDescriptor;
        l->access = [member](PersistentModel& m) -> ToOneBase& { return static_cast<R&>(m).*member; };
        l->owner = m_entity.get();
        m_entity->links.push_back(std::move(l));
        return *this;
    }

    template<class T>
    EntityBuilder& toMany(const char* name, ToMany<T> R::*member, const char* inverse, DeleteRule rule)
    {
        auto r = std::make_unique<RelationshipDescriptor>();
        r->name = QString::fromLatin1(name);
        r->target = &T::entityDescriptor;
        r->inverse = QString::fromLatin1(inverse);
        r->rule = rule;
        r->access = [member](PersistentModel& m) -> ToManyBase& { return static_cast<R&>(m).*member; };
        r->owner = m_entity.get();
        m_entity->relationships.push_back(std::move(r));
        return *this;
    }

    EntityBuilder& index(const char* name, QStringList columns, QString where = {})
    {
        m_entity->indexes.push_back({ QString::fromLatin1(name), std::move(columns), std::move(where) });
        return *this;
    }

    EntityBuilder& derivedTable(DerivedTableDescriptor table)
    {
        m_entity->derivedTables.push_back(std::move(table));
        return *this;
    }

    // The schema defaults are the values a newly made record holds.
    std::unique_ptr<EntityDescriptor> build()
    {
        const std::unique_ptr<PersistentModel> fresh(m_entity->create());
        const auto* base = reinterpret_cast<const char*>(fresh.get());
        for (auto& f : m_entity->fields) {
            f.defaultValue = f.read(*fresh);
            f.offset = static_cast<const char*>(f.address(*fresh)) - base;
        }
        for (auto& l : m_entity->links)
            l->offset = reinterpret_cast<const char*>(&l->access(*fresh)) - base;
        for (auto& r : m_entity->relationships)
            r->offset = reinterpret_cast<const char*>(&r->access(*fresh)) - base;
        return std::move(m_entity);
    }

private:
    std::unique_ptr<EntityDescriptor> m_entity;
};

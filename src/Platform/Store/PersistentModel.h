#pragma once

#include <QByteArray>
#include <QList>
#include <QUuid>

#include <vector>

#include "Platform/Store/EntityDescriptor.h"
#include "Platform/Store/StoredField.h"

class ModelContext;

namespace store {
// The id a new record starts with: a fresh one, except while the store builds a record from a
// row, which brings its own id (drawing a fresh one costs more than reading the whole row).
// Fresh ids are time-ordered (Text::newTimeOrderedUuid()): new rows go into the index of ids
// next to each other instead of all over it.
QUuid newRecordId();
// `count` fresh ids in ascending order of their stored text, after those made before.
std::vector<QUuid> newRecordIds(size_t count);
// Builds a record of `entity` in `where` for a row that is read next.
PersistentModel* constructForRow(const EntityDescriptor& entity, void* where);
} // namespace store

// Base of every stored record. A record is made with `new`, stands alone until it is
// inserted into a model context (or linked to a record that is in one), and from then on
// belongs to that context: never delete it yourself. Handles stay valid while the context
// lives, also after the record was deleted from the store.
class PersistentModel {
public:
    PersistentModel(const PersistentModel&) = delete;
    PersistentModel& operator=(const PersistentModel&) = delete;
    virtual ~PersistentModel();

    virtual const EntityDescriptor& entity() const = 0;

    ModelContext* modelContext() const { return m_context; }
    // The store's own key of the row; 0 until the record is first saved.
    qint64 persistentRowKey() const { return m_rowKey; }
    // True once the record was deleted in its context (saved or not).
    bool isMarkedDeleted() const { return m_state == State::Deleted; }

protected:
    PersistentModel() = default;

private:
    friend class ModelContext;
    friend class ToOneBase;
    friend class ToManyBase;
    friend void store::noteWrite(PersistentModel& record);
    enum class State : quint8 { Detached, Inserted, Persisted, Deleted };
    // A stored field or link of the record was written: its context lists it for the next
    // save (see m_written).
    inline void noteWrite();
    void noteFirstWrite();
    // Its context is destroying every record it holds: links between them need no unlinking.
    inline bool isTearingDown() const;

    ModelContext* m_context = nullptr;
    qint64 m_rowKey = 0;
    // Hash of the row as last read or written: a record whose values hash differently has
    // unsaved changes.
    quint64 m_fingerprint = 0;
    // Hash of its `id` as last read or written: records linking to it store that id.
    quint64 m_idFingerprint = 0;
    // Order of arrival in the context, for records that have no row key yet.
    quint32 m_sequence = 0;
    State m_state = State::Detached;
    bool m_wasPersisted = false;
    // Lives in its context's bulk storage rather than its own allocation.
    bool m_pooled = false;
    // Written since it last matched its row: listed in its context (records not yet saved are
    // written whole and never listed).
    bool m_written = false;
};

inline void PersistentModel::noteWrite()
{
    if (!m_written)
        noteFirstWrite();
}

inline void store::noteWrite(PersistentModel& record)
{
    record.noteWrite();
}

// The to-one side of a relationship. Setting it moves the owner between the to-many lists
// of the old and the new target at once. It holds only its owner and target (every movement
// carries several); its declaration is found by where it sits in the owner.
class ToOneBase {
public:
    ToOneBase(PersistentModel* owner, const char* /*name*/) : m_owner(owner) {}
    ToOneBase(const ToOneBase&) = delete;
    ToOneBase& operator=(const ToOneBase&) = delete;
    ~ToOneBase();

    PersistentModel* targetBase() const { return m_target; }
    // Notes the write in the owner when the target changes.
    void setBase(PersistentModel* target);

private:
    friend class ToManyBase;
    friend class ModelContext;
    const LinkDescriptor& descriptor() const;
    // As setBase(), for the store's own reads: the owner takes its row's target.
    void link(PersistentModel* target);

    PersistentModel* m_owner;
    PersistentModel* m_target = nullptr;
};

template<class T>
class ToOne : public ToOneBase {
public:
    using ToOneBase::ToOneBase;
    T* get() const { return static_cast<T*>(targetBase()); }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    ToOne& operator=(T* target)
    {
        setBase(target);
        return *this;
    }
    ToOne& operator=(const ToOne& other)
    {
        setBase(other.targetBase());
        return *this;
    }
};

// The to-many side of a relationship. Its order is not meaningful. Adding an item sets the
// item's to-one side; removing one clears it (the item is not deleted).
class ToManyBase {
public:
    ToManyBase(PersistentModel* owner, const char* /*name*/) : m_owner(owner) {}
    ToManyBase(const ToManyBase&) = delete;
    ToManyBase& operator=(const ToManyBase&) = delete;
    ~ToManyBase();

    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    bool containsBase(const PersistentModel* item) const { return m_items.contains(const_cast<PersistentModel*>(item)); }
    const QList<PersistentModel*>& itemsBase() const { return m_items; }
    void appendBase(PersistentModel* item);
    void removeBase(PersistentModel* item);
    // Makes the list hold exactly these items; items left out lose their to-one side.
    void replaceBase(const QList<PersistentModel*>& items);

private:
    friend class ToOneBase;
    friend class ModelContext;
    const RelationshipDescriptor& descriptor() const;
    void appendRaw(PersistentModel* item) { m_items.append(item); }
    void removeRaw(PersistentModel* item) { m_items.removeOne(item); }

    PersistentModel* m_owner;
    QList<PersistentModel*> m_items;
};

template<class T>
class ToMany : public ToManyBase {
public:
    using ToManyBase::ToManyBase;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T*;
        using difference_type = qsizetype;
        using pointer = T**;
        using reference = T*;
        const_iterator() = default;
        explicit const_iterator(QList<PersistentModel*>::const_iterator it) : m_it(it) {}
        T* operator*() const { return static_cast<T*>(*m_it); }
        const_iterator& operator++()
        {
            ++m_it;
            return *this;
        }
        const_iterator operator++(int)
        {
            auto copy = *this;
            ++m_it;
            return copy;
        }
        bool operator==(const const_iterator& other) const { return m_it == other.m_it; }
        bool operator!=(const const_iterator& other) const { return m_it != other.m_it; }

    private:
        QList<PersistentModel*>::const_iterator m_it;
    };

    const_iterator begin() const { return const_iterator(itemsBase().cbegin()); }
    const_iterator end() const { return const_iterator(itemsBase().cend()); }
    T* at(qsizetype i) const { return static_cast<T*>(itemsBase().at(i)); }
    bool contains(const T* item) const { return containsBase(item); }
    QList<T*> items() const
    {
        QList<T*> out;
        out.reserve(size());
        for (PersistentModel* m : itemsBase())
            out.append(static_cast<T*>(m));
        return out;
    }
    operator QList<T*>() const { return items(); }
    void append(T* item) { appendBase(item); }
    void remove(T* item) { removeBase(item); }
    void replace(const QList<T*>& items)
    {
        QList<PersistentModel*> base;
        base.reserve(items.size());
        for (T* t : items)
            base.append(t);
        replaceBase(base);
    }
};

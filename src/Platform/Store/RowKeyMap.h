#pragma once

#include <algorithm>
#include <vector>

#include <QHash>

class PersistentModel;

namespace store {

// The records of one table by row key. Row keys are mostly 1, 2, 3, ...: those sit in a flat
// table indexed by key; keys far past the rows held (a table thinned by many deletes) go to a
// hash. Holds no null records.
class RowKeyMap {
public:
    PersistentModel* value(qint64 key) const
    {
        if (key > 0 && quint64(key) < m_dense.size())
            return m_dense[size_t(key)];
        return m_sparse.isEmpty() ? nullptr : m_sparse.value(key);
    }
    bool contains(qint64 key) const { return value(key) != nullptr; }
    qsizetype size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }

    void insert(qint64 key, PersistentModel* record)
    {
        if (!record) {
            remove(key);
            return;
        }
        if (key > 0 && quint64(key) >= m_dense.size() && fitsDense(key))
            grow(size_t(key) + 1);
        if (key > 0 && quint64(key) < m_dense.size()) {
            PersistentModel*& slot = m_dense[size_t(key)];
            if (!slot)
                ++m_count;
            slot = record;
            return;
        }
        const qsizetype before = m_sparse.size();
        m_sparse.insert(key, record);
        m_count += m_sparse.size() - before;
    }

    // Room for `adding` more records whose keys run up to `last`.
    void reserve(qint64 last, qsizetype adding)
    {
        if (last > 0 && quint64(last) >= m_dense.size() && last <= 2 * qint64(m_count + adding) + 4096)
            grow(size_t(last) + 1);
    }

    void remove(qint64 key)
    {
        if (key > 0 && quint64(key) < m_dense.size()) {
            PersistentModel*& slot = m_dense[size_t(key)];
            if (slot)
                --m_count;
            slot = nullptr;
            return;
        }
        m_count -= m_sparse.remove(key) ? 1 : 0;
    }

    // Calls visit(key, record) for every record.
    template<class Visit>
    void forEach(Visit&& visit) const
    {
        for (size_t key = 1; key < m_dense.size(); ++key)
            if (m_dense[key])
                visit(qint64(key), m_dense[key]);
        for (auto it = m_sparse.cbegin(); it != m_sparse.cend(); ++it)
            visit(it.key(), it.value());
    }

private:
    // The flat table stays at least about half full.
    bool fitsDense(qint64 key) const { return key <= 2 * qint64(m_count) + 4096; }

    void grow(size_t size)
    {
        m_dense.resize(std::max(size, m_dense.size() + m_dense.size() / 2), nullptr);
        // Keys that now fit move out of the hash.
        for (auto it = m_sparse.begin(); it != m_sparse.end();) {
            if (it.key() > 0 && quint64(it.key()) < m_dense.size()) {
                m_dense[size_t(it.key())] = it.value();
                it = m_sparse.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::vector<PersistentModel*> m_dense;
    QHash<qint64, PersistentModel*> m_sparse;
    qsizetype m_count = 0;
};

} // namespace store

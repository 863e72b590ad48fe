#pragma once

#include <algorithm>
#include <atomic>
#include <iterator>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QList>
#include <QMetaObject>
#include <QThread>

#include "Platform/Store/ModelContext.h"

// Tells every context of one container what another of its contexts saved. Each container
// owns one, shared with its contexts, so that a context that outlives it still leaves it.
class StoreCoordinator {
public:
    using HandOvers = std::vector<std::pair<ModelContext*, std::shared_ptr<ModelContext::HandOver>>>;

    void add(ModelContext* context)
    {
        std::lock_guard lock(m_mutex);
        m_contexts.append(context);
    }

    void remove(ModelContext* context)
    {
        std::lock_guard lock(m_mutex);
        m_contexts.removeAll(context);
    }

    // The other contexts that hold the store, on threads that take in saves: those a save
    // hands its many new records to.
    std::vector<ModelContext*> holders(const ModelContext* origin)
    {
        std::lock_guard lock(m_mutex);
        std::vector<ModelContext*> found;
        for (ModelContext* target : std::as_const(m_contexts))
            if (target != origin && target->m_holdsStore.load(std::memory_order_acquire) && QAbstractEventDispatcher::instance(target->thread()))
                found.push_back(target);
        return found;
    }

    // A commit of one of the contexts, counted `count` by the file's commit counter; the other
    // contexts merge it from its notice.
    void noteCounted(qint64 count)
    {
        if (count <= 0)
            return;
        std::lock_guard lock(m_mutex);
        // Runs of consecutive counts, in order: most commits extend the last one.
        auto it = std::lower_bound(m_counted.begin(), m_counted.end(), count, [](const auto& run, qint64 c) { return run.second < c; });
        if (it != m_counted.end() && it->first <= count)
            return;
        if (it != m_counted.begin() && std::prev(it)->second + 1 == count) {
            --it;
            it->second = count;
        } else if (it != m_counted.end() && it->first == count + 1) {
            it->first = count;
        } else {
            it = m_counted.insert(it, { count, count });
        }
        if (auto next = std::next(it); next != m_counted.end() && next->first == it->second + 1) {
            it->second = next->second;
            m_counted.erase(next);
        }
    }
    // Every commit counted after `after`, up to `upTo`, was one of the contexts'.
    bool countedHere(qint64 after, qint64 upTo)
    {
        std::lock_guard lock(m_mutex);
        const auto it = std::lower_bound(m_counted.begin(), m_counted.end(), after + 1, [](const auto& run, qint64 c) { return run.second < c; });
        return it != m_counted.end() && it->first <= after + 1 && it->second >= upTo;
    }

    // Numbers a commit of one of the contexts, made while it holds the store's write lock.
    quint64 noteCommit() { return ++m_commits; }
    // The last number given.
    quint64 commits() const { return m_commits.load(); }

    // Each other context merges the save on its own thread, taking the new records that
    // `handOvers` has for it.
    void didSave(ModelContext* origin, const StoreChanges& changes, HandOvers handOvers = {})
    {
        std::lock_guard lock(m_mutex);
        for (ModelContext* target : std::as_const(m_contexts)) {
            if (target == origin)
                continue;
            std::shared_ptr<ModelContext::HandOver> handOver;
            for (auto& [holder, made] : handOvers)
                if (holder == target)
                    handOver = std::move(made);
            try {
                QMetaObject::invokeMethod(
                    target, [target, changes, handOver] { target->mergeChanges(changes, handOver.get()); }, Qt::QueuedConnection);
            } catch (const std::bad_alloc&) {
                // Its next refresh reads the store again.
                target->m_behind = true;
            }
        }
    }

    int addSaveListener(ModelContext::SaveListener listener)
    {
        const std::lock_guard lock(m_listenersMutex);
        m_listeners.append({ ++m_lastListener, std::move(listener) });
        return m_lastListener;
    }
    void removeSaveListener(int token)
    {
        const std::lock_guard lock(m_listenersMutex);
        m_listeners.removeIf([token](const auto& listener) { return listener.first == token; });
    }
    // Tells the listeners of the store that `origin` saved.
    void tellListeners(ModelContext& origin, const RecordChanges& changes)
    {
        const std::lock_guard lock(m_listenersMutex);
        const auto listeners = m_listeners;
        for (const auto& listener : listeners)
            listener.second(origin, changes);
    }

private:
    std::mutex m_mutex;
    QList<ModelContext*> m_contexts;
    std::atomic<quint64> m_commits = 0;
    // The counts of the contexts' commits, as runs from first to last.
    std::vector<std::pair<qint64, qint64>> m_counted;
    // Held while listeners run, so that a listener removed on another thread is no longer called
    // once removeSaveListener returns; recursive for a listener whose follow-ups save.
    std::recursive_mutex m_listenersMutex;
    QList<QPair<int, ModelContext::SaveListener>> m_listeners;
    int m_lastListener = 0;
};

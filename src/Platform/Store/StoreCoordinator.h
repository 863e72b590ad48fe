#pragma once

#include <mutex>
#include <new>

#include <QList>
#include <QMetaObject>

#include "Platform/Store/ModelContext.h"

// Tells every context of one container what another of its contexts saved. Each container
// owns one, shared with its contexts, so that a context that outlives it still leaves it.
class StoreCoordinator {
public:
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

    void didSave(ModelContext* origin, const StoreChanges& changes)
    {
        std::lock_guard lock(m_mutex);
        for (ModelContext* target : std::as_const(m_contexts)) {
            if (target == origin)
                continue;
            try {
                QMetaObject::invokeMethod(target, [target, changes] { target->mergeChanges(changes); }, Qt::QueuedConnection);
            } catch (const std::bad_alloc&) {
                // Its next refresh reads the store again.
                target->m_behind = true;
            }
        }
    }

private:
    std::mutex m_mutex;
    QList<ModelContext*> m_contexts;
};

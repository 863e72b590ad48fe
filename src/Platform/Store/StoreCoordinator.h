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
        tellOthers(
            origin, [changes](ModelContext* target) { target->mergeChanges(changes); },
            // Its next refresh reads the store again.
            [](ModelContext* target) { target->m_behind = true; });
    }

    // `origin` makes room for `count` new records of `entity` it will save: each other context
    // makes the same room for reading them in, until `origin` gives back what it left unused.
    void reserveAhead(ModelContext* origin, const EntityDescriptor& entity, size_t count)
    {
        // Without the room the records are read as they come.
        tellOthers(origin, [&entity, count](ModelContext* target) { target->reserveRoomAhead(entity, count); });
    }

    void releaseAhead(ModelContext* origin)
    {
        tellOthers(origin, [](ModelContext* target) { target->releaseRoomAhead(); });
    }

private:
    // Runs `tell` on each other context's thread; `untold` at once for one that memory ran out for.
    template<class Tell, class Untold = void (*)(ModelContext*)>
    void tellOthers(ModelContext* origin, const Tell& tell, const Untold& untold = [](ModelContext*) {})
    {
        std::lock_guard lock(m_mutex);
        for (ModelContext* target : std::as_const(m_contexts)) {
            if (target == origin)
                continue;
            try {
                QMetaObject::invokeMethod(target, [target, tell] { tell(target); }, Qt::QueuedConnection);
            } catch (const std::bad_alloc&) {
                untold(target);
            }
        }
    }

    std::mutex m_mutex;
    QList<ModelContext*> m_contexts;
};

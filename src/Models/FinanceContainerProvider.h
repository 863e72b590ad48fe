#pragma once

#include <memory>

#include <QString>

#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/StoreError.h"

// Hands out the one container of the shared store to intents, entity queries, notification
// actions and widget timelines. The app shell sets its own container at start-up; elsewhere
// the first call opens "Cofrelo.sqlite" in the app-group container, local-only.
// Main thread only.
class FinanceContainerProvider {
public:
    FinanceContainerProvider() = delete;

    // The twelve record types, in the store's order.
    static Schema schema();
    static QString storeFileName() { return QStringLiteral("Cofrelo.sqlite"); }
    // "FinanceContainerError" / 1 / "No App Group container URL".
    static StoreError noAppGroupContainerError();

    // The cached container, or a new one; empty with `error` set on failure (nothing is
    // cached then, so the next call tries again).
    static ModelContainer* getOrCreateContainer(StoreError* error = nullptr);
    static ModelContainer* createContainer(StoreError* error = nullptr) { return getOrCreateContainer(error); }

    static ModelContainer* sharedContainer();
    // Set once by the app shell with the app's own container (not owned here).
    static void setSharedContainer(ModelContainer* container);
    // Forgets the cached container (tests).
    static void resetForTesting();
};

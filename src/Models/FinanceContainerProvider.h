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
    // cached then, so the next call tries again): code 2 names an app-group folder that
    // cannot be written.
    static ModelContainer* getOrCreateContainer(StoreError* error = nullptr);
    static ModelContainer* createContainer(StoreError* error = nullptr) { return getOrCreateContainer(error); }

    static ModelContainer* sharedContainer();
    // Set once by the app shell with the app's own container (not owned here).
    static void setSharedContainer(ModelContainer* container);
    // The widget process only reads: its container opens the existing file read-only, and
    // a missing file is an error (tried again on the next call), never a new empty store.
    static void setReadOnlyProcess(bool readOnly);
    static bool isReadOnlyProcess();
    // Closes the cached container; a process calls it before its application object goes, so
    // no context outlives the event system.
    static void closeContainer();
    // Forgets the cached container (tests).
    static void resetForTesting();
};

#pragma once

#include <memory>

#include <QString>

#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/StoreError.h"

// The one container of the shared store for a program's intents, entity queries, notification
// actions, widget timelines and screens. The app hands it the container it opened at start-up;
// elsewhere the first call opens "Cofrelo.sqlite" in the app-group container, local-only.
// Built once by each program with its services. Main thread only.
class FinanceContainerProvider {
public:
    // A read-only store (the widget's) opens the existing file read-only, and a missing file is
    // an error (tried again on the next call), never a new empty store.
    explicit FinanceContainerProvider(bool readOnly = false);
    ~FinanceContainerProvider();
    FinanceContainerProvider(const FinanceContainerProvider&) = delete;
    FinanceContainerProvider& operator=(const FinanceContainerProvider&) = delete;

    // The twelve record types, in the store's order.
    static Schema schema();
    static QString storeFileName() { return QStringLiteral("Cofrelo.sqlite"); }
    // The bytes of the store file in the app-group container and of its write-ahead log, the
    // records a program reads; 0 without a store. Needs no application object.
    static qint64 storeFileBytes();
    // "FinanceContainerError" / 1 / "No App Group container URL".
    static StoreError noAppGroupContainerError();

    // The container handed or opened before, or a new one; empty with `error` set on failure
    // (nothing is kept then, so the next call tries again): code 2 names an app-group folder
    // that cannot be written.
    ModelContainer* container(StoreError* error = nullptr);
    // The container handed or opened before; empty when there is none yet.
    ModelContainer* opened() const { return m_current; }
    // The app's own container, opened at its start (not owned here); empty: none again.
    void adopt(ModelContainer* container);
    bool isReadOnly() const { return m_readOnly; }
    // Closes the container opened here; a program calls it before its application object goes,
    // so no context outlives the event system.
    void close();

private:
    ModelContainer* m_current = nullptr;
    std::unique_ptr<ModelContainer> m_owned;
    bool m_readOnly = false;
};

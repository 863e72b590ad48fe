#pragma once

#include <memory>

#include <QString>

#include "Platform/Store/Schema.h"
#include "Platform/Store/StoreError.h"

class ModelContext;
class StoreCoordinator;

// Where and how a store opens.
struct ModelConfiguration {
    QString name;
    // The store file.
    QString filePath;
    // False opens the file read-only (the widget): it must exist, and saves fail.
    bool allowsSave = true;
    // Asks for mirroring to a cloud database. There is none here: the store opens local-only
    // and isCloudMirroringActive() says so.
    bool cloudMirroringRequested = false;
    // The indexes and derived tables an older file lacks over the rows it holds are left to
    // makeMissingIndexesInBackground() instead of being made by the open (the app, whose window
    // opens meanwhile). Until they are there the store reads and writes the same, its one-shot
    // readers more slowly.
    bool defersMissingIndexes = false;
    // The open returns once no other connection holds the write lock (it takes it and lets it
    // go), waiting for one that does: the first saves of the opener then meet no writer that
    // was already at work. For an open off the thread that saves afterwards (the app's launch).
    bool waitsForOtherWriters = false;
};

// One store file with its schema. Opening creates the file when needed, switches it to
// WAL, and adds the tables and columns an older file lacks; a file it creates gets the indexes
// of its tables from its first save (after the rows of one that fills a table in bulk). The
// main context belongs to the thread that created the container, or the one it was moved to
// once read whole; other threads make their own contexts.
class ModelContainer {
public:
    // Empty with `error` set when the file cannot be opened or migrated.
    static std::unique_ptr<ModelContainer> open(const Schema& schema, const ModelConfiguration& configuration, StoreError* error = nullptr);
    ~ModelContainer();
    ModelContainer(const ModelContainer&) = delete;
    ModelContainer& operator=(const ModelContainer&) = delete;

    const Schema& schema() const { return m_schema; }
    const ModelConfiguration& configuration() const { return m_configuration; }
    bool isReadOnly() const { return !m_configuration.allowsSave; }
    bool isCloudMirroringActive() const { return false; }

    ModelContext& mainContext();
    // A context with its own connection, for use on the calling thread only; empty, with the
    // reason logged and in `error`, when none can be had (memory ran out, the file did not
    // open): every caller says what it then leaves undone.
    std::unique_ptr<ModelContext> makeContext(StoreError* error = nullptr);
    // Tests: while set, every makeContext() fails as one that ran out of memory does.
    static void failContextsForTesting(bool fail);

    // Makes the indexes and derived tables the file lacks on a thread and connection of its
    // own, under the store's write lock (StoreConnection::makeMissingIndexes()); a writer
    // holding the file meanwhile is waited for. Once at a time; the container waits for it as
    // it goes, stopping it first.
    void makeMissingIndexesInBackground();
    bool isMakingIndexes() const;
    // Waits until makeMissingIndexesInBackground() has ended.
    void waitForIndexes();

    // The schema version stored in the file (PRAGMA user_version).
    static constexpr int storeFormatVersion = 1;

private:
    friend class ModelContext;
    ModelContainer(const Schema& schema, const ModelConfiguration& configuration);
    Schema m_schema;
    ModelConfiguration m_configuration;
    // Shared with the contexts, made with the container.
    std::shared_ptr<StoreCoordinator> m_coordinator;
    std::unique_ptr<ModelContext> m_mainContext;
    struct IndexBuild;
    std::unique_ptr<IndexBuild> m_indexBuild;
};

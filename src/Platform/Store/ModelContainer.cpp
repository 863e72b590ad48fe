/*
 * Opens a store file and hands out contexts over it. open() brings a writable file up to date on
 * one connection, which the main context then takes over, while makeContext() builds further
 * contexts and turns failures into a StoreError. Missing indexes can be made on a thread with a
 * connection of its own. That thread shares an IndexBuild with the container, whose destructor
 * stops and joins it.
 */
#include "Platform/Store/ModelContainer.h"

#include <atomic>
#include <new>
#include <mutex>
#include <thread>

#include <QDir>
#include <QFileInfo>

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include "Platform/AppPaths.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Store/StoreConnection.h"
#include "Platform/Store/StoreCoordinator.h"

namespace {
// Busy timeouts an open that waits for other writers waits at most.
constexpr int writerWaits = 12;
} // namespace

ModelContainer::ModelContainer(const Schema& schema, const ModelConfiguration& configuration)
    : m_schema(schema)
    , m_configuration(configuration)
    , m_coordinator(std::make_shared<StoreCoordinator>())
{
}

// Shared by the container and the index thread. The flags are atomic so they can be read without
// the lock; `mutex` guards `connection`.
struct ModelContainer::IndexBuild {
    std::thread thread;
    std::atomic<bool> running { false };
    std::atomic<bool> stop { false };
    std::mutex mutex;
    // The builder's connection while it has one, for the stop to interrupt.
    StoreConnection* connection = nullptr;
};

ModelContainer::~ModelContainer()
{
    if (m_indexBuild && m_indexBuild->thread.joinable()) {
        {
            // Under the lock the builder has either published its connection, which is
            // interrupted, or will see `stop` before publishing it. The connection cannot be
            // closed during the interrupt, as the builder needs this lock to withdraw it first.
            const std::lock_guard<std::mutex> lock(m_indexBuild->mutex);
            m_indexBuild->stop = true;
            if (m_indexBuild->connection)
                m_indexBuild->connection->interrupt();
        }
        // Joined with the lock released, since the builder takes it on its way out and would
        // otherwise never finish.
        m_indexBuild->thread.join();
    }
}

std::unique_ptr<ModelContainer> ModelContainer::open(const Schema& schema, const ModelConfiguration& configuration, StoreError* error)
{
    ModelConfiguration config = configuration;
    // Made absolute so that connections opened later from this path do not depend on the working
    // directory.
    config.filePath = QFileInfo(configuration.filePath).absoluteFilePath();
    std::unique_ptr<ModelContainer> container(new ModelContainer(schema, config));
    try {
        if (config.allowsSave) {
            QDir().mkpath(QFileInfo(config.filePath).absolutePath());
            // SQLite gives the -wal and -shm files the store file's mode.
            AppPaths::makeOwnerOnlyFile(config.filePath, { QStringLiteral("-wal"), QStringLiteral("-shm") });
            // The connection that brings the file up to date goes on as the main context's.
            auto connection = std::make_unique<StoreConnection>(config.filePath, false);
            // Migration comes before any context is built on the file. Indexes left for later can
            // be made by makeMissingIndexesInBackground().
            connection->migrate(schema, storeFormatVersion,
                config.defersMissingIndexes ? StoreConnection::MissingIndexes::leftForLater : StoreConnection::MissingIndexes::made);
            // A writer that outlasts them all is left to the saves' own errors.
            if (config.waitsForOtherWriters && !connection->waitForOtherWriters(writerWaits)) {
                const QString holder = StoreConnection::writeLockHolder(config.filePath);
                logLine(QStringLiteral("⚠️ Store: %1 still holds %2; it opens anyway")
                        .arg(holder.isEmpty() ? QStringLiteral("another writer") : holder, QFileInfo(config.filePath).fileName()));
            }
            container->m_mainContext = std::make_unique<ModelContext>(*container, std::move(connection));
        } else if (!QFileInfo::exists(config.filePath)) {
            // Without leave to save, nothing here creates the file, so a missing one is an error
            // with its own code, 2.
            if (error)
                *error = { QStringLiteral("ModelContainer"), 2, QStringLiteral("The store file does not exist: %1").arg(config.filePath) };
            return nullptr;
        } else {
            container->m_mainContext = std::make_unique<ModelContext>(*container);
        }
    } catch (const SQLite::Exception& e) {
        // SQLite::Exception is itself a std::exception, so it must be caught first to keep
        // SQLite's error code.
        if (error)
            *error = { QStringLiteral("SQLite"), e.getErrorCode(), QString::fromUtf8(e.what()) };
        return nullptr;
    } catch (const std::exception& e) {
        if (error)
            *error = { QStringLiteral("ModelContainer"), 1, QString::fromUtf8(e.what()) };
        return nullptr;
    }
    if (config.cloudMirroringRequested)
        logLine(QStringLiteral("⚠️ Store: no cloud database is available; %1 opens local-only").arg(QFileInfo(config.filePath).fileName()));
    return container;
}

ModelContext& ModelContainer::mainContext()
{
    return *m_mainContext;
}

namespace {
// Process-wide, so it acts on every container's makeContext(); open() does not consult it.
std::atomic<bool> contextsFail { false };

// Why no context could be had, made without memory where the text itself needs some.
StoreError contextFailure(const QString& domain, int code, const char* what)
{
    // Converting the text allocates and may fail in turn. The fallback uses literals held in
    // static data.
    try {
        return { domain, code, QString::fromUtf8(what) };
    } catch (const std::bad_alloc&) {
        return { QStringLiteral("Store"), SQLITE_NOMEM, QStringLiteral("out of memory") };
    }
}
} // namespace

void ModelContainer::failContextsForTesting(bool fail)
{
    contextsFail = fail;
}

std::unique_ptr<ModelContext> ModelContainer::makeContext(StoreError* error)
{
    StoreError failure;
    try {
        if (contextsFail)
            throw std::bad_alloc();
        return std::make_unique<ModelContext>(*this);
    } catch (const SQLite::Exception& e) {
        failure = contextFailure(QStringLiteral("SQLite"), e.getErrorCode(), e.what());
    } catch (const std::bad_alloc&) {
        failure = contextFailure(QStringLiteral("Store"), SQLITE_NOMEM, "out of memory");
    } catch (const std::exception& e) {
        failure = contextFailure(QStringLiteral("Store"), 1, e.what());
    }
    // The line needs little memory; with none at all it is left out.
    try {
        // Building the line can itself run out of memory. That is swallowed so the caller still
        // gets `error` and a null result.
        logLine(QStringLiteral("❌ Store: could not open a context: %1").arg(failure.description));
    } catch (const std::bad_alloc&) {
    }
    if (error)
        *error = failure;
    return nullptr;
}

void ModelContainer::makeMissingIndexesInBackground()
{
    if (isReadOnly() || isMakingIndexes())
        return;
    // A finished thread stays joinable until joined, and assigning over a joinable std::thread
    // ends the program.
    waitForIndexes();
    if (!m_indexBuild)
        m_indexBuild = std::make_unique<IndexBuild>();
    IndexBuild& build = *m_indexBuild;
    // Set before the thread starts: set afterwards, it could overwrite the false of a builder that
    // had already finished.
    build.running = true;
    try {
        // The schema and path are copied for the thread. `build` is a reference, which holds
        // because the destructor joins the thread before IndexBuild goes.
        build.thread = std::thread([&build, schema = m_schema, path = m_configuration.filePath] {
            // A writer that holds the file past the connection's wait (a reader making the same
            // indexes, a long import elsewhere) is waited for again, a few times.
            for (int attempt = 0; attempt < 12 && !build.stop; ++attempt) {
                try {
                    StoreConnection connection(path, false);
                    {
                        const std::lock_guard<std::mutex> lock(build.mutex);
                        // Checked under the lock, so a stop that found no connection to interrupt
                        // is still noticed here.
                        if (build.stop)
                            break;
                        build.connection = &connection;
                    }
                    // Declared after `connection` and so destroyed before it: the pointer is
                    // cleared before the connection closes, also when an exception leaves the
                    // block.
                    struct Release {
                        IndexBuild& build;
                        ~Release()
                        {
                            const std::lock_guard<std::mutex> lock(build.mutex);
                            build.connection = nullptr;
                        }
                    } release { build };
                    connection.makeMissingIndexes(schema, &build.stop);
                    break;
                } catch (const SQLite::Exception& e) {
                    // An interrupted build also ends up here, and with `stop` set it ends without
                    // a log line. Only a busy or locked file leads to another attempt.
                    if (build.stop || (e.getErrorCode() != SQLITE_BUSY && e.getErrorCode() != SQLITE_LOCKED)) {
                        if (!build.stop)
                            logLine(QStringLiteral("⚠️ Store: the indexes could not be made: ") + QString::fromUtf8(e.what()));
                        break;
                    }
                } catch (const std::exception& e) {
                    logLine(QStringLiteral("⚠️ Store: the indexes could not be made: ") + QString::fromUtf8(e.what()));
                    break;
                }
            }
            build.running = false;
        });
    } catch (const std::system_error& e) {
        // No thread for it: the file's readers go on without the indexes.
        build.running = false;
        logLine(QStringLiteral("⚠️ Store: the indexes could not be made: ") + QString::fromUtf8(e.what()));
    }
}

bool ModelContainer::isMakingIndexes() const
{
    // Turns false as soon as the builder's work is over, even though its thread has yet to be
    // joined.
    return m_indexBuild && m_indexBuild->running;
}

void ModelContainer::waitForIndexes()
{
    // Waits for the build to run its course without asking it to stop. Once joined the thread is
    // no longer joinable, so a second call returns at once.
    if (m_indexBuild && m_indexBuild->thread.joinable())
        m_indexBuild->thread.join();
}

#pragma once

// What the context's own files share: the records a save hands the store's other contexts,
// and the walk over its written records.
#include <memory>
#include <thread>
#include <vector>

#include "Platform/Store/ModelContext.h"
#include "Platform/Store/RecordBlock.h"
#include "Platform/Store/StoreCoordinator.h"
#include "Platform/Store/StoreValue.h"

// One save's new records of some tables, copied for one other context as reading their rows
// would build them, before they are linked: they stand outside any context until it adopts them.
// A table written in parts has its records in one table per part and one of the save's own,
// in key order.
struct ModelContext::HandOver {
    struct Table {
        const EntityDescriptor* entity = nullptr;
        std::unique_ptr<store::RecordBlock> memory;
        size_t used = 0;
        // In row key order, each with its row key and fields; once the save has written them,
        // m_fingerprint holds the fields' hash, as a new record's does until its commit. Null
        // once adopted or dropped.
        std::vector<PersistentModel*> records;
        // The saving context's record of each, until the fields' hashes are taken from them
        // (a part's, before its records are let go).
        std::vector<const PersistentModel*> origins;
        // Those adopt() took in, with where each was in `records`.
        std::vector<std::pair<PersistentModel*, size_t>> adopted;
        // Of each record, each link's target as an index into `targets`, or -1 for none.
        std::vector<int> links;
        // What the row names of a target: its id and row key.
        struct Target {
            const EntityDescriptor* entity = nullptr;
            StoreValue id;
            StoreValue key;
        };
        std::vector<Target> targets;
    };
    std::vector<Table> tables;
    // The save's number among the commits of the container's contexts (StoreCoordinator).
    quint64 commit = 0;

    HandOver() = default;
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;
    ~HandOver()
    {
        // Those no context took in.
        for (Table& t : tables)
            for (PersistentModel* record : t.records)
                if (record)
                    record->~PersistentModel();
    }

    Table* table(const EntityDescriptor& entity)
    {
        for (Table& t : tables)
            if (t.entity == &entity)
                return &t;
        return nullptr;
    }
};

// The hand-overs of one save, each made on a thread of its own.
struct ModelContext::HandOvers {
    struct Made {
        ModelContext* holder = nullptr;
        std::shared_ptr<HandOver> handOver;
        std::thread thread;
        // Set by the thread when it could not make every table.
        bool failed = false;
    };
    std::vector<Made> made;

    HandOvers() = default;
    HandOvers(const HandOvers&) = delete;
    HandOvers& operator=(const HandOvers&) = delete;
    ~HandOvers() { finish(); }

    void finish()
    {
        for (Made& m : made)
            if (m.thread.joinable())
                m.thread.join();
    }
    // Once finished: what each holder is handed.
    StoreCoordinator::HandOvers ready()
    {
        StoreCoordinator::HandOvers out;
        for (Made& m : made)
            if (!m.failed)
                out.emplace_back(m.holder, std::move(m.handOver));
        return out;
    }
};

struct ModelContext::PartWriting {
    const EntityDescriptor* entity = nullptr;
    // The part's rows by table, as the copies read them: `rows` is its entry.
    QHash<const EntityDescriptor*, std::vector<PersistentModel*>> part;
    std::vector<PersistentModel*>* rows = nullptr;
    std::unique_ptr<HandOvers> copies;
    qint64 first = 0;
    // Why the part could not be written; empty when it was.
    QString failure;
    // Written ahead: the thread, and the lists' lengths when it began.
    std::thread thread;
    bool ahead = false;
    size_t allMade = 0;
    size_t insertedMade = 0;
    size_t writtenMade = 0;

    PartWriting() = default;
    PartWriting(const PartWriting&) = delete;
    PartWriting& operator=(const PartWriting&) = delete;
    ~PartWriting()
    {
        if (thread.joinable())
            thread.join();
    }
};

template<class Visit>
void ModelContext::forEachWritten(Visit&& visit) const
{
    for (PersistentModel* record : m_written)
        if (record->m_written)
            visit(record);
}

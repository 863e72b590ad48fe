#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

#include "Platform/Store/FetchDescriptor.h"
#include "Platform/Store/PersistentModel.h"
#include "Platform/Store/RowKeyMap.h"
#include "Platform/Store/StoreError.h"
#include "Platform/Store/StoreLoss.h"
#include "Platform/Store/StoreStamp.h"

class ModelContainer;
class QTimer;
namespace store {
class RecordBlock;
}
class StoreConnection;
class StoreCoordinator;
class StoreRowReader;

// What a change notice knows of the records that changed (ModelContext::recordsChanged()).
struct RecordChanges {
    // False: records may have changed in ways the lists below do not tell (a rollback, a merge,
    // records inserted or deleted and not saved yet): what was read of them is read again.
    // True with empty lists: nothing beyond what saves told already.
    bool known = false;
    // Of a save: the records it inserted, updated and deleted.
    std::vector<const PersistentModel*> inserted;
    std::vector<const PersistentModel*> updated;
    std::vector<const PersistentModel*> deleted;
    // Of a save that a writer marked (markNextSave): it replaced every record (a restore) or
    // left only what a new store holds (a reset).
    enum class Scope { records, storeReplaced, storeErased };
    Scope scope = Scope::records;
    // Of a save: the records its updated and deleted records' links pointed at before their edits
    // (a movement's former account, a deleted movement's account), once each; some may be linked
    // again by now.
    std::vector<const PersistentModel*> unlinked {};
    // Of a merge of another context's save (`known` stays false: links' former targets are not
    // told): the lists name the records it read in, changed and let go here.
    bool merged = false;
};

// What one save changed, by entity name: row keys inserted, updated and deleted.
struct StoreChanges {
    // Row keys first to last: a save gives the rows it inserts into a table consecutive keys.
    struct KeyRange {
        qint64 first = 1;
        qint64 last = 0;
        bool isEmpty() const { return last < first; }
        bool contains(qint64 key) const { return key >= first && key <= last; }
        qint64 size() const { return isEmpty() ? 0 : last - first + 1; }
    };
    struct Keys {
        KeyRange inserted;
        QSet<qint64> updated;
        QSet<qint64> deleted;
    };
    QHash<QString, Keys> entities;
    bool isEmpty() const { return entities.isEmpty(); }
    QStringList entityNames() const { return entities.keys(); }
};

// A scratch space of records over one connection to the store. Insert, change and delete
// records, then save: every change is written in one transaction, or nothing is. A context
// keeps one object per stored row; relationships follow their delete rules at once.
// A context is used on the thread that created it. Saves of other contexts of the process
// are merged in on this thread's event loop; writes of other processes are seen through
// refreshIfStoreChanged() (or automatically with setAutomaticRefreshInterval).
class ModelContext : public QObject {
    Q_OBJECT
public:
    explicit ModelContext(ModelContainer& container);
    // Over `connection`, an open connection to the container's file (the one that opened it).
    ModelContext(ModelContainer& container, std::unique_ptr<StoreConnection> connection);
    ~ModelContext() override;

    ModelContainer& container() const { return m_container; }

    // Takes ownership. Records linked to it that stand outside any context come along.
    template<class T>
    T* insert(T* record)
    {
        insertBase(record);
        return record;
    }
    void insertBase(PersistentModel* record);
    // Builds a new record in the context's bulk storage and inserts it, for writers that add
    // many records at once (a restore, an import): no allocation of its own. The record is
    // the context's like any inserted one.
    template<class T, class... Args>
    T* make(Args&&... args)
    {
        void* where = reservePooled(T::entityDescriptor());
        if (!where)
            return insert(new T(std::forward<Args>(args)...));
        T* record = new (where) T(std::forward<Args>(args)...);
        adoptPooled(record);
        return record;
    }
    // Makes room in the bulk storage for about `count` records of `entity` that make() builds
    // next, and has its memory made ready beside the caller's work.
    void reserveRecords(const EntityDescriptor& entity, size_t count);
    // Gives back what the records built since did not take of that room.
    void releaseReservedRoom();
    // Deletes the record, applying delete rules (nullify, cascade). Also drops it from
    // every list. The object stays valid (marked deleted) while the context lives.
    void remove(PersistentModel* record);

    template<class T>
    QList<T*> fetch(const FetchDescriptor<T>& descriptor = {});
    template<class T>
    qsizetype fetchCount(const FetchDescriptor<T>& descriptor = {});
    // The live record of type T whose `id` is `id`, or null (also for a null id).
    template<class T>
    T* fetchById(const QUuid& id);
    // Every live record of a type, in insertion order.
    QList<PersistentModel*> fetchAll(const EntityDescriptor& entity);
    // The named fields (stored field names) of every row the file holds for the entity, in
    // key order, without making records: for a look over many rows (an import's stored
    // fingerprints). Changes not saved yet (the rows of parts too) are not in it. visit(row)
    // reads the fields as columns 0, 1, ... in the order named. False, with the error, when the
    // store cannot be read.
    // With `stamp`, also where the store stood for that read (see storeStamp()).
    bool readStoredFields(const EntityDescriptor& entity, const QStringList& fields,
        const std::function<void(const StoreRowReader&)>& visit, StoreError* error = nullptr,
        std::optional<StoreStamp>* stamp = nullptr);
    // Where the store file stands as this context sees it: a commit of another connection or
    // of this context changes it, so that two equal stamps saw the same rows. Absent when the
    // file keeps no commit counter or cannot be read.
    std::optional<StoreStamp> storeStamp();

    // Writes every change in one transaction. On failure the file is as it was, the context
    // keeps its changes, the error is logged and returned, and false comes back. Its cost
    // follows what changed: only records written since they matched their rows are looked at,
    // and of those only the ones whose row hash differs are written. Bulk writes
    // (restore, import) insert their records and save once: many rows into an empty table
    // get their `id` index built after them, and the other contexts that hold the store are
    // handed copies of the new records, built beside the write, instead of reading the rows.
    bool save(StoreError* error = nullptr);
    // For a bulk write too large to hold at once (a restore): writes the records of `entity`
    // inserted since the last part into the transaction of the next save, opened by the first
    // part, and lets them go, so that the next part reuses their memory. Their links must be
    // made. The next save commits them with the rest, a rollback drops them; a part that could
    // not be written fails that save, and a save that failed after parts fails again until a
    // rollback, as the records let go left with their rows. After the commit the context reads
    // the store again when next used.
    // The other contexts that hold the store see nothing of the parts before the commit. After
    // it they read the parts' rows, or with `handedOver` take copies of their records made
    // beside each part's write, as a save hands them its own new records: those copies are
    // what each of them holds after the commit anyway, kept from the part to the commit, so
    // they suit a writer whose run is bounded by what it holds already (an import's reviewed
    // movements), not one that streams a file of any size (a restore). A rollback or a failed
    // save drops them, and a holder whose copies could not all be made reads the rows.
    // With `ahead` the part's rows are written on a thread of their own while the caller makes
    // the next part's records (make() alone): any other use of the context first waits for that
    // write, and its failure fails the next part or the save as above.
    enum class PartRows { read, handedOver };
    enum class PartWrite { now, ahead };
    void writeInsertedPart(const EntityDescriptor& entity, PartRows others = PartRows::read, PartWrite write = PartWrite::now);
    // Two rooms for about `count` records of `entity` each, their memory made ready beside the
    // first records made in them: make() builds the records of one part after another in them in
    // turn, so that one part's records are made while the last one's are written ahead.
    void reservePartRooms(const EntityDescriptor& entity, size_t count);
    // No part failed since the last save or rollback.
    bool canWriteParts();
    // The next successful save's notice tells this scope (a restore, a reset); a rollback
    // forgets it.
    void markNextSave(RecordChanges::Scope scope) { m_nextSaveScope = scope; }
    // Drops unsaved changes: inserted records leave, deleted ones come back, fields and
    // links return to their saved values.
    void rollback();
    // Something is to be saved: an insert, a delete, a changed record or a part written ahead.
    bool hasChanges() const;
    StoreError lastError() const { return m_lastError; }
    // Set when the first read of the store failed (the fetches then return what was in
    // memory), and while the context is behind the store (the fetches then list nothing);
    // callers that must not act on a partial picture check it after fetching.
    StoreError readError() const;
    // Records written since they last matched their rows, which the next save looks at.
    size_t writtenRecordCount() const { return m_written.size(); }

    // Before the first fetch (never after): the first read (and later merges) take only these types' tables
    // and the tables their links reach, for a reader that looks at a few types. Fetches of
    // other types list only records inserted here, and the context cannot save.
    void limitReadsTo(const QList<const EntityDescriptor*>& entities);

    // Merges what other connections committed since the last look and this context was not
    // told of: the commits of other processes and of another store over the same file (told
    // apart by the file's commit counter). The saves of this store's other contexts reach it
    // in their notices and are not read again. A writer that keeps no counter (an outside
    // tool) is seen at a look that finds no commit of this store's contexts beside its own.
    // Returns true when something was merged. A read that fails on the file system (the
    // store's log file removed under it, say) opens the store again and reads it whole, with
    // one line in the log; a failure that stays is logged once until a refresh succeeds. Side
    // files replaced under the program close and open again every connection of the process
    // to the file (StoreConnection::mendSideFiles()), and the store is read whole.
    bool refreshIfStoreChanged();
    // Another context's save was committed but could not be merged here (memory ran out, or
    // the news of it could not be sent): the records held are older than the store, or a part
    // of a merge, until a refresh reads it again. Meanwhile fetches list nothing, readError()
    // says why, and the refresh is tried again on a timer, after a save and at the next fetch;
    // when it succeeds every type is announced as changed.
    bool isBehindStore() const { return m_behind; }
    // For tests: after `rows` more rows read into any context of the process, every further
    // row runs out of memory (a merge, a refresh, a first read) until a negative `rows` lifts it.
    static void failNextMergeAfterRows(int rows);
    // Follows the successful saves of every context of this one's store (its container's
    // contexts, on any thread), on the saving context's thread, right after its recordsChanged(),
    // for as long as the returned handle lives; the handle may outlive the store.
    using SaveListener = std::function<void(ModelContext& context, const RecordChanges& changes)>;
    class SaveListening {
    public:
        SaveListening(std::shared_ptr<StoreCoordinator> coordinator, int token);
        ~SaveListening();
        SaveListening(const SaveListening&) = delete;
        SaveListening& operator=(const SaveListening&) = delete;

    private:
        std::shared_ptr<StoreCoordinator> m_coordinator;
        int m_token = 0;
    };
    [[nodiscard]] std::unique_ptr<SaveListening> addSaveListener(SaveListener listener);
    // Checks for other processes' writes every `milliseconds` (0 stops).
    void setAutomaticRefreshInterval(int milliseconds);

    // Links two records, bringing a record that stands alone into the other's context.
    // False when they belong to different contexts.
    static bool joinContexts(PersistentModel* a, PersistentModel* b);

signals:
    // After a successful save of this context.
    void didSave(const QStringList& entityNames);
    // After a save, a rollback or a merge changed records of these types, and (on the next
    // turn of the event loop) after inserts and deletes.
    void objectsDidChange(const QStringList& entityNames);
    // Just before each objectsDidChange(): what it knows of the records that changed.
    void recordsChanged(const RecordChanges& changes);
    void saveFailed(const QString& message);
    // Saves of this program that were reported done are not in the store (StoreLoss), found by
    // any connection of the process to its file since this context last looked: at a refresh
    // or a save of this context, on its thread.
    void savesLost(const StoreLoss& loss);

private:
    friend class StoreCoordinator;
    friend class PersistentModel;
    friend class ToOneBase;
    struct EntityState {
        const EntityDescriptor* entity = nullptr;
        store::RowKeyMap byKey;
        std::vector<PersistentModel*> live;
        bool orderDirty = false;
    };

    // Link columns read with a row, applied once every table of the read is in. Links to a
    // table read whole earlier in the same read are applied at once, without being held.
    struct PendingLinks {
        std::vector<std::pair<PersistentModel*, size_t>> records;
        std::vector<StoreValue> values;
        QSet<const EntityDescriptor*> complete;
    };

    // What merging rows of one table needs of its links, looked up once per read of it.
    struct LinkPlan {
        struct Link {
            const LinkDescriptor* link = nullptr;
            const EntityDescriptor* target = nullptr;
            EntityState* targetState = nullptr;
            // The id of a target met during the read (as cachedId() gives it).
            struct KnownId {
                const PersistentModel* target = nullptr;
                QString id;
                // The id's bytes when every character is ASCII, as UTF-8 has them.
                QByteArray ascii;

                KnownId() = default;
                KnownId(const PersistentModel* target, const QString& id);
                // The UTF-8 text equals the id.
                bool matches(QByteArrayView utf8) const;
            };
            // By row key: room for the accounts and categories of a heavy user, which rows
            // name in no particular order.
            mutable std::array<KnownId, 64> ids {};
        };
        std::vector<Link> links;
        // Every target's table is in: a row's links apply at once instead of waiting.
        bool targetsIn = false;
    };

    EntityState& state(const EntityDescriptor& entity);
    // Made before the states it reads from are held: it may add states.
    LinkPlan linkPlan(const EntityDescriptor& entity, const PendingLinks& pending);
    // The list fetchAll() copies; valid until the context changes.
    const std::vector<PersistentModel*>& liveRecords(const EntityDescriptor& entity);
    void ensureLoaded();
    void sortLive(EntityState& s);
    void removeFromLive(PersistentModel* record);
    void addToLive(PersistentModel* record);
    void addToLive(EntityState& s, PersistentModel* record);
    // The record's row, column by column; with a hasher, its fields hashed as fingerprint()
    // hashes them.
    void putRow(const PersistentModel& record, store::RowSink& out, store::RowHasher* fields = nullptr);
    void rowValues(const PersistentModel& record, std::vector<StoreValue>& out);
    static quint64 fingerprint(const PersistentModel& record);
    static quint64 idFingerprint(const PersistentModel& record);
    // Notes the record's values as its row's.
    static void noteStored(PersistentModel& record);
    // The same, with its fields hashed already.
    static void noteStored(PersistentModel& record, const store::RowHasher& fields);
    static bool isClean(const PersistentModel& record);
    // Every record written since it last matched its row.
    template<class Visit>
    void forEachWritten(Visit&& visit) const;
    // After a save or rollback matched every written record to its row.
    void forgetWrites();
    PersistentModel* materialize(const EntityDescriptor& entity);
    // Storage for one record of `entity` at the end of the blocks, or null when the entity is
    // not in the schema; adoptPooled() takes the record built there.
    void* reservePooled(const EntityDescriptor& entity);
    void adoptPooled(PersistentModel* record);
    // Room for a record of `entity` at the end of the blocks (a new block when full).
    std::byte* allocateInBlock(const EntityDescriptor& entity);
    // Reads the row's fields into the record; with `hasher`, hashes them as fingerprint() does.
    void applyFields(PersistentModel& record, const StoreRowReader& row, store::RowHasher* hasher = nullptr);
    void applyLinks(PersistentModel& record, const StoreValue* values);
    PersistentModel* resolveTarget(const EntityDescriptor& target, const StoreValue& id, const StoreValue& key);
    void detach(PersistentModel* record);
    // Merges one row into its object (made when new). A record with unsaved changes keeps
    // them unless `overwrite`. False when the row was skipped.
    bool mergeRow(EntityState& s, const LinkPlan& plan, const StoreRowReader& row, bool overwrite, PendingLinks& pending);
    // Reads a whole table but the rows open parts wrote; with `dropMissing`, records whose rows
    // are gone leave.
    void mergeTable(const EntityDescriptor& entity, bool dropMissing, PendingLinks& pending);
    // Links the pending records, notes their saved state, then lets `gone` leave.
    void finishLinks(PendingLinks& pending, const QList<PersistentModel*>& gone = {});
    // Records another context built for this one from the rows of its save (see save()).
    struct HandOver;
    // With `handOver`, its tables' inserted rows are taken from it rather than read.
    void mergeChanges(const StoreChanges& changes, HandOver* handOver = nullptr);
    // Starts making the hand-overs of a save's many new records (`insertsOf`, by table) for the
    // contexts that hold the store, on threads of their own while the rows are written. Each
    // holder's hand-over goes on from the copies `parts` made of its earlier parts (taken from
    // it): a table parts wrote is copied only for a holder that has every part of it. With
    // `part`, the rows are a part's, copied whatever their number.
    struct Parts;
    struct HandOvers;
    std::unique_ptr<HandOvers> startHandOvers(
        const QHash<const EntityDescriptor*, std::vector<PersistentModel*>>& insertsOf, Parts& parts, bool part = false);
    // Once the save numbered `commit` has written the rows: the copies take their records'
    // fields' hashes.
    static void takeFieldHashes(HandOvers& handOvers, quint64 commit);
    // Copies `rows`, new records of `entity` in row key order, into a table of the hand-over.
    static void copyRecords(HandOver& handOver, const EntityDescriptor& entity, const std::vector<PersistentModel*>& rows);
    // Takes the hand-over's records of the table (of each part and of the save, in key order)
    // into this context as mergeRow() takes new rows, linked at once with `linkNow` (every target's table is in) and otherwise left to
    // linkAdopted(); false (nothing taken) when they are not the rows `inserted` or the store
    // no longer holds every one of them.
    bool adopt(EntityState& s, HandOver& handOver, const StoreChanges::KeyRange& inserted, bool linkNow);
    // The records the hand-over's table number `table` links to, as its rows' link columns resolve.
    std::vector<PersistentModel*> copyTargets(const HandOver& handOver, size_t table);
    // Links an adopted copy as mergeRow() links a row's (`at`: each link's index into
    // `targets`, or -1 for none) and notes its saved state.
    void linkCopy(PersistentModel& record, const int* at, const std::vector<PersistentModel*>& targets);
    // Links the copies adopt() left unlinked, once every table of the merge is in.
    void linkAdopted(HandOver& handOver, const EntityDescriptor& entity);
    // Inserts `rows`, new records of `entity` with consecutive row keys, in one pass; unless
    // they are let go right after, each keeps the fingerprint of its written fields.
    void writeNewRows(const EntityDescriptor& entity, const std::vector<PersistentModel*>& rows, bool indexed, bool fingerprinted = true);
    // A part being written: its rows (and the map the copies read them from), the copies made
    // beside them, and for a part written ahead its thread and the lists' lengths when it began.
    struct PartWriting;
    // Finishes the part written ahead, if any: waits for its thread, then lets it go, or notes
    // its failure.
    void finishPartAhead();
    // After a part's write (failed or not): takes the copies' hashes and lets the rows go, or
    // notes the failure and keeps them.
    void finishPart(PartWriting& writing);
    // The first half of that: the copies' hashes and the part's keys, or the failure noted;
    // false for a failed part.
    bool takeWritten(PartWriting& writing);
    // Unlinks and destroys records written by a part; their block storage is used again when
    // nothing made after them stays. With `writing` (a part written ahead), records made after
    // it began stay in the lists for the next part.
    void letGo(const std::vector<PersistentModel*>& part, const PartWriting* writing = nullptr);
    // Rolls back a transaction that parts opened and forgets them.
    void dropParts();
    // A record's place in the part rooms (reservePartRooms()), or null when they are full or
    // not made.
    std::byte* allocateInPartRoom(const EntityDescriptor& entity);
    // Makes the next part's records go into the other room.
    void turnPartRoom();
    struct PartRoom;
    // Maps a room's memory; false without memory.
    bool makePartRoom(PartRoom& room);
    // Counts a row read or taken in (failNextMergeAfterRows()).
    static void countMergedRow();
    // The changed tables in the order a merge reads them.
    std::vector<QHash<QString, StoreChanges::Keys>::const_iterator> mergeOrder(const StoreChanges& changes, const PendingLinks& pending) const;
    void fail(const QString& message, StoreError* error);
    // What a save that threw `e` tells: its text, and who holds the store when it waited for a writer.
    QString failureReason(const std::exception& e) const;
    // While behind: another refresh is tried later, each time a little later.
    void scheduleCatchUp(bool soon = false);
    // Tells savesLost() of the losses found since the last look.
    void announceLosses();
    // A new connection to the store in place of the current one, for a connection whose files
    // changed under it; false (the old one kept) when the store cannot be opened or a
    // transaction is open on it.
    bool reopenConnection(const std::exception& failure);

    // A save's steps, in the order save() takes them (see ModelContextSave.cpp).
    struct SaveSet;
    struct WritePlan;
    struct SaveProgress;
    // After a COMMIT that threw: whether the store holds the save (`set` and the `parts` written
    // ahead of it) all the same.
    bool commitLanded(const SaveSet& set, const Parts& parts);
    // The records to write: the inserted, the deleted that have rows, the changed stored ones
    // and those linking to a record whose `id` changed.
    SaveSet collectChanges();
    // A save with nothing to write forgets what was noted for it.
    void forgetEmptySave();
    // Inside the transaction: gives each new record the next row key of its table.
    void assignRowKeys(const SaveSet& set, WritePlan& plan);
    // Drops the indexes of tables filled from empty, to build them after the rows (a new
    // file's first save makes every table's, here or after the rows), and sizes the page
    // cache for the rows written.
    void planIndexesAndCache(const SaveSet& set, WritePlan& plan);
    // Takes the derived tables' rows of the records about to change or go (or empties them).
    void takeDerivedRows(const SaveSet& set, WritePlan& plan);
    void writeDeletes(const SaveSet& set, StoreChanges& changes);
    // Notes the new rows' key ranges and lists each table's new rows in the order inserted.
    void groupInserts(const SaveSet& set, WritePlan& plan, StoreChanges& changes);
    // Writes each table's new rows, hashing their fields, telling derived tables of each.
    void writeInserts(const WritePlan& plan);
    void writeUpdates(const SaveSet& set, StoreChanges& changes);
    // Builds the indexes planIndexesAndCache() dropped or left for after the rows.
    void buildDeferredIndexes(const WritePlan& plan);
    // Adds the written rows to their derived tables.
    void addDerivedRows(const WritePlan& plan, const StoreChanges& changes);
    // Finds the new records by their row keys; `keyed` counts those found.
    void keyNewRecords(const SaveSet& set, const WritePlan& plan, size_t& keyed);
    // Gives the new records that a part's `rows` link to their row keys ahead of their own
    // save, which keeps them, so the part's rows store their targets' keys.
    void keyPendingTargets(const std::vector<PersistentModel*>& rows);
    // The transaction: begins, plans and writes every row, and commits; throws on failure.
    void writeAndCommit(const SaveSet& set, StoreChanges& changes, SaveProgress& progress);
    // After a failed transaction: rolls it back and gives the new records back their unsaved state.
    void undoFailedSave(const SaveSet& set, size_t keyed);
    // After the commit: every written record matches its row; gives back the inserted ones.
    std::vector<PersistentModel*> noteSaved(const SaveSet& set);
    // Merges the save into the contexts that hold the store, then tells its notice and listeners
    // (`known`: the notice lists every record the save wrote).
    void announceSave(const SaveSet& set, const std::vector<PersistentModel*>& inserted, const StoreChanges& changes,
        std::unique_ptr<HandOvers> handOvers, bool known);
    // Whether reads take the entity's table (see limitReadsTo).
    bool reads(const EntityDescriptor& entity) const { return m_readLimit.isEmpty() || m_readLimit.contains(&entity); }
    // Inserts and deletes tell live queries on the next turn of the event loop, coalesced.
    void noteChange(const QString& entityName);
    // A stored record's link left `target`: the next save's notice names it.
    void noteUnlinked(const PersistentModel* target)
    {
        if (!m_tearingDown && (m_unlinked.empty() || m_unlinked.back() != target))
            m_unlinked.push_back(target);
    }

    ModelContainer& m_container;
    // The container's: what this context saves reaches its other contexts.
    std::shared_ptr<StoreCoordinator> m_coordinator;
    std::unique_ptr<StoreConnection> m_connection;
    std::vector<PersistentModel*> m_all;
    QHash<const EntityDescriptor*, EntityState> m_states;
    std::vector<PersistentModel*> m_inserted;
    std::vector<PersistentModel*> m_deleted;
    quint32 m_nextSequence = 1;
    // Bulk storage of the records read from the store and of those make() builds.
    struct Block {
        std::unique_ptr<store::RecordBlock> memory;
        size_t used = 0;
    };
    std::vector<Block> m_blocks;
    // Blocks given back by letGo(), filled again before new ones are made.
    std::vector<Block> m_spareBlocks;
    // Parts written into the open transaction (writeInsertedPart()): the rows inserted by
    // table, the tables whose indexes are built at the commit, where the lists were scanned
    // up to, and the first part's failure.
    struct Parts {
        bool open = false;
        QHash<const EntityDescriptor*, StoreChanges::KeyRange> inserted;
        QList<const EntityDescriptor*> reindex;
        size_t allFrom = 0;
        size_t insertedFrom = 0;
        size_t writtenFrom = 0;
        // Of tables whose new records a part's rows link to: the last key those records were
        // given ahead of the save that writes them (keyPendingTargets()).
        QHash<const EntityDescriptor*, qint64> keyedAhead;
        // Copies of the parts' records for each context that holds the store, handed over with
        // the save's own once it commits; a holder whose copies could not all be made has none.
        std::vector<std::pair<ModelContext*, std::shared_ptr<HandOver>>> copies;
    };
    Parts m_parts;
    StoreError m_partFailure;
    std::unique_ptr<PartWriting> m_partAhead;
    // The rooms parts written ahead are made in: `made` records since it was last emptied.
    struct PartRoom {
        std::unique_ptr<store::RecordBlock> memory;
        size_t used = 0;
        size_t made = 0;
    };
    std::array<PartRoom, 2> m_partRooms;
    size_t m_partRoomBytes = 0;
    size_t m_partRoom = 0;
    // Null while make() builds no records in the rooms.
    const EntityDescriptor* m_partRoomEntity = nullptr;
    // Records written by parts were let go: the next use reads the store again.
    bool m_rereadAfterParts = false;
    // Records whose stored fields or links were written since they matched their rows (see
    // PersistentModel::m_written); a record cleared meanwhile may still be listed.
    std::vector<PersistentModel*> m_written;
    // Targets stored records' links left since the last save (see RecordChanges::unlinked).
    std::vector<const PersistentModel*> m_unlinked;
    // Ids of link targets already encoded during one merge or save.
    QHash<const PersistentModel*, StoreValue> m_targetIds;
    bool m_loaded = false;
    // m_loaded, for the contexts that save on other threads (see startHandOvers()).
    std::atomic<bool> m_holdsStore = false;
    // The tables reads take; empty for every one.
    QSet<const EntityDescriptor*> m_readLimit;
    // Set while the destructor destroys every record.
    bool m_tearingDown = false;
    qint64 m_dataVersion = -1;
    // The file's commit counter when this context last read the store (-1: no counter).
    qint64 m_seenCommits = -1;
    std::atomic<bool> m_behind = false;
    StoreError m_lastError;
    // The last refresh failure logged, not logged again until a refresh succeeds.
    QString m_refreshFailureLogged;
    // A refresh is reading again through a connection just opened.
    bool m_reopening = false;
    // The last loss of the store savesLost() told (StoreConnection::lossesSince()).
    quint64 m_lossesSeen = 0;
    StoreError m_readError;
    QTimer* m_refreshTimer = nullptr;
    // Made with the context, so that falling behind needs no memory to plan the next read.
    QTimer* m_catchUpTimer = nullptr;
    int m_catchUpDelayMs = 0;
    QSet<QString> m_pendingNotice;
    // The name noteChange() added last (an entity descriptor's, which stays put).
    const QString* m_lastNoticed = nullptr;
    bool m_noticeScheduled = false;
    RecordChanges::Scope m_nextSaveScope = RecordChanges::Scope::records;
    // A save succeeded since the last insert or delete: the queued notice tells nothing new.
    bool m_noticeCovered = false;
};

template<class T>
QList<T*> ModelContext::fetch(const FetchDescriptor<T>& descriptor)
{
    QList<T*> out;
    if (!descriptor.predicate) {
        // No caller code runs while the records are listed: straight from the live list.
        const std::vector<PersistentModel*>& all = liveRecords(T::entityDescriptor());
        out.reserve(qsizetype(all.size()));
        for (PersistentModel* m : all)
            out.append(static_cast<T*>(m));
    } else {
        // The predicate may fetch or change records: it looks at a copy of the list.
        const QList<PersistentModel*> all = fetchAll(T::entityDescriptor());
        out.reserve(all.size());
        for (PersistentModel* m : all) {
            T* record = static_cast<T*>(m);
            if (descriptor.predicate(*record))
                out.append(record);
        }
    }
    const bool keyed = std::all_of(descriptor.sortBy.cbegin(), descriptor.sortBy.cend(), [](const auto& sort) { return bool(sort.sortStably); });
    if (keyed) {
        // Stable sorts from the last key to the first give the order the comparisons below
        // give, with each record's keys worked out once rather than at every comparison.
        for (auto sort = descriptor.sortBy.crbegin(); sort != descriptor.sortBy.crend(); ++sort)
            sort->sortStably(out);
    } else {
        std::stable_sort(out.begin(), out.end(), [&descriptor](const T* a, const T* b) {
            for (const auto& sort : descriptor.sortBy) {
                const int c = sort.compare(*a, *b);
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
    }
    if (descriptor.fetchOffset > 0)
        out = out.mid(std::min(descriptor.fetchOffset, out.size()));
    if (descriptor.fetchLimit && *descriptor.fetchLimit >= 0 && out.size() > *descriptor.fetchLimit)
        out.resize(*descriptor.fetchLimit);
    return out;
}

template<class T>
T* ModelContext::fetchById(const QUuid& id)
{
    if (id.isNull())
        return nullptr;
    for (PersistentModel* m : fetchAll(T::entityDescriptor())) {
        T* record = static_cast<T*>(m);
        if (record->id == id)
            return record;
    }
    return nullptr;
}

template<class T>
qsizetype ModelContext::fetchCount(const FetchDescriptor<T>& descriptor)
{
    return fetch(descriptor).size();
}

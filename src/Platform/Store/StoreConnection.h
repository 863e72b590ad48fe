#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>

#include <sqlite3.h>

#include "Platform/Store/Schema.h"
#include "Platform/Store/StoreLoss.h"
#include "Platform/Store/StoreValue.h"
#include "Platform/TextIntern.h"

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite
namespace store {
class SqlStatement;
}

// The row a read is standing on: the store's key and the column values in column order
// (the fields, then two columns per to-one link: the target's id and its row key). Valid
// only inside the visit that receives it.
class StoreRowReader {
public:
    // Over `statement`, whose column 0 is the row key and whose next `columnCount` columns
    // are read as columns 0, 1, ...
    StoreRowReader(sqlite3_stmt* statement, int columnCount);
    StoreRowReader(const store::SqlStatement& statement, int columnCount);
    ~StoreRowReader();
    StoreRowReader(const StoreRowReader&) = delete;
    StoreRowReader& operator=(const StoreRowReader&) = delete;

    // Called after each step that gave a row, before its columns are read.
    void beginRow();

    qint64 key() const;
    int columnCount() const { return m_columnCount; }
    StoreValue value(int column) const;

    // A column's storage class (a BLOB reads as text) and its value in that class, without
    // making a StoreValue.
    // SQLite's own codes, so that most need no mapping.
    enum class Kind { integer = SQLITE_INTEGER, real = SQLITE_FLOAT, text = SQLITE_TEXT, null = SQLITE_NULL };
    Q_ALWAYS_INLINE Kind kind(int column) const
    {
        const int type = sqlite3_value_type(this->column(column));
        return type == SQLITE_BLOB ? Kind::text : Kind(type);
    }
    Q_ALWAYS_INLINE qint64 integer(int column) const { return sqlite3_value_int64(this->column(column)); }
    Q_ALWAYS_INLINE double real(int column) const { return sqlite3_value_double(this->column(column)); }
    // The UTF-8 bytes of a text column, valid until the next row.
    Q_ALWAYS_INLINE QByteArrayView bytes(int column) const
    {
        sqlite3_value* value = this->column(column);
        const auto* text = static_cast<const char*>(sqlite3_value_blob(value));
        return QByteArrayView(text, text ? sqlite3_value_bytes(value) : 0);
    }
    // A text column, sharing one string with the same text of earlier rows where it pays.
    QString text(int column) const;
    // The same, also giving the text's TextIntern::contentHash(), mostly known already.
    QString text(int column, size_t& hash) const;

private:
    // The column's value in the current row, looked up by beginRow(). The connection is used
    // by one thread at a time, so reading an unprotected value is safe.
    Q_ALWAYS_INLINE sqlite3_value* column(int column) const { return m_values[size_t(column)]; }

    sqlite3_stmt* m_statement;
    int m_columnCount;
    std::unique_ptr<sqlite3_value*[]> m_values;
    // The values of the last row lay evenly spaced, one after another: the statement's result
    // registers, which the next step fills again.
    bool m_registers = false;
    // Texts that repeat down a column (types, currencies) share one string.
    std::unique_ptr<TextIntern[]> m_intern;
};

// One SQLite connection to a store file, speaking in rows. Every method throws
// SQLite::Exception on failure; ModelContext turns that into a StoreError.
//
// After a commit the write-ahead log is folded back into the file as SQLite does by default,
// except after a large write (an import, a restore): that checkpoint runs on the thread pool
// over a connection of its own, so the writer is not kept waiting for it. The destructor
// waits for it. Besides, once the writers of the process have been idle a moment (and within
// about a second of a commit) a thread of the store's moves the log into the file, so that a
// log deleted with the store's side files holds nothing the file lacks.
//
// Used by one thread at a time; another connection of the process to the same file may close
// it between two calls (mendSideFiles()), and it opens again at its next use.
class StoreConnection {
public:
    StoreConnection(const QString& filePath, bool readOnly);
    ~StoreConnection();

    // How an open treats the indexes and derived tables an older file lacks over rows it holds.
    enum class MissingIndexes { made, leftForLater };
    // Creates missing tables, columns, indexes and the commit counter, turns WAL on and stamps
    // user_version (a new file's indexes come with its first save: indexesPending()). Left for
    // later, the indexes and derived tables of tables holding rows and the commit counter are
    // not made, and an open that finds nothing else missing takes no write lock:
    // makeMissingIndexes() makes them.
    void migrate(const Schema& schema, int formatVersion, MissingIndexes indexes = MissingIndexes::made);
    // Under the write lock: makes the indexes and derived tables of the existing tables that
    // the file lacks or holds of another definition (a file written before they were
    // declared), and the commit counter, each in a transaction of its own, so that another
    // writer waits for one of them at most. Stops before the next one once `stop` is set.
    // False when it made none.
    bool makeMissingIndexes(const Schema& schema, const std::atomic<bool>* stop = nullptr);
    // Whether makeMissingIndexes() has anything to make.
    bool lacksIndexes(const Schema& schema);
    // Takes the write lock and lets it go: returns once no other connection holds it, waiting
    // for one that does for up to `attempts` busy timeouts. False when it was still held.
    bool waitForOtherWriters(int attempts);
    // The other process that holds the write lock of the store at `filePath`, as
    // "program (pid N)"; empty when none can be named.
    static QString writeLockHolder(const QString& filePath);
    // Makes the statement running on this connection fail soon; from any thread.
    void interrupt();
    // Remembers which tables exist (a read-only file may lack some).
    void inspect(const Schema& schema);
    // A file that migrate() made new gets its tables, derived tables and commit counter there,
    // and the indexes of its tables from the first save on this connection: after the rows of
    // a save that fills a table in bulk (a restore, a first import), which are then not indexed
    // twice, else before the rows. Inside a write transaction: whether they are still to be
    // made (another connection may have made them meanwhile), looked at again until the
    // transaction that made them commits.
    bool indexesPending();
    // Inside the write transaction: makes the pending indexes of every table of `schema`.
    // Once the transaction commits, none are pending.
    void makePendingIndexes(const Schema& schema);

    // Column names of an entity's table, in the order of the row values.
    static QStringList columnNames(const EntityDescriptor& entity);

    using RowVisitor = std::function<void(const StoreRowReader&)>;
    // Every row of the table in key order, straight from the statement.
    void readAll(const EntityDescriptor& entity, const RowVisitor& visit);
    // The rows with these keys that exist.
    void readRows(const EntityDescriptor& entity, const QSet<qint64>& keys, const RowVisitor& visit);
    // The rows with keys from `first` to `last` that exist, in key order.
    void readRange(const EntityDescriptor& entity, qint64 first, qint64 last, const RowVisitor& visit);
    qint64 maxKey(const EntityDescriptor& entity);
    // How many rows have keys from `first` to `last`.
    qint64 rowsBetween(const EntityDescriptor& entity, qint64 first, qint64 last);
    // Every row of the table in key order with only the named columns (each one of
    // columnNames()), read as columns 0, 1, ... in the order named.
    void readColumns(const EntityDescriptor& entity, const QStringList& columns, const RowVisitor& visit);

    // A read transaction: every read until endRead() sees one state of the file. False (and
    // nothing begun) when a transaction is already open.
    bool beginRead();
    void endRead();
    void begin();
    // Counts the commit in the file's commit counter (see commitCount()), then commits.
    // Returns the counter's value for this commit (0 on a file without a counter).
    // `entities` and `rows` say what it wrote, should it be lost (StoreLoss).
    qint64 commit(const QStringList& entities = {}, qint64 rows = 0);
    // The counter's value the last commit() gave its transaction, also when its COMMIT threw:
    // a COMMIT that reports an error may have landed all the same, and then the file holds it.
    qint64 lastCountedCommit() const { return m_lastCounted; }
    // The last commit() landed in a log deleted with the shared memory as it committed, which
    // another program had replaced: the store does not hold it, whatever the counter says.
    bool lastCommitLost() const { return m_lastCommitLost; }
    // For tests: every commit lands and then reports an I/O error, as SQLite reports an error
    // its log hook returns after a commit, until lifted.
    static void failCommitsAfterLandingForTesting(bool fail);
    void rollback();
    // A transaction is open (a failed COMMIT may have left it open, rolled it back or landed).
    bool inTransaction() const;
    void insert(const EntityDescriptor& entity, qint64 key, const std::vector<StoreValue>& values);
    // Inserts `count` rows with keys from `firstKey` on into one table in the order given,
    // several rows to a statement. `row(i, values)` fills the values of row i, in order of i.
    // Into a table that keeps its indexes through the insert (`indexed`), placing each row
    // costs SQLite enough that many rows are made on another thread while this one writes
    // those made before: `row` must then not use this connection.
    // With `bound`, the values of the columns it has slots for are kept there as each row is
    // bound, for `row` to hand on once it has filled the row.
    using RowSource = std::function<void(size_t, store::RowSink&)>;
    struct BoundValues {
        // Room for `count` values, none of them kept yet.
        explicit BoundValues(size_t columns, size_t count) : values(count), m_at(columns, nullptr) {}
        // Its places point into its own values.
        BoundValues(const BoundValues&) = delete;
        BoundValues& operator=(const BoundValues&) = delete;
        // Column `column`'s value goes to values[slot].
        void keep(size_t column, size_t slot) { m_at[column] = &values[slot]; }
        bool keeps(size_t column) const { return m_at[column] != nullptr; }
        // Each column's place in `values`, or null: `columns()` of them.
        StoreValue* const* places() const { return m_at.data(); }
        size_t columns() const { return m_at.size(); }
        std::vector<StoreValue> values;

    private:
        std::vector<StoreValue*> m_at;
    };
    void insertRows(const EntityDescriptor& entity, qint64 firstKey, size_t count, const RowSource& row, bool indexed = false,
        BoundValues* bound = nullptr);
    void update(const EntityDescriptor& entity, qint64 key, const std::vector<StoreValue>& values);
    void remove(const EntityDescriptor& entity, qint64 key);
    // Inside a write transaction: drops and rebuilds the `id` index, so that a bulk insert
    // into a table with no other rows sorts the index once instead of growing it row by row.
    void dropIdIndex(const EntityDescriptor& entity);
    void createIdIndex(const EntityDescriptor& entity);
    // The same for the entity's declared indexes (EntityDescriptor::indexes); one of another
    // definition under a declared name is made again.
    void dropDeclaredIndexes(const EntityDescriptor& entity);
    void createDeclaredIndexes(const EntityDescriptor& entity);
    // Inside a write transaction: creates and fills the entity's derived tables that are
    // missing or not today's (and drops the triggers older files kept them with).
    void createDerivedTables(const EntityDescriptor& entity);
    // Keeping the derived tables through a write: the rows about to change or go, before
    // that; then the rows written (`first` to `last`, unless the keeper took them as they were
    // bound, and `keys`); then applies both.
    void takeDerived(const EntityDescriptor& entity, const std::vector<qint64>& keys);
    void addDerived(const EntityDescriptor& entity, qint64 first, qint64 last, const std::vector<qint64>& keys);
    void applyDerived(const EntityDescriptor& entity);
    // This connection's keeper of a derived table (told of inserted rows as they are bound,
    // DerivedTableDescriptor::boundColumns). A table the file lacks, or holds of another
    // definition, is kept by nobody: whoever makes it fills it from the rows as they are then.
    DerivedTableKeeper& keeper(const DerivedTableDescriptor& derived);
    // Empties the entity's derived tables (every row of its table is about to go).
    void clearDerived(const EntityDescriptor& entity);
    // Rows in the table.
    qint64 rowCount(const EntityDescriptor& entity);
    // Whether none of the tables holds a row, asked with one statement.
    bool holdsNoRows(const QList<const EntityDescriptor*>& entities);
    // Whether every row of the table has one of `keys` (ascending); stops at the first that
    // has none.
    bool holdsOnly(const EntityDescriptor& entity, const std::vector<qint64>& keys);
    // Lets the page cache grow enough for about `bytes` of rows.
    void reserveCache(qint64 bytes);
    // Keeps the page cache small (a read of whole tables, which takes each page once) or gives
    // it back its size.
    void keepCacheSmall(bool small);

    // Changes when another connection commits (PRAGMA data_version).
    qint64 dataVersion();
    // The file's commit counter: the number of commits of records that every writer of the
    // store counts as it commits them (commit()). -1 when the file has none (a file written
    // before it, opened read-only).
    qint64 commitCount();
    // For tests and tools: runs one statement that takes no outside input.
    void execute(const QString& sql);

    // Whether the store's -wal or -shm file is no longer the one this connection holds (it
    // was deleted, or deleted and made again by another opener).
    bool sideFilesReplaced();
    // Outside a transaction, when sideFilesReplaced(): moves what only the log this connection
    // holds has into the store file, closes every other connection of the process to the file
    // that is not in use (they open again at their next use), then opens the file again.
    // Throws, with the reason, when that cannot be done without losing or mixing commits (or a
    // connection in use still holds the former side files); false when nothing was replaced.
    // Where another program began a new log over the file, the commits of the process only the
    // deleted log held are noted as lost (lossesSince()). begin() and commit() call it, so that
    // a write never goes to a side file nobody else sees.
    bool mendSideFiles();
    // For tests: runs `step` once mendSideFiles() has found the log this connection holds to
    // be the one the shared memory shows, just before it moves that log into the store; none
    // to lift it.
    static void beforeHeldLogIsMovedForTesting(std::function<void()> step);
    // For tests: runs `step` after each commit() has committed, before it looks at its side
    // files again; none to lift it.
    static void afterEachCommitForTesting(std::function<void()> step);
    // True once after this connection was opened again over side files that were replaced
    // (mendSideFiles(), here or by another connection of the process, which closes this one):
    // what was read through it before may not be what the file holds.
    bool takeReopened();
    // The losses any connection of the process found on the store at `filePath` after the one
    // numbered `seen`, which becomes the last one's number (0: none yet).
    static std::vector<StoreLoss> lossesSince(const QString& filePath, quint64& seen);
    // For tests: waits until no idle checkpoint of the process is due or running, for up to
    // `milliseconds`; false when one still was.
    static bool waitForIdleCheckpoints(int milliseconds);

private:
    // Held by every public method: another connection closes this one only between calls.
    class Use;
    friend class Use;
    class IdleCheckpoints;
    static IdleCheckpoints& idleCheckpoints();
    // A file as the file system knows it; 0 for one that is not there.
    struct FileId {
        quint64 device = 0;
        quint64 inode = 0;
        bool known() const { return inode != 0; }
        bool operator==(const FileId&) const = default;
    };
    static FileId fileId(const QByteArray& path);
    // Opens m_db on the store file with this connection's settings, and notes its side files.
    void openFile();
    // Closes m_db and everything prepared on it.
    void closeFile();
    // Notes the side files this connection holds, where not known yet.
    void noteSideFiles();
    // The log named in the shared memory is the one this connection holds, with commits in it.
    bool heldLogHasCommits() const;
    // The header of the shared memory this connection maps: the log's salt, its last frame and
    // the frames moved into the file. False when it cannot be read.
    struct LogState {
        std::array<unsigned char, 8> salt {};
        quint32 frames = 0;
        quint32 backfilled = 0;
    };
    bool readLogState(LogState& state) const;
    // Both side files were deleted and another program began a new log: notes the commits of
    // the process that only the held log had as a loss, and logs it.
    void noteLostCommits(const QString& name);
    // After a commit: notes it among the commits of the process the file may lack yet.
    void noteUnfoldedCommit(int walPages);
    // Closes every other connection of the process to this file that is not in use; whether
    // none was left open.
    bool closeOtherConnections();
    class Prepared;
    struct EntitySql;
    EntitySql& sqlFor(const EntityDescriptor& entity);
    bool hasTable(const EntityDescriptor& entity) const { return m_tables.contains(entity.name); }
    class TextArena;
    class TextCache;
    template<class Target>
    class BinderTo;
    class MadeRows;
    class RowsAhead;
    // insertRows() with the rows' values made on another thread while this one writes those
    // made before; false, having written nothing, when no thread could start.
    bool insertRowsAhead(
        EntitySql& sql, const EntityDescriptor& entity, qint64 firstKey, size_t count, const RowSource& row, bool append, BoundValues* bound);
    void bindRow(Prepared& statement, int first, const std::vector<StoreValue>& values);
    // Inserts rows `from` to `from + count - 1` of a bulk insert, several to a statement and
    // the rest one by one: each row's key (NULL when the rows follow the table's last key),
    // then `values(statement, first, i)` binds row i's values from parameter `first` on.
    // `begin()` runs before each statement is bound.
    template<class Begin, class Values>
    void writeRows(EntitySql& sql, const EntityDescriptor& entity, qint64 firstKey, bool append, size_t from, size_t count, const Begin& begin,
        const Values& values);
    // How many rows of `perRow` values one insert statement takes.
    int batchRowsFor(int perRow) const;
    // The statement that inserts `rows` rows at once.
    Prepared& insertBatch(EntitySql& sql, const EntityDescriptor& entity, int rows);
    // Every row the statement (reset and bound) gives, then resets it.
    static void visitRows(Prepared& statement, int columnCount, const RowVisitor& visit);
    static int afterCommit(void* self, sqlite3* db, const char* schema, int walPages);
    void checkpointInBackground(const QByteArray& filePath);
    // Makes the entity's missing indexes and derived tables.
    void createIndexes(const EntityDescriptor& entity);
    // The parts of a table an index build makes, in the order createIndexes() makes them.
    static int indexPartCount(const EntityDescriptor& entity);
    class StoredSchema;
    bool lacksIndexPart(const EntityDescriptor& entity, int part, const StoredSchema& stored);
    void makeIndexPart(const EntityDescriptor& entity, int part);
    void makeDeclaredIndex(const EntityDescriptor& entity, const IndexDescriptor& index);
    // The same, where the file is known to hold an index of that name (`replacing`) or not.
    void makeDeclaredIndex(const EntityDescriptor& entity, const IndexDescriptor& index, bool replacing);
    void makeDerivedTable(const EntityDescriptor& entity, const DerivedTableDescriptor& derived);
    // The table is there as today's schema declares it (and no former trigger keeps it).
    bool derivedTableWhole(const DerivedTableDescriptor& derived, const StoredSchema& stored);
    // The columns of a table of the file.
    QSet<QString> storedColumns(const QString& table);
    // The names of the file's tables, as it spells them.
    QSet<QString> storedTables();
    // Whether migrate() would change anything but indexes and derived tables.
    bool lacksTablesOrColumns(const Schema& schema, int formatVersion);
    // The keeper of a table that is whole; null for one that is not (looked for once a transaction).
    DerivedTableKeeper* keptTable(const DerivedTableDescriptor& derived);
    // While the open transaction holds the schema's pages changed (m_schemaChanged): reads
    // them, which keeps them among the pages used last; and lets the cache grow to twice its
    // size before an index build writes changed pages out.
    void keepSchemaPagesCached();
    void holdPagesThroughIndexBuild();
    // Forgets the open transaction's state once it ended.
    void transactionEnded();
    // Inside the write transaction: adds one to the commit counter; its new value (0 without one).
    qint64 countCommit();
    // Inside a write transaction: the commit counter's table and row, when missing.
    void makeCommitCounter();
    bool lacksCommitCounter();

    std::unique_ptr<SQLite::Database> m_db;
    QString m_filePath;
    bool m_readOnly = false;
    QByteArray m_mainPath;
    QByteArray m_walPath;
    QByteArray m_shmPath;
    FileId m_mainId;
    FileId m_walId;
    FileId m_shmId;
    std::chrono::steady_clock::time_point m_begunAt;
    // The commit counter's statements, prepared once per open.
    std::unique_ptr<Prepared> m_countUp;
    std::unique_ptr<Prepared> m_readCount;
    qint64 m_cacheKiB = 0;
    // UTF-8 of the texts bound to the statement about to run.
    std::unique_ptr<TextArena> m_texts;
    // UTF-8 of the texts that repeat down the columns of a bulk insert.
    std::unique_ptr<TextCache> m_kept;
    // The open transaction dropped an index, which changed the schema's pages; building it
    // again changes them again. A changed page that SQLite writes out to the log early, to
    // make room in the cache, and that changes again is written over in place, and the commit
    // then reads back and sums again every page logged after it: a whole restore's worth.
    bool m_schemaChanged = false;
    bool m_pagesHeld = false;
    std::unique_ptr<Prepared> m_readSchema;
    QSet<QString> m_tables;
    // The file has the commit counter (known once found).
    bool m_countsCommits = false;
    // See indexesPending(); the open transaction made them.
    bool m_indexesPending = false;
    bool m_pendingIndexesMade = false;
    qint64 m_lastCounted = 0;
    QHash<const EntityDescriptor*, std::shared_ptr<EntitySql>> m_sql;
    QHash<const DerivedTableDescriptor*, std::shared_ptr<DerivedTableKeeper>> m_keepers;
    // Derived tables found missing (or not today's) in the transaction under way.
    QSet<const DerivedTableDescriptor*> m_unkeptTables;
    // A thread of its own: a task of the shared pool whose thread cannot start is never run,
    // and waiting for it would never end.
    std::thread m_checkpoint;
    std::atomic<bool> m_checkpointRunning { false };
    // See Use; m_handle guards m_db itself for interrupt() from another thread.
    std::recursive_mutex m_use;
    int m_useDepth = 0;
    mutable std::mutex m_handle;
    bool m_reopened = false;
    // The number of this connection's last commit among those the file may lack (see
    // noteUnfoldedCommit()); set while commit() mends the side files it found replaced, and
    // when that found the commit lost.
    quint64 m_lastUnfolded = 0;
    bool m_committedJustNow = false;
    bool m_lastCommitLost = false;
    // What the transaction about to commit wrote (commit()).
    QStringList m_committing;
    qint64 m_committingRows = 0;
};

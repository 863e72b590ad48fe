#pragma once

#include <algorithm>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include "Engine/Ledger/LedgerSnapshot.h"

namespace SQLite {
class Database;
}
class EntityDescriptor;
class PersistentModel;
class StoreRowReader;

// What the snapshot's reads of the store share: the tables read, the keys of a row's values,
// and the reader of one read transaction.
namespace SnapshotRows {

inline QString quoted(const QString& identifier)
{
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// The records of one table in row order, with their row keys (ascending, as read).
struct Table {
    std::vector<qint64> keys;
    std::vector<PersistentModel*> rows;
    // The records' ids as UTF-8, by row, once the table is a link's target.
    std::vector<QByteArray> ids;

    // The row of `key`; -1 when none. Keys mostly run on by one from the first.
    qsizetype indexOf(qint64 key) const
    {
        if (keys.empty())
            return -1;
        const quint64 guess = quint64(key) - quint64(keys.front());
        if (guess < keys.size() && keys[size_t(guess)] == key)
            return qsizetype(guess);
        const auto found = std::lower_bound(keys.begin(), keys.end(), key);
        return found != keys.end() && *found == key ? qsizetype(found - keys.begin()) : -1;
    }
};

// What a read takes beyond the rows as stored.
struct ReadQuery {
    // The rows read, as an SQL condition; every row without it.
    QString where;
    std::function<void(sqlite3_stmt*)> bind;
};

// Appends `value` to `key` as its type and bytes: equal keys, equal values (1 and 1.0 and a
// text and a blob of the same bytes stay apart).
inline void appendValueKey(QByteArray& key, sqlite3_value* value)
{
    const int type = sqlite3_value_type(value);
    key.append(char(type));
    if (type == SQLITE_INTEGER) {
        const qint64 number = sqlite3_value_int64(value);
        key.append(reinterpret_cast<const char*>(&number), sizeof number);
    } else if (type == SQLITE_FLOAT) {
        const double number = sqlite3_value_double(value);
        key.append(reinterpret_cast<const char*>(&number), sizeof number);
    } else if (type != SQLITE_NULL) {
        const void* bytes = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(value)) : sqlite3_value_blob(value);
        const int size = sqlite3_value_bytes(value);
        key.append(QByteArray::number(size)).append(':').append(static_cast<const char*>(bytes), size);
    }
}

// The `count` columns from `first` on of the statement's row, as appendValueKey() keys, into `key`.
inline void rowKey(QByteArray& key, sqlite3_stmt* statement, int first, int count)
{
    key.clear();
    for (int column = first; column < first + count; ++column)
        appendValueKey(key, sqlite3_column_value(statement, column));
}

// What a read of sums takes whole besides the first of each set.
struct Unsummed {
    std::vector<qint64> keys;
    // The ids other movements name, as a JSON array.
    std::string namedText;
    bool namesAny = false;
};

} // namespace SnapshotRows

// Reads the store's tables into the snapshot's records, in one read transaction of `db`.
class LedgerSnapshot::Reader {
    using BlockDeleter = LedgerSnapshot::BlockDeleter;
    using Table = SnapshotRows::Table;
    using ReadQuery = SnapshotRows::ReadQuery;

public:
    Reader(SQLite::Database& db, LedgerSnapshot& out);

    // Whether the file holds the indexes of plain and other movements the reduced reads pass
    // through (a file never opened for writing since they were declared has none, and a
    // read-only open cannot add them). Without the one of plain movements by date, only the
    // pass over those from a day on walks the plain ones.
    bool hasMovementIndexes() const
    {
        return m_indexes.contains(QStringLiteral("FinanceTransaction_plain")) && m_indexes.contains(QStringLiteral("FinanceTransaction_notPlain"));
    }

    bool hasTable(const QString& name) const { return m_tables.contains(name); }
    bool hasIndex(const QString& name) const { return m_indexes.contains(name); }

    // Whether the file holds movements but lacks an index or the sums the reduced reads take.
    bool lacksMovementIndexes() const;

    // Reads every row of `entity` but the `skipped` fields; links resolve into the tables read
    // before (by the target's row key, else the first record with the target's id). A read
    // with a condition of its own keeps its rows apart from the entity's table.
    const Table& read(const EntityDescriptor& entity, const QStringList& skipped = {}, const ReadQuery& query = {});

    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
    Statement prepare(const QString& sql) const;

    // Runs `sql` (bound by `bind`) and hands each row to `row`.
    void each(const QString& sql, const std::function<void(sqlite3_stmt*)>& bind, const std::function<void(sqlite3_stmt*)>& row);

    // The movements a read of sums of plain ones before `before` takes whole whatever their
    // accounts (every one that is not plain, and the plain ones dated from `before` on, undated
    // or named by another movement), and the ids other movements name as a JSON array (NULL,
    // 1 and "1" stay apart). Each pass reads one of the store's indexes when the file has it.
    SnapshotRows::Unsummed unsummed(Date before);

    // The movements with these row keys, whole, in row order.
    const Table& readMovements(std::vector<qint64> keys);

private:
    // The link's target in `target` (of type `entity`) from the row's id column `idColumn`
    // and the row-key column after it.
    static PersistentModel* resolve(const EntityDescriptor& entity, Table& target, const StoreRowReader& row, int idColumn);

    SQLite::Database& m_db;
    LedgerSnapshot& m_out;
    QSet<QString> m_tables;
    QSet<QString> m_indexes;
    QHash<const EntityDescriptor*, Table> m_read;
    std::list<Table> m_partial;
};

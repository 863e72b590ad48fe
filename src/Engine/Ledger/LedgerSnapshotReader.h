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

#include "Engine/Ledger/LedgerSnapshot.h"
#include "Platform/Store/SqlStatement.h"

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
    std::function<void(store::SqlStatement&)> bind;
};

// Appends `value` to `key` as its type and bytes: equal keys, equal values (1 and 1.0 and a
// text and a blob of the same bytes stay apart).
inline void appendValueKey(QByteArray& key, store::SqlValueRef value)
{
    const store::SqlType type = value.type();
    key.append(char(type));
    if (type == store::SqlType::integer) {
        const qint64 number = value.integer();
        key.append(reinterpret_cast<const char*>(&number), sizeof number);
    } else if (type == store::SqlType::real) {
        const double number = value.real();
        key.append(reinterpret_cast<const char*>(&number), sizeof number);
    } else if (type != store::SqlType::null) {
        const QByteArrayView bytes = type == store::SqlType::text ? value.text() : value.blob();
        key.append(QByteArray::number(bytes.size())).append(':').append(bytes);
    }
}

// The `count` columns from `first` on of the statement's row, as appendValueKey() keys, into `key`.
inline void rowKey(QByteArray& key, const store::SqlStatement& statement, int first, int count)
{
    key.clear();
    for (int column = first; column < first + count; ++column)
        appendValueKey(key, statement.value(column));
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
    Reader(store::SqlDatabase& db, LedgerSnapshot& out);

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

    using Statement = store::SqlStatement;
    Statement prepare(const QString& sql) const { return m_db.prepare(sql); }

    // Runs `sql` (bound by `bind`) and hands each row to `row`.
    void each(const QString& sql, const std::function<void(store::SqlStatement&)>& bind, const std::function<void(store::SqlStatement&)>& row);

    // The movements a read of sums of plain ones before `before` takes whole whatever their
    // accounts (every one that is not plain, and the plain ones dated from `before` on, undated
    // or named by another movement), and the ids other movements name as a JSON array (NULL,
    // 1 and "1" stay apart). Each pass reads one of the store's indexes when the file has it.
    // `convertedToo`: the plain converted ones before `before` are taken whole and named too,
    // so that no sum holds an amount stored unrounded.
    SnapshotRows::Unsummed unsummed(Date before, bool convertedToo = false);

    // Rounds the converted movements read whole as FinanceBalances::roundedConvertedAmount():
    // each but those standing for a set's sums.
    void roundConverted();

    // The movements with these row keys, whole, in row order.
    const Table& readMovements(std::vector<qint64> keys);

private:
    // " INDEXED BY" the store's index of converted movements, when the file has it.
    QString convertedIndexed() const;

    // The link's target in `target` (of type `entity`) from the row's id column `idColumn`
    // and the row-key column after it.
    static PersistentModel* resolve(const EntityDescriptor& entity, Table& target, const StoreRowReader& row, int idColumn);

    store::SqlDatabase& m_db;
    LedgerSnapshot& m_out;
    QSet<QString> m_tables;
    QSet<QString> m_indexes;
    QHash<const EntityDescriptor*, Table> m_read;
    std::list<Table> m_partial;
};

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>

#include <QFileInfo>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/PersistentModel.h"
#include "Platform/Store/StoreConnection.h"
#include "Platform/Text.h"

namespace {

qint64 fileSize(const QString& path)
{
    return QFileInfo(path).size();
}

// Commits fold the write-ahead log back into the file: a small one waits for more, a middle
// one is folded by the committing thread, a large one in the background, before the
// connection is gone. Another connection stays open throughout, so closing one folds nothing
// by itself.
TEST(StoreConnectionTest, CommitsAreFoldedIntoTheFileBySize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Store.sqlite"));
    std::optional<StoreConnection> connection;
    connection.emplace(path, false);
    connection->execute(QStringLiteral("CREATE TABLE t (x BLOB)"));
    SQLite::Database other(path.toStdString(), SQLite::OPEN_READONLY);

    connection->execute(QStringLiteral("INSERT INTO t VALUES (zeroblob(400000))"));
    EXPECT_LT(fileSize(path), 400000) << "under a thousand pages stay in the log";

    connection->execute(QStringLiteral("INSERT INTO t VALUES (zeroblob(8000000))"));
    EXPECT_GE(fileSize(path), 8400000) << "folded when the commit returns";

    connection->execute(QStringLiteral("INSERT INTO t VALUES (zeroblob(30000000))"));
    connection.reset();
    EXPECT_GE(fileSize(path), 38400000) << "folded before the connection is gone";
    EXPECT_EQ(other.execAndGet("SELECT SUM(LENGTH(x)) FROM t").getInt64(), 38400000);
}

// The value SQLite holds in a column, read on a connection of its own.
StoreValue plainValue(SQLite::Statement& statement, int column)
{
    const SQLite::Column c = statement.getColumn(column);
    if (c.isInteger())
        return qint64(c.getInt64());
    if (c.isFloat())
        return c.getDouble();
    if (c.isText() || c.isBlob())
        return QString::fromUtf8(static_cast<const char*>(c.getBlob()), c.getBytes());
    return std::monostate {};
}

// Rows are read field by field with the common types inline, and a row's columns are looked
// up through the values of the row before: every record type's fields, over values of every
// storage class and odd ones, read as each field's own loader and as decoding the column's
// value give them, and hash while they are read as each field's own hash does afterwards;
// each row's columns are that row's.
TEST(StoreConnectionTest, RowsReadAsEachFieldsOwnLoaderReadsThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Store.sqlite"));
    StoreConnection connection(path, false);
    const Schema& schema = FinanceContainerProvider::schema();
    connection.migrate(schema, 1);
    const QStringList values { QStringLiteral("NULL"), QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("7"),
        QStringLiteral("99999999999"), QStringLiteral("-2.5"), QStringLiteral("1e300"), QStringLiteral("''"), QStringLiteral("'texto'"),
        QStringLiteral("'8D4F5C2E-1A3B-4C5D-9E6F-7A8B9C0D1E2F'"), QStringLiteral("'8d4f5c2e-1a3b-4c5d-9e6f-7a8b9c0d1e2f'"),
        QStringLiteral("'{8D4F5C2E-1A3B-4C5D-9E6F-7A8B9C0D1E2F}'"), QStringLiteral("'[\"a\",\"b\"]'"), QStringLiteral("X'436166C3A9'"),
        QStringLiteral("'año 🐷'") };
    for (const EntityDescriptor* entity : schema.entities()) {
        SCOPED_TRACE(entity->name.toStdString());
        const QStringList columns = StoreConnection::columnNames(*entity);
        // Row r holds values[(r + c) % n] in column c: every value in every column, next to
        // different neighbours; the last rows hold the columns' defaults.
        for (qsizetype r = 0; r < values.size(); ++r) {
            QStringList row;
            for (qsizetype c = 0; c < columns.size(); ++c)
                row.append(values[(r + c) % values.size()]);
            connection.execute(QStringLiteral("INSERT INTO \"%1\" (\"%2\") VALUES (%3)")
                    .arg(entity->name, columns.join(QStringLiteral("\", \"")), row.join(QStringLiteral(", "))));
        }
        connection.execute(QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(entity->name));
        connection.execute(QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(entity->name));

        SQLite::Database plain(path.toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement rows(plain, QStringLiteral("SELECT \"%1\" FROM \"%2\" ORDER BY \"_pk\"")
                                          .arg(columns.join(QStringLiteral("\", \"")), entity->name)
                                          .toStdString());
        const auto& fields = entity->fields;
        int read = 0;
        connection.readAll(*entity, [&](const StoreRowReader& row) {
            ++read;
            ASSERT_TRUE(rows.executeStep());
            for (int c = 0; c < row.columnCount(); ++c)
                EXPECT_EQ(row.value(c), plainValue(rows, c)) << "row " << row.key() << ", column " << columns[c].toStdString();
            // Read inline, through each field's loader, and as decoding each column's value.
            const std::unique_ptr<PersistentModel> typed(entity->create());
            const std::unique_ptr<PersistentModel> each(entity->create());
            const std::unique_ptr<PersistentModel> decoded(entity->create());
            auto* eachBase = reinterpret_cast<char*>(each.get());
            store::loadFields(fields, fields.size(), reinterpret_cast<char*>(typed.get()), row);
            for (size_t i = 0; i < fields.size(); ++i) {
                fields[i].loadAt(eachBase + fields[i].offset, row, int(i));
                fields[i].write(*decoded, row.value(int(i)));
            }
            const auto hashOf = [&fields](const PersistentModel& record) {
                store::RowHasher hasher;
                for (const FieldDescriptor& f : fields)
                    f.hashAt(reinterpret_cast<const char*>(&record) + f.offset, hasher);
                return hasher.result();
            };
            for (const FieldDescriptor& f : fields) {
                EXPECT_EQ(f.read(*typed), f.read(*each)) << "row " << row.key() << ", " << f.name.toStdString();
                EXPECT_EQ(f.read(*typed), f.read(*decoded)) << "row " << row.key() << ", " << f.name.toStdString();
            }
            EXPECT_EQ(hashOf(*typed), hashOf(*each)) << "row " << row.key();
            // Hashed while read, also when the row lacks the last columns (an older file).
            for (const size_t count : { fields.size(), fields.size() - 1 }) {
                const std::unique_ptr<PersistentModel> hashed(entity->create());
                store::RowHasher whileRead;
                store::loadFields(fields, count, reinterpret_cast<char*>(hashed.get()), row, &whileRead);
                EXPECT_EQ(whileRead.result(), hashOf(*hashed)) << "row " << row.key() << ", " << count << " columns";
            }
        });
        EXPECT_EQ(read, values.size() + 2);
    }
}

// The value a bulk insert's source hands for row r to a column of the declared type (one that
// SQLite keeps as given): NULLs, numbers, and texts that repeat down a column (kept once
// converted) beside texts of their own.
StoreValue bulkValue(size_t r, int column, const QString& type)
{
    const size_t pick = (r + size_t(column)) % 5;
    if (pick == 0)
        return std::monostate {};
    if (type == QLatin1String("INTEGER"))
        return qint64(r) * 1000 + column;
    if (type == QLatin1String("REAL"))
        return double(r) + 0.25 * double(pick);
    switch (pick) {
    case 1: return QStringLiteral("fila %1 · columna %2").arg(r).arg(column);
    case 2: {
        // One text each, shared by every row that holds it, as records share their texts.
        static const QString common[] { QStringLiteral("común 0"), QStringLiteral("común 1"), QStringLiteral("común 2") };
        return common[r % 3];
    }
    case 3: return Text::uuidString(QUuid::fromRfc4122(QByteArray(16, char(r % 251))));
    default: return QStringLiteral("año 🐷 %1").arg(column);
    }
}

// A store file of today's schema in a folder of its own, and a connection to it.
struct FreshStore {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Store.sqlite"));
    StoreConnection connection { path, false };
    FreshStore() { connection.migrate(FinanceContainerProvider::schema(), 1); }
};

// The declared types of the movements' columns in the file at `path`.
QStringList columnTypes(const QString& path, const QStringList& columns)
{
    SQLite::Database plain(path.toStdString(), SQLite::OPEN_READONLY);
    QStringList types;
    for (const QString& column : columns)
        types.append(QString::fromStdString(
            plain.execAndGet(QStringLiteral("SELECT type FROM pragma_table_info('FinanceTransaction') WHERE name = '%1'").arg(column).toStdString())
                .getString()));
    return types;
}

// A bulk insert of many rows into kept indexes makes their values on a second thread while it
// writes those made before: every row lands with each of its values, whatever the size around
// the chunk and statement sizes; a source that throws, a row that lacks a value and a row that
// SQLite refuses each fail the insert at once with what went wrong, leave the connection as it
// was and leave nothing running.
TEST(StoreConnectionTest, ABulkInsertWritesEveryRowItsSourceMakesAndStopsAtItsFirstFailure)
{
    enum class Fault { none, sourceThrows, rowLacksAValue, keyTaken };
    struct Case {
        const char* name;
        size_t rows;
        Fault fault;
    };
    const Case cases[] { { "fewer rows than made ahead", 4095, Fault::none }, { "exactly the rows made ahead", 4096, Fault::none },
        { "chunks and a last short statement", 10007, Fault::none }, { "a source that throws halfway", 10007, Fault::sourceThrows },
        { "a row short of a value", 10007, Fault::rowLacksAValue }, { "a key another row has", 10007, Fault::keyTaken } };
    const EntityDescriptor& entity = FinanceTransaction::entityDescriptor();
    const QStringList columns = StoreConnection::columnNames(entity);
    QStringList types;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshStore store;
        const QString& path = store.path;
        StoreConnection& connection = store.connection;
        if (types.isEmpty())
            types = columnTypes(path, columns);
        // With a key taken the rows do not follow the last key, so each is bound its own.
        const qint64 firstKey = c.fault == Fault::keyTaken ? 5 : 1;
        if (c.fault == Fault::keyTaken)
            connection.execute(QStringLiteral("INSERT INTO \"FinanceTransaction\" (\"_pk\") VALUES (%1)").arg(firstKey + 6000));
        const size_t faultRow = 6000;
        // Held texts stay as they are until the rows are written.
        std::vector<std::vector<StoreValue>> values(c.rows);
        for (size_t r = 0; r < c.rows; ++r)
            for (int column = 0; column < columns.size(); ++column)
                values[r].push_back(bulkValue(r, column, types[column]));
        std::atomic<size_t> made { 0 };
        const auto source = [&](size_t r, store::RowSink& out) {
            made = r + 1;
            if (c.fault == Fault::sourceThrows && r == faultRow)
                throw std::runtime_error("the source failed");
            const int count = int(columns.size()) - (c.fault == Fault::rowLacksAValue && r == faultRow ? 1 : 0);
            for (int column = 0; column < count; ++column) {
                const StoreValue& v = values[r][size_t(column)];
                // Held as a record's members are.
                if (const auto* text = std::get_if<QString>(&v); text && column % 2 == 0)
                    out.heldText(*text);
                else
                    out.value(v);
            }
        };
        connection.begin();
        bool failed = false;
        try {
            connection.insertRows(entity, firstKey, c.rows, source, true);
        } catch (const std::exception& e) {
            failed = true;
            if (c.fault == Fault::sourceThrows) {
                EXPECT_STREQ(e.what(), "the source failed");
            }
            if (c.fault == Fault::rowLacksAValue) {
                EXPECT_NE(std::string(e.what()).find("as many values"), std::string::npos) << e.what();
            }
        }
        EXPECT_EQ(failed, c.fault != Fault::none);
        if (failed) {
            EXPECT_LT(made.load(), c.rows) << "the source was stopped after the failure";
            connection.rollback();
            EXPECT_EQ(connection.rowCount(entity), c.fault == Fault::keyTaken ? 1 : 0);
            continue;
        }
        connection.commit();
        ASSERT_EQ(connection.rowCount(entity), qint64(c.rows));
        SQLite::Database plain(path.toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement stored(plain, QStringLiteral("SELECT \"_pk\", \"%1\" FROM \"FinanceTransaction\" ORDER BY \"_pk\"")
                                            .arg(columns.join(QStringLiteral("\", \"")))
                                            .toStdString());
        size_t r = 0;
        int wrong = 0;
        for (; stored.executeStep(); ++r) {
            EXPECT_EQ(stored.getColumn(0).getInt64(), firstKey + qint64(r));
            for (int column = 0; column < columns.size() && wrong < 5; ++column) {
                if (plainValue(stored, column + 1) != bulkValue(r, column, types[column])) {
                    ++wrong;
                    const StoreValue expected = bulkValue(r, column, types[column]);
                    const StoreValue got = plainValue(stored, column + 1);
                    const auto show = [](const StoreValue& v) {
                        if (const auto* t = std::get_if<QString>(&v))
                            return t->toStdString();
                        if (const auto* i = std::get_if<qint64>(&v))
                            return std::to_string(*i);
                        if (const auto* d = std::get_if<double>(&v))
                            return std::to_string(*d);
                        return std::string("NULL");
                    };
                    ADD_FAILURE() << "row " << r << ", " << columns[column].toStdString() << ": " << show(got) << " instead of " << show(expected);
                }
            }
        }
        EXPECT_EQ(r, c.rows);
    }
}

// A bulk insert asked to keep some columns' values has each row's values of those columns
// there, as bound, when its source has handed the row: NULL after a value and a value after
// NULL, numbers, texts held or not and ids, whether the rows are made on the second thread
// or bound as they are made.
TEST(StoreConnectionTest, ABulkInsertKeepsTheAskedColumnsOfEachRowAsBound)
{
    struct Case {
        const char* name;
        size_t rows;
        bool indexed;
    };
    const Case cases[] { { "bound as made", 300, false }, { "made ahead", 5000, true } };
    const EntityDescriptor& entity = FinanceTransaction::entityDescriptor();
    const QStringList columns = StoreConnection::columnNames(entity);
    const int idColumn = int(columns.indexOf(QStringLiteral("id")));
    ASSERT_GE(idColumn, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshStore store;
        const QString& path = store.path;
        StoreConnection& connection = store.connection;
        const QStringList types = columnTypes(path, columns);
        // Of each type, and the id handed as one; the last column too.
        std::vector<int> kept { idColumn, int(columns.size()) - 1 };
        for (const char* type : { "INTEGER", "REAL", "TEXT" })
            for (int column = 0, found = 0; column < columns.size() && found < 2; ++column) {
                if (types[column] == QLatin1String(type) && std::find(kept.begin(), kept.end(), column) == kept.end()) {
                    kept.push_back(column);
                    ++found;
                }
            }
        StoreConnection::BoundValues bound(size_t(columns.size()), kept.size());
        for (size_t slot = 0; slot < kept.size(); ++slot)
            bound.keep(size_t(kept[slot]), slot);
        std::vector<std::vector<StoreValue>> values(c.rows);
        for (size_t r = 0; r < c.rows; ++r)
            for (int column = 0; column < columns.size(); ++column)
                values[r].push_back(column == idColumn ? store::Codec<QUuid>::encode(QUuid::fromRfc4122(QByteArray(16, char(r % 251))))
                                                       : bulkValue(r, column, types[column]));
        size_t wrong = 0;
        std::string first;
        const auto source = [&](size_t r, store::RowSink& out) {
            for (int column = 0; column < columns.size(); ++column) {
                const StoreValue& v = values[r][size_t(column)];
                if (column == idColumn)
                    out.uuid(QUuid::fromRfc4122(QByteArray(16, char(r % 251))));
                else if (const auto* text = std::get_if<QString>(&v); text && column % 2 == 0)
                    out.heldText(*text);
                else
                    out.value(v);
            }
            for (size_t slot = 0; slot < kept.size(); ++slot)
                if (bound.values[slot] != values[r][size_t(kept[slot])] && wrong++ == 0)
                    first = "row " + std::to_string(r) + ", " + columns[kept[slot]].toStdString();
        };
        connection.begin();
        connection.insertRows(entity, 1, c.rows, source, c.indexed, &bound);
        connection.commit();
        EXPECT_EQ(wrong, 0u) << "first at " << first;
        EXPECT_EQ(connection.rowCount(entity), qint64(c.rows));
    }
}

} // namespace

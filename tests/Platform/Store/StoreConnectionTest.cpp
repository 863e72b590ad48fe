#include <gtest/gtest.h>

#include <optional>

#include <QFileInfo>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "Models/FinanceContainerProvider.h"
#include "Platform/Store/PersistentModel.h"
#include "Platform/Store/StoreConnection.h"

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

} // namespace

#include <gtest/gtest.h>

#include <optional>

#include <QFileInfo>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>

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

} // namespace

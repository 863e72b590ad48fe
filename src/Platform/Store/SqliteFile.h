#pragma once

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>
#include <memory>
#include <QString>

// Opens an SQLite file the way every connection of ours is opened: waiting up to 5 s for
// another writer, and with a double-quoted name that names no column an error rather than a
// string, so a misspelled column fails instead of reading a constant.
inline std::unique_ptr<SQLite::Database> openSqliteFile(const QString& path, int flags)
{
    auto db = std::make_unique<SQLite::Database>(path.toStdString(), flags, 5000);
    sqlite3_db_config(db->getHandle(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    return db;
}

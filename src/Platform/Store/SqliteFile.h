#pragma once

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>
#include <memory>
#include <QString>

// The library's process-wide settings, made before its first use (later calls change
// nothing): it keeps no count of the memory it holds, which would take a process-wide lock
// on each of its allocations, and which nothing of ours reads.
inline void configureSqliteLibrary()
{
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)configured;
}

// Opens an SQLite file the way every connection of ours is opened: waiting up to 5 s for
// another writer, and with a double-quoted name that names no column an error rather than a
// string, so a misspelled column fails instead of reading a constant.
inline std::unique_ptr<SQLite::Database> openSqliteFile(const QString& path, int flags)
{
    configureSqliteLibrary();
    auto db = std::make_unique<SQLite::Database>(path.toStdString(), flags, 5000);
    sqlite3_db_config(db->getHandle(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    return db;
}

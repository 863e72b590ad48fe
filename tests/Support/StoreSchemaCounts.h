#pragma once

#include <tuple>

#include <QString>

#include <SQLiteCpp/Database.h>

#include "Platform/Store/Schema.h"

// The indexes a store of `schema` holds once made: each table's `id` index and declared
// ones, and those its derived tables are made with.
inline int declaredIndexCount(const Schema& schema)
{
    int count = 0;
    for (const EntityDescriptor* entity : schema.entities()) {
        count += 1 + int(entity->indexes.size());
        for (const DerivedTableDescriptor& derived : entity->derivedTables)
            for (const QString& statement : derived.create)
                count += statement.startsWith(QLatin1String("CREATE INDEX")) ? 1 : 0;
    }
    return count;
}

// Of the store file at `path`: how many times its schema changed (SQLite counts each change),
// how many objects it holds, and how many of them are indexes.
inline std::tuple<int, int, int> schemaChangesObjectsAndIndexes(const QString& path)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    return { db.execAndGet("PRAGMA schema_version").getInt(), db.execAndGet("SELECT COUNT(*) FROM sqlite_master").getInt(),
        db.execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'").getInt() };
}

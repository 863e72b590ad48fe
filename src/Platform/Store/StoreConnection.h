#pragma once

#include <memory>
#include <vector>

#include <QHash>
#include <QSet>
#include <QString>

#include "Platform/Store/Schema.h"
#include "Platform/Store/StoreValue.h"

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

// One row of a record table: the store's key and the column values in column order
// (the fields, then two columns per to-one link: the target's id and its row key).
struct StoreRow {
    qint64 key = 0;
    std::vector<StoreValue> values;
};

// One SQLite connection to a store file, speaking in rows. Every method throws
// SQLite::Exception on failure; ModelContext turns that into a StoreError.
class StoreConnection {
public:
    StoreConnection(const QString& filePath, bool readOnly);
    ~StoreConnection();

    // Creates missing tables, columns and indexes, turns WAL on and stamps user_version.
    void migrate(const Schema& schema, int formatVersion);
    // Remembers which tables exist (a read-only file may lack some).
    void inspect(const Schema& schema);

    // Column names of an entity's table, in the order of StoreRow::values.
    static QStringList columnNames(const EntityDescriptor& entity);

    std::vector<StoreRow> loadAll(const EntityDescriptor& entity);
    std::vector<StoreRow> loadRows(const EntityDescriptor& entity, const QSet<qint64>& keys);
    qint64 maxKey(const EntityDescriptor& entity);

    void begin();
    void commit();
    void rollback();
    void insert(const EntityDescriptor& entity, const StoreRow& row);
    void update(const EntityDescriptor& entity, const StoreRow& row);
    void remove(const EntityDescriptor& entity, qint64 key);

    // Changes when another connection commits (PRAGMA data_version).
    qint64 dataVersion();
    // For tests and tools: runs one statement that takes no outside input.
    void execute(const QString& sql);

private:
    struct EntitySql;
    EntitySql& sqlFor(const EntityDescriptor& entity);
    bool hasTable(const EntityDescriptor& entity) const { return m_tables.contains(entity.name); }

    std::unique_ptr<SQLite::Database> m_db;
    bool m_readOnly;
    QSet<QString> m_tables;
    QHash<const EntityDescriptor*, std::shared_ptr<EntitySql>> m_sql;
};

#include "Platform/Store/StoreConnection.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include "Platform/Text.h"

namespace {

QString quoted(const QString& identifier)
{
    QString out = identifier;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// A constant for a DEFAULT clause; values come from the schema, never from outside input.
QString literal(const StoreValue& value)
{
    if (const auto* i = std::get_if<qint64>(&value))
        return QString::number(*i);
    if (const auto* d = std::get_if<double>(&value)) {
        if (!std::isfinite(*d))
            return QStringLiteral("NULL");
        return Text::shortestDouble(*d);
    }
    if (const auto* s = std::get_if<QString>(&value)) {
        QString escaped = *s;
        escaped.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + escaped + QLatin1Char('\'');
    }
    return QStringLiteral("NULL");
}

struct ColumnSpec {
    QString name;
    QString type;
    StoreValue defaultValue;
};

std::vector<ColumnSpec> columnSpecs(const EntityDescriptor& entity)
{
    std::vector<ColumnSpec> specs;
    for (const auto& f : entity.fields)
        specs.push_back({ f.name, f.sqlType, f.defaultValue });
    for (const auto& l : entity.links) {
        specs.push_back({ l->name, QStringLiteral("TEXT"), {} });
        specs.push_back({ QStringLiteral("_%1_pk").arg(l->name), QStringLiteral("INTEGER"), {} });
    }
    return specs;
}

void bindValue(SQLite::Statement& statement, int index, const StoreValue& value)
{
    switch (value.index()) {
    case 1:
        statement.bind(index, static_cast<int64_t>(std::get<qint64>(value)));
        break;
    case 2:
        statement.bind(index, std::get<double>(value));
        break;
    case 3:
        statement.bind(index, std::get<QString>(value).toStdString());
        break;
    default:
        statement.bind(index);
        break;
    }
}

StoreValue columnValue(SQLite::Statement& statement, int index)
{
    const SQLite::Column column = statement.getColumn(index);
    switch (column.getType()) {
    case SQLITE_INTEGER:
        return qint64(column.getInt64());
    case SQLITE_FLOAT:
        return column.getDouble();
    case SQLITE_TEXT:
        return QString::fromUtf8(column.getText(), column.getBytes());
    case SQLITE_BLOB:
        return QString::fromUtf8(static_cast<const char*>(column.getBlob()), column.getBytes());
    default:
        return std::monostate {};
    }
}

} // namespace

struct StoreConnection::EntitySql {
    int columnCount = 0;
    std::unique_ptr<SQLite::Statement> selectAll;
    std::unique_ptr<SQLite::Statement> selectOne;
    std::unique_ptr<SQLite::Statement> insert;
    std::unique_ptr<SQLite::Statement> update;
    std::unique_ptr<SQLite::Statement> remove;
    std::unique_ptr<SQLite::Statement> maxKey;
};

StoreConnection::StoreConnection(const QString& filePath, bool readOnly)
    : m_readOnly(readOnly)
{
    const int flags = readOnly ? SQLite::OPEN_READONLY : (SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    m_db = std::make_unique<SQLite::Database>(filePath.toStdString(), flags, 5000);
    if (!readOnly) {
        m_db->exec("PRAGMA journal_mode=WAL");
        m_db->exec("PRAGMA synchronous=NORMAL");
    }
}

StoreConnection::~StoreConnection()
{
    m_sql.clear();
}

QStringList StoreConnection::columnNames(const EntityDescriptor& entity)
{
    QStringList names;
    for (const auto& spec : columnSpecs(entity))
        names.append(spec.name);
    return names;
}

void StoreConnection::migrate(const Schema& schema, int formatVersion)
{
    m_db->exec("BEGIN IMMEDIATE");
    try {
        for (const EntityDescriptor* entity : schema.entities()) {
            const auto specs = columnSpecs(*entity);
            const QString table = quoted(entity->name);
            QStringList definitions { QStringLiteral("\"_pk\" INTEGER PRIMARY KEY") };
            for (const auto& spec : specs)
                definitions.append(QStringLiteral("%1 %2 DEFAULT %3").arg(quoted(spec.name), spec.type, literal(spec.defaultValue)));
            m_db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table, definitions.join(QLatin1String(", "))).toStdString());

            QSet<QString> existing;
            SQLite::Statement info(*m_db, QStringLiteral("PRAGMA table_info(%1)").arg(table).toStdString());
            while (info.executeStep())
                existing.insert(QString::fromUtf8(info.getColumn(1).getText()));
            for (const auto& spec : specs) {
                if (existing.contains(spec.name))
                    continue;
                m_db->exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3 DEFAULT %4")
                               .arg(table, quoted(spec.name), spec.type, literal(spec.defaultValue))
                               .toStdString());
            }
            m_db->exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (\"id\")").arg(quoted(entity->name + QStringLiteral("_id")), table).toStdString());
        }
        const int current = m_db->execAndGet("PRAGMA user_version").getInt();
        if (current < formatVersion)
            m_db->exec(QStringLiteral("PRAGMA user_version = %1").arg(formatVersion).toStdString());
        m_db->exec("COMMIT");
    } catch (...) {
        m_db->exec("ROLLBACK");
        throw;
    }
    inspect(schema);
}

void StoreConnection::inspect(const Schema& schema)
{
    m_tables.clear();
    SQLite::Statement tables(*m_db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    QSet<QString> names;
    while (tables.executeStep())
        names.insert(QString::fromUtf8(tables.getColumn(0).getText()));
    for (const EntityDescriptor* entity : schema.entities())
        if (names.contains(entity->name))
            m_tables.insert(entity->name);
    m_sql.clear();
}

StoreConnection::EntitySql& StoreConnection::sqlFor(const EntityDescriptor& entity)
{
    auto it = m_sql.find(&entity);
    if (it != m_sql.end())
        return **it;
    auto sql = std::make_shared<EntitySql>();
    const QStringList columns = columnNames(entity);
    sql->columnCount = int(columns.size());
    QStringList quotedColumns;
    for (const QString& c : columns)
        quotedColumns.append(quoted(c));
    const QString table = quoted(entity.name);
    const QString list = quotedColumns.join(QLatin1String(", "));
    sql->selectAll = std::make_unique<SQLite::Statement>(*m_db,
        QStringLiteral("SELECT \"_pk\", %1 FROM %2 ORDER BY \"_pk\"").arg(list, table).toStdString());
    sql->selectOne = std::make_unique<SQLite::Statement>(*m_db,
        QStringLiteral("SELECT \"_pk\", %1 FROM %2 WHERE \"_pk\" = ?").arg(list, table).toStdString());
    sql->maxKey = std::make_unique<SQLite::Statement>(*m_db, QStringLiteral("SELECT COALESCE(MAX(\"_pk\"), 0) FROM %1").arg(table).toStdString());
    if (!m_readOnly) {
        QStringList placeholders;
        QStringList assignments;
        for (const QString& c : quotedColumns) {
            placeholders.append(QStringLiteral("?"));
            assignments.append(c + QStringLiteral(" = ?"));
        }
        sql->insert = std::make_unique<SQLite::Statement>(*m_db,
            QStringLiteral("INSERT INTO %1 (\"_pk\", %2) VALUES (?, %3)").arg(table, list, placeholders.join(QLatin1String(", "))).toStdString());
        sql->update = std::make_unique<SQLite::Statement>(*m_db,
            QStringLiteral("UPDATE %1 SET %2 WHERE \"_pk\" = ?").arg(table, assignments.join(QLatin1String(", "))).toStdString());
        sql->remove = std::make_unique<SQLite::Statement>(*m_db, QStringLiteral("DELETE FROM %1 WHERE \"_pk\" = ?").arg(table).toStdString());
    }
    m_sql.insert(&entity, sql);
    return *sql;
}

std::vector<StoreRow> StoreConnection::loadAll(const EntityDescriptor& entity)
{
    std::vector<StoreRow> rows;
    if (!hasTable(entity))
        return rows;
    auto& sql = sqlFor(entity);
    SQLite::Statement& s = *sql.selectAll;
    s.tryReset();
    while (s.executeStep()) {
        StoreRow row;
        row.key = s.getColumn(0).getInt64();
        row.values.reserve(size_t(sql.columnCount));
        for (int i = 0; i < sql.columnCount; ++i)
            row.values.push_back(columnValue(s, i + 1));
        rows.push_back(std::move(row));
    }
    s.tryReset();
    return rows;
}

std::vector<StoreRow> StoreConnection::loadRows(const EntityDescriptor& entity, const QSet<qint64>& keys)
{
    std::vector<StoreRow> rows;
    if (!hasTable(entity))
        return rows;
    auto& sql = sqlFor(entity);
    SQLite::Statement& s = *sql.selectOne;
    for (const qint64 key : keys) {
        s.tryReset();
        s.clearBindings();
        s.bind(1, static_cast<int64_t>(key));
        if (s.executeStep()) {
            StoreRow row;
            row.key = key;
            for (int i = 0; i < sql.columnCount; ++i)
                row.values.push_back(columnValue(s, i + 1));
            rows.push_back(std::move(row));
        }
    }
    s.tryReset();
    return rows;
}

qint64 StoreConnection::maxKey(const EntityDescriptor& entity)
{
    if (!hasTable(entity))
        return 0;
    SQLite::Statement& s = *sqlFor(entity).maxKey;
    s.tryReset();
    qint64 key = 0;
    if (s.executeStep())
        key = s.getColumn(0).getInt64();
    s.tryReset();
    return key;
}

void StoreConnection::begin() { m_db->exec("BEGIN IMMEDIATE"); }
void StoreConnection::commit() { m_db->exec("COMMIT"); }

void StoreConnection::rollback()
{
    if (sqlite3_get_autocommit(m_db->getHandle()) == 0)
        m_db->exec("ROLLBACK");
}

void StoreConnection::insert(const EntityDescriptor& entity, const StoreRow& row)
{
    auto& s = *sqlFor(entity).insert;
    s.tryReset();
    s.clearBindings();
    s.bind(1, static_cast<int64_t>(row.key));
    for (size_t i = 0; i < row.values.size(); ++i)
        bindValue(s, int(i) + 2, row.values[i]);
    s.exec();
}

void StoreConnection::update(const EntityDescriptor& entity, const StoreRow& row)
{
    auto& s = *sqlFor(entity).update;
    s.tryReset();
    s.clearBindings();
    for (size_t i = 0; i < row.values.size(); ++i)
        bindValue(s, int(i) + 1, row.values[i]);
    s.bind(int(row.values.size()) + 1, static_cast<int64_t>(row.key));
    s.exec();
}

void StoreConnection::remove(const EntityDescriptor& entity, qint64 key)
{
    auto& s = *sqlFor(entity).remove;
    s.tryReset();
    s.clearBindings();
    s.bind(1, static_cast<int64_t>(key));
    s.exec();
}

qint64 StoreConnection::dataVersion()
{
    return m_db->execAndGet("PRAGMA data_version").getInt64();
}

void StoreConnection::execute(const QString& sql)
{
    m_db->exec(sql.toStdString());
}

#include "Engine/Ledger/LedgerSnapshotReader.h"

#include <algorithm>
#include <new>

#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>

#include "Models/FinanceTransaction.h"
#include "Platform/Store/EntityDescriptor.h"
#include "Platform/Store/PersistentModel.h"
#include "Platform/Store/StoreConnection.h"
#include "Platform/Store/StoreValue.h"

namespace {

// Records live in blocks owned by the snapshot; only their destructor runs here.
void destroyRecord(PersistentModel* record)
{
    if (record)
        record->~PersistentModel();
}

} // namespace

LedgerSnapshot::Reader::Reader(SQLite::Database& db, LedgerSnapshot& out) : m_db(db), m_out(out)
{
    SQLite::Statement tables(m_db, "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'index')");
    while (tables.executeStep())
        (tables.getColumn(0).getString() == "table" ? m_tables : m_indexes).insert(QString::fromStdString(tables.getColumn(1).getString()));
}

bool LedgerSnapshot::Reader::lacksMovementIndexes() const
{
    return m_tables.contains(FinanceTransaction::entityDescriptor().name)
        && (!hasMovementIndexes() || !m_indexes.contains(QStringLiteral("FinanceTransaction_plainDate"))
            || !m_tables.contains(QLatin1String(FinanceTransaction::plainSumsTable))
            || !m_indexes.contains(QLatin1String(FinanceTransaction::plainSumTotalsIndex)));
}

const SnapshotRows::Table& LedgerSnapshot::Reader::read(const EntityDescriptor& entity, const QStringList& skipped, const ReadQuery& query)
{
    Table& table = !query.where.isEmpty() ? m_partial.emplace_back() : m_read[&entity];
    if (!m_tables.contains(entity.name))
        return table;
    std::vector<FieldDescriptor> fields;
    QStringList columns { QStringLiteral("\"_pk\"") };
    for (const FieldDescriptor& f : entity.fields) {
        if (skipped.contains(f.name))
            continue;
        fields.push_back(f);
        columns.append(SnapshotRows::quoted(f.name));
    }
    // Each link's target table, when it was read before.
    std::vector<std::pair<const EntityDescriptor*, Table*>> targets;
    for (const auto& link : entity.links) {
        columns.append(SnapshotRows::quoted(link->name));
        columns.append(SnapshotRows::quoted(QStringLiteral("_%1_pk").arg(link->name)));
        const EntityDescriptor* target = &link->target();
        const auto found = m_read.find(target);
        targets.emplace_back(target, found == m_read.end() ? nullptr : &*found);
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY \"_pk\"")
                            .arg(columns.join(QLatin1String(", ")), SnapshotRows::quoted(entity.name),
                                query.where.isEmpty() ? QString() : QStringLiteral("WHERE ") + query.where);
    const Statement statement = prepare(sql);
    sqlite3_stmt* raw = statement.get();
    if (query.bind)
        query.bind(raw);
    const int firstLink = int(fields.size());
    int step = SQLITE_ROW;
    const size_t stride = (entity.size + entity.alignment - 1) / entity.alignment * entity.alignment;
    std::byte* block = nullptr;
    size_t leftInBlock = 0;
    // Column 0 is the row key; the fields are read as columns 0, 1, ... after it.
    StoreRowReader row(raw, int(fields.size()) + 2 * int(entity.links.size()));
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
        row.beginRow();
        if (leftInBlock == 0) {
            // Records come in blocks of a few hundred: one allocation instead of one each.
            constexpr size_t perBlock = 256;
            block = static_cast<std::byte*>(::operator new(stride * perBlock, std::align_val_t { entity.alignment }));
            m_out.m_blocks.emplace_back(block, BlockDeleter { entity.alignment });
            leftInBlock = perBlock;
        }
        PersistentModel* record = store::constructForRow(entity, block);
        block += stride;
        --leftInBlock;
        m_out.m_records.emplace_back(record, &destroyRecord);
        store::loadFields(fields, fields.size(), reinterpret_cast<char*>(record), row);
        for (size_t i = 0; i < targets.size(); ++i) {
            if (!targets[i].second)
                continue;
            if (PersistentModel* target = resolve(*targets[i].first, *targets[i].second, row, firstLink + 2 * int(i)))
                entity.links[i]->access(*record).setBase(target);
        }
        table.keys.push_back(row.key());
        table.rows.push_back(record);
    }
    if (step != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(m_db.getHandle()));
    return table;
}

PersistentModel* LedgerSnapshot::Reader::resolve(const EntityDescriptor& entity, Table& target, const StoreRowReader& row, int idColumn)
{
    const bool hasId = row.kind(idColumn) != StoreRowReader::Kind::null;
    const bool hasKey = row.kind(idColumn + 1) == StoreRowReader::Kind::integer;
    if (!hasId && !hasKey)
        return nullptr;
    const int idField = entity.idFieldIndex();
    const bool checksId = hasId && idField >= 0;
    // The target's ids as UTF-8, encoded once (a table linking to itself grows meanwhile).
    if (checksId && target.ids.size() < target.rows.size()) {
        target.ids.reserve(target.rows.size());
        for (size_t i = target.ids.size(); i < target.rows.size(); ++i) {
            const StoreValue value = entity.fields[size_t(idField)].read(*target.rows[i]);
            const QString* text = std::get_if<QString>(&value);
            target.ids.push_back(text ? text->toUtf8() : QByteArray());
        }
    }
    const QByteArrayView id = hasId ? row.bytes(idColumn) : QByteArrayView();
    const auto idMatches = [&](size_t index) { return !checksId || target.ids[index] == id; };
    if (hasKey) {
        const qsizetype index = target.indexOf(row.integer(idColumn + 1));
        if (index >= 0 && idMatches(size_t(index)))
            return target.rows[size_t(index)];
    }
    if (!hasId)
        return nullptr;
    // No usable row key (an older file): the first record with that id.
    for (size_t i = 0; i < target.rows.size(); ++i)
        if (idMatches(i))
            return target.rows[i];
    return nullptr;
}

LedgerSnapshot::Reader::Statement LedgerSnapshot::Reader::prepare(const QString& sql) const
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db.getHandle(), text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        throw std::runtime_error(sqlite3_errmsg(m_db.getHandle()));
    }
    return Statement(raw, &sqlite3_finalize);
}

void LedgerSnapshot::Reader::each(const QString& sql, const std::function<void(sqlite3_stmt*)>& bind, const std::function<void(sqlite3_stmt*)>& row)
{
    const Statement statement = prepare(sql);
    sqlite3_stmt* raw = statement.get();
    if (bind)
        bind(raw);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW)
        row(raw);
    if (step != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(m_db.getHandle()));
}

SnapshotRows::Unsummed LedgerSnapshot::Reader::unsummed(Date before)
{
    SnapshotRows::Unsummed out;
    const QString table = SnapshotRows::quoted(FinanceTransaction::entityDescriptor().name);
    const QString plain = QLatin1String(FinanceTransaction::plainOneOffSql);
    // Only movements that are not plain name any.
    nlohmann::json named = nlohmann::json::array();
    const auto name = [&named](sqlite3_stmt* raw, int column) {
        switch (sqlite3_column_type(raw, column)) {
        case SQLITE_INTEGER: named.push_back(sqlite3_column_int64(raw, column)); break;
        case SQLITE_FLOAT: named.push_back(sqlite3_column_double(raw, column)); break;
        case SQLITE_TEXT:
            named.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(raw, column)), size_t(sqlite3_column_bytes(raw, column))));
            break;
        default: break; // NULL names nothing; a blob equals no id text
        }
    };
    each(QStringLiteral("SELECT \"_pk\", \"parentTransactionID\", \"linkedCashbackTransactionId\" FROM %1 WHERE COALESCE(%2, 0) = 0")
             .arg(table, plain),
        {}, [&](sqlite3_stmt* raw) {
            out.keys.push_back(sqlite3_column_int64(raw, 0));
            name(raw, 1);
            name(raw, 2);
        });
    out.namedText = named.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out.namesAny = !named.empty();
    const auto bind = [&](sqlite3_stmt* statement) {
        sqlite3_bind_double(statement, 1, before.timeIntervalSinceReferenceDate());
        sqlite3_bind_text(statement, 2, out.namedText.data(), int(out.namedText.size()), SQLITE_STATIC);
    };
    const auto key = [&out](sqlite3_stmt* raw) { out.keys.push_back(sqlite3_column_int64(raw, 0)); };
    // Not before `before` (NULL or any other value): through the index of plain movements by date.
    each(QStringLiteral("SELECT \"_pk\" FROM %1 WHERE %2 AND \"date\" >= ?1 UNION ALL SELECT \"_pk\" FROM %1 WHERE %2 AND \"date\" IS NULL")
             .arg(table, plain),
        bind, key);
    if (out.namesAny) {
        // NOT IN over the names: a movement without id is taken whole then.
        each(QStringLiteral("SELECT \"_pk\" FROM %1 WHERE (\"id\" IN (SELECT value FROM json_each(?2)) OR \"id\" IS NULL)"
                            " AND %2 AND \"date\" < ?1")
                 .arg(table, plain),
            bind, key);
    }
    return out;
}

const SnapshotRows::Table& LedgerSnapshot::Reader::readMovements(std::vector<qint64> keys)
{
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    QByteArray keysText("[");
    for (const qint64 key : keys) {
        if (keysText.size() > 1)
            keysText.append(',');
        keysText.append(QByteArray::number(key));
    }
    keysText.append(']');
    ReadQuery whole;
    whole.where = QStringLiteral("\"_pk\" IN (SELECT value FROM json_each(?1))");
    whole.bind = [&keysText](sqlite3_stmt* statement) {
        sqlite3_bind_text(statement, 1, keysText.constData(), int(keysText.size()), SQLITE_STATIC);
    };
    return read(FinanceTransaction::entityDescriptor(), skippedMovementFields(), whole);
}

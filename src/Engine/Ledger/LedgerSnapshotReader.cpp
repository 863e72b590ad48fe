/*
 * Copies rows of the store into model records that the snapshot owns, and picks the movements a
 * summing read must take whole. The constructor lists the file's tables and indexes, and the later
 * choices of SQL rest on that list. Calls to read() go from link targets to the tables linking to
 * them, since a link resolves only into rows already held. For sums, unsummed() gives the row keys
 * to take whole, the caller adds the first key of each set, and readMovements() loads them.
 * roundConverted() works on what was read, so it comes after the movements and the summed counts
 * are in the snapshot.
 */
#include "Engine/Ledger/LedgerSnapshotReader.h"

#include <algorithm>
#include <new>

#include <nlohmann/json.hpp>

#include "Engine/EngineMovements.h"
#include "Engine/FinanceBalances.h"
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

// The names are taken once, so hasTable() and hasIndex() answer from memory; an index created
// after this point stays unknown to this reader.
LedgerSnapshot::Reader::Reader(store::SqlDatabase& db, LedgerSnapshot& out) : m_db(db), m_out(out)
{
    store::SqlStatement tables = m_db.prepare(QByteArrayView("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'index')"));
    while (tables.step())
        (tables.text(0) == QByteArrayView("table") ? m_tables : m_indexes).insert(QString::fromUtf8(tables.text(1)));
}

bool LedgerSnapshot::Reader::lacksMovementIndexes() const
{
    // A file without the movements' table lacks nothing here: there is nothing to index.
    return m_tables.contains(FinanceTransaction::entityDescriptor().name)
        && (!hasMovementIndexes() || !m_indexes.contains(QStringLiteral("FinanceTransaction_plainDate"))
            || !m_tables.contains(QLatin1String(FinanceTransaction::plainSumsTable))
            || !m_indexes.contains(QLatin1String(FinanceTransaction::plainSumTotalsIndex))
            || !m_indexes.contains(QLatin1String(FinanceTransaction::convertedIndex)));
}

const SnapshotRows::Table& LedgerSnapshot::Reader::read(const EntityDescriptor& entity, const QStringList& skipped, const ReadQuery& query)
{
    // References into the list m_partial outlast later reads, but one into the hash m_read holds
    // only until another entity's table is inserted. Rows are appended, so an entity is to be read
    // without a condition once only: a second pass would break the ascending keys that indexOf()
    // searches.
    Table& table = !query.where.isEmpty() ? m_partial.emplace_back() : m_read[&entity];
    // A table the file does not have reads as empty instead of failing in the SQL.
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
        // Each link takes two columns, the target's id and then its row key; resolve() counts on
        // this pair and order.
        columns.append(SnapshotRows::quoted(link->name));
        columns.append(SnapshotRows::quoted(QStringLiteral("_%1_pk").arg(link->name)));
        const EntityDescriptor* target = &link->target();
        // Without a condition the entity's own table is in m_read by now, so a link to its own
        // type can find rows read earlier. With a condition it is found only if the whole table
        // was read before.
        const auto found = m_read.find(target);
        targets.emplace_back(target, found == m_read.end() ? nullptr : &*found);
    }
    // The order by row key is what lets Table::indexOf() guess and search by halves.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY \"_pk\"")
                            .arg(columns.join(QLatin1String(", ")), SnapshotRows::quoted(entity.name),
                                query.where.isEmpty() ? QString() : QStringLiteral("WHERE ") + query.where);
    Statement statement = prepare(sql);
    store::SqlStatement& raw = statement;
    if (query.bind)
        query.bind(raw);
    // With 3 fields and 2 links, the fields are columns 0 to 2, the link ids 3 and 5, and their
    // row keys 4 and 6: seven columns for the row reader.
    const int firstLink = int(fields.size());
    // The size rounded up to a multiple of the alignment, so that each record in a block starts
    // aligned: 200 bytes aligned to 16 give (200 + 15) / 16 = 13 steps, that is 208.
    const size_t stride = (entity.size + entity.alignment - 1) / entity.alignment * entity.alignment;
    std::byte* block = nullptr;
    size_t leftInBlock = 0;
    // Column 0 is the row key; the fields are read as columns 0, 1, ... after it.
    StoreRowReader row(raw, int(fields.size()) + 2 * int(entity.links.size()));
    while (raw.step()) {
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
        // Handed over before its fields load, so the record is still destroyed if loading throws.
        m_out.m_records.emplace_back(record, &destroyRecord);
        store::loadFields(fields, fields.size(), reinterpret_cast<char*>(record), row);
        for (size_t i = 0; i < targets.size(); ++i) {
            // A link to a table that was not read stays unset.
            if (!targets[i].second)
                continue;
            if (PersistentModel* target = resolve(*targets[i].first, *targets[i].second, row, firstLink + 2 * int(i)))
                entity.links[i]->access(*record).setBase(target);
        }
        // The row joins the table after its links are resolved, so a link to the same table
        // reaches rows of lower keys, never the row itself.
        table.keys.push_back(row.key());
        table.rows.push_back(record);
    }
    return table;
}

// The row key is tried first, being quick to find, but counts only if the record there also has
// the stored id. When the key is missing, finds no row or leads to another id, the ids are
// searched from the first row on. A key without an id is taken as it is.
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
            // An id that is not text still takes an empty entry, as ids and rows must share their
            // indexes.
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

void LedgerSnapshot::Reader::each(const QString& sql, const std::function<void(store::SqlStatement&)>& bind, const std::function<void(store::SqlStatement&)>& row)
{
    Statement statement = prepare(sql);
    store::SqlStatement& raw = statement;
    if (bind)
        bind(raw);
    // The callback gets the live statement, not a copy of the row: it must take the values it
    // needs before it returns.
    while (raw.step())
        row(raw);
}

SnapshotRows::Unsummed LedgerSnapshot::Reader::unsummed(Date before, bool convertedToo)
{
    SnapshotRows::Unsummed out;
    const QString table = SnapshotRows::quoted(FinanceTransaction::entityDescriptor().name);
    // This condition and COALESCE(condition, 0) = 0 split the table in two: where the condition
    // comes out NULL, the movement counts as not plain, so none falls between the passes.
    const QString plain = QLatin1String(FinanceTransaction::plainOneOffSql);
    // Only movements that are not plain name any.
    nlohmann::json named = nlohmann::json::array();
    const auto name = [&named](store::SqlStatement& raw, int column) {
        switch (raw.type(column)) {
        case store::SqlType::integer: named.push_back(raw.integer(column)); break;
        case store::SqlType::real: named.push_back(raw.real(column)); break;
        case store::SqlType::text:
            named.push_back(std::string(raw.text(column).data(), size_t(raw.text(column).size())));
            break;
        default: break; // NULL names nothing; a blob equals no id text
        }
    };
    each(QStringLiteral("SELECT \"_pk\", \"parentTransactionID\", \"linkedCashbackTransactionId\" FROM %1 WHERE COALESCE(%2, 0) = 0")
             .arg(table, plain),
        {}, [&](store::SqlStatement& raw) {
            out.keys.push_back(raw.integer(0));
            name(raw, 1);
            name(raw, 2);
        });
    // Reads namedText when a pass starts, not here: the names must be complete and written out
    // before the pass that looks them up.
    const auto bind = [&](store::SqlStatement& statement) {
        statement.bindReal(1, before.timeIntervalSinceReferenceDate());
        statement.bindKeptText(2, QByteArrayView(out.namedText.data(), qsizetype(out.namedText.size())));
    };
    if (convertedToo) {
        // As if named by another movement: each pass over sums leaves them out.
        each(QStringLiteral("SELECT \"_pk\", \"id\" FROM %1%2 WHERE %3 AND %4 AND \"date\" < ?1")
                 .arg(table, convertedIndexed(), QLatin1String(FinanceTransaction::convertedSql), plain),
            bind, [&](store::SqlStatement& raw) {
                out.keys.push_back(raw.integer(0));
                name(raw, 1);
            });
    }
    // Bytes that are not valid UTF-8 are replaced, where the default handling would throw and end
    // the whole read.
    out.namedText = named.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out.namesAny = !named.empty();
    // A converted movement's key can come twice, once from its own pass and again below because
    // its id is now named; readMovements() drops the repeat. In the next pass, NULL needs a branch
    // of its own because no comparison with it is true.
    const auto key = [&out](store::SqlStatement& raw) { out.keys.push_back(raw.integer(0)); };
    // Not before `before` (NULL or any other value): through the index of plain movements by date.
    each(QStringLiteral("SELECT \"_pk\" FROM %1 WHERE %2 AND \"date\" >= ?1 UNION ALL SELECT \"_pk\" FROM %1 WHERE %2 AND \"date\" IS NULL")
             .arg(table, plain),
        bind, key);
    // The summing passes leave out named ids on this same flag. With no names they have no NOT IN,
    // so a movement without an id is summed there and must not be taken whole here.
    if (out.namesAny) {
        // NOT IN over the names: a movement without id is taken whole then.
        each(QStringLiteral("SELECT \"_pk\" FROM %1 WHERE (\"id\" IN (SELECT value FROM json_each(?2)) OR \"id\" IS NULL)"
                            " AND %2 AND \"date\" < ?1")
                 .arg(table, plain),
            bind, key);
    }
    return out;
}

QString LedgerSnapshot::Reader::convertedIndexed() const
{
    // Through their own index: the planner would walk the one of plain movements by date.
    return hasIndex(QLatin1String(FinanceTransaction::convertedIndex))
        ? QStringLiteral(" INDEXED BY %1").arg(SnapshotRows::quoted(QLatin1String(FinanceTransaction::convertedIndex)))
        : QString();
}

void LedgerSnapshot::Reader::roundConverted()
{
    const auto movements = m_read.constFind(&FinanceTransaction::entityDescriptor());
    const bool anyRead = std::any_of(m_partial.begin(), m_partial.end(), [](const Table& t) { return !t.rows.empty(); })
        || (movements != m_read.cend() && !movements->rows.empty());
    if (!anyRead)
        return;
    std::vector<qint64> converted;
    each(QStringLiteral("SELECT \"_pk\" FROM %1%2 WHERE %3")
             .arg(SnapshotRows::quoted(FinanceTransaction::entityDescriptor().name), convertedIndexed(),
                 QLatin1String(FinanceTransaction::convertedSql)),
        {}, [&](store::SqlStatement& raw) { converted.push_back(raw.integer(0)); });
    if (converted.empty())
        return;
    // Built from the snapshot's own list, so the movements must have been appended to it before
    // this runs.
    const ParentMap series = EngineMovements::buildParentMap(m_out.m_transactions);
    const auto round = [&](const Table& table) {
        for (const qint64 key : converted) {
            const qsizetype index = table.indexOf(key);
            if (index < 0)
                continue;
            auto* movement = static_cast<FinanceTransaction*>(table.rows[size_t(index)]);
            // This record holds its set's total, no longer its own amount: standing for movements
            // of 10, 20 and 30, it carries 60, which must stay.
            if (m_out.m_summedCounts.contains(movement))
                continue;
            const FinanceTransaction* parent = movement->parentTransactionID ? series.value(*movement->parentTransactionID) : nullptr;
            movement->totalAmount = FinanceBalances::roundedConvertedAmount(movement, parent);
        }
    };
    if (movements != m_read.cend())
        round(*movements);
    // A partial table can be of any entity, but its rows are all of one, so the first row tells
    // whether the cast in round() holds.
    for (const Table& table : m_partial)
        if (!table.rows.empty() && table.rows.front()->entity().name == FinanceTransaction::entityDescriptor().name)
            round(table);
}

const SnapshotRows::Table& LedgerSnapshot::Reader::readMovements(std::vector<qint64> keys)
{
    // Sorted and without repeats, the keys 9, 4, 9 become the text [4,9]. No keys give [], which
    // matches no row.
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
    // One bound JSON text carries any number of keys, where a parameter for each would run into
    // SQLite's limit on them.
    whole.where = QStringLiteral("\"_pk\" IN (SELECT value FROM json_each(?1))");
    // Capturing keysText by reference holds because read() binds and steps through every row
    // before it returns.
    whole.bind = [&keysText](store::SqlStatement& statement) {
        statement.bindKeptText(1, keysText);
    };
    return read(FinanceTransaction::entityDescriptor(), skippedMovementFields(), whole);
}

/*
 * Builds model records straight from the store file's rows, without a ModelContext. read() and
 * readObjectives() each pass readWith() a function that names the tables; readWith() opens the
 * file, holds one transaction and turns any exception into a null result. In between, Reader makes
 * a SELECT from an entity's descriptor, constructs the records in blocks and links them to records
 * of tables read earlier. The order of the tables therefore matters twice: for resolving links,
 * and for the destructor, which takes the records in the order they were read.
 */
#include "CofreloWidget/WidgetStoreSnapshot.h"

#include <new>

#include <QHash>
#include <QSet>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "CofreloWidget/WidgetLogging.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Store/EntityDescriptor.h"
#include "Platform/Store/PersistentModel.h"
#include "Platform/Store/StoreConnection.h"

namespace {

// A quote inside the name is doubled, as SQL asks: a"b becomes "a""b".
QString quoted(const QString& identifier)
{
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Records live in blocks owned by the snapshot; only their destructor runs here.
void destroyRecord(PersistentModel* record)
{
    if (record)
        record->~PersistentModel();
}

// Text of a column as the bytes SQLite holds; no copy.
QByteArrayView columnBytes(sqlite3_stmt* statement, int column)
{
    // The pointer belongs to SQLite and holds only until the statement steps on, so the view must
    // not be kept. A null pointer gives an empty view.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return QByteArrayView(data, data ? sqlite3_column_bytes(statement, column) : 0);
}

// The records of one table, by row key and in row order.
struct Table {
    // Serves links that carry a row key; `rows` serves the callers' lists and the search by id.
    QHash<qint64, PersistentModel*> byKey;
    std::vector<PersistentModel*> rows;
};

} // namespace

class WidgetStoreSnapshot::Reader {
    using BlockDeleter = WidgetStoreSnapshot::BlockDeleter;
public:
    Reader(SQLite::Database& db, WidgetStoreSnapshot& out) : m_db(db), m_out(out)
    {
        SQLite::Statement tables(m_db, "SELECT name FROM sqlite_master WHERE type = 'table'");
        while (tables.executeStep())
            m_tables.insert(QString::fromStdString(tables.getColumn(0).getString()));
    }

    // Reads every row of `entity` but the `skipped` fields; links resolve into the tables read
    // before (by the target's row key, else the first record with the target's id).
    const Table& read(const EntityDescriptor& entity, const QStringList& skipped = {})
    {
        // Entered before the rows are read, so a link within the same table finds the rows already
        // passed. The reference returned holds only until the next read(), whose insertion into
        // m_read may move the tables: use it up first.
        Table& table = m_read[&entity];
        // A file without this table gives no records instead of a failed SELECT, which would give
        // up the whole snapshot.
        if (!m_tables.contains(entity.name))
            return table;
        std::vector<const FieldDescriptor*> fields;
        QStringList columns { QStringLiteral("\"_pk\"") };
        for (const FieldDescriptor& f : entity.fields) {
            if (skipped.contains(f.name))
                continue;
            fields.push_back(&f);
            columns.append(quoted(f.name));
        }
        // Each link takes two columns, the target's id and then its row key; resolve() counts on
        // that order. With 5 fields and 2 links, column 0 is the key, 1 to 5 the fields, 6 and 7
        // the first link, 8 and 9 the second, so firstLink is 6.
        for (const auto& link : entity.links) {
            columns.append(quoted(link->name));
            columns.append(quoted(QStringLiteral("_%1_pk").arg(link->name)));
        }
        const QByteArray sql
            = QStringLiteral("SELECT %1 FROM %2 ORDER BY \"_pk\"").arg(columns.join(QLatin1String(", ")), quoted(entity.name)).toUtf8();
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(m_db.getHandle(), sql.constData(), int(sql.size()), &raw, nullptr) != SQLITE_OK) {
            sqlite3_finalize(raw);
            throw std::runtime_error(sqlite3_errmsg(m_db.getHandle()));
        }
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, &sqlite3_finalize);
        const int firstLink = 1 + int(fields.size());
        int step = SQLITE_ROW;
        // The size rounded up to a multiple of the alignment, so that every record in a block
        // starts aligned: 100 bytes at alignment 8 give 107 / 8 * 8 = 104.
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
                // The snapshot owns the block before a record is built in it, so an exception
                // further on does not leak it.
                m_out.m_blocks.emplace_back(block, BlockDeleter { entity.alignment });
                leftInBlock = perBlock;
            }
            PersistentModel* record = store::constructForRow(entity, block);
            block += stride;
            --leftInBlock;
            // Handed over before its fields are loaded: if a later step throws, the destructor
            // still runs for this record. The order of m_records is the order of reading, which
            // the snapshot's destructor needs.
            m_out.m_records.emplace_back(record, &destroyRecord);
            auto* base = reinterpret_cast<char*>(record);
            for (size_t i = 0; i < fields.size(); ++i)
                fields[i]->loadAt(base + fields[i]->offset, row, int(i));
            for (size_t i = 0; i < entity.links.size(); ++i) {
                const LinkDescriptor& link = *entity.links[i];
                if (PersistentModel* target = resolve(link.target(), raw, firstLink + 2 * int(i)))
                    link.access(*record).setBase(target);
            }
            table.byKey.insert(sqlite3_column_int64(raw, 0), record);
            table.rows.push_back(record);
        }
        // The loop also ends on an error. Throwing then keeps a table read halfway from passing
        // for a complete one.
        if (step != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db.getHandle()));
        return table;
    }

private:
    // The link's target from its id column `idColumn` and row-key column after it.
    PersistentModel* resolve(const EntityDescriptor& target, sqlite3_stmt* row, int idColumn)
    {
        const auto found = m_read.constFind(&target);
        const bool hasId = sqlite3_column_type(row, idColumn) != SQLITE_NULL;
        const bool hasKey = sqlite3_column_type(row, idColumn + 1) == SQLITE_INTEGER;
        if (found == m_read.cend() || (!hasId && !hasKey))
            return nullptr;
        const int idField = target.idFieldIndex();
        const QByteArrayView id = hasId ? columnBytes(row, idColumn) : QByteArrayView();
        // Without an id in the row, or an id field in the target, the row key alone decides.
        // Otherwise the ids are compared as UTF-8 bytes, which spares a QString for each row.
        const auto idMatches = [&](const PersistentModel* m) {
            if (!hasId || idField < 0)
                return true;
            auto known = m_ids.constFind(m);
            if (known == m_ids.cend()) {
                const StoreValue value = target.fields[size_t(idField)].read(*m);
                const QString* text = std::get_if<QString>(&value);
                known = m_ids.insert(m, text ? text->toUtf8() : QByteArray());
            }
            return *known == id;
        };
        // The key is believed only if the id agrees. For key 12 with id "B", where record 12 has
        // the id "A", the search goes on below by id.
        if (hasKey) {
            PersistentModel* m = found->byKey.value(sqlite3_column_int64(row, idColumn + 1));
            if (m && idMatches(m))
                return m;
        }
        if (!hasId)
            return nullptr;
        // No usable row key (an older file): the first record with that id.
        for (PersistentModel* m : found->rows)
            if (idMatches(m))
                return m;
        return nullptr;
    }

    SQLite::Database& m_db;
    WidgetStoreSnapshot& m_out;
    QSet<QString> m_tables;
    // Keyed by the descriptor's address: a link's target() has to return the very object its table
    // was read with, or the link stays unset.
    QHash<const EntityDescriptor*, Table> m_read;
    // Ids of link targets as UTF-8, encoded once.
    QHash<const PersistentModel*, QByteArray> m_ids;
};

// Movements in the snapshot do not carry the stored values of these fields. A field has to leave
// this list before a widget may use it.
const QStringList& WidgetStoreSnapshot::skippedMovementFields()
{
    static const QStringList fields { QStringLiteral("originalAmount"), QStringLiteral("exchangeRateUsed"), QStringLiteral("fxFee"),
        QStringLiteral("hasReminders"), QStringLiteral("ticketID"), QStringLiteral("ticketStoreName"), QStringLiteral("isAutomated"),
        QStringLiteral("linkedCashbackTransactionId"), QStringLiteral("generatesCashback"), QStringLiteral("importHash"),
        QStringLiteral("importSource"), QStringLiteral("importBatchID"), QStringLiteral("externalTransactionID"),
        QStringLiteral("rawCardName"), QStringLiteral("rawMerchantName"), QStringLiteral("loanAccountId") };
    return fields;
}

std::unique_ptr<WidgetStoreSnapshot> WidgetStoreSnapshot::read(const QString& filePath)
{
    return readWith(filePath, [](Reader& reader, WidgetStoreSnapshot& out) {
        // Kept only as link targets, hence read first and not collected. The movements come last,
        // when every other table here is there to link to.
        reader.read(TransactionCategory::entityDescriptor());
        for (PersistentModel* m : reader.read(FinanceAccount::entityDescriptor()).rows)
            out.m_accounts.append(static_cast<FinanceAccount*>(m));
        for (PersistentModel* m : reader.read(VariableRecurringExpense::entityDescriptor()).rows)
            out.m_variableExpenses.append(static_cast<VariableRecurringExpense*>(m));
        for (PersistentModel* m : reader.read(Budget::entityDescriptor()).rows)
            out.m_budgets.append(static_cast<Budget*>(m));
        for (PersistentModel* m : reader.read(FinanceTransaction::entityDescriptor(), skippedMovementFields()).rows)
            out.m_transactions.append(static_cast<FinanceTransaction*>(m));
    });
}

std::unique_ptr<WidgetStoreSnapshot> WidgetStoreSnapshot::readObjectives(const QString& filePath)
{
    return readWith(filePath, [](Reader& reader, WidgetStoreSnapshot& out) {
        for (PersistentModel* m : reader.read(FinanceObjective::entityDescriptor()).rows)
            out.m_objectives.append(static_cast<FinanceObjective*>(m));
        // Read for its links alone, which resolve against the objectives just read; the other way
        // round they would stay unset.
        reader.read(ObjectiveProgressEntry::entityDescriptor());
    });
}

std::unique_ptr<WidgetStoreSnapshot> WidgetStoreSnapshot::readWith(const QString& filePath,
    const std::function<void(Reader&, WidgetStoreSnapshot&)>& tables)
{
    std::unique_ptr<WidgetStoreSnapshot> out(new WidgetStoreSnapshot());
    try {
        // Used by this thread alone; pages mapped rather than copied.
        SQLite::Database db(filePath.toStdString(), SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX, 5000);
        // Maps at most the first 1 GiB of the file; SQLite reads what lies beyond in the ordinary
        // way.
        db.exec("PRAGMA mmap_size=1073741824");
        // One read transaction: every table as of the same moment.
        SQLite::Transaction snapshot(db, SQLite::TransactionBehavior::DEFERRED);
        // Made after the transaction begins, since its constructor already queries the file: the
        // table names and the rows then come from the same state.
        Reader reader(db, *out);
        tables(reader, *out);
    } catch (const std::exception& e) {
        qCWarning(lcWidget) << "the store could not be read directly:" << e.what();
        return nullptr;
    }
    return out;
}

// The explicit loop fixes the order, which destroying the vector would leave to the library. It
// also ends every record before the blocks holding their memory are freed.
WidgetStoreSnapshot::~WidgetStoreSnapshot()
{
    // Link targets go first: their lists let go of the records linking to them, so that
    // those have nothing left to unlink.
    for (auto& record : m_records)
        record.reset();
}

#include "Engine/LedgerSnapshot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <map>
#include <new>
#include <optional>

#include <QHash>
#include <QSet>

#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "Platform/Log.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Store/EntityDescriptor.h"
#include "Platform/Store/PersistentModel.h"
#include "Platform/Store/SqliteFile.h"
#include "Platform/Store/StoreConnection.h"
#include "Platform/Store/StoreValue.h"

namespace {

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

// The records of one table in row order, with their row keys (ascending, as read).
struct Table {
    std::vector<qint64> keys;
    std::vector<PersistentModel*> rows;
    // The records' ids as UTF-8, by row, once the table is a link's target.
    std::vector<QByteArray> ids;

    // The row of `key`; -1 when none. Keys mostly run on by one from the first.
    qsizetype indexOf(qint64 key) const
    {
        if (keys.empty())
            return -1;
        const quint64 guess = quint64(key) - quint64(keys.front());
        if (guess < keys.size() && keys[size_t(guess)] == key)
            return qsizetype(guess);
        const auto found = std::lower_bound(keys.begin(), keys.end(), key);
        return found != keys.end() && *found == key ? qsizetype(found - keys.begin()) : -1;
    }
};

// What a read takes beyond the rows as stored.
struct ReadQuery {
    // The rows read, as an SQL condition; every row without it.
    QString where;
    std::function<void(sqlite3_stmt*)> bind;
};

// Appends `value` to `key` as its type and bytes: equal keys, equal values (1 and 1.0 and a
// text and a blob of the same bytes stay apart).
void appendValueKey(QByteArray& key, sqlite3_value* value)
{
    const int type = sqlite3_value_type(value);
    key.append(char(type));
    if (type == SQLITE_INTEGER) {
        const qint64 number = sqlite3_value_int64(value);
        key.append(reinterpret_cast<const char*>(&number), sizeof number);
    } else if (type == SQLITE_FLOAT) {
        const double number = sqlite3_value_double(value);
        key.append(reinterpret_cast<const char*>(&number), sizeof number);
    } else if (type != SQLITE_NULL) {
        const void* bytes = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(value)) : sqlite3_value_blob(value);
        const int size = sqlite3_value_bytes(value);
        key.append(QByteArray::number(size)).append(':').append(static_cast<const char*>(bytes), size);
    }
}

// The `count` columns from `first` on of the statement's row, as appendValueKey() keys, into `key`.
void rowKey(QByteArray& key, sqlite3_stmt* statement, int first, int count)
{
    key.clear();
    for (int column = first; column < first + count; ++column)
        appendValueKey(key, sqlite3_column_value(statement, column));
}

// What a read of sums takes whole besides the first of each set.
struct Unsummed {
    std::vector<qint64> keys;
    // The ids other movements name, as a JSON array.
    std::string namedText;
    bool namesAny = false;
};

} // namespace

class LedgerSnapshot::Reader {
    using BlockDeleter = LedgerSnapshot::BlockDeleter;
    using Kind = StoreRowReader::Kind;
public:
    Reader(SQLite::Database& db, LedgerSnapshot& out) : m_db(db), m_out(out)
    {
        SQLite::Statement tables(m_db, "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'index')");
        while (tables.executeStep())
            (tables.getColumn(0).getString() == "table" ? m_tables : m_indexes).insert(QString::fromStdString(tables.getColumn(1).getString()));
    }

    // Whether the file holds the indexes of plain and other movements the reduced reads pass
    // through (a file never opened for writing since they were declared has none, and a
    // read-only open cannot add them). Without the one of plain movements by date, only the
    // pass over those from a day on walks the plain ones.
    bool hasMovementIndexes() const
    {
        return m_indexes.contains(QStringLiteral("FinanceTransaction_plain")) && m_indexes.contains(QStringLiteral("FinanceTransaction_notPlain"));
    }

    bool hasTable(const QString& name) const { return m_tables.contains(name); }

    // Whether the file holds movements but lacks an index or the sums the reduced reads take.
    bool lacksMovementIndexes() const
    {
        return m_tables.contains(FinanceTransaction::entityDescriptor().name)
            && (!hasMovementIndexes() || !m_indexes.contains(QStringLiteral("FinanceTransaction_plainDate"))
                || !m_tables.contains(QLatin1String(FinanceTransaction::plainSumsTable)));
    }

    // Reads every row of `entity` but the `skipped` fields; links resolve into the tables read
    // before (by the target's row key, else the first record with the target's id). A read
    // with a condition of its own keeps its rows apart from the entity's table.
    const Table& read(const EntityDescriptor& entity, const QStringList& skipped = {}, const ReadQuery& query = {})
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
            columns.append(quoted(f.name));
        }
        // Each link's target table, when it was read before.
        std::vector<std::pair<const EntityDescriptor*, Table*>> targets;
        for (const auto& link : entity.links) {
            columns.append(quoted(link->name));
            columns.append(quoted(QStringLiteral("_%1_pk").arg(link->name)));
            const EntityDescriptor* target = &link->target();
            const auto found = m_read.find(target);
            targets.emplace_back(target, found == m_read.end() ? nullptr : &*found);
        }
        const QString sql = QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY \"_pk\"")
                                .arg(columns.join(QLatin1String(", ")), quoted(entity.name),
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

private:
    // The link's target in `target` (of type `entity`) from the row's id column `idColumn`
    // and the row-key column after it.
    static PersistentModel* resolve(const EntityDescriptor& entity, Table& target, const StoreRowReader& row, int idColumn)
    {
        const bool hasId = row.kind(idColumn) != Kind::null;
        const bool hasKey = row.kind(idColumn + 1) == Kind::integer;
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

    SQLite::Database& m_db;
    LedgerSnapshot& m_out;

public:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
    Statement prepare(const QString& sql) const
    {
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(m_db.getHandle(), text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK) {
            sqlite3_finalize(raw);
            throw std::runtime_error(sqlite3_errmsg(m_db.getHandle()));
        }
        return Statement(raw, &sqlite3_finalize);
    }

    // Runs `sql` (bound by `bind`) and hands each row to `row`.
    void each(const QString& sql, const std::function<void(sqlite3_stmt*)>& bind, const std::function<void(sqlite3_stmt*)>& row)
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

    // The movements a read of sums of plain ones before `before` takes whole whatever their
    // accounts (every one that is not plain, and the plain ones dated from `before` on, undated
    // or named by another movement), and the ids other movements name as a JSON array (NULL,
    // 1 and "1" stay apart). Each pass reads one of the store's indexes when the file has it.
    Unsummed unsummed(Date before)
    {
        Unsummed out;
        const QString table = quoted(FinanceTransaction::entityDescriptor().name);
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

    // The movements with these row keys, whole, in row order.
    const Table& readMovements(std::vector<qint64> keys)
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

private:
    QSet<QString> m_tables;
    QSet<QString> m_indexes;
    QHash<const EntityDescriptor*, Table> m_read;
    std::list<Table> m_partial;
};

const QStringList& LedgerSnapshot::skippedMovementFields()
{
    static const QStringList fields { QStringLiteral("originalAmount"), QStringLiteral("exchangeRateUsed"), QStringLiteral("fxFee"),
        QStringLiteral("hasReminders"), QStringLiteral("ticketID"), QStringLiteral("ticketStoreName"), QStringLiteral("isAutomated"),
        QStringLiteral("linkedCashbackTransactionId"), QStringLiteral("generatesCashback"), QStringLiteral("importHash"),
        QStringLiteral("importSource"), QStringLiteral("importBatchID"), QStringLiteral("externalTransactionID"),
        QStringLiteral("rawCardName"), QStringLiteral("rawMerchantName"), QStringLiteral("loanAccountId") };
    return fields;
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::read(const QString& filePath, FileAccess access)
{
    return readWith(filePath, &readAll, access);
}

void LedgerSnapshot::readAllButMovements(Reader& reader, LedgerSnapshot& out)
{
    reader.read(TransactionCategory::entityDescriptor());
    for (PersistentModel* m : reader.read(FinanceAccount::entityDescriptor()).rows)
        out.m_accounts.append(static_cast<FinanceAccount*>(m));
    for (PersistentModel* m : reader.read(VariableRecurringExpense::entityDescriptor()).rows)
        out.m_variableExpenses.append(static_cast<VariableRecurringExpense*>(m));
    for (PersistentModel* m : reader.read(Budget::entityDescriptor()).rows)
        out.m_budgets.append(static_cast<Budget*>(m));
}

void LedgerSnapshot::readAll(Reader& reader, LedgerSnapshot& out)
{
    readAllButMovements(reader, out);
    for (PersistentModel* m : reader.read(FinanceTransaction::entityDescriptor(), skippedMovementFields()).rows)
        out.m_transactions.append(static_cast<FinanceTransaction*>(m));
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readSummingSettled(const QString& filePath, Date before, FileAccess access)
{
    return readSumming(filePath, before, false, std::nullopt, access);
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readSummingForBalances(const QString& filePath, Date before, FileAccess access)
{
    return readSumming(filePath, before, true, std::nullopt, access);
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readSummingSettledAndCards(const QString& filePath, Date before, Date cardsBefore,
    FileAccess access)
{
    return readSumming(filePath, before, false, std::min(before, cardsBefore), access);
}

// One read of the store that sums the settled movements: the records but the movements read
// whole, the plain movements' sets summed by the store (through its sums of stretches of dates
// when the file has them), the sets from or to cards summed by the cards' plans' and series'
// dates, and the movements read whole with the sums put on the first of each set.
class LedgerSnapshot::SummingRead {
public:
    SummingRead(Reader& reader, LedgerSnapshot& out, Date before, bool cardsAndLoansToo, std::optional<Date> cardsBefore)
        : m_reader(reader)
        , m_out(out)
        , m_before(before)
        , m_cardsAndLoansToo(cardsAndLoansToo)
        , m_cardsBefore(cardsBefore)
    {
    }

    void run()
    {
        readAllButMovements();
        chooseSets();
        if (m_stretched)
            readSetsThroughStretches();
        else if (m_rest.isEmpty() || !m_reader.hasMovementIndexes())
            m_reader.each(m_sumsSql + QStringLiteral(" GROUP BY ") + m_groups.join(QLatin1String(", ")),
                [this](sqlite3_stmt* statement) { bindDayAndNames(statement); }, [this](sqlite3_stmt* raw) { onSet(raw); });
        else
            readSetsByKind();
        if (!m_cardLinks.empty()) {
            readCardDates();
            chooseCardRuns();
            const double cardsDay = std::min(m_cardsBeforeTime, m_day);
            if (m_stretched && cardsDay > -FinanceTransaction::plainSumDateBound)
                readCardSetsThroughStretches(cardsDay);
            else
                readCardSetsOneByOne();
        }
        if (!m_unsettledLinks.empty())
            readUnsettledSets();
        readWholeMovements();
    }

private:
    struct Sum {
        qint64 count = 0;
        double amount = 0;
        double destinationAmount = 0;
        double latest = 0;
    };
    struct CardSum {
        Sum sum;
        qint64 first = 0;
    };
    using Value = std::unique_ptr<sqlite3_value, void (*)(sqlite3_value*)>;
    static constexpr int links = 5;
    // The sets by accounts and type first (the index's first five columns).
    static constexpr int kindColumns = 5;

    void readAllButMovements()
    {
        m_reader.read(TransactionCategory::entityDescriptor());
        const Table& accounts = m_reader.read(FinanceAccount::entityDescriptor());
        for (size_t i = 0; i < accounts.rows.size(); ++i) {
            auto* account = static_cast<FinanceAccount*>(accounts.rows[i]);
            m_out.m_accounts.append(account);
            const AccountType type = account->type();
            if (m_cardsAndLoansToo || (type != AccountType::credit && type != AccountType::loan))
                m_summedKeys.insert(accounts.keys[i]);
            else if (m_cardsBefore && type == AccountType::credit) {
                const StoreValue stored = store::Codec<QUuid>::encode(account->id);
                m_cardIds.insert(accounts.keys[i], std::holds_alternative<QString>(stored) ? std::get<QString>(stored).toUpper().toUtf8() : QByteArray());
            }
        }
        for (PersistentModel* m : m_reader.read(VariableRecurringExpense::entityDescriptor()).rows)
            m_out.m_variableExpenses.append(static_cast<VariableRecurringExpense*>(m));
        for (PersistentModel* m : m_reader.read(Budget::entityDescriptor()).rows)
            m_out.m_budgets.append(static_cast<Budget*>(m));
    }

    // A settled movement: a plain one (FinanceTransaction::plainOneOffSql) dated before
    // `before`, between summed accounts only and named by no other movement. The store sums
    // each set of them (equal but for ids, titles, amounts, dates and categories); the first of
    // each set and every movement not settled are read whole. Each pass reads one of the
    // store's indexes of plain and other movements, when the file has it.
    void chooseSets()
    {
        m_table = quoted(FinanceTransaction::entityDescriptor().name);
        m_plain = QLatin1String(FinanceTransaction::plainOneOffSql);
        m_unsummed = m_reader.unsummed(m_before);
        // The plain movements dated before `before` and named by none, in sets of equal fields
        // (but ids, titles, amounts, dates and categories), in the index's order. A set between
        // summed accounts is settled; the movements of any other set are read whole.
        // For balances and debts alone, the accounts and the type (the index's first columns).
        const QStringList& sumColumns = FinanceTransaction::plainSumColumns();
        for (const QString& column : sumColumns.mid(0, sumColumns.indexOf(m_cardsAndLoansToo ? QStringLiteral("currencyCode") : QStringLiteral("date"))))
            m_groups.append(quoted(column));
        m_unnamed = m_unsummed.namesAny ? QStringLiteral(" AND \"id\" NOT IN (SELECT value FROM json_each(?2))") : QString();
        // Such a set whose first and last movement in the index's order have equal other fields
        // has them all equal; any other is summed again by every field.
        m_rest = m_groups.mid(kindColumns);
        m_sumsSql = QStringLiteral("SELECT MIN(\"_pk\"), COUNT(*), SUM(\"totalAmount\"), SUM(COALESCE(\"destinationAmount\", \"totalAmount\")),"
                                   " MAX(\"date\"), \"_account_pk\", \"account\", \"_destinationAccount_pk\", \"destinationAccount\", \"typeRaw\""
                                   " FROM %1 WHERE %2 AND \"date\" < ?1%3")
                        .arg(m_table, m_plain, m_unnamed);
        // The store's sums by set and stretch of dates, when the file has them: the stretches
        // wholly before `before` summed, the movements of the rest of the way read one by one.
        m_day = m_before.timeIntervalSinceReferenceDate();
        m_stretched = m_reader.hasTable(QLatin1String(FinanceTransaction::plainSumsTable))
            && m_day > -FinanceTransaction::plainSumDateBound && m_day < FinanceTransaction::plainSumDateBound;
    }

    void bindDayAndNames(sqlite3_stmt* statement) const
    {
        sqlite3_bind_double(statement, 1, m_before.timeIntervalSinceReferenceDate());
        sqlite3_bind_text(statement, 2, m_unsummed.namedText.data(), int(m_unsummed.namedText.size()), SQLITE_STATIC);
    }

    // The account row key in the link whose row-key column is `linkKey`, when it holds one.
    static std::optional<qint64> linkedKey(sqlite3_stmt* raw, int linkKey)
    {
        switch (sqlite3_column_type(raw, linkKey)) {
        case SQLITE_INTEGER: return sqlite3_column_int64(raw, linkKey);
        case SQLITE_FLOAT: {
            const double key = sqlite3_column_double(raw, linkKey);
            if (key == std::floor(key) && std::abs(key) < 9e18)
                return qint64(key);
            return std::nullopt;
        }
        default: return std::nullopt;
        }
    }

    // Whether the link whose row-key column is `linkKey` (its id column after it) is empty or
    // names a summed account.
    bool ofSummedAccount(sqlite3_stmt* raw, int linkKey) const
    {
        if (sqlite3_column_type(raw, linkKey) == SQLITE_NULL)
            return sqlite3_column_type(raw, linkKey + 1) == SQLITE_NULL;
        const std::optional<qint64> key = linkedKey(raw, linkKey);
        return key && m_summedKeys.contains(*key);
    }

    // The card the link names, when it is one summed by its dates.
    std::optional<qint64> cardOf(sqlite3_stmt* raw, int linkKey) const
    {
        const std::optional<qint64> key = linkedKey(raw, linkKey);
        if (key && m_cardIds.contains(*key))
            return key;
        return std::nullopt;
    }

    // One set's row: its first key, count, sums and latest date, then its links and type.
    void onSet(sqlite3_stmt* raw)
    {
            if (ofSummedAccount(raw, links) && ofSummedAccount(raw, links + 2)) {
                const qint64 first = sqlite3_column_int64(raw, 0);
                m_unsummed.keys.push_back(first);
                m_opens.insert(first, Sum { sqlite3_column_int64(raw, 1), sqlite3_column_double(raw, 2), sqlite3_column_double(raw, 3),
                                        sqlite3_column_double(raw, 4) });
                return;
            }
            const std::optional<qint64> fromCard = cardOf(raw, links);
            const bool ofCards = !m_cardIds.isEmpty() && (fromCard || cardOf(raw, links + 2))
                && (fromCard || ofSummedAccount(raw, links)) && (cardOf(raw, links + 2) || ofSummedAccount(raw, links + 2));
            QByteArray seen;
            std::vector<Value> values;
            for (int column = links; column < links + 4; ++column) {
                sqlite3_value* value = sqlite3_column_value(raw, column);
                appendValueKey(seen, value);
                values.emplace_back(sqlite3_value_dup(value), &sqlite3_value_free);
                if (!values.back())
                    throw std::bad_alloc();
            }
            if (ofCards) {
                if (!m_seenCardLinks.contains(seen)) {
                    m_seenCardLinks.insert(seen);
                    m_cardLinks.emplace_back(fromCard, std::move(values));
                }
            } else if (!m_seenLinks.contains(seen)) {
                m_seenLinks.insert(seen);
                m_unsettledLinks.push_back(std::move(values));
            }
    }

    void readSetsThroughStretches()
    {
        // As plainSumStretchSql().
        const QStringList& sumColumns = FinanceTransaction::plainSumColumns();
        const double width = FinanceTransaction::plainSumStretchSeconds;
        qint64 stretch = qint64(m_day / width);
        if (m_day < double(stretch) * width)
            --stretch;
        const double stretchStart = double(stretch) * width;
        const QString setColumns = [&] {
            QStringList all;
            for (const QString& column : sumColumns.mid(0, sumColumns.indexOf(QStringLiteral("date"))))
                all.append(quoted(column));
            return all.join(QLatin1String(", "));
        }();
        const QString bound = QString::number(FinanceTransaction::plainSumDateBound, 'f', 1);
        // One bound of dates to each pass: of two upper bounds the index takes only one.
        // Named as the sums table's columns: the first of a compound names its columns.
        const QString one = QStringLiteral("SELECT \"_pk\" AS \"firstKey\", 1 AS \"rows\", \"totalAmount\" AS \"sumAmount\","
                                           " COALESCE(\"destinationAmount\", \"totalAmount\") AS \"sumDestinationAmount\", \"date\" AS \"latest\", %1 FROM %2"
                                           " WHERE %3%4")
                                .arg(setColumns, m_table, m_plain, m_unnamed);
        QStringList parts;
        QString with;
        QString clean;
        if (m_unsummed.namesAny) {
            // The stretches holding a movement that is not settled (named by another, or
            // without an id) are read one by one.
            with = QStringLiteral("WITH \"unsettled\" AS (SELECT DISTINCT %1 AS \"stretch\", %2 FROM %3 WHERE %4 AND \"date\" < ?4"
                                  " AND \"date\" >= -%5 AND (\"id\" IN (SELECT value FROM json_each(?2)) OR \"id\" IS NULL)) ")
                       .arg(FinanceTransaction::plainSumStretchSql(QStringLiteral("\"date\"")), setColumns, m_table, m_plain, bound);
            QStringList same { QStringLiteral("u.\"stretch\" = s.\"stretch\"") };
            QStringList sameRow;
            for (const QString& column : sumColumns.mid(0, sumColumns.indexOf(QStringLiteral("date")))) {
                same.append(QStringLiteral("u.%1 IS s.%1").arg(quoted(column)));
                sameRow.append(QStringLiteral("m.%1 IS u.%1").arg(quoted(column)));
            }
            clean = QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM \"unsettled\" u WHERE %1)").arg(same.join(QLatin1String(" AND ")));
            const QString plainOfRow = FinanceTransaction::plainOneOffSqlOf(QStringLiteral("m"));
            QStringList rowColumns;
            for (const QString& column : sumColumns.mid(0, sumColumns.indexOf(QStringLiteral("date"))))
                rowColumns.append(QStringLiteral("m.") + quoted(column));
            parts.append(QStringLiteral("SELECT m.\"_pk\", 1, m.\"totalAmount\", COALESCE(m.\"destinationAmount\", m.\"totalAmount\"), m.\"date\", %1"
                                        " FROM \"unsettled\" u JOIN %2 m ON %3 AND m.\"date\" >= u.\"stretch\" * %4 AND m.\"date\" < (u.\"stretch\" + 1) * %4"
                                        " WHERE %5 AND m.\"id\" NOT IN (SELECT value FROM json_each(?2))")
                             .arg(rowColumns.join(QLatin1String(", ")), m_table, sameRow.join(QLatin1String(" AND ")),
                                 QString::number(width, 'f', 1), plainOfRow));
        }
        parts.prepend(one + QStringLiteral(" AND \"date\" < -%1").arg(bound));
        parts.prepend(one + QStringLiteral(" AND \"date\" >= ?4 AND \"date\" < ?1"));
        const QString stretches = QStringLiteral("SELECT \"firstKey\", \"rows\", \"sumAmount\", \"sumDestinationAmount\", \"latest\", %1 FROM %2 s"
                                                 " WHERE s.\"stretch\" < ?3%3")
                                      .arg(setColumns, quoted(QLatin1String(FinanceTransaction::plainSumsTable)), clean);
        // The stretches grouped in the sums table's index order, the movements read one by
        // one grouped apart, and the two joined: a group of everything would sort each
        // stretch's row.
        const QString grouped = QStringLiteral("SELECT MIN(\"firstKey\") AS \"firstKey\", SUM(\"rows\") AS \"rows\", SUM(\"sumAmount\") AS \"sumAmount\","
                                               " SUM(\"sumDestinationAmount\") AS \"sumDestinationAmount\", MAX(\"latest\") AS \"latest\", %1 FROM (%2) GROUP BY %3");
        const QString groupColumns = m_groups.join(QLatin1String(", "));
        const QString sql = with
            + QStringLiteral("SELECT MIN(\"firstKey\"), SUM(\"rows\"), SUM(\"sumAmount\"), SUM(\"sumDestinationAmount\"), MAX(\"latest\"),"
                             " \"_account_pk\", \"account\", \"_destinationAccount_pk\", \"destinationAccount\", \"typeRaw\" FROM (%1 UNION ALL %2) GROUP BY %3")
                  .arg(grouped.arg(groupColumns, stretches, groupColumns), grouped.arg(groupColumns, parts.join(QLatin1String(" UNION ALL ")), groupColumns),
                      groupColumns);
        m_reader.each(sql,
            [&](sqlite3_stmt* statement) {
                bindDayAndNames(statement);
                sqlite3_bind_int64(statement, 3, stretch);
                sqlite3_bind_double(statement, 4, stretchStart);
            },
            [this](sqlite3_stmt* raw) { onSet(raw); });
    }

    void readSetsByKind()
    {
        const QString ofKind = QStringLiteral(" AND \"_account_pk\" IS ?3 AND \"account\" IS ?4 AND \"_destinationAccount_pk\" IS ?5"
                                              " AND \"destinationAccount\" IS ?6 AND \"typeRaw\" IS ?7");
        const QString ascending = m_rest.join(QLatin1String(", "));
        const QString descending = m_rest.join(QLatin1String(" DESC, ")) + QLatin1String(" DESC");
        const QString ends = QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND \"date\" < ?1%4%5 ORDER BY %6 LIMIT 1");
        const Reader::Statement first = m_reader.prepare(ends.arg(ascending, m_table, m_plain, m_unnamed, ofKind, ascending));
        const Reader::Statement last = m_reader.prepare(ends.arg(ascending, m_table, m_plain, m_unnamed, ofKind, descending));
        const Reader::Statement split = m_reader.prepare(m_sumsSql + ofKind + QStringLiteral(" GROUP BY ") + m_groups.join(QLatin1String(", ")));
        const auto bindKind = [&](sqlite3_stmt* kind, sqlite3_stmt* statement) {
            sqlite3_reset(statement);
            bindDayAndNames(statement);
            for (int i = 0; i < kindColumns; ++i)
                sqlite3_bind_value(statement, 3 + i, sqlite3_column_value(kind, links + i));
        };
        const auto endKey = [&](sqlite3_stmt* kind, sqlite3_stmt* statement) {
            bindKind(kind, statement);
            const int step = sqlite3_step(statement);
            if (step != SQLITE_ROW && step != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(statement)));
            QByteArray key;
            if (step == SQLITE_ROW)
                rowKey(key, statement, 0, int(m_rest.size()));
            return key;
        };
        // The sums alone (a column beside them would be copied for every movement), then the
        // links and type read from the set's first movement, beside its sums.
        const QString onlySums = QStringLiteral("SELECT MIN(\"_pk\"), COUNT(*), SUM(\"totalAmount\"), SUM(COALESCE(\"destinationAmount\", \"totalAmount\")),"
                                                " MAX(\"date\") FROM %1 WHERE %2 AND \"date\" < ?1%3 GROUP BY %4")
                                     .arg(m_table, m_plain, m_unnamed, m_groups.mid(0, kindColumns).join(QLatin1String(", ")));
        const Reader::Statement withLinks = m_reader.prepare(
            QStringLiteral("SELECT ?2, ?3, ?4, ?5, ?6, \"_account_pk\", \"account\", \"_destinationAccount_pk\", \"destinationAccount\", \"typeRaw\""
                           " FROM %1 WHERE \"_pk\" = ?1")
                .arg(m_table));
        m_reader.each(onlySums, [this](sqlite3_stmt* statement) { bindDayAndNames(statement); },
            [&](sqlite3_stmt* sumsRow) {
                sqlite3_stmt* kind = withLinks.get();
                sqlite3_reset(kind);
                for (int i = 0; i < 5; ++i)
                    sqlite3_bind_value(kind, 2 + i, sqlite3_column_value(sumsRow, i));
                sqlite3_bind_value(kind, 1, sqlite3_column_value(sumsRow, 0));
                const int found = sqlite3_step(kind);
                if (found != SQLITE_ROW)
                    throw std::runtime_error(found == SQLITE_DONE ? "a summed movement is gone" : sqlite3_errmsg(sqlite3_db_handle(kind)));
                // Only a settled set stands for its movements; of the others only the links count.
                const bool settled = ofSummedAccount(kind, links) && ofSummedAccount(kind, links + 2);
                if (!settled || sqlite3_column_int64(kind, 1) < 2 || endKey(kind, first.get()) == endKey(kind, last.get())) {
                    onSet(kind);
                    return;
                }
                sqlite3_stmt* raw = split.get();
                bindKind(kind, raw);
                int step = SQLITE_ROW;
                while ((step = sqlite3_step(raw)) == SQLITE_ROW)
                    onSet(raw);
                if (step != SQLITE_DONE)
                    throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(raw)));
            });
    }

    // The dates of each card's plans and series (by the card's row key or id on either side):
    // a purchase tells its payments by what the card was charged before it.
    void readCardDates()
    {
        m_reader.each(QStringLiteral("SELECT \"date\", \"_account_pk\", UPPER(\"account\"), \"_destinationAccount_pk\", UPPER(\"destinationAccount\")"
                                   " FROM %1 WHERE COALESCE(%2, 0) = 0 AND COALESCE(\"isFixed\" = 1 OR \"installments\" > 1, 0)")
                        .arg(m_table, m_plain),
            {}, [&](sqlite3_stmt* raw) {
                const int dateType = sqlite3_column_type(raw, 0);
                if (dateType != SQLITE_FLOAT && dateType != SQLITE_INTEGER)
                    return;
                const double date = sqlite3_column_double(raw, 0);
                for (int column : { 1, 3 }) {
                    if (const std::optional<qint64> key = cardOf(raw, column))
                        m_boundaries[*key].push_back(date);
                    if (sqlite3_column_type(raw, column + 1) != SQLITE_TEXT)
                        continue;
                    const QByteArrayView id(reinterpret_cast<const char*>(sqlite3_column_text(raw, column + 1)), sqlite3_column_bytes(raw, column + 1));
                    for (auto card = m_cardIds.cbegin(); card != m_cardIds.cend(); ++card)
                        if (*card == id)
                            m_boundaries[card.key()].push_back(date);
                }
            });
        for (std::vector<double>& dates : m_boundaries) {
            std::sort(dates.begin(), dates.end());
            dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
        }
    }

    // A set's movements dated before `cardsBefore` come summed, one sum for each run of equal
    // fields (but ids, titles, amounts and dates) between two consecutive dates of the card;
    // those on such a date, and the later ones, are read whole.
    void chooseCardRuns()
    {
        for (qsizetype i = 4; i < m_groups.size(); ++i)
            m_fields.append(m_groups[i]);
        m_fieldCount = int(m_fields.size());
        m_cardsBeforeTime = m_cardsBefore->timeIntervalSinceReferenceDate();
    }

    void addToRun(QByteArray key, qsizetype own, const Sum& part, qint64 first)
    {
        key.append(reinterpret_cast<const char*>(&own), sizeof own);
        CardSum& run = m_cardSums[key];
        if (run.sum.count == 0) {
            run = CardSum { part, first };
            return;
        }
        run.first = std::min(run.first, first);
        run.sum.count += part.count;
        run.sum.amount += part.amount;
        run.sum.destinationAmount += part.destinationAmount;
        run.sum.latest = std::max(run.sum.latest, part.latest);
    }

    void addRow(const std::vector<double>& dates, const QByteArray& fieldsKey, sqlite3_stmt* raw, int keyColumn)
    {
        const qint64 key = sqlite3_column_int64(raw, keyColumn);
        const int dateType = sqlite3_column_type(raw, keyColumn + 1);
        const double date = sqlite3_column_double(raw, keyColumn + 1);
        const auto after = std::upper_bound(dates.begin(), dates.end(), date);
        const bool onDate = after != dates.begin() && *(after - 1) == date;
        if ((dateType != SQLITE_FLOAT && dateType != SQLITE_INTEGER) || !(date < m_cardsBeforeTime) || onDate) {
            m_unsummed.keys.push_back(key);
            return;
        }
        addToRun(fieldsKey, after - dates.begin(), Sum { 1, sqlite3_column_double(raw, keyColumn + 2), sqlite3_column_double(raw, keyColumn + 3), date },
            key);
    }

    void closeRuns()
    {
        for (const CardSum& run : std::as_const(m_cardSums)) {
            m_unsummed.keys.push_back(run.first);
            if (run.sum.count > 1)
                m_opens.insert(run.first, run.sum);
        }
        m_cardSums.clear();
    }

    void bindLinks(sqlite3_stmt* statement, const std::vector<Value>& values, int first) const
    {
        sqlite3_reset(statement);
        bindDayAndNames(statement);
        for (int i = 0; i < 4; ++i)
            sqlite3_bind_value(statement, first + i, values[size_t(i)].get());
    }

    static void stepAll(sqlite3_stmt* statement, const std::function<void()>& row)
    {
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW)
            row();
        if (step != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(statement)));
    }

    const std::vector<double>& datesOf(const std::optional<qint64>& card) const
    {
        static const std::vector<double> none;
        const auto found = card ? m_boundaries.constFind(*card) : m_boundaries.cend();
        return found != m_boundaries.cend() ? *found : none;
    }

    // Through the store's sums: a stretch wholly before `cardsBefore` with no date of the card
    // in it and no movement that is not settled (named, or without id) sums into its run at
    // once; the movements of the other stretches, and from the stretch of `cardsBefore` on,
    // are read one by one.
    void readCardSetsThroughStretches(double cardsDay)
    {
        // Through the store's sums: a stretch wholly before `cardsBefore` with no date of
        // the card in it and no movement that is not settled (named, or without id) sums
        // into its run at once; the movements of the other stretches, and from the
        // stretch of `cardsBefore` on, are read one by one.
        const double width = FinanceTransaction::plainSumStretchSeconds;
        qint64 cardsStretch = qint64(cardsDay / width);
        if (cardsDay < double(cardsStretch) * width)
            --cardsStretch;
        const QString bound = QString::number(FinanceTransaction::plainSumDateBound, 'f', 1);
        const QString stretchOfDate = FinanceTransaction::plainSumStretchSql(QStringLiteral("\"date\""));
        const QString allColumns = m_groups.join(QLatin1String(", "));
        // The sets (every column) and stretches holding a movement not settled, keyed as
        // the stretches below.
        QSet<QByteArray> unsettledStretches;
        QByteArray key;
        if (m_unsummed.namesAny) {
            m_reader.each(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 AND \"date\" >= -%5 AND \"date\" < ?1"
                                       " AND (\"id\" IN (SELECT value FROM json_each(?2)) OR \"id\" IS NULL)")
                            .arg(allColumns, stretchOfDate, m_table, m_plain, bound),
                [this](sqlite3_stmt* statement) { bindDayAndNames(statement); }, [&](sqlite3_stmt* raw) {
                    rowKey(key, raw, 0, int(m_groups.size()) + 1);
                    unsettledStretches.insert(key);
                });
        }
        // Movements dated before any stretch, by their sets' links.
        QHash<QByteArray, std::vector<std::pair<QByteArray, qint64>>> farRows;
        m_reader.each(QStringLiteral("SELECT \"_pk\", %1 FROM %2 WHERE %3 AND \"date\" < -%4%5").arg(allColumns, m_table, m_plain, bound, m_unnamed),
            [this](sqlite3_stmt* statement) { bindDayAndNames(statement); }, [&](sqlite3_stmt* raw) {
                QByteArray links;
                rowKey(links, raw, 1, 4);
                rowKey(key, raw, 5, m_fieldCount);
                farRows[links].emplace_back(key, sqlite3_column_int64(raw, 0));
            });
        const Reader::Statement stretches = m_reader.prepare(
            QStringLiteral("SELECT \"stretch\", \"rows\", \"sumAmount\", \"sumDestinationAmount\", \"latest\", \"firstKey\", %1 FROM %2"
                           " WHERE \"_account_pk\" IS ?3 AND \"account\" IS ?4 AND \"_destinationAccount_pk\" IS ?5 AND \"destinationAccount\" IS ?6")
                .arg(allColumns, quoted(QLatin1String(FinanceTransaction::plainSumsTable))));
        QStringList same;
        for (qsizetype i = 0; i < m_groups.size(); ++i)
            same.append(QStringLiteral("%1 IS ?%2").arg(m_groups[i]).arg(3 + i));
        const int from = 3 + int(m_groups.size());
        // Through the index of plain movements: every set column, then the dates.
        const Reader::Statement inRange = m_reader.prepare(
            QStringLiteral("SELECT \"_pk\", \"date\", \"totalAmount\", COALESCE(\"destinationAmount\", \"totalAmount\") FROM %1"
                           " WHERE %2 AND %3 AND \"date\" >= ?%4 AND \"date\" < ?%5%6")
                .arg(m_table, m_plain, same.join(QLatin1String(" AND ")))
                .arg(from)
                .arg(from + 1)
                .arg(m_unnamed));
        const Reader::Statement farRow = m_reader.prepare(
            QStringLiteral("SELECT \"_pk\", \"date\", \"totalAmount\", COALESCE(\"destinationAmount\", \"totalAmount\") FROM %1 WHERE \"_pk\" = ?1").arg(m_table));
        for (auto& [fromCard, values] : m_cardLinks) {
            const std::vector<double>& dates = datesOf(fromCard);
            // Each run's field values, and the stretches read one by one.
            struct Fields {
                std::vector<Value> values;
                std::vector<qint64> stretches;
            };
            std::map<QByteArray, Fields> runs;
            sqlite3_stmt* raw = stretches.get();
            bindLinks(raw, values, 3);
            constexpr int firstColumn = 6;
            stepAll(raw, [&] {
                QByteArray fieldsKey;
                rowKey(fieldsKey, raw, firstColumn + 4, m_fieldCount);
                Fields& run = runs[fieldsKey];
                if (run.values.empty()) {
                    for (int column = firstColumn + 4; column < firstColumn + 4 + m_fieldCount; ++column) {
                        run.values.emplace_back(sqlite3_value_dup(sqlite3_column_value(raw, column)), &sqlite3_value_free);
                        if (!run.values.back())
                            throw std::bad_alloc();
                    }
                }
                const qint64 stretch = sqlite3_column_int64(raw, 0);
                if (stretch >= cardsStretch)
                    return;
                const double start = double(stretch) * width;
                const auto firstDate = std::lower_bound(dates.begin(), dates.end(), start);
                rowKey(key, raw, firstColumn, int(m_groups.size()));
                appendValueKey(key, sqlite3_column_value(raw, 0));
                if ((firstDate != dates.end() && *firstDate < start + width) || unsettledStretches.contains(key)) {
                    run.stretches.push_back(stretch);
                    return;
                }
                addToRun(fieldsKey, firstDate - dates.begin(),
                    Sum { sqlite3_column_int64(raw, 1), sqlite3_column_double(raw, 2), sqlite3_column_double(raw, 3), sqlite3_column_double(raw, 4) },
                    sqlite3_column_int64(raw, 5));
            });
            sqlite3_stmt* rows = inRange.get();
            for (const auto& [fieldsKey, run] : runs) {
                const auto readRange = [&, &values = values, &fieldsKey = fieldsKey, &run = run](double first, double end) {
                    bindLinks(rows, values, 3);
                    for (int i = 0; i < m_fieldCount; ++i)
                        sqlite3_bind_value(rows, 7 + i, run.values[size_t(i)].get());
                    sqlite3_bind_double(rows, from, first);
                    sqlite3_bind_double(rows, from + 1, end);
                    stepAll(rows, [&] { addRow(dates, fieldsKey, rows, 0); });
                };
                for (const qint64 stretch : run.stretches)
                    readRange(double(stretch) * width, double(stretch + 1) * width);
                readRange(double(cardsStretch) * width, m_day);
            }
            QByteArray links;
            for (const Value& value : values)
                appendValueKey(links, value.get());
            for (const auto& [fieldsKey, rowKeyOf] : farRows.value(links)) {
                sqlite3_stmt* far = farRow.get();
                sqlite3_reset(far);
                sqlite3_bind_int64(far, 1, rowKeyOf);
                stepAll(far, [&, &fieldsKey = fieldsKey] { addRow(dates, fieldsKey, far, 0); });
            }
            closeRuns();
        }
    }

    // A set's movements one by one. ?1 `before`, ?2 the names, ?3-?6 the set's links.
    void readCardSetsOneByOne()
    {
        // A set's movements one by one. ?1 `before`, ?2 the names, ?3-?6 the set's links.
        const Reader::Statement statement = m_reader.prepare(
            QStringLiteral("SELECT \"_pk\", \"date\", \"totalAmount\", COALESCE(\"destinationAmount\", \"totalAmount\"), %4 FROM %1"
                           " WHERE %2 AND \"date\" < ?1%3 AND \"_account_pk\" IS ?3 AND \"account\" IS ?4"
                           " AND \"_destinationAccount_pk\" IS ?5 AND \"destinationAccount\" IS ?6")
                .arg(m_table, m_plain, m_unnamed, m_fields.join(QLatin1String(", "))));
        sqlite3_stmt* raw = statement.get();
        QByteArray fieldsKey;
        for (auto& [fromCard, values] : m_cardLinks) {
            const std::vector<double>& dates = datesOf(fromCard);
            bindLinks(raw, values, 3);
            stepAll(raw, [&] {
                rowKey(fieldsKey, raw, 4, m_fieldCount);
                addRow(dates, fieldsKey, raw, 0);
            });
            closeRuns();
        }
    }

    // The same movements as the sums, of one set of account links at a time.
    void readUnsettledSets()
    {
        // The same movements as the sums, of one set of account links at a time.
        const Reader::Statement statement = m_reader.prepare(
            QStringLiteral("SELECT \"_pk\" FROM %1 WHERE %2 AND \"date\" < ?1%3 AND \"_account_pk\" IS ?3 AND \"account\" IS ?4"
                           " AND \"_destinationAccount_pk\" IS ?5 AND \"destinationAccount\" IS ?6")
                .arg(m_table, m_plain, m_unnamed));
        sqlite3_stmt* raw = statement.get();
        for (const std::vector<Value>& values : m_unsettledLinks) {
            sqlite3_reset(raw);
            bindDayAndNames(raw);
            for (int i = 0; i < 4; ++i)
                sqlite3_bind_value(raw, 3 + i, values[size_t(i)].get());
            int step = SQLITE_ROW;
            while ((step = sqlite3_step(raw)) == SQLITE_ROW)
                m_unsummed.keys.push_back(sqlite3_column_int64(raw, 0));
            if (step != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(raw)));
        }
    }

    void readWholeMovements()
    {
        const Table& read = m_reader.readMovements(std::move(m_unsummed.keys));
        for (size_t i = 0; i < read.rows.size(); ++i) {
            auto* movement = static_cast<FinanceTransaction*>(read.rows[i]);
            m_out.m_transactions.append(movement);
            const auto opened = m_opens.constFind(read.keys[i]);
            if (opened == m_opens.cend())
                continue;
            movement->totalAmount = opened->amount;
            movement->destinationAmount = opened->destinationAmount;
            movement->date = Date(opened->latest);
            m_out.m_summedCounts.insert(movement, opened->count);
        }
    }

    Reader& m_reader;
    LedgerSnapshot& m_out;
    const Date m_before;
    const bool m_cardsAndLoansToo;
    const std::optional<Date> m_cardsBefore;
    // The accounts whose figures are sums of their movements' amounts: no card or loan (unless
    // only the other accounts' balances are read).
    QSet<qint64> m_summedKeys;
    // The cards whose older movements come summed by their plans' and series' dates, with their
    // ids as the store writes them.
    QHash<qint64, QByteArray> m_cardIds;
    QString m_table;
    QString m_plain;
    // Its keys: the movements read whole.
    Unsummed m_unsummed;
    QStringList m_groups;
    QString m_unnamed;
    QStringList m_rest;
    QString m_sumsSql;
    double m_day = 0;
    bool m_stretched = false;
    QHash<qint64, Sum> m_opens;
    // The account links (the index's first four columns) of the sets that are not settled, each
    // once: their movements are read whole, found by those links after the sums.
    std::vector<std::vector<Value>> m_unsettledLinks;
    QSet<QByteArray> m_seenLinks;
    // The same of the sets from or to a card (the other side summed or a card too), with the
    // card the set's movements come from, if any.
    std::vector<std::pair<std::optional<qint64>, std::vector<Value>>> m_cardLinks;
    QSet<QByteArray> m_seenCardLinks;
    QHash<qint64, std::vector<double>> m_boundaries;
    QStringList m_fields;
    int m_fieldCount = 0;
    double m_cardsBeforeTime = 0;
    // By the run's fields (appendValueKey()) and the card's dates before it.
    QHash<QByteArray, CardSum> m_cardSums;
};

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readSumming(const QString& filePath, Date before, bool cardsAndLoansToo,
    std::optional<Date> cardsBefore, FileAccess access)
{
    return readWith(filePath, [before, cardsAndLoansToo, cardsBefore](Reader& reader, LedgerSnapshot& out) {
        SummingRead(reader, out, before, cardsAndLoansToo, cardsBefore).run();
    }, access);
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readMovementsWhere(const QString& filePath, const QString& where,
    const std::function<void(sqlite3_stmt*)>& bind, FileAccess access)
{
    return readWith(filePath, [&](Reader& reader, LedgerSnapshot& out) {
        readAllButMovements(reader, out);
        ReadQuery query;
        query.where = where;
        query.bind = bind;
        for (PersistentModel* m : reader.read(FinanceTransaction::entityDescriptor(), skippedMovementFields(), query).rows)
            out.m_transactions.append(static_cast<FinanceTransaction*>(m));
    }, access);
}

namespace {

// Binds `id` as the store writes it (upper-case text) to ?1, or NULL.
std::function<void(sqlite3_stmt*)> bindingId(const std::optional<QUuid>& id)
{
    const StoreValue stored = id ? store::Codec<QUuid>::encode(*id) : StoreValue {};
    const QByteArray text = std::holds_alternative<QString>(stored) ? std::get<QString>(stored).toUtf8() : QByteArray();
    return [text](sqlite3_stmt* statement) {
        if (text.isEmpty())
            sqlite3_bind_null(statement, 1);
        else
            sqlite3_bind_text(statement, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    };
}

} // namespace

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readSeries(const QString& filePath, const std::optional<QUuid>& id, FileAccess access)
{
    return readMovementsWhere(filePath, QStringLiteral("COALESCE(\"isFixed\" = 1 OR \"installments\" > 1 OR UPPER(\"id\") = ?1, 0)"), bindingId(id), access);
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readAccount(const QString& filePath, const QUuid& account, FileAccess access)
{
    // From or to the account (by its id, or by its row key alone), and what the engine's
    // occurrence and parent tables take from every account: the series, the instalment
    // purchases and the occurrences.
    const QString ofAccount = QStringLiteral(
        "UPPER(\"%1\") = ?1 OR (\"%1\" IS NULL AND \"_%1_pk\" IN (SELECT \"_pk\" FROM \"FinanceAccount\" WHERE UPPER(\"id\") = ?1))");
    return readMovementsWhere(filePath,
        QStringLiteral("COALESCE(%1 OR %2 OR \"isFixed\" = 1 OR \"installments\" > 1 OR \"isConfirmedOccurrence\" = 1"
                       " OR \"parentTransactionID\" IS NOT NULL, 0)")
            .arg(ofAccount.arg(QStringLiteral("account")), ofAccount.arg(QStringLiteral("destinationAccount"))),
        bindingId(account), access);
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readMonthsFrom(const QString& filePath, Date from, FileAccess access)
{
    // Every movement but the plain one-offs dated before `from` that nothing names.
    return readWith(filePath, [from](Reader& reader, LedgerSnapshot& out) {
        readAllButMovements(reader, out);
        for (PersistentModel* m : reader.readMovements(reader.unsummed(from).keys).rows)
            out.m_transactions.append(static_cast<FinanceTransaction*>(m));
    }, access);
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readObjectives(const QString& filePath)
{
    return readWith(filePath, [](Reader& reader, LedgerSnapshot& out) {
        for (PersistentModel* m : reader.read(FinanceObjective::entityDescriptor()).rows)
            out.m_objectives.append(static_cast<FinanceObjective*>(m));
        reader.read(ObjectiveProgressEntry::entityDescriptor());
    });
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readWith(const QString& filePath,
    const std::function<void(Reader&, LedgerSnapshot&)>& tables, FileAccess access)
{
    std::unique_ptr<LedgerSnapshot> out(new LedgerSnapshot());
    // Reads the file; false, with nothing read, when `orMake` and it lacks the indexes.
    const auto readFile = [&](bool orMake) {
        // Used by this thread alone. Pages are copied unless asked mapped: a pass over every row
        // of a mapped file keeps the whole file in the process's resident memory.
        const std::unique_ptr<SQLite::Database> opened = openSqliteFile(filePath, SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
        SQLite::Database& db = *opened;
        // A mapped read takes its pages from the map: a small cache of copies is enough.
        if (access == FileAccess::mapped)
            db.exec("PRAGMA mmap_size = 1073741824; PRAGMA cache_size = -256");
        // One read transaction: every table as of the same moment.
        SQLite::Transaction snapshot(db, SQLite::TransactionBehavior::DEFERRED);
        Reader reader(db, *out);
        if (orMake && reader.lacksMovementIndexes())
            return false;
        tables(reader, *out);
        return true;
    };
    try {
        // A file no writer of today has opened lacks the indexes the reads go through: the first
        // reader makes them, once its own read has ended, and reads the file again.
        if (!readFile(true)) {
            // Without them each pass walks every row: through copied pages, or the whole file
            // would stay resident.
            if (!makeMovementIndexes(filePath))
                access = FileAccess::copied;
            readFile(false);
        }
    } catch (const std::exception& e) {
        qCWarning(lcCore) << "the store could not be read directly:" << e.what();
        return nullptr;
    }
    return out;
}

bool LedgerSnapshot::makeMovementIndexes(const QString& filePath)
{
    try {
        StoreConnection connection(filePath, false);
        connection.makeMissingIndexes(FinanceContainerProvider::schema());
        return true;
    } catch (const std::exception& e) {
        // A file this process may not write (or held by a writer past the wait) is read as it is.
        qCWarning(lcCore) << "the store's indexes could not be made:" << e.what();
        return false;
    }
}

LedgerSnapshot::~LedgerSnapshot()
{
    // Link targets go first: their lists let go of the records linking to them, so that
    // those have nothing left to unlink.
    for (auto& record : m_records)
        record.reset();
}

#include "Engine/LedgerSnapshot.h"

#include <algorithm>
#include <list>
#include <new>
#include <optional>

#include <QHash>
#include <QSet>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "Platform/Log.h"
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
    // Read after the record's columns, from column `firstExtra` of the statement on.
    QStringList extraColumns;
    // The rows read, as an SQL condition; every row without it.
    QString where;
    std::function<void(sqlite3_stmt*)> bind;
    // Whether the row becomes a record; every row does without it.
    std::function<bool(sqlite3_stmt*, int firstExtra)> keep;
    // Each record made, in row order.
    std::function<void(PersistentModel*)> made;
};

} // namespace

class LedgerSnapshot::Reader {
    using BlockDeleter = LedgerSnapshot::BlockDeleter;
    using Kind = StoreRowReader::Kind;
public:
    Reader(SQLite::Database& db, LedgerSnapshot& out) : m_db(db), m_out(out)
    {
        SQLite::Statement tables(m_db, "SELECT name FROM sqlite_master WHERE type = 'table'");
        while (tables.executeStep())
            m_tables.insert(QString::fromStdString(tables.getColumn(0).getString()));
    }

    // Reads every row of `entity` but the `skipped` fields; links resolve into the tables read
    // before (by the target's row key, else the first record with the target's id). A read
    // with a query of its own keeps its rows apart from the entity's table.
    const Table& read(const EntityDescriptor& entity, const QStringList& skipped = {}, const ReadQuery& query = {})
    {
        Table& table = query.keep || !query.where.isEmpty() ? m_partial.emplace_back() : m_read[&entity];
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
        const int firstExtra = int(columns.size());
        columns += query.extraColumns;
        const QString sql = QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY \"_pk\"")
                                .arg(columns.join(QLatin1String(", ")), quoted(entity.name),
                                    query.where.isEmpty() ? QString() : QStringLiteral("WHERE ") + query.where);
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(m_db.getHandle(), text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK) {
            sqlite3_finalize(raw);
            throw std::runtime_error(sqlite3_errmsg(m_db.getHandle()));
        }
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, &sqlite3_finalize);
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
            if (query.keep && !query.keep(raw, firstExtra))
                continue;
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
            if (query.made)
                query.made(record);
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
    QSet<QString> m_tables;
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

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::read(const QString& filePath)
{
    return readWith(filePath, &readAll);
}

void LedgerSnapshot::readAll(Reader& reader, LedgerSnapshot& out)
{
    reader.read(TransactionCategory::entityDescriptor());
    for (PersistentModel* m : reader.read(FinanceAccount::entityDescriptor()).rows)
        out.m_accounts.append(static_cast<FinanceAccount*>(m));
    for (PersistentModel* m : reader.read(VariableRecurringExpense::entityDescriptor()).rows)
        out.m_variableExpenses.append(static_cast<VariableRecurringExpense*>(m));
    for (PersistentModel* m : reader.read(Budget::entityDescriptor()).rows)
        out.m_budgets.append(static_cast<Budget*>(m));
    for (PersistentModel* m : reader.read(FinanceTransaction::entityDescriptor(), skippedMovementFields()).rows)
        out.m_transactions.append(static_cast<FinanceTransaction*>(m));
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readSummingSettled(const QString& filePath, Date before)
{
    return readWith(filePath, [before](Reader& reader, LedgerSnapshot& out) {
        reader.read(TransactionCategory::entityDescriptor());
        const Table& accounts = reader.read(FinanceAccount::entityDescriptor());
        // The accounts whose figures are sums of their movements' amounts: no card or loan.
        QStringList summedKeys;
        for (size_t i = 0; i < accounts.rows.size(); ++i) {
            auto* account = static_cast<FinanceAccount*>(accounts.rows[i]);
            out.m_accounts.append(account);
            const AccountType type = account->type();
            if (type != AccountType::credit && type != AccountType::loan)
                summedKeys.append(QString::number(accounts.keys[i]));
        }
        for (PersistentModel* m : reader.read(VariableRecurringExpense::entityDescriptor()).rows)
            out.m_variableExpenses.append(static_cast<VariableRecurringExpense*>(m));
        for (PersistentModel* m : reader.read(Budget::entityDescriptor()).rows)
            out.m_budgets.append(static_cast<Budget*>(m));

        // A settled movement: one of its own (no series, plan, occurrence or scheduled day),
        // counted when dated, out of review, dated before `before`, between summed accounts
        // only, and no other movement names it.
        const QString table = quoted(FinanceTransaction::entityDescriptor().name);
        const auto ofSummedAccount = [](const char* link) {
            return QStringLiteral("(\"_%1_pk\" IN (SELECT value FROM json_each(?2)) OR (\"%1\" IS NULL AND \"_%1_pk\" IS NULL))")
                .arg(QLatin1String(link));
        };
        const QString settled = QStringLiteral(
            "COALESCE(\"isFixed\" = 0 AND \"installments\" <= 1 AND \"isConfirmedOccurrence\" = 0"
            " AND \"parentTransactionID\" IS NULL AND \"scheduledDate\" IS NULL AND \"endDate\" IS NULL"
            " AND COALESCE(\"countImmediately\", 0) = 0 AND COALESCE(\"needsAccountReview\", 0) = 0"
            " AND COALESCE(\"needsCategoryReview\", 0) = 0"
            " AND \"linkedCashbackTransactionId\" IS NULL AND \"loanAccountId\" IS NULL"
            " AND \"date\" < ?1 AND %1 AND %2"
            " AND \"id\" NOT IN (SELECT \"parentTransactionID\" FROM %3 WHERE \"parentTransactionID\" IS NOT NULL)"
            " AND \"id\" NOT IN (SELECT \"linkedCashbackTransactionId\" FROM %3 WHERE \"linkedCashbackTransactionId\" IS NOT NULL), 0)")
                                    .arg(ofSummedAccount("account"), ofSummedAccount("destinationAccount"), table);
        const QByteArray keys = (QLatin1Char('[') + summedKeys.join(QLatin1Char(',')) + QLatin1Char(']')).toUtf8();
        const auto bind = [before, &keys](sqlite3_stmt* statement) {
            sqlite3_bind_double(statement, 1, before.timeIntervalSinceReferenceDate());
            sqlite3_bind_text(statement, 2, keys.constData(), int(keys.size()), SQLITE_TRANSIENT);
        };

        // One pass: each set of settled movements of equal fields (but the summed ones) is
        // summed into its first movement, read whole; every other movement is read whole.
        // (Grouping in SQL would sort every row.)
        struct Sum {
            FinanceTransaction* movement = nullptr;
            qint64 count = 0;
            double amount = 0;
            double destinationAmount = 0;
            double latest = 0;
        };
        static const char* const distinguishing[] { "_account_pk", "account", "_destinationAccount_pk", "destinationAccount",
            "_category_pk", "category", "typeRaw", "currencyCode", "originalCurrency", "isActive", "isCompleted",
            "requiresManualConfirmation", "hiddenDates", "recurrenceFrequencyRaw", "advancedPaymentsTotal" };
        // After the record's columns: whether it is settled, its amounts and date, then what
        // tells sets apart.
        ReadQuery query;
        query.extraColumns = { settled, QStringLiteral("\"totalAmount\""), QStringLiteral("COALESCE(\"destinationAmount\", \"totalAmount\")"),
            QStringLiteral("\"date\"") };
        constexpr int firstDistinguishing = 4;
        for (const char* column : distinguishing)
            query.extraColumns.append(quoted(QLatin1String(column)));
        query.bind = bind;
        std::vector<Sum> sums;
        QHash<QByteArray, size_t> sumOf;
        // The set the record about to be made opens, if any.
        std::optional<size_t> opening;
        QByteArray group;
        query.keep = [&](sqlite3_stmt* raw, int extra) {
            opening.reset();
            if (sqlite3_column_int(raw, extra) != 1)
                return true;
            // Each value with its type, so that NULL, 1 and "1" stay apart.
            group.clear();
            for (int c = extra + firstDistinguishing; c < extra + firstDistinguishing + int(std::size(distinguishing)); ++c) {
                const int type = sqlite3_column_type(raw, c);
                group.append(char(type));
                if (type == SQLITE_NULL)
                    continue;
                const int size = sqlite3_column_bytes(raw, c);
                group.append(reinterpret_cast<const char*>(&size), sizeof size);
                group.append(reinterpret_cast<const char*>(sqlite3_column_blob(raw, c)), size);
            }
            auto found = sumOf.constFind(group);
            const bool first = found == sumOf.cend();
            if (first) {
                found = sumOf.insert(group, sums.size());
                sums.push_back(Sum { nullptr, 0, 0, 0, sqlite3_column_double(raw, extra + 3) });
                opening = *found;
            }
            Sum& sum = sums[*found];
            ++sum.count;
            sum.amount += sqlite3_column_double(raw, extra + 1);
            sum.destinationAmount += sqlite3_column_double(raw, extra + 2);
            sum.latest = std::max(sum.latest, sqlite3_column_double(raw, extra + 3));
            return first;
        };
        query.made = [&](PersistentModel* record) {
            auto* movement = static_cast<FinanceTransaction*>(record);
            if (opening)
                sums[*opening].movement = movement;
            out.m_transactions.append(movement);
        };
        reader.read(FinanceTransaction::entityDescriptor(), skippedMovementFields(), query);
        for (const Sum& sum : sums) {
            sum.movement->totalAmount = sum.amount;
            sum.movement->destinationAmount = sum.destinationAmount;
            sum.movement->date = Date(sum.latest);
            out.m_summedCounts.insert(sum.movement, sum.count);
        }
    });
}

std::unique_ptr<LedgerSnapshot> LedgerSnapshot::readSeries(const QString& filePath, const std::optional<QUuid>& id)
{
    return readWith(filePath, [&id](Reader& reader, LedgerSnapshot& out) {
        reader.read(TransactionCategory::entityDescriptor());
        for (PersistentModel* m : reader.read(FinanceAccount::entityDescriptor()).rows)
            out.m_accounts.append(static_cast<FinanceAccount*>(m));
        for (PersistentModel* m : reader.read(VariableRecurringExpense::entityDescriptor()).rows)
            out.m_variableExpenses.append(static_cast<VariableRecurringExpense*>(m));
        const StoreValue stored = id ? store::Codec<QUuid>::encode(*id) : StoreValue {};
        const QByteArray idText = std::holds_alternative<QString>(stored) ? std::get<QString>(stored).toUtf8() : QByteArray();
        ReadQuery query;
        query.where = QStringLiteral("COALESCE(\"isFixed\" = 1 OR \"installments\" > 1 OR UPPER(\"id\") = ?1, 0)");
        query.bind = [&idText](sqlite3_stmt* statement) {
            if (idText.isEmpty())
                sqlite3_bind_null(statement, 1);
            else
                sqlite3_bind_text(statement, 1, idText.constData(), int(idText.size()), SQLITE_TRANSIENT);
        };
        for (PersistentModel* m : reader.read(FinanceTransaction::entityDescriptor(), skippedMovementFields(), query).rows)
            out.m_transactions.append(static_cast<FinanceTransaction*>(m));
    });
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
    const std::function<void(Reader&, LedgerSnapshot&)>& tables)
{
    std::unique_ptr<LedgerSnapshot> out(new LedgerSnapshot());
    try {
        // Used by this thread alone; pages mapped rather than copied.
        SQLite::Database db(filePath.toStdString(), SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX, 5000);
        db.exec("PRAGMA mmap_size=1073741824");
        // One read transaction: every table as of the same moment.
        SQLite::Transaction snapshot(db, SQLite::TransactionBehavior::DEFERRED);
        Reader reader(db, *out);
        tables(reader, *out);
    } catch (const std::exception& e) {
        qCWarning(lcCore) << "the store could not be read directly:" << e.what();
        return nullptr;
    }
    return out;
}

LedgerSnapshot::~LedgerSnapshot()
{
    // Link targets go first: their lists let go of the records linking to them, so that
    // those have nothing left to unlink.
    for (auto& record : m_records)
        record.reset();
}

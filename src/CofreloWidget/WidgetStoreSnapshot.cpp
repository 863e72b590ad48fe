#include "CofreloWidget/WidgetStoreSnapshot.h"

#include <new>

#include <QHash>
#include <QSet>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "CofreloWidget/WidgetLogging.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Store/EntityDescriptor.h"
#include "Platform/Store/PersistentModel.h"

namespace {

QString quoted(const QString& identifier)
{
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

StoreValue columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return QString::fromUtf8(static_cast<const char*>(sqlite3_column_blob(statement, column)), sqlite3_column_bytes(statement, column));
    default:
        return {};
    }
}

void destroyRecord(PersistentModel* record)
{
    if (!record)
        return;
    const std::align_val_t alignment { record->entity().alignment };
    record->~PersistentModel();
    ::operator delete(static_cast<void*>(record), alignment);
}

// The records of one table, by row key and in row order.
struct Table {
    QHash<qint64, PersistentModel*> byKey;
    std::vector<PersistentModel*> rows;
};

} // namespace

class WidgetStoreSnapshot::Reader {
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
        Table& table = m_read[&entity];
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
        while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
            void* where = ::operator new(entity.size, std::align_val_t { entity.alignment });
            PersistentModel* record = store::constructForRow(entity, where);
            m_out.m_records.emplace_back(record, &destroyRecord);
            for (size_t i = 0; i < fields.size(); ++i)
                fields[i]->write(*record, columnValue(raw, 1 + int(i)));
            for (size_t i = 0; i < entity.links.size(); ++i) {
                const LinkDescriptor& link = *entity.links[i];
                if (PersistentModel* target
                    = resolve(link.target(), columnValue(raw, firstLink + 2 * int(i)), columnValue(raw, firstLink + 2 * int(i) + 1)))
                    link.access(*record).setBase(target);
            }
            table.byKey.insert(sqlite3_column_int64(raw, 0), record);
            table.rows.push_back(record);
        }
        if (step != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db.getHandle()));
        return table;
    }

private:
    PersistentModel* resolve(const EntityDescriptor& target, const StoreValue& id, const StoreValue& key)
    {
        const auto found = m_read.constFind(&target);
        if (found == m_read.cend() || (std::holds_alternative<std::monostate>(id) && std::holds_alternative<std::monostate>(key)))
            return nullptr;
        const FieldDescriptor* idField = target.idFieldIndex() >= 0 ? &target.fields[size_t(target.idFieldIndex())] : nullptr;
        const auto idMatches = [&](const PersistentModel* m) {
            if (std::holds_alternative<std::monostate>(id) || !idField)
                return true;
            auto known = m_ids.constFind(m);
            if (known == m_ids.cend())
                known = m_ids.insert(m, idField->read(*m));
            return *known == id;
        };
        if (const auto* k = std::get_if<qint64>(&key)) {
            PersistentModel* m = found->byKey.value(*k);
            if (m && idMatches(m))
                return m;
        }
        if (std::holds_alternative<std::monostate>(id))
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
    QHash<const EntityDescriptor*, Table> m_read;
    // Ids of link targets, encoded once.
    QHash<const PersistentModel*, StoreValue> m_ids;
};

const QStringList& WidgetStoreSnapshot::skippedMovementFields()
{
    static const QStringList fields { QStringLiteral("originalAmount"), QStringLiteral("originalCurrency"),
        QStringLiteral("exchangeRateUsed"), QStringLiteral("fxFee"), QStringLiteral("hasReminders"), QStringLiteral("ticketID"),
        QStringLiteral("ticketStoreName"), QStringLiteral("isAutomated"), QStringLiteral("linkedCashbackTransactionId"),
        QStringLiteral("generatesCashback"), QStringLiteral("importHash"), QStringLiteral("importSource"),
        QStringLiteral("importBatchID"), QStringLiteral("externalTransactionID"), QStringLiteral("rawCardName"),
        QStringLiteral("rawMerchantName"), QStringLiteral("loanAccountId") };
    return fields;
}

std::unique_ptr<WidgetStoreSnapshot> WidgetStoreSnapshot::read(const QString& filePath)
{
    std::unique_ptr<WidgetStoreSnapshot> out(new WidgetStoreSnapshot());
    try {
        SQLite::Database db(filePath.toStdString(), SQLite::OPEN_READONLY);
        // One read transaction: every table as of the same moment.
        SQLite::Transaction snapshot(db, SQLite::TransactionBehavior::DEFERRED);
        Reader reader(db, *out);
        reader.read(TransactionCategory::entityDescriptor());
        for (PersistentModel* m : reader.read(FinanceAccount::entityDescriptor()).rows)
            out->m_accounts.append(static_cast<FinanceAccount*>(m));
        for (PersistentModel* m : reader.read(VariableRecurringExpense::entityDescriptor()).rows)
            out->m_variableExpenses.append(static_cast<VariableRecurringExpense*>(m));
        for (PersistentModel* m : reader.read(FinanceTransaction::entityDescriptor(), skippedMovementFields()).rows)
            out->m_transactions.append(static_cast<FinanceTransaction*>(m));
    } catch (const std::exception& e) {
        qCWarning(lcWidget) << "the store could not be read directly:" << e.what();
        return nullptr;
    }
    return out;
}

WidgetStoreSnapshot::~WidgetStoreSnapshot()
{
    // Link targets go first: their lists let go of the records linking to them, so that
    // those have nothing left to unlink.
    for (auto& record : m_records)
        record.reset();
}

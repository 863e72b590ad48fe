/*
 * Turns SQLite's result codes into exceptions around values, statements and connections.
 * Statements borrow the connection's handle, which has to stay open until they are finalized; only
 * a database made by openForReading() owns its connection.
 */
#include "Platform/Store/SqlStatement.h"

#include <new>
#include <stdexcept>

#include <SQLiteCpp/Database.h>

#include "Platform/Store/SqliteFile.h"

namespace store {

SqlValue::SqlValue(SqlValueRef value) : m_value(sqlite3_value_dup(value.m_value), &sqlite3_value_free)
{
    if (!m_value)
        throw std::bad_alloc();
}

SqlStatement::SqlStatement(SqlDatabase& database, QByteArrayView sql) : m_statement(nullptr, &sqlite3_finalize)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(database.m_handle, sql.data(), int(sql.size()), &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        throw std::runtime_error(sqlite3_errmsg(database.m_handle));
    }
    m_statement.reset(raw);
}

LazySqlStatement::LazySqlStatement(SqlDatabase& database, QByteArray sql) : m_handle(database.m_handle), m_sql(std::move(sql)) {}

void LazySqlStatement::prepare()
{
    // Borrows the handle, so the end of this temporary closes nothing; the statement keeps no
    // reference to it.
    SqlDatabase database(m_handle);
    m_statement.emplace(database, m_sql);
}

void SqlStatement::run()
{
    // A row counts as a failure here too: anything but SQLITE_DONE throws.
    if (sqlite3_step(m_statement.get()) != SQLITE_DONE)
        throwError();
    sqlite3_reset(m_statement.get());
}

void SqlStatement::throwError() const
{
    // Reset, so that the statement holds no read of the file while the error travels.
    const std::runtime_error error(sqlite3_errmsg(sqlite3_db_handle(m_statement.get())));
    // Comes after the message is copied into the exception, since later SQLite calls may overwrite
    // that text.
    sqlite3_reset(m_statement.get());
    throw error;
}

struct SqlDatabase::Opened {
    std::unique_ptr<SQLite::Database> database;
};

SqlDatabase::SqlDatabase(sqlite3* handle) : m_handle(handle) {}

// Defaulted here, where Opened is complete, as the header only declares it.
SqlDatabase::~SqlDatabase() = default;

std::unique_ptr<SqlDatabase> SqlDatabase::openForReading(const QString& path)
{
    auto opened = std::make_unique<Opened>();
    opened->database = openSqliteFile(path, SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
    auto out = std::make_unique<SqlDatabase>(opened->database->getHandle());
    out->m_opened = std::move(opened);
    return out;
}

void SqlDatabase::execute(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_handle, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite may leave the message null, for one when memory runs out; the text is copied
        // before the buffer is freed.
        const std::string text = message ? message : sqlite3_errmsg(m_handle);
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

QString SqlDatabase::errorMessage() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_handle));
}

SqlReadTransaction::SqlReadTransaction(SqlDatabase& database) : m_database(database)
{
    // Deferred: the snapshot is taken at the first read, not here. SQLite refuses to nest
    // transactions, so this throws if one is already open on the connection.
    m_database.execute("BEGIN DEFERRED");
}

SqlReadTransaction::~SqlReadTransaction()
{
    // Ends the read; what it failed to end ends with the connection.
    try {
        m_database.execute("ROLLBACK");
    } catch (const std::exception&) {
    }
}

} // namespace store

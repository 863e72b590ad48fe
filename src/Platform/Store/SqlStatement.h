#pragma once

#include <memory>
#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <sqlite3.h>

class StoreRowReader;

// SQL run directly on a store file, for code outside the store that keeps tables of its own
// beside the records' (a derived table's keeper) or reads them in SQL (the widget's reader):
// a database, its statements and their values, so that no layer above names SQLite.
namespace store {

// A value's storage class, as SQLite reports it.
enum class SqlType { integer = SQLITE_INTEGER, real = SQLITE_FLOAT, text = SQLITE_TEXT, blob = SQLITE_BLOB, null = SQLITE_NULL };

// One value of a statement's row: valid until the statement steps again or resets.
class SqlValueRef {
public:
    Q_ALWAYS_INLINE SqlType type() const { return SqlType(sqlite3_value_type(m_value)); }
    Q_ALWAYS_INLINE qint64 integer() const { return sqlite3_value_int64(m_value); }
    Q_ALWAYS_INLINE double real() const { return sqlite3_value_double(m_value); }
    // A text's UTF-8 bytes.
    Q_ALWAYS_INLINE QByteArrayView text() const
    {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(m_value));
        return QByteArrayView(bytes, sqlite3_value_bytes(m_value));
    }
    // A blob's bytes (or a text's, as they are held).
    Q_ALWAYS_INLINE QByteArrayView blob() const
    {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(m_value));
        return QByteArrayView(bytes, sqlite3_value_bytes(m_value));
    }

private:
    friend class SqlStatement;
    friend class SqlValue;
    explicit SqlValueRef(sqlite3_value* value) : m_value(value) {}
    sqlite3_value* m_value;
};

// A copy of a value that outlives its row.
class SqlValue {
public:
    // Throws std::bad_alloc when there is no memory for it.
    explicit SqlValue(SqlValueRef value);
    SqlValueRef ref() const { return SqlValueRef(m_value.get()); }

private:
    std::unique_ptr<sqlite3_value, void (*)(sqlite3_value*)> m_value;
};

class SqlDatabase;

// A statement prepared on a database, finalized when it goes. Parameters and columns count
// as SQLite counts them: parameters from 1, columns from 0.
class SqlStatement {
public:
    SqlStatement(SqlDatabase& database, QByteArrayView sql);
    SqlStatement(SqlStatement&&) = default;
    SqlStatement& operator=(SqlStatement&&) = default;

    Q_ALWAYS_INLINE void reset() { sqlite3_reset(m_statement.get()); }
    // True when it stands on a row, false when done; otherwise resets and throws with SQLite's
    // message.
    Q_ALWAYS_INLINE bool step()
    {
        const int step = sqlite3_step(m_statement.get());
        if (step == SQLITE_ROW)
            return true;
        if (step != SQLITE_DONE)
            throwError();
        return false;
    }
    // Runs a statement that gives no row, then resets it.
    void run();

    Q_ALWAYS_INLINE void bindInteger(int index, qint64 value) { sqlite3_bind_int64(m_statement.get(), index, value); }
    Q_ALWAYS_INLINE void bindReal(int index, double value) { sqlite3_bind_double(m_statement.get(), index, value); }
    Q_ALWAYS_INLINE void bindNull(int index) { sqlite3_bind_null(m_statement.get(), index); }
    Q_ALWAYS_INLINE void bindValue(int index, SqlValueRef value) { sqlite3_bind_value(m_statement.get(), index, value.m_value); }
    // UTF-8 text, copied.
    Q_ALWAYS_INLINE void bindText(int index, QByteArrayView utf8)
    {
        sqlite3_bind_text(m_statement.get(), index, utf8.data(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    // UTF-8 text the caller keeps unchanged until the statement is reset or bound again.
    Q_ALWAYS_INLINE void bindKeptText(int index, QByteArrayView utf8)
    {
        sqlite3_bind_text(m_statement.get(), index, utf8.data(), int(utf8.size()), SQLITE_STATIC);
    }

    Q_ALWAYS_INLINE SqlType type(int column) const { return SqlType(sqlite3_column_type(m_statement.get(), column)); }
    Q_ALWAYS_INLINE qint64 integer(int column) const { return sqlite3_column_int64(m_statement.get(), column); }
    Q_ALWAYS_INLINE double real(int column) const { return sqlite3_column_double(m_statement.get(), column); }
    // A text column's UTF-8 bytes.
    Q_ALWAYS_INLINE QByteArrayView text(int column) const
    {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement.get(), column));
        return QByteArrayView(bytes, sqlite3_column_bytes(m_statement.get(), column));
    }
    Q_ALWAYS_INLINE SqlValueRef value(int column) const { return SqlValueRef(sqlite3_column_value(m_statement.get(), column)); }

private:
    friend class ::StoreRowReader;
    [[noreturn]] void throwError() const;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> m_statement;
};

// A statement prepared the first time it is used, on the connection it was made for (which
// outlives it): one that is never used costs no parse, and one used after the schema changed
// is not parsed twice. Preparing it throws as SqlStatement's constructor does.
class LazySqlStatement {
public:
    LazySqlStatement(SqlDatabase& database, QByteArray sql);
    SqlStatement& operator*()
    {
        if (!m_statement)
            prepare();
        return *m_statement;
    }
    SqlStatement* operator->() { return &**this; }

private:
    void prepare();
    sqlite3* m_handle;
    QByteArray m_sql;
    std::optional<SqlStatement> m_statement;
};

// A connection to a store file that statements are prepared on: one the store keeps open, or
// one opened here for reading.
class SqlDatabase {
public:
    // Over a connection its owner keeps open while this lives.
    explicit SqlDatabase(sqlite3* handle);
    ~SqlDatabase();
    SqlDatabase(const SqlDatabase&) = delete;
    SqlDatabase& operator=(const SqlDatabase&) = delete;
    // Opens the file for reading only, for this thread alone, as the store opens its files;
    // throws when it cannot.
    static std::unique_ptr<SqlDatabase> openForReading(const QString& path);

    SqlStatement prepare(QByteArrayView utf8) { return SqlStatement(*this, utf8); }
    SqlStatement prepare(const QByteArray& utf8) { return SqlStatement(*this, utf8); }
    SqlStatement prepare(const QString& sql) { return SqlStatement(*this, sql.toUtf8()); }
    // Runs statements that give no rows; throws with SQLite's message when one fails.
    void execute(const char* sql);
    QString errorMessage() const;

private:
    friend class SqlStatement;
    friend class LazySqlStatement;
    struct Opened;
    std::unique_ptr<Opened> m_opened;
    sqlite3* m_handle;
};

// One read transaction: every read between construction and destruction sees one state of
// the file.
class SqlReadTransaction {
public:
    explicit SqlReadTransaction(SqlDatabase& database);
    ~SqlReadTransaction();
    SqlReadTransaction(const SqlReadTransaction&) = delete;
    SqlReadTransaction& operator=(const SqlReadTransaction&) = delete;

private:
    SqlDatabase& m_database;
};

} // namespace store

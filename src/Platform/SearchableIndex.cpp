#include "Platform/SearchableIndex.h"

#include <atomic>
#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include "Platform/AppPaths.h"
#include "Platform/Log.h"
#include "Platform/Store/SqliteFile.h"

namespace {

// Every column, in the order readItem() reads them.
#define COFRELO_INDEX_COLUMNS "identifier, domain, type, title, subtitle, icon, keywords, link"

std::atomic<int> resets { 0 };

// Whether an open file is a whole database whose "items" table, when it has one, is ours.
// Throws what SQLite throws on a file that is no database.
bool isUsable(SQLite::Database& db)
{
    SQLite::Statement check(db, "PRAGMA quick_check");
    if (!check.executeStep() || check.getColumn(0).getString() != "ok")
        return false;
    SQLite::Statement table(db, "SELECT sql FROM sqlite_master WHERE name = 'items'");
    if (!table.executeStep())
        return true;
    SQLite::Statement columns(db, "SELECT group_concat(name, ', ') FROM pragma_table_info('items')");
    return QString::fromStdString(table.getColumn(0).getString()).contains(QLatin1String("fts5"), Qt::CaseInsensitive)
        && columns.executeStep() && columns.getColumn(0).getString() == COFRELO_INDEX_COLUMNS;
}

// Moves a damaged index (a file or anything else at its path) aside as "<path>.damaged",
// replacing an older one, so that a new one can be made in its place.
bool moveAside(const QString& path, const QString& reason)
{
    const QString aside = path + QStringLiteral(".damaged");
    if (QFileInfo(aside).isDir())
        QDir(aside).removeRecursively();
    else
        QFile::remove(aside);
    const bool moved = QFile::rename(path, aside) || QDir().rename(path, aside);
    QFile::remove(path + QStringLiteral("-journal"));
    ++resets;
    logLine(QStringLiteral("⚠️ Search index unreadable (") + reason
        + (moved ? QStringLiteral("): moved aside, it is built again from the store") : QStringLiteral("): it could not be moved aside")));
    return moved;
}

std::unique_ptr<SQLite::Database> createIndex(const QString& path)
{
    if (!AppPaths::makeOwnerOnlyFile(path, { QStringLiteral("-journal") }))
        return nullptr;
    auto db = openSqliteFile(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db->exec("CREATE VIRTUAL TABLE IF NOT EXISTS items USING fts5(identifier UNINDEXED, domain UNINDEXED, type UNINDEXED, "
             "title, subtitle, icon UNINDEXED, keywords, link UNINDEXED, tokenize = 'unicode61 remove_diacritics 2')");
    return db;
}

// The index, checked: one that cannot be opened or checked is moved aside and, for a write,
// made again empty. A reader finds no index where there is none yet.
std::unique_ptr<SQLite::Database> openIndex(const QString& path, bool write)
{
    const QFileInfo info(path);
    if (!write && !info.exists())
        return nullptr;
    QString damage;
    if (info.exists() && !info.isFile()) {
        damage = QStringLiteral("not a file");
    } else if (info.exists() && info.size() > 0) {
        try {
            // Read-write, so that a write cut short is rolled back rather than taken for damage.
            auto db = openSqliteFile(path, SQLite::OPEN_READWRITE);
            if (!isUsable(*db))
                damage = QStringLiteral("damaged or of another kind");
        } catch (const SQLite::Exception& e) {
            // A busy index is someone else's write, not damage.
            if (e.getErrorCode() == SQLITE_BUSY || e.getErrorCode() == SQLITE_LOCKED)
                return nullptr;
            damage = QString::fromUtf8(e.what());
        }
    }
    if (!damage.isEmpty() && !moveAside(path, damage))
        return nullptr;
    try {
        if (write || !damage.isEmpty())
            return createIndex(path);
        return openSqliteFile(path, SQLite::OPEN_READONLY);
    } catch (const SQLite::Exception&) {
        return nullptr;
    }
}

// Runs `work` in one transaction of a writable index; false when anything failed.
template<class Work>
bool writeIndex(const QString& path, Work&& work)
{
    auto db = openIndex(path, true);
    if (!db)
        return false;
    try {
        SQLite::Transaction transaction(*db);
        work(*db);
        transaction.commit();
        return true;
    } catch (const SQLite::Exception&) {
        return false;
    }
}

QString column(SQLite::Statement& query, int index)
{
    return QString::fromStdString(query.getColumn(index).getString());
}

SearchableItem readItem(SQLite::Statement& query)
{
    const QString keywords = column(query, 6);
    return { column(query, 0), column(query, 1), column(query, 2), column(query, 3), column(query, 4), column(query, 5),
        keywords.isEmpty() ? QStringList() : keywords.split(QLatin1Char('\n')), column(query, 7) };
}

// The words of a query as a full-text expression: each word a quoted prefix, all required.
// Quoting keeps operators and punctuation in the text from being read as query syntax.
QString matchExpression(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"), QRegularExpression::UseUnicodePropertiesOption);
    QStringList terms;
    for (const QString& word : text.split(separators, Qt::SkipEmptyParts))
        terms.append(QLatin1Char('"') + word + QStringLiteral("\"*"));
    return terms.join(QLatin1Char(' '));
}

} // namespace

SearchableIndex::SearchableIndex(QString path)
    : m_path(std::move(path))
{
}

QString SearchableIndex::defaultPath()
{
    return AppPaths::appGroupContainer() + QStringLiteral("/SearchIndex.sqlite");
}

int SearchableIndex::resetCount()
{
    return resets;
}

QByteArray SearchableIndex::identity() const
{
    struct stat info {};
    if (::stat(QFile::encodeName(m_path).constData(), &info) != 0)
        return {};
    return QByteArray::number(qulonglong(info.st_dev)) + ':' + QByteArray::number(qulonglong(info.st_ino));
}

bool SearchableIndex::repairIfDamaged()
{
    const int before = resets;
    openIndex(m_path, false);
    return resets != before;
}

SearchableIndex SearchableIndex::defaultIndex()
{
    return SearchableIndex(defaultPath());
}

bool SearchableIndex::indexItems(const QList<SearchableItem>& items)
{
    return writeIndex(m_path, [&](SQLite::Database& db) {
        SQLite::Statement remove(db, "DELETE FROM items WHERE identifier = ? AND type = ?");
        SQLite::Statement insert(db, "INSERT INTO items (" COFRELO_INDEX_COLUMNS ") VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        for (const SearchableItem& item : items) {
            remove.bind(1, item.uniqueIdentifier.toStdString());
            remove.bind(2, item.entityType.toStdString());
            remove.exec();
            remove.reset();
            const QString values[] = { item.uniqueIdentifier, item.domainIdentifier, item.entityType, item.title, item.subtitle,
                item.iconName, item.keywords.join(QLatin1Char('\n')), item.link };
            for (int i = 0; i < 8; ++i)
                insert.bind(i + 1, values[i].toStdString());
            insert.exec();
            insert.reset();
        }
    });
}

bool SearchableIndex::deleteItems(const QStringList& uniqueIdentifiers, const QString& entityType)
{
    return writeIndex(m_path, [&](SQLite::Database& db) {
        SQLite::Statement remove(db, "DELETE FROM items WHERE identifier = ? AND type = ?");
        for (const QString& id : uniqueIdentifiers) {
            remove.bind(1, id.toStdString());
            remove.bind(2, entityType.toStdString());
            remove.exec();
            remove.reset();
        }
    });
}

bool SearchableIndex::deleteItems(const QStringList& domainIdentifiers)
{
    return writeIndex(m_path, [&](SQLite::Database& db) {
        SQLite::Statement remove(db, "DELETE FROM items WHERE domain = ?");
        for (const QString& domain : domainIdentifiers) {
            remove.bind(1, domain.toStdString());
            remove.exec();
            remove.reset();
        }
    });
}

bool SearchableIndex::deleteAllItems()
{
    return writeIndex(m_path, [](SQLite::Database& db) { db.exec("DELETE FROM items"); });
}

QList<SearchableItem> SearchableIndex::search(const QString& text, int limit) const
{
    QList<SearchableItem> out;
    const QString expression = matchExpression(text);
    if (expression.isEmpty() || limit <= 0)
        return out;
    auto db = openIndex(m_path, false);
    if (!db)
        return out;
    try {
        SQLite::Statement query(*db, "SELECT " COFRELO_INDEX_COLUMNS " FROM items WHERE items MATCH ? ORDER BY rank LIMIT ?");
        query.bind(1, expression.toStdString());
        query.bind(2, limit);
        while (query.executeStep())
            out.append(readItem(query));
    } catch (const SQLite::Exception&) {
        out.clear();
    }
    return out;
}

QList<SearchableItem> SearchableIndex::allItems() const
{
    QList<SearchableItem> out;
    auto db = openIndex(m_path, false);
    if (!db)
        return out;
    try {
        SQLite::Statement query(*db, "SELECT " COFRELO_INDEX_COLUMNS " FROM items ORDER BY rowid");
        while (query.executeStep())
            out.append(readItem(query));
    } catch (const SQLite::Exception&) {
        out.clear();
    }
    return out;
}

#undef COFRELO_INDEX_COLUMNS

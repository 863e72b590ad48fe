#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One entry of the system search: an app entity (its identifier and type) or an item of a
// domain, with what the result shows and the link that opens it.
struct SearchableItem {
    QString uniqueIdentifier;
    QString domainIdentifier;
    QString entityType;
    QString title;
    QString subtitle;
    QString iconName;
    QStringList keywords;
    QString link;
    bool operator==(const SearchableItem&) const = default;
};

// The system search index: an SQLite full-text file in the app-group container, shared by
// the app and the intent host (which searches it). Every call opens the file, does its work
// in one transaction and closes it; false (and nothing changed) when the file cannot be
// opened or written. An index that cannot be opened or checked (no database, another table
// of that name, cut short, a folder) is moved aside as "<path>.damaged", logged and made
// again empty; whoever holds the store then indexes it again (repairIfDamaged, resetCount).
class SearchableIndex {
public:
    // The index of the app-group container.
    static SearchableIndex defaultIndex();
    explicit SearchableIndex(QString path);
    static QString defaultPath();
    QString path() const { return m_path; }

    // Adds the items, replacing those with the same identifier and type.
    bool indexItems(const QList<SearchableItem>& items);
    bool deleteItems(const QStringList& uniqueIdentifiers, const QString& entityType);
    bool deleteItems(const QStringList& domainIdentifiers);
    bool deleteAllItems();

    // Items whose title, subtitle or keywords hold every word of `text` (a word matches the
    // start of an indexed word; case and accents are ignored), best matches first.
    QList<SearchableItem> search(const QString& text, int limit = 20) const;
    // Every item, in the order indexed.
    QList<SearchableItem> allItems() const;

    // Checks the index now; true when it was damaged and has been made again empty.
    bool repairIfDamaged();
    // How many damaged indexes this process has moved aside.
    static int resetCount();
    // The file's identity (its device and inode), empty when there is none: an index another
    // process reset or deleted and made again has another.
    QByteArray identity() const;

private:
    QString m_path;
};

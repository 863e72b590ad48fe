#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include "Platform/Date.h"
#include "Views/Assistant/AIChatListView/ChatSortOption.h"

class AIChatMessage;
class AIChatSession;
class ModelContext;

// The stored conversations that match the search, newest first by the chosen order, as the
// chat list's rows. It refetches when the store posts a change of conversations or messages;
// a new query or order only filters and sorts again. Message texts are kept folded per
// message between refetches, and each conversation's latest activity is worked out once per
// refetch.
class ChatSessionListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The chat list's rows come from its view-model.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int storedCount READ storedCount NOTIFY storedCountChanged)
public:
    enum Role { SessionIdRole = Qt::UserRole + 1, TitleRole, ExcerptRole, ExcerptIconRole, DateLineRole };

    ChatSessionListModel(ModelContext* context, ChatSortOption sort, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Rows shown; every stored conversation.
    int count() const { return int(m_rows.size()); }
    int storedCount() const { return int(m_entries.size()); }
    // The trimmed search text.
    QString query() const { return m_query; }
    void setQuery(const QString& query);
    ChatSortOption sortOption() const { return m_sort; }
    void setSort(ChatSortOption sort);

    // The rows' conversations in order.
    QList<AIChatSession*> sessions() const;
    AIChatSession* sessionAt(int row) const;
    // Any stored conversation, shown or not.
    AIChatSession* storedSession(const QUuid& id) const;
    // The row's excerpt: of its first message that matches the query; empty without one.
    QString excerptAt(int row) const;
    // "Creado: " or "Último: " and the order's date, abbreviated with a short time.
    QString dateLineAt(int row) const;

    Q_INVOKABLE void refetch();

signals:
    void countChanged();
    void storedCountChanged();

private:
    struct FoldedText {
        QString text;
        QString folded;
    };
    struct Message {
        AIChatMessage* record = nullptr;
        // Shares the cache's text.
        QString folded;
    };
    struct Entry {
        AIChatSession* session = nullptr;
        QUuid id;
        Date createdAt;
        Date lastModified;
        QString foldedTitle;
        // Not system messages, in the conversation's own order.
        QList<Message> messages;
    };
    struct Row {
        qsizetype entry = 0;
        // Index into the entry's messages of the first match; -1 without one.
        qsizetype match = -1;
    };

    void apply();

    QPointer<ModelContext> m_context;
    QString m_query;
    ChatSortOption m_sort = ChatSortOption::lastModified;
    // Keyed by record; the text it was folded from tells a stale entry.
    QHash<const AIChatMessage*, FoldedText> m_folded;
    QList<Entry> m_entries;
    QList<Row> m_rows;
};

/*
 * Works in two layers: m_entries holds every stored conversation with its folded texts, and m_rows
 * holds positions in m_entries, filtered and sorted. refetch() rebuilds the first layer and calls
 * apply() for the second, while setQuery() and setSort() need only apply(). A row is read by going
 * through m_rows into m_entries, so a replaced entry list has to be followed by apply() before
 * rows are read again.
 */
#include "Views/Assistant/AIChatListView/ChatSessionListModel.h"

#include <algorithm>

#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Assistant/AIChatListView/ChatListSearch.h"

ChatSessionListModel::ChatSessionListModel(ModelContext* context, ChatSortOption sort, QObject* parent)
    : QAbstractListModel(parent)
    , m_context(context)
    , m_sort(sort)
{
    // A null context connects nothing, and refetch() then leaves the list empty.
    if (m_context)
        connect(m_context, &ModelContext::objectsDidChange, this, [this](const QStringList& names) {
            // Messages count as well as conversations, since a new or changed message can move
            // lastModified, the first match and its excerpt.
            if (names.contains(QStringLiteral("AIChatSession")) || names.contains(QStringLiteral("AIChatMessage")))
                refetch();
        });
    refetch();
}

int ChatSessionListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ChatSessionListModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= count())
        return {};
    const Entry& entry = m_entries.at(m_rows.at(row).entry);
    switch (role) {
    case SessionIdRole: return entry.id.toString(QUuid::WithoutBraces).toUpper();
    case TitleRole: return entry.session->title.get();
    case ExcerptRole: return excerptAt(row);
    case ExcerptIconRole: {
        const qsizetype match = m_rows.at(row).match;
        // The row has no match when the query is empty or was found in the title alone;
        // excerptAt() is empty in the same cases.
        if (match < 0)
            return QString();
        return entry.messages.at(match).record->isUser ? QStringLiteral("person.fill") : QStringLiteral("sparkles");
    }
    case DateLineRole: return dateLineAt(row);
    default: return {};
    }
}

QHash<int, QByteArray> ChatSessionListModel::roleNames() const
{
    return { { SessionIdRole, "sessionId" }, { TitleRole, "title" }, { ExcerptRole, "excerpt" },
        { ExcerptIconRole, "excerptIcon" }, { DateLineRole, "dateLine" } };
}

void ChatSessionListModel::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    // Kept unfolded because the excerpt is cut from the text as written; apply() folds its own
    // copy for the comparison.
    m_query = query;
    apply();
}

void ChatSessionListModel::setSort(ChatSortOption sort)
{
    if (sort == m_sort)
        return;
    // The reset in apply() also makes views read the date line again, which changes its label and
    // date with the order.
    m_sort = sort;
    apply();
}

QList<AIChatSession*> ChatSessionListModel::sessions() const
{
    QList<AIChatSession*> out;
    out.reserve(m_rows.size());
    for (const Row& row : m_rows)
        out.append(m_entries.at(row.entry).session);
    return out;
}

AIChatSession* ChatSessionListModel::sessionAt(int row) const
{
    return row >= 0 && row < count() ? m_entries.at(m_rows.at(row).entry).session : nullptr;
}

AIChatSession* ChatSessionListModel::storedSession(const QUuid& id) const
{
    for (const Entry& entry : m_entries)
        if (entry.id == id)
            return entry.session;
    return nullptr;
}

QString ChatSessionListModel::excerptAt(int row) const
{
    if (row < 0 || row >= count() || m_rows.at(row).match < 0)
        return {};
    const Entry& entry = m_entries.at(m_rows.at(row).entry);
    return ChatListSearch::matchingSnippet(entry.messages.at(m_rows.at(row).match).record->text, m_query);
}

QString ChatSessionListModel::dateLineAt(int row) const
{
    if (row < 0 || row >= count())
        return {};
    const Entry& entry = m_entries.at(m_rows.at(row).entry);
    const bool created = m_sort == ChatSortOption::createdAt;
    return (created ? loc("Creado: ") : loc("Último: "))
        + formattedCapitalizedMonth(created ? entry.createdAt : entry.lastModified, DateTextStyle::Abbreviated,
            TimeTextStyle::Shortened);
}

void ChatSessionListModel::refetch()
{
    // Taken before m_entries is replaced, so that the signal at the end fires only for a real
    // change in number.
    const int storedBefore = storedCount();
    QHash<const AIChatMessage*, FoldedText> folded;
    QList<Entry> entries;
    if (m_context) {
        const QList<AIChatSession*> stored = m_context->fetch<AIChatSession>();
        entries.reserve(stored.size());
        for (AIChatSession* session : stored) {
            // lastModified starts as the conversation's updatedAt, and the messages below can only
            // raise it.
            Entry entry { session, session->id, session->createdAt, session->updatedAt, ChatListSearch::folded(session->title), {} };
            const QList<AIChatMessage*> messages = session->safeMessages();
            entry.messages.reserve(messages.size());
            for (AIChatMessage* message : messages) {
                // Stands before the system check, so system messages count as activity though they
                // are not searched. With updatedAt at 10:00 and a system message at 10:05,
                // lastModified is 10:05.
                entry.lastModified = std::max(entry.lastModified, message->date.get());
                if (message->isSystem)
                    continue;
                // Moves the folded text from the old cache to the new one. A record without an
                // entry, or whose text has changed, is folded again; what nobody takes goes away
                // with the old cache, so removed messages do not pile up.
                FoldedText text = m_folded.take(message);
                if (text.folded.isNull() || text.text != message->text.get())
                    text = { message->text, ChatListSearch::folded(message->text) };
                entry.messages.append({ message, text.folded });
                folded.insert(message, std::move(text));
            }
            entries.append(std::move(entry));
        }
    }
    m_folded = std::move(folded);
    m_entries = std::move(entries);
    apply();
    if (storedCount() != storedBefore)
        emit storedCountChanged();
}

void ChatSessionListModel::apply()
{
    const int before = count();
    beginResetModel();
    QList<Row> rows;
    rows.reserve(m_entries.size());
    const QString query = ChatListSearch::folded(m_query);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries.at(i);
        // Without a query each conversation is listed, with no match and so no excerpt.
        if (query.isEmpty()) {
            rows.append({ i, -1 });
            continue;
        }
        qsizetype match = -1;
        // Stops at the first hit: with hits in messages 2 and 5, match is 2.
        for (qsizetype m = 0; m < entry.messages.size() && match < 0; ++m)
            if (entry.messages.at(m).folded.contains(query))
                match = m;
        // A hit in the title alone still lists the conversation, with match left at -1.
        if (match >= 0 || entry.foldedTitle.contains(query))
            rows.append({ i, match });
    }
    const bool created = m_sort == ChatSortOption::createdAt;
    // Greater dates come first. The sort is stable, so conversations with equal dates keep the
    // order the store gave them.
    std::stable_sort(rows.begin(), rows.end(), [this, created](const Row& a, const Row& b) {
        const Entry& x = m_entries.at(a.entry);
        const Entry& y = m_entries.at(b.entry);
        return created ? x.createdAt > y.createdAt : x.lastModified > y.lastModified;
    });
    m_rows = std::move(rows);
    endResetModel();
    if (count() != before)
        emit countChanged();
}

#include "moc_ChatSessionListModel.cpp"

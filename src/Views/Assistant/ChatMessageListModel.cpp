/*
 * Serves the conversation rows to QML and tells the views the smallest change that setRows can
 * prove. QML reaches a row through the names in roleNames, and data turns the matching role into
 * one field of the Row. setRows is the one writer here: it compares message ids to choose between
 * updating in place, appending and resetting.
 */
#include "Views/Assistant/ChatMessageListModel.h"

QVariant ChatMessageListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case MessageIdRole:
        return row.messageId;
    case KindRole:
        return row.kind;
    case TextRole:
        return row.text;
    case RichTextRole:
        return row.richText;
    case SegmentsRole:
        return row.segments;
    case ReferencesRole:
        return row.references;
    case CopyTextRole:
        return row.copyText;
    case ErrorTitleRole:
        return row.errorTitle;
    case ErrorSymbolRole:
        return row.errorSymbol;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChatMessageListModel::roleNames() const
{
    return {
        { MessageIdRole, "messageId" },
        { KindRole, "kind" },
        { TextRole, "text" },
        { RichTextRole, "richText" },
        { SegmentsRole, "segments" },
        { ReferencesRole, "references" },
        { CopyTextRole, "copyText" },
        { ErrorTitleRole, "errorTitle" },
        { ErrorSymbolRole, "errorSymbol" },
    };
}

void ChatMessageListModel::setRows(const QList<Row>& rows)
{
    const auto sameIds = [](const QList<Row>& a, const QList<Row>& b, qsizetype n) {
        for (qsizetype i = 0; i < n; ++i)
            if (a.at(i).messageId != b.at(i).messageId)
                return false;
        return true;
    };
    const qsizetype old = m_rows.size();
    // The size test comes first so that sameIds never reads past the end of the new list. Old ids
    // a, b and new ids a, b, c take this branch; a, c or just a reset the list. An empty model
    // passes with n = 0, so its first rows arrive as an insertion.
    if (rows.size() >= old && sameIds(m_rows, rows, old)) {
        for (qsizetype i = 0; i < old; ++i) {
            if (m_rows.at(i) == rows.at(i))
                continue;
            m_rows[i] = rows.at(i);
            // No roles are named, which tells views that the whole row may have changed.
            emit dataChanged(index(int(i)), index(int(i)));
        }
        if (rows.size() > old) {
            // Both bounds are inclusive: growing from 3 rows to 5 announces 3 to 4. The
            // announcement must come before the append.
            beginInsertRows({}, int(old), int(rows.size() - 1));
            m_rows.append(rows.mid(old));
            endInsertRows();
            emit countChanged();
        }
        return;
    }
    beginResetModel();
    m_rows = rows;
    endResetModel();
    // A reset to the same number of rows leaves count as it was, so it isn't signalled.
    if (m_rows.size() != old)
        emit countChanged();
}

#include "moc_ChatMessageListModel.cpp"

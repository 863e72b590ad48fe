/*
 * Keeps the lines under review as values in a flat list model and copies parsed records into them.
 * Title, type and id are served from the stored line, while the card and its amount text are
 * computed by the sheet's callback on each read and not cached. So a change in anything the
 * callback looks at has to be followed by refreshCards(), or the views go on showing old cards.
 */
#include "Views/Review/TicketPreviewView/TicketLinesModel.h"

#include "Models/FinanceAccount.h"
#include "Models/ParsedTicketResult.h"
#include "Models/TransactionCategory.h"

ReceiptLine ReceiptLine::from(const ParsedDocumentLine& parsed)
{
    ReceiptLine line;
    line.id = parsed.id;
    line.title = parsed.title;
    line.amount = parsed.amount;
    line.date = parsed.date;
    line.type = parsed.type;
    line.categoryName = parsed.categoryName;
    line.linkedAccountName = parsed.linkedAccountName;
    // A pick is kept as its record's id; with nothing selected the id is null.
    line.categoryId = parsed.selectedCategory ? parsed.selectedCategory->id : QUuid();
    line.linkedAccountId = parsed.selectedLinkedAccount ? parsed.selectedLinkedAccount->id : QUuid();
    return line;
}

ReceiptLine ReceiptLine::from(const ParsedTransaction& parsed)
{
    // The cast selects the base-line overload. Passing `parsed` as it is would match this same
    // overload and recurse without end.
    ReceiptLine line = from(static_cast<const ParsedDocumentLine&>(parsed));
    line.isFixed = parsed.isFixed;
    line.installments = parsed.installments;
    return line;
}

TicketLinesModel::TicketLinesModel(Describe describe, QObject* parent)
    : QAbstractListModel(parent)
    , m_describe(std::move(describe))
{
}

int TicketLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant TicketLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const ReceiptLine& line = m_lines.at(index.row());
    switch (role) {
    case LineIdRole:
        return line.id.toString(QUuid::WithoutBraces).toUpper();
    case TitleRole:
        return line.title;
    case TypeRole:
        return line.type.rawValue();
    case AmountTextRole:
    // The amount text is taken out of the same map as the card, so the two roles agree.
    case CardRole: {
        const QVariantMap card = m_describe(line);
        return role == CardRole ? QVariant(card) : card.value(QStringLiteral("amountText"));
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> TicketLinesModel::roleNames() const
{
    return { { LineIdRole, "lineId" }, { TitleRole, "title" }, { AmountTextRole, "amountText" }, { TypeRole, "typeRaw" },
        { CardRole, "card" } };
}

void TicketLinesModel::setLines(const QList<ReceiptLine>& lines)
{
    beginResetModel();
    m_lines = lines;
    endResetModel();
}

int TicketLinesModel::rowOf(const QUuid& id) const
{
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines.at(i).id == id)
            return i;
    return -1;
}

void TicketLinesModel::replace(int row, const ReceiptLine& line)
{
    if (row < 0 || row >= m_lines.size())
        return;
    m_lines[row] = line;
    // No role list is given, so views read every role of the row again.
    emit dataChanged(index(row), index(row));
}

void TicketLinesModel::append(const ReceiptLine& line)
{
    const int row = int(m_lines.size());
    beginInsertRows({}, row, row);
    m_lines.append(line);
    endInsertRows();
}

bool TicketLinesModel::removeId(const QUuid& id)
{
    bool removed = false;
    // Runs from the last row up, so a removal doesn't shift the rows still to be checked. With
    // matches at rows 1 and 3, removing 3 first leaves 1 in place.
    for (int row = int(m_lines.size()) - 1; row >= 0; --row) {
        if (m_lines.at(row).id != id)
            continue;
        beginRemoveRows({}, row, row);
        m_lines.removeAt(row);
        endRemoveRows();
        removed = true;
    }
    return removed;
}

void TicketLinesModel::refreshCards()
{
    // With no rows the last index would be row -1, which is not valid.
    if (!m_lines.isEmpty())
        emit dataChanged(index(0), index(int(m_lines.size()) - 1), { AmountTextRole, CardRole });
}

#include "moc_TicketLinesModel.cpp"

/*
 * Brings a stored row list in line with a new one through row removals, insertions, moves and data
 * changes instead of a model reset, so a view can keep its delegates for the ids that stay. The
 * other methods only read that list, and ids reach QML as upper-case text without braces.
 */
#include "Views/Review/PendingWalletReviews/PendingPurchasesModel.h"

#include <algorithm>

int PendingPurchasesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PendingPurchasesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    if (role == PurchaseIdRole)
        return row.id.toString(QUuid::WithoutBraces).toUpper();
    if (role == CardRole)
        return row.card;
    return {};
}

int PendingPurchasesModel::rowOf(const QUuid& id) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).id == id)
            return int(i);
    return -1;
}

QHash<int, QByteArray> PendingPurchasesModel::roleNames() const
{
    return { { PurchaseIdRole, "purchaseId" }, { CardRole, "card" } };
}

void PendingPurchasesModel::setRows(const QList<Row>& rows)
{
    // Rows whose id left the list go first, then new ids are inserted where they belong.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        // Going from the last row down keeps the indexes still to be visited valid after a
        // removal.
        const QUuid id = m_rows.at(i).id;
        const bool kept = std::any_of(rows.cbegin(), rows.cend(), [&id](const Row& r) { return r.id == id; });
        if (!kept) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }
    for (int i = 0; i < rows.size(); ++i) {
        const Row& wanted = rows.at(i);
        int at = -1;
        // Rows before i already match the new list, so a match can only move up: with A, B, C
        // stored and C, A, B wanted, C moves from 2 to 0 and the rest already fit.
        for (int j = i; j < m_rows.size(); ++j) {
            if (m_rows.at(j).id == wanted.id) {
                at = j;
                break;
            }
        }
        if (at < 0) {
            beginInsertRows({}, i, i);
            m_rows.insert(i, wanted);
            endInsertRows();
            continue;
        }
        if (at != i) {
            beginMoveRows({}, at, at, {}, i);
            m_rows.move(at, i);
            endMoveRows();
        }
        if (m_rows.at(i).card != wanted.card) {
            m_rows[i].card = wanted.card;
            emit dataChanged(index(i), index(i), { CardRole });
        }
    }
}

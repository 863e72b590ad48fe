/*
 * Holds nothing but a row count: setCount raises negative values to 0, announces the rows gained
 * or lost and then emits countChanged, while data answers with the row number itself.
 */
#include "Views/WalletCards/WalletCardSlots.h"

#include <algorithm>

void WalletCardSlots::setCount(int count)
{
    count = std::max(count, 0);
    if (count == m_count)
        return;
    if (count > m_count) {
        // Both ends are inclusive: growing from 2 to 5 inserts rows 2 to 4. m_count has to change
        // between the begin and end calls.
        beginInsertRows({}, m_count, count - 1);
        m_count = count;
        endInsertRows();
    } else {
        beginRemoveRows({}, count, m_count - 1);
        m_count = count;
        endRemoveRows();
    }
    emit countChanged();
}

QVariant WalletCardSlots::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_count)
        return {};
    return index.row();
}

QHash<int, QByteArray> WalletCardSlots::roleNames() const
{
    return { { Qt::DisplayRole, QByteArrayLiteral("display") } };
}

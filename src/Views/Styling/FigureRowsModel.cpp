/*
 * Stores rows as maps and serves them to views through numbered roles. Both setters end with
 * m_rows equal to the given rows and emit countChanged only if the size differs; the keyed one
 * falls back to the full reset when it can't match the rows in order.
 */
#include "Views/Styling/FigureRowsModel.h"

FigureRowsModel::FigureRowsModel(const QByteArrayList& roles, QObject* parent)
    : QAbstractListModel(parent)
    , m_roles(roles)
{
}

void FigureRowsModel::setRows(const QList<QVariantMap>& rows)
{
    const bool sizeChanged = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = rows;
    endResetModel();
    if (sizeChanged)
        emit countChanged();
}

void FigureRowsModel::setRowsKeyed(const QList<QVariantMap>& rows, const QString& key)
{
    // Where each new row stands among the old ones; the old rows must keep their order.
    QList<qsizetype> kept;
    qsizetype from = 0;
    for (const QVariantMap& row : rows) {
        const QVariant id = row.value(key);
        // The search never goes back: old keys A, B, C, D and new A, C keep indexes 0 and 2, while
        // C, A or a repeated A runs off the end and resets. Nothing has been modified by then.
        while (from < m_rows.size() && m_rows[from].value(key) != id)
            ++from;
        if (from == m_rows.size()) {
            setRows(rows);
            return;
        }
        kept.append(from++);
    }
    const qsizetype oldCount = m_rows.size();
    // Going from the end keeps the lower indexes in kept valid while rows are removed.
    for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
        if (kept.contains(i))
            continue;
        beginRemoveRows({}, int(i), int(i));
        m_rows.removeAt(i);
        endRemoveRows();
    }
    // Both lists now have equal length and matching keys, so they can be compared by position.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (m_rows[i] == rows[i])
            continue;
        m_rows[i] = rows[i];
        emit dataChanged(index(int(i)), index(int(i)));
    }
    if (m_rows.size() != oldCount)
        emit countChanged();
}

QVariantList FigureRowsModel::column(const QString& key) const
{
    QVariantList out;
    for (const QVariantMap& row : m_rows)
        out.append(row.value(key));
    return out;
}

int FigureRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FigureRowsModel::data(const QModelIndex& index, int role) const
{
    // Undoes the numbering of roleNames, where the first role is Qt::UserRole + 1.
    const int key = role - Qt::UserRole - 1;
    if (!index.isValid() || index.row() >= m_rows.size() || key < 0 || key >= m_roles.size())
        return {};
    return m_rows[index.row()].value(QString::fromLatin1(m_roles[key]));
}

QHash<int, QByteArray> FigureRowsModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + 1 + i, m_roles[i]);
    return names;
}

#include "moc_FigureRowsModel.cpp"

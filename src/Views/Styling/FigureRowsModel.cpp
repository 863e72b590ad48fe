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

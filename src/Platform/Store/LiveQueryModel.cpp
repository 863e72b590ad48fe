#include "Platform/Store/LiveQueryModel.h"

LiveQueryModel::LiveQueryModel(ModelContext* context, const EntityDescriptor& entity, QObject* parent)
    : QAbstractListModel(parent)
    , m_context(context)
{
    m_dependencies.insert(entity.name);
    if (context) {
        connect(context, &ModelContext::objectsDidChange, this, [this](const QStringList& names) {
            for (const QString& name : names) {
                if (m_dependencies.contains(name)) {
                    refetch();
                    return;
                }
            }
        });
    }
}

int LiveQueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant LiveQueryModel::data(const QModelIndex& index, int role) const
{
    const int roleIndex = role - Qt::UserRole - 1;
    if (!index.isValid() || index.row() >= m_records.size() || roleIndex < 0 || roleIndex >= m_roles.size())
        return {};
    return m_roles.at(roleIndex).value(*m_records.at(index.row()));
}

QHash<int, QByteArray> LiveQueryModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + 1 + i, m_roles.at(i).name);
    return names;
}

void LiveQueryModel::addRoleBase(Role role)
{
    beginResetModel();
    m_roles.append(std::move(role));
    endResetModel();
}

void LiveQueryModel::refetch()
{
    const int before = count();
    beginResetModel();
    m_records = performFetch();
    endResetModel();
    if (count() != before)
        emit countChanged();
}

#include "moc_LiveQueryModel.cpp"

#pragma once

#include <functional>

#include <QAbstractListModel>
#include <QPointer>
#include <QSet>

#include "Platform/Store/FetchDescriptor.h"
#include "Platform/Store/ModelContext.h"

// A list model over a fetch that refetches when its context reports a change of its record
// type (or of a type it depends on, for example the target of a shown link).
class LiveQueryModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    struct Role {
        QByteArray name;
        std::function<QVariant(const PersistentModel&)> value;
    };

    LiveQueryModel(ModelContext* context, const EntityDescriptor& entity, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_records.size()); }
    PersistentModel* recordAt(int row) const { return row >= 0 && row < m_records.size() ? m_records.at(row) : nullptr; }
    void addRoleBase(Role role);
    // Also refetch when these record types change.
    void addDependency(const QString& entityName) { m_dependencies.insert(entityName); }

    Q_INVOKABLE void refetch();

signals:
    void countChanged();

protected:
    virtual QList<PersistentModel*> performFetch() = 0;
    ModelContext* context() const { return m_context; }

private:
    QPointer<ModelContext> m_context;
    QSet<QString> m_dependencies;
    QList<Role> m_roles;
    QList<PersistentModel*> m_records;
};

template<class T>
class LiveQuery : public LiveQueryModel {
public:
    LiveQuery(ModelContext* context, FetchDescriptor<T> descriptor = {}, QObject* parent = nullptr)
        : LiveQueryModel(context, T::entityDescriptor(), parent)
        , m_descriptor(std::move(descriptor))
    {
        for (const auto& link : T::entityDescriptor().links)
            addDependency(link->target().name);
        refetch();
    }

    void addRole(const QByteArray& name, std::function<QVariant(const T&)> value)
    {
        addRoleBase({ name, [value](const PersistentModel& m) { return value(static_cast<const T&>(m)); } });
    }
    void setDescriptor(FetchDescriptor<T> descriptor)
    {
        m_descriptor = std::move(descriptor);
        refetch();
    }
    T* at(int row) const { return static_cast<T*>(recordAt(row)); }

protected:
    QList<PersistentModel*> performFetch() override
    {
        QList<PersistentModel*> out;
        if (!context())
            return out;
        for (T* record : context()->fetch(m_descriptor))
            out.append(record);
        return out;
    }

private:
    FetchDescriptor<T> m_descriptor;
};

#pragma once

#include <functional>

#include <QAbstractListModel>
#include <QPointer>
#include <QSet>

#include "Platform/Store/FetchDescriptor.h"
#include "Platform/Store/ModelContext.h"

// A list model over a fetch that refetches when its context reports a change of its record
// type (or of a type it depends on, for example the target of a shown link). A refetch is
// applied row by row: records that left are removed, records that came are inserted, records
// whose place in the sort order changed are moved, and rows whose shown values changed report
// only those roles. Views keep the delegates of rows that stayed. A refetch that would move
// more rows than it keeps in place (a new sort order) resets the model instead.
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
    // Roles are set up before a view attaches; adding one resets the model.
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
    QVariantList valuesOf(const PersistentModel& record) const;
    void removeLeftRows(const QSet<PersistentModel*>& kept);
    void moveKeptRows(const QList<PersistentModel*>& target, const QSet<qsizetype>& staying);
    void insertNewRows(const QList<PersistentModel*>& fetched, const QList<QVariantList>& values);

    QPointer<ModelContext> m_context;
    QSet<QString> m_dependencies;
    QList<Role> m_roles;
    // Records are owned by the context and live as long as it does, so a pointer is the
    // record's identity. The shown values are kept per row to tell which rows changed.
    QList<PersistentModel*> m_records;
    QList<QVariantList> m_values;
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

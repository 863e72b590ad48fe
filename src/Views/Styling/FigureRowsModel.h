#pragma once

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Rows of figures for a QML list: each row a map whose keys are the role names given at
// construction. Replacing the rows resets the model.
class FigureRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit FigureRowsModel(const QByteArrayList& roles, QObject* parent = nullptr);

    void setRows(const QList<QVariantMap>& rows);
    // Replaces the rows keeping each row's delegate by the value under `key`: when the new rows
    // are the old ones in the same order with some left out, those are removed and the rest
    // updated in place; any other change resets the model.
    void setRowsKeyed(const QList<QVariantMap>& rows, const QString& key);
    const QList<QVariantMap>& rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    // The rows' values under one key, in order.
    Q_INVOKABLE QVariantList column(const QString& key) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QByteArrayList m_roles;
    QList<QVariantMap> m_rows;
};

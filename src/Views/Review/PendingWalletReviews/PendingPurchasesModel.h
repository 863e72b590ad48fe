#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QUuid>
#include <QVariantMap>

// The pending purchases' cards, keyed by the purchase's id: a refresh with the same ids in the
// same order changes rows in place (a field being typed in keeps its focus); other changes
// insert and remove rows by id.
class PendingPurchasesModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { PurchaseIdRole = Qt::UserRole + 1, CardRole };
    struct Row {
        QUuid id;
        QVariantMap card;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row>& rows() const { return m_rows; }
    // The row of the purchase, or -1.
    int rowOf(const QUuid& id) const;
    void setRows(const QList<Row>& rows);

private:
    QList<Row> m_rows;
};

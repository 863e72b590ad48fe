#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The cards the stack has built, as rows 0..count-1 for its Repeater: rows are added and
// removed at the end, so a change of count builds or drops only those cards, never all.
class WalletCardSlots : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    int count() const { return m_count; }
    void setCount(int count);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_count; }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    int m_count = 0;
};

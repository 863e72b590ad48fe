#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Services/Import/Models/FieldMapping.h"
#include "Services/Import/Models/ImportTable.h"

// The first rows of a kind's table as the current mapping reads them: one column per
// assigned field (required fields first, then in the kind's field order), each value
// checked against its field's kind.
class ImportDataPreviewModel : public QAbstractTableModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Given by the column page.")
    // One entry per column: label, source, width.
    Q_PROPERTY(QVariantList columns READ columnsList NOTIFY columnsChanged)
    Q_PROPERTY(double totalWidth READ totalWidth NOTIFY columnsChanged)
    Q_PROPERTY(bool hasColumns READ hasColumns NOTIFY columnsChanged)
    Q_PROPERTY(int previewRowCount READ previewRowCount NOTIFY counterTextChanged)
    Q_PROPERTY(QString counterText READ counterText NOTIFY counterTextChanged)
public:
    static constexpr int maxPreviewRows = 5;
    enum Role { ValueRole = Qt::UserRole + 1, EmptyRole, InvalidRole, StripedRole };

    explicit ImportDataPreviewModel(QObject* parent = nullptr);

    void setTable(const ImportTable& table, const QList<FieldMapping>& mappings, ImportEntityType entityType);

    // The assigned mappings in the order the columns are shown.
    const QList<FieldMapping>& activeMappings() const { return m_active; }
    static double columnWidth(const FieldMapping& mapping);
    static bool validateValue(const QString& value, std::optional<ImportableField> field);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QVariantList columnsList() const;
    double totalWidth() const;
    bool hasColumns() const { return !m_active.isEmpty(); }
    int previewRowCount() const { return int(m_rows.size()); }
    QString counterText() const;
    // The cell's text as shown ("—" for an empty one).
    Q_INVOKABLE QString cellText(int row, int column) const;
    Q_INVOKABLE double widthOf(int column) const;

signals:
    void columnsChanged();
    void counterTextChanged();

private:
    QString value(int row, int column) const;

    ImportRows m_rows;
    int m_totalRows = 0;
    QList<FieldMapping> m_active;
    ImportEntityType m_entityType;
};

#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The rows of the conversation list: one per shown message, already laid out for QML
// (form, rich text, segments, references, copy text).
class ChatMessageListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Rows come from the chat screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        MessageIdRole = Qt::UserRole + 1,
        KindRole, // "user", "error" or "reply"
        TextRole,
        RichTextRole, // a user bubble's text
        SegmentsRole,
        ReferencesRole,
        CopyTextRole,
        ErrorTitleRole,
        ErrorSymbolRole,
    };

    struct Row {
        QString messageId;
        QString kind;
        QString text;
        QString richText;
        QVariantList segments;
        QVariantList references;
        QString copyText;
        QString errorTitle;
        QString errorSymbol;
        bool operator==(const Row&) const = default;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    const QList<Row>& rows() const { return m_rows; }
    // Replaces the rows: rows added at the end are inserted, changed rows updated in place,
    // any other change resets the list.
    void setRows(const QList<Row>& rows);

signals:
    void countChanged();

private:
    QList<Row> m_rows;
};

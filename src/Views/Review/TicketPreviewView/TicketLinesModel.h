#pragma once

#include <functional>
#include <optional>

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QUuid>
#include <QVariantMap>

#include "Models/StoredEnumerations.h"
#include "Platform/Date.h"

struct ParsedDocumentLine;
struct ParsedTransaction;

// One line of the receipt or statement under review. The picks are record ids, fetched again when used.
struct ReceiptLine {
    QUuid id;
    QString title;
    double amount = 0;
    Date date;
    TransactionType type = TransactionType::expense;
    std::optional<QString> categoryName;
    std::optional<QString> linkedAccountName;
    bool isFixed = false;
    int installments = 1;
    QUuid categoryId;
    QUuid linkedAccountId;

    static ReceiptLine from(const ParsedDocumentLine& parsed);
    static ReceiptLine from(const ParsedTransaction& parsed);
};

// The receipt's lines in receipt order, keyed by id. Each row also carries what its card
// shows, worked out by the sheet (`describe`) from the line and the sheet's choices.
class TicketLinesModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { LineIdRole = Qt::UserRole + 1, TitleRole, AmountTextRole, TypeRole, CardRole };
    using Describe = std::function<QVariantMap(const ReceiptLine&)>;

    explicit TicketLinesModel(Describe describe, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<ReceiptLine>& lines() const { return m_lines; }
    void setLines(const QList<ReceiptLine>& lines);
    // The row of a line id, or -1.
    int rowOf(const QUuid& id) const;
    void replace(int row, const ReceiptLine& line);
    void append(const ReceiptLine& line);
    // Removes every line with this id; false when there was none.
    bool removeId(const QUuid& id);
    // Every row's card again (the sheet's choices changed).
    void refreshCards();

private:
    Describe m_describe;
    QList<ReceiptLine> m_lines;
};

#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariantList>

#include "Platform/Date.h"
#include "Views/Finance/TransactionGroups.h"

// What the list's empty texts depend on besides the sections.
struct MovementListContext {
    // Cash basis with a credit card as the active account: "no payments" wording.
    bool cashBasisOnCreditCard = false;
    Date selectedMonth;
};

// The day sections of the home screen's movements list as flat rows for a QML ListView: a
// header row per day, then one row per movement or receipt group, or one notice row for an
// empty day. Rows hand their occurrences back to the list's actions.
class MovementListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY listChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY listChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY listChanged)
public:
    enum class RowKind { header, single, ticket, emptyDay };
    enum Role {
        KindRole = Qt::UserRole + 1,
        SectionIdRole,
        TitleRole,
        SubtitleRole,
        AmountTextRole,
        TypeRole,
        IsTodayRole,
        OccurrenceIdRole,
        IsVariableEstimateRole,
        IsPendingRole,
        CanDeleteRole,
        DeleteLabelRole,
        ItemCountRole,
        ItemsTextRole,
    };

    explicit MovementListModel(QObject* parent = nullptr);

    void setList(const QList<DailyTransactionGroup>& groups, const MovementListContext& context);
    const QList<DailyTransactionGroup>& groups() const { return m_groups; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_groups.isEmpty(); }
    // "No hay movimientos previstos para este mes." or, on a credit card under the cash basis,
    // "Sin pagos registrados en <month>".
    QString emptyMessage() const;
    // The notice of today's section when it has no movements.
    QString emptyDayMessage() const;

    // The type filter menu: { text, value, checked } for "Todos" and the three types, worded
    // by the accounting basis ("Caja" / "Devengado"); value "" stands for all types.
    Q_INVOKABLE static QVariantList filterChoices(const QString& basis, const QString& selectedFilter);

    // Whether a tap on the row opens something: a receipt group, a card statement payment, or a
    // movement with a stored record behind it that is not an estimate. An occurrence without a
    // stored movement has no detail to show.
    Q_INVOKABLE bool hasDetail(int row) const;

    RowKind kindAt(int row) const;
    // The movement of a single row; null for other rows.
    const VirtualTransaction* occurrenceAt(int row) const;
    // The receipt group of a ticket row; null for other rows.
    const TransactionGroupItem::Ticket* ticketAt(int row) const;

signals:
    void listChanged();

private:
    struct Row {
        RowKind kind;
        int group;
        int item;
    };
    QString creditCardNotice() const;

    QList<DailyTransactionGroup> m_groups;
    QList<Row> m_rows;
    MovementListContext m_context;
};

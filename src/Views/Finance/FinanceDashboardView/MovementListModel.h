#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QSet>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>

#include "Platform/Date.h"
#include "Views/Finance/TransactionGroups.h"

// What the list's rows depend on besides the sections.
struct MovementListContext {
    // Cash basis with a credit card as the active account: "no payments" wording.
    bool cashBasisOnCreditCard = false;
    Date selectedMonth;
    // The start of today (statement payments before it are overdue).
    Date todayStart;
    QString baseCurrencyCode;
    // The receipts whose cards are expanded.
    QSet<QUuid> expandedTickets;
};

// The day sections of the home screen's movements list as flat rows for a QML ListView: a
// header row per day (holding the notice of an empty day), then one row per movement or
// receipt group. Each row carries what it shows, computed once per list change by
// MovementRowPresenter, under an id that stays the same while the row shows the same thing:
// a rebuild that changes nothing replaces no row, and one that changes only texts updates
// those rows in place.
class MovementListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY listChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY listChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY listChanged)
public:
    enum class RowKind { header, single, ticket };
    enum Role {
        KindRole = Qt::UserRole + 1,
        RowIdRole,
        SectionIdRole,
        TitleRole,
        AmountTextRole,
        TypeRole,
        IsTodayRole,
        OccurrenceIdRole,
        ItemCountRole,
        // The presented row: a day header, a movement row or a receipt card (see MovementRowPresenter).
        ViewRole,
        // The row's context menu: { action, text, symbol, destructive } entries.
        MenuRole,
    };

    explicit MovementListModel(QObject* parent = nullptr);

    void setList(const QList<DailyTransactionGroup>& groups, const MovementListContext& context);
    const QList<DailyTransactionGroup>& groups() const { return m_groups; }
    const MovementListContext& context() const { return m_context; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_groups.isEmpty(); }
    // "No hay movimientos previstos para este mes." or, on a credit card under the cash basis,
    // "Sin pagos registrados en <month>".
    QString emptyMessage() const;

    // The type filter menu: { text, value, checked } for "Todos" and the three types, worded
    // by the accounting basis ("Caja" / "Devengado"); value "" stands for all types.
    Q_INVOKABLE static QVariantList filterChoices(const QString& basis, const QString& selectedFilter);

    RowKind kindAt(int row) const;
    QString rowIdAt(int row) const;
    // The row showing `id`, or -1.
    int rowOf(const QString& id) const;
    // The movement of a single row; null for other rows.
    const VirtualTransaction* occurrenceAt(int row) const;
    // The receipt group of a ticket row; null for other rows.
    const TransactionGroupItem::Ticket* ticketAt(int row) const;
    // Rows replaced or updated by the last setList (for tests and benchmarks).
    int lastChangedRows() const { return m_lastChangedRows; }

signals:
    void listChanged();

private:
    struct Row {
        RowKind kind;
        int group;
        int item;
        QString id;
        QVariantMap view;
        QVariantList menu;
    };

    QList<DailyTransactionGroup> m_groups;
    QList<Row> m_rows;
    MovementListContext m_context;
    int m_lastChangedRows = 0;
};

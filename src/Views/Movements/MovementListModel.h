#pragma once

#include <array>
#include <optional>
#include <variant>

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QSet>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Platform/Date.h"
#include "Views/Movements/MovementRowPresenter.h"
#include "Views/Movements/TransactionGroups.h"

// What the list's rows depend on besides the sections.
struct MovementListContext {
    // Cash basis with a credit card as the active account: "no payments" wording.
    bool cashBasisOnCreditCard = false;
    Date selectedMonth;
    // The start of today (statement payments before it are overdue).
    Date todayStart;
    QString baseCurrencyCode;
    const FinanceManager* engine = nullptr;
    // The receipts whose cards are expanded.
    QSet<QUuid> expandedTickets;
};

// The day sections of the home screen's movements list as flat rows for a QML ListView: a
// header row per day (holding the notice of an empty day), then one row per movement or
// receipt group. A row works out what it shows (MovementRowPresenter) when a view first reads
// it, and from then on once per list change, under an id that stays the same while the row
// shows the same thing: a rebuild that changes nothing replaces no row, and one that changes
// only texts updates those rows in place. Rows no view has read cost only their ids.
class MovementListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by MovementListController.")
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
    // Rows replaced, or read rows updated, by the last setList (for tests and benchmarks).
    int lastChangedRows() const { return m_lastChangedRows; }

signals:
    void listChanged();

private:
    // What a row shows; its view map is built from it when first read.
    struct Presented {
        std::variant<MovementRowPresenter::DayHeader, MovementRowPresenter::MovementRow, MovementRowPresenter::ReceiptCard> shown;
        MovementRowPresenter::MenuKind menu = MovementRowPresenter::MenuKind::none;
        std::optional<QVariantMap> view;
    };
    struct Row {
        RowKind kind;
        int group;
        int item;
        QString id;
        // Worked out when a view first reads the row, and compared on every rebuild from then on.
        mutable std::optional<Presented> presented;
    };
    // The texts every row of a kind shares, built again when the language moves.
    struct SharedTexts {
        std::array<QVariantList, MovementRowPresenter::menuKindCount> menus;
        MovementRowPresenter::ReceiptCardTexts receiptCard;
    };
    static SharedTexts sharedTexts();
    // Whether `fresh` shows something else than `kept` did under the previous texts.
    static bool showsOtherThan(const Presented& fresh, const Presented& kept, const SharedTexts& texts, const SharedTexts& keptTexts);
    Presented present(const Row& row) const;
    const Presented& presentedOf(const Row& row) const;
    const QVariantMap& viewOf(const Row& row) const;

    QList<DailyTransactionGroup> m_groups;
    QList<Row> m_rows;
    SharedTexts m_texts;
    // The language m_texts are written in.
    QString m_textsLanguage;
    QString m_emptyNotice;
    MovementListContext m_context;
    int m_lastChangedRows = 0;
    // How many rows have been presented.
    mutable int m_readRows = 0;
};

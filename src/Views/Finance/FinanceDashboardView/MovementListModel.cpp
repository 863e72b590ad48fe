/*
 * Flattens day groups into one list of rows and decides whether the views must be reset or only
 * told about changed rows. setList() builds a complete fresh list, compares its ids in order with
 * the held ones, then either swaps everything or copies the differences into the held rows. Rows
 * store positions into m_groups instead of records, so the groups and the rows must always come
 * from the same setList() call. data() and the lookup methods follow those positions.
 */
#include "Views/Finance/FinanceDashboardView/MovementListModel.h"

#include "Managers/LocalizationManager.h"
#include "Platform/Text.h"
#include "Views/Finance/FinanceDashboardView/MovementRowPresenter.h"

namespace {

// Derived from the day's date alone, so a header keeps its id when its balance or notice changes.
QString dayId(const DailyTransactionGroup& group)
{
    return QStringLiteral("day-") + Text::shortestDouble(group.date.timeIntervalSince1970());
}

} // namespace

MovementListModel::MovementListModel(QObject* parent) : QAbstractListModel(parent) { }

// A day with two movements yields three rows: the header (item -1), then items 0 and 1.
// Presentation happens here, up front, so data() only reads stored maps.
void MovementListModel::setList(const QList<DailyTransactionGroup>& groups, const MovementListContext& context)
{
    namespace P = MovementRowPresenter;
    const P::Context rowContext { context.todayStart, context.baseCurrencyCode };
    // Depends on the context but not on the day, so one text serves every header.
    const QString emptyNotice = P::emptyDayNotice(context.cashBasisOnCreditCard, context.selectedMonth);

    QList<Row> rows;
    for (int g = 0; g < groups.size(); ++g) {
        const DailyTransactionGroup& group = groups.at(g);
        const QString day = dayId(group);
        // The header is added before the empty check, so a day without items still gets its one
        // row.
        rows.append({ RowKind::header, g, -1, day, P::dayHeader(group, emptyNotice, rowContext).toVariant(), {} });
        if (group.isEmpty)
            continue;
        for (int i = 0; i < group.groupedItems.size(); ++i) {
            const TransactionGroupItem& item = group.groupedItems.at(i);
            if (item.isTicket()) {
                const auto& ticket = item.ticketValue();
                // Expansion enters the card's view but not the row id, so opening or closing a
                // receipt updates that row in place instead of resetting the list.
                const bool expanded = context.expandedTickets.contains(ticket.ticketID);
                // The day suffix keeps ids distinct if the same receipt id turns up under two
                // days.
                rows.append({ RowKind::ticket, g, i, item.id() + u'-' + day,
                    P::receiptCard(ticket, expanded, rowContext).toVariant(), P::toVariant(P::receiptCardMenu()) });
            } else {
                const VirtualTransaction& occurrence = item.transaction();
                rows.append({ RowKind::single, g, i, QStringLiteral("movement-") + occurrence.id,
                    P::movementRow(occurrence, rowContext).toVariant(), P::toVariant(P::menuFor(occurrence)) });
            }
        }
    }

    // The size test must come first, because this form of std::equal reads as many held rows as
    // there are fresh ones. Only ids and their order count: a movement that changes day lands
    // after another header, which fails the comparison and leads to a reset.
    const bool sameRows = rows.size() == m_rows.size()
        && std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(), [](const Row& a, const Row& b) { return a.id == b.id; });
    // Compared before m_context and m_groups are overwritten below. The basis and the month matter
    // because emptyMessage() is worded from them, even when no row differs.
    const bool emptinessChanged = groups.isEmpty() != m_groups.isEmpty() || context.cashBasisOnCreditCard != m_context.cashBasisOnCreditCard
        || context.selectedMonth != m_context.selectedMonth;
    m_context = context;
    if (!sameRows) {
        // Groups and rows change together between the begin and end calls, so no view reads new
        // groups through old positions.
        beginResetModel();
        m_groups = groups;
        m_rows = std::move(rows);
        endResetModel();
        // Reads m_rows because the local list has been moved from.
        m_lastChangedRows = int(m_rows.size());
        emit listChanged();
        return;
    }
    // Same rows: keep them, refresh their records and update only what they show differently.
    m_groups = groups;
    m_lastChangedRows = 0;
    for (int r = 0; r < rows.size(); ++r) {
        Row& kept = m_rows[r];
        const Row& fresh = rows.at(r);
        kept.group = fresh.group;
        kept.item = fresh.item;
        if (kept.view == fresh.view && kept.menu == fresh.menu)
            continue;
        kept.view = fresh.view;
        kept.menu = fresh.menu;
        ++m_lastChangedRows;
        // No role list is passed, which tells views to reread all roles of the row.
        emit dataChanged(index(r), index(r));
    }
    // With unchanged rows the count is the same, but the empty text may need rereading.
    if (emptinessChanged)
        emit listChanged();
}

// A flat list: a valid parent is a row, and rows have no children.
int MovementListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

// An out-of-range row also answers header, so callers that must tell the two apart have to check
// the range themselves.
MovementListModel::RowKind MovementListModel::kindAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).kind : RowKind::header;
}

QString MovementListModel::rowIdAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).id : QString();
}

int MovementListModel::rowOf(const QString& id) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).id == id)
            return row;
    }
    return -1;
}

// The pointer leads into m_groups and must not be kept past the next setList(), which replaces the
// groups.
const VirtualTransaction* MovementListModel::occurrenceAt(int row) const
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).kind != RowKind::single)
        return nullptr;
    const Row& r = m_rows.at(row);
    return &m_groups.at(r.group).groupedItems.at(r.item).transaction();
}

const TransactionGroupItem::Ticket* MovementListModel::ticketAt(int row) const
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).kind != RowKind::ticket)
        return nullptr;
    const Row& r = m_rows.at(row);
    return &m_groups.at(r.group).groupedItems.at(r.item).ticketValue();
}

// Only the income and expense wording depends on the basis; a basis that does not parse to accrual
// gets the cash wording.
QVariantList MovementListModel::filterChoices(const QString& basis, const QString& selectedFilter)
{
    const bool accrual = AccountingBasis::fromRawValue(basis) == AccountingBasis::accrual;
    const QList<QPair<QString, QString>> choices {
        { loc("Todos"), QString() },
        { accrual ? loc("Ingresos") : loc("Entradas de dinero"), TransactionType(TransactionType::income).rawValue() },
        { accrual ? loc("Gastos") : loc("Salidas de dinero"), TransactionType(TransactionType::expense).rawValue() },
        { loc("Transferencias"), TransactionType(TransactionType::transfer).rawValue() },
    };
    QVariantList out;
    for (const auto& [text, value] : choices)
        out.append(QVariantMap { { QStringLiteral("text"), text }, { QStringLiteral("value"), value },
            { QStringLiteral("checked"), value == selectedFilter } });
    return out;
}

QString MovementListModel::emptyMessage() const
{
    return m_context.cashBasisOnCreditCard ? MovementRowPresenter::emptyDayNotice(true, m_context.selectedMonth)
                                           : loc("No hay movimientos previstos para este mes.");
}

// Roles that every kind of row can answer come first; the rest are split between headers and item
// rows.
QVariant MovementListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    const DailyTransactionGroup& group = m_groups.at(row.group);
    switch (role) {
    case KindRole:
        switch (row.kind) {
        case RowKind::header: return QStringLiteral("header");
        case RowKind::single: return QStringLiteral("single");
        case RowKind::ticket: return QStringLiteral("ticket");
        }
        return {};
    case RowIdRole: return row.id;
    case SectionIdRole: return group.id();
    case IsTodayRole: return group.isToday;
    case ViewRole: return row.view;
    case MenuRole: return row.menu;
    default: break;
    }

    // Headers must return here: their item is -1, which would be an invalid position in the
    // groupedItems lookup below.
    if (row.kind == RowKind::header) {
        if (role == TitleRole)
            return row.view.value(QStringLiteral("dateText"));
        if (role == AmountTextRole)
            return row.view.value(QStringLiteral("balanceText"));
        return {};
    }
    const TransactionGroupItem& item = group.groupedItems.at(row.item);
    switch (role) {
    case TitleRole:
        return item.isTicket() ? item.ticketValue().storeName : item.transaction().title;
    case AmountTextRole:
        return row.view.value(QStringLiteral("amountText"));
    case TypeRole:
        // A receipt group reports no type, so delegates get an undefined value for it.
        return item.isTicket() ? QVariant() : QVariant(item.transaction().type.rawValue());
    case OccurrenceIdRole:
        return item.id();
    case ItemCountRole:
        return int(item.transactionCount());
    default:
        return {};
    }
}

// Delegates reach the roles by these names, so a rename here has to be matched in QML.
QHash<int, QByteArray> MovementListModel::roleNames() const
{
    return {
        { KindRole, "kind" },
        { RowIdRole, "rowId" },
        { SectionIdRole, "sectionId" },
        { TitleRole, "title" },
        { AmountTextRole, "amountText" },
        { TypeRole, "movementType" },
        { IsTodayRole, "isToday" },
        { OccurrenceIdRole, "occurrenceId" },
        { ItemCountRole, "itemCount" },
        { ViewRole, "view" },
        { MenuRole, "menu" },
    };
}

#include "moc_MovementListModel.cpp"

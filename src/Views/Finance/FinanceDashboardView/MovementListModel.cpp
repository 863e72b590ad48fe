#include "Views/Finance/FinanceDashboardView/MovementListModel.h"

#include "Managers/Currency.h"
#include "Managers/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Text.h"
#include "Views/Finance/DashboardFormatters.h"
#include "Views/Finance/FinanceDashboardView/MovementList.h"

namespace {

QString currencyOf(const VirtualTransaction& occurrence)
{
    const FinanceTransaction* record = occurrence.originalTransaction;
    if (record && record->account.get())
        return record->account->currencyCode;
    return {};
}

QString signedAmount(double amount, TransactionType type, const QString& currency)
{
    const QString text = Currency::format(amount, currency);
    if (type == TransactionType::income)
        return QStringLiteral("+") + text;
    if (type == TransactionType::expense)
        return QStringLiteral("-") + text;
    return text;
}

QString dayTitle(const DailyTransactionGroup& group)
{
    if (group.isToday)
        return loc("Hoy");
    return capitalizingFirstLetterOfMonths(DashboardFormatters::format(DashboardFormatters::Kind::dayFullMonth, group.date));
}

} // namespace

MovementListModel::MovementListModel(QObject* parent) : QAbstractListModel(parent) { }

void MovementListModel::setList(const QList<DailyTransactionGroup>& groups, const MovementListContext& context)
{
    beginResetModel();
    m_groups = groups;
    m_context = context;
    m_rows.clear();
    for (int g = 0; g < m_groups.size(); ++g) {
        const DailyTransactionGroup& group = m_groups.at(g);
        m_rows.append({ RowKind::header, g, -1 });
        if (group.isEmpty) {
            m_rows.append({ RowKind::emptyDay, g, -1 });
            continue;
        }
        for (int i = 0; i < group.groupedItems.size(); ++i)
            m_rows.append({ group.groupedItems.at(i).isTicket() ? RowKind::ticket : RowKind::single, g, i });
    }
    endResetModel();
    emit listChanged();
}

int MovementListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

MovementListModel::RowKind MovementListModel::kindAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).kind : RowKind::header;
}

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

bool MovementListModel::hasDetail(int row) const
{
    if (row >= 0 && row < m_rows.size() && kindAt(row) == RowKind::ticket)
        return true;
    const VirtualTransaction* occurrence = occurrenceAt(row);
    if (!occurrence)
        return false;
    return MovementList::isConsolidatedPayment(*occurrence) || (occurrence->originalTransaction && !occurrence->isVariableEstimate);
}

QString MovementListModel::creditCardNotice() const
{
    const QString month = Text::lowercased(DashboardFormatters::format(DashboardFormatters::Kind::fullMonthOnly, m_context.selectedMonth));
    return loc("Sin pagos registrados en %@").replace(QLatin1String("%@"), month);
}

QString MovementListModel::emptyMessage() const
{
    return m_context.cashBasisOnCreditCard ? creditCardNotice() : loc("No hay movimientos previstos para este mes.");
}

QString MovementListModel::emptyDayMessage() const
{
    return m_context.cashBasisOnCreditCard ? creditCardNotice() : loc("Sin movimientos el día de hoy");
}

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
        case RowKind::emptyDay: return QStringLiteral("emptyDay");
        }
        return {};
    case SectionIdRole:
        return group.id();
    case IsTodayRole:
        return group.isToday;
    default:
        break;
    }

    if (row.kind == RowKind::header) {
        if (role == TitleRole)
            return dayTitle(group);
        if (role == AmountTextRole)
            return Currency::format(group.dayBalance);
        return {};
    }
    if (row.kind == RowKind::emptyDay)
        return role == TitleRole ? QVariant(emptyDayMessage()) : QVariant();

    const TransactionGroupItem& item = group.groupedItems.at(row.item);
    if (row.kind == RowKind::ticket) {
        const auto& ticket = item.ticketValue();
        switch (role) {
        case TitleRole: return ticket.storeName;
        case ItemCountRole: return int(ticket.transactions.size());
        case OccurrenceIdRole: return item.id();
        case CanDeleteRole: return true;
        case DeleteLabelRole: return loc("Eliminar ticket completo");
        case ItemsTextRole: {
            QStringList lines;
            for (const VirtualTransaction& t : ticket.transactions)
                lines.append(t.title + QStringLiteral(" · ") + signedAmount(t.amount, t.type, currencyOf(t)));
            return lines.join(QLatin1Char('\n'));
        }
        case AmountTextRole: {
            double total = 0;
            for (const VirtualTransaction& t : ticket.transactions)
                total += t.type == TransactionType::income ? t.amount : (t.type == TransactionType::expense ? -t.amount : 0);
            return Currency::format(total, ticket.transactions.isEmpty() ? QString() : currencyOf(ticket.transactions.first()));
        }
        default: return {};
        }
    }

    const VirtualTransaction& occurrence = item.transaction();
    switch (role) {
    case TitleRole: return occurrence.title;
    case SubtitleRole:
        return capitalizingFirstLetterOfMonths(DashboardFormatters::format(DashboardFormatters::Kind::dayMonth, occurrence.date));
    case AmountTextRole: return signedAmount(occurrence.amount, occurrence.type, currencyOf(occurrence));
    case TypeRole: return occurrence.type.rawValue();
    case OccurrenceIdRole: return occurrence.id;
    case IsVariableEstimateRole: return occurrence.isVariableEstimate;
    case IsPendingRole: return occurrence.isPendingConfirmation;
    case CanDeleteRole: return !MovementList::isConsolidatedPayment(occurrence);
    case DeleteLabelRole: return occurrence.isVariableEstimate ? loc("Ocultar este mes") : loc("Eliminar");
    default: return {};
    }
}

QHash<int, QByteArray> MovementListModel::roleNames() const
{
    return {
        { KindRole, "kind" },
        { SectionIdRole, "sectionId" },
        { TitleRole, "title" },
        { SubtitleRole, "subtitle" },
        { AmountTextRole, "amountText" },
        { TypeRole, "movementType" },
        { IsTodayRole, "isToday" },
        { OccurrenceIdRole, "occurrenceId" },
        { IsVariableEstimateRole, "isVariableEstimate" },
        { IsPendingRole, "isPending" },
        { CanDeleteRole, "canDelete" },
        { DeleteLabelRole, "deleteLabel" },
        { ItemCountRole, "itemCount" },
        { ItemsTextRole, "itemsText" },
    };
}

#include "moc_MovementListModel.cpp"

/*
 * Flattens day groups into rows and tells the views as little as possible when a new list arrives:
 * nothing, updates to single rows, one removed and one inserted run, or a reset. setList matches
 * the rows by id, moves over what kept rows had worked out, then compares only rows that have been
 * read. data() reaches a row's content through presentedOf and viewOf, which build it on first use
 * and keep it in the row's mutable field. Rows hold indexes into m_groups, so both lists have to
 * change together, and m_readRows has to equal the number of rows with a presented value.
 */
#include "Views/Movements/MovementListModel.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "Language/LocalizationManager.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"
#include "Views/Movements/MovementRowPresenter.h"

namespace {

// The id rests on the date alone, so a day keeps its header row when its entries, balance or
// wording change.
QString dayId(const DailyTransactionGroup& group)
{
    return QStringLiteral("day-") + Text::shortestDouble(group.date.timeIntervalSince1970());
}

} // namespace

MovementListModel::MovementListModel(QObject* parent) : QAbstractListModel(parent) {}

// Indexed by the numeric value of MenuKind, so the kinds have to run from 0 to menuKindCount - 1
// without gaps.
MovementListModel::SharedTexts MovementListModel::sharedTexts()
{
    namespace P = MovementRowPresenter;
    SharedTexts texts;
    for (int kind = 0; kind < P::menuKindCount; ++kind)
        texts.menus[size_t(kind)] = P::toVariant(P::menu(P::MenuKind(kind)));
    texts.receiptCard = P::receiptCardTexts();
    return texts;
}

bool MovementListModel::showsOtherThan(const Presented& fresh, const Presented& kept, const SharedTexts& texts, const SharedTexts& keptTexts)
{
    namespace P = MovementRowPresenter;
    // The menu is compared by kind and by its texts: after a language change the kind is the same
    // but the entries read differently.
    if (fresh.menu != kept.menu || texts.menus[size_t(fresh.menu)] != keptTexts.menus[size_t(kept.menu)])
        return true;
    // Has to come before the std::get below, which throws when the two rows hold different
    // alternatives.
    if (fresh.shown.index() != kept.shown.index())
        return true;
    if (const auto* card = std::get_if<P::ReceiptCard>(&fresh.shown)) {
        const auto& keptCard = std::get<P::ReceiptCard>(kept.shown);
        // The item menu counts even for a collapsed card, because the card's view map carries it
        // either way. The "en tarjeta" text counts only for cards that show it.
        return !card->showsSameAs(keptCard) || texts.receiptCard.itemMenu != keptTexts.receiptCard.itemMenu
            || (card->showsOnCard && texts.receiptCard.onCardText != keptTexts.receiptCard.onCardText);
    }
    return fresh.shown != kept.shown;
}

// Reads m_groups, m_context and m_emptyNotice, so setList assigns all three before it compares
// rows. The result has no view map yet; viewOf adds it on demand.
MovementListModel::Presented MovementListModel::present(const Row& row) const
{
    namespace P = MovementRowPresenter;
    const P::Context rowContext { m_context.todayStart, m_context.baseCurrencyCode, m_context.engine };
    const DailyTransactionGroup& group = m_groups.at(row.group);
    switch (row.kind) {
    case RowKind::header: return { P::dayHeader(group, m_emptyNotice, rowContext), P::MenuKind::none, {} };
    case RowKind::ticket: {
        const auto& ticket = group.groupedItems.at(row.item).ticketValue();
        // Expansion comes from the context and is not part of the row id, so opening a card
        // updates its row in place instead of replacing it.
        return { P::receiptCard(ticket, m_context.expandedTickets.contains(ticket.ticketID), rowContext), P::MenuKind::receiptCard, {} };
    }
    case RowKind::single: {
        const VirtualTransaction& occurrence = group.groupedItems.at(row.item).transaction();
        return { P::movementRow(occurrence, rowContext), P::menuKindFor(occurrence), {} };
    }
    }
    return {};
}

// The only place that fills an empty presented value and so the only one that raises m_readRows.
// Filling it elsewhere without counting would let setList end its comparison too early.
const MovementListModel::Presented& MovementListModel::presentedOf(const Row& row) const
{
    if (!row.presented) {
        row.presented = present(row);
        ++m_readRows;
    }
    return *row.presented;
}

// Works in three steps: match ids against the kept rows, signal the run of rows that differs, then
// refresh the read rows that stay. The context is replaced before any signal goes out, since views
// may read rows in reply.
void MovementListModel::setList(const QList<DailyTransactionGroup>& groups, const MovementListContext& context)
{
    // The rows of the list, each with its id: a header per day, then the day's receipts and
    // movements. While every id matches the kept row at its place, no row is built.
    static const QString movementPrefix = QStringLiteral("movement-");
    QList<Row> rows;
    bool sameRows = true;
    qsizetype at = 0;
    // Counts a match, or builds the row once a mismatch has been met. Ids are made only for rows
    // that are built, so an unchanged list allocates no new row ids for movements and tickets.
    const auto add = [&](RowKind kind, int g, int i, const auto& makeId, auto matches) {
        if (sameRows && at < m_rows.size() && m_rows.at(at).kind == kind && matches(m_rows.at(at).id)) {
            ++at;
            return;
        }
        // First mismatch: the matched rows are copied and building starts. With kept rows A B C
        // and new rows A B D, `at` is 2 when D fails, so A and B are copied and D is appended.
        // Their group and item indexes still hold, because the same headers and entries led up to
        // them. The presented values stay behind until keep() moves them.
        if (sameRows) {
            sameRows = false;
            rows.reserve(m_rows.size());
            for (qsizetype r = 0; r < at; ++r)
                rows.append({ m_rows.at(r).kind, m_rows.at(r).group, m_rows.at(r).item, m_rows.at(r).id, {} });
        }
        rows.append({ kind, g, i, makeId(), {} });
    };
    for (int g = 0; g < groups.size(); ++g) {
        const DailyTransactionGroup& group = groups.at(g);
        // A day whose entries are the kept day's own (a patched list shares them) has its rows.
        if (sameRows && at < m_rows.size() && m_rows.at(at).kind == RowKind::header) {
            const DailyTransactionGroup& kept = m_groups.at(m_rows.at(at).group);
            const qsizetype dayRows = 1 + (group.isEmpty ? 0 : group.groupedItems.size());
            // Equal data pointers and sizes mean both lists share one buffer, so no entry needs
            // comparing. Two empty lists could have equal pointers without sharing anything, hence
            // the check for entries. A day with 4 entries takes 5 rows, so `at` moves from 10 to
            // 15.
            if (kept.date == group.date && kept.isEmpty == group.isEmpty && !group.groupedItems.isEmpty()
                && kept.groupedItems.constData() == group.groupedItems.constData() && kept.groupedItems.size() == group.groupedItems.size()
                && at + dayRows <= m_rows.size()) {
                at += dayRows;
                continue;
            }
        }
        const QString day = dayId(group);
        // A header has no entry, so its item is -1 and must not be used as an index.
        add(RowKind::header, g, -1, [&] { return day; }, [&](const QString& id) { return id == day; });
        if (group.isEmpty)
            continue;
        for (int i = 0; i < group.groupedItems.size(); ++i) {
            const TransactionGroupItem& item = group.groupedItems.at(i);
            if (item.isTicket()) {
                const QString ticket = item.id();
                // The day is part of the id, so one ticket id under two dates gives two distinct
                // rows. The match checks length, start, dash and end in place rather than joining
                // the strings.
                add(RowKind::ticket, g, i, [&] { return ticket + u'-' + day; }, [&](const QString& id) {
                    return id.size() == ticket.size() + 1 + day.size() && id.startsWith(ticket) && id.at(ticket.size()) == u'-'
                                                                                                             && id.endsWith(day);
                });
            } else {
                const QString& movement = item.transaction().id;
                // No day in this id: a movement that keeps its own id also keeps its row id under
                // another date.
                add(RowKind::single, g, i, [&] { return movementPrefix + movement; }, [&](const QString& id) {
                    return id.size() == movementPrefix.size() + movement.size() && id.startsWith(movementPrefix)
                                                                                                                   && QStringView(id).sliced(movementPrefix.size()) == movement;
                });
            }
        }
    }
    // Rows left over at the end: the new rows are the kept ones' first rows.
    if (sameRows && at != m_rows.size()) {
        // `rows` is still empty here, since every new row matched. With 5 kept rows and 3 new
        // ones, the first 3 are copied so that the comparison below finds 2 rows to remove.
        sameRows = false;
        for (qsizetype r = 0; r < at; ++r)
            rows.append({ m_rows.at(r).kind, m_rows.at(r).group, m_rows.at(r).item, m_rows.at(r).id, {} });
    }
    // The menus' and receipt cards' texts move with the language only.
    const QString language = TextLookup::installed()->languageOnThisThread();
    SharedTexts texts = language == m_textsLanguage ? m_texts : sharedTexts();
    m_textsLanguage = language;

    // Worked out before m_context and m_groups are overwritten. These are the inputs of isEmpty
    // and emptyMessage: with no days before and after, a new month leaves the rows the same but
    // still has to be announced.
    const bool emptinessChanged = groups.isEmpty() != m_groups.isEmpty() || context.cashBasisOnCreditCard != m_context.cashBasisOnCreditCard
        || context.selectedMonth != m_context.selectedMonth;
    m_context = context;
    m_emptyNotice = MovementRowPresenter::emptyDayNotice(context.cashBasisOnCreditCard, context.selectedMonth);
    SharedTexts keptTexts;
    int placed = 0;
    if (!sameRows) {
        // The rows that differ lie between a first and a last run of kept rows: only they are
        // removed and inserted (a view keeps its other rows and where it stands), unless
        // nothing or too little is kept.
        const qsizetype before = m_rows.size();
        const qsizetype after = rows.size();
        const auto same = [&](qsizetype kept, qsizetype fresh) { return m_rows.at(kept).kind == rows.at(fresh).kind && m_rows.at(kept).id == rows.at(fresh).id; };
        qsizetype head = 0;
        while (head < before && head < after && same(head, head))
            ++head;
        qsizetype tail = 0;
        // The tail may only use rows the head has left over, so the two runs never overlap. Kept A
        // B C against new A B X C gives head 2 and tail 1: X alone is inserted.
        while (tail < before - head && tail < after - head && same(before - 1 - tail, after - 1 - tail))
            ++tail;
        // Resets when less than half of the longer list is kept. With 10 kept and 12 new rows, 5
        // matches reset (10 < 12) while 6 do not (12 < 12 is false). A first fill matches nothing
        // and so resets too.
        if (2 * (head + tail) < std::max(before, after)) {
            beginResetModel();
            m_groups = groups;
            m_rows = std::move(rows);
            m_texts = std::move(texts);
            // The new rows carry no presented values, so the count starts again from zero.
            m_readRows = 0;
            endResetModel();
            m_lastChangedRows = int(m_rows.size());
            emit listChanged();
            return;
        }
        // Counted afresh from the rows that stay, as read rows in the removed run no longer count.
        m_readRows = 0;
        const auto keep = [&](qsizetype kept, qsizetype fresh) {
            rows[fresh].presented = std::move(m_rows[kept].presented);
            m_readRows += rows[fresh].presented ? 1 : 0;
        };
        for (qsizetype r = 0; r < head; ++r)
            keep(r, r);
        for (qsizetype r = 0; r < tail; ++r)
            keep(before - 1 - r, after - 1 - r);
        // The last row passed to beginRemoveRows is inclusive: with 10 rows, head 4 and tail 3,
        // rows 4 to 6 go.
        if (before - tail > head) {
            beginRemoveRows(QModelIndex(), int(head), int(before - tail - 1));
            m_rows.remove(head, before - tail - head);
            endRemoveRows();
        }
        // The kept rows' records are the new groups' from here on.
        placed = int(after - tail - head);
        if (placed > 0)
            beginInsertRows(QModelIndex(), int(head), int(after - tail - 1));
        // Replaced even when nothing is inserted, because the tail rows may belong to other group
        // indexes after a removal. The new texts go in before endInsertRows, as views may read the
        // inserted rows at that signal.
        m_groups = groups;
        m_rows = std::move(rows);
        keptTexts = std::exchange(m_texts, texts);
        if (placed > 0)
            endInsertRows();
    } else {
        // Same rows, at the same groups and places: keep them, refresh their records and update
        // only what read rows show differently.
        m_groups = groups;
        keptTexts = m_texts;
    }
    QList<int> changed;
    // Only rows a view has read are compared: the walk ends at the last of them.
    int readLeft = m_readRows;
    for (int r = 0; r < m_rows.size() && readLeft > 0; ++r) {
        Row& kept = m_rows[r];
        if (!kept.presented)
            continue;
        --readLeft;
        Presented fresh = present(kept);
        // An equal row keeps its old value and with it the view map already built.
        if (!showsOtherThan(fresh, *kept.presented, texts, keptTexts))
            continue;
        // The new value has no view map, so the next read of ViewRole builds one. The row was
        // already counted as read, so m_readRows stays.
        kept.presented = std::move(fresh);
        changed.append(r);
    }
    // Kept rows build their views from the new texts from now on.
    m_texts = std::move(texts);
    // Inserted and updated rows count, removed ones do not.
    m_lastChangedRows = placed + int(changed.size());
    // Sent only now, when rows and texts are all in place, because views read the row again in
    // reply.
    for (const int r : changed)
        emit dataChanged(index(r), index(r));
    if (emptinessChanged || !sameRows)
        emit listChanged();
}

int MovementListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

// An index out of range also answers header, so this cannot tell whether a row exists.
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

// The pointer leads into m_groups and should not be kept past the next setList.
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

// At most one entry is checked, as the values differ; a filter matching none of them leaves all
// unchecked. Any basis other than accrual gets the cash wording.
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

// m_emptyNotice would not do here: outside the credit card case it speaks of today, while this
// message speaks of the month.
QString MovementListModel::emptyMessage() const
{
    return m_context.cashBasisOnCreditCard ? MovementRowPresenter::emptyDayNotice(true, m_context.selectedMonth)
                                           : loc("No hay movimientos previstos para este mes.");
}

QVariant MovementListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    const DailyTransactionGroup& group = m_groups.at(row.group);
    // A row a view has read is kept up to date by every rebuild.
    const Presented& presented = presentedOf(row);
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
    case ViewRole: return viewOf(row);
    case MenuRole: return m_texts.menus[size_t(presented.menu)];
    default: break;
    }

    // Headers have to leave here, as their item of -1 would be out of range below.
    if (const auto* header = std::get_if<MovementRowPresenter::DayHeader>(&presented.shown)) {
        if (role == TitleRole)
            return header->dateText;
        if (role == AmountTextRole)
            return header->balanceText;
        return {};
    }
    const TransactionGroupItem& item = group.groupedItems.at(row.item);
    switch (role) {
    case TitleRole:
        return item.isTicket() ? item.ticketValue().storeName : item.transaction().title;
    case AmountTextRole:
        if (const auto* card = std::get_if<MovementRowPresenter::ReceiptCard>(&presented.shown))
            return card->amountText;
        // Headers returned above and receipt cards just before, so a movement row is the only
        // alternative left.
        return std::get<MovementRowPresenter::MovementRow>(presented.shown).amountText;
    case TypeRole:
        return item.isTicket() ? QVariant() : QVariant(item.transaction().type.rawValue());
    case OccurrenceIdRole:
        return item.id();
    case ItemCountRole:
        return int(item.transactionCount());
    default:
        return {};
    }
}

// Cards take the shared texts from m_texts, which avoids building the same menu for each of them.
const QVariantMap& MovementListModel::viewOf(const Row& row) const
{
    const Presented& presented = presentedOf(row);
    if (!presented.view) {
        row.presented->view = std::visit(
            [this](const auto& shown) {
                if constexpr (std::is_same_v<std::decay_t<decltype(shown)>, MovementRowPresenter::ReceiptCard>)
                    return shown.toVariant(m_texts.receiptCard);
                else
                    return shown.toVariant();
            },
            presented.shown);
    }
    return *presented.view;
}

// QML delegates reach the roles by these names, so a renamed entry breaks their bindings.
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

/*
 * Turns a flat list of movements into day groups, newest first, each holding single rows and
 * receipt tickets. buildDailyGroups splits the entries by start of day and gives each day to
 * buildDay, which sums the balance and passes the entries on to groupByTicket. The entries are
 * moved at each of these steps, so a list must not be read after it is handed on.
 */
#include "Views/Movements/TransactionGroups.h"

#include <map>
#include <utility>

#include "Engine/EngineDaySpans.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"

TransactionGroupItem TransactionGroupItem::single(VirtualTransaction transaction)
{
    return TransactionGroupItem(std::move(transaction));
}

TransactionGroupItem TransactionGroupItem::ticket(const QUuid& ticketID, const QString& storeName,
    const QList<VirtualTransaction>& transactions)
{
    return TransactionGroupItem(Ticket { ticketID, storeName, transactions });
}

QString TransactionGroupItem::id() const
{
    if (isTicket())
        return QStringLiteral("ticket-") + Text::uuidString(ticketValue().ticketID);
    return transaction().id;
}

qint64 TransactionGroupItem::transactionCount() const
{
    return isTicket() ? qint64(ticketValue().transactions.size()) : 1;
}

QString DailyTransactionGroup::id() const
{
    // The version is part of the id, so the same day built under another version gets a different
    // id.
    return Text::shortestDouble(date.timeIntervalSince1970()) + u'-' + QString::number(version);
}

qint64 DailyTransactionGroup::totalTransactionCount() const
{
    qint64 count = 0;
    for (const auto& item : groupedItems)
        count += item.transactionCount();
    return count;
}

namespace TransactionGroups {

// A ticket stands where its first entry stood: A (ticket 1), B, C (ticket 1) become the ticket
// with A and C, then B.
QList<TransactionGroupItem> groupByTicket(QList<VirtualTransaction> transactions)
{
    // The entries are moved into the items, not copied.
    QList<TransactionGroupItem> items;
    items.reserve(transactions.size());
    QHash<QUuid, qsizetype> ticketPositions;
    for (VirtualTransaction& transaction : transactions) {
        const FinanceTransaction* record = transaction.originalTransaction;
        if (!record || !record->ticketID) {
            items.append(TransactionGroupItem::single(std::move(transaction)));
            continue;
        }
        const QUuid ticketID = *record->ticketID;
        const auto found = ticketPositions.constFind(ticketID);
        if (found != ticketPositions.constEnd()) {
            items[*found].ticketValue().transactions.append(std::move(transaction));
            continue;
        }
        // The size before the append is the index the new ticket gets. Items are only ever
        // appended, so stored positions stay valid.
        ticketPositions.insert(ticketID, items.size());
        // The name comes from the ticket's first entry; later ones are not consulted. The ticket
        // starts empty because ticket() copies its list, while the append below can move.
        items.append(TransactionGroupItem::ticket(ticketID, record->ticketStoreName.value_or(QStringLiteral("Ticket")), {}));
        items.last().ticketValue().transactions.append(std::move(transaction));
    }
    return items;
}

QList<DailyTransactionGroup> buildDailyGroups(QList<VirtualTransaction> transactions,
    const Calendar& calendar, Date now, qint64 version, const QList<Date>& keptDays)
{
    std::map<Date, QList<VirtualTransaction>> byDay;
    for (Date day : keptDays)
        byDay[calendar.startOfDay(day)];
    // The entries of a day come one after another in a list ordered by date: each run of them
    // is moved into its day at once.
    EngineDaySpans::DayStart dayStart(calendar);
    VirtualTransaction* entries = transactions.data();
    const qsizetype count = transactions.size();
    for (qsizetype i = 0; i < count;) {
        const Date day = dayStart.of(entries[i].date);
        qsizetype end = i + 1;
        while (end < count && dayStart.of(entries[end].date) == day)
            ++end;
        // In an unordered list a day can come up again; its later run is added to the same entry.
        QList<VirtualTransaction>& into = byDay[day];
        into.reserve(into.size() + (end - i));
        for (; i < end; ++i)
            into.append(std::move(entries[i]));
    }

    const Date today = calendar.startOfDay(now);
    QList<DailyTransactionGroup> groups;
    groups.reserve(qsizetype(byDay.size()));
    // The map is sorted by ascending date, so walking it backwards puts the latest day first.
    for (auto it = byDay.rbegin(); it != byDay.rend(); ++it)
        groups.append(buildDay(it->first, std::move(it->second), today, version));
    return groups;
}

DailyTransactionGroup buildDay(Date day, QList<VirtualTransaction> transactions, Date today, qint64 version)
{
    double balance = 0;
    // Types other than income and expense leave the balance alone: income 100, expense 30 and a
    // transfer of 50 give 70.
    for (const auto& transaction : transactions) {
        if (transaction.type == TransactionType::income)
            balance += transaction.amount;
        else if (transaction.type == TransactionType::expense)
            balance -= transaction.amount;
    }
    DailyTransactionGroup group;
    group.date = day;
    // An exact comparison, so both dates must already be starts of day.
    group.isToday = day == today;
    group.dayBalance = balance;
    // Must be read before the next line moves the list away.
    group.isEmpty = transactions.isEmpty();
    group.groupedItems = groupByTicket(std::move(transactions));
    group.version = version;
    return group;
}

} // namespace TransactionGroups

#pragma once

#include <variant>

#include <QList>
#include <QString>
#include <QUuid>

#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"

class Calendar;

// One entry of a day in the movements list: a single movement, or the movements registered
// together from one receipt.
class TransactionGroupItem {
public:
    struct Ticket {
        QUuid ticketID;
        QString storeName;
        QList<VirtualTransaction> transactions;
    };

    static TransactionGroupItem single(VirtualTransaction transaction);
    static TransactionGroupItem ticket(const QUuid& ticketID, const QString& storeName,
        const QList<VirtualTransaction>& transactions);

    bool isTicket() const { return std::holds_alternative<Ticket>(m_value); }
    // The movement of a single entry; only valid when !isTicket().
    const VirtualTransaction& transaction() const { return std::get<VirtualTransaction>(m_value); }
    // The receipt of a ticket entry; only valid when isTicket().
    const Ticket& ticketValue() const { return std::get<Ticket>(m_value); }
    Ticket& ticketValue() { return std::get<Ticket>(m_value); }

    // The movement's id, or "ticket-" and the receipt id in upper case.
    QString id() const;
    // Movements in the entry: 1 for a single one, the receipt's count for a ticket.
    qint64 transactionCount() const;

private:
    explicit TransactionGroupItem(std::variant<VirtualTransaction, Ticket> value) : m_value(std::move(value)) {}
    std::variant<VirtualTransaction, Ticket> m_value;
};

// One day section of the movements list.
struct DailyTransactionGroup {
    Date date;
    bool isToday = false;
    double dayBalance = 0;
    QList<TransactionGroupItem> groupedItems;
    bool isEmpty = false;
    qint64 version = 0;

    // "<seconds since 1970, shortest form with a fraction>-<version>".
    QString id() const;
    qint64 totalTransactionCount() const;
};

namespace TransactionGroups {

// The day sections of a period's movements, newest day first: each day's balance (income minus
// expense, transfers not counted), its movements in the given order with each receipt folded
// into one entry at the place of its first movement. Days in `keptDays` get a section even
// without movements.
QList<DailyTransactionGroup> buildDailyGroups(QList<VirtualTransaction> transactions,
    const Calendar& calendar, Date now, qint64 version, const QList<Date>& keptDays = {});

// The day's movements gathered by receipt.
QList<TransactionGroupItem> groupByTicket(QList<VirtualTransaction> transactions);

// One day's section of buildDailyGroups(): `day` is the start of the day, `today` that of now.
DailyTransactionGroup buildDay(Date day, QList<VirtualTransaction> transactions, Date today, qint64 version);

} // namespace TransactionGroups

#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QUuid>

#include "Managers/FinanceManager.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"

class Calendar;
class FinanceAccount;
class FinanceTransaction;

// The figures of one account for one calendar month and the rules that read them: which of the
// month's occurrences are the account's, its balance, card debt and totals, the movements list
// (search, day sections, receipt groups) and what each row shows. No view and no store writes.
namespace AccountDetail {

// One month of one account, as the engine gives it.
struct MonthFigures {
    // The month's occurrences whose record has the account as origin or destination, in the
    // engine's (ascending date) order.
    QList<VirtualTransaction> occurrences;
    // Projected balance at the month's end, unconfirmed occurrences counted.
    double balance = 0;
    // Card debt up to the month on the cash basis (never below 0).
    double debt = 0;
    double income = 0;
    double expense = 0;
};

// The occurrences of `month` that belong to the account: its id on the record's origin or
// destination. Entries without a record are dropped.
QList<VirtualTransaction> accountOccurrences(const QList<VirtualTransaction>& month, const QUuid& accountId);
// A transfer whose record sends money into the account.
bool isIncomingTransfer(const VirtualTransaction& occurrence, const QUuid& accountId);
// Income, or a transfer into the account.
bool isPositive(const VirtualTransaction& occurrence, const QUuid& accountId);
// What the account receives of an incoming transfer (the destination amount when set), else
// the occurrence's amount.
double shownAmount(const VirtualTransaction& occurrence, const QUuid& accountId);
// Income: every income occurrence plus incoming transfers at their shown amount. Expense:
// every expense occurrence plus outgoing transfers. A transfer to itself counts in both.
void addTotals(MonthFigures& figures, const QUuid& accountId);
// Everything above for the month containing `month`, from the whole list of movements.
MonthFigures compute(const FinanceManager& engine, FinanceAccount* account, const TransactionList& transactions, Date month);

// --- Formats ---
// The account's currency; "MXN" when its code is empty.
QString currencyCode(const FinanceAccount& account);
// Currency style in the device locale, never masked; |x| < 0.001 is zero; "CODE %.2f" when the
// code cannot be formatted.
QString formatCurrency(double amount, const QString& code);
// The medium date in the app language with capitalised month names.
QString formatTransactionDate(Date date);
// "MMMM yyyy" in the app language, capitalised ("Junio 2026").
QString monthTitle(Date month);

// --- Movements list ---
struct ReceiptGroup {
    QUuid ticketId;
    QString title;
    QList<VirtualTransaction> items;
    double expenseSum = 0;
    double transferSum = 0;
    double incomeSum = 0;
    // The expense sum less what was paid in points (not below 0); without expenses, all amounts.
    double shownTotal = 0;
};

struct DaySection {
    Date day;
    // Movements without a receipt, in list order; then the receipts by upper-case id.
    QList<VirtualTransaction> singles;
    QList<ReceiptGroup> receipts;
};

// Trimmed and lower-cased (no accent folding).
QString normalizedQuery(const QString& searchText);
// Title or category name contains the normalised query; an empty query matches all.
bool matches(const VirtualTransaction& occurrence, const QString& query);
ReceiptGroup receiptGroup(const QUuid& ticketId, const QList<VirtualTransaction>& items);
// The occurrences matching the search, by day (newest first).
QList<DaySection> buildList(const QList<VirtualTransaction>& occurrences, const QString& searchText, const Calendar& calendar);
// "No hay movimientos para este mes." or, with a query, "No se encontraron movimientos.".
QString emptyText(const QString& searchText);

// --- Rows ---
struct Row {
    QString id;
    QString title;
    QString iconName;
    QString colorHex;
    // "Hacia <name>" / "Desde <name>" for a transfer of the account; empty otherwise.
    QString directionText;
    bool recurrenceMark = false;
    QString installmentText;
    bool scheduled = false;
    // "%.2f CODE" of the record's original amount.
    QString originalAmountText;
    double amount = 0;
    bool positive = false;
    bool hasRecord = false;
    bool offersUndoPayment = false;
};
Row row(const VirtualTransaction& occurrence, const QUuid& accountId);

// The icon and colour of a receipt item: the transfer arrows in blue, else the category's,
// else a grey cart.
struct ItemIcon {
    QString iconName;
    QString colorHex;
};
ItemIcon receiptItemIcon(const VirtualTransaction& occurrence);

} // namespace AccountDetail

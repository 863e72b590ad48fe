#pragma once

#include <optional>

#include <QList>
#include <QSet>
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
    // The month's occurrences whose record has the account as origin or destination, in
    // ascending date order. A card's month is read on the accrual basis (each charge on its
    // own day) and adds its instalment purchases whole on their purchase day.
    QList<VirtualTransaction> occurrences;
    // The account's figure for the month (FinanceManager::accountMonthFigures): its balance
    // and, for a card, its debt (never below 0); `period` places the month against now.
    double balance = 0;
    double debt = 0;
    FinanceManager::FigurePeriod period = FinanceManager::FigurePeriod::current;
    // Money into and out of the account over the month: up to the current month what moved
    // (nothing waiting for confirmation or still to come), for a later month the projection.
    double income = 0;
    double expense = 0;
    // A card's instalment lines: what its statements bill of a purchase already charged whole.
    // Listed, but counted in neither total.
    QSet<QString> instalmentLines;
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
// Adds to a card's month its expense purchases in instalments dated in it, each at its whole
// amount (as the card's debt counts them), and marks the instalment lines of such purchases.
void addCardPurchases(MonthFigures& figures, const TransactionList& transactions, const QUuid& cardId, Date month);
// Income: every income occurrence plus incoming transfers at their shown amount. Expense:
// every expense occurrence plus outgoing transfers. A transfer to itself counts in both;
// instalment lines count in neither.
void addTotals(MonthFigures& figures, const QUuid& accountId);
// Everything above for the month containing `month`, from the whole list of movements.
MonthFigures compute(const FinanceManager& engine, FinanceAccount* account, const TransactionList& transactions, Date month);
// The state card's heading: "Saldo Actual" / "Saldo al Cierre" / "Saldo Previsto", for a card
// "Deuda Actual" / "Deuda al Cierre" / "Deuda Prevista", for a loan "Deuda Restante".
QString figureHeading(AccountType type, FinanceManager::FigurePeriod period);
// The words of the month's totals: the money that moved, or for a later month what is expected.
struct MoneyTitles {
    QString income;
    QString expense;
};
MoneyTitles moneyTitles(FinanceManager::FigurePeriod period);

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
    // "Cuota n/m" of an instalment, "En m cuotas" of a purchase charged whole.
    QString installmentText;
    bool scheduled = false;
    // "%.2f CODE" of the record's original amount.
    QString originalAmountText;
    double amount = 0;
    bool positive = false;
    // False for a card's instalment line: shown, but not in the month's totals.
    bool counted = true;
    bool hasRecord = false;
    bool offersUndoPayment = false;
};
Row row(const VirtualTransaction& occurrence, const QUuid& accountId, bool counted = true);

// The icon and colour of a receipt item: the transfer arrows in blue, else the category's,
// else a grey cart.
struct ItemIcon {
    QString iconName;
    QString colorHex;
};
ItemIcon receiptItemIcon(const VirtualTransaction& occurrence);

} // namespace AccountDetail

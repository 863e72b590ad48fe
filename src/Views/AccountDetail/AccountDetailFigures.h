#pragma once

#include <optional>

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include "Engine/FinanceManager.h"
#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"
#include "Views/Movements/AccountMonthFigures.h"

class Calendar;
class FinanceAccount;
class FinanceTransaction;

// The figures of one account for one calendar month and the rules that read them: which of the
// month's occurrences are the account's, its balance, card debt and totals, the movements list
// (search, day sections, receipt groups) and what each row shows. No view and no store writes.
namespace AccountDetail {

// The state card's heading: "Saldo Actual" / "Saldo al Cierre" / "Saldo Previsto", for a card
// "Deuda Actual" / "Deuda al Cierre" / "Deuda Prevista", for a loan "Deuda Restante".
QString figureHeading(AccountType type, FinanceBalances::FigurePeriod period);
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

// The one name form (`Text::nameKey`): trimmed, case and accents folded.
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

#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>

#include "Models/FinanceTransaction.h"
#include "Views/Review/TicketPreviewView/TicketLinesModel.h"

class FinanceAccount;
class TransactionCategory;

// The receipt review's rules that need no sheet: matching read names to the user's records,
// the picks a receipt starts with, the category a purchase is saved with. Lists are in store order.
// Names read off a receipt compare in the one name form (`Text::nameKey`: trimmed, case and
// accents folded).
namespace TicketReceiptRules {

bool isCashback(const FinanceAccount* account);
// The first category whose name is `name` in the one name form, of any kind.
TransactionCategory* categoryNamed(const QList<TransactionCategory*>& categories, const QString& name);
// The same among the expense categories only.
TransactionCategory* expenseCategoryNamed(const QList<TransactionCategory*>& categories, const QString& name);
TransactionCategory* firstExpenseCategory(const QList<TransactionCategory*>& categories);
// The expense category most movements are filed under (the first such on a tie), else the
// first expense category, else none.
TransactionCategory* mostUsedExpenseCategory(const QList<TransactionCategory*>& categories, const QList<FinanceTransaction*>& movements);
// The merchant categoriser's guess for a text, or none.
using CategoryGuess = std::function<TransactionCategory*(const QString&)>;

struct InitialPicks {
    FinanceAccount* payingAccount = nullptr;
    // Both points accounts start with it.
    FinanceAccount* pointsAccount = nullptr;
    // The common category: the first purchase line's named expense category, else the guess for
    // the store name, else `fallback`.
    TransactionCategory* commonCategory = nullptr;
    // The lines with their categories and points accounts filled in.
    QList<ReceiptLine> lines;
    // The first line's date, and its months when above 1.
    std::optional<Date> date;
    std::optional<int> installments;
};
// The paying account (the default one that is no rewards account, else the first such, else
// any), the points account (by the first linked name, else the store name, else a fallback),
// the common category, and each line's category (its named expense category, else the guess
// for its title, else the common one) and points account. No income category is ever picked
// for a purchase.
InitialPicks initialPicks(const QList<FinanceAccount*>& accounts, const QList<TransactionCategory*>& categories,
    const QList<ReceiptLine>& lines, const QString& storeName, const CategoryGuess& guess, TransactionCategory* fallback);

// Menu entries {id, name} of the records that pass `keep`, in their order.
template<class Record, class Keep>
QVariantList menuEntries(const QList<Record*>& records, const Keep& keep)
{
    QVariantList out;
    for (const Record* r : records)
        if (keep(r))
            out.append(QVariantMap { { QStringLiteral("id"), QUuid(r->id).toString(QUuid::WithoutBraces).toUpper() },
                { QStringLiteral("name"), QString(r->name) } });
    return out;
}

// A purchase's category: the chosen one, else the first expense category equal to its read
// name, else the first expense category, else none.
TransactionCategory* expenseCategory(TransactionCategory* chosen, const std::optional<QString>& categoryName,
    const QList<TransactionCategory*>& categories);

// What every movement of one confirmed receipt shares.
struct ReceiptTerms {
    QUuid ticketId;
    QString storeName;
    Date date;
    bool isFixed = false;
    int installments = 1;
    FinanceAccount* payingAccount = nullptr;
    FinanceAccount* pointsSpentAccount = nullptr;
    FinanceAccount* pointsEarnedAccount = nullptr;
};
// A line of an amount above 0 becomes a movement; any other is left out of the save.
bool isSavedLine(const ReceiptLine& line);
// The store name as typed, "Ticket" when empty.
QString receiptStoreName(const QString& storeName);
// The movement a line becomes: a purchase on the paying account with the receipt's fixed
// flag and months; points paid from the line's own account (else the card-level one) to the
// paying account; points earned into the line's own account (else the card-level one). None
// for a line not above 0 or without its account.
std::optional<FinanceTransaction::Params> movement(const ReceiptLine& line, const ReceiptTerms& terms, FinanceAccount* ownAccount,
    TransactionCategory* category);

// How a line's kind reads on its card: the chip's title and symbol and the amount's sign. A
// purchase paid with a card reads "Gasto con Tarjeta", any other one "Gasto".
struct KindLook {
    QString title;
    QString icon;
    QString prefix;
};
KindLook kindLook(TransactionType type, bool paidByCard = true);
// The summary's charge: "Cobro a Tarjeta" for a card, "Cargo a la Cuenta" otherwise.
QString chargeTitle(bool paidByCard);
// A credit or debit account: paid with a card.
bool isCard(const FinanceAccount* account);

// The summary's sentence from the purchase, the card's charge, the points paid and earned
// (formatted): the long form when points are earned, the short one when only paid, else none.
QString summarySentence(const QStringList& amounts, bool pointsPaid, bool pointsEarned);

} // namespace TicketReceiptRules

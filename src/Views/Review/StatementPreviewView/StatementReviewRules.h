#pragma once

#include <optional>

#include <QList>
#include <QSet>
#include <QString>

#include "Models/FinanceTransaction.h"
#include "Views/Review/TicketPreviewView/TicketLinesModel.h"

class FinanceAccount;
class TransactionCategory;

// The statement review's rules that need no sheet: the picks a statement starts with, the
// category a type change brings, what blocks the save and the movement each line becomes.
// Lists are in store order. A line's category and linked account are record ids.
namespace StatementReviewRules {

// The account a statement opens on. A card's statement: the card the page named, else the
// first card. Another one: the bank or card account the page named (never a cash account a
// word of the page happens to name), else the default account, else the first, else none.
FinanceAccount* openingAccount(const QList<FinanceAccount*>& accounts, const std::optional<QString>& namedAccount = std::nullopt,
    bool isCardStatement = false);
// A line that is a card's payment ("Su Pago Gracias", "Pago recibido"): a transfer whose title says so.
bool isCardPayment(const ReceiptLine& line);
bool hasCardPayment(const QList<ReceiptLine>& lines);

// Each line's category and linked account as the statement opens on `statementAccount`: a
// read category name picks the category of that name (in the one name form, `Text::nameKey`), else none: the
// line stays uncategorised for the person to choose; a read account name links the first other account whose name holds it
// or is held in it. The statement account itself is never linked.
QList<ReceiptLine> openingLines(const QList<ReceiptLine>& lines, const QList<FinanceAccount*>& accounts,
    const QList<TransactionCategory*>& categories, const FinanceAccount* statementAccount);

// The line with type `type`; away from a transfer, a category of another type gives way to
// none, for the person to choose.
ReceiptLine withType(ReceiptLine line, TransactionType type, const QList<TransactionCategory*>& categories);

// A transfer that needs its other account: none picked, or the statement account itself.
bool missesLinkedAccount(const ReceiptLine& line, const FinanceAccount* statementAccount,
    const QList<FinanceAccount*>& accounts);

// What a line becomes on the statement account: a charge or credit on it, or a transfer from
// it to the linked account (into a credit card, from the linked account to the card). The
// amount keeps its sign. None for a transfer without its other account.
std::optional<FinanceTransaction::Params> movement(const ReceiptLine& line, FinanceAccount& statementAccount,
    FinanceAccount* linkedAccount, TransactionCategory* category);

// The import pipeline's fingerprint of a line saved on that account: a second save of the
// same statement finds it stored.
QString fingerprint(const ReceiptLine& line, const FinanceAccount& statementAccount);

} // namespace StatementReviewRules

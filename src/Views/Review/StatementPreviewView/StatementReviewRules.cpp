/*
 * Decides, without writing to the store, how statement lines are prefilled, checked and turned
 * into movements. openingAccount picks the account first, because openingLines leaves it out when
 * it links transfers by name. While the person edits, withType keeps type and category consistent
 * and missesLinkedAccount tells which transfers still block the save. At saving, fingerprint gives
 * the hash that finds repeats and movement the values of the record.
 */
#include "Views/Review/StatementPreviewView/StatementReviewRules.h"

#include <algorithm>

#include "Language/Currency.h"
#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"
#include "Platform/Text.h"
#include "Services/Import/Deduplication/TransactionHasher.h"
#include "Views/Review/TicketPreviewView/TicketReceiptRules.h"

namespace StatementReviewRules {

namespace {

template<class Record>
QUuid recordId(const Record* record)
{
    return record ? QUuid(record->id) : QUuid();
}

} // namespace

// On a card statement a named debit account is passed over and the first credit account taken
// instead. Without a usable match the default account follows, then the first in the list, and
// null for an empty list. When two accounts share a name key, the first wins.
FinanceAccount* openingAccount(const QList<FinanceAccount*>& accounts, const std::optional<QString>& namedAccount, bool isCardStatement)
{
    const auto isCard = [](const FinanceAccount* a) { return a->type() == AccountType::credit; };
    FinanceAccount* named = nullptr;
    if (namedAccount) {
        const QString key = Text::nameKey(*namedAccount);
        for (FinanceAccount* a : accounts)
            if (Text::nameKey(a->name) == key) {
                named = a;
                break;
            }
    }
    if (isCardStatement) {
        if (named && isCard(named))
            return named;
        for (FinanceAccount* a : accounts)
            if (isCard(a))
                return a;
    } else if (named && (named->type() == AccountType::debit || isCard(named) || named->type() == AccountType::digital)) {
        return named;
    }
    for (FinanceAccount* a : accounts)
        if (a->isDefault)
            return a;
    return accounts.isEmpty() ? nullptr : accounts.first();
}

bool isCardPayment(const ReceiptLine& line)
{
    if (line.type != TransactionType::transfer)
        return false;
    // Folded so that "SU PAGO" is found by the lower-case, accent-free phrases below.
    const QString title = Text::foldingCaseAndDiacritics(line.title);
    return title.contains(QLatin1String("su pago")) || title.contains(QLatin1String("pago recibido"))
        || title.contains(QLatin1String("pago de tarjeta")) || title.contains(QLatin1String("pago tdc"));
}

bool hasCardPayment(const QList<ReceiptLine>& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const ReceiptLine& l) { return isCardPayment(l); });
}

QList<ReceiptLine> openingLines(const QList<ReceiptLine>& lines, const QList<FinanceAccount*>& accounts,
    const QList<TransactionCategory*>& categories, const FinanceAccount* statementAccount)
{
    QList<ReceiptLine> out = lines;
    for (ReceiptLine& line : out) {
        if (line.type == TransactionType::transfer) {
            if (!line.linkedAccountName)
                continue;
            const QString key = Text::nameKey(*line.linkedAccountName);
            // Cleared first, so a name that matches no account leaves the link empty for the
            // person to fill.
            line.linkedAccountId = QUuid();
            for (const FinanceAccount* a : accounts) {
                // Compared by address: the statement's account has to be the same object as in the
                // list.
                if (a == statementAccount)
                    continue;
                // Either name may hold the other: a read "ahorro" finds "ahorro plus" and the
                // reverse. The first account in list order wins.
                const QString name = Text::nameKey(a->name);
                // An empty name holds and is held in nothing.
                if (!key.isEmpty() && !name.isEmpty() && (name.contains(key) || key.contains(name))) {
                    line.linkedAccountId = a->id;
                    break;
                }
            }
            continue;
        }
        if (line.categoryName)
            line.categoryId = recordId(TicketReceiptRules::categoryNamed(categories, *line.categoryName));
        // With no category read (no rule, no known word) the line stays uncategorised for the
        // person to choose.
        const bool known = std::any_of(categories.begin(), categories.end(), [&](const TransactionCategory* c) { return c->id == line.categoryId; });
        // Also drops an id that came with the line but belongs to no listed category.
        if (!known)
            line.categoryId = QUuid();
    }
    return out;
}

ReceiptLine withType(ReceiptLine line, TransactionType type, const QList<TransactionCategory*>& categories)
{
    line.type = type;
    // The category id is kept through a transfer, so expense, transfer, expense ends with the
    // category it began with, while expense to income clears it.
    if (type == TransactionType::transfer)
        return line;
    const auto current = std::find_if(categories.begin(), categories.end(), [&](const TransactionCategory* c) { return c->id == line.categoryId; });
    if (current == categories.end() || (*current)->type() != type)
        line.categoryId = QUuid();
    return line;
}

bool missesLinkedAccount(const ReceiptLine& line, const FinanceAccount* statementAccount, const QList<FinanceAccount*>& accounts)
{
    if (line.type != TransactionType::transfer)
        return false;
    if (line.linkedAccountId.isNull() || (statementAccount && statementAccount->id == line.linkedAccountId))
        return true;
    return std::none_of(accounts.begin(), accounts.end(), [&](const FinanceAccount* a) { return a->id == line.linkedAccountId; });
}

std::optional<FinanceTransaction::Params> movement(const ReceiptLine& line, FinanceAccount& statementAccount,
    FinanceAccount* linkedAccount, TransactionCategory* category)
{
    FinanceTransaction::Params p;
    p.title = line.title;
    p.totalAmount = Currency::roundedToMinorUnit(line.amount, statementAccount.currencyCode);
    p.date = line.date;
    p.type = line.type;
    p.account = &statementAccount;
    if (line.type == TransactionType::transfer) {
        if (!linkedAccount)
            return std::nullopt;
        // Paying a card: the money leaves the other account and lands on the card.
        const bool card = statementAccount.type() == AccountType::credit;
        // On a card statement a transfer of 500 linked to a debit account goes from debit to card;
        // on a debit statement it goes from the statement's account to the linked one.
        p.account = card ? linkedAccount : &statementAccount;
        p.destinationAccount = card ? &statementAccount : linkedAccount;
    } else {
        p.category = category;
    }
    return p;
}

QString fingerprint(const ReceiptLine& line, const FinanceAccount& statementAccount)
{
    const ImportDecimal amount(line.amount);
    // The sign keeps an expense of 50 (-50) apart from an income of 50. Category and linked
    // account stay out, so choosing others doesn't make a stored line look new.
    return TransactionHasher().hash(line.date, line.type == TransactionType::expense ? ImportDecimal(-amount) : amount, line.title,
        statementAccount.currencyCode.get(), statementAccount.name.get(), std::nullopt);
}

} // namespace StatementReviewRules

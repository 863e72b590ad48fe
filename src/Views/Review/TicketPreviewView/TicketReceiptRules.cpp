/*
 * Turns the lines read off a receipt into starting choices, then into movements to save, and words
 * the review texts. `initialPicks` copies the lines and fills each copy's category and account ids
 * through a chain of ever weaker matches, where a null id means "still open, try the next".
 * `movement` later combines one line with the shared terms, and `isSavedLine` decides first
 * whether it counts at all. Nothing here keeps state: the results point at the caller's own
 * accounts and categories, so those must outlive them.
 */
#include "Views/Review/TicketPreviewView/TicketReceiptRules.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QHash>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"
#include "Platform/Text.h"

namespace TicketReceiptRules {

namespace {

FinanceAccount* firstAccount(const QList<FinanceAccount*>& list, const auto& test)
{
    const auto it = std::find_if(list.begin(), list.end(), test);
    return it == list.end() ? nullptr : *it;
}

// A missing record gives a null id, so a failed lookup can be tested with `isNull()` before the
// next fallback is tried.
QUuid idOf(const auto* record)
{
    return record ? QUuid(record->id) : QUuid();
}

} // namespace

// The account must not be null, unlike in `isCard`.
bool isCashback(const FinanceAccount* account)
{
    return account->type() == AccountType::cashback;
}

// List order decides between equal names: with an income "Otros" stored before an expense "Otros",
// this returns the income one, while `expenseCategoryNamed` skips it.
TransactionCategory* categoryNamed(const QList<TransactionCategory*>& categories, const QString& name)
{
    const QString key = Text::nameKey(name);
    for (TransactionCategory* c : categories)
        if (Text::nameKey(c->name) == key)
            return c;
    return nullptr;
}

TransactionCategory* expenseCategoryNamed(const QList<TransactionCategory*>& categories, const QString& name)
{
    const QString key = Text::nameKey(name);
    for (TransactionCategory* c : categories)
        if (c->type() == TransactionType::expense && Text::nameKey(c->name) == key)
            return c;
    return nullptr;
}

TransactionCategory* mostUsedExpenseCategory(const QList<TransactionCategory*>& categories, const QList<FinanceTransaction*>& movements)
{
    // Counted by id over all movements; those without a category are skipped, and counts of other
    // kinds are never read below.
    QHash<QUuid, int> uses;
    for (const FinanceTransaction* t : movements)
        if (const TransactionCategory* c = t->category.get())
            ++uses[c->id];
    TransactionCategory* best = nullptr;
    int bestUses = 0;
    for (TransactionCategory* c : categories) {
        if (c->type() != TransactionType::expense)
            continue;
        const int n = uses.value(c->id);
        // `!best` lets a category with 0 uses win when nothing is used, and the strict `>` keeps
        // the earlier one on a tie: counts 2, 5, 5 give the second.
        if (!best || n > bestUses) {
            best = c;
            bestUses = n;
        }
    }
    return best;
}

TransactionCategory* firstExpenseCategory(const QList<TransactionCategory*>& categories)
{
    for (TransactionCategory* c : categories)
        if (c->type() == TransactionType::expense)
            return c;
    return nullptr;
}

InitialPicks initialPicks(const QList<FinanceAccount*>& accounts, const QList<TransactionCategory*>& categories,
    const QList<ReceiptLine>& lines, const QString& storeName, const CategoryGuess& guess, TransactionCategory* fallback)
{
    InitialPicks picks;
    QList<FinanceAccount*> cashback;
    for (FinanceAccount* a : accounts)
        if (isCashback(a))
            cashback.append(a);
    // Without any cashback account every account may hold points, so the name matches below still
    // have something to search.
    const QList<FinanceAccount*>& points = cashback.isEmpty() ? accounts : cashback;

    FinanceAccount* paying = firstAccount(accounts, [](FinanceAccount* a) { return a->isDefault && !isCashback(a); });
    if (!paying)
        paying = firstAccount(accounts, [](FinanceAccount* a) { return !isCashback(a); });
    // Reached only when all accounts are cashback ones; with no accounts at all the pick stays
    // null.
    if (!paying && !accounts.isEmpty())
        paying = accounts.first();
    picks.payingAccount = paying;

    // A points account whose name holds the store name (never the reverse; an empty name holds nothing).
    const QString store = Text::nameKey(storeName);
    FinanceAccount* byStore = store.isEmpty()
        ? nullptr
        : firstAccount(points, [&](FinanceAccount* a) { return Text::nameKey(a->name).contains(store); });

    // The first cashback account, else the first account that isn't the paying one. With a single
    // ordinary account both fail and it serves as paying and points account alike.
    FinanceAccount* pointsFallback = cashback.isEmpty() ? nullptr : cashback.first();
    if (!pointsFallback)
        pointsFallback = firstAccount(accounts, [&](FinanceAccount* a) { return a != paying; });
    if (!pointsFallback && !accounts.isEmpty())
        pointsFallback = accounts.first();

    // The first linked name of any line, equal to or held in a points account's name.
    FinanceAccount* byLinkedName = nullptr;
    // Only this one name is tried for the shared pick. If it matches no account, the store name
    // decides, even when a later line has a name that would match.
    const auto firstLinked = std::find_if(lines.begin(), lines.end(), [](const ReceiptLine& l) { return l.linkedAccountName.has_value(); });
    if (firstLinked != lines.end()) {
        const QString key = Text::nameKey(*firstLinked->linkedAccountName);
        byLinkedName = firstAccount(points, [&](FinanceAccount* a) {
            const QString name = Text::nameKey(a->name);
            // Every name contains an empty string, so an empty key may match by equality only;
            // otherwise it would pick the first account.
            return name == key || (!key.isEmpty() && name.contains(key));
        });
    }
    picks.pointsAccount = byLinkedName ? byLinkedName : byStore ? byStore : pointsFallback;

    // An unset `guess` or a blank text gives no guess, and a guessed category that is not an
    // expense is dropped.
    const auto guessed = [&](const QString& text) -> TransactionCategory* {
        TransactionCategory* c = guess && !text.trimmed().isEmpty() ? guess(text) : nullptr;
        return c && c->type() == TransactionType::expense ? c : nullptr;
    };
    const auto firstExpense = std::find_if(lines.begin(), lines.end(), [](const ReceiptLine& l) { return l.type == TransactionType::expense; });
    // Only the first purchase line is asked; if its name is unknown, later lines' names are not
    // tried and the store name is guessed instead.
    if (firstExpense != lines.end() && firstExpense->categoryName)
        picks.commonCategory = expenseCategoryNamed(categories, *firstExpense->categoryName);
    if (!picks.commonCategory)
        picks.commonCategory = guessed(storeName);
    if (!picks.commonCategory && fallback && fallback->type() == TransactionType::expense)
        picks.commonCategory = fallback;

    // Each line's expense category by name, else the guess for its title, else the common one;
    // a points line's own account by its exact name, else the points account.
    const auto knownCategory = [&](const QUuid& id) {
        return std::any_of(categories.begin(), categories.end(),
            [&](const TransactionCategory* c) { return c->id == id && c->type() == TransactionType::expense; });
    };
    const auto knownAccount = [&](const QUuid& id) {
        return std::any_of(accounts.begin(), accounts.end(), [&](const FinanceAccount* a) { return a->id == id; });
    };
    picks.lines = lines;
    for (ReceiptLine& line : picks.lines) {
        // A read name overrides an id already on the line, even when it matches nothing: the id
        // then becomes null and the guess below takes over.
        if (line.categoryName)
            line.categoryId = idOf(expenseCategoryNamed(categories, *line.categoryName));
        // An id that is not among the current expense categories counts as missing too.
        if (line.categoryId.isNull() || !knownCategory(line.categoryId))
            line.categoryId = idOf(guessed(line.title));
        if (line.categoryId.isNull())
            line.categoryId = idOf(picks.commonCategory);
        // Purchases stop here with their linked account untouched; points lines have received a
        // category id as well.
        if (line.type == TransactionType::expense)
            continue;
        if (line.linkedAccountName) {
            const QString key = Text::nameKey(*line.linkedAccountName);
            // Equality here, not containment as for the shared pick: "Oro" does not select "Puntos
            // Oro" directly, but the line may still get it through `pointsAccount` below.
            line.linkedAccountId = idOf(firstAccount(points, [&](FinanceAccount* a) { return Text::nameKey(a->name) == key; }));
        }
        if (line.linkedAccountId.isNull() || !knownAccount(line.linkedAccountId))
            line.linkedAccountId = idOf(picks.pointsAccount);
    }
    if (!lines.isEmpty()) {
        picks.date = lines.first().date;
        // One payment leaves the pick unset: 1 gives none, 6 gives 6.
        if (lines.first().installments > 1)
            picks.installments = lines.first().installments;
    }
    return picks;
}

TransactionCategory* expenseCategory(TransactionCategory* chosen, const std::optional<QString>& categoryName,
    const QList<TransactionCategory*>& categories)
{
    // An explicit choice is returned as it is, without looking at its kind.
    if (chosen)
        return chosen;
    if (categoryName)
        if (TransactionCategory* named = expenseCategoryNamed(categories, *categoryName))
            return named;
    return firstExpenseCategory(categories);
}

QString receiptStoreName(const QString& storeName)
{
    // Only a truly empty name is replaced; one made of spaces is kept.
    return storeName.isEmpty() ? QStringLiteral("Ticket") : storeName;
}

bool isSavedLine(const ReceiptLine& line)
{
    // NaN already fails the comparison, but positive infinity passes it and needs the second test.
    return line.amount > 0 && std::isfinite(line.amount);
}

std::optional<FinanceTransaction::Params> movement(const ReceiptLine& line, const ReceiptTerms& terms, FinanceAccount* ownAccount,
    TransactionCategory* category)
{
    if (!isSavedLine(line))
        return std::nullopt;
    FinanceTransaction::Params p;
    p.title = line.title;
    // Rounded in the paying account's currency for points lines too; without that account an empty
    // code is passed.
    p.totalAmount = Currency::roundedToMinorUnit(line.amount, terms.payingAccount ? QString(terms.payingAccount->currencyCode) : QString());
    p.date = terms.date;
    p.type = line.type;
    p.account = terms.payingAccount;
    p.isFixed = line.isFixed;
    p.installments = line.installments;
    if (line.type == TransactionType::expense) {
        p.category = category;
        // The receipt's fixed flag and months are a purchase's terms, not the points'.
        p.isFixed = terms.isFixed || line.isFixed;
        // The longer term wins: a receipt of 6 months and a line of 1 give 6.
        p.installments = std::max(terms.installments, line.installments);
    } else if (line.type == TransactionType::transfer) {
        // Points spent flow from the points account to the paying one, so the account set above is
        // replaced and becomes the destination.
        p.account = ownAccount ? ownAccount : terms.pointsSpentAccount;
        p.destinationAccount = terms.payingAccount;
    } else {
        p.account = ownAccount ? ownAccount : terms.pointsEarnedAccount;
    }
    // Tested after the branches, because points lines replace the account there and may end with
    // none.
    if (!p.account)
        return std::nullopt;
    p.ticketID = terms.ticketId;
    p.ticketStoreName = terms.storeName;
    return p;
}

bool isCard(const FinanceAccount* account)
{
    return account && (account->type() == AccountType::credit || account->type() == AccountType::debit);
}

QString chargeTitle(bool paidByCard)
{
    return paidByCard ? loc("Cobro a Tarjeta") : loc("Cargo a la Cuenta");
}

// `paidByCard` changes only the purchase title; any type other than transfer or income gets the
// purchase look.
KindLook kindLook(TransactionType type, bool paidByCard)
{
    if (type == TransactionType::transfer)
        return { loc("Pago con Puntos"), QStringLiteral("sparkles"), QStringLiteral("-$") };
    if (type == TransactionType::income)
        return { loc("Puntos Ganados"), QStringLiteral("gift.fill"), QStringLiteral("+$") };
    return { paidByCard ? loc("Gasto con Tarjeta") : loc("Gasto"), QStringLiteral("cart.fill"), QStringLiteral("$") };
}

QString summarySentence(const QStringList& amounts, bool pointsPaid, bool pointsEarned)
{
    QString sentence;
    if (pointsEarned)
        sentence = loc("Total: %@ • Se cobran %@ a tu tarjeta al aplicar %@ con puntos. Además se abonan +%@ a tu cuenta de puntos.");
    else if (pointsPaid)
        sentence = loc("Total: %@ • Se cobran %@ a tu tarjeta al aplicar %@ con puntos.");
    // Each pass fills the leftmost placeholder still open, so amounts must come in sentence order.
    // The short form has three, so a fourth amount is ignored; an empty sentence stops at once.
    for (const QString& amount : amounts) {
        const qsizetype at = sentence.indexOf(QStringLiteral("%@"));
        if (at < 0)
            break;
        sentence.replace(at, 2, amount);
    }
    return sentence;
}

} // namespace TicketReceiptRules

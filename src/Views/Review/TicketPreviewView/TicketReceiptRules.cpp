#include "Views/Review/TicketPreviewView/TicketReceiptRules.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Managers/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"

namespace TicketReceiptRules {

namespace {

FinanceAccount* firstAccount(const QList<FinanceAccount*>& list, const auto& test)
{
    const auto it = std::find_if(list.begin(), list.end(), test);
    return it == list.end() ? nullptr : *it;
}

QUuid idOf(const auto* record)
{
    return record ? QUuid(record->id) : QUuid();
}

} // namespace

QString matchKey(const QString& text)
{
    return text.toLower().normalized(QString::NormalizationForm_C);
}

bool isCashback(const FinanceAccount* account)
{
    return account->type() == AccountType::cashback;
}

TransactionCategory* categoryNamed(const QList<TransactionCategory*>& categories, const QString& name)
{
    const QString key = matchKey(name);
    for (TransactionCategory* c : categories)
        if (matchKey(c->name) == key)
            return c;
    return nullptr;
}

TransactionCategory* firstExpenseCategory(const QList<TransactionCategory*>& categories)
{
    for (TransactionCategory* c : categories)
        if (c->type() == TransactionType::expense)
            return c;
    return nullptr;
}

InitialPicks initialPicks(const QList<FinanceAccount*>& accounts, const QList<TransactionCategory*>& categories,
    const QList<ReceiptLine>& lines, const QString& storeName)
{
    InitialPicks picks;
    QList<FinanceAccount*> cashback;
    for (FinanceAccount* a : accounts)
        if (isCashback(a))
            cashback.append(a);
    const QList<FinanceAccount*>& points = cashback.isEmpty() ? accounts : cashback;

    FinanceAccount* paying = firstAccount(accounts, [](FinanceAccount* a) { return a->isDefault && !isCashback(a); });
    if (!paying)
        paying = firstAccount(accounts, [](FinanceAccount* a) { return !isCashback(a); });
    if (!paying && !accounts.isEmpty())
        paying = accounts.first();
    picks.payingAccount = paying;

    // A points account whose name holds the store name (never the reverse; an empty name holds nothing).
    const QString store = matchKey(storeName);
    FinanceAccount* byStore = store.isEmpty()
        ? nullptr
        : firstAccount(points, [&](FinanceAccount* a) { return matchKey(a->name).contains(store); });

    FinanceAccount* fallback = cashback.isEmpty() ? nullptr : cashback.first();
    if (!fallback)
        fallback = firstAccount(accounts, [&](FinanceAccount* a) { return a != paying; });
    if (!fallback && !accounts.isEmpty())
        fallback = accounts.first();

    // The first linked name of any line, equal to or held in a points account's name.
    FinanceAccount* byLinkedName = nullptr;
    const auto firstLinked = std::find_if(lines.begin(), lines.end(), [](const ReceiptLine& l) { return l.linkedAccountName.has_value(); });
    if (firstLinked != lines.end()) {
        const QString key = matchKey(*firstLinked->linkedAccountName);
        byLinkedName = firstAccount(points, [&](FinanceAccount* a) {
            const QString name = matchKey(a->name);
            return name == key || (!key.isEmpty() && name.contains(key));
        });
    }
    picks.pointsAccount = byLinkedName ? byLinkedName : byStore ? byStore : fallback;

    const auto firstExpense = std::find_if(lines.begin(), lines.end(), [](const ReceiptLine& l) { return l.type == TransactionType::expense; });
    if (firstExpense != lines.end() && firstExpense->categoryName)
        picks.namedCategory = categoryNamed(categories, *firstExpense->categoryName);

    // Each line's category by name, else the first expense category; a points line's own
    // account by its exact name, else the points account.
    const auto knownCategory = [&](const QUuid& id) {
        return std::any_of(categories.begin(), categories.end(), [&](const TransactionCategory* c) { return c->id == id; });
    };
    const auto knownAccount = [&](const QUuid& id) {
        return std::any_of(accounts.begin(), accounts.end(), [&](const FinanceAccount* a) { return a->id == id; });
    };
    picks.lines = lines;
    for (ReceiptLine& line : picks.lines) {
        if (line.categoryName)
            line.categoryId = idOf(categoryNamed(categories, *line.categoryName));
        if (line.categoryId.isNull() || !knownCategory(line.categoryId))
            line.categoryId = idOf(firstExpenseCategory(categories));
        if (line.type == TransactionType::expense)
            continue;
        if (line.linkedAccountName) {
            const QString key = matchKey(*line.linkedAccountName);
            line.linkedAccountId = idOf(firstAccount(points, [&](FinanceAccount* a) { return matchKey(a->name) == key; }));
        }
        if (line.linkedAccountId.isNull() || !knownAccount(line.linkedAccountId))
            line.linkedAccountId = idOf(picks.pointsAccount);
    }
    if (!lines.isEmpty()) {
        picks.date = lines.first().date;
        if (lines.first().installments > 1)
            picks.installments = lines.first().installments;
    }
    return picks;
}

TransactionCategory* expenseCategory(TransactionCategory* chosen, const std::optional<QString>& categoryName,
    const QList<TransactionCategory*>& categories)
{
    if (chosen)
        return chosen;
    if (categoryName)
        if (TransactionCategory* named = categoryNamed(categories, *categoryName))
            return named;
    return firstExpenseCategory(categories);
}

QString receiptStoreName(const QString& storeName)
{
    return storeName.isEmpty() ? QStringLiteral("Ticket") : storeName;
}

std::optional<FinanceTransaction::Params> movement(const ReceiptLine& line, const ReceiptTerms& terms, FinanceAccount* ownAccount,
    TransactionCategory* category)
{
    if (!(line.amount > 0) || !std::isfinite(line.amount))
        return std::nullopt;
    FinanceTransaction::Params p;
    p.title = line.title;
    p.totalAmount = line.amount;
    p.date = terms.date;
    p.type = line.type;
    p.account = terms.payingAccount;
    p.isFixed = line.isFixed;
    p.installments = line.installments;
    if (line.type == TransactionType::expense) {
        p.category = category;
        // The receipt's fixed flag and months are a purchase's terms, not the points'.
        p.isFixed = terms.isFixed || line.isFixed;
        p.installments = std::max(terms.installments, line.installments);
    } else if (line.type == TransactionType::transfer) {
        p.account = ownAccount ? ownAccount : terms.pointsSpentAccount;
        p.destinationAccount = terms.payingAccount;
    } else {
        p.account = ownAccount ? ownAccount : terms.pointsEarnedAccount;
    }
    if (!p.account)
        return std::nullopt;
    p.ticketID = terms.ticketId;
    p.ticketStoreName = terms.storeName;
    return p;
}

KindLook kindLook(TransactionType type)
{
    if (type == TransactionType::transfer)
        return { loc("Pago con Puntos"), QStringLiteral("sparkles"), QStringLiteral("-$") };
    if (type == TransactionType::income)
        return { loc("Puntos Ganados"), QStringLiteral("gift.fill"), QStringLiteral("+$") };
    return { loc("Gasto con Tarjeta"), QStringLiteral("cart.fill"), QStringLiteral("$") };
}

QString summarySentence(const QStringList& amounts, bool pointsPaid, bool pointsEarned)
{
    QString sentence;
    if (pointsEarned)
        sentence = loc("Total: %@ • Se cobran %@ a tu tarjeta al aplicar %@ con puntos. Además se abonan +%@ a tu cuenta de puntos.");
    else if (pointsPaid)
        sentence = loc("Total: %@ • Se cobran %@ a tu tarjeta al aplicar %@ con puntos.");
    for (const QString& amount : amounts) {
        const qsizetype at = sentence.indexOf(QStringLiteral("%@"));
        if (at < 0)
            break;
        sentence.replace(at, 2, amount);
    }
    return sentence;
}

} // namespace TicketReceiptRules

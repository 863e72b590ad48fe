/*
 * Gives the proposal cards and their confirmation one shared reading of a proposal: name keys,
 * dates, resolved type, icons, colours and account summaries. Type and date texts go through
 * MovementResolution, and the look of a movement is then chosen from that resolved result, with
 * word matching on category name and title as a fallback. ProposalRecordLists::of() prepares the
 * name keys once, so that lookups compare ready-made texts. The functions keep no changing state,
 * so they can be called in any order.
 */
#include "Views/Assistant/AIProposalsBlockView/ProposalRules.h"

#include <cmath>
#include <limits>

#include "Assistant/FastActions/FastActionMovementMatching.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/ParsedDocumentDecoding.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"

namespace ProposalRules {

QString key(const QString& text)
{
    return Text::nameKey(text);
}

// Matches anywhere in the text, inside longer words too: "super" is found in "supermercado". The
// words must be written in the form key() returns, as they are not converted here.
bool containsAny(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        if (text.contains(QString::fromUtf8(word)))
            return true;
    return false;
}

// The empty checks matter because QString::contains() is true for an empty argument, so a record
// with no name would otherwise match every proposal.
bool eitherContains(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() && (a.contains(b) || b.contains(a));
}

std::optional<Date> day(const std::optional<QString>& text)
{
    return text ? MovementResolution::dueDay(*text) : std::nullopt;
}

QString dayText(Date date)
{
    return parsed_document::dayText(date);
}

bool isFixed(const AIProposedTransaction& p)
{
    // A proposal that leaves the flag out counts as not fixed.
    return p.isFixed.value_or(false);
}

bool isInstallmentPurchase(const AIProposedTransaction& p)
{
    // A count of 1 is an ordinary purchase, as is a missing one; 2 is the first that counts as
    // installments.
    return p.installments && *p.installments > 1;
}

MovementResolution::Resolved resolved(const AIProposedTransaction& p, const ProposalRecordLists& records)
{
    return MovementResolution::resolve(p, records.accounts, records.categories);
}

namespace {

QString proposalFoldedKey(const QString& text)
{
    return Text::nameKey(text);
}

// The category name and the title, for the icon's words.
QString proposalSearchText(const AIProposedTransaction& p)
{
    // The space keeps the end of the category name and the start of the title from joining into a
    // word of the icon table.
    return proposalFoldedKey(p.categoryName.value_or(QString()) + QLatin1Char(' ') + p.title);
}

} // namespace

TransactionType categoryType(const QString& type)
{
    // Categories have just two kinds here, so a type text that resolves to a transfer gives
    // expense.
    return MovementResolution::movementType(type) == TransactionType::income ? TransactionType::income : TransactionType::expense;
}

// Goes from the surest source to the weakest: a transfer has its fixed symbol even with a
// category, then the category's own icon, then the word table, then a symbol by type.
QString resolvedIcon(const AIProposedTransaction& p, const MovementResolution::Resolved& r)
{
    if (r.type == TransactionType::transfer)
        return QStringLiteral("arrow.left.arrow.right");
    if (r.category && !Text::trimmed(r.category->icon).isEmpty())
        return r.category->icon;
    struct Group {
        std::initializer_list<const char*> words;
        const char* icon;
    };
    // Order decides when several groups match, because the first hit wins: category "comida" with
    // title "hotel" gets "airplane", not "fork.knife". A new group therefore has to be placed with
    // regard to those above it.
    static const Group groups[] = {
        { { "vuelo", "avion", "viaje", "aerolinea", "hotel", "hospedaje", "aeropuerto", "boleto" }, "airplane" },
        { { "uber", "didi", "taxi", "gasolina", "auto", "coche", "estacionamiento", "caseta" }, "car.fill" },
        { { "comida", "restaurante", "cena", "almuerzo", "desayuno", "cafe", "starbucks", "pizza", "taco", "hamburguesa" },
            "fork.knife" },
        { { "super", "despensa", "mercado", "walmart", "costco", "soriana", "chedraui", "oxxo", "tienda" }, "cart.fill" },
        { { "renta", "casa", "depa", "departamento", "hipoteca", "alquiler" }, "house.fill" },
        { { "gym", "gimnasio", "fitness", "deporte" }, "figure.run" },
        { { "salud", "farmacia", "medico", "doctor", "hospital", "dentista", "medicina" }, "cross.case.fill" },
        { { "luz", "cfe", "electricidad" }, "bolt.fill" },
        { { "agua" }, "drop.fill" },
        { { "internet", "wifi", "telefono", "telcel" }, "wifi" },
        { { "cine", "pelicula", "concierto", "netflix", "spotify", "streaming" }, "play.tv.fill" },
        { { "sueldo", "nomina", "salario", "quincena" }, "banknote.fill" },
    };
    const QString search = proposalSearchText(p);
    for (const Group& g : groups)
        if (containsAny(search, g.words))
            return QString::fromLatin1(g.icon);
    return r.type == TransactionType::income ? QStringLiteral("arrow.down.left") : QStringLiteral("dollarsign");
}

QString resolvedColor(const AIProposedTransaction& p, const MovementResolution::Resolved& r, const QString& themeHex)
{
    // The category's colour is tried before the type, so a transfer with a coloured category takes
    // that colour although resolvedIcon() still gives it the transfer symbol.
    if (r.category && !r.category->colorHex.isEmpty())
        return r.category->colorHex;
    if (r.type == TransactionType::income)
        return QStringLiteral("#34C759");
    if (r.type == TransactionType::transfer)
        return QStringLiteral("#0A84FF");
    if (containsAny(proposalSearchText(p), { "vuelo", "avion", "viaje" }))
        return QStringLiteral("#007AFF");
    // Reached by an expense without a category colour or a travel word; the caller's theme colour
    // is returned unchanged.
    return themeHex;
}

// Depends on the type alone: a category's colour tints the badge, never the amount.
QString amountColor(const MovementResolution::Resolved& r)
{
    return r.type == TransactionType::income  ? QStringLiteral("#34C759")
        : r.type == TransactionType::transfer ? QStringLiteral("#0A84FF")
                                              : QStringLiteral("#FFFFFF");
}

AccountLook accountLook(AccountType type)
{
    switch (type) {
    case AccountType::credit:
        return { QStringLiteral("#007AFF"), QStringLiteral("creditcard.fill") };
    case AccountType::cashback:
        return { QStringLiteral("#FFD60A"), QStringLiteral("giftcard.fill") };
    case AccountType::cash:
        return { QStringLiteral("#34C759"), QStringLiteral("dollarsign.circle.fill") };
    // These types are listed instead of using a default, so a compiler that checks enum switches
    // can point out a newly added type. They share the bank look returned below.
    case AccountType::debit:
    case AccountType::digital:
    case AccountType::loan:
        break;
    }
    return { QStringLiteral("#34C759"), QStringLiteral("building.columns.fill") };
}

namespace {

// A whole amount truncated toward zero; none outside the 64-bit range.
std::optional<QString> proposalWholeAmount(double value)
{
    // Casting a double that is not finite or does not fit qint64 is undefined behaviour, so such
    // values stop here. The bound lies a little under the type's maximum of about 9.22e18.
    if (!std::isfinite(value) || std::abs(value) >= 9.2e18)
        return std::nullopt;
    // Cuts the decimals without rounding: 1999.99 gives "1999" and 0.4 gives "0".
    return QString::number(static_cast<qint64>(std::trunc(value)));
}

QString proposalPointDecimal(double value, int digits)
{
    return QString::number(value, 'f', digits);
}

} // namespace

// Each type has its own branch that returns, and the code after the last one serves the remaining
// types, cash and debit. Amounts that proposalWholeAmount() refuses are left out, as if the
// proposal had not given them.
std::optional<QString> accountDetailsSummary(const AIProposedAccount& a)
{
    const AccountType type = MovementResolution::accountType(a.type);
    const auto positive = [](const std::optional<double>& v) { return v && *v > 0; };
    if (type == AccountType::credit) {
        QStringList parts;
        if (positive(a.creditLimit))
            if (const auto whole = proposalWholeAmount(*a.creditLimit))
                parts.append(QStringLiteral("Límite: $") + *whole);
        // A limit of 20000 with 2 percent and no destination name gives "Límite: $20000 | 2.0% ->
        // Cashback". Without a positive percentage, the destination appears only if it was named.
        if (positive(a.cashbackPercentage))
            parts.append(proposalPointDecimal(*a.cashbackPercentage, 1) + QStringLiteral("% -> ")
                + a.cashbackDestinationAccountName.value_or(QStringLiteral("Cashback")));
        else if (a.cashbackDestinationAccountName && !a.cashbackDestinationAccountName->isEmpty())
            parts.append(QStringLiteral("-> ") + *a.cashbackDestinationAccountName);
        // With no parts this is an empty string, not none, unlike the branches that return
        // nullopt.
        return parts.join(QStringLiteral(" | "));
    }
    if (type == AccountType::cashback) {
        const QString unit = a.rewardUnitName.value_or(QStringLiteral("Puntos"));
        if (positive(a.estimatedPointValueInCurrency))
            return unit + QStringLiteral(" ($") + proposalPointDecimal(*a.estimatedPointValueInCurrency, 2) + QStringLiteral("/pto)");
        return unit;
    }
    if (type == AccountType::digital) {
        // A positive yield takes the line, and the balance is then not shown.
        if (positive(a.yieldRate))
            return QStringLiteral("Rendimiento: ") + proposalPointDecimal(*a.yieldRate, 1) + QStringLiteral("% anual");
        // Only presence is tested, so a digital account with 0 shows "Saldo: $0", while the final
        // branch skips a zero opening balance.
        if (a.initialBalance)
            if (const auto whole = proposalWholeAmount(*a.initialBalance))
                return QStringLiteral("Saldo: $") + *whole;
        return std::nullopt;
    }
    if (type == AccountType::loan) {
        if (positive(a.loanTotalAmount))
            if (const auto whole = proposalWholeAmount(*a.loanTotalAmount))
                return QStringLiteral("Monto: $") + *whole;
        return std::nullopt;
    }
    if (positive(a.initialBalance))
        if (const auto whole = proposalWholeAmount(*a.initialBalance))
            return QStringLiteral("Saldo inicial: $") + *whole;
    return std::nullopt;
}

} // namespace ProposalRules

ProposalRecordLists ProposalRecordLists::of(QList<FinanceAccount*> accounts, QList<TransactionCategory*> categories,
    QList<Budget*> budgets, QList<FinanceObjective*> objectives)
{
    // The values are positional and must follow the struct's field order: four record lists, four
    // key lists, then the rates, which the caller sets later if it needs them.
    ProposalRecordLists r { std::move(accounts), std::move(categories), std::move(budgets), std::move(objectives), {}, {}, {}, {}, nullptr };
    for (const FinanceAccount* a : r.accounts)
        r.accountKeys.append(ProposalRules::key(a->name));
    for (const TransactionCategory* c : r.categories) {
        r.categoryKeys.append(ProposalRules::key(c->name));
    }
    for (const Budget* b : r.budgets) {
        const TransactionCategory* c = b->category.get();
        // A budget without a category still adds an entry. Skipping it would shift the later keys,
        // and budgetKeys[i] would no longer belong to budgets[i].
        r.budgetKeys.append(c ? ProposalRules::key(c->name) : QString());
    }
    for (const FinanceObjective* o : r.objectives)
        r.objectiveKeys.append(ProposalRules::key(o->title));
    return r;
}

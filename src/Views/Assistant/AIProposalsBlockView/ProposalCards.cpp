/*
 * Turns AI proposals into maps of display values, one map per card. The five builders share one
 * base map that holds neutral values and overwrite just the roles their kind needs, so a role
 * nobody sets still exists with its default. The transaction card asks `ProposalRules::resolved`
 * for its type, accounts and day, while the other four look up stored records by name key in lists
 * that run parallel to the records. Stored records are read and never changed here. What stays
 * between calls is the constant base map and the texts cached per language.
 */
#include "Views/Assistant/AIProposalsBlockView/ProposalCards.h"

#include <QHash>

#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/TransactionCategory.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalRules.h"

namespace ProposalCards {

using ProposalRules::key;

namespace {

// A proposal's day, as its reader read `text`, the way people read it in the app's language
// ("30 dic 2026"); a text no day was read from is shown as it came.
QString shownDay(const std::optional<Date>& day, const QString& text)
{
    return day ? formatDate(*day, QStringLiteral("d MMM yyyy")) : text;
}

// A due day (a series' last day, a deadline) as `ProposalRules::day` reads it.
QString shownDueDay(const QString& text)
{
    // The text goes in twice, once to be read as a day and once as the fallback, so a deadline
    // that yields no day still reaches the card in its own words.
    return shownDay(ProposalRules::day(text), text);
}

// The cards' fixed texts in the app language, looked up once per language: a conversation
// builds hundreds of cards at once.
QString cardText(const char* key)
{
    // The inner table is keyed by the pointer and not by the characters, so callers must pass
    // string literals or other texts that live as long as the program. A reused buffer would get
    // the text stored for its earlier content. Two equal literals at different addresses merely
    // take two entries.
    static QHash<QString, QHash<const char*, QString>> byLanguage;
    // Looking the language up on every call means a language switch selects another table, made
    // empty on first use, and no stored text has to be cleared.
    QHash<const char*, QString>& texts = byLanguage[TextLookup::installed()->languageOnThisThread()];
    auto it = texts.constFind(key);
    if (it == texts.constEnd())
        it = texts.insert(key, loc(QString::fromUtf8(key)));
    return *it;
}

// The frame and fields every card has, filled with the empty values.
QVariantMap proposalCardBase(const QString& kind, const QUuid& id)
{
    // Built once and shared: copying a QVariantMap is cheap until the first insert detaches it.
    // Every role the builders set later is listed here or inserted just below, so a new role needs
    // its neutral value here too. No builder in this namespace fills `problem`.
    static const QVariantMap empty { { QStringLiteral("icon"), QString() }, { QStringLiteral("defaultIcon"), QString() },
        { QStringLiteral("accent"), QString() }, { QStringLiteral("tint"), QString() }, { QStringLiteral("borderOpacity"), 0.25 },
        { QStringLiteral("title"), QString() }, { QStringLiteral("badge"), QString() }, { QStringLiteral("badgeColor"), QString() },
        { QStringLiteral("badgeCapsule"), true }, { QStringLiteral("detail"), QString() }, { QStringLiteral("detailSeparated"), true },
        { QStringLiteral("date"), QString() }, { QStringLiteral("note"), QString() }, { QStringLiteral("noteLines"), 2 },
        { QStringLiteral("amount"), QString() }, { QStringLiteral("amountColor"), QString() }, { QStringLiteral("perPeriod"), QString() },
        { QStringLiteral("problem"), QString() } };
    QVariantMap card = empty;
    card.insert(QStringLiteral("kind"), kind);
    card.insert(QStringLiteral("proposalId"), Text::uuidString(id));
    // The general label; account, goal and budget cards replace it, transaction and category cards
    // keep it.
    card.insert(QStringLiteral("deleteLabel"), cardText("Eliminar sugerencia"));
    if (kind == QLatin1String("transaction"))
        card.insert(QStringLiteral("detailSeparated"), false);
    return card;
}

// The role must be spelled exactly as in the base map. Insert replaces an existing value, but a
// misspelled role would add a new entry and leave the intended one at its default.
void setCardRole(QVariantMap& card, const char* role, const QVariant& value)
{
    card.insert(QString::fromLatin1(role), value);
}

// Relies on keys[i] belonging to records[i], so both lists must keep the same order and length.
// The comparison is exact, which is why `wanted` has to be made by the same `key` rule as the
// list. The first match wins: with keys {"nómina", "efectivo", "efectivo"}, "efectivo" gives
// records[1]. No match gives null.
template<class T>
T* firstWithEqualKey(const QList<T*>& records, const QStringList& keys, const QString& wanted)
{
    const qsizetype at = keys.indexOf(wanted);
    return at >= 0 ? records[at] : nullptr;
}

} // namespace

// Decides whether the account card speaks of a change or of a new account.
// `ProposalConfirmation::apply` looks stored accounts up by the same key and also takes the first,
// so changing the rule in one place alone would make the card promise something else.
FinanceAccount* matchedExistingAccount(const AIProposedAccount& p, const ProposalRecordLists& records)
{
    return firstWithEqualKey(records.accounts, records.accountKeys, key(p.name));
}

TransactionCategory* matchedExistingCategory(const AIProposedCategory& p, const ProposalRecordLists& records)
{
    return firstWithEqualKey(records.categories, records.categoryKeys, key(p.name));
}

FinanceObjective* matchedExistingObjective(const AIProposedGoal& p, const ProposalRecordLists& records)
{
    return firstWithEqualKey(records.objectives, records.objectiveKeys, key(p.title));
}

// The category lends the budget card its icon and colour. With null, the card falls back to the
// values in the proposal.
TransactionCategory* budgetCategory(const AIProposedBudget& p, const ProposalRecordLists& records)
{
    return firstWithEqualKey(records.categories, records.categoryKeys, key(p.categoryName));
}

Budget* matchedExistingBudget(const AIProposedBudget& p, const ProposalRecordLists& records)
{
    // A budget without a category has an empty key, which no name matches.
    const QString wanted = key(p.categoryName);
    // Without this test, a proposal with an empty category name would equal that empty key and
    // pick up the limit of an unrelated budget.
    return wanted.isEmpty() ? nullptr : firstWithEqualKey(records.budgets, records.budgetKeys, wanted);
}

// Builds the card in the order badge, detail, date, note, amount. `c.records` must be set, and so
// must its exchange rates whenever the proposal names a currency, since both are dereferenced
// without a check.
QVariantMap transactionCard(const AIProposedTransaction& p, const Context& c)
{
    QVariantMap card = proposalCardBase(QStringLiteral("transaction"), p.id);
    // A true result has to imply that `p.installments` holds a positive count, because the badge
    // dereferences it and the amount per month divides by it.
    const bool installments = ProposalRules::isInstallmentPurchase(p);
    const bool fixed = ProposalRules::isFixed(p);
    // The look follows what the confirmation stores: the one resolver's type and records.
    const MovementResolution::Resolved r = ProposalRules::resolved(p, *c.records);
    const bool transfer = r.type == TransactionType::transfer;
    FinanceAccount* account = r.account;
    const QString frequency = r.frequency.shortDisplayName();
    // The currency the amount will be held in: the matched account's, or the base currency when no
    // account was resolved.
    const QString currency = account ? QString(account->currencyCode) : c.baseCurrency;

    setCardRole(card, "icon", ProposalRules::resolvedIcon(p, r));
    setCardRole(card, "defaultIcon", transfer ? QStringLiteral("arrow.left.arrow.right") : QStringLiteral("dollarsign"));
    setCardRole(card, "accent", ProposalRules::resolvedColor(p, r, c.themeHex));
    setCardRole(card, "tint", c.themeHex);
    setCardRole(card, "borderOpacity", 0.2);
    setCardRole(card, "title", p.title);
    // The order sets the priority. Confirming a stored occurrence wins over installments, and
    // installments win over a recurring movement. A movement that is none of these keeps the empty
    // badge.
    if (p.seriesId) {
        // It confirms a stored series' occurrence; it makes no movement of its own.
        setCardRole(card, "badge", cardText("Confirmar pago"));
        setCardRole(card, "badgeColor", QStringLiteral("#FF9F0A"));
    } else if (installments) {
        setCardRole(card, "badge", Text::formatted(cardText("%d MSI"), { QString::number(*p.installments) }));
        setCardRole(card, "badgeColor", c.themeHex);
    } else if (fixed) {
        setCardRole(card, "badge", frequency);
        setCardRole(card, "badgeColor", QStringLiteral("#0A84FF"));
    }
    // A transfer names both ends, and an end that was not resolved gets a placeholder, so the
    // reader sees which side is still open.
    if (transfer) {
        const FinanceAccount* destination = r.destination;
        setCardRole(card, "detail", Text::formatted(cardText("%@ → %@"), { account ? QString(account->name) : cardText("Sin origen"),
            destination ? QString(destination->name) : cardText("Sin destino") }));
    } else {
        setCardRole(card, "detail", account ? QString(account->name) : cardText("Sin cuenta"));
    }
    setCardRole(card, "date", shownDay(r.day, p.date));
    // An occurrence to confirm comes before the end of a series, as the card has one note. A blank
    // end date makes no note, while one that cannot be read as a day is shown in its own words.
    if (p.seriesId && p.occurrenceDate)
        setCardRole(card, "note", Text::formatted(cardText("Pago por confirmar del %@"), { shownDueDay(*p.occurrenceDate) }));
    else if (fixed && p.endDate && !Text::trimmed(*p.endDate).isEmpty())
        setCardRole(card, "note", Text::formatted(cardText("Finaliza: %@"), { shownDueDay(*p.endDate) }));
    setCardRole(card, "noteLines", 1);
    // An amount said in another currency: what the account will hold, then what was said.
    // Plain values rather than an optional copied out of a conditional, whose unset payload
    // the optimiser takes for read.
    double heldAmount = p.amount;
    // Starts as the currency that was said, so amount and currency still belong together if no
    // conversion succeeds.
    QString heldCurrency = p.currency.value_or(currency);
    bool converted = false;
    if (p.currency) {
        // Without a rate there is no result and the three values above stay as they are. Amount,
        // currency and flag have to change together.
        if (const std::optional<double> held = c.records->exchangeRates->tryConvert(p.amount, *p.currency, currency)) {
            heldAmount = *held;
            heldCurrency = currency;
            converted = true;
        }
    }
    // Three outcomes. With 10 USD on an MXN account at a rate of 18, the card shows 180 MXN
    // followed by 10 USD in parentheses. Without a rate it shows 10 USD alone. With no currency
    // named, or the account's own, the amount is shown in the account's currency.
    if (p.currency && *p.currency != currency)
        setCardRole(card, "amount", converted ? Currency::format(heldAmount, currency) + QStringLiteral(" (") + Currency::format(p.amount, *p.currency) + u')'
                                              : Currency::format(p.amount, *p.currency));
    else
        setCardRole(card, "amount", Currency::format(p.amount, currency));
    setCardRole(card, "amountColor", ProposalRules::amountColor(r));
    // Divides the held amount, not the one said: 1200 USD in 12 installments at a rate of 18 is
    // 21600 MXN, so 1800 MXN a month. Without a rate it stays at 100 USD a month.
    if (installments)
        setCardRole(card, "perPeriod", Text::formatted(cardText("(%@/m)"), { Currency::format(heldAmount / double(*p.installments), heldCurrency) }));
    else if (fixed)
        setCardRole(card, "perPeriod", Text::formatted(cardText("/ %@"), { Text::lowercased(frequency) }));
    return card;
}

// The proposal's own colour and icon win over the usual look of its account type. One colour
// serves circle, frame and badge.
QVariantMap accountCard(const AIProposedAccount& p, const Context& c)
{
    QVariantMap card = proposalCardBase(QStringLiteral("account"), p.id);
    const AccountType type = MovementResolution::accountType(p.type);
    const ProposalRules::AccountLook look = ProposalRules::accountLook(type);
    const QString color = p.colorHex.value_or(look.color);
    setCardRole(card, "icon", p.icon.value_or(look.icon));
    setCardRole(card, "defaultIcon", QStringLiteral("creditcard.fill"));
    setCardRole(card, "accent", color);
    setCardRole(card, "tint", color);
    // `accountProblem` refuses a name by the same trimmed test, so this placeholder appears on
    // just those cards that cannot be confirmed for want of a name.
    setCardRole(card, "title", Text::trimmed(p.name).isEmpty() ? cardText("Cuenta sin nombre") : p.name);
    setCardRole(card, "badge", matchedExistingAccount(p, *c.records) ? cardText("Modificar Cuenta") : type.localizedName());
    setCardRole(card, "badgeColor", color);
    setCardRole(card, "detail", ProposalRules::accountDetailsSummary(p).value_or(QString()));
    setCardRole(card, "note", p.reason.value_or(QString()));
    setCardRole(card, "deleteLabel", cardText("Eliminar cuenta"));
    return card;
}

QVariantMap categoryCard(const AIProposedCategory& p, const Context& c)
{
    QVariantMap card = proposalCardBase(QStringLiteral("category"), p.id);
    const bool income = ProposalRules::categoryType(p.type) == TransactionType::income;
    // These default colours, and the default icons below, are the ones
    // `ProposalConfirmation::apply` gives a new category. Change them in both places, or the card
    // will look different from the record it leads to.
    const QString badgeColor = income ? QStringLiteral("#34C759") : QStringLiteral("#FF9F0A");
    const QString color = p.colorHex.value_or(badgeColor);
    const QString fallback = income ? QStringLiteral("arrow.down.left") : QStringLiteral("tag.fill");
    setCardRole(card, "icon", p.icon.value_or(fallback));
    setCardRole(card, "defaultIcon", fallback);
    setCardRole(card, "accent", color);
    setCardRole(card, "tint", color);
    setCardRole(card, "borderOpacity", 0.2);
    setCardRole(card, "title", p.name);
    setCardRole(card, "badge", matchedExistingCategory(p, *c.records) ? cardText("Modificar Categoría")
            : income                                           ? cardText("Categoría de Ingreso")
                                                               : cardText("Categoría de Gasto"));
    setCardRole(card, "badgeColor", badgeColor);
    setCardRole(card, "detail", p.reason.value_or(QString()));
    return card;
}

// Serves two kinds of proposal: a savings goal, and a contribution to one. A set `contribution`
// changes both the badge and the amount.
QVariantMap goalCard(const AIProposedGoal& p, const Context& c)
{
    QVariantMap card = proposalCardBase(QStringLiteral("goal"), p.id);
    const QString color = p.colorHex.value_or(QStringLiteral("#34C759"));
    setCardRole(card, "icon", p.icon.value_or(QStringLiteral("target")));
    setCardRole(card, "defaultIcon", QStringLiteral("target"));
    setCardRole(card, "accent", color);
    setCardRole(card, "tint", color);
    setCardRole(card, "title", p.title);
    setCardRole(card, "badge", p.contribution                          ? cardText("Aportación")
            : matchedExistingObjective(p, *c.records) ? cardText("Modificar Objetivo")
                                                      : cardText("Objetivo de ahorro"));
    setCardRole(card, "badgeColor", color);
    setCardRole(card, "date", shownDueDay(p.deadline.value_or(QString())));
    setCardRole(card, "note", p.reason.value_or(QString()));
    // A contribution shows what would be added; any other goal shows its target.
    setCardRole(card, "amount", Currency::format(p.contribution.value_or(p.targetAmount), c.baseCurrency));
    setCardRole(card, "amountColor", color);
    setCardRole(card, "deleteLabel", cardText("Eliminar objetivo"));
    return card;
}

QVariantMap budgetCard(const AIProposedBudget& p, const Context& c)
{
    QVariantMap card = proposalCardBase(QStringLiteral("budget"), p.id);
    const TransactionCategory* category = budgetCategory(p, *c.records);
    const Budget* existing = matchedExistingBudget(p, *c.records);
    // The look of the stored category comes first, then the proposal's colour, then the theme's.
    const QString color = category ? QString(category->colorHex) : p.colorHex.value_or(c.themeHex);
    setCardRole(card, "icon", category ? QString(category->icon) : p.icon.value_or(QStringLiteral("chart.pie.fill")));
    setCardRole(card, "defaultIcon", QStringLiteral("chart.pie.fill"));
    setCardRole(card, "accent", color);
    setCardRole(card, "tint", color);
    setCardRole(card, "title", p.categoryName);
    // The limit before the change: the proposal's, else the stored budget's; 0 when neither.
    const double previous = p.previousLimit ? *p.previousLimit : existing ? double(existing->monthlyLimit) : 0.0;
    // A matching stored budget makes this an update even when the proposal's action says
    // otherwise.
    const bool update = p.action == QStringLiteral("update") || existing;
    // Both limits are shown just when there is an earlier one to compare: from 2000 to 2500 the
    // badge carries both amounts. An update with an earlier limit of 0 gets the plain wording.
    if (update && previous > 0)
        setCardRole(card, "badge", Text::formatted(cardText("Ajuste de límite: %@ → %@/mes"),
            { Currency::format(previous, c.baseCurrency), Currency::format(p.monthlyLimit, c.baseCurrency) }));
    else
        setCardRole(card, "badge", update ? cardText("Modificar Presupuesto Existente") : cardText("Nuevo Presupuesto Mensual"));
    setCardRole(card, "badgeColor", color);
    setCardRole(card, "badgeCapsule", false);
    setCardRole(card, "note", p.reason.value_or(QString()));
    setCardRole(card, "amount", Text::formatted(cardText("%@/mes"), { Currency::format(p.monthlyLimit, c.baseCurrency) }));
    setCardRole(card, "amountColor", color);
    setCardRole(card, "deleteLabel", cardText("Eliminar presupuesto"));
    return card;
}

} // namespace ProposalCards

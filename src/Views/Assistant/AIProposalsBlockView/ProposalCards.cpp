#include "Views/Assistant/AIProposalsBlockView/ProposalCards.h"

#include "Managers/Currency.h"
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

// The frame and fields every card has, filled with the empty values.
QVariantMap proposalCardBase(const QString& kind, const QUuid& id)
{
    return { { QStringLiteral("kind"), kind }, { QStringLiteral("proposalId"), Text::uuidString(id) },
        { QStringLiteral("icon"), QString() }, { QStringLiteral("defaultIcon"), QString() }, { QStringLiteral("accent"), QString() },
        { QStringLiteral("tint"), QString() }, { QStringLiteral("borderOpacity"), 0.25 }, { QStringLiteral("title"), QString() },
        { QStringLiteral("badge"), QString() }, { QStringLiteral("badgeColor"), QString() }, { QStringLiteral("badgeCapsule"), true },
        { QStringLiteral("detail"), QString() },
        { QStringLiteral("detailSeparated"), kind != QLatin1String("transaction") }, { QStringLiteral("date"), QString() }, { QStringLiteral("note"), QString() },
        { QStringLiteral("noteLines"), 2 }, { QStringLiteral("amount"), QString() }, { QStringLiteral("amountColor"), QString() },
        { QStringLiteral("perPeriod"), QString() }, { QStringLiteral("deleteLabel"), loc("Eliminar sugerencia") },
        { QStringLiteral("problem"), QString() } };
}

void setRole(QVariantMap& card, const char* role, const QVariant& value)
{
    card.insert(QString::fromLatin1(role), value);
}

template<class T>
T* firstWithEqualKey(const QList<T*>& records, const QStringList& keys, const QString& wanted)
{
    const qsizetype at = keys.indexOf(wanted);
    return at >= 0 ? records[at] : nullptr;
}

} // namespace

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

TransactionCategory* budgetCategory(const AIProposedBudget& p, const ProposalRecordLists& records)
{
    return firstWithEqualKey(records.categories, records.categoryKeys, key(p.categoryName));
}

Budget* matchedExistingBudget(const AIProposedBudget& p, const ProposalRecordLists& records)
{
    // A budget without a category has an empty key, which no name matches.
    const QString wanted = key(p.categoryName);
    return wanted.isEmpty() ? nullptr : firstWithEqualKey(records.budgets, records.budgetKeys, wanted);
}

QVariantMap transactionCard(const AIProposedTransaction& p, const Context& c)
{
    QVariantMap card = proposalCardBase(QStringLiteral("transaction"), p.id);
    const bool transfer = ProposalRules::isTransfer(p);
    const bool installments = ProposalRules::isInstallmentPurchase(p);
    const bool fixed = ProposalRules::isFixed(p);
    FinanceAccount* account = ProposalRules::matchedAccount(p, *c.records);
    TransactionCategory* category = ProposalRules::matchedCategory(p, *c.records);
    const QString frequency = ProposalRules::parseRecurrenceFrequency(p.recurrenceFrequency).shortDisplayName();
    const QString currency = account ? QString(account->currencyCode) : c.baseCurrency;

    setRole(card, "icon", ProposalRules::resolvedIcon(p, category));
    setRole(card, "defaultIcon", transfer ? QStringLiteral("arrow.left.arrow.right") : QStringLiteral("dollarsign"));
    setRole(card, "accent", ProposalRules::resolvedColor(p, category, c.themeHex));
    setRole(card, "tint", c.themeHex);
    setRole(card, "borderOpacity", 0.2);
    setRole(card, "title", p.title);
    if (installments) {
        setRole(card, "badge", Text::formatted(loc("%d MSI"), { QString::number(*p.installments) }));
        setRole(card, "badgeColor", c.themeHex);
    } else if (fixed) {
        setRole(card, "badge", frequency);
        setRole(card, "badgeColor", QStringLiteral("#0A84FF"));
    }
    if (transfer) {
        const FinanceAccount* destination = ProposalRules::matchedDestinationAccount(p, *c.records);
        setRole(card, "detail", Text::formatted(loc("%@ → %@"), { account ? QString(account->name) : loc("Sin origen"),
            destination ? QString(destination->name) : loc("Sin destino") }));
    } else {
        setRole(card, "detail", account ? QString(account->name) : loc("Sin cuenta"));
    }
    setRole(card, "date", p.date);
    if (fixed && p.endDate && !p.endDate->isEmpty())
        setRole(card, "note", Text::formatted(loc("Finaliza: %@"), { *p.endDate }));
    setRole(card, "noteLines", 1);
    setRole(card, "amount", Currency::format(p.amount, currency));
    const QString type = key(p.type);
    setRole(card, "amountColor", type == QLatin1String("ingreso") ? QStringLiteral("#34C759")
            : type == QLatin1String("transferencia")          ? QStringLiteral("#0A84FF")
                                                              : QStringLiteral("#FFFFFF"));
    if (installments)
        setRole(card, "perPeriod", Text::formatted(loc("(%@/m)"), { Currency::format(p.amount / double(*p.installments), currency) }));
    else if (fixed)
        setRole(card, "perPeriod", Text::formatted(loc("/ %@"), { Text::lowercased(frequency) }));
    return card;
}

QVariantMap accountCard(const AIProposedAccount& p, const Context& c)
{
    QVariantMap card = proposalCardBase(QStringLiteral("account"), p.id);
    const QString color = p.colorHex.value_or(ProposalRules::defaultAccountColor(p.type));
    setRole(card, "icon", p.icon.value_or(ProposalRules::defaultAccountIcon(p.type)));
    setRole(card, "defaultIcon", QStringLiteral("creditcard.fill"));
    setRole(card, "accent", color);
    setRole(card, "tint", color);
    setRole(card, "title", p.name);
    setRole(card, "badge", matchedExistingAccount(p, *c.records) ? loc("Modificar Cuenta") : p.type);
    setRole(card, "badgeColor", color);
    setRole(card, "detail", ProposalRules::accountDetailsSummary(p).value_or(QString()));
    setRole(card, "note", p.reason.value_or(QString()));
    setRole(card, "deleteLabel", loc("Eliminar cuenta"));
    return card;
}

QVariantMap categoryCard(const AIProposedCategory& p, const Context& c)
{
    QVariantMap card = proposalCardBase(QStringLiteral("category"), p.id);
    const QString type = key(p.type);
    const bool income = type.contains(QLatin1String("ingreso")) || type.contains(QLatin1String("income"));
    const QString badgeColor = income ? QStringLiteral("#34C759") : QStringLiteral("#FF9F0A");
    const QString color = p.colorHex.value_or(badgeColor);
    const QString fallback = income ? QStringLiteral("arrow.down.left") : QStringLiteral("tag.fill");
    setRole(card, "icon", p.icon.value_or(fallback));
    setRole(card, "defaultIcon", fallback);
    setRole(card, "accent", color);
    setRole(card, "tint", color);
    setRole(card, "borderOpacity", 0.2);
    setRole(card, "title", p.name);
    setRole(card, "badge", matchedExistingCategory(p, *c.records) ? loc("Modificar Categoría")
            : income                                           ? loc("Categoría de Ingreso")
                                                               : loc("Categoría de Gasto"));
    setRole(card, "badgeColor", badgeColor);
    setRole(card, "detail", p.reason.value_or(QString()));
    return card;
}

QVariantMap goalCard(const AIProposedGoal& p, const Context& c)
{
    QVariantMap card = proposalCardBase(QStringLiteral("goal"), p.id);
    const QString color = p.colorHex.value_or(QStringLiteral("#34C759"));
    setRole(card, "icon", p.icon.value_or(QStringLiteral("target")));
    setRole(card, "defaultIcon", QStringLiteral("target"));
    setRole(card, "accent", color);
    setRole(card, "tint", color);
    setRole(card, "title", p.title);
    setRole(card, "badge", matchedExistingObjective(p, *c.records) ? loc("Modificar Objetivo") : loc("Objetivo de ahorro"));
    setRole(card, "badgeColor", color);
    setRole(card, "date", p.deadline.value_or(QString()));
    setRole(card, "note", p.reason.value_or(QString()));
    setRole(card, "amount", Currency::format(p.targetAmount, c.baseCurrency));
    setRole(card, "amountColor", color);
    setRole(card, "deleteLabel", loc("Eliminar objetivo"));
    return card;
}

QVariantMap budgetCard(const AIProposedBudget& p, const Context& c)
{
    QVariantMap card = proposalCardBase(QStringLiteral("budget"), p.id);
    const TransactionCategory* category = budgetCategory(p, *c.records);
    const Budget* existing = matchedExistingBudget(p, *c.records);
    const QString color = category ? QString(category->colorHex) : p.colorHex.value_or(c.themeHex);
    setRole(card, "icon", category ? QString(category->icon) : p.icon.value_or(QStringLiteral("chart.pie.fill")));
    setRole(card, "defaultIcon", QStringLiteral("chart.pie.fill"));
    setRole(card, "accent", color);
    setRole(card, "tint", color);
    setRole(card, "title", p.categoryName);
    // The limit before the change: the proposal's, else the stored budget's; 0 when neither.
    const double previous = p.previousLimit ? *p.previousLimit : existing ? double(existing->monthlyLimit) : 0.0;
    const bool update = p.action == QStringLiteral("update") || existing;
    if (update && previous > 0)
        setRole(card, "badge", Text::formatted(loc("Ajuste de límite: %@ → %@/mes"),
            { Currency::format(previous, c.baseCurrency), Currency::format(p.monthlyLimit, c.baseCurrency) }));
    else
        setRole(card, "badge", update ? loc("Modificar Presupuesto Existente") : loc("Nuevo Presupuesto Mensual"));
    setRole(card, "badgeColor", color);
    setRole(card, "badgeCapsule", false);
    setRole(card, "note", p.reason.value_or(QString()));
    setRole(card, "amount", Text::formatted(loc("%@/mes"), { Currency::format(p.monthlyLimit, c.baseCurrency) }));
    setRole(card, "amountColor", color);
    setRole(card, "deleteLabel", loc("Eliminar presupuesto"));
    return card;
}

} // namespace ProposalCards

/*
 * Turns a sentence about a monthly budget into a proposal to create one or to change an existing
 * limit. The sentence must hold a budget phrase, a readable amount and a recognisable category; if
 * one is lacking, the result is empty. The category chosen is then compared with the existing
 * budgets, which decides between creating and updating. Nothing is stored here: the confirmation
 * asks the person to confirm first.
 */
#include "Assistant/FastActions/FastActionBudgetParser.h"

#include "Assistant/FastActions/FastActionText.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"

namespace budget_rules {

// Links everyday words in the sentence to words in the names of the person's categories, with a
// name to use when no such category exists.
struct Fallback {
    QStringList textWords;
    QStringList categoryWords;
    const char* defaultName;
};

// The person's own category names go first, in list order, and the word table is tried only when
// none of them stands in the sentence. `lower` has to be folded in the same way as the names for
// this to match.
std::optional<QString> chosenCategory(const QString& lower, const QList<AICategoryDTO>& categories)
{
    using FastActionText::folded;
    static const Fallback fallbacks[] = {
        { { QStringLiteral("despensa"), QStringLiteral("comida"), QStringLiteral("super"), QStringLiteral("alimento") },
            { QStringLiteral("despensa"), QStringLiteral("comida"), QStringLiteral("alimento") }, "Despensa" },
        { { QStringLiteral("entretenimiento"), QStringLiteral("ocio"), QStringLiteral("salidas") },
            { QStringLiteral("entretenimiento"), QStringLiteral("ocio") }, "Entretenimiento" },
        { { QStringLiteral("suscrip") }, { QStringLiteral("suscrip") }, "Suscripciones" },
        { { QStringLiteral("transporte"), QStringLiteral("gasolina"), QStringLiteral("auto") },
            { QStringLiteral("transporte"), QStringLiteral("gasolina") }, "Transporte" },
        { { QStringLiteral("restaurante") }, { QStringLiteral("restaurante"), QStringLiteral("despensa") }, "Restaurantes" },
    };
    for (const AICategoryDTO& c : categories) {
        const QString name = folded(c.name);
        // An empty name is skipped because each text contains the empty string, and such a
        // category would otherwise win every time.
        if (!name.isEmpty() && lower.contains(name))
            return c.name;
    }
    for (const Fallback& f : fallbacks) {
        if (!FastActionText::containsAnyText(lower, f.textWords))
            continue;
        // With "presupuesto de 2000 para el auto" and a category called "Gasolina", the transport
        // row matches and "Gasolina" is returned under its own spelling.
        for (const AICategoryDTO& c : categories)
            if (FastActionText::containsAnyText(folded(c.name), f.categoryWords))
                return c.name;
        // The first matching row ends the search even when the person has no fitting category, so
        // the name returned here may belong to none of them.
        return QString::fromLatin1(f.defaultName);
    }
    return std::nullopt;
}

} // namespace budget_rules

namespace FastActionParser {

std::optional<FastActionResult> tryParseBudget(const QString& input, const QString& lower,
    const QList<AICategoryDTO>& categories, const QList<AIBudgetDTO>& budgets, const QString& currencyCode)
{
    using namespace budget_rules;
    using namespace FastActionText;
    static const QStringList triggers = { QStringLiteral("presupuesto"), QStringLiteral("limite mensual"),
        QStringLiteral("tope mensual"), QStringLiteral("tope de gasto") };
    // "limite de" alone is enough for a budget, as in "limite de 5000 en comida", but not beside
    // "credito" or "tarjeta", where the limit is that of a card.
    const bool limitWords = lower.contains(QLatin1String("limite de")) && !lower.contains(QLatin1String("credito"))
        && !lower.contains(QLatin1String("tarjeta"));
    if (!FastActionText::containsAnyText(lower, triggers) && !limitWords)
        return std::nullopt;
    const std::optional<Amount> amount = readAmount(input, plainAmountPattern(), false);
    if (!amount)
        return std::nullopt;
    const std::optional<QString> category = chosenCategory(lower, categories);
    if (!category)
        return std::nullopt;

    AIProposedBudget proposal;
    proposal.categoryName = *category;
    // A limit of nothing is no budget: the reply asks for the amount instead of offering one.
    if (!(amount->value > 0))
        return FastActionResult { std::move(proposal),
            Text::formatted(loc("¿De cuánto quieres el presupuesto mensual de %1$@? Escríbelo con su monto, por ejemplo «presupuesto mensual de 3000 en %1$@»."),
                { *category }),
            true };
    // Only a positive amount gets this far; for others the proposal carries just the category,
    // next to the question about the amount.
    proposal.monthlyLimit = amount->value;
    proposal.action = QStringLiteral("create");
    // Both names are folded before comparing, so a difference in capitals or accents does not
    // produce a second budget for one category. The first match supplies the old limit.
    const QString key = folded(*category);
    for (const AIBudgetDTO& b : budgets) {
        if (folded(b.categoryName) == key) {
            proposal.action = QStringLiteral("update");
            proposal.previousLimit = b.monthlyLimit;
            break;
        }
    }
    proposal.icon = QStringLiteral("chart.bar.fill");
    proposal.colorHex = QStringLiteral("#FF9F0A");
    const QString money = currencyText(amount->value, currencyCode);
    // The previous limit is assigned only together with the "update" action, so testing it keeps
    // the wording in step with the action.
    const QString confirmation = proposal.previousLimit
        ? Text::formatted(loc("Preparé el ajuste del presupuesto mensual de %1$@ a %2$@. Aún no está aplicado: confírmalo para aplicarlo."),
              { *category, money })
        : Text::formatted(loc("Preparé un nuevo presupuesto para %1$@ con límite de %2$@. Aún no está creado: confírmalo para crearlo."),
              { *category, money });
    return FastActionResult { std::move(proposal), confirmation };
}

} // namespace FastActionParser

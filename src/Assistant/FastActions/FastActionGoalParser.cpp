#include "Assistant/FastActions/FastActionGoalParser.h"

#include <algorithm>

#include <QRegularExpression>

#include "Assistant/FastActions/FastActionDeadline.h"
#include "Assistant/FastActions/FastActionText.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"

namespace goal_rules {

struct GoalIcon {
    QStringList keywords;
    const char* icon;
};

QString goalIcon(const QString& title)
{
    static const GoalIcon icons[] = {
        { { QStringLiteral("iphone"), QStringLiteral("celular"), QStringLiteral("telefono"), QStringLiteral("teléfono") }, "iphone" },
        { { QStringLiteral("laptop"), QStringLiteral("macbook"), QStringLiteral("computadora"), QStringLiteral("ipad") }, "laptopcomputer" },
        { { QStringLiteral("viaje"), QStringLiteral("vacaciones"), QStringLiteral("avion"), QStringLiteral("playa") }, "airplane" },
        { { QStringLiteral("coche"), QStringLiteral("auto"), QStringLiteral("carro"), QStringLiteral("moto") }, "car.fill" },
        { { QStringLiteral("emergencia"), QStringLiteral("imprevisto"), QStringLiteral("salud") }, "cross.case.fill" },
        { { QStringLiteral("casa"), QStringLiteral("depa"), QStringLiteral("hogar") }, "house.fill" },
        { { QStringLiteral("boda"), QStringLiteral("anillo") }, "heart.fill" },
        { { QStringLiteral("estudio"), QStringLiteral("universidad"), QStringLiteral("curso") }, "graduationcap.fill" },
    };
    const QString lowered = Text::lowercased(title);
    for (const GoalIcon& i : icons)
        if (FastActionText::containsAnyText(lowered, i.keywords))
            return QString::fromLatin1(i.icon);
    return QStringLiteral("target");
}

// The objective whose whole name the folded text holds, the longest name first, and where.
std::optional<std::pair<const AIObjectiveDTO*, QRegularExpressionMatch>> namedObjective(const QString& lower,
    const QList<AIObjectiveDTO>& objectives)
{
    QList<const AIObjectiveDTO*> byLength;
    for (const AIObjectiveDTO& o : objectives)
        if (!Text::nameKey(o.title).isEmpty())
            byLength.append(&o);
    std::stable_sort(byLength.begin(), byLength.end(),
        [](const AIObjectiveDTO* a, const AIObjectiveDTO* b) { return Text::nameKey(a->title).size() > Text::nameKey(b->title).size(); });
    for (const AIObjectiveDTO* o : byLength) {
        if (QRegularExpressionMatch m = FastActionText::wholeName(lower, Text::nameKey(o->title)); m.hasMatch())
            return std::make_pair(o, m);
    }
    return std::nullopt;
}

} // namespace goal_rules

namespace FastActionParser {

std::optional<FastActionResult> tryParseGoal(const QString& input, const QString& lower, const QString& currencyCode)
{
    using namespace goal_rules;
    using namespace FastActionText;
    static const QStringList objectiveWords = { QStringLiteral("meta"), QStringLiteral("objetivo"), QStringLiteral("ahorrar para"),
        QStringLiteral("ahorro para"), QStringLiteral("plan de ahorro"), QStringLiteral("juntar para"), QStringLiteral("fondo de") };
    static const QStringList purchaseIntentions = { QStringLiteral("quiero comprar"), QStringLiteral("planeo comprar"),
        QStringLiteral("pienso comprar"), QStringLiteral("voy a comprar"), QStringLiteral("me gustaria comprar"),
        QStringLiteral("tengo pensado comprar"), QStringLiteral("quisiera comprar"), QStringLiteral("deseo comprar"),
        QStringLiteral("quiero adquirir"), QStringLiteral("planeo adquirir") };
    static const QStringList pastTense = { QStringLiteral("compre"), QStringLiteral("pague"), QStringLiteral("gaste"),
        QStringLiteral("recibi"), QStringLiteral("transferi") };

    const bool objective = FastActionText::containsAnyText(lower, objectiveWords);
    if (FastActionText::opensAnyWord(lower, pastTense) && !objective)
        return std::nullopt;
    if (!objective && !FastActionText::containsAnyText(lower, purchaseIntentions))
        return std::nullopt;

    const Deadline deadline = parseDeadline(input);
    const std::optional<Amount> amount = readAmount(deadline.cleanedText, plainAmountPattern(), true);
    if (!amount)
        return std::nullopt;

    QString title = replacingAll(withoutCurrencyBeside(deadline.cleanedText, *amount, currencyCode),
        pattern(R"((?i)(?:con\s+)?(?:meta|objetivo|monto)?\s*(?:de)?\s*\$?\s*[0-9,.]+(?:\s+mil\b)?)"),
        QStringLiteral(" "));
    title = replacingAll(title,
        pattern(R"((?i)^\s*(?:porfa\s+|favor\s+|hola\s+|oye\s+)?(?:crea[r]?|fija[r]?|nuevo|nueva|agrega[r]?|a[ñn]ade|a[ñn]adir|quiero\s+ahorrar|plan\s+de\s+ahorro|quiero\s+comprar|planeo\s+comprar|pienso\s+comprar|voy\s+a\s+comprar|me\s+gustar[ií]a\s+comprar|quisiera\s+comprar|tengo\s+pensado\s+comprar|deseo\s+comprar|quiero\s+adquirir|planeo\s+adquirir|juntar\s+para|ahorrar\s+para)\s*(?:un[ao]?\s+|el\s+|la\s+)?(?:meta|objetivo)?\s*(?:de\s+ahorro)?\s*(?:de|para)?\s*)"),
        QStringLiteral(" "));
    title = peeling(title, pattern(R"((?i)^\s*(?:de|en|con|para|por|llamada|un|una|el|la|mi)\s+|\s+(?:de|en|con|para|por|llamada)\s*$)"),
        u",.-_: ");
    title = title.isEmpty() ? QStringLiteral("Meta de Ahorro") : upperFirst(title);

    const AIProposedGoal proposal(title, amount->value, 0.0, deadline.deadlineStr, goalIcon(title), QStringLiteral("#34C759"), std::nullopt);
    const QString money = currencyText(amount->value, currencyCode);
    const QString confirmation = deadline.displayDate
        ? Text::formatted(loc("Preparé tu meta de ahorro '%1$@' con un objetivo de %2$@ para el %3$@. Aún no está creada: confírmala para crearla."), { title, money, *deadline.displayDate })
        : Text::formatted(loc("Preparé tu meta de ahorro '%1$@' con un objetivo de %2$@. Aún no está creada: confírmala para crearla."), { title, money });
    return FastActionResult { proposal, confirmation };
}

std::optional<FastActionResult> tryParseContribution(const QString& input, const QString& lower,
    const QList<AIObjectiveDTO>& objectives, const QString& currencyCode)
{
    using namespace FastActionText;
    // Stems at the start of a word, in every person and tense.
    static const QStringList savingVerbs = { QStringLiteral("apart"), QStringLiteral("ahorr"), QStringLiteral("abon"),
        QStringLiteral("aport"), QStringLiteral("guard"), QStringLiteral("separ"), QStringLiteral("save"),
        QStringLiteral("put "), QStringLiteral("set aside"), QStringLiteral("contribut") };
    // What makes or plans an objective ("crear meta para el viaje", "ahorrar para un viaje").
    static const QStringList makingWords = { QStringLiteral("meta"), QStringLiteral("objetivo"), QStringLiteral("crea"),
        QStringLiteral("nuev"), QStringLiteral("quiero"), QStringLiteral("planeo"), QStringLiteral("plan de"),
        QStringLiteral("goal"), QStringLiteral("new "), QStringLiteral("create") };
    const auto named = goal_rules::namedObjective(lower, objectives);
    const auto any = [&lower](const QStringList& stems) {
        return std::any_of(stems.cbegin(), stems.cend(), [&](const QString& v) { return containsWordStart(lower, v); });
    };
    if (!named || !any(savingVerbs) || any(makingWords)
        || pattern(R"((?:^|\s)(?:un|una|an)\s+$)").match(lower.left(named->second.capturedStart(0))).hasMatch())
        return std::nullopt;
    // The name's figures ("Viaje 2027") are no amount.
    const qsizetype start = named->second.capturedStart(0);
    const QString rest = input.left(start) + QString(named->second.capturedLength(0), u' ') + input.mid(named->second.capturedEnd(0));
    const std::optional<Amount> amount = readAmount(rest, plainAmountPattern(), true);
    if (!amount || !(amount->value > 0))
        return std::nullopt;
    const AIObjectiveDTO& objective = *named->first;
    AIProposedGoal proposal(objective.title, objective.targetAmount, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    proposal.contribution = amount->value;
    const QString money = currencyText(amount->value, currencyCode);
    return FastActionResult { proposal,
        Text::formatted(loc("Preparé tu aportación de %1$@ a '%2$@'. Aún no está guardada: confírmala para guardarla."),
            { money, objective.title }) };
}

} // namespace FastActionParser

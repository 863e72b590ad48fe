#include "Assistant/FastActions/FastActionGoalParser.h"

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

} // namespace FastActionParser

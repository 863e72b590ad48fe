#include "Assistant/FastActions/FastActionParser.h"

#include "Assistant/FastActions/FastActionAccountParser.h"
#include "Assistant/FastActions/FastActionBudgetParser.h"
#include "Assistant/FastActions/FastActionGoalParser.h"
#include "Assistant/FastActions/FastActionMovementParser.h"
#include "Assistant/FastActions/FastActionText.h"
#include "Platform/Text.h"

namespace question_rules {

// Plain substring tests on the folded text: "cual" is also found in "cualquier".
bool readsAsQuestion(const QString& lower)
{
    static const QStringList questionWords = { QStringLiteral("?"), QStringLiteral("¿"), QStringLiteral("crees"),
        QStringLiteral("como "), QStringLiteral("cuanto"), QStringLiteral("cuanta"), QStringLiteral("cuantos"),
        QStringLiteral("cuantas"), QStringLiteral("cuando"), QStringLiteral("donde"), QStringLiteral("cual"),
        QStringLiteral("cuales"), QStringLiteral("que pasa"), QStringLiteral("me alcanza"), QStringLiteral("puedo "),
        QStringLiteral("deberia"), QStringLiteral("debo "), QStringLiteral("sera "), QStringLiteral("explica"),
        QStringLiteral("dime "), QStringLiteral("analiza"), QStringLiteral("recomiendas"), QStringLiteral("opin"),
        QStringLiteral("consejo"), QStringLiteral("runway"), QStringLiteral("supervivencia"), QStringLiteral("revisa"),
        QStringLiteral("resumen"), QStringLiteral("balance general"), QStringLiteral("como voy"), QStringLiteral("que tal"),
        QStringLiteral("situacion"), QStringLiteral("panorama"), QStringLiteral("fecha de corte"), QStringLiteral("fecha de pago"),
        QStringLiteral("dia de corte"), QStringLiteral("dias de corte"), QStringLiteral("limite de pago"),
        QStringLiteral("corte de mi"), QStringLiteral("corte de la"), QStringLiteral("saldo de"), QStringLiteral("saldo en"),
        QStringLiteral("tengo en"), QStringLiteral("me queda"), QStringLiteral("me resta"), QStringLiteral("presupuesto para"),
        QStringLiteral("presupuesto de"), QStringLiteral("cuanto me costo"), QStringLiteral("cuanto costo"),
        QStringLiteral("costo de"), QStringLiteral("costo mi"), QStringLiteral("precio de"), QStringLiteral("ultima vez"),
        QStringLiteral("ultimo gasto") };
    return FastActionText::containsAnyText(lower, questionWords);
}

} // namespace question_rules

namespace FastActionParser {

std::optional<FastActionResult> tryParse(const QString& input, const QList<AIAccountDTO>& accounts,
    const QList<AICategoryDTO>& categories, const QList<AIBudgetDTO>& budgets, const QString& cashAccountName,
    const QString& todayString, const QString& currencyCode)
{
    const QString command = Text::normalized(Text::trimmed(input));
    if (command.isEmpty())
        return std::nullopt;
    const QString lower = FastActionText::folded(command);
    if (question_rules::readsAsQuestion(lower))
        return std::nullopt;
    if (auto r = tryParseAccount(command, lower, currencyCode))
        return r;
    if (auto r = tryParseGoal(command, lower, currencyCode))
        return r;
    if (auto r = tryParseBudget(command, lower, categories, budgets, currencyCode))
        return r;
    return tryParseTransaction(command, lower, accounts, categories, cashAccountName, todayString, currencyCode);
}

} // namespace FastActionParser

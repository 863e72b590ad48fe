#include "Assistant/FastActions/FastActionMovementParser.h"

#include "Assistant/FastActions/FastActionMovementMatching.h"
#include "Assistant/FastActions/FastActionText.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"

namespace movement_parsing {

using namespace FastActionText;

struct Frequency {
    QStringList words;
    const char* raw;
};

// The frequency a recurring sentence names, or nothing when it is not recurring.
std::optional<QString> recurrence(const QString& lower)
{
    static const QStringList triggers = { QStringLiteral("recurrente"), QStringLiteral("diario"), QStringLiteral("semanal"),
        QStringLiteral("catorcenal"), QStringLiteral("cada 2 semanas"), QStringLiteral("quincena"), QStringLiteral("quincenal"),
        QStringLiteral("bimestral"), QStringLiteral("trimestral"), QStringLiteral("cuatrimestral"), QStringLiteral("semestral"),
        QStringLiteral("anual"), QStringLiteral("mensual"), QStringLiteral("fijo"), QStringLiteral("suscripcion") };
    static const Frequency table[] = {
        { { QStringLiteral("diario") }, "Diario" },
        { { QStringLiteral("semanal") }, "Semanal" },
        { { QStringLiteral("catorcenal"), QStringLiteral("cada 2 semanas") }, "Cada 2 semanas" },
        { { QStringLiteral("quincena"), QStringLiteral("quincenal") }, "Quincena (Días 15 y último)" },
        { { QStringLiteral("bimestral") }, "Bimestral" },
        { { QStringLiteral("cuatrimestral") }, "Cuatrimestral" },
        { { QStringLiteral("trimestral") }, "Trimestral" },
        { { QStringLiteral("semestral") }, "Semestral" },
        { { QStringLiteral("anual") }, "Anual" },
    };
    if (!containsAnyWord(lower, triggers, true))
        return std::nullopt;
    for (const Frequency& f : table)
        if (containsAnyWord(lower, f.words, true))
            return QString::fromUtf8(f.raw);
    return QStringLiteral("Mensual");
}

QString dateText(const QString& lower, const QString& todayString)
{
    int daysBack = 0;
    if (containsWord(lower, u"antier") || containsWord(lower, u"anteayer"))
        daysBack = 2;
    else if (containsWord(lower, u"ayer"))
        daysBack = 1;
    if (daysBack == 0)
        return todayString;
    const Calendar calendar = Calendar::current();
    return calendar.dayKey(calendar.addingDays(-daysBack, Clock::now()));
}

} // namespace movement_parsing

namespace FastActionParser {

std::optional<FastActionResult> tryParseTransaction(const QString& input, const QString& lower,
    const QList<AIAccountDTO>& accounts, const QList<AICategoryDTO>& categories, const QString& cashAccountName,
    const QString& todayString, const QString& currencyCode)
{
    using namespace movement_parsing;
    if (Text::containsAny(lower, { "crear cuenta", "nueva cuenta", "abrir cuenta", "crear tarjeta", "nueva tarjeta", "crear meta",
            "nueva meta", "fijar meta" }))
        return std::nullopt;

    // Instalments first: their count is no amount.
    qint64 installments = 1;
    std::optional<QString> installmentPhrase;
    QString amountText = input;
    const QRegularExpressionMatch plan
        = pattern(R"((?i)\b(?:a\s+)?([0-9]{1,2})\s*(?:meses(?:\s+sin\s+intereses)?|msi|plazos|cuotas|pagos)\b)").match(lower);
    if (plan.hasMatch() && plan.captured(1).toInt() >= 2) {
        installments = plan.captured(1).toInt();
        installmentPhrase = phraseAt(input, plan.capturedStart(0), plan.capturedLength(0));
        amountText = blanked(input, plan.capturedStart(0), plan.capturedLength(0));
    }

    const std::optional<Amount> amount = readAmount(amountText,
        pattern(R"((?:(?:por|de)\s+)?\$?\s*([0-9]{1,3}(?:,[0-9]{3})+(?:\.[0-9]{1,2})?|[0-9]+(?:\.[0-9]{1,2})?)(?:\s*(?:pesos|mxn|usd|d[oó]lares|euros))?\b)",
            true),
        true);
    if (!amount)
        return std::nullopt;
    const QString amountPhrase = amountText.mid(amount->start, amount->length);

    const std::optional<QString> frequency = recurrence(lower);
    std::optional<QString> recurrencePhrase;
    if (frequency) {
        const QRegularExpressionMatch m = pattern(
            R"((?i)\b(?:recurrente\s+)?(?:diario|semanal|catorcenal|cada\s+2\s+semanas|quincenal|quincena|bimestral|trimestral|cuatrimestral|semestral|anual|mensual|fij[oa]|recurrente)\b)")
                                              .match(lower);
        if (m.hasMatch())
            recurrencePhrase = phraseAt(input, m.capturedStart(0), m.capturedLength(0));
    }

    const MovementReading reading = readMovement(lower, input, accounts, cashAccountName);
    const QString& type = reading.type;
    const bool transfer = type == QLatin1String("Transferencia");
    const TransferMatch& accountsNamed = reading.accounts;
    const AccountMatch& account = accountsNamed.origin;
    const std::optional<QString>& destination = accountsNamed.destination;
    const QString date = dateText(lower, todayString);

    QString title = input;
    for (const std::optional<QString>& phrase :
        { account.phrase, accountsNamed.destinationPhrase, installmentPhrase, recurrencePhrase, std::optional(amountPhrase) })
        if (phrase)
            title = replacingPhrase(title, *phrase);
    title = replacingAll(title,
        pattern(R"((?i)^\s*(?:hola\s+|oye\s+|porfa\s+|favor\s+|registra\s+|anota\s+|apunta\s+|agrega\s+)?(?:compr[eé]|gast[eé]|pagu[eé]|recib[ií]|transfer[ií]|compra\s+de|pago\s+de|gasto\s+de|ingreso\s+de|dep[oó]sito\s+de)\s*(?:un\s+|una\s+|unos\s+|unas\s+|el\s+|la\s+|los\s+|las\s+|de\s+|por\s+|en\s+)?\s*)"),
        QString());
    // A transfer's verb, in any person or tense, says nothing its type does not.
    if (transfer)
        title = replacingAll(title,
            pattern(R"((?i)^\s*(?:hola\s+|oye\s+|porfa\s+|favor\s+|registra\s+|anota\s+|apunta\s+|agrega\s+)?(?:(?:pas|mand|envi|enví|apart|deposit)(?:ar|é|e|ó|o|a|as|an|amos|aste|aron)|traspas(?:ar|é|e|ó|amos|aste|aron)|(?:mov|transfer)(?:er|ir|í|i|ió|io|imos|emos|iste|ieron)|(?:muev|transfier)(?:o|e|es|en|a))\b\s*)"),
            QString());
    title = peeling(title, pattern(R"((?i)^\s*(?:de|en|con|por|un|una|unos|unas|el|la)\s+|\s+(?:de|en|con|por|un|una|unos|unas|el|la)\s*$)"),
        u",.-_ ");
    title = trimmingCharacters(Text::trimmed(title), u",.-_ ");
    if (title.isEmpty())
        title = type == QLatin1String("Gasto") ? QStringLiteral("Compra") : type;
    title = upperFirst(title);

    AIProposedTransaction proposal;
    proposal.title = title;
    proposal.amount = amount->value;
    proposal.currency = currencyNamed(amountPhrase);
    proposal.type = type;
    if (!transfer)
        proposal.categoryName = matchMovementCategory(withoutAccountNames(folded(title), accounts), type, categories);
    proposal.accountName = account.accountName;
    proposal.destinationAccountName = destination;
    proposal.date = date;
    proposal.isFixed = frequency.has_value();
    proposal.recurrenceFrequency = frequency;
    if (installments >= 2)
        proposal.installments = installments;

    // Nothing is written here: the reply says the proposal waits for its confirmation.
    const QString money = currencyText(amount->value, proposal.currency.value_or(currencyCode));
    const bool income = type == QLatin1String("Ingreso");
    QString confirmation;
    if (frequency)
        confirmation = Text::formatted(income
                ? loc("Preparé tu ingreso recurrente (%1$@) de %2$@ por %3$@ en %4$@. Aún no está registrado: confírmalo para registrarlo.")
                : loc("Preparé tu gasto recurrente (%1$@) de %2$@ por %3$@ con tu cuenta %4$@. Aún no está registrado: confírmalo para registrarlo."),
            { *frequency, title, money, account.accountName });
    else if (installments >= 2)
        confirmation = Text::formatted(
            loc("Preparé tu gasto de %1$@ por %2$@ a %3$d meses con tu cuenta %4$@. Aún no está registrado: confírmalo para registrarlo."),
            { title, money, QString::number(installments), account.accountName });
    else if (type == QLatin1String("Gasto"))
        confirmation = Text::formatted(
            loc("Preparé tu gasto de %1$@ por %2$@ con tu cuenta %3$@. Aún no está registrado: confírmalo para registrarlo."),
            { title, money, account.accountName });
    else if (income)
        confirmation = Text::formatted(
            loc("Preparé el ingreso de %1$@ por %2$@ en %3$@. Aún no está registrado: confírmalo para registrarlo."),
            { title, money, account.accountName });
    else if (destination)
        confirmation = Text::formatted(
            loc("Preparé la transferencia de %1$@ de %2$@ a %3$@. Aún no está registrada: confírmala para registrarla."),
            { money, account.accountName, *destination });
    else
        confirmation = Text::formatted(
            loc("Preparé la transferencia de %1$@ desde %2$@, pero falta la cuenta destino: elígela con «Editar» antes de confirmar."),
            { money, account.accountName });
    return FastActionResult { std::move(proposal), confirmation };
}

} // namespace FastActionParser

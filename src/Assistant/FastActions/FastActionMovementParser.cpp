#include "Assistant/FastActions/FastActionMovementParser.h"

#include "Assistant/FastActions/FastActionMovementMatching.h"
#include "Assistant/FastActions/FastActionText.h"
#include "Language/DayWords.h"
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

// The day the sentence names and where its words stand; today when it names none.
struct DayPhrase {
    QString key;
    qsizetype start = 0;
    qsizetype length = 0;
};
DayPhrase dayPhrase(const QString& lower, const QString& todayString)
{
    const Calendar calendar = Calendar::current();
    if (const auto found = DayWords::find(lower, Clock::now(), calendar))
        return { calendar.dayKey(found->day), found->start, found->length };
    return { todayString, 0, 0 };
}

// `text` with every match of `re` in `lower` (its folded form, same length) blanked out.
QString blankedWhere(const QString& text, const QString& lower, const QRegularExpression& re)
{
    QString out = text;
    for (auto it = re.globalMatch(lower); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out = blanked(out, m.capturedStart(0), m.capturedLength(0));
    }
    return out;
}

// What the money was for: the sentence without its verb, day, amount, currency and accounts
// (already blanked in `text`), its greetings and its filler words; empty when nothing is left.
QString titleOf(QString text)
{
    const QString lower = folded(text);
    if (const std::optional<FastActionParser::VerbMatch> verb = FastActionParser::firstVerb(lower))
        text = blanked(text, verb->start, verb->length);
    text = blankedWhere(text, folded(text),
        pattern(R"(^\s*(?:(?:hola|oye|porfa|por\s+favor|favor|registra|anota|apunta|agrega|please|hey|le|les|me|nos|ya|yo|i|we|just)\b\s*)+)"));
    // Where cash was taken out says nothing of what it was for.
    text = blankedWhere(text, folded(text), pattern(R"(\b(?:(?:del|en\s+el|de\s+un|en\s+un)\s+cajero(?:\s+automatico)?|(?:from|at)\s+(?:the|an)\s+atm)\b)"));
    text = Text::trimmed(replacingAll(text, pattern(R"(\s+)"), QStringLiteral(" ")));
    return peeling(text,
        pattern(R"((?i)^\s*(?:de|del|en|con|por|para|un|una|unos|unas|el|la|los|las|mi|mis|al|a|y|on|at|for|in|into|the|an|my|from|to|with|of|and)\s+|\s+(?:de|del|en|con|por|para|un|una|unos|unas|el|la|los|las|mi|al|a|y|on|at|for|in|into|the|an|my|from|to|with|of|and)\s*$|^\s*(?:de|del|en|con|por|para|el|la|a|al|on|at|for|in|the|to|from|with|of)\s*$)"),
        u",.-_ ", 4);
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
    QString amountText = input;
    const QRegularExpressionMatch plan
        = pattern(R"((?i)\b(?:a\s+)?([0-9]{1,2})\s*(?:meses(?:\s+sin\s+intereses)?|msi|plazos|cuotas|pagos)\b)").match(lower);
    if (plan.hasMatch() && plan.captured(1).toInt() >= 2) {
        installments = plan.captured(1).toInt();
        amountText = blanked(input, plan.capturedStart(0), plan.capturedLength(0));
    }

    // The day's words are no amount: they go before the figure is read.
    const DayPhrase day = dayPhrase(lower, todayString);
    amountText = blanked(amountText, day.start, day.length);
    const std::optional<Amount> amount = readAmount(amountText,
        pattern(R"((?:(?:por|de|for|of)\s+)?\$?\s*([0-9]{1,3}(?:,[0-9]{3})+(?:\.[0-9]{1,2})?|[0-9]+(?:\.[0-9]{1,2})?)\b)", true), true);
    if (!amount)
        return std::nullopt;
    const std::optional<CurrencyMention> currency = currencyBeside(amountText, amount->start, amount->start + amount->length, currencyCode);

    const std::optional<QString> frequency = recurrence(lower);
    std::optional<QString> recurrencePhrase;
    if (frequency) {
        const QRegularExpressionMatch m = pattern(
            R"((?i)\b(?:recurrente\s+)?(?:diario|semanal|catorcenal|cada\s+2\s+semanas|quincenal|quincena|bimestral|trimestral|cuatrimestral|semestral|anual|mensual|fij[oa]|recurrente)\b)")
                                              .match(lower);
        if (m.hasMatch())
            recurrencePhrase = phraseAt(input, m.capturedStart(0), m.capturedLength(0));
    }

    const MovementReading reading = readMovement(lower, input, accounts, cashAccountName, categories);
    const QString& type = reading.type;
    const bool transfer = type == QLatin1String("Transferencia");
    const TransferMatch& accountsNamed = reading.accounts;
    const AccountMatch& account = accountsNamed.origin;
    const std::optional<QString>& destination = accountsNamed.destination;

    // The title: what is left once the day, the amount with its currency, the accounts and the
    // verb are taken out.
    QString title = blanked(amountText, amount->start, amount->length);
    if (currency)
        title = blanked(title, currency->start, currency->length);
    for (const std::optional<QString>& phrase : { account.phrase, accountsNamed.destinationPhrase, recurrencePhrase })
        if (phrase)
            title = replacingPhrase(title, *phrase);
    title = titleOf(title);
    if (title.isEmpty())
        title = type == QLatin1String("Gasto") ? loc("Compra")
            : type == QLatin1String("Ingreso") ? loc("Ingreso")
            : transfer                         ? loc("Transferencia")
                                               : loc("Movimiento");
    title = upperFirst(title);

    AIProposedTransaction proposal;
    proposal.title = title;
    proposal.amount = amount->value;
    proposal.currency = currency ? std::optional(currency->code) : std::nullopt;
    proposal.type = type;
    if (!transfer && !type.isEmpty())
        proposal.categoryName = matchMovementCategory(withoutAccountNames(folded(title), accounts), type, categories);
    proposal.accountName = account.accountName.isEmpty() ? std::nullopt : std::optional(account.accountName);
    proposal.destinationAccountName = destination;
    proposal.date = day.key;
    proposal.isFixed = frequency.has_value();
    proposal.recurrenceFrequency = frequency;
    if (installments >= 2)
        proposal.installments = installments;

    // A kind no word tells is never guessed: the person says it (the editor of the home bar
    // opens with the rest filled in).
    if (type.isEmpty())
        return FastActionResult { std::move(proposal),
            Text::formatted(loc("¿%1$@ por %2$@ es un gasto, un ingreso o una transferencia? Dímelo con su verbo, por ejemplo «gasté %2$@ en %1$@»."),
                { title, currencyText(amount->value, proposal.currency.value_or(currencyCode)) }),
            true };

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
    else if (account.accountName.isEmpty())
        confirmation = Text::formatted(
            loc("Preparé la transferencia de %1$@ a %2$@, pero falta la cuenta de origen: elígela con «Editar» antes de confirmar."),
            { money, destination.value_or(cashAccountName) });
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

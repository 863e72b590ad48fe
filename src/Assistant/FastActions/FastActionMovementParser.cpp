#include "Assistant/FastActions/FastActionMovementParser.h"

#include "Assistant/FastActions/FastActionMovementMatching.h"
#include "Assistant/FastActions/FastActionText.h"
#include "Language/DayWords.h"
#include "Models/RecurrenceFrequency.h"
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

// A frequency the sentence names and where its words stand, so that neither its count nor its
// words are read as the amount or the title.
struct Recurrence {
    QString raw;
    qsizetype start = -1;
    qsizetype length = 0;
};

// "cada 2 semanas", "cada tres meses", "every 2 weeks": the stored frequency of that span, or a
// counted one ("custom_5_week") when the records have none.
std::optional<Recurrence> countedRecurrence(const QString& lower)
{
    const QRegularExpressionMatch m = pattern(
        R"(\b(?:cada|every)\s+(?:([0-9]{1,2}|dos|tres|cuatro|seis|doce|two|three|four|six|twelve)\s+)?(dias?|semanas?|mes|meses|anos?|days?|weeks?|months?|years?)\b)")
                                          .match(lower);
    if (!m.hasMatch())
        return std::nullopt;
    static const QStringList words = { QStringLiteral("dos"), QStringLiteral("tres"), QStringLiteral("cuatro"), QStringLiteral("seis"),
        QStringLiteral("doce"), QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("four"), QStringLiteral("six"),
        QStringLiteral("twelve") };
    static const int counts[] = { 2, 3, 4, 6, 12, 2, 3, 4, 6, 12 };
    const QString n = m.captured(1);
    const qsizetype word = words.indexOf(n);
    const int count = n.isEmpty() ? 1 : word >= 0 ? counts[word] : n.toInt();
    if (count < 1)
        return std::nullopt;
    const QString unit = m.captured(2);
    const QChar u = unit.front();
    const RecurrenceUnit kind = u == u'd' ? RecurrenceUnit::day
        : (u == u's' || u == u'w')        ? RecurrenceUnit::week
        : (u == u'm')                     ? RecurrenceUnit::month
                                          : RecurrenceUnit::year;
    RecurrenceFrequency frequency = RecurrenceFrequency::customEvery(count, kind);
    // The stored frequencies of the same span.
    for (const RecurrenceFrequency& f : RecurrenceFrequency::allCases())
        if (f.kind() != RecurrenceFrequency::custom && f.interval() == frequency.interval())
            frequency = f;
    return Recurrence { frequency.rawValue(), m.capturedStart(0), m.capturedLength(0) };
}

// The frequency a recurring sentence names, or nothing when it is not recurring.
std::optional<Recurrence> recurrence(const QString& lower)
{
    if (auto counted = countedRecurrence(lower))
        return counted;
    struct Frequency {
        const char* words;
        const char* raw;
    };
    static const Frequency table[] = {
        { "diari[oa]|daily", "Diario" },
        { "semanal(?:es)?|weekly", "Semanal" },
        { "catorcenal(?:es)?|biweekly", "Cada 2 semanas" },
        // "la quincena pasada" and "esta quincena" are spans of days, not a frequency.
        { "quincenal(?:es|mente)?|(?:cada|por|todas\\s+las)\\s+quincenas?", "Quincena (Días 15 y último)" },
        { "bimestral(?:es)?|bimonthly", "Bimestral" },
        { "cuatrimestral(?:es)?", "Cuatrimestral" },
        { "trimestral(?:es)?|quarterly", "Trimestral" },
        { "semestral(?:es)?", "Semestral" },
        { "anual(?:es)?|yearly|annual", "Anual" },
        { "mensual(?:es)?|monthly|recurrente|fij[oa]s?|suscripcion(?:es)?", "Mensual" },
    };
    for (const Frequency& f : table) {
        const QRegularExpression& re = builtPattern(QStringLiteral(R"(\b(?:recurrente\s+)?(?:)") + QString::fromLatin1(f.words) + QStringLiteral(R"()\b)"));
        if (const QRegularExpressionMatch m = re.match(lower); m.hasMatch())
            return Recurrence { QString::fromUtf8(f.raw), m.capturedStart(0), m.capturedLength(0) };
    }
    return std::nullopt;
}

// The day the sentence names and where its words stand; today when it names none.
struct DayPhrase {
    QString key;
    qsizetype start = 0;
    qsizetype length = 0;
    // A span of days ("la semana pasada"): the person says which.
    bool period = false;
};
DayPhrase dayPhrase(const QString& lower, const QString& todayString)
{
    const Calendar calendar = Calendar::current();
    if (const auto found = DayWords::find(lower, Clock::now(), calendar))
        return { calendar.dayKey(found->day), found->start, found->length, found->period };
    return { todayString, 0, 0, false };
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

    // Instalments first: their count is no amount ("cada 3 meses" is a frequency).
    qint64 installments = 1;
    QString amountText = input;
    const QRegularExpressionMatch plan
        = pattern(R"((?i)\b(?:a\s+)?(?<!cada )(?<!every )(?<!hace )([0-9]{1,2})\s*(?:meses(?:\s+sin\s+intereses)?|msi|plazos|cuotas|pagos)\b)").match(lower);
    if (plan.hasMatch() && plan.captured(1).toInt() >= 2) {
        installments = plan.captured(1).toInt();
        amountText = blanked(input, plan.capturedStart(0), plan.capturedLength(0));
    }

    // The day's and the frequency's words are no amount: they go before the figure is read.
    const DayPhrase day = dayPhrase(lower, todayString);
    amountText = blanked(amountText, day.start, day.length);
    const std::optional<Recurrence> frequency = recurrence(lower);
    if (frequency && frequency->start >= 0)
        amountText = blanked(amountText, frequency->start, frequency->length);
    const std::optional<Amount> amount = readAmount(amountText, leadAmountPattern(), true);
    if (!amount)
        return std::nullopt;
    const std::optional<CurrencyMention> currency = currencyBeside(amountText, amount->start, amount->start + amount->length, currencyCode);

    const MovementReading reading = readMovement(lower, input, accounts, cashAccountName, categories);
    const QString& type = reading.type;
    const bool transfer = type == QLatin1String("Transferencia");
    const TransferMatch& accountsNamed = reading.accounts;
    const AccountMatch& account = accountsNamed.origin;
    const std::optional<QString>& destination = accountsNamed.destination;

    // The title: what is left once the day, the amount with its currency, the accounts and the
    // verb are taken out.
    QString title = blanked(amountText, amount->start, amount->length + amount->unreadLength);
    if (currency)
        title = blanked(title, currency->start, currency->length);
    for (const std::optional<QString>& phrase : { account.phrase, accountsNamed.destinationPhrase })
        if (phrase)
            title = replacingPhrase(title, *phrase);
    // A figure the reader gave no role (a second amount, a count), in digits or in words, is
    // asked, never titled.
    const bool figureLeft = pattern(R"([0-9])").match(title).hasMatch() || spelledAmount(title).has_value();
    title = titleOf(title);
    // A title that is only the kind's own word is left out of the confirmation ("el ingreso de
    // Ingreso").
    const bool untitled = title.isEmpty();
    if (untitled)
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
        proposal.categoryName = matchMovementCategory(withoutAccountNames(folded(title), accounts), type, categories,
            readsAsEnglish(withoutAccountNames(lower, accounts)) ? QStringLiteral("en") : QStringLiteral("es"));
    // A word several accounts' names hold is kept as typed: no account fits it until the person
    // says which.
    proposal.accountName = account.ambiguousWord ? account.ambiguousWord
        : account.accountName.isEmpty()          ? std::nullopt
                                                 : std::optional(account.accountName);
    proposal.destinationAccountName = destination;
    proposal.date = day.key;
    proposal.isFixed = frequency.has_value();
    proposal.recurrenceFrequency = frequency ? std::optional(frequency->raw) : std::nullopt;
    if (installments >= 2)
        proposal.installments = installments;

    // Read before the proposal moves into the result.
    const QString money = currencyText(amount->value, proposal.currency.value_or(currencyCode));
    // Letters glued to the figure that no rule reads ("20x"): the person says what the amount is.
    if (amount->unreadLength > 0) {
        const qsizetype end = amount->start + amount->length + amount->unreadLength;
        qsizetype figure = amount->start;
        while (figure < end && !amountText.at(figure).isDigit())
            ++figure;
        return FastActionResult { std::move(proposal),
            Text::formatted(loc("No entendí «%1$@» en «%2$@»: ¿el monto es %3$@? Escribe la cifra sola, sin letras pegadas."),
                { amountText.mid(figure, end - figure), Text::trimmed(input), money }),
            true };
    }
    // A kind no word tells is never guessed: the person says it. When the kind is all it asks,
    // the editor of the home bar opens with the rest filled in.
    if (type.isEmpty())
        return FastActionResult { std::move(proposal),
            Text::formatted(loc("¿%1$@ por %2$@ es un gasto, un ingreso o una transferencia? Dímelo con su verbo, por ejemplo «gasté %2$@ en %1$@»."),
                { title, money }),
            true, account.ambiguousWord || figureLeft ? FastActionResult::Question::other : FastActionResult::Question::kind };
    if (account.ambiguousWord) {
        const QString names = account.candidates.join(QStringLiteral(", "));
        QString question;
        if (transfer && reading.deposit)
            question = Text::formatted(loc("¿En qué cuenta depositaste %1$@: %2$@? Dímelo con su nombre."), { money, names });
        else if (transfer)
            question = Text::formatted(loc("¿Desde qué cuenta fue la transferencia de %1$@: %2$@? Dímelo con su nombre."), { money, names });
        else if (type == QLatin1String("Ingreso"))
            question = untitled ? Text::formatted(loc("¿En qué cuenta recibiste %1$@: %2$@? Dímelo con su nombre."), { money, names })
                                : Text::formatted(loc("¿En qué cuenta recibiste %1$@ por %2$@: %3$@? Dímelo con su nombre."), { title, money, names });
        else
            question = untitled ? Text::formatted(loc("¿Con qué cuenta pagaste %1$@: %2$@? Dímelo con su nombre."), { money, names })
                                : Text::formatted(loc("¿Con qué cuenta fue %1$@ por %2$@: %3$@? Dímelo con su nombre."), { title, money, names });
        return FastActionResult { std::move(proposal), question, true };
    }
    if (figureLeft)
        return FastActionResult { std::move(proposal),
            Text::formatted(loc("Leí más de una cifra en «%1$@»: ¿%2$@ es el monto de un solo movimiento? Si son varios, dímelos uno por uno."),
                { Text::trimmed(input), money }),
            true };
    // A span of days names no day: the person says which (the home bar's editor opens on its
    // first).
    if (day.period)
        return FastActionResult { std::move(proposal),
            Text::formatted(loc("¿Qué día fue %1$@ por %2$@? Dímelo con su fecha, por ejemplo «el lunes» o «el 3 de enero»."), { title, money }),
            true, FastActionResult::Question::dayOfSpan };

    // Nothing is written here: the reply says the proposal waits for its confirmation.
    const bool income = type == QLatin1String("Ingreso");
    QString confirmation;
    const QString frequencyName
        = frequency ? RecurrenceFrequency::fromRawValue(frequency->raw).value_or(RecurrenceFrequency::monthly).localizedName() : QString();
    if (frequency && untitled)
        confirmation = Text::formatted(income
                ? loc("Preparé tu ingreso recurrente (%1$@) por %2$@ en %3$@. Aún no está registrado: confírmalo para registrarlo.")
                : loc("Preparé tu gasto recurrente (%1$@) por %2$@ con tu cuenta %3$@. Aún no está registrado: confírmalo para registrarlo."),
            { frequencyName, money, account.accountName });
    else if (frequency)
        confirmation = Text::formatted(income
                ? loc("Preparé tu ingreso recurrente (%1$@) de %2$@ por %3$@ en %4$@. Aún no está registrado: confírmalo para registrarlo.")
                : loc("Preparé tu gasto recurrente (%1$@) de %2$@ por %3$@ con tu cuenta %4$@. Aún no está registrado: confírmalo para registrarlo."),
            { frequencyName, title, money, account.accountName });
    else if (installments >= 2 && untitled)
        confirmation = Text::formatted(
            loc("Preparé tu gasto por %1$@ a %2$d meses con tu cuenta %3$@. Aún no está registrado: confírmalo para registrarlo."),
            { money, QString::number(installments), account.accountName });
    else if (installments >= 2)
        confirmation = Text::formatted(
            loc("Preparé tu gasto de %1$@ por %2$@ a %3$d meses con tu cuenta %4$@. Aún no está registrado: confírmalo para registrarlo."),
            { title, money, QString::number(installments), account.accountName });
    else if (type == QLatin1String("Gasto") && untitled)
        confirmation = Text::formatted(
            loc("Preparé tu gasto por %1$@ con tu cuenta %2$@. Aún no está registrado: confírmalo para registrarlo."), { money, account.accountName });
    else if (type == QLatin1String("Gasto"))
        confirmation = Text::formatted(
            loc("Preparé tu gasto de %1$@ por %2$@ con tu cuenta %3$@. Aún no está registrado: confírmalo para registrarlo."),
            { title, money, account.accountName });
    else if (income && untitled)
        confirmation = Text::formatted(
            loc("Preparé el ingreso por %1$@ en %2$@. Aún no está registrado: confírmalo para registrarlo."), { money, account.accountName });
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

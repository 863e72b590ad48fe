/*
 * Reads an order to create an account and answers with a proposal and a confirmation text. The
 * sentence is first screened for account and creation words, then the kind, the days and the
 * amount are read, and what is left after removing those phrases becomes the name. Keywords are
 * looked up in the `lower` text, while the name is cut from `input` so that its capitals and
 * accents survive. Days have to be taken out before the amount is read, and the name has to be
 * final before the colour is chosen.
 */
#include "Assistant/FastActions/FastActionAccountParser.h"

#include "Assistant/FastActions/FastActionText.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"

namespace account_rules {

using namespace FastActionText;

// One row of an ordered table: the first row with a matching keyword decides, so a row placed
// earlier wins when a sentence mentions two kinds.
struct AccountKind {
    QStringList keywords;
    const char* type;
    const char* icon;
};

struct BankColour {
    QStringList keywords;
    const char* colour;
};

// Must stay identical to the credit type in the table of kinds. The comparisons with it decide
// whether an amount is a limit or a balance, and which confirmation is given.
const QString creditType = QStringLiteral("Tarjeta de Crédito");

// The colour for an account whose name matches no bank. Debit cards, loans and unknown types share
// the last value.
QString typeColour(const QString& type)
{
    if (type == creditType)
        return QStringLiteral("#007AFF");
    if (type == QLatin1String("Efectivo"))
        return QStringLiteral("#34C759");
    if (type == QLatin1String("Cuenta Digital"))
        return QStringLiteral("#FF9500");
    return QStringLiteral("#5856D6");
}

// The bank is looked for in the account's name, not in the whole sentence, and the first matching
// row wins. A name with no known bank takes the colour of its type.
QString bankColour(const QString& name, const QString& type)
{
    static const BankColour banks[] = {
        { { QStringLiteral("hsbc") }, "#DB0011" },
        { { QStringLiteral("nu") }, "#820AD1" },
        { { QStringLiteral("bbva") }, "#004481" },
        { { QStringLiteral("santander") }, "#EC0000" },
        { { QStringLiteral("banamex"), QStringLiteral("citibanamex") }, "#002D72" },
        { { QStringLiteral("banorte") }, "#EB0029" },
        { { QStringLiteral("mercado") }, "#00A650" },
        { { QStringLiteral("hey") }, "#111111" },
        { { QStringLiteral("stori") }, "#00D09C" },
        { { QStringLiteral("rappi") }, "#FF441F" },
        { { QStringLiteral("scotia") }, "#ED0722" },
        { { QStringLiteral("inbursa") }, "#002F6C" },
        { { QStringLiteral("azteca") }, "#007A33" },
        { { QStringLiteral("amex"), QStringLiteral("american express") }, "#0076CE" },
    };
    const QString lowered = Text::lowercased(name);
    for (const BankColour& b : banks)
        if (containsAnyText(lowered, b.keywords))
            return QString::fromLatin1(b.colour);
    return typeColour(type);
}

// The pattern must hold the day as its first capture group. Only 1 to 31 is accepted: "corte 15"
// gives 15, while "corte 45" gives nothing, so the proposal goes on without that day.
std::optional<qint64> dayAfter(const QString& lower, const QRegularExpression& re)
{
    const QRegularExpressionMatch m = re.match(lower);
    if (!m.hasMatch())
        return std::nullopt;
    const int day = m.captured(1).toInt();
    return day >= 1 && day <= 31 ? std::optional<qint64>(day) : std::nullopt;
}

} // namespace account_rules

namespace FastActionParser {

// The keyword lists are written without accents, so `lower` has to arrive lowercased and with its
// accents removed; `input` is the sentence as written.
std::optional<FastActionResult> tryParseAccount(const QString& input, const QString& lower, const QString& currencyCode)
{
    using namespace account_rules;
    static const QStringList accountWords = { QStringLiteral("cuenta"), QStringLiteral("tarjeta"), QStringLiteral("tdc"),
        QStringLiteral("tdd") };
    // A limit alone ("limite de 5000 en comida") is no order to create anything.
    static const QStringList creationWords = { QStringLiteral("crea"), QStringLiteral("agrega"), QStringLiteral("anade"),
        QStringLiteral("nueva"), QStringLiteral("nuevo"), QStringLiteral("abre"), QStringLiteral("abrir"),
        QStringLiteral("dar de alta"), QStringLiteral("alta") };
    static const QStringList movementStems = { QStringLiteral("compr"), QStringLiteral("gast"), QStringLiteral("pagu"),
        QStringLiteral("recib"), QStringLiteral("transfer"), QStringLiteral("cobre"), QStringLiteral("deposito de"),
        QStringLiteral("traspas") };
    // Words that show an order even though a movement stem is present: "crea una tarjeta para
    // gastos" has a word starting with "gast" but is still read as an order to create.
    static const QStringList vetoLifters = { QStringLiteral("crea"), QStringLiteral("agrega"), QStringLiteral("anade"),
        QStringLiteral("nueva") };
    static const AccountKind kinds[] = {
        { { QStringLiteral("credito"), QStringLiteral("tdc") }, "Tarjeta de Crédito", "creditcard.fill" },
        { { QStringLiteral("debito"), QStringLiteral("tdd"), QStringLiteral("nomina") }, "Tarjeta de Débito", "creditcard" },
        { { QStringLiteral("digital"), QStringLiteral("inversion"), QStringLiteral("rendimiento"), QStringLiteral("cajita"),
              QStringLiteral("apartado") },
            "Cuenta Digital", "iphone" },
        { { QStringLiteral("prestamo") }, "Préstamo", "banknote.fill" },
        { { QStringLiteral("efectivo"), QStringLiteral("cash"), QStringLiteral("caja chica") }, "Efectivo", "banknote" },
    };

    // This comes before the check for account words because a movement often names an account:
    // "pagué la tarjeta" must not end as a new card.
    if (opensAnyWord(lower, movementStems) && !containsAnyText(lower, vetoLifters))
        return std::nullopt;
    if (!containsAnyText(lower, accountWords) || !containsAnyText(lower, creationWords))
        return std::nullopt;

    // The defaults for a sentence that names no kind: "crea una cuenta BBVA" is proposed as a
    // debit card.
    QString type = QStringLiteral("Tarjeta de Débito");
    QString icon = QStringLiteral("creditcard");
    for (const AccountKind& k : kinds) {
        // The search stops at the first hit, so "tarjeta de crédito digital" is a credit card and
        // not a digital account.
        if (containsAnyText(lower, k.keywords)) {
            type = QString::fromUtf8(k.type);
            icon = QString::fromLatin1(k.icon);
            break;
        }
    }

    // The closing word boundary limits this to one or two digits: "pago 5" matches, while "pago
    // 5000" does not and stays available as an amount.
    const QRegularExpression& dayPhrase
        = FastActionText::pattern(R"((?i)\b(?:corte|corta|pago|paga)\s+(?:el\s+|los\s+|los\s+d[ií]as\s+)?[0-9]{1,2}\b)");
    // Days are no amount: their phrases go before the figure is read.
    const QString withoutDays = replacingAll(input, dayPhrase, QStringLiteral(" "));
    // Without the removal above, "corte 15" in a sentence with no limit could be taken for an
    // amount of 15.
    const std::optional<Amount> amount = readAmount(withoutDays, plainAmountPattern(), true);
    std::optional<double> initialBalance;
    std::optional<double> creditLimit;
    if (amount) {
        // One figure fills one field, never both. It is a limit for a credit card or when the
        // sentence says "limite" or "linea"; otherwise it is the opening balance, as in "crea una
        // cuenta de ahorro con 2000".
        if (type == creditType || lower.contains(QLatin1String("limite")) || lower.contains(QLatin1String("linea")))
            creditLimit = amount->value;
        else
            initialBalance = amount->value;
    }
    // The days are read from `lower`, since withoutDays no longer holds these phrases. This
    // pattern and the payment one must accept the same wording as dayPhrase, or a day would be
    // read yet remain in the name.
    const std::optional<qint64> statementDay
        = dayAfter(lower, FastActionText::pattern(R"((?i)\b(?:corte|corta)\s+(?:el\s+|los\s+|los\s+d[ií]as\s+)?([0-9]{1,2})\b)"));
    const std::optional<qint64> paymentDay
        = dayAfter(lower, FastActionText::pattern(R"((?i)\b(?:pago|paga)\s+(?:el\s+|los\s+|los\s+d[ií]as\s+)?([0-9]{1,2})\b)"));

    // The amount was read from withoutDays, so the currency beside it is removed from that same
    // text. In the example "crea una tarjeta de crédito BBVA con límite de 50,000 corte 15 pago
    // 5", the next steps remove the limit phrase, then "crea una", then "tarjeta de crédito",
    // which leaves "BBVA".
    QString name = amount ? FastActionText::withoutCurrencyBeside(withoutDays, *amount, currencyCode) : withoutDays;
    name = replacingAll(name,
        FastActionText::pattern(R"((?i)(?:con\s+)?(?:l[ií]mite|saldo|balance|monto)?\s*(?:de)?\s*\$?\s*[0-9,.]+(?:\s+mil\b)?)"),
        QStringLiteral(" "));
    // Anchored to the start, so a creation word further on stays part of the name.
    name = replacingAll(name,
        FastActionText::pattern(R"((?i)^\s*(?:porfa\s+|favor\s+|hola\s+|oye\s+)?(?:crea[r]?|agrega[r]?|a[ñn]ade|a[ñn]adir|nueva|nuevo|abre|abrir|registra[r]?|da[r]?\s+de\s+alta)\s*(?:una\s+|un\s+|la\s+|el\s+)?\s*)"),
        QStringLiteral(" "));
    name = replacingAll(name,
        FastActionText::pattern(R"((?i)\b(?:cuenta|tarjeta)\s*(?:de)?\s*(?:cr[eé]dito|d[eé]bito|digital|efectivo|inversi[oó]n|pr[eé]stamo|ahorro|n[oó]mina|tdc|tdd)?\s*(?:de|en|llamada|con\s+nombre)?\b)"),
        QStringLiteral(" "));
    // Removes connecting words left hanging at either end by the earlier cuts; the same words
    // inside a name are kept.
    name = peeling(name,
        FastActionText::pattern(R"((?i)^\s*(?:de|en|con|para|por|llamada|un|una|el|la|mi|y)\s+|\s+(?:de|en|con|para|por|llamada|y)\s*$)"),
        u",.-_: ");
    // With nothing left the person names the account on its card: "Nueva Cuenta" is no name.
    if (name.isEmpty())
        name = type == creditType || type == QLatin1String("Cuenta Digital") ? type : QString();
    else
        name = upperFirst(name);

    AIProposedAccount proposal;
    proposal.name = name;
    proposal.type = type;
    proposal.initialBalance = initialBalance;
    proposal.creditLimit = creditLimit;
    proposal.statementDay = statementDay;
    proposal.paymentDay = paymentDay;
    // Uses the name after its cleaning. When the type itself served as the name, no bank matches
    // and the colour of the type applies.
    proposal.colorHex = bankColour(name, type);
    proposal.icon = icon;

    // The order of the branches matters. A credit card always has a name by now, so the request to
    // write one concerns other types. A balance of zero is kept in the proposal but not mentioned
    // in the text.
    QString confirmation;
    if (type == creditType && creditLimit)
        confirmation = Text::formatted(loc("¡Listo! Creé la propuesta para tu tarjeta de crédito %1$@ con límite de %2$@."),
            { name, currencyText(*creditLimit, currencyCode) });
    else if (type == creditType)
        confirmation = Text::formatted(loc("¡Listo! Creé la propuesta para tu tarjeta de crédito %1$@."), { name });
    else if (name.isEmpty())
        confirmation = loc("Preparé la propuesta de tu nueva cuenta: escribe su nombre con «Editar» y confírmala para crearla.");
    else if (initialBalance && *initialBalance > 0)
        confirmation = Text::formatted(loc("¡Listo! Creé la propuesta para tu cuenta %1$@ con saldo inicial de %2$@."),
            { name, currencyText(*initialBalance, currencyCode) });
    else
        confirmation = Text::formatted(loc("¡Listo! Creé la propuesta para tu cuenta %1$@."), { name });
    return FastActionResult { std::move(proposal), confirmation };
}

} // namespace FastActionParser

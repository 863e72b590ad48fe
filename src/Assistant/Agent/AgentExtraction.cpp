/*
 * Reads amounts, instalment counts, purchase and goal names out of a Spanish sentence, and picks
 * default amounts, icons and categories for them. The concept readers try their patterns in order,
 * cut trailing filler, reject words that are no thing to buy or save for, and pass what is left
 * through `smartCapitalizeConcept`. The functions keep nothing between calls but their patterns
 * and word lists, built once at first use, so what an earlier message said has to be handed in by
 * the caller.
 */
#include "Assistant/Agent/AgentExtraction.h"

#include <algorithm>

#include <QRegularExpression>

#include "Assistant/FastActions/FastActionMovementMatching.h"
#include "Assistant/FastActions/FastActionText.h"
#include "Language/DayWords.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"

namespace AgentExtraction {

namespace {

// With Unicode properties `\b` and `\s` know accented letters as part of a word; without them a
// boundary would fall inside "días".
QRegularExpression unicodePattern(const QString& pattern)
{
    return QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption);
}

// The conceptText of the first match of each pattern in turn that survives the filler cut and
// the caller's check.
template<typename Accept>
std::optional<QString> firstConcept(const QString& text, std::initializer_list<const QRegularExpression*> patterns,
    const QStringList& fillers, bool foldForFillers, Accept accept)
{
    // The order is a priority. When a match is rejected the next pattern is tried, not a later
    // match of the same one.
    for (const QRegularExpression* pattern : patterns) {
        const QRegularExpressionMatch match = pattern->match(text);
        if (!match.hasMatch())
            continue;
        QString conceptText = Text::trimmed(match.captured(1));
        // Computed anew at each use, because the concept gets shorter as fillers are cut.
        const auto comparable = [&] {
            return foldForFillers ? Text::foldingCaseAndDiacritics(conceptText) : Text::lowercased(conceptText);
        };
        // One pass in list order, so a filler cut can uncover a later one: "bici este mes en
        // efectivo" loses " en efectivo", then " este mes". Longer forms must stand before the
        // shorter ones they end with.
        for (const QString& filler : fillers) {
            if (comparable().endsWith(filler)) {
                // The length is taken from the unaccented filler but cut from the original text.
                // That fits because the capture admits only single-unit letters, each folding to
                // one.
                conceptText.chop(filler.size());
                conceptText = Text::trimmed(conceptText);
            }
        }
        if (Text::characterCount(conceptText) >= 2 && accept(comparable()))
            return smartCapitalizeConcept(conceptText);
    }
    return std::nullopt;
}

} // namespace

std::optional<double> extractAmountFromQuery(const QString& text)
{
    using namespace FastActionText;
    // Counts of months, instalments, days, weeks and years (in digits or a word), and the days the
    // question names, are no amounts: they are blanked (same length) before the figure is read.
    static const QRegularExpression durations = unicodePattern(QStringLiteral(
        "(?i)\\b(?:[0-9]{1,2}\\s*|(?!mil\\b)\\p{L}+\\s+)(?:meses|msi|plazos|cuotas|d[ií]as|semanas|a[ñn]os)\\b"));
    // In form C, the folded text keeps every position.
    QString cleaned = Text::normalized(text);
    // Overwrites instead of removing, so positions found earlier stay valid. The match iterators
    // hold their own copy of the text and are not disturbed by the writing.
    const auto blank = [&cleaned](qsizetype start, qsizetype length) {
        std::fill(cleaned.begin() + start, cleaned.begin() + start + length, u' ');
    };
    for (auto it = durations.globalMatch(cleaned); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        blank(m.capturedStart(0), m.capturedLength(0));
    }
    // Runs on the folded text, yet its span is applied to `cleaned`: both have the same positions,
    // thanks to form C above.
    if (const std::optional<DayWords::Span> days = DayWords::findSpan(folded(cleaned), Clock::now(), Calendar::current()))
        blank(days->start, days->length);
    // A figure from 2024 to 2035 (truncated toward zero) is a year.
    for (auto it = plainAmountPattern().globalMatch(cleaned); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const std::optional<double> value = m.capturedStart(1) < 0 ? std::nullopt : figureValue(m.captured(1));
        // Thus 2035.50 is blanked and 2036 is kept as an amount. A match without the first group
        // has no figure to judge and stays.
        if (value && *value >= 2024 && *value < 2036)
            blank(m.capturedStart(0), m.capturedLength(0));
    }
    // The rest as the sentence reader reads a figure, in digits or in words.
    if (const std::optional<Amount> amount = readAmount(cleaned, leadAmountPattern(), true))
        return amount->value;
    return std::nullopt;
}

// Gives 1, a single payment, when no count is named or it is outside 2 to 48: "a 12 meses" gives
// 12, "a 60 meses" gives 1. Only the first count in the text is looked at.
int extractInstallmentsCount(const QString& text)
{
    static const QRegularExpression count = unicodePattern(QStringLiteral("\\b([0-9]{1,2})\\s*(?:meses|msi|plazos|cuotas)\\b"));
    const QRegularExpressionMatch match = count.match(Text::foldingCaseAndDiacritics(text));
    if (!match.hasMatch())
        return 1;
    const int n = match.captured(1).toInt();
    return n >= 2 && n <= 48 ? n : 1;
}

std::optional<QString> extractPurchaseConcept(const QString& text)
{
    static const QString conceptClass = QStringLiteral("([a-záéíóúñA-ZÁÉÍÓÚÑ0-9\\+ ]{2,40}?)");
    // The concept is matched lazily and ends at the first of these closings: "comprar una laptop
    // de $18000" captures "laptop". The article before it is left out.
    static const QRegularExpression verb = unicodePattern(
        QStringLiteral("(?i)\\b(?:comprar|compro|comprarme|adquirir|pagar)\\s+(?:(?:un|una|unos|unas|el|la|los|las)\\s+)?\\s*")
        + conceptClass
        + QStringLiteral("(?:\\s+en\\s+mi\\s+situaci[oó]n|\\s+con\\s+mi\\s+situaci[oó]n|\\s+dada\\s+mi\\s+situaci[oó]n"
                         "|\\s+en\\s+este\\s+momento|\\s+ahorita|\\s+actualmente|\\s+de\\s+\\$|\\s+por\\s+\\$"
                         "|\\s+de\\s+contado|\\s+a\\s+[0-9]+\\s*meses|\\s+a\\s+msi|\\?|\\.|$)"));
    // Used when no buying verb gave a concept: "gastar 500 en unos tenis con tarjeta" captures
    // "tenis".
    static const QRegularExpression destination = unicodePattern(
        QStringLiteral("(?i)\\ben\\s+(?:(?:un|una|unos|unas|el|la|los|las|mi|mis)\\s+)?\\s*") + conceptClass
        + QStringLiteral("(?:\\s+en\\s+mi\\s+situaci[oó]n|\\s+en\\s+este\\s+momento|\\s+de\\s+contado|\\s+en\\s+efectivo"
                         "|\\s+con\\s+tarjeta|\\s+a\\s+[0-9]+\\s*meses|\\s+a\\s+msi|\\s+por\\s+\\$|\\s+de\\s+\\$|\\?|\\.|$)"));
    // Written without accents because they are compared with the folded concept. They also cut
    // endings that do not close the patterns above, such as " este mes" and " hoy".
    static const QStringList fillers = { QStringLiteral(" en mi situacion financiera actual"),
        QStringLiteral(" en mi situacion financiera"), QStringLiteral(" en mi situacion actual"),
        QStringLiteral(" en mi situacion"), QStringLiteral(" con mi situacion actual"), QStringLiteral(" en este momento"),
        QStringLiteral(" ahorita"), QStringLiteral(" actualmente"), QStringLiteral(" de contado"),
        QStringLiteral(" en efectivo"), QStringLiteral(" con tarjeta"), QStringLiteral(" a meses"), QStringLiteral(" a msi"),
        QStringLiteral(" este mes"), QStringLiteral(" hoy") };
    // A question about the person's own finances has the same shape as a purchase: "en mis
    // finanzas" would otherwise give "finanzas" as the thing bought.
    return firstConcept(text, { &verb, &destination }, fillers, true, [](const QString& folded) {
        return !folded.contains(QLatin1String("gasto")) && !folded.contains(QLatin1String("liquidez"))
            && !folded.contains(QLatin1String("finanzas"));
    });
}

std::optional<QString> extractGoalConcept(const QString& text, const std::optional<QString>& previousConcept)
{
    static const QStringList references = { QStringLiteral("comprarlo"), QStringLiteral("comprarla"),
        QStringLiteral("adquirirlo"), QStringLiteral("adquirirla"), QStringLiteral("para eso"), QStringLiteral("para este"),
        QStringLiteral("para esta"), QStringLiteral("crea el objetivo"), QStringLiteral("crea la meta"),
        QStringLiteral("crealo"), QStringLiteral("creala"), QStringLiteral("hazlo"), QStringLiteral("generalo") };
    const QString folded = Text::foldingCaseAndDiacritics(text);
    // A phrase that points back wins over the patterns: with "laptop" as the previous concept,
    // "crea la meta para comprarla" gives "Laptop".
    if (previousConcept && !previousConcept->isEmpty()
        && std::any_of(references.begin(), references.end(), [&](const QString& r) { return folded.contains(r); }))
        return smartCapitalizeConcept(*previousConcept);

    static const QString conceptClass = QStringLiteral("([a-záéíóúñA-ZÁÉÍÓÚÑ0-9\\+ ]{2,35}?)");
    static const QString terminator
        = QStringLiteral("(?:\\s+en\\s+el\\s+futuro|\\s+a\\s+futuro|\\s+de\\s+\\$|\\s+por\\s+\\$|\\?|\\.|$)");
    // Takes the thing after the purpose: "ahorrar para un viaje a futuro" captures "viaje",
    // without the article or the closing.
    static const QRegularExpression purpose = unicodePattern(
        QStringLiteral("(?i)\\b(?:para\\s+comprar|para\\s+adquirir|ahorrar\\s+para|juntar\\s+para|objetivo\\s+para|meta\\s+para"
                       "|objetivo\\s+de|meta\\s+de)\\s+(?:un[ao]?\\s+|el\\s+|la\\s+|mi\\s+)?")
        + conceptClass + terminator);
    static const QRegularExpression named = unicodePattern(
        QStringLiteral("(?i)\\b(?:objetivo|meta)\\s+(?:llamado|llamada|de\\s+ahorro\\s+para)\\s*[:\"]?\\s*") + conceptClass
        + terminator);
    static const QStringList fillers = { QStringLiteral(" en el futuro"), QStringLiteral(" a futuro"),
        QStringLiteral(" a largo plazo"), QStringLiteral(" en unos meses"), QStringLiteral(" el futuro"),
        QStringLiteral(" futuro") };
    // A capture that itself speaks of an "objetivo" or "meta" names no thing to save for, so the
    // next pattern gets its turn.
    if (auto conceptText = firstConcept(text, { &purpose, &named }, fillers, false, [](const QString& lower) {
            return !lower.contains(QLatin1String("objetivo")) && !lower.contains(QLatin1String("meta"));
        }))
        return conceptText;
    // Last resort: the text named nothing, so the goal is taken to be about the earlier concept
    // even without a phrase pointing back.
    if (previousConcept)
        return smartCapitalizeConcept(*previousConcept);
    return std::nullopt;
}

QString smartCapitalizeConcept(const QString& conceptText)
{
    QString text = Text::trimmed(conceptText);
    // `front()` below needs at least one character.
    if (text.isEmpty())
        return {};
    static const std::pair<QRegularExpression, QString> brands[] = {
        { unicodePattern(QStringLiteral("(?i)\\biphone\\b")), QStringLiteral("iPhone") },
        { unicodePattern(QStringLiteral("(?i)\\bipad\\b")), QStringLiteral("iPad") },
        { unicodePattern(QStringLiteral("(?i)\\bicloud\\b")), QStringLiteral("iCloud") },
        { unicodePattern(QStringLiteral("(?i)\\bimac\\b")), QStringLiteral("iMac") },
        { unicodePattern(QStringLiteral("(?i)\\bmacbook\\b")), QStringLiteral("MacBook") },
        { unicodePattern(QStringLiteral("(?i)\\bairpods\\b")), QStringLiteral("AirPods") },
    };
    for (const auto& [pattern, form] : brands)
        text.replace(pattern, form);
    static const QRegularExpression blank(QStringLiteral("[ \\t]"));
    const QString first = Text::lowercased(text.section(blank, 0, 0));
    static const QStringList lowerStarts
        = { QStringLiteral("iphone"), QStringLiteral("ipad"), QStringLiteral("icloud"), QStringLiteral("imac") };
    // These names start in lower case on purpose: "iphone 15" has become "iPhone 15" and would
    // turn into "IPhone 15" below.
    if (lowerStarts.contains(first))
        return text;
    // A first character outside the basic plane takes two units, which must stay together. The
    // rest keeps its case: "bici BMX" becomes "Bici BMX".
    const qsizetype head = text.front().isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(head).toUpper() + text.mid(head);
}

namespace {

// The value of the first row whose words the folded title contains.
template<typename Value>
Value byTitleWords(const QString& title, std::initializer_list<std::pair<std::initializer_list<const char*>, Value>> rows,
    Value otherwise)
{
    const QString folded = Text::foldingCaseAndDiacritics(title);
    // The order of the rows decides when a title fits several: with the amounts below, one with
    // both "iphone" and "laptop" gets 25000.
    for (const auto& [words, value] : rows)
        if (Text::containsAny(folded, words))
            return value;
    return otherwise;
}

} // namespace

// The amount of the request comes first, then the one from the history, then a default by title.
// Zero or less counts as not given: a request of 0 with 8000 in the history gives 8000.
double goalTargetAmount(std::optional<double> requestAmount, std::optional<double> historyAmount, const QString& title)
{
    if (requestAmount && *requestAmount > 0)
        return *requestAmount;
    if (historyAmount && *historyAmount > 0)
        return *historyAmount;
    return byTitleWords<double>(title,
        { { { "iphone", "galaxy", "pixel", "celular", "telefono" }, 25000 },
            { { "macbook", "laptop", "computadora", "ipad" }, 28000 }, { { "viaje", "vuelo", "vacaciones" }, 20000 },
            { { "coche", "auto", "carro", "moto" }, 150000 }, { { "consola", "ps5", "xbox", "switch", "reloj" }, 12000 } },
        15000);
}

// Has its own word lists, apart from the amounts: "casa" has an icon here but gets the general
// 15000 there. The words carry no accents since the title is folded, so "Avión" finds "avion".
QString goalIconName(const QString& title)
{
    return byTitleWords<QString>(title,
        { { { "iphone", "celular", "telefono" }, QStringLiteral("iphone") },
            { { "mac", "laptop", "computadora", "ipad" }, QStringLiteral("laptopcomputer") },
            { { "viaje", "vuelo", "avion" }, QStringLiteral("airplane") },
            { { "auto", "coche", "carro", "moto" }, QStringLiteral("car.fill") },
            { { "reloj", "watch" }, QStringLiteral("applewatch") },
            { { "consola", "ps5", "xbox" }, QStringLiteral("gamecontroller.fill") },
            { { "casa", "depa", "hogar" }, QStringLiteral("house.fill") } },
        QStringLiteral("target"));
}

std::optional<QString> purchaseCategory(const QString& conceptText, const QList<AICategoryDTO>& categories, const QString& message)
{
    // The language comes from the whole message, not from the concept, which is often a single
    // word. Without a message it is left empty.
    const QString language = message.isEmpty()                                                ? QString()
        : FastActionParser::readsAsEnglish(FastActionText::folded(Text::normalized(message))) ? QStringLiteral("en")
                                                                                              : QStringLiteral("es");
    return FastActionParser::matchMovementCategory(conceptText, QStringLiteral("Gasto"), categories, language);
}

} // namespace AgentExtraction

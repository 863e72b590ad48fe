#include "Assistant/FastActions/FastActionSeriesParser.h"

#include <algorithm>

#include <QRegularExpression>
#include <QSet>

#include "Assistant/FastActions/FastActionMovementMatching.h"
#include "Assistant/FastActions/FastActionText.h"
#include "Language/DayWords.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"

namespace series_rules {

// Whether the verb (as firstVerb found it) says the person paid: a past or present form of
// "pagar" or "paid", never the infinitive ("tengo que pagar la renta").
bool paysVerb(const QString& verb)
{
    return verb == QLatin1String("paid") || (verb.startsWith(QLatin1String("pag")) && !verb.endsWith(QLatin1String("ar")));
}

struct Named {
    QList<const AISeriesDTO*> series;
    // Where the whole name stands in the text, for one named whole.
    qsizetype start = 0;
    qsizetype length = 0;
};

// The series the text after the verb names: every series of the longest whole name it holds,
// else those whose titles share the most words with it.
Named namedSeries(const QString& tail, qsizetype offset, const QList<AISeriesDTO>& series)
{
    Named out;
    qsizetype longest = 0;
    for (const AISeriesDTO& s : series) {
        const QString key = Text::nameKey(s.title);
        if (key.isEmpty() || key.size() < longest)
            continue;
        const QRegularExpressionMatch m = FastActionText::wholeName(tail, key);
        if (!m.hasMatch())
            continue;
        if (key.size() > longest) {
            out = { {}, offset + m.capturedStart(0), m.capturedLength(0) };
            longest = key.size();
        }
        out.series.append(&s);
    }
    if (!out.series.isEmpty())
        return out;
    const QSet<QString> said = FastActionText::namingWords(tail);
    qsizetype best = 0;
    for (const AISeriesDTO& s : series) {
        const qsizetype shared = FastActionText::namingWords(Text::nameKey(s.title)).intersect(said).size();
        if (shared == 0 || shared < best)
            continue;
        if (shared > best)
            out.series.clear();
        best = shared;
        out.series.append(&s);
    }
    return out;
}

} // namespace series_rules

namespace FastActionParser {

std::optional<FastActionResult> tryParseSeriesPayment(const QString& input, const QString& lower, const QString& keywords,
    const QList<AISeriesDTO>& series, const QString& todayString, const QString& currencyCode)
{
    using namespace FastActionText;
    if (series.isEmpty())
        return std::nullopt;
    const std::optional<VerbMatch> verb = firstVerb(keywords);
    if (!verb || verb->kind != VerbKind::expense || !series_rules::paysVerb(keywords.mid(verb->start, verb->length).trimmed()))
        return std::nullopt;
    const qsizetype after = verb->start + verb->length;
    const series_rules::Named named = series_rules::namedSeries(keywords.mid(after), after, series);
    if (named.series.isEmpty())
        return std::nullopt;
    AIProposedTransaction proposal;
    if (named.series.size() > 1) {
        QStringList titles;
        for (const AISeriesDTO* s : named.series)
            titles.append(s->title);
        proposal.title = named.series.first()->title;
        return FastActionResult { proposal,
            Text::formatted(loc("Tienes varios pagos con ese nombre: %@. ¿Cuál pagaste?"), { titles.join(QStringLiteral(", ")) }), true };
    }
    const AISeriesDTO& s = *named.series.first();
    // Neither the series' name nor a day the sentence names is the amount.
    const Calendar calendar = Calendar::current();
    QString rest = blanked(input, named.start, named.length);
    const std::optional<DayWords::Found> day = DayWords::find(lower, Clock::now(), calendar);
    if (day)
        rest = blanked(rest, day->start, day->length);
    const std::optional<Amount> amount = readAmount(rest, plainAmountPattern(), true);
    proposal.title = s.title;
    const QString seriesCurrency = s.currencyCode.isEmpty() ? currencyCode : s.currencyCode;
    if (amount && s.waitingDate) {
        // An amount said in another currency is not what the occurrence is confirmed for.
        const std::optional<CurrencyMention> said = currencyBeside(rest, amount->start, amount->start + amount->length, seriesCurrency);
        if (said && said->code != seriesCurrency)
            return FastActionResult { proposal,
                Text::formatted(loc("Tu pago de '%1$@' es en %2$@. ¿Cuánto pagaste en %2$@?"), { s.title, seriesCurrency }), true };
    }
    if (!s.waitingDate) {
        // What was paid is a movement of its own; without an amount the person says it.
        if (amount)
            return std::nullopt;
        return FastActionResult { proposal,
            Text::formatted(loc("No tienes un pago de '%@' por confirmar. ¿Cuánto pagaste?"), { s.title }), true };
    }
    const QString occurrence = calendar.dayKey(*s.waitingDate);
    proposal.amount = amount ? amount->value : s.waitingAmount;
    proposal.type = s.type;
    proposal.accountName = s.accountName;
    proposal.destinationAccountName = s.destinationAccountName;
    proposal.categoryName = s.categoryName;
    // Paid on the day the sentence names, else on the occurrence's own day, never ahead of today.
    proposal.date = day && !day->period ? calendar.dayKey(day->day) : std::min(occurrence, todayString);
    proposal.seriesId = Text::uuidString(s.id);
    proposal.occurrenceDate = occurrence;
    return FastActionResult { proposal,
        Text::formatted(loc("Preparé la confirmación de tu pago de '%1$@' por %2$@. Aún no está guardada: confírmala para guardarla."),
            { s.title, currencyText(proposal.amount, seriesCurrency) }) };
}

} // namespace FastActionParser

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
    QStringList titles;
    for (const AISeriesDTO& s : series)
        titles.append(s.title);
    for (const qsizetype i : FastActionText::sharingMostWords(tail, titles))
        out.series.append(&series.at(i));
    return out;
}

// Words that say a card was paid without saying which: "la tarjeta", "la de crédito", "my card".
bool isCardWord(const QString& word)
{
    static const QSet<QString> words { QStringLiteral("tarjeta"), QStringLiteral("credito"), QStringLiteral("tdc"),
        QStringLiteral("credit"), QStringLiteral("card") };
    return words.contains(word);
}

// Words beside a card's payment that name nothing more: "el pago de la tarjeta", "le pagué
// completa la tarjeta", "paid off my card".
bool isPaymentWord(const QString& word)
{
    static const QSet<QString> words { QStringLiteral("pago"), QStringLiteral("total"), QStringLiteral("completo"),
        QStringLiteral("completa"), QStringLiteral("toda"), QStringLiteral("le"), QStringLiteral("yo"), QStringLiteral("off"),
        QStringLiteral("full"), QStringLiteral("i"), QStringLiteral("we") };
    return words.contains(word);
}

bool isCreditCard(const AIAccountDTO& account)
{
    return FastActionText::folded(account.type).contains(QLatin1String("credito"));
}

// Where the longest whole name of `accounts` stands in the folded text, and its account.
std::pair<const AIAccountDTO*, QRegularExpressionMatch> longestNamed(const QString& text, const QList<const AIAccountDTO*>& accounts)
{
    std::pair<const AIAccountDTO*, QRegularExpressionMatch> out { nullptr, {} };
    for (const AIAccountDTO* a : accounts) {
        const QString key = FastActionText::folded(Text::normalized(Text::trimmed(a->name)));
        if (key.isEmpty())
            continue;
        const QRegularExpressionMatch m = FastActionText::wholeName(text, key);
        if (m.hasMatch() && (!out.first || m.capturedLength(0) > out.second.capturedLength(0)))
            out = { a, m };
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

std::optional<FastActionResult> tryParseCardPayment(const QString& input, const QString& lower, const QString& keywords,
    const QList<AIAccountDTO>& accounts, const QString& todayString, const QString& currencyCode)
{
    using namespace FastActionText;
    using namespace series_rules;
    QList<const AIAccountDTO*> cards;
    QList<const AIAccountDTO*> others;
    for (const AIAccountDTO& a : accounts)
        (isCreditCard(a) ? cards : others).append(&a);
    const std::optional<VerbMatch> verb = firstVerb(keywords);
    if (!verb || verb->kind != VerbKind::expense || !paysVerb(keywords.mid(verb->start, verb->length).trimmed()))
        return std::nullopt;
    // `rest` is the folded sentence losing each part read; what is left must name the card alone.
    QString rest = blanked(lower, verb->start, verb->length);
    const Calendar calendar = Calendar::current();
    const std::optional<DayWords::Found> day = DayWords::find(rest, Clock::now(), calendar);
    if (day && !day->period)
        rest = blanked(rest, day->start, day->length);
    // A card named after "con" paid for something else: that is a purchase.
    static const char* const paidWith = R"(\b(?:con|en|with|using)\s+(?:(?:mi|la|el|my|the)\s+)?$)";
    const auto [card, cardName] = longestNamed(rest, cards);
    if (card) {
        if (pattern(paidWith).match(QStringView(rest).left(cardName.capturedStart(0))).hasMatch())
            return std::nullopt;
        rest = blanked(rest, cardName.capturedStart(0), cardName.capturedLength(0));
    }
    // The account it was paid from: a whole name, or a word after "desde" or "con" that names one.
    std::optional<QString> origin;
    if (const auto [from, fromName] = longestNamed(rest, others); from) {
        origin = from->name;
        qsizetype start = fromName.capturedStart(0);
        const QRegularExpressionMatch link
            = pattern(R"(\b(?:desde|de|del|con|en|from|with|using)\s+(?:(?:mi|la|el|my|the)\s+)?$)").match(QStringView(rest).left(start));
        if (link.hasMatch())
            start = link.capturedStart(0);
        rest = blanked(rest, start, fromName.capturedEnd(0) - start);
    } else {
        const QRegularExpressionMatch m
            = pattern(R"(\b(?:desde|con|en|from|with|using)\s+(?:(?:mi|la|el|my|the)\s+)?([\p{L}\p{N}]+))").match(rest);
        QList<AIAccountDTO> otherList;
        for (const AIAccountDTO* a : others)
            otherList.append(*a);
        if (m.hasMatch()) {
            const PartialNameMatch partial = matchAccountByPartialName(m.captured(1), otherList);
            if (partial.kind != PartialNameMatch::Kind::none) {
                // Several accounts fit the word: the person picks one, nothing is guessed.
                origin = partial.accountName;
                rest = blanked(rest, m.capturedStart(0), m.capturedLength(0));
            }
        }
    }
    // The card's name (its figures) is no amount.
    const QString amountText = card ? blanked(input, cardName.capturedStart(0), cardName.capturedLength(0)) : input;
    std::optional<Amount> amount = readAmount(blanked(amountText, verb->start, verb->length), plainAmountPattern(), true);
    std::optional<CurrencyMention> said;
    if (amount) {
        rest = blanked(rest, amount->start, amount->length);
        said = currencyBeside(amountText, amount->start, amount->start + amount->length, currencyCode);
        if (said)
            rest = blanked(rest, said->start, said->length);
    }
    QSet<QString> words = namingWords(rest);
    words.removeIf([](const QString& w) { return isPaymentWord(w); });
    const bool generic = std::all_of(words.cbegin(), words.cend(), [](const QString& w) { return isCardWord(w); });
    QList<const AIAccountDTO*> fits;
    if (card) {
        if (!generic)
            return std::nullopt;
        fits = { card };
    } else {
        if (words.isEmpty())
            return std::nullopt;
        // A card after "con" says what paid, not what was paid: "pagué 200 con tarjeta".
        for (auto it = pattern(R"([\p{L}\p{N}]+)").globalMatch(rest); it.hasNext();) {
            const QRegularExpressionMatch w = it.next();
            if (words.contains(w.captured(0)) && pattern(paidWith).match(QStringView(rest).left(w.capturedStart(0))).hasMatch())
                return std::nullopt;
        }
        // A word of one card's own name ("la azul", "my Oro card"), with nothing else but card words.
        for (const AIAccountDTO* c : cards) {
            const QSet<QString> own = namingWords(folded(Text::normalized(c->name)));
            const bool within = std::all_of(words.cbegin(), words.cend(), [&](const QString& w) { return isCardWord(w) || own.contains(w); });
            const bool names = std::any_of(words.cbegin(), words.cend(), [&](const QString& w) { return !isCardWord(w) && own.contains(w); });
            if (within && names)
                fits.append(c);
        }
        if (fits.isEmpty() && generic)
            fits = cards;
        // No card of the person's is what was paid: said so, never searched for.
        if (fits.isEmpty() && generic)
            return FastActionResult { AIProposedTransaction(),
                loc("No tienes tarjetas de crédito registradas. Agrega la tarjeta que pagaste para registrar su pago."), true };
        if (fits.isEmpty())
            return std::nullopt;
    }
    AIProposedTransaction proposal;
    proposal.type = QStringLiteral("Transferencia");
    if (fits.size() > 1) {
        QStringList names;
        for (const AIAccountDTO* c : fits)
            names.append(c->name);
        return FastActionResult { proposal,
            Text::formatted(loc("Tienes varias tarjetas de crédito: %@. ¿Cuál pagaste?"), { names.join(QStringLiteral(", ")) }), true };
    }
    const AIAccountDTO& paid = *fits.first();
    const QString cardCurrency = paid.currencyCode.isEmpty() ? currencyCode : paid.currencyCode;
    // The same record the card's own payment stores: money moved from an account into the card.
    proposal.title = QStringLiteral("Pago ") + paid.name;
    proposal.destinationAccountName = paid.name;
    proposal.accountName = origin;
    proposal.date = day && !day->period ? calendar.dayKey(day->day) : todayString;
    if (amount) {
        proposal.amount = amount->value;
        proposal.currency = said ? std::optional(said->code) : std::nullopt;
    } else if (paid.pagoExigible && *paid.pagoExigible > 0) {
        proposal.amount = *paid.pagoExigible;
    } else {
        // Nothing due that the reader knows of: the person says how much.
        AIProposedTransaction asked;
        asked.type = proposal.type;
        return FastActionResult { asked,
            paid.pagoExigible ? Text::formatted(loc("Tu tarjeta %@ no tiene un pago pendiente. ¿Cuánto pagaste?"), { paid.name })
                              : Text::formatted(loc("¿Cuánto pagaste de tu tarjeta %@?"), { paid.name }),
            true };
    }
    const QString money = currencyText(proposal.amount, proposal.currency.value_or(cardCurrency));
    return FastActionResult { proposal,
        origin ? Text::formatted(loc("Preparé el pago de %1$@ a tu tarjeta %2$@ desde %3$@. Aún no está registrado: confírmalo para registrarlo."),
                     { money, paid.name, *origin })
               : Text::formatted(loc("Preparé el pago de %1$@ a tu tarjeta %2$@, pero falta la cuenta de origen: elígela con «Editar» antes de confirmar."),
                     { money, paid.name }) };
}

} // namespace FastActionParser

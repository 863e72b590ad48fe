/*
 * Decides whether a typed sentence is talk or an order and, for an order, hands it to a chain of
 * recognisers where the first result wins. The text goes through one preparation: trimmed and
 * normalized, then folded, then stripped of the person's account names. The question test runs on
 * that last form and comes before the chain. Nothing is kept between calls except constant word
 * lists, so a result depends on the arguments and on what the recognisers read themselves, such as
 * the clock.
 */
#include "Assistant/FastActions/FastActionParser.h"

#include "Assistant/FastActions/FastActionAccountParser.h"
#include "Assistant/FastActions/FastActionBudgetParser.h"
#include "Assistant/FastActions/FastActionGoalParser.h"
#include "Assistant/FastActions/FastActionMovementMatching.h"
#include "Assistant/FastActions/FastActionMovementParser.h"
#include "Assistant/FastActions/FastActionSeriesParser.h"
#include "Assistant/FastActions/FastActionText.h"
#include "Platform/Text.h"

namespace question_rules {

// Tests on the folded text: a question word at the start of a word ("cual" is also found in
// "cualquier").
bool readsAsQuestion(const QString& lower)
{
    // Entries are matched against folded text, so they must be lowercase and without accents. The
    // trailing space in "como " or "sera " keeps longer words such as "comodo" from matching. No
    // entry may be empty, since the test below reads its first character.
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
        QStringLiteral("corte de mi"), QStringLiteral("corte de la"), QStringLiteral("tengo en"), QStringLiteral("me queda"),
        QStringLiteral("me resta"), QStringLiteral("cuanto me costo"), QStringLiteral("cuanto costo"), QStringLiteral("costo mi"),
        QStringLiteral("ultima vez"), QStringLiteral("ultimo gasto") };
    // Phrases that ask only without a figure: "presupuesto de comida 900" is an order.
    static const QStringList topicWords = { QStringLiteral("saldo de"), QStringLiteral("saldo en"), QStringLiteral("presupuesto para"),
        QStringLiteral("presupuesto de"), QStringLiteral("costo de"), QStringLiteral("precio de") };
    // The same asked in English, at the start of a word.
    static const QStringList englishWords = { QStringLiteral("how much"), QStringLiteral("how many"), QStringLiteral("how am"),
        QStringLiteral("how is"), QStringLiteral("how do"), QStringLiteral("what "), QStringLiteral("when "), QStringLiteral("where "),
        QStringLiteral("why "), QStringLiteral("which "), QStringLiteral("can i "), QStringLiteral("could i "), QStringLiteral("should i "),
        QStringLiteral("do i "), QStringLiteral("did i "), QStringLiteral("am i "), QStringLiteral("tell me"), QStringLiteral("explain"),
        QStringLiteral("show me"), QStringLiteral("advice"), QStringLiteral("summary") };
    // Only the digits 0 to 9 count, and the callers have already taken account names out, so the 2
    // of an account called "Nomina 2" is no figure here.
    const bool figure = std::any_of(lower.cbegin(), lower.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // A question word starts a word: "opin" of "opinas", never of "propina".
    const bool asks = std::any_of(questionWords.cbegin(), questionWords.cend(), [&](const QString& w) {
        // "?" and "¿" are not letters and start no word, so they are looked for anywhere in the
        // text.
        return w.front().isLetter() ? FastActionText::containsWordStart(lower, w) : lower.contains(w);
    });
    // A figure silences the topic phrases alone: "cuanto es 200" still asks, through "cuanto".
    return asks || FastActionText::opensAnyWord(lower, englishWords)
        || (!figure && FastActionText::containsAnyText(lower, topicWords));
}

} // namespace question_rules

namespace FastActionParser {

bool isTooLongForAnOrder(const QString& input)
{
    // Exactly 500 units still pass and 501 do not. Empty text is not too long, so tryParse tests
    // for it separately.
    return Text::trimmed(input).size() > longestOrder;
}

bool readsAsQuestion(const QString& input, const QList<AIAccountDTO>& accounts)
{
    if (isTooLongForAnOrder(input))
        return true;
    return question_rules::readsAsQuestion(withoutAccountNames(FastActionText::folded(Text::normalized(Text::trimmed(input))), accounts));
}

bool soundsLikeAnOrder(const QString& input)
{
    if (isTooLongForAnOrder(input))
        return false;
    // Looser than recordsAMovement: an amount or a verb is enough, and no question test runs, so a
    // question that holds an amount passes here too.
    return FastActionText::readAmount(input, FastActionText::plainAmountPattern(), true).has_value()
        || firstVerb(FastActionText::folded(Text::normalized(input))).has_value();
}

bool recordsAMovement(const QString& input, const QList<AIAccountDTO>& accounts)
{
    if (isTooLongForAnOrder(input))
        return false;
    const QString command = Text::normalized(Text::trimmed(input));
    const QString keywords = withoutAccountNames(FastActionText::folded(command), accounts);
    // All three must hold: "gasté en uber" fails for lack of an amount, and "200 uber" for lack of
    // a verb.
    return !question_rules::readsAsQuestion(keywords) && firstVerb(keywords).has_value()
        && FastActionText::readAmount(command, FastActionText::plainAmountPattern(), true).has_value();
}

std::optional<FastActionResult> tryParse(const QString& input, const QList<AIAccountDTO>& accounts,
    const QList<AICategoryDTO>& categories, const QList<AIBudgetDTO>& budgets, const QString& cashAccountName,
    const QString& todayString, const QString& currencyCode, const QList<AIObjectiveDTO>& objectives,
    const QList<AISeriesDTO>& series)
{
    if (isTooLongForAnOrder(input))
        return std::nullopt;
    const QString command = Text::normalized(Text::trimmed(input));
    if (command.isEmpty())
        return std::nullopt;
    // Folding and leaving names out must keep positions: the series and card recognisers find a
    // verb or a title in `keywords` and blank the same range in `command` or `lower`. A shift
    // would blank the wrong characters and could leave digits of a title to be read as the amount.
    const QString lower = FastActionText::folded(command);
    // The person's account names first: no word of a name is a keyword of any recogniser.
    const QString keywords = withoutAccountNames(lower, accounts);
    // Must precede the recognisers: "cuanto pagué de renta" holds a paying verb and could name a
    // series.
    if (question_rules::readsAsQuestion(keywords))
        return std::nullopt;
    // Keywords are read with the names left out; names and titles still come from the command.
    if (auto r = tryParseContribution(command, lower, keywords, objectives, currencyCode))
        return r;
    // Runs before the movement reader, which needs an amount and so could not take "pagué la
    // renta". A question back to the person, such as which of two series was paid, is also a
    // result and ends the chain. With an amount typed and nothing waiting, it returns nothing and
    // the sentence goes on.
    if (auto r = tryParseSeriesPayment(command, lower, keywords, series, todayString, currencyCode))
        return r;
    // Needs `lower` because the card's own name is gone from `keywords`. "pagué 200 con tarjeta"
    // is declined here, as the card is what paid, and passes on down the chain.
    if (auto r = tryParseCardPayment(command, lower, keywords, accounts, todayString, currencyCode))
        return r;
    if (auto r = tryParseAccount(command, keywords, currencyCode))
        return r;
    if (auto r = tryParseGoal(command, keywords, currencyCode))
        return r;
    if (auto r = tryParseBudget(command, keywords, categories, budgets, currencyCode))
        return r;
    // Takes `lower`, with the account names still in it, to find the movement's accounts. Its
    // empty result is the final answer: no reader took the command.
    return tryParseTransaction(command, lower, accounts, categories, cashAccountName, todayString, currencyCode);
}

} // namespace FastActionParser

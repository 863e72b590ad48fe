/*
 * Handles two kinds of saving sentence: one that sets a new goal and one that reports money put
 * towards an existing goal. For a new goal the deadline is cut out first, then the amount is read,
 * and the remaining words become the title, which in turn selects the icon. For a contribution,
 * the words left after the saving verb are compared with the titles of the person's objectives,
 * and the outcome is one objective, a question between several, or nothing. Both return proposals
 * with a text for the person, and save nothing themselves.
 */
#include "Assistant/FastActions/FastActionGoalParser.h"

#include <algorithm>

#include <QRegularExpression>

#include "Assistant/FastActions/FastActionDeadline.h"
#include "Assistant/FastActions/FastActionText.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"

namespace goal_rules {

// A row of an ordered table in which the first matching row wins, so a "viaje en auto" gets the
// aeroplane.
struct GoalIcon {
    QStringList keywords;
    const char* icon;
};

// Works on the finished title, not on the sentence, so words already cut out have no influence. A
// title that matches no row gets "target".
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

// The objectives a saving sentence means, from its folded text without its verb (account names
// left out): those sharing the most naming words with it; among several, the longest one it
// names whole. Several left are asked about.
struct NamedObjectives {
    // These point into the list given to namedObjectives and own nothing; that list must outlive
    // this result and stay unchanged while it is used.
    QList<const AIObjectiveDTO*> objectives;
    // Where the one objective's whole name stands in the text, when it is named whole.
    QRegularExpressionMatch whole;
    // The first word that names any of them stands after "un", "una" or "an": a new thing.
    bool newThing = false;
};

// Narrows in two steps: the shared words give the candidates, then a title that stands whole in
// the text beats the others. The check for a new thing runs in between, on the words of all the
// candidates.
NamedObjectives namedObjectives(const QString& text, const QList<AIObjectiveDTO>& objectives)
{
    NamedObjectives out;
    QStringList titles;
    for (const AIObjectiveDTO& o : objectives)
        titles.append(o.title);
    // The indexes returned refer to `titles`, which has one entry for each objective in the same
    // order. Leaving an objective out of that loop would make them point at the wrong one.
    for (const qsizetype i : FastActionText::sharingMostWords(text, titles))
        out.objectives.append(&objectives.at(i));
    if (out.objectives.isEmpty())
        return out;
    QSet<QString> named;
    for (const AIObjectiveDTO* o : std::as_const(out.objectives))
        named.unite(FastActionText::namingWords(Text::nameKey(o->title)));
    // Captures an optional article and the word after it. In "500 para un viaje" the word "viaje"
    // comes with "un" and marks a new thing; in "500 para el viaje" the article group stays empty.
    const QRegularExpression& word = FastActionText::pattern(R"((?:^|\s)(?:(un|una|an)\s+)?([\p{L}\p{N}]+))");
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Only the first naming word counts; the loop stops there, so an article before a later
        // word changes nothing.
        if (named.contains(m.captured(2))) {
            out.newThing = m.capturedStart(1) >= 0;
            break;
        }
    }
    // An exact whole name wins among equals: "el viaje" is "Viaje", not "Viaje a Japón".
    const AIObjectiveDTO* whole = nullptr;
    for (const AIObjectiveDTO* o : std::as_const(out.objectives)) {
        const QString key = Text::nameKey(o->title);
        const QRegularExpressionMatch m = FastActionText::wholeName(text, key);
        // The longest whole name wins; with equal lengths the earlier one stays. Its match is kept
        // because the caller needs the position of the name.
        if (m.hasMatch() && (!whole || key.size() > Text::nameKey(whole->title).size())) {
            whole = o;
            out.whole = m;
        }
    }
    // Without a whole name, the candidates stay as they are, and the caller has to ask if there is
    // more than one.
    if (whole)
        out.objectives = { whole };
    return out;
}

} // namespace goal_rules

namespace FastActionParser {

// Returns nothing without a goal word or a buying intention, and also without an amount. A missing
// deadline is accepted.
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
    // Written without accents, as `lower` is expected to be: "compré" arrives as "compre". The
    // infinitive in "quiero comprar" does not begin that way, so plans to buy are not caught here.
    static const QStringList pastTense = { QStringLiteral("compre"), QStringLiteral("pague"), QStringLiteral("gaste"),
        QStringLiteral("recibi"), QStringLiteral("transferi") };

    const bool objective = FastActionText::containsAnyText(lower, objectiveWords);
    // A past verb points to a movement already made, so it ends the attempt unless the sentence
    // also speaks of a goal.
    if (FastActionText::opensAnyWord(lower, pastTense) && !objective)
        return std::nullopt;
    if (!objective && !FastActionText::containsAnyText(lower, purchaseIntentions))
        return std::nullopt;

    // The deadline goes first because its figures could pass for the amount: in "para el 15 de
    // marzo" the 15 is a day. The steps below work on the text without that phrase.
    const Deadline deadline = parseDeadline(input);
    const std::optional<Amount> amount = readAmount(deadline.cleanedText, plainAmountPattern(), true);
    if (!amount)
        return std::nullopt;

    // An example for the cuts below: "quiero comprar una laptop de 20000" loses " de 20000", then
    // "quiero comprar una", and ends as "Laptop" with the laptop icon.
    QString title = replacingAll(withoutCurrencyBeside(deadline.cleanedText, *amount, currencyCode),
        pattern(R"((?i)(?:con\s+)?(?:meta|objetivo|monto)?\s*(?:de)?\s*\$?\s*[0-9,.]+(?:\s+mil\b)?)"),
        QStringLiteral(" "));
    title = replacingAll(title,
        pattern(R"((?i)^\s*(?:porfa\s+|favor\s+|hola\s+|oye\s+)?(?:crea[r]?|fija[r]?|nuevo|nueva|agrega[r]?|a[ñn]ade|a[ñn]adir|quiero\s+ahorrar|plan\s+de\s+ahorro|quiero\s+comprar|planeo\s+comprar|pienso\s+comprar|voy\s+a\s+comprar|me\s+gustar[ií]a\s+comprar|quisiera\s+comprar|tengo\s+pensado\s+comprar|deseo\s+comprar|quiero\s+adquirir|planeo\s+adquirir|juntar\s+para|ahorrar\s+para)\s*(?:un[ao]?\s+|el\s+|la\s+)?(?:meta|objetivo)?\s*(?:de\s+ahorro)?\s*(?:de|para)?\s*)"),
        QStringLiteral(" "));
    // Connecting words left at the ends by the earlier cuts are dropped; inside the title they
    // stay.
    title = peeling(title, pattern(R"((?i)^\s*(?:de|en|con|para|por|llamada|un|una|el|la|mi)\s+|\s+(?:de|en|con|para|por|llamada)\s*$)"),
        u",.-_: ");
    // A sentence with nothing but a verb, an amount and a date still gets a title, so the proposal
    // is never nameless.
    title = title.isEmpty() ? QStringLiteral("Meta de Ahorro") : upperFirst(title);

    const AIProposedGoal proposal(title, amount->value, 0.0, deadline.deadlineStr, goalIcon(title), QStringLiteral("#34C759"), std::nullopt);
    const QString money = currencyText(amount->value, currencyCode);
    // The display date and the stored deadline are set together or not at all, so the text
    // mentions a date exactly when the proposal has one.
    const QString confirmation = deadline.displayDate
        ? Text::formatted(loc("Preparé tu meta de ahorro '%1$@' con un objetivo de %2$@ para el %3$@. Aún no está creada: confírmala para crearla."), { title, money, *deadline.displayDate })
        : Text::formatted(loc("Preparé tu meta de ahorro '%1$@' con un objetivo de %2$@. Aún no está creada: confírmala para crearla."), { title, money });
    return FastActionResult { proposal, confirmation };
}

// `keywords` must line up with `input` character by character, since a position found in the first
// is used to blank the second. `lower` serves only for the check on making words.
std::optional<FastActionResult> tryParseContribution(const QString& input, const QString& lower, const QString& keywords,
    const QList<AIObjectiveDTO>& objectives, const QString& currencyCode)
{
    using namespace FastActionText;
    // A verb of putting money aside, in every person and tense: "aparté", "metimos", "puse",
    // "guardé", "ahorramos", "separé", "abono", "aporté", "saved", "put", "set aside".
    static const char* const savingVerb
        = R"(\b(?:(?:apart|ahorr|abon|aport|guard|separ)\p{L}*|met(?:i|io|imos|iste|ieron|o|e|es|en|emos|er|ido|ele)|pus(?:e|o|imos|iste|ieron)|pon(?:go|e|es|en|emos|er|ido|le|les)|puesto|sav(?:e|ed|es|ing)|put|set\s+aside|contribut\p{L}*)\b)";
    // What makes or plans an objective ("crear meta para el viaje", "ahorrar para un viaje").
    static const QStringList makingWords = { QStringLiteral("meta"), QStringLiteral("objetivo"), QStringLiteral("crea"),
        QStringLiteral("nuev"), QStringLiteral("quiero"), QStringLiteral("planeo"), QStringLiteral("plan de"),
        QStringLiteral("goal"), QStringLiteral("new "), QStringLiteral("create") };
    // A contribution needs an existing objective, so an empty list ends the attempt at once.
    if (objectives.isEmpty())
        return std::nullopt;
    // The verb must be present and no making word may be: "quiero ahorrar 500 para el viaje" is a
    // plan, not money already put aside.
    const QRegularExpressionMatch verb = pattern(savingVerb).match(keywords);
    if (!verb.hasMatch()
        || std::any_of(makingWords.cbegin(), makingWords.cend(), [&](const QString& w) { return containsWordStart(lower, w); }))
        return std::nullopt;
    // The verb is blanked first so that it cannot count as a word shared with a title such as
    // "Ahorro".
    const goal_rules::NamedObjectives named
        = goal_rules::namedObjectives(blanked(keywords, verb.capturedStart(0), verb.capturedLength(0)), objectives);
    // "Aparté 500 para un viaje" gives nothing even if an objective called "Viaje" exists, because
    // "un" announces something new.
    if (named.objectives.isEmpty() || named.newThing)
        return std::nullopt;
    // The name's figures ("Viaje 2027") are no amount.
    const QString rest = named.whole.hasMatch() ? blanked(input, named.whole.capturedStart(0), named.whole.capturedLength(0)) : input;
    // In "guardé 500 en Viaje 2027" the whole name has been blanked by now, so 500 is the only
    // figure left. A name given only in part is not blanked.
    const std::optional<Amount> amount = readAmount(rest, plainAmountPattern(), true);
    if (!amount || !(amount->value > 0))
        return std::nullopt;
    const QString money = currencyText(amount->value, currencyCode);
    if (named.objectives.size() > 1) {
        // Which one is the person's to say: nothing is proposed until then.
        QStringList titles;
        for (const AIObjectiveDTO* o : named.objectives)
            titles.append(o->title);
        // Has an empty title and no contribution, so it names none of the candidates; the question
        // lists their titles instead.
        AIProposedGoal none(QString(), 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        return FastActionResult { none,
            Text::formatted(loc("Tienes varias metas con ese nombre: %1$@. ¿A cuál aportaste %2$@?"), { titles.join(QStringLiteral(", ")), money }),
            true };
    }
    // Exactly one objective is left here. Its own title and target are copied into the proposal,
    // and the sentence supplies only the contribution, kept apart from the target so that the two
    // amounts are not confused.
    const AIObjectiveDTO& objective = *named.objectives.first();
    AIProposedGoal proposal(objective.title, objective.targetAmount, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    proposal.contribution = amount->value;
    return FastActionResult { proposal,
        Text::formatted(loc("Preparé tu aportación de %1$@ a '%2$@'. Aún no está guardada: confírmala para guardarla."),
            { money, objective.title }) };
}

} // namespace FastActionParser

#include "Assistant/FastActions/FastActionMovementMatching.h"

#include "Assistant/FastActions/FastActionText.h"
#include "Assistant/FastActions/MovementResolution.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"

namespace movement_matching {

using namespace FastActionText;

const char* const leadWords = R"((?:(?:con|with|using)\s+(?:mi\s+|la\s+|el\s+|my\s+|the\s+)?|en\s+|in\s+|desde\s+|from\s+|pagad[oa]\s+con\s+)?)";

struct TopicGroup {
    QStringList titleWords;
    QStringList categoryWords;
    // The kind of movement its words name, whatever categories the person keeps.
    bool income = false;
    // Words of the group in one language only: "gas" is fuel in English, the household's in Spanish.
    QStringList spanishWords = {};
    QStringList englishWords = {};
};

const TopicGroup topicGroups[] = {
    { { QStringLiteral("hamburguesa"), QStringLiteral("pizza"), QStringLiteral("sushi"), QStringLiteral("tacos"),
          QStringLiteral("comida"), QStringLiteral("cena"), QStringLiteral("almuerzo"), QStringLiteral("desayuno"),
          QStringLiteral("restaurante"), QStringLiteral("super"), QStringLiteral("despensa"), QStringLiteral("mandado"),
          QStringLiteral("cafe"), QStringLiteral("starbucks"), QStringLiteral("pan"), QStringLiteral("leche"),
          QStringLiteral("carne"), QStringLiteral("fruta"), QStringLiteral("tortillas"), QStringLiteral("walmart"),
          QStringLiteral("costco"), QStringLiteral("soriana"), QStringLiteral("food"), QStringLiteral("lunch"),
          QStringLiteral("dinner"), QStringLiteral("breakfast"), QStringLiteral("groceries"), QStringLiteral("grocery"),
          QStringLiteral("coffee"), QStringLiteral("restaurant"), QStringLiteral("bread"), QStringLiteral("milk") },
        { QStringLiteral("despensa"), QStringLiteral("comida"), QStringLiteral("alimento"), QStringLiteral("restaurante") } },
    // Travel before transport: a flight is a trip's where the person keeps one.
    { { QStringLiteral("vuelo"), QStringLiteral("avion"), QStringLiteral("viaje"), QStringLiteral("aerolinea"), QStringLiteral("hotel"),
          QStringLiteral("hospedaje"), QStringLiteral("aeropuerto"), QStringLiteral("flight"), QStringLiteral("trip") },
        { QStringLiteral("viaje"), QStringLiteral("vacacion"), QStringLiteral("travel") } },
    // "gas" alone is the household's in Spanish and fuel in English.
    { { QStringLiteral("uber"), QStringLiteral("didi"), QStringLiteral("taxi"), QStringLiteral("gasolina"), QStringLiteral("gasolinera"),
          QStringLiteral("diesel"), QStringLiteral("pemex"), QStringLiteral("combustible"), QStringLiteral("estacionamiento"),
          QStringLiteral("caseta"), QStringLiteral("metro"), QStringLiteral("camion"), QStringLiteral("vuelo"), QStringLiteral("avion"),
          QStringLiteral("boleto"), QStringLiteral("parking"), QStringLiteral("bus"), QStringLiteral("flight"), QStringLiteral("train"),
          QStringLiteral("fuel"), QStringLiteral("toll"), QStringLiteral("gasoline"), QStringLiteral("petrol"),
          QStringLiteral("gas station"), QStringLiteral("filling station") },
        { QStringLiteral("transporte"), QStringLiteral("gasolina"), QStringLiteral("auto"), QStringLiteral("movilidad") }, false, {},
        { QStringLiteral("gas") } },
    { { QStringLiteral("farmacia"), QStringLiteral("medicina"), QStringLiteral("doctor"), QStringLiteral("consulta"),
          QStringLiteral("gimnasio"), QStringLiteral("gym"), QStringLiteral("smart fit"), QStringLiteral("dentista"),
          QStringLiteral("pharmacy"), QStringLiteral("medicine"), QStringLiteral("dentist") },
        { QStringLiteral("salud"), QStringLiteral("gimnasio"), QStringLiteral("medicina"), QStringLiteral("deporte") } },
    { { QStringLiteral("luz"), QStringLiteral("agua"), QStringLiteral("internet"), QStringLiteral("cfe"), QStringLiteral("telefono"),
          QStringLiteral("telmex"), QStringLiteral("celular"), QStringLiteral("mantenimiento"), QStringLiteral("electricity"),
          QStringLiteral("water"), QStringLiteral("phone"), QStringLiteral("gas bill"), QStringLiteral("natural gas"),
          QStringLiteral("gas natural"), QStringLiteral("gas lp") },
        { QStringLiteral("servicio"), QStringLiteral("hogar"), QStringLiteral("casa") }, false, { QStringLiteral("gas") } },
    { { QStringLiteral("netflix"), QStringLiteral("spotify"), QStringLiteral("apple"), QStringLiteral("icloud"),
          QStringLiteral("google"), QStringLiteral("prime"), QStringLiteral("youtube"), QStringLiteral("hbo"),
          QStringLiteral("disney") },
        { QStringLiteral("suscrip"), QStringLiteral("entretenimiento") } },
    { { QStringLiteral("sueldo"), QStringLiteral("nomina"), QStringLiteral("salario"), QStringLiteral("quincena"),
          QStringLiteral("salary"), QStringLiteral("paycheck"), QStringLiteral("payroll") },
        { QStringLiteral("salario"), QStringLiteral("sueldo"), QStringLiteral("nomina"), QStringLiteral("salary") }, true },
};

// The groups the topic words of `foldedText` name, most telling first: a phrase of several words
// ("gas station", "gas bill") before a single word, then the groups' order. The words of the
// sentence's language (`english` or Spanish) count besides those of both.
QList<const TopicGroup*> topicsOf(const QString& foldedText, bool english)
{
    QList<const TopicGroup*> found;
    for (const bool phrases : { true, false })
        for (const TopicGroup& group : topicGroups)
            for (const QStringList* words : { &group.titleWords, english ? &group.englishWords : &group.spanishWords })
                for (const QString& w : *words)
                    if (w.contains(u' ') == phrases && !found.contains(&group) && containsWord(foldedText, w, true))
                        found.append(&group);
    return found;
}

// "Gasto" or "Ingreso" when a topic's word names the kind of movement; empty otherwise.
QString topicKind(const QString& foldedText)
{
    const QList<const TopicGroup*> groups = topicsOf(foldedText, FastActionParser::readsAsEnglish(foldedText));
    if (groups.isEmpty())
        return {};
    return groups.first()->income ? QStringLiteral("Ingreso") : QStringLiteral("Gasto");
}

// The first match of `source` in `text`.
std::optional<QRegularExpressionMatch> firstMatch(const QString& text, const QString& source)
{
    const QRegularExpression& re = builtPattern(source);
    const QRegularExpressionMatch m = re.match(text);
    if (!re.isValid() || !m.hasMatch())
        return std::nullopt;
    return m;
}

// Words that name a kind of account rather than one account, and the kinds each fits. A word
// as plain as "tarjeta" or "banco" names an account only after a linking word or an article:
// "una tarjeta" is a purchase.
struct KindWords {
    const char* words;
    std::initializer_list<AccountType::Value> kinds;
    bool needsLead;
};
const KindWords kindWords[] = {
    { R"(tarjeta\s+de\s+debito|la\s+de\s+debito|debit\s+card|debito|tdd|debit)", { AccountType::debit }, false },
    { R"(tarjeta\s+de\s+credito|la\s+de\s+credito|credit\s+card|credito|tdc|credit)", { AccountType::credit }, false },
    { R"(cuenta\s+digital|digital\s+account)", { AccountType::digital }, false },
    // Money is paid into an account with a number: a debit or a digital one.
    { R"(cuenta\s+bancaria|cuenta\s+de\s+banco|bank\s+account)", { AccountType::debit, AccountType::digital }, false },
    { R"(banco|bank)", { AccountType::debit, AccountType::digital }, true },
    // "tarjeta de transporte" is a thing bought; "tarjeta de débito" is read above.
    { R"(tarjeta(?!\s+del?\s)|card)", { AccountType::debit, AccountType::credit }, true },
};

const char* const kindLead
    = R"((?:(con|en|desde|del|de|por|pagad[oa]\s+con|with|using|in|on|from|by|a|al|hacia|para|to|into)\s+))";
const char* const kindArticle = R"((?:(?:mi|mis|tu|la|el|my|the)\s+))";

// The accounts of the kinds `row` names.
QList<const AIAccountDTO*> accountsOfKind(const KindWords& row, const QList<AIAccountDTO>& accounts)
{
    QList<const AIAccountDTO*> out;
    for (const AIAccountDTO& a : accounts) {
        const AccountType type = MovementResolution::accountType(a.type);
        if (std::find(row.kinds.begin(), row.kinds.end(), AccountType::Value(type)) != row.kinds.end())
            out.append(&a);
    }
    return out;
}

// The accounts a kind word fits: those whose name holds the words typed, else those of its
// kinds.
QList<const AIAccountDTO*> accountsForKindWords(const QString& words, const KindWords& row, const QList<AIAccountDTO>& accounts)
{
    QList<const AIAccountDTO*> named = FastActionParser::accountsByPartialName(words, accounts);
    return named.isEmpty() ? accountsOfKind(row, accounts) : named;
}

// A kind word of a sentence, with its linking word and article, and the row it belongs to.
struct KindMention {
    enum class Side { none, from, to };
    const KindWords* row = nullptr;
    qsizetype start = 0; // with its linking word
    qsizetype length = 0;
    qsizetype wordsStart = 0; // the kind's own words
    qsizetype wordsLength = 0;
    // "de la tarjeta" is where money came from, "a la tarjeta" where it went.
    Side side = Side::none;
};
std::optional<KindMention> firstKindMention(const QString& lower, qsizetype from = 0)
{
    std::optional<KindMention> first;
    const QString lead = QString::fromLatin1(kindLead);
    const QString article = QString::fromLatin1(kindArticle);
    for (const KindWords& row : kindWords) {
        const QString before = row.needsLead ? QStringLiteral("(?:") + lead + article + QStringLiteral("?|") + article + QStringLiteral(")")
                                             : lead + QStringLiteral("?") + article + QStringLiteral("?");
        const QRegularExpression& re
            = builtPattern(QStringLiteral(R"((?i)\b)") + before + QStringLiteral("(") + QString::fromLatin1(row.words) + QStringLiteral(R"()\b)"));
        const QRegularExpressionMatch m = re.match(lower, from);
        if (!re.isValid() || !m.hasMatch())
            continue;
        // An earlier mention wins; at the same place, the longer words.
        if (first && (m.capturedStart(0) > first->start || (m.capturedStart(0) == first->start && m.capturedLength(0) <= first->length)))
            continue;
        static const QStringList fromWords = { QStringLiteral("desde"), QStringLiteral("del"), QStringLiteral("de"), QStringLiteral("from") };
        static const QStringList toWords = { QStringLiteral("a"), QStringLiteral("al"), QStringLiteral("hacia"), QStringLiteral("para"),
            QStringLiteral("to"), QStringLiteral("into") };
        const QString link = m.captured(1);
        const KindMention::Side side = fromWords.contains(link) ? KindMention::Side::from
            : toWords.contains(link)                            ? KindMention::Side::to
                                                                : KindMention::Side::none;
        first = KindMention { &row, m.capturedStart(0), m.capturedLength(0), m.capturedStart(2), m.capturedLength(2), side };
    }
    return first;
}

// The first kind word of `lower` on that side or on none.
std::optional<KindMention> kindMentionOn(const QString& lower, bool to)
{
    for (std::optional<KindMention> m = firstKindMention(lower); m; m = firstKindMention(lower, m->start + m->length))
        if ((m->side == KindMention::Side::to) == to)
            return m;
    return std::nullopt;
}

// Every account, for a kind the person keeps none of.
QList<const AIAccountDTO*> allAccounts(const QList<AIAccountDTO>& accounts)
{
    QList<const AIAccountDTO*> out;
    for (const AIAccountDTO& a : accounts)
        out.append(&a);
    return out;
}

// The names of `fits`, as the question lists them.
QStringList namesOf(const QList<const AIAccountDTO*>& fits)
{
    QStringList out;
    for (const AIAccountDTO* a : fits)
        if (!out.contains(a->name))
            out.append(a->name);
    return out;
}

// The word right after a lead-in in `lower` ("a banco" gives "banco"), for a partial name.
QList<QRegularExpressionMatch> wordsAfter(const QString& lower, const char* leadIn)
{
    QList<QRegularExpressionMatch> out;
    const QRegularExpression& re = builtPattern(QStringLiteral(R"((?i)\b)") + QString::fromLatin1(leadIn)
        + QStringLiteral(R"((?:mi\s+|la\s+|el\s+)?([\p{L}\p{N}]+))"));
    if (!re.isValid())
        return out;
    for (auto it = re.globalMatch(lower); it.hasNext();)
        out.append(it.next());
    return out;
}

// Where the sentence names one of the accounts, and the linking word right before the name.
struct AccountMention {
    enum class Link { none, from, to, paidWith };
    const AIAccountDTO* account = nullptr;
    qsizetype linkStart = 0; // the start of the linking word, or of the name without one
    qsizetype nameStart = 0;
    qsizetype end = 0;
    Link link = Link::none;
};

// "de mi ", "a la ", "pagado con " ending right where a name starts.
AccountMention::Link linkBefore(const QString& lower, qsizetype nameStart, qsizetype& linkStart)
{
    const QRegularExpression& re = pattern(
        R"((?i)\b(?:(desde|del|de|from)|(a|al|hacia|para|to|into)|(con|en|pagad[oa]\s+con|with|using|in|on))\s+(?:(?:mi|mis|tu|la|el|los|las|my|the)\s+)?$)");
    const QRegularExpressionMatch m = re.match(QStringView(lower).left(nameStart));
    linkStart = nameStart;
    if (!m.hasMatch())
        return AccountMention::Link::none;
    linkStart = m.capturedStart(0);
    if (m.capturedStart(1) >= 0)
        return AccountMention::Link::from;
    if (m.capturedStart(2) >= 0)
        return AccountMention::Link::to;
    return AccountMention::Link::paidWith;
}

// Every whole account name in `lower`, left to right. Where names overlap the longest stands
// ("Banco" inside "Banco Nómina" is the latter); equal names stand for the first account.
QList<AccountMention> accountMentions(const QString& lower, const QList<AIAccountDTO>& accounts)
{
    QList<AccountMention> found;
    for (const AIAccountDTO& a : accounts) {
        const QString name = folded(Text::normalized(a.name));
        if (Text::trimmed(name).isEmpty())
            continue;
        const QRegularExpression& re = builtPattern(QStringLiteral(R"((?i)\b)") + QRegularExpression::escape(name) + QStringLiteral(R"(\b)"));
        if (!re.isValid())
            continue;
        for (auto it = re.globalMatch(lower); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            found.append({ &a, m.capturedStart(0), m.capturedStart(0), m.capturedEnd(0), AccountMention::Link::none });
        }
    }
    std::stable_sort(found.begin(), found.end(),
        [](const AccountMention& x, const AccountMention& y) { return x.end - x.nameStart > y.end - y.nameStart; });
    QList<AccountMention> kept;
    for (const AccountMention& m : found) {
        const bool overlaps = std::any_of(kept.cbegin(), kept.cend(),
            [&](const AccountMention& k) { return m.nameStart < k.end && k.nameStart < m.end; });
        if (!overlaps)
            kept.append(m);
    }
    std::sort(kept.begin(), kept.end(), [](const AccountMention& x, const AccountMention& y) { return x.nameStart < y.nameStart; });
    for (AccountMention& m : kept)
        m.link = linkBefore(lower, m.nameStart, m.linkStart);
    return kept;
}

std::optional<QString> mentionPhrase(const QString& input, const AccountMention& m, bool withLink)
{
    const qsizetype start = withLink ? m.linkStart : m.nameStart;
    return phraseAt(input, start, m.end - start);
}

// No account is taken: the person says which of `fits` the typed `word` meant.
FastActionParser::AccountMatch askedAmong(std::optional<QString> phrase, const QString& word, const QList<const AIAccountDTO*>& fits)
{
    return { QString(), std::move(phrase), word, namesOf(fits) };
}

// The account a partial name after `leadIn` names; a word several accounts' names hold ("con
// Banco") is asked, never taken as cash. Nothing when no such word names an account.
std::optional<FastActionParser::AccountMatch> partialNameAfter(const QString& lower, const QString& input, const QList<AIAccountDTO>& accounts,
    const char* leadIn)
{
    using FastActionParser::PartialNameMatch;
    std::optional<QRegularExpressionMatch> ambiguous;
    for (const QRegularExpressionMatch& m : wordsAfter(lower, leadIn)) {
        const PartialNameMatch partial = FastActionParser::matchAccountByPartialName(m.captured(1), accounts);
        if (partial.kind == PartialNameMatch::Kind::ambiguous && !ambiguous)
            ambiguous = m;
        if (partial.kind == PartialNameMatch::Kind::unique)
            return FastActionParser::AccountMatch { *partial.accountName, phraseAt(input, m.capturedStart(0), m.capturedLength(0)), std::nullopt, {} };
    }
    if (!ambiguous)
        return std::nullopt;
    return askedAmong(phraseAt(input, ambiguous->capturedStart(0), ambiguous->capturedLength(0)), ambiguous->captured(1),
        FastActionParser::accountsByPartialName(ambiguous->captured(1), accounts));
}

// The one account a kind word fits, else the question among those it fits (every account when
// none does).
FastActionParser::AccountMatch kindAccount(const KindMention& kind, const QString& lower, const QString& input, const QList<AIAccountDTO>& accounts)
{
    const QString words = lower.mid(kind.wordsStart, kind.wordsLength);
    const QList<const AIAccountDTO*> fits = accountsForKindWords(words, *kind.row, accounts);
    std::optional<QString> phrase = phraseAt(input, kind.start, kind.length);
    if (fits.size() == 1)
        return { fits.first()->name, std::move(phrase), std::nullopt, {} };
    return askedAmong(std::move(phrase), phraseAt(input, kind.wordsStart, kind.wordsLength).value_or(words), fits.isEmpty() ? allAccounts(accounts) : fits);
}

} // namespace movement_matching

namespace FastActionParser {

QList<const AIAccountDTO*> accountsByPartialName(const QString& words, const QList<AIAccountDTO>& accounts, const QString& excluded)
{
    using namespace movement_matching;
    const QString wanted = Text::trimmed(folded(Text::normalized(words)));
    QList<const AIAccountDTO*> fits;
    if (wanted.size() < 3)
        return fits;
    QStringList seen;
    for (const AIAccountDTO& a : accounts) {
        if (!excluded.isEmpty() && a.name == excluded)
            continue;
        const QString name = folded(Text::normalized(a.name));
        if ((name.startsWith(wanted) || containsWord(name, wanted)) && !seen.contains(name)) {
            seen.append(name);
            fits.append(&a);
        }
    }
    return fits;
}

PartialNameMatch matchAccountByPartialName(const QString& words, const QList<AIAccountDTO>& accounts, const QString& excluded)
{
    const QList<const AIAccountDTO*> fits = accountsByPartialName(words, accounts, excluded);
    if (fits.isEmpty())
        return {};
    if (fits.size() > 1)
        return { PartialNameMatch::Kind::ambiguous, std::nullopt };
    return { PartialNameMatch::Kind::unique, fits.first()->name };
}

std::optional<QString> accountNamed(const QString& words, const QList<AIAccountDTO>& accounts)
{
    using namespace movement_matching;
    const QString wanted = Text::trimmed(folded(Text::normalized(words)));
    if (wanted.isEmpty())
        return std::nullopt;
    const QString key = Text::nameKey(words);
    for (const AIAccountDTO& a : accounts)
        if (Text::nameKey(a.name) == key)
            return a.name;
    const QList<AccountMention> mentions = accountMentions(wanted, accounts);
    const auto longest = std::max_element(mentions.cbegin(), mentions.cend(),
        [](const AccountMention& x, const AccountMention& y) { return x.end - x.nameStart < y.end - y.nameStart; });
    if (longest != mentions.cend())
        return longest->account->name;
    if (const PartialNameMatch partial = matchAccountByPartialName(wanted, accounts); partial.kind == PartialNameMatch::Kind::unique)
        return partial.accountName;
    // A kind of account ("tarjeta de débito", "cuenta bancaria") is the one account of that kind,
    // or none when several fit; never one account of another kind that a word of it names.
    if (const std::optional<KindMention> kind = firstKindMention(wanted)) {
        const QList<const AIAccountDTO*> fits = accountsForKindWords(wanted.mid(kind->wordsStart, kind->wordsLength), *kind->row, accounts);
        if (fits.size() == 1)
            return fits.first()->name;
        return std::nullopt;
    }
    for (const QString& word : wanted.split(pattern(R"([^\p{L}\p{N}]+)"), Qt::SkipEmptyParts))
        if (const PartialNameMatch partial = matchAccountByPartialName(word, accounts); partial.kind == PartialNameMatch::Kind::unique)
            return partial.accountName;
    return std::nullopt;
}

AccountMatch matchMovementAccount(const QString& lower, const QString& input, const QList<AIAccountDTO>& accounts,
    const QString& cashAccountName)
{
    using namespace movement_matching;
    AccountMatch match { cashAccountName, std::nullopt, std::nullopt, {} };
    const QString lead = QString::fromLatin1(leadWords);
    const QList<AccountMention> mentions = accountMentions(lower, accounts);
    for (const AIAccountDTO& a : accounts) {
        const auto m = std::find_if(mentions.cbegin(), mentions.cend(), [&](const AccountMention& x) { return x.account == &a; });
        if (m == mentions.cend())
            continue;
        match.accountName = a.name;
        match.phrase = mentionPhrase(input, *m, m->link == AccountMention::Link::paidWith || m->link == AccountMention::Link::from);
        return match;
    }
    // A kind of account ("con tarjeta de débito", "de la tarjeta") is the one account it fits,
    // else it is asked; never cash nor an account of another kind.
    if (const std::optional<KindMention> kind = firstKindMention(lower))
        return kindAccount(*kind, lower, input, accounts);
    // A partial name counts only after words that name a paying account: "en comida" is no
    // account "Vales de comida".
    if (std::optional<AccountMatch> partial
        = partialNameAfter(lower, input, accounts, R"((?:con\s+|desde\s+|pagad[oa]\s+con\s+|with\s+|using\s+|from\s+))"))
        return *std::move(partial);
    if (const auto m = firstMatch(lower, QStringLiteral(R"((?i)\b)") + lead + QStringLiteral(R"((?:efectivo|cash|en\s+mano|cartera)\b)")))
        match.phrase = phraseAt(input, m->capturedStart(0), m->capturedLength(0));
    return match;
}

TransferMatch matchTransferAccounts(const QString& lower, const QString& input, const QList<AIAccountDTO>& accounts,
    const QString& cashAccountName)
{
    using namespace movement_matching;
    using Link = AccountMention::Link;
    TransferMatch match { { cashAccountName, std::nullopt, std::nullopt, {} }, std::nullopt, std::nullopt };
    const QList<AccountMention> mentions = accountMentions(lower, accounts);
    std::optional<QString> origin;
    // The range of `lower` that named the destination, left out when the origin is looked for.
    qsizetype destinationStart = -1;
    qsizetype destinationLength = 0;
    // Whether each was named after its own linking word.
    bool originLinked = false;
    for (const AccountMention& m : mentions)
        if (!origin && m.link == Link::from) {
            origin = m.account->name;
            match.origin = { m.account->name, mentionPhrase(input, m, true), std::nullopt, {} };
            originLinked = true;
        }
    for (const AccountMention& m : mentions)
        if (!match.destination && m.link == Link::to && m.account->name != origin) {
            match.destination = m.account->name;
            match.destinationPhrase = mentionPhrase(input, m, true);
            destinationStart = m.linkStart;
            destinationLength = m.end - m.linkStart;
        }
    if (!match.destination) {
        for (const QRegularExpressionMatch& m : wordsAfter(lower, R"((?:a|al|hacia|para|to|into)\s+)")) {
            const PartialNameMatch partial = matchAccountByPartialName(m.captured(1), accounts, origin.value_or(QString()));
            if (partial.kind != PartialNameMatch::Kind::unique)
                continue;
            match.destination = partial.accountName;
            match.destinationPhrase = phraseAt(input, m.capturedStart(0), m.capturedLength(0));
            destinationStart = m.capturedStart(0);
            destinationLength = m.capturedLength(0);
            break;
        }
    }
    const bool cashIsAnAccount = std::any_of(accounts.cbegin(), accounts.cend(), [&](const AIAccountDTO& a) { return a.name == cashAccountName; });
    if (!match.destination && cashIsAnAccount && origin != cashAccountName) {
        if (const auto m = firstMatch(lower, QStringLiteral(R"((?i)\b(?:a|al|hacia|para|to|into)\s+(?:mi\s+|el\s+|la\s+|my\s+)?(?:efectivo|cash|cartera|wallet)\b)"))) {
            match.destination = cashAccountName;
            match.destinationPhrase = phraseAt(input, m->capturedStart(0), m->capturedLength(0));
            destinationStart = m->capturedStart(0);
            destinationLength = m->capturedLength(0);
        }
    }
    // A kind of account after "a" or "to" is the destination when one account fits it; its words
    // leave the title either way.
    if (!match.destination) {
        if (const std::optional<KindMention> kind = kindMentionOn(lower, true)) {
            const AccountMatch to = kindAccount(*kind, lower, input, accounts);
            if (!to.accountName.isEmpty() && to.accountName != origin)
                match.destination = to.accountName;
            match.destinationPhrase = to.phrase;
            destinationStart = kind->start;
            destinationLength = kind->length;
        }
    }
    // A kind of account the origin is named by ("de la tarjeta de débito") before a word of a
    // name ("tarjeta" of "Tarjeta Oro").
    if (!origin) {
        const QString rest = blanked(lower, destinationStart, destinationLength);
        if (const std::optional<KindMention> kind = kindMentionOn(rest, false)) {
            match.origin = kindAccount(*kind, rest, input, accounts);
            origin = match.origin.accountName;
            originLinked = kind->side == KindMention::Side::from;
        }
    }
    std::optional<QRegularExpressionMatch> ambiguousFrom;
    if (!origin) {
        for (const QRegularExpressionMatch& m : wordsAfter(lower, R"((?:desde|del|de|from)\s+)")) {
            const PartialNameMatch partial = matchAccountByPartialName(m.captured(1), accounts, match.destination.value_or(QString()));
            if (partial.kind == PartialNameMatch::Kind::ambiguous && !ambiguousFrom)
                ambiguousFrom = m;
            if (partial.kind != PartialNameMatch::Kind::unique)
                continue;
            origin = partial.accountName;
            match.origin = { *partial.accountName, phraseAt(input, m.capturedStart(0), m.capturedLength(0)), std::nullopt, {} };
            originLinked = true;
            break;
        }
    }
    if (!origin) {
        for (const AccountMention& m : mentions)
            if (m.link != Link::to && m.account->name != match.destination) {
                origin = m.account->name;
                match.origin = { m.account->name, mentionPhrase(input, m, m.link == Link::paidWith), std::nullopt, {} };
                break;
            }
    }
    // A word after "de" that several accounts' names hold ("de Fondo") is asked, never cash.
    if (!origin && ambiguousFrom) {
        origin = QString();
        match.origin = askedAmong(phraseAt(input, ambiguousFrom->capturedStart(0), ambiguousFrom->capturedLength(0)), ambiguousFrom->captured(1),
            accountsByPartialName(ambiguousFrom->captured(1), accounts, match.destination.value_or(QString())));
    }
    if (!origin) {
        match.origin = matchMovementAccount(blanked(lower, destinationStart, destinationLength), blanked(input, destinationStart, destinationLength),
            accounts, cashAccountName);
    }
    // Its words still leave the title.
    if (match.destination == match.origin.accountName)
        match.destination.reset();
    // Every way above finds a destination only after its linking word.
    match.joined = originLinked && match.destination.has_value();
    return match;
}

QString withoutAccountNames(const QString& lower, const QList<AIAccountDTO>& accounts)
{
    using namespace movement_matching;
    QString out = lower;
    for (const AccountMention& m : accountMentions(lower, accounts))
        out = blanked(out, m.nameStart, m.end - m.nameStart);
    return out;
}

MovementReading readMovement(const QString& lower, const QString& input, const QList<AIAccountDTO>& accounts,
    const QString& cashAccountName, const QList<AICategoryDTO>& categories)
{
    using namespace movement_matching;
    const QString typeWords = withoutAccountNames(lower, accounts);
    TransferMatch between = matchTransferAccounts(lower, input, accounts, cashAccountName);
    const std::optional<VerbMatch> verb = firstVerb(typeWords);
    const VerbKind kind = verb ? verb->kind : VerbKind::none;
    if (between.joined || kind == VerbKind::transfer || (kind == VerbKind::moving && between.destination))
        return { QStringLiteral("Transferencia"), std::move(between), false };
    if (kind == VerbKind::withdrawal) {
        // Money moved into cash: from the account it names, else the only one it can mean.
        MovementReading r { QStringLiteral("Transferencia"), std::move(between), true };
        const bool cashIsAnAccount
            = std::any_of(accounts.cbegin(), accounts.cend(), [&](const AIAccountDTO& a) { return a.name == cashAccountName; });
        r.accounts.destination = cashIsAnAccount ? std::optional(cashAccountName) : std::nullopt;
        if (!r.accounts.origin.phrase || r.accounts.origin.accountName == cashAccountName) {
            QList<const AIAccountDTO*> others;
            for (const AIAccountDTO& a : accounts)
                if (a.name != cashAccountName && !folded(a.type).contains(QLatin1String("efectivo")))
                    others.append(&a);
            r.accounts.origin = { others.size() == 1 ? others.first()->name : QString(), r.accounts.origin.phrase, std::nullopt, {} };
        }
        return r;
    }
    if (kind == VerbKind::deposit) {
        // Cash put into the account it names: a withdrawal's mirror.
        MovementReading r { QStringLiteral("Transferencia"), std::move(between), false, true };
        const bool cashIsAnAccount
            = std::any_of(accounts.cbegin(), accounts.cend(), [&](const AIAccountDTO& a) { return a.name == cashAccountName; });
        if (!r.accounts.destination && r.accounts.origin.phrase && !r.accounts.origin.accountName.isEmpty()
            && r.accounts.origin.accountName != cashAccountName) {
            r.accounts.destination = r.accounts.origin.accountName;
            r.accounts.destinationPhrase = r.accounts.origin.phrase;
            r.accounts.origin = { cashIsAnAccount ? cashAccountName : QString(), std::nullopt, std::nullopt, {} };
        }
        return r;
    }
    if (kind == VerbKind::received) {
        // Money paid into an account with a number: the one the words name, else the one such
        // account, else the person says which; never cash by default.
        AccountMatch account = matchMovementAccount(lower, input, accounts, cashAccountName);
        // "en", "a" or "into" say where it landed.
        if (!account.phrase)
            account = partialNameAfter(lower, input, accounts, R"((?:en\s+|a\s+|al\s+|in\s+|into\s+|to\s+))").value_or(account);
        if (!account.phrase) {
            const QString bank = QStringLiteral("cuenta bancaria");
            const QList<const AIAccountDTO*> fits = accountsOfKind(*firstKindMention(bank)->row, accounts);
            account = fits.size() == 1 ? AccountMatch { fits.first()->name, std::nullopt, std::nullopt, {} }
                                       : askedAmong(std::nullopt, bank, fits.isEmpty() ? allAccounts(accounts) : fits);
        }
        return { QStringLiteral("Ingreso"), { std::move(account), std::nullopt, std::nullopt }, false };
    }
    QString type;
    if (kind == VerbKind::income)
        type = QStringLiteral("Ingreso");
    else if (kind == VerbKind::expense)
        type = QStringLiteral("Gasto");
    else if (const QString topic = topicKind(folded(Text::normalized(typeWords))); !topic.isEmpty())
        type = topic;
    else if (matchMovementCategory(folded(typeWords), QStringLiteral("Gasto"), categories))
        type = QStringLiteral("Gasto");
    else if (matchMovementCategory(folded(typeWords), QStringLiteral("Ingreso"), categories))
        type = QStringLiteral("Ingreso");
    return { type, { matchMovementAccount(lower, input, accounts, cashAccountName), std::nullopt, std::nullopt }, false };
}

std::optional<VerbMatch> firstVerb(const QString& lower)
{
    using namespace movement_matching;
    // Spanish stems take the endings of every person and tense; English forms are listed.
    static const QString ending = QStringLiteral("(?:e|o|a|as|an|amos|aste|aron|ar|ado|aba|aban|emos|i|io|imos|iste|ieron|er|ir|ido|ia|ian)");
    const QString source = QStringLiteral(R"(\b(?:)")
        // transfer
        + QStringLiteral("((?:transfer|transfier|traspas)") + ending + QStringLiteral("|transferencia|traspaso|transferred|transfers?)|")
        // withdrawal
        + QStringLiteral("((?:retir|sac)") + ending + QStringLiteral(R"(|saque|withdr\p{L}*|took\s+out|take\s+out)|)")
        // received: money someone else paid into one of the person's accounts
        + QStringLiteral(R"((depositaron|transfirieron|(?:me|nos|te)\s+(?:depositaron|depositan|deposito|depositaran|transfirieron|transfieren|transfirio|)")
        + QStringLiteral(R"(hicieron\s+(?:un|una)\s+(?:deposito|transferencia)|(?:cayo|llego)\s+(?:un|una|el|la)\s+(?:deposito|transferencia))|)")
        + QStringLiteral(R"((?:recib|tuv)(?:i|io|imos|e|o)\s+(?:un|una)\s+(?:deposito|transferencia)|someone\s+deposited|)")
        + QStringLiteral(R"((?:got|get|gets|received|receive|receives)\s+(?:a\s+)?(?:deposit|bank\s+transfer|transfer)|)")
        + QStringLiteral(R"(deposited\s+(?:me|to\s+me|into\s+my\s+account)|(?:was|were|got)\s+deposited)|)")
        // income: money someone else put in
        + QStringLiteral("((?:me|nos|te)\\s+(?:pagaron|pagan|pago|cayo|llego)|(?:recib|ingres)") + ending
        + QStringLiteral(R"(|cobre|cobramos|cobraste|sueldo|nomina|salario|got\s+paid|get\s+paid|gets\s+paid|got|gets|received|receive|receives|earned|earn|earns|income|salary|paycheck|paid\s+me)|)")
        // deposit: cash the person put into an account
        + QStringLiteral("((?:deposit)") + ending + QStringLiteral(R"(|deposited|deposit|deposits)|)")
        // expense
        + QStringLiteral("((?:gast|pag|compr)") + ending
        + QStringLiteral(R"(|pague|gastos|me\s+cobraron|cobraron|spent|spend|spends|paid|pay|pays|bought|buy|buys|purchased)|)")
        // moving: a transfer once it names where the money went
        + QStringLiteral("((?:pas|mand|envi|apart|mov|muev|regres|devolv|guard|separ|ahorr)") + ending
        + QStringLiteral(R"(|met(?:i|io|imos|iste|ieron|o|e|emos|er|ido|ele)|pus(?:e|o|imos|iste|ieron)|pon(?:go|e|emos|er|le|les))")
        + QStringLiteral(R"(|moved|move|moves|sent|send|sends|put|saved|save|set\s+aside))\b)");
    const QRegularExpression& re = builtPattern(source);
    const QRegularExpressionMatch m = re.match(lower);
    if (!m.hasMatch())
        return std::nullopt;
    static const VerbKind kinds[] = { VerbKind::transfer, VerbKind::withdrawal, VerbKind::received, VerbKind::income, VerbKind::deposit,
        VerbKind::expense, VerbKind::moving };
    for (int g = 1; g <= int(std::size(kinds)); ++g)
        if (m.capturedStart(g) >= 0)
            return VerbMatch { kinds[g - 1], m.capturedStart(0), m.capturedLength(0) };
    return std::nullopt;
}

bool readsAsEnglish(const QString& lower)
{
    using namespace movement_matching;
    static const QStringList englishWords = { QStringLiteral("spent"), QStringLiteral("spend"), QStringLiteral("paid"),
        QStringLiteral("pay"), QStringLiteral("bought"), QStringLiteral("buy"), QStringLiteral("got"), QStringLiteral("received"),
        QStringLiteral("earned"), QStringLiteral("sent"), QStringLiteral("moved"), QStringLiteral("withdrew"), QStringLiteral("filled"),
        QStringLiteral("on"), QStringLiteral("for"), QStringLiteral("the"), QStringLiteral("with"), QStringLiteral("my"),
        QStringLiteral("at"), QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("into"), QStringLiteral("of"),
        QStringLiteral("and"), QStringLiteral("in"), QStringLiteral("yesterday"), QStringLiteral("today"), QStringLiteral("last") };
    static const QStringList spanishWords = { QStringLiteral("de"), QStringLiteral("del"), QStringLiteral("en"), QStringLiteral("el"),
        QStringLiteral("la"), QStringLiteral("los"), QStringLiteral("las"), QStringLiteral("con"), QStringLiteral("por"),
        QStringLiteral("para"), QStringLiteral("mi"), QStringLiteral("mis"), QStringLiteral("al"), QStringLiteral("y"),
        QStringLiteral("un"), QStringLiteral("una"), QStringLiteral("ayer"), QStringLiteral("hoy"), QStringLiteral("antier") };
    // Spanish verbs by their stems, in any person and tense.
    static const QStringList spanishStems = { QStringLiteral("gast"), QStringLiteral("pag"), QStringLiteral("compr"),
        QStringLiteral("cobr"), QStringLiteral("recib"), QStringLiteral("traspas"), QStringLiteral("transfier"), QStringLiteral("retir"),
        QStringLiteral("saq"), QStringLiteral("carg"), QStringLiteral("llen") };
    const auto count = [&](const QStringList& words, bool stems) {
        return std::count_if(words.cbegin(), words.cend(),
            [&](const QString& w) { return stems ? containsWordStart(lower, w) : containsWord(lower, w); });
    };
    const qsizetype english = count(englishWords, false);
    const qsizetype spanish = count(spanishWords, false) + count(spanishStems, true);
    if (english != spanish)
        return english > spanish;
    return TextLookup::installed()->languageOnThisThread() == QLatin1String("en");
}

std::optional<QString> matchMovementCategory(const QString& title, const QString& type, const QList<AICategoryDTO>& categories,
    const QString& language)
{
    using namespace movement_matching;
    QList<const AICategoryDTO*> candidates;
    const QString wanted = Text::lowercased(type);
    for (const AICategoryDTO& c : categories)
        if (folded(c.type) == wanted)
            candidates.append(&c);
    if (candidates.isEmpty())
        return std::nullopt;
    const QString t = folded(Text::normalized(title));
    const bool english = language.isEmpty() ? readsAsEnglish(t) : language == QLatin1String("en");
    for (const TopicGroup* group : topicsOf(t, english)) {
        for (const AICategoryDTO* c : candidates) {
            const QString name = folded(c->name);
            for (const QString& w : group->categoryWords)
                if (name.contains(w))
                    return c->name;
        }
    }
    for (const AICategoryDTO* c : candidates) {
        const QString name = folded(c->name);
        if (!name.isEmpty() && containsWord(t, name, true))
            return c->name;
    }
    // No word gives one: the person chooses.
    return std::nullopt;
}

} // namespace FastActionParser

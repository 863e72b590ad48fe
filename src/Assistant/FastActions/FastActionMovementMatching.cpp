#include "Assistant/FastActions/FastActionMovementMatching.h"

#include "Assistant/FastActions/FastActionText.h"
#include "Platform/Text.h"

namespace movement_matching {

using namespace FastActionText;

const char* const leadWords = R"((?:(?:con|with|using)\s+(?:mi\s+|la\s+|el\s+|my\s+|the\s+)?|en\s+|in\s+|desde\s+|from\s+|pagad[oa]\s+con\s+)?)";

struct TopicGroup {
    QStringList titleWords;
    QStringList categoryWords;
    // The kind of movement its words name, whatever categories the person keeps.
    bool income = false;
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
    // "gas" alone is the household's; fuel is named as such.
    { { QStringLiteral("uber"), QStringLiteral("didi"), QStringLiteral("taxi"), QStringLiteral("gasolina"), QStringLiteral("diesel"),
          QStringLiteral("pemex"), QStringLiteral("combustible"), QStringLiteral("estacionamiento"), QStringLiteral("caseta"),
          QStringLiteral("metro"), QStringLiteral("camion"), QStringLiteral("vuelo"), QStringLiteral("avion"),
          QStringLiteral("boleto"), QStringLiteral("parking"), QStringLiteral("bus"), QStringLiteral("flight"),
          QStringLiteral("train"), QStringLiteral("fuel"), QStringLiteral("toll") },
        { QStringLiteral("transporte"), QStringLiteral("gasolina"), QStringLiteral("auto"), QStringLiteral("movilidad") } },
    { { QStringLiteral("farmacia"), QStringLiteral("medicina"), QStringLiteral("doctor"), QStringLiteral("consulta"),
          QStringLiteral("gimnasio"), QStringLiteral("gym"), QStringLiteral("smart fit"), QStringLiteral("dentista"),
          QStringLiteral("pharmacy"), QStringLiteral("medicine"), QStringLiteral("dentist") },
        { QStringLiteral("salud"), QStringLiteral("gimnasio"), QStringLiteral("medicina"), QStringLiteral("deporte") } },
    { { QStringLiteral("luz"), QStringLiteral("agua"), QStringLiteral("gas"), QStringLiteral("internet"), QStringLiteral("cfe"), QStringLiteral("telefono"),
          QStringLiteral("telmex"), QStringLiteral("celular"), QStringLiteral("mantenimiento"),
          QStringLiteral("electricity"), QStringLiteral("water"), QStringLiteral("phone") },
        { QStringLiteral("servicio"), QStringLiteral("hogar"), QStringLiteral("casa") } },
    { { QStringLiteral("netflix"), QStringLiteral("spotify"), QStringLiteral("apple"), QStringLiteral("icloud"),
          QStringLiteral("google"), QStringLiteral("prime"), QStringLiteral("youtube"), QStringLiteral("hbo"),
          QStringLiteral("disney") },
        { QStringLiteral("suscrip"), QStringLiteral("entretenimiento") } },
    { { QStringLiteral("sueldo"), QStringLiteral("nomina"), QStringLiteral("salario"), QStringLiteral("quincena"),
          QStringLiteral("salary"), QStringLiteral("paycheck"), QStringLiteral("payroll") },
        { QStringLiteral("salario"), QStringLiteral("sueldo"), QStringLiteral("nomina"), QStringLiteral("salary") }, true },
};

// "Gasto" or "Ingreso" when a topic's word names the kind of movement; empty otherwise.
QString topicKind(const QString& foldedText)
{
    for (const TopicGroup& group : topicGroups)
        if (containsAnyWord(foldedText, group.titleWords, true))
            return group.income ? QStringLiteral("Ingreso") : QStringLiteral("Gasto");
    return {};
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

std::optional<QString> firstAccountOfType(const QList<AIAccountDTO>& accounts, QLatin1String typeWord)
{
    for (const AIAccountDTO& a : accounts)
        if (folded(a.type).contains(typeWord))
            return a.name;
    return std::nullopt;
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

} // namespace movement_matching

namespace FastActionParser {

PartialNameMatch matchAccountByPartialName(const QString& words, const QList<AIAccountDTO>& accounts, const QString& excluded)
{
    using namespace movement_matching;
    const QString wanted = Text::trimmed(folded(Text::normalized(words)));
    PartialNameMatch match;
    if (wanted.size() < 3)
        return match;
    QStringList seen;
    for (const AIAccountDTO& a : accounts) {
        if (!excluded.isEmpty() && a.name == excluded)
            continue;
        const QString name = folded(Text::normalized(a.name));
        const bool fits = name.startsWith(wanted) || containsWord(name, wanted);
        if (!fits || seen.contains(name))
            continue;
        seen.append(name);
        if (match.kind == PartialNameMatch::Kind::unique)
            return { PartialNameMatch::Kind::ambiguous, std::nullopt };
        match = { PartialNameMatch::Kind::unique, a.name };
    }
    return match;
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
    for (const QString& word : wanted.split(pattern(R"([^\p{L}\p{N}]+)"), Qt::SkipEmptyParts))
        if (const PartialNameMatch partial = matchAccountByPartialName(word, accounts); partial.kind == PartialNameMatch::Kind::unique)
            return partial.accountName;
    return std::nullopt;
}

AccountMatch matchMovementAccount(const QString& lower, const QString& input, const QList<AIAccountDTO>& accounts,
    const QString& cashAccountName)
{
    using namespace movement_matching;
    AccountMatch match { cashAccountName, std::nullopt, std::nullopt };
    const QString lead = QString::fromLatin1(leadWords);
    const QList<AccountMention> mentions = accountMentions(lower, accounts);
    for (const AIAccountDTO& a : accounts) {
        const auto m = std::find_if(mentions.cbegin(), mentions.cend(), [&](const AccountMention& x) { return x.account == &a; });
        if (m == mentions.cend())
            continue;
        match.accountName = a.name;
        match.phrase = mentionPhrase(input, *m, m->link == AccountMention::Link::paidWith || m->link == AccountMention::Link::from);
        break;
    }
    // A partial name counts only after words that name a paying account: "en comida" is no
    // account "Vales de comida".
    if (!match.phrase) {
        std::optional<QRegularExpressionMatch> ambiguous;
        for (const QRegularExpressionMatch& m : wordsAfter(lower, R"((?:con\s+|desde\s+|pagad[oa]\s+con\s+|with\s+|using\s+|from\s+))")) {
            const PartialNameMatch partial = matchAccountByPartialName(m.captured(1), accounts);
            if (partial.kind == PartialNameMatch::Kind::ambiguous && !ambiguous)
                ambiguous = m;
            if (partial.kind != PartialNameMatch::Kind::unique)
                continue;
            match.accountName = *partial.accountName;
            match.phrase = phraseAt(input, m.capturedStart(0), m.capturedLength(0));
            break;
        }
        // A word that names several accounts ("con la tarjeta") is asked, never taken as cash.
        if (!match.phrase && ambiguous) {
            match.accountName.clear();
            match.phrase = phraseAt(input, ambiguous->capturedStart(0), ambiguous->capturedLength(0));
            match.ambiguousWord = ambiguous->captured(1);
            return match;
        }
    }
    if (!match.phrase) {
        if (const auto m = firstMatch(lower, QStringLiteral(R"((?i)\b)") + lead + QStringLiteral(R"((?:efectivo|cash|en\s+mano|cartera)\b)"))) {
            match.accountName = cashAccountName;
            match.phrase = phraseAt(input, m->capturedStart(0), m->capturedLength(0));
        }
    }
    if (!match.phrase && (lower.contains(QLatin1String("credito")) || lower.contains(QLatin1String("tdc")))) {
        if (const auto m = firstMatch(input,
                QStringLiteral(R"((?i)\b)") + lead + QStringLiteral(R"((?:tarjeta\s+de\s+cr[eé]dito|la\s+de\s+cr[eé]dito|cr[eé]dito|tdc)\b)"))) {
            match.accountName = firstAccountOfType(accounts, QLatin1String("credito")).value_or(cashAccountName);
            match.phrase = m->captured(0);
        }
    }
    if (!match.phrase && (lower.contains(QLatin1String("debito")) || lower.contains(QLatin1String("tdd")))) {
        if (const auto m = firstMatch(input,
                QStringLiteral(R"((?i)\b)") + lead + QStringLiteral(R"((?:tarjeta\s+de\s+d[eé]bito|la\s+de\s+d[eé]bito|d[eé]bito|tdd)\b)"))) {
            match.accountName = firstAccountOfType(accounts, QLatin1String("debito")).value_or(cashAccountName);
            match.phrase = m->captured(0);
        }
    }
    return match;
}

TransferMatch matchTransferAccounts(const QString& lower, const QString& input, const QList<AIAccountDTO>& accounts,
    const QString& cashAccountName)
{
    using namespace movement_matching;
    using Link = AccountMention::Link;
    TransferMatch match { { cashAccountName, std::nullopt, std::nullopt }, std::nullopt, std::nullopt };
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
            match.origin = { m.account->name, mentionPhrase(input, m, true), std::nullopt };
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
    if (!origin) {
        for (const QRegularExpressionMatch& m : wordsAfter(lower, R"((?:desde|del|de|from)\s+)")) {
            const PartialNameMatch partial = matchAccountByPartialName(m.captured(1), accounts, match.destination.value_or(QString()));
            if (partial.kind != PartialNameMatch::Kind::unique)
                continue;
            origin = partial.accountName;
            match.origin = { *partial.accountName, phraseAt(input, m.capturedStart(0), m.capturedLength(0)), std::nullopt };
            originLinked = true;
            break;
        }
    }
    if (!origin) {
        for (const AccountMention& m : mentions)
            if (m.link != Link::to && m.account->name != match.destination) {
                origin = m.account->name;
                match.origin = { m.account->name, mentionPhrase(input, m, m.link == Link::paidWith), std::nullopt };
                break;
            }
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
            r.accounts.origin = { others.size() == 1 ? others.first()->name : QString(), r.accounts.origin.phrase, std::nullopt };
        }
        return r;
    }
    if (kind == VerbKind::deposit) {
        // Cash put into the account it names: a withdrawal's mirror.
        MovementReading r { QStringLiteral("Transferencia"), std::move(between), false };
        const bool cashIsAnAccount
            = std::any_of(accounts.cbegin(), accounts.cend(), [&](const AIAccountDTO& a) { return a.name == cashAccountName; });
        if (!r.accounts.destination && r.accounts.origin.phrase && r.accounts.origin.accountName != cashAccountName) {
            r.accounts.destination = r.accounts.origin.accountName;
            r.accounts.destinationPhrase = r.accounts.origin.phrase;
            r.accounts.origin = { cashIsAnAccount ? cashAccountName : QString(), std::nullopt, std::nullopt };
        }
        return r;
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
        // income: money someone else put in
        + QStringLiteral("((?:me|nos|te)\\s+(?:pagaron|pagan|pago|depositaron|depositan|deposito|cayo|llego)|(?:recib|ingres)") + ending
        + QStringLiteral(R"(|cobre|cobramos|cobraste|sueldo|nomina|salario|got|gets|received|receive|receives|earned|earn|earns|income|salary|paycheck|paid\s+me|deposited\s+(?:me|to\s+me))|)")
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
    static const VerbKind kinds[]
        = { VerbKind::transfer, VerbKind::withdrawal, VerbKind::income, VerbKind::deposit, VerbKind::expense, VerbKind::moving };
    for (int g = 1; g <= 6; ++g)
        if (m.capturedStart(g) >= 0)
            return VerbMatch { kinds[g - 1], m.capturedStart(0), m.capturedLength(0) };
    return std::nullopt;
}

std::optional<QString> matchMovementCategory(const QString& title, const QString& type, const QList<AICategoryDTO>& categories)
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
    for (const TopicGroup& group : topicGroups) {
        if (!containsAnyWord(t, group.titleWords, true))
            continue;
        for (const AICategoryDTO* c : candidates) {
            const QString name = folded(c->name);
            for (const QString& w : group.categoryWords)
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

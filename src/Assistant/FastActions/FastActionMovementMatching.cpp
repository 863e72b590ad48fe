#include "Assistant/FastActions/FastActionMovementMatching.h"

#include "Assistant/FastActions/FastActionText.h"
#include "Platform/Text.h"

namespace movement_matching {

using namespace FastActionText;

const char* const leadWords = R"((?:con\s+(?:mi\s+|la\s+|el\s+)?|en\s+|desde\s+|pagad[oa]\s+con\s+)?)";

struct TopicGroup {
    QStringList titleWords;
    QStringList categoryWords;
};

const TopicGroup topicGroups[] = {
    { { QStringLiteral("hamburguesa"), QStringLiteral("pizza"), QStringLiteral("sushi"), QStringLiteral("tacos"),
          QStringLiteral("comida"), QStringLiteral("cena"), QStringLiteral("almuerzo"), QStringLiteral("desayuno"),
          QStringLiteral("restaurante"), QStringLiteral("super"), QStringLiteral("despensa"), QStringLiteral("mandado"),
          QStringLiteral("cafe"), QStringLiteral("starbucks"), QStringLiteral("pan"), QStringLiteral("leche"),
          QStringLiteral("carne"), QStringLiteral("fruta"), QStringLiteral("tortillas"), QStringLiteral("walmart"),
          QStringLiteral("costco"), QStringLiteral("soriana") },
        { QStringLiteral("despensa"), QStringLiteral("comida"), QStringLiteral("alimento"), QStringLiteral("restaurante") } },
    { { QStringLiteral("uber"), QStringLiteral("didi"), QStringLiteral("taxi"), QStringLiteral("gasolina"), QStringLiteral("gas"),
          QStringLiteral("pemex"), QStringLiteral("combustible"), QStringLiteral("estacionamiento"), QStringLiteral("caseta"),
          QStringLiteral("metro"), QStringLiteral("camion"), QStringLiteral("vuelo"), QStringLiteral("avion"),
          QStringLiteral("boleto") },
        { QStringLiteral("transporte"), QStringLiteral("gasolina"), QStringLiteral("auto"), QStringLiteral("movilidad") } },
    { { QStringLiteral("farmacia"), QStringLiteral("medicina"), QStringLiteral("doctor"), QStringLiteral("consulta"),
          QStringLiteral("gimnasio"), QStringLiteral("gym"), QStringLiteral("smart fit"), QStringLiteral("dentista") },
        { QStringLiteral("salud"), QStringLiteral("gimnasio"), QStringLiteral("medicina"), QStringLiteral("deporte") } },
    { { QStringLiteral("luz"), QStringLiteral("agua"), QStringLiteral("internet"), QStringLiteral("cfe"), QStringLiteral("telefono"),
          QStringLiteral("telmex"), QStringLiteral("celular"), QStringLiteral("mantenimiento") },
        { QStringLiteral("servicio"), QStringLiteral("hogar"), QStringLiteral("casa") } },
    { { QStringLiteral("netflix"), QStringLiteral("spotify"), QStringLiteral("apple"), QStringLiteral("icloud"),
          QStringLiteral("google"), QStringLiteral("prime"), QStringLiteral("youtube"), QStringLiteral("hbo"),
          QStringLiteral("disney") },
        { QStringLiteral("suscrip"), QStringLiteral("entretenimiento") } },
};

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

AccountMatch matchMovementAccount(const QString& lower, const QString& input, const QList<AIAccountDTO>& accounts,
    const QString& cashAccountName)
{
    using namespace movement_matching;
    AccountMatch match { cashAccountName, std::nullopt };
    const QString lead = QString::fromLatin1(leadWords);
    for (const AIAccountDTO& a : accounts) {
        const QString name = folded(Text::normalized(a.name));
        if (name.isEmpty())
            continue;
        if (const auto m = firstMatch(lower, QStringLiteral(R"((?i)\b)") + lead + QRegularExpression::escape(name) + QStringLiteral(R"(\b)"))) {
            match.accountName = a.name;
            match.phrase = phraseAt(input, m->capturedStart(0), m->capturedLength(0));
            break;
        }
    }
    // A partial name counts only after words that name a paying account: "en comida" is no
    // account "Vales de comida".
    if (!match.phrase) {
        for (const QRegularExpressionMatch& m : wordsAfter(lower, R"((?:con\s+|desde\s+|pagad[oa]\s+con\s+))")) {
            const PartialNameMatch partial = matchAccountByPartialName(m.captured(1), accounts);
            if (partial.kind != PartialNameMatch::Kind::unique)
                continue;
            match.accountName = *partial.accountName;
            match.phrase = phraseAt(input, m.capturedStart(0), m.capturedLength(0));
            break;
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

std::optional<QString> matchTransferDestination(const QString& lower, const QList<AIAccountDTO>& accounts, const QString& originName)
{
    using namespace movement_matching;
    for (const AIAccountDTO& a : accounts) {
        if (a.name == originName)
            continue;
        const QString name = folded(Text::normalized(a.name));
        if (name.isEmpty())
            continue;
        if (firstMatch(lower, QStringLiteral(R"((?i)\b(?:a|hacia|para)\s+(?:mi\s+|la\s+|el\s+)?)") + QRegularExpression::escape(name)
                    + QStringLiteral(R"(\b)")))
            return a.name;
    }
    for (const QRegularExpressionMatch& m : wordsAfter(lower, R"((?:a|hacia|para)\s+)")) {
        const PartialNameMatch partial = matchAccountByPartialName(m.captured(1), accounts, originName);
        if (partial.kind == PartialNameMatch::Kind::unique)
            return partial.accountName;
    }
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
        break;
    }
    for (const AICategoryDTO* c : candidates) {
        const QString name = folded(c->name);
        if (!name.isEmpty() && t.contains(name))
            return c->name;
    }
    return candidates.first()->name;
}

} // namespace FastActionParser

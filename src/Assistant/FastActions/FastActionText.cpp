#include "Assistant/FastActions/FastActionText.h"

#include <unordered_map>

#include <QHash>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "Language/Currency.h"
#include "Language/CurrencyWords.h"
#include "Language/NumberWords.h"
#include "Platform/Text.h"

// A figure as people write it: digits grouped by one mark (",", ".", a space) in threes, with
// one or two decimals after the other mark; or plain digits with one or two decimals.
#define COFRELO_FIGURE \
    R"((?<![0-9.,])([0-9]{1,3}(?:([,. \x{00A0}\x{202F}])[0-9]{3})(?:\2[0-9]{3})*(?:[.,][0-9]{1,2})?|[0-9]+(?:[.,][0-9]{1,2})?)(?![.,]?[0-9]))"

namespace fast_action_units {

bool isWordUnit(QChar c)
{
    return c.isLetterOrNumber() || c.isSurrogate() || c == u'_';
}

// The base letter of a precomposed character, or the character itself.
char32_t foldedCodePoint(char32_t c)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    char32_t base = c;
    if (U_SUCCESS(status)) {
        icu::UnicodeString parts;
        if (nfd->getDecomposition(UChar32(c), parts) && parts.length() > 0) {
            const UChar32 first = parts.char32At(0);
            bool marksOnly = true;
            for (int32_t i = U16_LENGTH(first); i < parts.length();) {
                const UChar32 mark = parts.char32At(i);
                if (u_charType(mark) != U_NON_SPACING_MARK)
                    marksOnly = false;
                i += U16_LENGTH(mark);
            }
            if (marksOnly)
                base = char32_t(first);
        }
    }
    return char32_t(u_tolower(UChar32(base)));
}

} // namespace fast_action_units

namespace FastActionText {

using namespace fast_action_units;

QString folded(const QString& text)
{
    QString out = Text::normalized(text);
    QChar* data = out.data();
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = data[i].unicode();
        if (u < 0x80) {
            if (u >= 'A' && u <= 'Z')
                data[i] = QChar(char16_t(u + ('a' - 'A')));
            continue;
        }
        const bool pair = QChar::isHighSurrogate(u) && i + 1 < n && data[i + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(u, data[i + 1].unicode()) : char32_t(u);
        const char32_t f = foldedCodePoint(c);
        const bool fits = QChar::requiresSurrogates(f) == pair;
        if (fits && pair) {
            data[i] = QChar(QChar::highSurrogate(f));
            data[i + 1] = QChar(QChar::lowSurrogate(f));
        } else if (fits) {
            data[i] = QChar(char16_t(f));
        }
        if (pair)
            ++i;
    }
    return out;
}

bool containsWord(const QString& text, QStringView word, bool plural)
{
    if (word.isEmpty())
        return false;
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        if (at > 0 && isWordUnit(text.at(at - 1)))
            continue;
        qsizetype end = at + word.size();
        if (plural && end < text.size()) {
            if (text.at(end) == u's')
                end += 1;
            else if (end + 1 < text.size() && text.at(end) == u'e' && text.at(end + 1) == u's')
                end += 2;
            if (end < text.size() && isWordUnit(text.at(end)))
                end = at + word.size();
        }
        if (end == text.size() || !isWordUnit(text.at(end)))
            return true;
    }
    return false;
}

bool containsAnyWord(const QString& text, const QStringList& words, bool plural)
{
    for (const QString& w : words)
        if (containsWord(text, w, plural))
            return true;
    return false;
}

// Words that name no record in either language: articles, possessives, links.
bool isFunctionWord(const QString& word)
{
    static const QSet<QString> words { QStringLiteral("el"), QStringLiteral("la"), QStringLiteral("los"), QStringLiteral("las"),
        QStringLiteral("lo"), QStringLiteral("mi"), QStringLiteral("mis"), QStringLiteral("tu"), QStringLiteral("tus"),
        QStringLiteral("su"), QStringLiteral("sus"), QStringLiteral("de"), QStringLiteral("del"), QStringLiteral("al"),
        QStringLiteral("a"), QStringLiteral("en"), QStringLiteral("con"), QStringLiteral("por"), QStringLiteral("para"),
        QStringLiteral("y"), QStringLiteral("e"), QStringLiteral("o"), QStringLiteral("ya"), QStringLiteral("un"),
        QStringLiteral("una"), QStringLiteral("mes"), QStringLiteral("este"), QStringLiteral("esta"), QStringLiteral("the"),
        QStringLiteral("my"), QStringLiteral("our"), QStringLiteral("your"), QStringLiteral("of"), QStringLiteral("for"),
        QStringLiteral("to"), QStringLiteral("an"), QStringLiteral("and"), QStringLiteral("with"), QStringLiteral("on"),
        QStringLiteral("in"), QStringLiteral("into"), QStringLiteral("at"), QStringLiteral("already"), QStringLiteral("this"), QStringLiteral("month") };
    return words.contains(word);
}

// The words of a folded text that can name a record: no function word, no bare figure.
QSet<QString> namingWords(const QString& text)
{
    QSet<QString> out;
    const QRegularExpression& word = pattern(R"([\p{L}\p{N}]+)");
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString w = it.next().captured(0);
        const bool figure = std::all_of(w.cbegin(), w.cend(), [](QChar c) { return c.isDigit(); });
        if (!figure && !isFunctionWord(w))
            out.insert(w);
    }
    return out;
}

QList<qsizetype> sharingMostWords(const QString& text, const QStringList& titles)
{
    QList<qsizetype> out;
    const QSet<QString> said = namingWords(text);
    qsizetype best = 0;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const qsizetype shared = namingWords(Text::nameKey(titles.at(i))).intersect(said).size();
        if (shared == 0 || shared < best)
            continue;
        if (shared > best)
            out.clear();
        best = shared;
        out.append(i);
    }
    return out;
}

QRegularExpressionMatch wholeName(const QString& text, const QString& key)
{
    return builtPattern(QStringLiteral(R"((?<![\p{L}\p{N}]))") + QRegularExpression::escape(key) + QStringLiteral(R"((?![\p{L}\p{N}]))"))
        .match(text);
}

bool containsAnyText(const QString& text, const QStringList& keywords)
{
    for (const QString& k : keywords)
        if (text.contains(k))
            return true;
    return false;
}

bool opensAnyWord(const QString& text, const QStringList& keywords)
{
    for (const QString& k : keywords)
        if (text.startsWith(k) || text.contains(u' ' + k))
            return true;
    return false;
}

bool containsWordStart(const QString& text, QStringView word)
{
    if (word.isEmpty())
        return false;
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1))
        if (at == 0 || !isWordUnit(text.at(at - 1)))
            return true;
    return false;
}

const QRegularExpression& pattern(const char* source, bool caseInsensitive)
{
    thread_local std::unordered_map<const char*, QRegularExpression> plain;
    thread_local std::unordered_map<const char*, QRegularExpression> insensitive;
    auto& cache = caseInsensitive ? insensitive : plain;
    auto it = cache.find(source);
    if (it == cache.end()) {
        QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
        if (caseInsensitive)
            options |= QRegularExpression::CaseInsensitiveOption;
        it = cache.emplace(source, QRegularExpression(QString::fromUtf8(source), options)).first;
    }
    return it->second;
}

const QRegularExpression& builtPattern(const QString& source)
{
    constexpr qsizetype kept = 512;
    thread_local QHash<QString, QRegularExpression> cache;
    auto it = cache.find(source);
    if (it == cache.end()) {
        if (cache.size() >= kept)
            cache.clear();
        it = cache.insert(source, QRegularExpression(source, QRegularExpression::UseUnicodePropertiesOption));
    }
    return *it;
}

const QRegularExpression& plainAmountPattern()
{
    return pattern(R"(\$?\s*)" COFRELO_FIGURE, true);
}

const QRegularExpression& leadAmountPattern()
{
    return pattern(R"((?:(?:por|de|for|of)\s+)?\$?\s*)" COFRELO_FIGURE, true);
}

std::optional<double> figureValue(const QString& figure)
{
    QString digits;
    digits.reserve(figure.size());
    const qsizetype n = figure.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = figure.at(i);
        if (c.isDigit()) {
            digits.append(c);
            continue;
        }
        // A mark followed by one or two digits that end the figure is the decimal mark; any
        // other (followed by three) groups thousands.
        const qsizetype left = n - i - 1;
        if ((c == u'.' || c == u',') && (left == 1 || left == 2))
            digits.append(u'.');
    }
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

namespace {

// "$", "por" or "de" opens the match or stands right before it.
bool isIntroduced(const QString& text, const QRegularExpressionMatch& m)
{
    qsizetype j = m.capturedStart(0);
    // A lead word the match itself holds counts only at the start of a word ("de" of "desde" does not).
    const QString own = folded(Text::trimmed(m.captured(0)));
    if (own.startsWith(u'$'))
        return true;
    const qsizetype lead = own.startsWith(QLatin1String("por")) ? 3 : own.startsWith(QLatin1String("de")) ? 2 : 0;
    if (lead > 0 && (j == 0 || !isWordUnit(text.at(j - 1))) && own.size() > lead && !isWordUnit(own.at(lead)))
        return true;
    while (j > 0 && text.at(j - 1).isSpace())
        --j;
    if (j > 0 && text.at(j - 1) == u'$')
        return true;
    qsizetype w = j;
    while (w > 0 && isWordUnit(text.at(w - 1)))
        --w;
    const QString word = folded(text.mid(w, j - w));
    return word == QLatin1String("por") || word == QLatin1String("de");
}

// What follows a figure ending at `end` of `text`: a multiplier ("mil", "k", "millones"), a
// currency (whose own multiplier counts: "2 lucas"), an ordinal ending, or letters glued to it
// that none of those reads.
struct FigureTail {
    double multiplier = 1;
    // The end of the figure with its multiplier word.
    qsizetype end = 0;
    // "2do", "3rd", "1°": a day's or a rank's number, no amount.
    bool ordinal = false;
    qsizetype unreadLength = 0;
};

FigureTail figureTail(const QString& text, qsizetype figureStart, qsizetype end)
{
    FigureTail tail { 1, end };
    const QRegularExpressionMatch multiplier
        = pattern(R"(\G(?:\s*(?:k|mil)|\s+(mill[oó]n(?:es)?|millions?))(?![\p{L}\p{N}]))", true).match(text, end);
    if (multiplier.hasMatch()) {
        tail.multiplier = multiplier.capturedStart(1) >= 0 ? 1e6 : 1e3;
        tail.end = multiplier.capturedEnd(0);
    } else if (pattern(R"(\G(?:st|nd|rd|th|ro|ra|do|da|er|to|ta|mo|ma|vo|va|no|na|o|a|[°º])(?![\p{L}\p{N}]))", true).match(text, end).hasMatch()) {
        tail.ordinal = true;
        return tail;
    }
    const std::optional<CurrencyWords::Mention> currency = CurrencyWords::findAround(text, figureStart, tail.end);
    const bool currencyAfter = currency && currency->start >= tail.end;
    if (currencyAfter)
        tail.multiplier *= currency->multiplier;
    if (currencyAfter && currency->start == tail.end)
        return tail;
    qsizetype glued = tail.end;
    while (glued < text.size() && text.at(glued).isLetter())
        ++glued;
    tail.unreadLength = glued - tail.end;
    return tail;
}

} // namespace

std::optional<Amount> readAmount(const QString& text, const QRegularExpression& amountPattern, bool positiveOnly)
{
    std::optional<Amount> first;
    // A figure with letters the reader cannot place counts only when no other figure reads.
    std::optional<Amount> unplaced;
    for (auto it = amountPattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart(1) < 0)
            continue;
        const std::optional<double> figure = figureValue(m.captured(1));
        if (!figure || (positiveOnly && *figure <= 0))
            continue;
        const FigureTail tail = figureTail(text, m.capturedStart(1), m.capturedEnd(0));
        if (tail.ordinal)
            continue;
        const Amount amount { *figure * tail.multiplier, m.capturedStart(0), tail.end - m.capturedStart(0), tail.unreadLength };
        if (tail.unreadLength > 0) {
            if (!unplaced)
                unplaced = amount;
            continue;
        }
        if (isIntroduced(text, m))
            return amount;
        if (!first)
            first = amount;
    }
    if (first)
        return first;
    return unplaced ? unplaced : spelledAmount(text);
}

std::optional<Amount> spelledAmount(const QString& text)
{
    // Simple case mapping keeps every position of `text`.
    const QString lower = text.toLower();
    QList<std::pair<qsizetype, qsizetype>> words;
    for (auto it = pattern(R"(\p{L}+)").globalMatch(lower); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.append({ m.capturedStart(0), m.capturedEnd(0) });
    }
    // The longest run of at most six words that reads whole as one number; "un café" and
    // "dos tacos" name no amount: a spelled figure under ten counts only with its currency.
    constexpr qsizetype longestRun = 6;
    // A run reads only if its first word starts a number: a word no start of which reads
    // ("tacos") starts no run, and its longer runs are not tried.
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!NumberWords::startsNumber(QStringView(lower).mid(words[i].first, words[i].second - words[i].first)))
            continue;
        for (qsizetype j = std::min(words.size(), i + longestRun) - 1; j >= i; --j) {
            const qsizetype start = words[i].first;
            const qsizetype length = words[j].second - start;
            const std::optional<double> value = NumberWords::spelled(QStringView(lower).mid(start, length));
            if (!value)
                continue;
            const std::optional<CurrencyWords::Mention> currency = CurrencyWords::findAround(lower, start, start + length);
            if (*value < 10 && !currency)
                break;
            const double multiplier = currency && currency->start >= start + length ? currency->multiplier : 1;
            return Amount { *value * multiplier, start, length };
        }
    }
    return std::nullopt;
}

std::optional<QString> phraseAt(const QString& text, qsizetype start, qsizetype length)
{
    const qsizetype end = start + length;
    if (start < 0 || length < 0 || end > text.size())
        return std::nullopt;
    if ((start < text.size() && text.at(start).isLowSurrogate()) || (end < text.size() && text.at(end).isLowSurrogate()))
        return std::nullopt;
    return text.mid(start, length);
}

QString blanked(const QString& text, qsizetype start, qsizetype length)
{
    QString out = text;
    for (qsizetype i = std::max<qsizetype>(0, start); i < std::min(text.size(), start + length); ++i)
        out[i] = u' ';
    return out;
}

QString replacingAll(const QString& text, const QRegularExpression& re, const QString& with)
{
    if (!re.isValid())
        return text;
    QString out = text;
    return out.replace(re, with);
}

QString replacingPhrase(const QString& text, const QString& phrase)
{
    if (phrase.isEmpty())
        return text;
    QString out = text;
    return out.replace(phrase, QStringLiteral(" "), Qt::CaseInsensitive);
}

QString trimmingCharacters(const QString& text, QStringView characters)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && characters.contains(text.at(begin)))
        ++begin;
    while (end > begin && characters.contains(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString peeling(const QString& text, const QRegularExpression& filler, QStringView characters, int passes)
{
    QString out = text;
    for (int i = 0; i < passes; ++i) {
        out = trimmingCharacters(Text::trimmed(out), characters);
        out = Text::trimmed(replacingAll(out, filler, QString()));
    }
    return out;
}

QString upperFirst(const QString& text)
{
    if (text.isEmpty())
        return text;
    const qsizetype n = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(n).toUpper() + text.mid(n);
}

std::optional<CurrencyMention> currencyBeside(const QString& text, qsizetype start, qsizetype end, const QString& baseCurrency)
{
    // The figure itself: past a lead word and a "$" the amount's match holds.
    qsizetype figure = start;
    while (figure < end && !text.at(figure).isDigit())
        ++figure;
    const std::optional<CurrencyWords::Mention> m = CurrencyWords::findAround(text, figure, end, baseCurrency);
    // A bare "$" is the amount's sign in whatever currency its account keeps.
    if (!m || Text::trimmed(text.mid(m->start, m->length)) == QLatin1String("$"))
        return std::nullopt;
    return CurrencyMention { m->code, m->start, m->length };
}

QString withoutCurrencyBeside(const QString& text, const Amount& amount, const QString& baseCurrency)
{
    QString out = text;
    if (const std::optional<CurrencyMention> m = currencyBeside(text, amount.start, amount.start + amount.length, baseCurrency))
        out.replace(m->start, m->length, QString(m->length, u' '));
    return out;
}

QString currencyText(double amount, const QString& currencyCode)
{
    const QString text = Currency::format(amount, currencyCode, true);
    return text.isEmpty() ? QStringLiteral("$") + Text::shortestDouble(amount) : text;
}

} // namespace FastActionText

#include "Language/CurrencyWords.h"

#include <algorithm>
#include <climits>
#include <string>

#include <QHash>
#include <QSet>
#include <QStringList>

#include <unicode/uchar.h>
#include <unicode/ucurr.h>
#include <unicode/uloc.h>

#include "Language/Currency.h"
#include "Platform/Text.h"

namespace {

// Forms of our own that ICU's data lacks.
const std::initializer_list<std::pair<const char*, const char*>> ownWords = {
    { "dls", "USD" },
    { "dlls", "USD" },
    // What people in Mexico call the peso, in both spellings.
    { "varo", "MXN" },
    { "varos", "MXN" },
    { "baro", "MXN" },
    { "baros", "MXN" },
};

// Words of our own that mean what a head word of ICU's names means ("20 bucks" are dollars).
const std::initializer_list<std::pair<const char*, const char*>> ownAliases = {
    { "pesitos", "pesos" },
    { "buck", "dollar" },
    { "bucks", "dollars" },
};

// Words of our own for a thousand of a currency: "2 lucas" are 2,000 pesos. Read only after a
// number, never as a name alone (codeOf).
const std::initializer_list<std::pair<const char*, const char*>> thousandWords = {
    { "luca", "MXN" },
    { "lucas", "MXN" },
};

// The locales whose names a person types here.
const char* const spanishLocales[] = { "es", "es_MX" };
const char* const englishLocales[] = { "en", "en_US" };

// Who claims a symbol: as a standard symbol in some locale, or only as a narrow one.
struct Claim {
    QStringList standard;
    QStringList narrow;
};

// ICU's common codes, known without the tables below, which take a while to build.
const QSet<QString>& codeSet()
{
    static const QSet<QString> codes(Currency::commonCodes().cbegin(), Currency::commonCodes().cend());
    return codes;
}

struct Tables {
    // Folded full names and plurals ("dolares estadounidenses", "euros", "british pounds").
    QHash<QString, QStringList> names;
    // Folded head words of the popular currencies' names ("pesos", "dollars", "libras") and ours.
    QHash<QString, QStringList> words;
    // Folded words for a thousand of a currency.
    QHash<QString, QString> thousands;
    // Lower-cased symbols holding a mark that is not a letter ("€", "us$", "s/").
    QHash<QString, Claim> symbols;
    // Symbols made of letters only, matched in their own case ("Kč", "Ft", "zł").
    QHash<QString, Claim> letterSymbols;
    qsizetype longestSymbol = 0;
    // The currencies "$" is a symbol of, in currenciesOfSign's order.
    QStringList dollar;
};

void addOnce(QStringList& list, const QString& code)
{
    if (!list.contains(code))
        list.append(code);
}

QString icuText(const UChar* text, int32_t length, UErrorCode status)
{
    if (U_FAILURE(status) || !text || length <= 0)
        return {};
    return QString(reinterpret_cast<const QChar*>(text), length);
}

QString nameOf(const QString& code, const char* locale, UCurrNameStyle style)
{
    UErrorCode status = U_ZERO_ERROR;
    UBool isChoice = false;
    int32_t length = 0;
    // Kept as long as the name: for a code it has no name for, ICU hands back the code itself.
    const std::u16string iso = code.toStdU16String();
    const UChar* name = ucurr_getName(iso.c_str(), locale, style, &isChoice, &length, &status);
    const QString text = icuText(name, length, status);
    return text == code ? QString() : text;
}

QString pluralOf(const QString& code, const char* locale, const char* count)
{
    UErrorCode status = U_ZERO_ERROR;
    UBool isChoice = false;
    int32_t length = 0;
    // Kept as long as the name, as above.
    const std::u16string iso = code.toStdU16String();
    const UChar* name = ucurr_getPluralName(iso.c_str(), locale, &isChoice, count, &length, &status);
    const QString text = icuText(name, length, status);
    return text == code ? QString() : text;
}

bool isLetter(QChar c)
{
    return c.isLetter() || c.isMark();
}

bool isGap(QChar c)
{
    return c.isSpace() && c != QLatin1Char('\n') && c != QLatin1Char('\r') && c != QChar::LineSeparator
        && c != QChar::ParagraphSeparator;
}

bool isSign(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('+') || c == QChar(0x2212);
}

QString folded(QStringView text)
{
    return Text::foldingCaseAndDiacritics(Text::normalized(text.toString())).simplified();
}

// The names a person writes for a currency in one locale: its display name and plurals.
QStringList namesIn(const QString& code, const char* locale)
{
    QStringList result;
    for (const QString& name :
        { nameOf(code, locale, UCURR_LONG_NAME), pluralOf(code, locale, "one"), pluralOf(code, locale, "other") }) {
        if (!name.isEmpty())
            result.append(folded(name));
    }
    return result;
}

// A symbol as ICU writes it, without the format characters some carry (a right-to-left
// mark); empty for one that is only those.
QString cleanSymbol(const QString& symbol)
{
    QString out;
    out.reserve(symbol.size());
    for (const QChar c : symbol)
        if (c.category() != QChar::Other_Format && !c.isSpace())
            out.append(c);
    return out;
}

// The symbol each of ICU's locales writes its own currency with ("kr" in Swedish, "zł" in
// Polish, "R$" in Brazilian Portuguese), by currency.
QList<std::pair<QString, QString>> localeSymbols(const QSet<QString>& codes)
{
    QList<std::pair<QString, QString>> out;
    const int32_t count = uloc_countAvailable();
    for (int32_t i = 0; i < count; ++i) {
        const char* locale = uloc_getAvailable(i);
        UChar currency[4] = {};
        UErrorCode status = U_ZERO_ERROR;
        if (ucurr_forLocale(locale, currency, 4, &status) != 3 || U_FAILURE(status))
            continue;
        const QString code = QString(reinterpret_cast<const QChar*>(currency), 3);
        if (!codes.contains(code))
            continue;
        const QString symbol = cleanSymbol(nameOf(code, locale, UCURR_SYMBOL_NAME));
        // A single Latin letter ("S", "D", "P") is a debit or credit mark beside an amount
        // far more often than a currency.
        if (symbol.isEmpty() || (symbol.size() == 1 && symbol.front().isLetter() && symbol.front().unicode() < 0x80))
            continue;
        out.append({ code, symbol });
    }
    return out;
}

int popularRank(const QString& code);

// Popular currencies first, in their order, then the others by code.
void sortByPopularity(QStringList& codes)
{
    std::sort(codes.begin(), codes.end(), [](const QString& a, const QString& b) {
        const int rankA = popularRank(a);
        const int rankB = popularRank(b);
        return rankA != rankB ? rankA < rankB : a < b;
    });
}

// A symbol of `code` into the tables: "$" as a dollar sign, a symbol that is the code itself
// not at all.
void addSymbol(Tables& tables, const QString& code, const QString& symbol, bool standard)
{
    if (symbol == QLatin1String("$"))
        addOnce(tables.dollar, code);
    if (symbol.isEmpty() || symbol == QLatin1String("$") || symbol.compare(code, Qt::CaseInsensitive) == 0)
        return;
    const bool lettersOnly = std::all_of(symbol.cbegin(), symbol.cend(), isLetter);
    Claim& claim = lettersOnly ? tables.letterSymbols[symbol] : tables.symbols[Text::lowercased(symbol)];
    addOnce(standard ? claim.standard : claim.narrow, code);
    if (!lettersOnly)
        tables.longestSymbol = std::max(tables.longestSymbol, symbol.size());
}

Tables build()
{
    Tables tables;
    const QStringList& codes = Currency::commonCodes();
    for (const QString& code : codes) {
        const bool popular = Currency::popularCodes().contains(code);
        const auto addNames = [&](const char* locale, bool headFirst) {
            for (const QString& name : namesIn(code, locale)) {
                addOnce(tables.names[name], code);
                if (popular) {
                    const QStringList parts = name.split(QLatin1Char(' '));
                    addOnce(tables.words[headFirst ? parts.first() : parts.last()], code);
                }
            }
        };
        for (const char* locale : spanishLocales)
            addNames(locale, true);
        for (const char* locale : englishLocales)
            addNames(locale, false);

        for (const char* locale : { "", "es", "es_MX", "en", "en_US" })
            addSymbol(tables, code, nameOf(code, locale, UCURR_SYMBOL_NAME), true);
        addSymbol(tables, code, nameOf(code, "", UCURR_NARROW_SYMBOL_NAME), false);
    }
    for (const auto& [code, symbol] : localeSymbols(codeSet()))
        addSymbol(tables, code, symbol, true);
    sortByPopularity(tables.dollar);
    for (const auto& [word, code] : ownWords)
        addOnce(tables.words[QLatin1String(word)], QLatin1String(code));
    for (const auto& [word, meaning] : ownAliases)
        for (const QString& code : tables.words.value(QLatin1String(meaning)))
            addOnce(tables.words[QLatin1String(word)], code);
    for (const auto& [word, code] : thousandWords)
        tables.thousands.insert(QLatin1String(word), QLatin1String(code));
    return tables;
}

const Tables& tables()
{
    static const Tables built = build();
    return built;
}

int popularRank(const QString& code)
{
    const qsizetype index = Currency::popularCodes().indexOf(code);
    return index < 0 ? INT_MAX : int(index);
}

// The one currency of several that share a form: the base currency, else the most popular;
// of several that none of those settles, the first by code unless `needsRank`.
std::optional<QString> pick(const QStringList& codes, const QString& baseCurrency, bool needsRank)
{
    if (codes.isEmpty())
        return std::nullopt;
    if (!baseCurrency.isEmpty() && codes.contains(baseCurrency))
        return baseCurrency;
    if (codes.size() == 1)
        return codes.first();
    const auto best = std::min_element(codes.cbegin(), codes.cend(),
        [](const QString& a, const QString& b) { return popularRank(a) < popularRank(b); });
    if (popularRank(*best) == INT_MAX && needsRank)
        return std::nullopt;
    return *best;
}

std::optional<QString> pick(const Claim& claim, const QString& baseCurrency)
{
    if (!baseCurrency.isEmpty() && (claim.standard.contains(baseCurrency) || claim.narrow.contains(baseCurrency)))
        return baseCurrency;
    // A symbol several currencies share, none of them popular ("kr"), names none of them.
    if (!claim.standard.isEmpty())
        return pick(claim.standard, baseCurrency, true);
    return pick(claim.narrow, baseCurrency, true);
}

// Every currency a claim names, in currenciesOfSign's order.
QStringList candidatesOf(const Claim& claim)
{
    QStringList codes = claim.standard;
    for (const QString& code : claim.narrow)
        addOnce(codes, code);
    sortByPopularity(codes);
    return codes;
}

// What a claim found at [at, at + length) names: its one currency; for a shared sign that
// names none, with `keepShared`, a mention of no code and its candidates.
std::optional<CurrencyWords::Mention> claimed(const Claim& claim, const QString& baseCurrency, bool keepShared, qsizetype at, qsizetype length)
{
    if (!keepShared) {
        if (const auto code = pick(claim, baseCurrency))
            return CurrencyWords::Mention { *code, at, length };
        return std::nullopt;
    }
    // Kept shared, a sign names its one currency, or the one popular currency among those it
    // fits ("£"); of several popular ones ("¥") it names none.
    QStringList candidates = candidatesOf(claim);
    const qsizetype popular = std::count_if(candidates.cbegin(), candidates.cend(), [](const QString& code) { return popularRank(code) != INT_MAX; });
    if (candidates.size() == 1 || popular == 1)
        return CurrencyWords::Mention { candidates.first(), at, length };
    return CurrencyWords::Mention { QString(), at, length, 1, std::move(candidates) };
}

// A "$" at [at, at + 1): the base currency, else with `keepShared` a mention of every dollar.
std::optional<CurrencyWords::Mention> dollarSign(const QString& baseCurrency, bool keepShared, qsizetype at);

// A code as a word of running text: any ISO code in capitals, a popular one in any case.
std::optional<QString> codeWord(QStringView word)
{
    if (word.size() != 3)
        return std::nullopt;
    const QString upper = word.toString().toUpper();
    if (!codeSet().contains(upper))
        return std::nullopt;
    if (word == upper || Currency::popularCodes().contains(upper))
        return upper;
    return std::nullopt;
}

const Claim* letterClaim(QStringView word)
{
    const auto it = tables().letterSymbols.constFind(word.toString());
    return it == tables().letterSymbols.constEnd() ? nullptr : &*it;
}

std::optional<QString> letterSymbol(QStringView word, const QString& baseCurrency)
{
    const Claim* claim = letterClaim(word);
    return claim ? pick(*claim, baseCurrency) : std::nullopt;
}

const Claim* symbolClaim(QStringView piece)
{
    const auto it = tables().symbols.constFind(Text::lowercased(piece.toString()));
    return it == tables().symbols.constEnd() ? nullptr : &*it;
}

std::optional<QString> symbolAt(QStringView piece, const QString& baseCurrency)
{
    const Claim* claim = symbolClaim(piece);
    return claim ? pick(*claim, baseCurrency) : std::nullopt;
}

std::optional<CurrencyWords::Mention> dollarSign(const QString& baseCurrency, bool keepShared, qsizetype at)
{
    if (!baseCurrency.isEmpty())
        return CurrencyWords::Mention { baseCurrency, at, 1 };
    if (keepShared)
        return CurrencyWords::Mention { QString(), at, 1, 1, tables().dollar };
    return std::nullopt;
}

std::optional<CurrencyWords::Mention> symbolAfter(QStringView text, qsizetype at, const QString& baseCurrency, bool keepShared)
{
    const qsizetype longest = std::min(tables().longestSymbol, text.size() - at);
    for (qsizetype length = longest; length > 0; --length) {
        const QStringView piece = text.mid(at, length);
        if (isLetter(piece.back()) && at + length < text.size() && isLetter(text.at(at + length)))
            continue;
        if (const Claim* claim = symbolClaim(piece))
            if (auto mention = claimed(*claim, baseCurrency, keepShared, at, length))
                return mention;
    }
    if (text.at(at) == QLatin1Char('$') && !(at + 1 < text.size() && isLetter(text.at(at + 1))))
        return dollarSign(baseCurrency, keepShared, at);
    return std::nullopt;
}

std::optional<CurrencyWords::Mention> symbolBefore(QStringView text, qsizetype end, const QString& baseCurrency, bool keepShared)
{
    const qsizetype longest = std::min(tables().longestSymbol, end);
    for (qsizetype length = longest; length > 0; --length) {
        const qsizetype start = end - length;
        const QStringView piece = text.mid(start, length);
        if (isLetter(piece.front()) && start > 0 && isLetter(text.at(start - 1)))
            continue;
        if (const Claim* claim = symbolClaim(piece))
            if (auto mention = claimed(*claim, baseCurrency, keepShared, start, length))
                return mention;
    }
    if (text.at(end - 1) == QLatin1Char('$') && !(end - 2 >= 0 && isLetter(text.at(end - 2))))
        return dollarSign(baseCurrency, keepShared, end - 1);
    return std::nullopt;
}

// Names, head words, codes and letter symbols of up to three words starting at `at`.
std::optional<CurrencyWords::Mention> wordsAfter(QStringView text, qsizetype at, const QString& baseCurrency, bool keepShared)
{
    constexpr int maxWords = 3;
    qsizetype ends[maxWords] = {};
    int count = 0;
    qsizetype i = at;
    while (count < maxWords && i < text.size() && isLetter(text.at(i))) {
        while (i < text.size() && isLetter(text.at(i)))
            ++i;
        ends[count++] = i;
        qsizetype next = i;
        while (next < text.size() && isGap(text.at(next)))
            ++next;
        if (next == i)
            break;
        i = next;
    }
    for (int k = count; k > 0; --k) {
        const qsizetype length = ends[k - 1] - at;
        const QStringView piece = text.mid(at, length);
        const QString key = folded(piece);
        if (const auto it = tables().names.constFind(key); it != tables().names.constEnd()) {
            if (const auto code = pick(*it, baseCurrency, false))
                return CurrencyWords::Mention { *code, at, length };
        }
        if (k > 1)
            continue;
        if (const auto code = codeWord(piece))
            return CurrencyWords::Mention { *code, at, length };
        if (const Claim* claim = letterClaim(piece))
            if (auto mention = claimed(*claim, baseCurrency, keepShared, at, length))
                return mention;
        if (const auto it = tables().words.constFind(key); it != tables().words.constEnd()) {
            if (const auto code = pick(*it, baseCurrency, false))
                return CurrencyWords::Mention { *code, at, length };
        }
        if (const auto it = tables().thousands.constFind(key); it != tables().thousands.constEnd())
            return CurrencyWords::Mention { *it, at, length, 1000 };
    }
    return std::nullopt;
}

// A code or letter symbol that is the word ending at `end`.
std::optional<CurrencyWords::Mention> wordBefore(QStringView text, qsizetype end, const QString& baseCurrency, bool keepShared)
{
    qsizetype start = end;
    while (start > 0 && isLetter(text.at(start - 1)))
        --start;
    if (start == end)
        return std::nullopt;
    const QStringView word = text.mid(start, end - start);
    if (const auto code = codeWord(word))
        return CurrencyWords::Mention { *code, start, end - start };
    if (const Claim* claim = letterClaim(word))
        return claimed(*claim, baseCurrency, keepShared, start, end - start);
    return std::nullopt;
}

bool isNumberPart(QStringView text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isDigit())
        return true;
    const bool separator = c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('\'');
    return separator && i + 1 < text.size() && text.at(i + 1).isDigit();
}

} // namespace

namespace CurrencyWords {

std::optional<QString> codeOf(QStringView token, const QString& baseCurrency)
{
    const QStringView text = Text::trimmedView(token);
    if (text.isEmpty())
        return std::nullopt;
    if (text == QLatin1String("$"))
        return baseCurrency.isEmpty() ? std::nullopt : std::optional<QString>(baseCurrency);
    if (text.size() == 3) {
        const QString upper = text.toString().toUpper();
        if (codeSet().contains(upper))
            return upper;
    }
    if (const auto code = symbolAt(text, baseCurrency))
        return code;
    if (const auto code = letterSymbol(text, baseCurrency))
        return code;
    const QString key = folded(text);
    if (const auto it = tables().names.constFind(key); it != tables().names.constEnd())
        return pick(*it, baseCurrency, false);
    if (const auto it = tables().words.constFind(key); it != tables().words.constEnd())
        return pick(*it, baseCurrency, false);
    return std::nullopt;
}

} // namespace CurrencyWords

namespace {

std::optional<CurrencyWords::Mention> around(
    QStringView text, qsizetype numberStart, qsizetype numberEnd, const QString& baseCurrency, bool keepShared)
{
    if (numberStart < 0 || numberEnd < numberStart || numberEnd > text.size())
        return std::nullopt;
    qsizetype after = numberEnd;
    while (after < text.size() && isGap(text.at(after)))
        ++after;
    if (after < text.size()) {
        const auto symbol = symbolAfter(text, after, baseCurrency, keepShared);
        const auto words = isLetter(text.at(after)) ? wordsAfter(text, after, baseCurrency, keepShared) : std::nullopt;
        if (symbol && (!words || symbol->length >= words->length))
            return symbol;
        if (words)
            return words;
    }
    qsizetype before = numberStart;
    while (before > 0 && (isGap(text.at(before - 1)) || isSign(text.at(before - 1))))
        --before;
    if (before > 0) {
        if (const auto symbol = symbolBefore(text, before, baseCurrency, keepShared))
            return symbol;
        if (isLetter(text.at(before - 1)))
            return wordBefore(text, before, baseCurrency, keepShared);
    }
    return std::nullopt;
}

std::optional<CurrencyWords::Mention> firstAround(QStringView text, const QString& baseCurrency, bool keepShared)
{
    qsizetype i = 0;
    while (i < text.size()) {
        if (!text.at(i).isDigit()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && isNumberPart(text, i))
            ++i;
        if (auto mention = around(text, start, i, baseCurrency, keepShared))
            return mention;
    }
    return std::nullopt;
}

} // namespace

namespace CurrencyWords {

std::optional<Mention> findAround(QStringView text, qsizetype numberStart, qsizetype numberEnd, const QString& baseCurrency)
{
    return around(text, numberStart, numberEnd, baseCurrency, false);
}

std::optional<Mention> find(QStringView text, const QString& baseCurrency)
{
    return firstAround(text, baseCurrency, false);
}

std::optional<Mention> findSign(QStringView text)
{
    return firstAround(text, {}, true);
}

QStringList currenciesOfSign(QStringView sign)
{
    const QStringView text = Text::trimmedView(sign);
    if (text == QLatin1String("$"))
        return tables().dollar;
    if (const Claim* claim = letterClaim(text))
        return candidatesOf(*claim);
    if (const Claim* claim = symbolClaim(text))
        return candidatesOf(*claim);
    return {};
}

} // namespace CurrencyWords

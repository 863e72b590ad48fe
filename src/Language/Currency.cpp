/*
 * Builds the currency catalogue, rounds amounts to what a currency can hold, and turns amounts
 * into display or edit text. Rounding works on decimal text and takes its digit count from a fixed
 * code list first and ICU second; display applies the same list over ICU's digits, so stored and
 * shown amounts agree. Display text passes the privacy hook, then a cache of ICU formatters keyed
 * by language and code, and falls back to a plain "CODE $0.00" shape. The hook, the formatter
 * cache and the catalogue lists are shared by the process, each behind its own mutex, while digit
 * counts are cached per thread. A change of language calls for clearFormatterCache().
 */
#include "Language/Currency.h"

#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <QHash>
#include <QHashFunctions>

#include <unicode/coll.h>
#include <unicode/decimfmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/numfmt.h>
#include <unicode/uchar.h>
#include <unicode/ucurr.h>
#include <unicode/uenum.h>

#include "Platform/AppSettings.h"
#include "Platform/IcuText.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Platform/TextLookup.h"

namespace {

// These codes win over ICU's own digit count in both minorUnitDigits() and format(). A code added
// here changes how amounts are rounded as well as how they look.
const QStringList zeroDigitCodes = { "JPY", "CLP", "KRW", "VND", "PYG", "UGX", "RWF", "BIF", "DJF", "GNF", "KMF", "COP" };
// Read by decimalPlacesFor() alone; minorUnitDigits() asks ICU for these currencies.
const QStringList threeDigitCodes = { "BHD", "IQD", "JOD", "KWD", "OMR", "TND" };

// Tests the shape only: three ASCII letters in either case. "abc" passes although no such currency
// need exist, so callers still handle ICU having no data.
bool isIsoShaped(const QString& code)
{
    if (code.size() != 3)
        return false;
    for (QChar c : code) {
        if (c.unicode() > 127 || !c.isLetter())
            return false;
    }
    return true;
}

// The currency's display name (or symbol) in a locale; empty when ICU has none.
QString currencyName(const QString& code, const char* locale, UCurrNameStyle style)
{
    if (!isIsoShaped(code))
        return {};
    UErrorCode status = U_ZERO_ERROR;
    UBool isChoice = false;
    int32_t length = 0;
    // A copy ended with a zero, as ICU reads a code; the caller's text is not written. It lives
    // as long as the name: for a code it has no name for, ICU hands back the code itself.
    const std::u16string iso = code.toStdU16String();
    const UChar* name = ucurr_getName(iso.c_str(), locale, style, &isChoice, &length, &status);
    if (U_FAILURE(status) || !name || length == 0)
        return {};
    // Makes a deep copy, since `name` may point into `iso`, which is gone after the return.
    return QString(reinterpret_cast<const QChar*>(name), length);
}

// Whether ICU's default currency spacing leaves a symbol whose code point beside the number is
// `c` as it is: it puts a space only beside one that is neither a symbol nor a space.
bool spacingLeavesAlone(UChar32 c)
{
    // The mask holds one bit for the character's general category. "$" is a currency symbol and
    // passes; the "F" of "CHF" is a letter and does not, so ICU would put a space between it and a
    // digit.
    return (U_GET_GC_MASK(c) & (U_GC_S_MASK | U_GC_Z_MASK)) != 0;
}

// `pattern` with each currency sign as the literal `symbol`; empty where the spacing could
// change the text beside a sign, or the pattern has quotes or signs of the code or the name.
icu::UnicodeString withLiteralSymbol(const icu::UnicodeString& pattern, const icu::UnicodeString& symbol)
{
    constexpr char16_t sign = u'\u00A4';
    // A quote in the symbol would end the quoted literal early, and quotes in the pattern could
    // hide signs or digits that the scan below would take for real ones.
    if (symbol.isEmpty() || symbol.indexOf(u'\'') >= 0 || pattern.indexOf(u'\'') >= 0 || pattern.indexOf(sign) < 0)
        return {};
    const UChar32 first = symbol.char32At(0);
    // On the second half of a surrogate pair, char32At() gives the whole code point, so the last
    // index is enough.
    const UChar32 last = symbol.char32At(symbol.length() - 1);
    icu::UnicodeString literal(u'\'');
    literal.append(symbol).append(u'\'');
    icu::UnicodeString out;
    int32_t start = 0;
    // Each pass handles one subpattern, positive then negative, as the sign can stand on a
    // different side of the number in each.
    while (true) {
        int32_t end = pattern.indexOf(u';', start);
        if (end < 0)
            end = pattern.length();
        // A sign before the subpattern's first digit is a prefix: its symbol's last code point
        // meets the number; one after it, a suffix, meets it with its first.
        int32_t number = -1;
        for (int32_t i = start; i < end && number < 0; ++i) {
            const char16_t c = pattern[i];
            if (c == u'#' || c == u'@' || (c >= u'0' && c <= u'9'))
                number = i;
        }
        // Without a digit place there is no telling prefix from suffix, so the rewrite is given
        // up.
        if (number < 0)
            return {};
        for (int32_t i = start; i < end; ++i) {
            if (pattern[i] != sign) {
                out.append(pattern[i]);
                continue;
            }
            // Two signs in a row ask for the ISO code and three for the name, which the symbol
            // must not replace.
            if ((i + 1 < end && pattern[i + 1] == sign) || (i > start && pattern[i - 1] == sign))
                return {};
            // With "¤#,##0.00" and "$", the sign at 0 comes before the number at 1, so the
            // symbol's last code point is tested and the result is "'$'#,##0.00". With "CHF" the
            // test fails and the caller keeps ICU's formatter.
            if (!spacingLeavesAlone(i < number ? last : first))
                return {};
            out.append(literal);
        }
        if (end == pattern.length())
            return out;
        out.append(u';');
        start = end + 1;
    }
}

// Changes the first code point only, so "peso mexicano" becomes "Peso mexicano" and later words
// keep their case. A surrogate pair counts as one character and is replaced as two units.
QString titleCasedFirst(const QString& text)
{
    if (text.isEmpty())
        return text;
    const char32_t first = text.at(0).isHighSurrogate() && text.size() > 1
        ? QChar::surrogateToUcs4(text.at(0), text.at(1))
        : char32_t(text.at(0).unicode());
    const qsizetype width = first > 0xFFFF ? 2 : 1;
    return QString::fromUcs4(std::u32string(1, char32_t(u_totitle(UChar32(first)))).data(), 1) + text.mid(width);
}

// Guards privacyHook while it is replaced or copied; it is not held while the hook runs.
std::mutex hookMutex;
std::function<bool()> privacyHook;

// Guards the map and also the use of the formatters in it. A null entry records that no formatter
// could be made for that key.
std::mutex formatterMutex;
std::map<QString, std::unique_ptr<icu::NumberFormat>> formatters;

// Locale-free text with "." as the point and no grouping, which formatForEditing() relies on when
// it cuts the text. The largest double has 309 integer digits, so 400 bytes hold it with sign and
// decimals.
QString twoDecimals(double value)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    if (result.ec != std::errc())
        return QStringLiteral("0.00");
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace

// splitFormatted() recognises hidden amounts by equality with this text.
const QString Currency::mask = QStringLiteral("••••••");

OrderedJson Currency::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json["code"] = code.toStdString();
    json["name"] = name.toStdString();
    json["symbol"] = symbol.toStdString();
    json["flag"] = flag.toStdString();
    json["decimalPlaces"] = decimalPlaces;
    return json;
}

Currency Currency::fromJson(const OrderedJson& json)
{
    // at() throws on a missing key and get() on a value that is not a string, so a partly filled
    // Currency is not returned.
    const auto text = [&](const char* key) { return QString::fromStdString(json.at(key).get<std::string>()); };
    const OrderedJson& places = json.at("decimalPlaces");
    // Checked by hand because get<qint64>() would accept 2.5 and cut it to 2.
    if (!places.is_number_integer())
        throw OrderedJson::type_error::create(302, "decimalPlaces must be an integer", &json);
    // The leading empty braces initialise the AmountText base; the rest must follow the field
    // order of the struct.
    return Currency { {}, text("code"), text("name"), text("symbol"), text("flag"), places.get<qint64>() };
}

const QStringList& Currency::popularCodes()
{
    // The order is meaningful: allCurrencies() puts these first, unsorted.
    static const QStringList codes = { "MXN", "USD", "EUR", "CAD", "GBP", "JPY", "COP", "CLP", "ARS", "BRL", "PEN",
        "UYU", "CHF", "AUD", "CNY", "INR" };
    return codes;
}

const QStringList& Currency::commonCodes()
{
    // Initialised by the first caller while other threads wait. If ICU cannot open its list, the
    // empty result is kept for the rest of the process.
    static const QStringList codes = [] {
        QStringList common;
        UErrorCode status = U_ZERO_ERROR;
        UEnumeration* list = ucurr_openISOCurrencies(UCURR_COMMON | UCURR_NON_DEPRECATED, &status);
        if (U_SUCCESS(status)) {
            int32_t length = 0;
            while (const char* code = uenum_next(list, &length, &status)) {
                if (U_FAILURE(status))
                    break;
                // The text returned by uenum_next() is valid only until the next call, hence the
                // copy.
                common.append(QString::fromLatin1(code, length));
            }
        }
        uenum_close(list);
        std::sort(common.begin(), common.end());
        return common;
    }();
    return codes;
}

// Answers from the two lists alone and fills the catalogue's decimalPlaces. Rounding uses
// minorUnitDigits() instead, and the two can differ: ISK gives 2 here and 0 there.
int Currency::decimalPlacesFor(const QString& code)
{
    if (zeroDigitCodes.contains(code))
        return 0;
    if (threeDigitCodes.contains(code))
        return 3;
    return 2;
}

int Currency::minorUnitDigits(const QString& code)
{
    if (!isIsoShaped(code))
        return decimalPlacesFor(code);
    // Worked out once per code and thread, as every stored amount of an import asks: ICU walks
    // its resource tables on each ask.
    thread_local QHash<QString, int> known;
    if (const auto it = known.constFind(code); it != known.cend())
        return *it;
    int result = 0;
    if (!zeroDigitCodes.contains(code)) {
        UErrorCode status = U_ZERO_ERROR;
        const std::u16string iso = code.toStdU16String();
        const int32_t digits = ucurr_getDefaultFractionDigits(iso.c_str(), &status);
        // A failed lookup counts as 2 digits, and that answer is cached like any other.
        result = U_SUCCESS(status) && digits >= 0 ? int(digits) : 2;
    }
    known.insert(code, result);
    return result;
}

// Works on the text of the absolute value and puts the sign back at the end, so -12.345 gives
// -12.35. For 12.345 with 2 digits, the first dropped digit is "5", the text is cut to "12.34",
// and the carry makes it "12.35".
double Currency::roundedToMinorUnit(double amount, const QString& code)
{
    // Beyond 2^53 a double holds no fraction to round.
    if (!std::isfinite(amount) || std::fabs(amount) >= 9007199254740992.0)
        return amount;
    // No currency has a unit this small: what is left rounds to nothing.
    if (std::fabs(amount) < 1e-12)
        return std::copysign(0.0, amount);
    const int digits = minorUnitDigits(code);
    // Rounded on the shortest decimal text of the amount, as typed: 12.345 is 12.3449999… as a
    // double, and would round down by its binary digits.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(amount), std::chars_format::fixed);
    std::string text(buffer, written.ptr);
    const size_t point = text.find('.');
    // Already short enough: the amount goes back untouched, not even reparsed.
    if (point == std::string::npos || text.size() - point - 1 <= size_t(digits))
        return amount;
    // The first dropped digit alone decides; ties go up, which with the sign set aside means away
    // from zero.
    const bool up = text[point + 1 + size_t(digits)] >= '5';
    text.resize(point + 1 + size_t(digits));
    // With no digits kept, the cut leaves "12." and the point has to go too.
    if (digits == 0)
        text.pop_back();
    // Carries the rounding up through the kept digits, the point skipped.
    for (size_t i = text.size(); up && i-- > 0;) {
        if (text[i] == '.')
            continue;
        if (text[i] < '9') {
            ++text[i];
            break;
        }
        // A 9 turns to 0 and the carry moves left: 9.995 is cut to "9.99", becomes "0.00", and
        // gets a leading "1" for "10.00". That insertion happens at index 0, where the loop ends
        // anyway.
        text[i] = '0';
        if (i == 0)
            text.insert(text.begin(), '1');
    }
    double rounded = 0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return std::signbit(amount) ? -rounded : rounded;
}

std::optional<double> Currency::madeAmount(double amount, const QString& code)
{
    // `code` itself, never a copy: the import's threads all round in the same currency.
    const double rounded = code.isEmpty() ? roundedToMinorUnit(amount, TextLookup::installed()->settings().baseCurrencyCode())
                                          : roundedToMinorUnit(amount, code);
    // Separates an amount lost in rounding from one that was zero to begin with; 0.004 at two
    // digits gives none, while 0 gives 0.
    if (rounded == 0 && amount != 0)
        return std::nullopt;
    // Turns a negative zero into a plain one, so no stray minus sign is stored.
    return rounded == 0 ? 0.0 : rounded;
}

QString Currency::roundsToNothingText(double amount, const QString& currencyCode)
{
    const QString code = currencyCode.isEmpty() ? TextLookup::installed()->settings().baseCurrencyCode() : currencyCode;
    QString typed;
    Text::appendShortestDouble(typed, amount);
    if (typed.endsWith(QLatin1String(".0")))
        typed.chop(2);
    // One unit of the last kept digit: 0.01 for two digits, 1 for none.
    const double smallest = std::pow(10.0, -minorUnitDigits(code));
    // Both amounts are formatted with forceShow, so the explanation stays readable while masking
    // is on.
    return Text::formatted(loc("El monto %@ queda en %@ al redondearlo a la unidad más pequeña de %@ (%@)."),
        { typed, format(0, code, true), code, format(smallest, code, true) });
}

// Only the name depends on `locale`. A code without a name is shown as the code itself.
Currency Currency::makeEntry(const QString& code, const icu::Locale& locale)
{
    QString name = currencyName(code, locale.getName(), UCURR_LONG_NAME);
    if (name.isEmpty())
        name = code;
    return Currency { {}, code, titleCasedFirst(name), symbolFor(code), flagFor(code), decimalPlacesFor(code) };
}

const QList<Currency>& Currency::allCurrencies()
{
    // Named in the app's language; one list per language, kept for the process's life so a
    // list handed out stays valid after the language changes.
    static std::mutex mutex;
    static std::map<QString, QList<Currency>> lists;
    const QString language = TextLookup::installed()->languageOnThisThread();
    // Held while the list is built, so two threads asking for the same new language do not both
    // build it. The reference returned outlives the lock because map nodes do not move when other
    // languages are added.
    std::lock_guard lock(mutex);
    if (const auto it = lists.find(language); it != lists.end())
        return it->second;
    const QList<Currency> list = [&language] {
        const icu::Locale locale = AmountText::languageLocale(language);
        QList<Currency> result;
        for (const QString& code : popularCodes())
            result.append(makeEntry(code, locale));

        QList<Currency> others;
        for (const QString& code : commonCodes()) {
            if (!popularCodes().contains(code))
                others.append(makeEntry(code, locale));
        }
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
        if (U_SUCCESS(status)) {
            // Accents count in the order but upper and lower case do not. Names that compare equal
            // keep their code order through the stable sort, and without a collator the whole tail
            // stays in code order.
            collator->setStrength(icu::Collator::SECONDARY);
            std::stable_sort(others.begin(), others.end(), [&](const Currency& a, const Currency& b) {
                UErrorCode s = U_ZERO_ERROR;
                return collator->compare(IcuText::toIcu(a.name), IcuText::toIcu(b.name), s) == UCOL_LESS;
            });
        }
        result.append(others);
        return result;
    }();
    return lists.emplace(language, list).first->second;
}

// The table comes first and ignores the language, so several currencies share "$". format() does
// not use it; its symbols come from ICU's data for the display locale.
QString Currency::symbolFor(const QString& code)
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        for (const char* c : { "USD", "MXN", "CAD", "AUD", "NZD", "COP", "CLP", "ARS", "UYU" })
            t.insert(QLatin1String(c), QStringLiteral("$"));
        t.insert("EUR", "€");
        t.insert("GBP", "£");
        t.insert("JPY", "¥");
        t.insert("CNY", "¥");
        t.insert("BRL", "R$");
        t.insert("PEN", "S/");
        t.insert("INR", "₹");
        t.insert("CHF", "CHF");
        t.insert("KRW", "₩");
        t.insert("RUB", "₽");
        t.insert("TRY", "₺");
        t.insert("SEK", "kr");
        t.insert("NOK", "kr");
        t.insert("DKK", "kr");
        t.insert("PLN", "zł");
        t.insert("ILS", "₪");
        t.insert("THB", "฿");
        t.insert("ZAR", "R");
        t.insert("PHP", "₱");
        t.insert("VND", "₫");
        return t;
    }();
    if (auto it = table.constFind(code); it != table.constEnd())
        return *it;
    // The root locale's symbol for the code.
    const QString fromRoot = currencyName(code, "", UCURR_SYMBOL_NAME);
    return fromRoot.isEmpty() ? code : fromRoot;
}

QString Currency::flagFor(const QString& code)
{
    // Codes listed here skip the letter rule below, which suits those with no single country
    // behind their first two letters, such as XOF.
    static const QHash<QString, QString> table = {
        { "EUR", "🇪🇺" }, { "GBP", "🇬🇧" }, { "USD", "🇺🇸" }, { "CAD", "🇨🇦" }, { "AUD", "🇦🇺" },
        { "CHF", "🇨🇭" }, { "JPY", "🇯🇵" }, { "CNY", "🇨🇳" }, { "ANG", "🇨🇼" }, { "XOF", "🌍" },
        { "XAF", "🌍" }, { "XCD", QStringLiteral("\U0001F3DD\uFE0F") }, { "XPF", "🇵🇫" }, { "BTC", "₿" }, { "ETH", "Ξ" },
    };
    if (auto it = table.constFind(code); it != table.constEnd())
        return *it;
    const QList<uint> scalars = code.toUcs4();
    std::u32string shifted;
    for (qsizetype i = 0; i < scalars.size() && i < 2; ++i) {
        // Moves a capital letter to its regional indicator: "M" is 77 and gives U+1F1F2, "X" is 88
        // and gives U+1F1FD, and together they show the flag of Mexico for MXN.
        const char32_t upper = QChar::toUpper(scalars.at(i)) + 127397;
        if (upper <= 0x10FFFF && !(upper >= 0xD800 && upper <= 0xDFFF))
            shifted.push_back(upper);
    }
    // Reached with fewer than two usable characters, as with an empty or one-letter code.
    if (shifted.size() != 2)
        return QStringLiteral("🌐");
    return QString::fromUcs4(shifted.data(), 2);
}

QString Currency::deviceCurrencyCode()
{
    return AppSettings::deviceCurrencyCode();
}

void Currency::setPrivacyMaskingHook(std::function<bool()> hook)
{
    // An empty function is accepted and turns masking off.
    std::lock_guard lock(hookMutex);
    privacyHook = std::move(hook);
}

bool Currency::isPrivacyMaskingEnabled()
{
    std::function<bool()> hook;
    {
        // The hook is copied under the lock and called after it is released, so it may take locks
        // of its own or replace the hook without a deadlock.
        std::lock_guard lock(hookMutex);
        hook = privacyHook;
    }
    return hook && hook();
}

// Starts from ICU's standard formatter and returns it as it is whenever the literal-symbol rewrite
// might alter the text. Null means the code is not ISO-shaped or ICU could not set the formatter
// up.
std::unique_ptr<icu::NumberFormat> Currency::currencyFormatter(const icu::Locale& locale, const QString& code)
{
    if (!isIsoShaped(code))
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> formatter(icu::NumberFormat::createCurrencyInstance(locale, status));
    if (U_FAILURE(status) || !formatter)
        return nullptr;
    const std::u16string iso = code.toStdU16String();
    formatter->setCurrency(iso.c_str(), status);
    if (U_FAILURE(status))
        return nullptr;
    const auto* decimal = dynamic_cast<const icu::DecimalFormat*>(formatter.get());
    // Only the pattern and the fraction digits are carried over below, so a formatter with a
    // rounding increment is left alone.
    if (!decimal || decimal->getRoundingIncrement() != 0.0)
        return formatter;
    // Only the default spacing sets are known to leave a symbol or a space alone.
    const icu::UnicodeString defaultSpacing(u"[[:^S:]&[:^Z:]]");
    for (const bool beforeCurrency : { false, true }) {
        if (decimal->getDecimalFormatSymbols()->getPatternForCurrencySpacing(UNUM_CURRENCY_MATCH, beforeCurrency, status) != defaultSpacing)
            return formatter;
    }
    icu::UnicodeString pattern;
    decimal->toPattern(pattern);
    const icu::UnicodeString literal = withLiteralSymbol(pattern, IcuText::toIcu(currencyName(code, locale.getName(), UCURR_SYMBOL_NAME)));
    if (literal.isEmpty())
        return formatter;
    // The currency's digits, which a pattern without its sign would set from its own.
    std::unique_ptr<icu::DecimalFormat> plain(decimal->clone());
    plain->applyPattern(literal, status);
    plain->setMinimumFractionDigits(decimal->getMinimumFractionDigits());
    plain->setMaximumFractionDigits(decimal->getMaximumFractionDigits());
    if (U_FAILURE(status))
        return formatter;
    return plain;
}

QString Currency::format(double amount, const QString& currencyCode, bool forceShow)
{
    if (!forceShow && isPrivacyMaskingEnabled())
        return mask;
    // Values this close to zero become a positive zero, so -0.0004 is not shown with a minus sign.
    const double value = std::fabs(amount) < 0.001 ? 0.0 : amount;
    QString code = currencyCode;
    if (code.isEmpty())
        code = TextLookup::installed()->settings().baseCurrencyCode();

    QString text;
    if (isIsoShaped(code) && std::isfinite(value)) {
        // One formatter per app language and code: amounts never keep the format of a
        // language the texts around them have left.
        const QString key = TextLookup::installed()->languageOnThisThread() + QLatin1Char('|') + code;
        // Stays held through the formatting, so clearFormatterCache() cannot destroy a formatter
        // in use.
        std::lock_guard lock(formatterMutex);
        auto it = formatters.find(key);
        if (it == formatters.end()) {
            std::unique_ptr<icu::NumberFormat> formatter = currencyFormatter(displayLocale(), code);
            // Brings the display in line with minorUnitDigits(), which gives these codes no
            // decimals whatever ICU says.
            if (formatter && zeroDigitCodes.contains(code)) {
                formatter->setMinimumFractionDigits(0);
                formatter->setMaximumFractionDigits(0);
            }
            // A null formatter is stored too, so a failing code is not tried again until the cache
            // is cleared.
            it = formatters.emplace(key, std::move(formatter)).first;
        }
        if (it->second) {
            icu::UnicodeString out;
            it->second->format(value, out);
            text = IcuText::fromIcu(out);
        }
    }
    if (!text.isEmpty())
        return text;
    // Used for codes that are not ISO-shaped, non-finite values and ICU failures. The shape
    // ignores locale: "ABCD" with 12.3 gives "ABCD $12.30".
    return code + QStringLiteral(" $") + twoDecimals(value);
}

void Currency::clearFormatterCache()
{
    std::lock_guard lock(formatterMutex);
    formatters.clear();
}

// Groups by three from the right in every locale: "1234567" gets separators before indexes 1 and
// 4, giving "1,234,567". Expects digits only, since a sign would be counted as a digit.
QString Currency::formatGrouping(const QString& digits, const QString& separator)
{
    if (digits.isEmpty())
        return digits;
    QString result;
    const qsizetype length = digits.size();
    for (qsizetype i = 0; i < length; ++i) {
        if (i > 0 && (length - i) % 3 == 0)
            result += separator;
        result += digits.at(i);
    }
    return result;
}

QString Currency::formatForEditing(double amount, const icu::Locale& locale)
{
    // Written as a negated comparison so that NaN is turned away along with zero and negatives.
    if (!(amount > 0) || !std::isfinite(amount))
        return {};
    const QString decimal = decimalSeparator(locale);
    const QString grouping = groupingSeparator(locale);
    char buffer[400];
    // Whole amounts are given without decimals, so 1234 becomes "1,234" while 1234.5 becomes
    // "1,234.50" under a locale with those marks.
    if (std::fmod(amount, 1.0) == 0.0) {
        // Exact digits at any magnitude (no 64-bit limit).
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed, 0);
        return formatGrouping(QString::fromLatin1(buffer, r.ptr - buffer), grouping);
    }
    const QString fixed = twoDecimals(amount);
    const qsizetype point = fixed.indexOf(QLatin1Char('.'));
    QString integer = fixed.left(point);
    if (integer.isEmpty())
        integer = QStringLiteral("0");
    return formatGrouping(integer, grouping) + decimal + fixed.mid(point + 1);
}

Currency::SplitText Currency::splitFormatted(const QString& formatted)
{
    if (formatted == mask)
        return { mask, {} };
    // The later of the two marks is the candidate, whichever the locale uses for decimals: in
    // "1.234,50 €" it is the comma, and the cut gives "1.234" and ",50 €".
    const qsizetype separator = std::max(formatted.lastIndexOf(QLatin1Char('.')), formatted.lastIndexOf(QLatin1Char(',')));
    if (separator < 0)
        return { formatted, {} };
    int digits = 0;
    for (qsizetype i = separator + 1; i < formatted.size() && formatted.at(i).isNumber(); ++i)
        ++digits;
    // Three digits after the mark read as a group, so "$1,234" stays whole. Any text after the
    // digits goes with the decimal part.
    if (digits == 1 || digits == 2)
        return { formatted.left(separator), formatted.mid(separator) };
    return { formatted, {} };
}

size_t qHash(const Currency& currency, size_t seed)
{
    // Covers the same five fields that equality compares; a field added to the struct but not here
    // would still hash correctly, only with more collisions.
    return qHashMulti(seed, currency.code, currency.name, currency.symbol, currency.flag, currency.decimalPlaces);
}

QString Currency::formatDecimal(double value)
{
    if (!std::isfinite(value))
        value = 0;
    UErrorCode status = U_ZERO_ERROR;
    // Made anew on each call, so it follows the current display locale and needs neither the cache
    // nor its lock.
    std::unique_ptr<icu::NumberFormat> formatter(icu::NumberFormat::createInstance(displayLocale(), status));
    // Without a formatter the value is rounded to a whole number and shown ungrouped.
    if (U_FAILURE(status) || !formatter)
        return QString::number(qint64(std::llround(value)));
    icu::UnicodeString out;
    formatter->format(value, out);
    return IcuText::fromIcu(out);
}

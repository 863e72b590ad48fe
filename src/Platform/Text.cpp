#include "Platform/Text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QtEndian>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/coll.h>
#include <unicode/stsearch.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include "Platform/IcuText.h"

namespace {

bool isTrimmable(char32_t c)
{
    // In ASCII only the tab to carriage return controls and the space are white space.
    if (c < 0x80)
        return c == u' ' || (c >= u'\t' && c <= u'\r');
    return u_isUWhiteSpace(UChar32(c)) || u_charType(UChar32(c)) == U_SPACE_SEPARATOR
        || c == 0x85 || c == 0x2028 || c == 0x2029;
}

} // namespace

namespace Text {

QString trimmed(const QString& text)
{
    if (text.isEmpty())
        return text;
    // Most texts have nothing to trim: both ends are then plain characters of the basic plane.
    const QChar first = text.front();
    const QChar last = text.back();
    if (!first.isSurrogate() && !last.isSurrogate() && !isTrimmable(first.unicode()) && !isTrimmable(last.unicode()))
        return text;
    const QStringView view = trimmedView(text);
    if (view.size() == text.size())
        return text;
    return view.toString();
}

QStringView trimmedView(QStringView view)
{
    // Walk in from both ends by code point; the middle is never read.
    qsizetype begin = 0;
    qsizetype end = view.size();
    while (begin < end) {
        const bool pair = begin + 1 < end && view[begin].isHighSurrogate() && view[begin + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(view[begin], view[begin + 1]) : view[begin].unicode();
        if (!isTrimmable(c))
            break;
        begin += pair ? 2 : 1;
    }
    while (end > begin) {
        const bool pair = end - 2 >= begin && view[end - 1].isLowSurrogate() && view[end - 2].isHighSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(view[end - 2], view[end - 1]) : view[end - 1].unicode();
        if (!isTrimmable(c))
            break;
        end -= pair ? 2 : 1;
    }
    return view.sliced(begin, end - begin);
}

QString lowercased(const QString& text)
{
    // ASCII lower-cases the same under every rule; only its capitals change.
    const auto nonAscii = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x80; });
    if (nonAscii == text.cend()) {
        if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'A' && c <= u'Z'; }))
            return text;
        QString lower = text;
        for (QChar& c : lower)
            if (c >= u'A' && c <= u'Z')
                c = QChar(c.unicode() + (u'a' - u'A'));
        return lower;
    }
    // Root-locale full lower-casing, written straight into the result.
    QString lower(text.size(), Qt::Uninitialized);
    const auto toLower = [&] {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = u_strToLower(reinterpret_cast<UChar*>(lower.data()), int32_t(lower.size()),
            reinterpret_cast<const UChar*>(text.constData()), int32_t(text.size()), "", &status);
        return std::pair { length, status };
    };
    auto [length, status] = toLower();
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        lower.resize(length);
        std::tie(length, status) = toLower();
    }
    if (U_FAILURE(status)) {
        icu::UnicodeString s = IcuText::toIcu(text);
        s.toLower(icu::Locale::getRoot());
        return IcuText::fromIcu(s);
    }
    lower.resize(length);
    return lower;
}

QString foldingDiacritics(const QString& text)
{
    // ASCII has nothing to fold.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return text;
    // Decompose, drop the nonspacing marks in one pass, compose again: linear in the text (a
    // transliterator's Remove moves the rest of the text for every mark it drops).
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return text;
    const icu::UnicodeString decomposed = nfd->normalize(IcuText::toIcu(text), status);
    if (U_FAILURE(status))
        return text;
    const UChar* units = decomposed.getBuffer();
    const int32_t length = decomposed.length();
    icu::UnicodeString bare;
    UChar* out = bare.getBuffer(length);
    if (!out)
        return text;
    int32_t kept = 0;
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        U16_NEXT(units, i, length, c);
        if (u_charType(c) == U_NON_SPACING_MARK)
            continue;
        for (int32_t unit = start; unit < i; ++unit)
            out[kept++] = units[unit];
    }
    bare.releaseBuffer(kept);
    return IcuText::fromIcu(nfc->normalize(bare, status));
}

QString foldingCaseAndDiacritics(const QString& text)
{
    return lowercased(foldingDiacritics(text));
}

QString nameKey(const QString& name)
{
    return trimmed(foldingCaseAndDiacritics(normalized(name)));
}

bool containsIgnoringCaseAndAccents(const QString& text, const QString& needle, const char* localeName)
{
    if (needle.isEmpty() || text.isEmpty())
        return false;
    UErrorCode status = U_ZERO_ERROR;
    icu::StringSearch search(IcuText::toIcu(needle), IcuText::toIcu(text), icu::Locale(localeName), nullptr, status);
    if (U_FAILURE(status))
        return foldingCaseAndDiacritics(text).contains(foldingCaseAndDiacritics(needle));
    search.getCollator()->setStrength(icu::Collator::PRIMARY);
    search.reset();
    return search.first(status) != USEARCH_DONE && U_SUCCESS(status);
}

QString normalized(const QString& text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return text;
    // Texts already in form C (nearly all) come back without a copy.
    const icu::UnicodeString view(false, reinterpret_cast<const UChar*>(text.constData()), int32_t(text.size()));
    if (nfc->isNormalized(view, status) && U_SUCCESS(status))
        return text;
    status = U_ZERO_ERROR;
    const icu::UnicodeString out = nfc->normalize(view, status);
    return U_FAILURE(status) ? text : IcuText::fromIcu(out);
}

bool canonicallyEqual(const QString& a, const QString& b)
{
    return a == b || normalized(a) == normalized(b);
}

bool containsAny(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        if (text.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

QStringList words(const QString& text)
{
    QStringList out;
    qsizetype start = -1;
    for (qsizetype i = 0; i < text.size();) {
        const QChar unit = text[i];
        const bool pair = unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (unit.isSurrogate() && !pair) {
            // Text that is no valid UTF-16 is the regular expression's to split, as it always was.
            static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"), QRegularExpression::UseUnicodePropertiesOption);
            return text.split(separators, Qt::SkipEmptyParts);
        }
        const char32_t c = pair ? QChar::surrogateToUcs4(unit, text[i + 1]) : unit.unicode();
        if (QChar::isLetter(c) || QChar::isNumber(c)) {
            if (start < 0)
                start = i;
        } else if (start >= 0) {
            out.append(text.mid(start, i - start));
            start = -1;
        }
        i += pair ? 2 : 1;
    }
    if (start >= 0)
        out.append(text.mid(start));
    return out;
}

QString storedNameKey(const QString& name)
{
    return lowercased(trimmed(name));
}

qsizetype indexOfAny(QStringView text, qsizetype from, char16_t a, char16_t b, char16_t c)
{
    const qsizetype size = text.size();
    const auto* data = reinterpret_cast<const char16_t*>(text.data());
    qsizetype i = std::max<qsizetype>(from, 0);
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi16(short(a));
    const __m128i second = _mm_set1_epi16(short(b));
    const __m128i third = _mm_set1_epi16(short(c));
    for (; i + 8 <= size; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i found
            = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(units, first), _mm_cmpeq_epi16(units, second)), _mm_cmpeq_epi16(units, third));
        if (const int mask = _mm_movemask_epi8(found); mask != 0)
            return i + qsizetype(std::countr_zero(unsigned(mask)) / 2);
    }
#endif
    for (; i < size; ++i)
        if (data[i] == a || data[i] == b || data[i] == c)
            return i;
    return size;
}

int characterCount(const QString& text)
{
    // In ASCII only a CR before a LF joins another character.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80 && c != u'\r'; }))
        return int(text.size());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString withoutLineBreaks(const QString& text)
{
    // Every control character and line or paragraph separator lies in the basic plane, so
    // code units can be tested one by one; an unchanged text is handed back without a copy.
    const auto breaking = [](QChar c) {
        const auto category = c.category();
        return category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph;
    };
    if (std::none_of(text.cbegin(), text.cend(), breaking))
        return text;
    QString line = text;
    for (QChar& c : line)
        if (breaking(c))
            c = QLatin1Char(' ');
    return line;
}

QString singleLine(const QString& text, int maxCharacters)
{
    return prefixCharacters(withoutLineBreaks(text), maxCharacters);
}

QString prefixCharacters(const QString& text, int count)
{
    if (count <= 0)
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    while (finder.toNextBoundary() >= 0) {
        if (++seen == count)
            return text.left(finder.position());
    }
    return text;
}

QString uuidString(const QUuid& uuid)
{
    QString text(36, Qt::Uninitialized);
    writeUuid(uuid, text.data());
    return text;
}

namespace {

// "00", "01", ... "FF".
constexpr std::array<std::array<char, 2>, 256> hexPairs = [] {
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<std::array<char, 2>, 256> out {};
    for (int b = 0; b < 256; ++b)
        out[size_t(b)] = { digits[b >> 4], digits[b & 0xF] };
    return out;
}();

template<class Char>
void writeUuidAs(const QUuid& uuid, Char* out)
{
    const quint8 bytes[16] = { quint8(uuid.data1 >> 24), quint8(uuid.data1 >> 16), quint8(uuid.data1 >> 8), quint8(uuid.data1),
        quint8(uuid.data2 >> 8), quint8(uuid.data2), quint8(uuid.data3 >> 8), quint8(uuid.data3), uuid.data4[0], uuid.data4[1],
        uuid.data4[2], uuid.data4[3], uuid.data4[4], uuid.data4[5], uuid.data4[6], uuid.data4[7] };
    // Where each byte's two digits go.
    static constexpr int at[16] = { 0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34 };
    for (int i = 0; i < 16; ++i) {
        out[at[i]] = Char(hexPairs[bytes[i]][0]);
        out[at[i] + 1] = Char(hexPairs[bytes[i]][1]);
    }
    out[8] = out[13] = out[18] = out[23] = Char('-');
}

} // namespace

void writeUuid(const QUuid& uuid, QChar* out) { writeUuidAs(uuid, out); }

#if defined(__SSE2__)
void writeUuid(const QUuid& uuid, char* out)
{
    alignas(16) uchar bytes[16];
    qToBigEndian(uuid.data1, bytes);
    qToBigEndian(uuid.data2, bytes + 4);
    qToBigEndian(uuid.data3, bytes + 6);
    std::memcpy(bytes + 8, uuid.data4, 8);
    // Sixteen bytes' digits, the high one of each first, as '0'-'9' and 'A'-'F'.
    const __m128i value = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i high = _mm_and_si128(_mm_srli_epi16(value, 4), nibble);
    const __m128i low = _mm_and_si128(value, nibble);
    const auto digits = [](__m128i n) {
        const __m128i letter = _mm_cmpgt_epi8(n, _mm_set1_epi8(9));
        return _mm_add_epi8(_mm_add_epi8(n, _mm_set1_epi8('0')), _mm_and_si128(letter, _mm_set1_epi8('A' - '0' - 10)));
    };
    alignas(16) char text[32];
    _mm_store_si128(reinterpret_cast<__m128i*>(text), digits(_mm_unpacklo_epi8(high, low)));
    _mm_store_si128(reinterpret_cast<__m128i*>(text + 16), digits(_mm_unpackhi_epi8(high, low)));
    std::memcpy(out, text, 8);
    std::memcpy(out + 9, text + 8, 4);
    std::memcpy(out + 14, text + 12, 4);
    std::memcpy(out + 19, text + 16, 4);
    std::memcpy(out + 24, text + 20, 12);
    out[8] = out[13] = out[18] = out[23] = '-';
}
#else
void writeUuid(const QUuid& uuid, char* out) { writeUuidAs(uuid, out); }
#endif

QString newUuidString()
{
    return uuidString(QUuid::createUuid());
}

namespace {

QRandomGenerator64& idGenerator()
{
    thread_local QRandomGenerator64 generator = [] {
        std::array<quint32, 16> seed;
        QRandomGenerator::system()->fillRange(seed.data(), seed.size());
        return QRandomGenerator64(seed.data(), qsizetype(seed.size()));
    }();
    return generator;
}

// Version 7 ids of one thread, each after the last: the milliseconds, then 74 bits that
// start random in each millisecond and grow by a random step (1 to 2^32) within it. A run
// of them that fills its bits moves on to the next millisecond.
class TimeOrderedIds {
public:
    QUuid next(qint64 now)
    {
        QRandomGenerator64& random = idGenerator();
        if (now > m_millis) {
            m_millis = now;
            restart(random);
        } else {
            // The clock went back or stands: the ids still follow the last one.
            m_low += (random.generate64() & 0xFFFFFFFFull) + 1;
            if (m_low >> 62) {
                m_low &= lowMask;
                if (++m_high >> 12) {
                    ++m_millis;
                    restart(random);
                }
            }
        }
        const auto millis = quint64(m_millis) & ((quint64(1) << 48) - 1);
        return QUuid(uint(millis >> 16), ushort(millis), ushort(0x7000 | m_high), uchar(0x80 | (m_low >> 56)), uchar(m_low >> 48),
            uchar(m_low >> 40), uchar(m_low >> 32), uchar(m_low >> 24), uchar(m_low >> 16), uchar(m_low >> 8), uchar(m_low));
    }

private:
    static constexpr quint64 lowMask = (quint64(1) << 62) - 1;
    void restart(QRandomGenerator64& random)
    {
        const quint64 bits = random.generate64();
        // The highest of the 74 bits starts clear: the steps of a long run stay in one millisecond.
        m_high = quint16((bits >> 53) & 0x7FF);
        m_low = random.generate64() & lowMask;
    }
    qint64 m_millis = -1;
    quint16 m_high = 0;
    quint64 m_low = 0;
};

TimeOrderedIds& timeOrderedIds()
{
    thread_local TimeOrderedIds ids;
    return ids;
}

} // namespace

QUuid newUuid()
{
    QRandomGenerator64& generator = idGenerator();
    const quint64 high = generator.generate64();
    const quint64 low = generator.generate64();
    return QUuid(uint(high >> 32), ushort(high >> 16), ushort((high & 0x0FFF) | 0x4000), uchar(((low >> 56) & 0x3F) | 0x80),
        uchar(low >> 48), uchar(low >> 40), uchar(low >> 32), uchar(low >> 24), uchar(low >> 16), uchar(low >> 8), uchar(low));
}

QUuid newTimeOrderedUuid()
{
    return timeOrderedIds().next(QDateTime::currentMSecsSinceEpoch());
}

std::vector<QUuid> newTimeOrderedUuids(size_t count)
{
    std::vector<QUuid> ids;
    ids.reserve(count);
    TimeOrderedIds& made = timeOrderedIds();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (size_t i = 0; i < count; ++i)
        ids.push_back(made.next(now));
    return ids;
}

std::optional<QUuid> parseUuid(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() != 36)
        return std::nullopt;
    const QUuid uuid = QUuid::fromString(t);
    if (uuid.isNull() && t != QStringLiteral("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return uuid;
}

namespace {

// The value of each byte as a hex digit, -1 for any other byte.
constexpr auto hexDigits = [] {
    std::array<qint8, 256> table {};
    for (int c = 0; c < 256; ++c)
        table[size_t(c)] = qint8(c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1);
    return table;
}();

} // namespace

int hexDigitValue(char c)
{
    return hexDigits[static_cast<unsigned char>(c)];
}

#if defined(__SSE2__)
namespace {

// Sixteen hex digits as their values, one a byte; sets the top bit of a byte of `invalid` for
// each byte that is no digit. As signed bytes, a byte from 0x80 on lies in neither range.
Q_ALWAYS_INLINE __m128i hexValues(__m128i bytes, __m128i& invalid)
{
    const __m128i digit = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const __m128i letter = _mm_sub_epi8(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
    const __m128i isDigit = _mm_and_si128(_mm_cmpgt_epi8(digit, _mm_set1_epi8(-1)), _mm_cmplt_epi8(digit, _mm_set1_epi8(10)));
    const __m128i isLetter = _mm_and_si128(_mm_cmpgt_epi8(letter, _mm_set1_epi8(-1)), _mm_cmplt_epi8(letter, _mm_set1_epi8(6)));
    invalid = _mm_or_si128(invalid, _mm_andnot_si128(_mm_or_si128(isDigit, isLetter), _mm_set1_epi8(-1)));
    return _mm_or_si128(_mm_and_si128(isDigit, digit), _mm_and_si128(isLetter, _mm_add_epi8(letter, _mm_set1_epi8(10))));
}

// Two digits' values a byte each, the first in the lower byte of each 16-bit lane, as one byte
// in the lane's lower byte.
Q_ALWAYS_INLINE __m128i pairValues(__m128i values)
{
    return _mm_and_si128(_mm_or_si128(_mm_slli_epi16(values, 4), _mm_srli_epi16(values, 8)), _mm_set1_epi16(0x00FF));
}

} // namespace
#else
namespace {

constexpr quint64 eachByte(quint8 b)
{
    return 0x0101010101010101ull * b;
}

// The top bit of each byte of `x` that lies strictly between m and n and has its own top bit
// clear (m <= 127, n <= 128). No byte carries into the next.
constexpr quint64 bytesBetween(quint64 x, quint8 m, quint8 n)
{
    const quint64 low = x & eachByte(0x7F);
    return (eachByte(quint8(127 + n)) - low) & ~x & (low + eachByte(quint8(127 - m))) & eachByte(0x80);
}

// Eight hex digits, the first in the lowest byte of `x`, as four bytes, the first in the lowest
// byte of the result. Sets the top bit of a byte of `invalid` for each byte that is no digit.
Q_ALWAYS_INLINE quint32 hexBytes(quint64 x, quint64& invalid)
{
    const quint64 digits = bytesBetween(x, '0' - 1, '9' + 1);
    const quint64 letters = bytesBetween(x | eachByte(0x20), 'a' - 1, 'f' + 1);
    invalid |= ~(digits | letters) & eachByte(0x80);
    // '0'-'9' end in their values, 'A'-'F' and 'a'-'f' in their values less 9.
    quint64 values = (x & eachByte(0x0F)) + (letters >> 7) * 9;
    values = ((values << 4) | (values >> 8)) & 0x00FF00FF00FF00FFull;
    values = (values | (values >> 8)) & 0x0000FFFF0000FFFFull;
    return quint32(values | (values >> 16));
}

// Two runs of four digits, at `first` and `second`.
Q_ALWAYS_INLINE quint32 hexBytes(const char* first, const char* second, quint64& invalid)
{
    return hexBytes(quint64(qFromLittleEndian<quint32>(first)) | quint64(qFromLittleEndian<quint32>(second)) << 32, invalid);
}

} // namespace
#endif

bool parseHyphenatedUuid(QByteArrayView text, QUuid& out)
{
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return false;
    const char* p = text.data();
#if defined(__SSE2__)
    // The 32 digits side by side, then sixteen at a time.
    alignas(16) char digits[32];
    std::memcpy(digits, p, 8);
    std::memcpy(digits + 8, p + 9, 4);
    std::memcpy(digits + 12, p + 14, 4);
    std::memcpy(digits + 16, p + 19, 4);
    std::memcpy(digits + 20, p + 24, 12);
    __m128i invalid = _mm_setzero_si128();
    const __m128i first = hexValues(_mm_load_si128(reinterpret_cast<const __m128i*>(digits)), invalid);
    const __m128i second = hexValues(_mm_load_si128(reinterpret_cast<const __m128i*>(digits + 16)), invalid);
    if (_mm_movemask_epi8(invalid) != 0)
        return false;
    alignas(16) uchar bytes[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(bytes), _mm_packus_epi16(pairValues(first), pairValues(second)));
    out.data1 = qFromBigEndian<quint32>(bytes);
    out.data2 = qFromBigEndian<quint16>(bytes + 4);
    out.data3 = qFromBigEndian<quint16>(bytes + 6);
    std::memcpy(out.data4, bytes + 8, 8);
    return true;
#else
    // Eight digits at a time, every byte checked without a branch per digit.
    quint64 invalid = 0;
    const quint32 words[4] = { hexBytes(p, p + 4, invalid), hexBytes(p + 9, p + 14, invalid), hexBytes(p + 19, p + 24, invalid),
        hexBytes(p + 28, p + 32, invalid) };
    if (invalid)
        return false;
    // Each word holds four of the identifier's bytes, the first in its lowest byte.
    out.data1 = qbswap(words[0]);
    out.data2 = qbswap(quint16(words[1]));
    out.data3 = qbswap(quint16(words[1] >> 16));
    qToLittleEndian(words[2], out.data4);
    qToLittleEndian(words[3], out.data4 + 4);
    return true;
#endif
}

QString shortestDouble(double value)
{
    QString text;
    appendShortestDouble(text, value);
    return text;
}

void appendShortestDouble(QString& text, double value)
{
    if (std::isnan(value)) {
        text += QLatin1String("nan");
        return;
    }
    if (std::isinf(value)) {
        text += value > 0 ? QLatin1String("inf") : QLatin1String("-inf");
        return;
    }
    char buffer[64];
    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0.0 || (magnitude >= 1e-4 && magnitude < 9007199254740992.0);
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
        plain ? std::chars_format::fixed : std::chars_format::scientific);
    const QLatin1StringView digits(buffer, result.ptr - buffer);
    text += digits;
    if (plain && !digits.contains(QLatin1Char('.')))
        text += QLatin1String(".0");
}

} // namespace Text

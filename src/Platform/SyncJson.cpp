/*
 * Reads and writes JSON on two routes: a Reader that pulls values straight from the input bytes,
 * and writers that print either a Json tree or a stream of members. A Reader works with one moving
 * position: the scan functions check the grammar and step over text, while the typed functions on
 * top convert it and throw a DecodeError where it does not fit. Errors start without a path, and
 * callers add keys and indexes as the exception passes them. The input must outlive its Reader,
 * since texts without escapes are views into it. The tree writers refuse non-finite numbers before
 * they print anything.
 */
#include "Platform/SyncJson.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Platform/CivilDate.h"
#include "Platform/Text.h"

namespace SyncJson {

namespace {

using Kind = DecodeError::Kind;

// Wording for mismatch(), which puts it after "but found"; true and false share one name because a
// caller asks for a boolean, not for one of them.
const char* tokenName(Reader::Token token)
{
    switch (token) {
    case Reader::Token::Object: return "an object";
    case Reader::Token::Array: return "an array";
    case Reader::Token::String: return "a string";
    case Reader::Token::Number: return "a number";
    case Reader::Token::True:
    case Reader::Token::False: return "a boolean";
    case Reader::Token::Null: return "null";
    }
    return "nothing";
}

// How many bytes from `p` a string holds as they are: printable ASCII other than the quote
// and the backslash. Sixteen at a time while that many are left.
std::size_t plainStringRun(const char* p, const char* end)
{
    // Stops at the first byte that needs a decision; it judges nothing itself, so the callers must
    // look at the byte at the returned offset, or see that the end is reached.
    const char* const start = p;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i space = _mm_set1_epi8(0x20);
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // As signed bytes, those below 0x20 and those from 0x80 on are both less than 0x20.
        const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
            _mm_cmplt_epi8(bytes, space));
        // Bit i of the mask stands for byte i, so the number of trailing zero bits is the index of
        // the first special byte: with a quote as the sixth byte the mask ends in 100000 and the
        // count is 5.
        const int mask = _mm_movemask_epi8(special);
        if (mask != 0)
            return std::size_t(p - start) + std::size_t(std::countr_zero(unsigned(mask)));
        p += 16;
    }
#endif
    // Takes the last bytes, fewer than sixteen where the vector loop ran, or the whole text where
    // it is not compiled in. Both loops must stop at the same bytes, or texts would read
    // differently by length.
    while (p < end) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\')
            break;
        ++p;
    }
    return std::size_t(p - start);
}

// Writes one code point in the shortest UTF-8 form. U+20AC, for example, falls in the three-byte
// case and gives E2 82 AC. It does not reject surrogates, so the caller has to join or refuse them
// first, as scanString does.
void appendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

// Length of the well-formed UTF-8 sequence starting at `p` (a byte >= 0x80), or 0.
int utf8SequenceLength(const unsigned char* p, const unsigned char* end)
{
    const unsigned char c = p[0];
    int length = 0;
    // The usual range of a second byte. Some lead bytes narrow it below, and only the second byte
    // is ever affected; later ones are checked against 80 to BF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only start an overlong form of an ASCII character.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // encode a surrogate (U+D800 to U+DFFF).
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        // After F0 a second byte below 90 would be overlong; after F4 one above 8F would go past
        // U+10FFFF.
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the continuation bytes are read: a sequence cut off by the end of the input
    // counts as ill-formed.
    if (end - p < length)
        return 0;
    if (p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    return length;
}

// Bounds on the Date scale: days since 1970 times 86400 give Unix seconds, and unixOffset moves
// them to the reference date. The end is the first instant of the year after latestYear, so the
// whole of latestYear is inside.
const double earliestSeconds = double(CivilDate::daysFrom(earliestYear, 1, 1)) * 86400.0 - Date::unixOffset;
const double endSeconds = double(CivilDate::daysFrom(latestYear + 1, 1, 1)) * 86400.0 - Date::unixOffset;

} // namespace

// Half-open range: the first instant of earliestYear passes, the instant at endSeconds does not.
// NaN fails both comparisons and so is not plausible either.
bool isPlausibleDate(Date date)
{
    const double s = date.timeIntervalSinceReferenceDate();
    return s >= earliestSeconds && s < endSeconds;
}

// The base class is built before the members, so the message is composed from path and detail
// while they are still whole; only then are they moved. An empty path, meaning the root, shows as
// "(document)" in the message but stays empty in m_path.
EncodeError::EncodeError(QString path, QString detail)
    : std::runtime_error((QStringLiteral("invalidValue at ") + (path.isEmpty() ? QStringLiteral("(document)") : path)
          + QStringLiteral(": ") + detail)
              .toStdString())
    , m_path(std::move(path))
    , m_detail(std::move(detail))
{
}

QString EncodeError::message() const { return QString::fromStdString(what()); }

std::optional<QUuid> parseStrictUuidUtf8(std::string_view text)
{
    QUuid out;
    if (!Text::parseHyphenatedUuid(QByteArrayView(text.data(), qsizetype(text.size())), out))
        return std::nullopt;
    return out;
}

// Goes through the same parser as the UTF-8 variant, after making sure that one character is one
// byte.
std::optional<QUuid> parseStrictUuid(const QString& text)
{
    if (text.size() != 36)
        return std::nullopt;
    const QByteArray latin = text.toLatin1();
    // Looks at the original text because toLatin1() replaces characters it cannot represent; the
    // converted bytes alone would not show what stood there.
    for (const QChar c : text)
        if (c.unicode() > 0x7F)
            return std::nullopt;
    return parseStrictUuidUtf8(std::string_view(latin.constData(), std::size_t(latin.size())));
}

// QUuid prints lower-case hex, hence the toUpper(). PrettyWriter::value(const QUuid&) has to give
// the same text.
QString uuidText(const QUuid& uuid) { return uuid.toString(QUuid::WithoutBraces).toUpper(); }

// Strict on purpose of form: no fractional seconds, no lower-case z and no missing zone.
// "2024-03-01T10:00:00.5Z" fails because what follows the seconds is then ".5Z", which is neither
// Z nor an offset.
std::optional<Date> parseIso8601(const QString& text)
{
    // YYYY-MM-DDTHH:MM:SS, then Z or an offset (+HH:MM, +HHMM); one line break may end it.
    QStringView s(text);
    if (s.endsWith(u'\n'))
        s.chop(1);
    // Reads `count` ASCII digits from `at` in the whole text, not in `zone`. It does not check the
    // length, so callers must know that the positions exist.
    const auto number = [&s](qsizetype at, qsizetype count, int& out) {
        out = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            const char16_t c = s[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            out = out * 10 + int(c - u'0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test has to stay first: it guards each index after it. Twenty is the shortest
    // form, nineteen characters up to the seconds plus a Z.
    if (s.size() < 20 || s[4] != u'-' || s[7] != u'-' || s[10] != u'T' || s[13] != u':' || s[16] != u':' || !number(0, 4, year)
        || !number(5, 2, month) || !number(8, 2, day) || !number(11, 2, hour) || !number(14, 2, minute) || !number(17, 2, second))
        return std::nullopt;
    const QStringView zone = s.sliced(19);
    int offset = 0;
    if (zone != u"Z") {
        // With a colon the zone has six characters and its minutes start at 23 of the whole text;
        // without one it has five and they start at 22.
        const bool colon = zone.size() == 6 && zone[3] == u':';
        int oh = 0, om = 0;
        if ((!colon && zone.size() != 5) || (zone[0] != u'+' && zone[0] != u'-') || !number(20, 2, oh) || !number(colon ? 23 : 22, 2, om))
            return std::nullopt;
        if (oh > 23 || om > 59)
            return std::nullopt;
        // The offset is how far local time is ahead of UTC, so it is subtracted below:
        // 10:00:00-05:30 gives -19800 seconds and ends up as 15:30:00 UTC.
        offset = (oh * 3600 + om * 60) * (zone[0] == u'-' ? -1 : 1);
    }
    // The month is checked before monthLength() is asked about it. 2023-02-29 is refused here, and
    // so is a leap second written as :60.
    if (month < 1 || month > 12 || day < 1 || day > CivilDate::monthLength(year, month) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const double unix = double(CivilDate::daysFrom(year, month, day)) * 86400.0 + hour * 3600 + minute * 60 + second - offset;
    return Date::fromTimeIntervalSince1970(unix);
}

QString iso8601Text(Date date)
{
    // Rounds down rather than towards zero, so a fraction is dropped in the same direction on both
    // sides of 1970.
    const double unix = std::floor(date.timeIntervalSince1970());
    const qint64 secs = qint64(unix);
    qint64 days = secs / 86400;
    qint64 rem = secs % 86400;
    // Division of a negative number truncates towards zero, so the remainder is brought back into
    // the day. One second before 1970 gives days 0 and rem -1, which become day -1 and 86399, that
    // is 23:59:59.
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    int64_t y = 0;
    int m = 0;
    int d = 0;
    CivilDate::fromDays(days, y, m, d);
    // The fixed layout below has room for exactly four year digits; other years take the slower
    // formatted route, which can grow.
    if (y < 0 || y > 9999)
        return QString::asprintf("%04lld-%02d-%02dT%02lld:%02lld:%02lldZ", static_cast<long long>(y), m, d,
            static_cast<long long>(rem / 3600), static_cast<long long>(rem / 60 % 60), static_cast<long long>(rem % 60));
    // "YYYY-MM-DDTHH:MM:SSZ", written digit by digit: this runs once per imported row.
    QString text(20, Qt::Uninitialized);
    QChar* out = text.data();
    // Fills the field from its last digit backwards, so short values get leading zeros: put(7, 2)
    // writes "07". Then `out` moves past the field, and the calls below must therefore follow the
    // order of the text.
    const auto put = [&out](int64_t value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            out[i] = QChar(u'0' + char16_t(value % 10));
        out += width;
    };
    const auto mark = [&out](char16_t c) { *out++ = QChar(c); };
    put(y, 4);
    mark(u'-');
    put(m, 2);
    mark(u'-');
    put(d, 2);
    mark(u'T');
    put(rem / 3600, 2);
    mark(u':');
    put(rem / 60 % 60, 2);
    mark(u':');
    put(rem % 60, 2);
    mark(u'Z');
    return text;
}

// Walks the tree before it is printed, because the library's dump() would write NaN and infinities
// as null without an error. The path names the offending value: an infinity as second element of b
// within a is reported at "a.b[1]". Integers need no check.
void requireFinite(const Json& document, const QString& path)
{
    if (document.is_number_float()) {
        if (!std::isfinite(document.get<double>()))
            throw EncodeError(path, QStringLiteral("a number that is not finite cannot be written"));
        return;
    }
    if (document.is_object()) {
        for (auto it = document.begin(); it != document.end(); ++it)
            requireFinite(it.value(), path.isEmpty() ? QString::fromStdString(it.key()) : path + QLatin1Char('.') + QString::fromStdString(it.key()));
        return;
    }
    if (document.is_array()) {
        qsizetype i = 0;
        for (const Json& element : document)
            requireFinite(element, path + QLatin1Char('[') + QString::number(i++) + QLatin1Char(']'));
    }
}

// One line without spaces. The finiteness check must come before dump(), which would not report
// such a number.
QByteArray compact(const Json& document)
{
    requireFinite(document);
    return QByteArray::fromStdString(document.dump());
}

namespace {

// Prints one value whose own line is indented by `indent` levels; members go one level deeper and
// the closing bracket returns to `indent`. It does not write its own leading indentation, since
// the value follows a key or a line break made by the caller. Numbers must already be known to be
// finite.
void writeShortest(const Json& value, int indent, std::string& out)
{
    const auto newLine = [&out](int level) {
        out += '\n';
        out.append(std::size_t(level) * 2, ' ');
    };
    if (value.is_object()) {
        if (value.empty()) {
            out += "{}";
            return;
        }
        // Sorts members by the bytes of their keys, whatever order the tree keeps. Only pointers
        // to the values are held, so no subtree is copied.
        std::map<std::string, const Json*> byKey;
        for (auto it = value.begin(); it != value.end(); ++it)
            byKey.emplace(it.key(), &it.value());
        out += '{';
        bool first = true;
        for (const auto& [key, member] : byKey) {
            if (!first)
                out += ',';
            first = false;
            newLine(indent + 1);
            // Dumping the key as a JSON text gives it its quotes and escapes.
            out += Json(key).dump();
            out += ": ";
            writeShortest(*member, indent + 1, out);
        }
        newLine(indent);
        out += '}';
    } else if (value.is_array()) {
        if (value.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        bool first = true;
        for (const Json& element : value) {
            if (!first)
                out += ',';
            first = false;
            newLine(indent + 1);
            writeShortest(element, indent + 1, out);
        }
        newLine(indent);
        out += ']';
    } else if (value.is_number_float()) {
        // Only floating-point numbers need their own form; integers, texts, booleans and null
        // print as the library does it.
        out += Text::shortestDouble(value.get<double>()).toStdString();
    } else {
        out += value.dump();
    }
}

} // namespace

// Same layout for the same content, whatever order the members were set in. The check runs first,
// as writeShortest() relies on it.
QByteArray prettySortedShortest(const Json& document)
{
    requireFinite(document);
    std::string out;
    writeShortest(document, 0, out);
    return QByteArray::fromStdString(out);
}

// --- PrettyWriter ---

PrettyWriter::PrettyWriter(Sink sink, std::size_t pieceBytes)
    : m_sink(std::move(sink))
    , m_pieceBytes(pieceBytes)
{
    // Reserves beyond one piece so that the buffer can run somewhat past pieceBytes without being
    // moved.
    m_out.reserve(pieceBytes + 4096);
}

// Needs an open object, since it reads the last entry of m_objectHasMember.
void PrettyWriter::beginMember(const char* key)
{
    // The opening brace is written together with the first member, not when the object starts. An
    // object that gets no member has therefore had no brace written here.
    if (m_objectHasMember.back()) {
        m_out += ',';
    } else {
        m_out += '{';
        m_objectHasMember.back() = true;
    }
    newLine(m_depth);
    string(key);
    m_out += ": ";
    // The frame lets notFinite() say where the writer stands, so it has to be in place before the
    // value is written.
    m_frames.push_back({ key, 0 });
}

void PrettyWriter::newLine(int depth)
{
    m_out += '\n';
    m_out.append(std::size_t(depth) * 2, ' ');
}

// As the tree's writer escapes a text: the quote, the backslash and the control characters,
// those with a short form by it, the others as \u00XX; every other byte as it is.
void PrettyWriter::string(std::string_view utf8)
{
    static constexpr char hex[] = "0123456789abcdef";
    m_out += '"';
    const char* p = utf8.data();
    const char* const end = p + utf8.size();
    // Each round copies a whole run of plain bytes and then deals with the single byte that ended
    // it.
    while (p < end) {
        const std::size_t plain = plainStringRun(p, end);
        m_out.append(p, plain);
        p += plain;
        if (p == end)
            break;
        const unsigned char c = static_cast<unsigned char>(*p++);
        switch (c) {
        case '"': m_out += "\\\""; break;
        case '\\': m_out += "\\\\"; break;
        case '\b': m_out += "\\b"; break;
        case '\t': m_out += "\\t"; break;
        case '\n': m_out += "\\n"; break;
        case '\f': m_out += "\\f"; break;
        case '\r': m_out += "\\r"; break;
        default:
            if (c < 0x20) {
                const char escaped[] = { '\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF] };
                m_out.append(escaped, sizeof escaped);
            } else {
                // Bytes from 0x80 on pass through one by one; the text is taken as valid UTF-8 and
                // not checked here.
                m_out += char(c);
            }
        }
    }
    m_out += '"';
}

void PrettyWriter::value(const QString& v)
{
    const QByteArray utf8 = v.toUtf8();
    string(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

void PrettyWriter::value(double v)
{
    // Has to come first: the conversion below works only on finite numbers.
    if (!std::isfinite(v))
        notFinite();
    char buffer[64];
    // The library's own conversion, the one behind dump(), so a streamed number looks as it would
    // in a dumped tree; a whole number keeps its point, as in 5.0. It writes no terminating zero,
    // hence the length taken from `end`.
    const char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, v);
    m_out.append(buffer, std::size_t(end - buffer));
}

void PrettyWriter::value(int v) { value(qint64(v)); }

void PrettyWriter::value(qint64 v)
{
    // The longest qint64 has 20 characters with its sign, so the conversion cannot run out of room
    // and its error code need not be looked at.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    m_out.append(buffer, std::size_t(result.ptr - buffer));
}

void PrettyWriter::value(bool v) { m_out += v ? "true" : "false"; }

void PrettyWriter::value(const QUuid& v)
{
    // Upper-case hex in groups 8-4-4-4-12, as uuidText writes it.
    char text[36];
    // Works on bytes rather than through uuidText(), which would make QStrings and convert them to
    // UTF-8 again. Without braces the text is 36 bytes long, as the loop assumes.
    const QByteArray lower = v.toByteArray(QUuid::WithoutBraces);
    for (int i = 0; i < 36; ++i) {
        const char c = lower[i];
        text[i] = c >= 'a' && c <= 'f' ? char(c - 'a' + 'A') : c;
    }
    string(std::string_view(text, sizeof text));
}

// Passes on what has gathered and starts the buffer anew. An empty buffer is not passed on, so the
// sink does not see empty pieces from here.
void PrettyWriter::handOn()
{
    if (m_out.empty())
        return;
    m_sink(m_out);
    m_out.clear();
}

// Builds the path from the open frames: one with a key adds a name, one without adds its index, as
// in "items[3].amount". Form and message match those of requireFinite(), so both routes report the
// fault alike.
void PrettyWriter::notFinite() const
{
    QString path;
    for (const Frame& f : m_frames) {
        if (f.key)
            path += (path.isEmpty() ? QString() : QStringLiteral(".")) + QString::fromLatin1(f.key);
        else
            path += QLatin1Char('[') + QString::number(f.index) + QLatin1Char(']');
    }
    throw EncodeError(path, QStringLiteral("a number that is not finite cannot be written"));
}

// --- Reader ---

Reader::Reader(const char* begin, const char* end)
    : m_begin(begin)
    , m_p(begin)
    , m_end(end)
{
    // A byte-order mark may lead the document.
    if (m_end - m_p >= 3 && std::memcmp(m_p, "\xEF\xBB\xBF", 3) == 0)
        m_p += 3;
}

// Does not return. Callers depend on that: many test for the end of the input, call this and read
// the next byte straight after.
void Reader::syntaxError(const char* what)
{
    throw DecodeError::syntax(
        QStringLiteral("the data is not valid JSON (%1 at byte %2)").arg(QLatin1String(what)).arg(offset()));
}

// Looks at the value without consuming it, so the reading position still points at the value when
// the offset is recorded. Null gets a kind of its own, which tells a missing value from one of the
// wrong type. The path is left empty for the callers to fill in.
void Reader::mismatch(const char* expected)
{
    const Token found = peek();
    if (found == Token::Null)
        throw DecodeError(Kind::ValueNotFound, QString(), QStringLiteral("expected %1 but found null").arg(QLatin1String(expected)));
    throw DecodeError(Kind::TypeMismatch, QString(),
        QStringLiteral("expected %1 but found %2").arg(QLatin1String(expected), QLatin1String(tokenName(found))));
}

void Reader::skipSpaceRun()
{
    while (m_p < m_end) {
        const char c = *m_p;
        if (c == ' ') {
            // Indentation: a run of spaces, eight at a time.
            if constexpr (std::endian::native == std::endian::little) {
                if (m_end - m_p >= 8) {
                    std::uint64_t word = 0;
                    std::memcpy(&word, m_p, sizeof word);
                    // Turns each space into a zero byte, so the lowest non-zero byte is the first
                    // that is not a space. With three spaces before a quote, byte 3 becomes 0x02,
                    // the count of zero bits is 25 and 25 / 8 moves on by 3. This holds only with
                    // the lowest byte first in memory, hence the test for little-endian. The byte
                    // at m_p is a space, so each round makes progress.
                    word ^= 0x2020202020202020u;
                    m_p += word == 0 ? 8 : std::countr_zero(word) / 8;
                    continue;
                }
            }
            ++m_p;
        } else if (c == '\n' || c == '\r' || c == '\t') {
            ++m_p;
        } else {
            return;
        }
    }
}

// Maps the first byte of a value to its token; other bytes, closing brackets and commas among
// them, map to noToken. A match says only how the value starts: the scan functions still have to
// check the rest.
const std::array<std::uint8_t, 256> Reader::tokenStarts = [] {
    std::array<std::uint8_t, 256> table {};
    table.fill(noToken);
    table[std::size_t('{')] = std::uint8_t(Token::Object);
    table[std::size_t('[')] = std::uint8_t(Token::Array);
    table[std::size_t('"')] = std::uint8_t(Token::String);
    table[std::size_t('t')] = std::uint8_t(Token::True);
    table[std::size_t('f')] = std::uint8_t(Token::False);
    table[std::size_t('n')] = std::uint8_t(Token::Null);
    table[std::size_t('-')] = std::uint8_t(Token::Number);
    for (char c = '0'; c <= '9'; ++c)
        table[std::size_t(c)] = std::uint8_t(Token::Number);
    return table;
}();

// Tells a document that stops too early from one with a wrong byte; the end must be tested first.
void Reader::noTokenHere()
{
    if (m_p == m_end)
        syntaxError("unexpected end of input");
    syntaxError("unexpected character");
}

template<std::size_t N>
void Reader::scanLiteral(const char (&word)[N])
{
    // The array includes the terminating zero, so "null" has N = 5 and four bytes are compared.
    // What follows is not examined: in "nullx" the x is left for the next separator check or
    // finish() to refuse.
    constexpr std::size_t n = N - 1;
    if (std::size_t(m_end - m_p) < n || std::memcmp(m_p, word, n) != 0)
        syntaxError("invalid literal");
    m_p += n;
}

// On false the value is still unread, so the caller can go on to read it in the expected type.
bool Reader::takeNullAfterSpace()
{
    if (peek() != Token::Null)
        return false;
    scanLiteral("null");
    return true;
}

void Reader::beginObject()
{
    if (peek() != Token::Object)
        mismatch("an object");
    ++m_p;
}

// Shared by objects and arrays. `first` belongs to the caller's loop, must start as true and is
// cleared here, so that a comma is demanded before each item but the first. At the closing bracket
// it steps over it and returns false.
bool Reader::nextItem(bool& first, char close, const char* notSeparated)
{
    skipSpace();
    if (m_p == m_end)
        syntaxError("unexpected end of input");
    if (*m_p == close) {
        ++m_p;
        return false;
    }
    if (!first) {
        if (*m_p != ',')
            syntaxError(notSeparated);
        ++m_p;
    }
    first = false;
    return true;
}

// Steps to the next member and leaves the position at its value, which the caller must read or
// skip before calling again. A comma before the closing brace, as in {"a":1,}, fails because a
// name has to follow it.
bool Reader::nextMember(bool& first, std::string_view& key, std::string_view expected)
{
    if (!nextItem(first, '}', "expected ',' or '}'"))
        return false;
    skipSpace();
    if (m_p == m_end || *m_p != '"')
        syntaxError("expected a member name");
    const std::size_t n = expected.size();
    // Shortcut for members that come in the expected order: comparing the bytes and the closing
    // quote saves the scan. The length test makes m_p[n + 1] readable. `expected` must be plain
    // text with nothing to escape, as these bytes are not checked further. A mismatch costs
    // nothing but the comparison.
    if (n > 0 && std::size_t(m_end - m_p) > n + 1 && m_p[n + 1] == '"' && std::memcmp(m_p + 1, expected.data(), n) == 0) {
        key = expected;
        m_p += n + 2;
    } else {
        // This view may point into m_scratch, so the key has to be used before another string is
        // scanned.
        key = scanString();
    }
    skipSpace();
    if (m_p == m_end || *m_p != ':')
        syntaxError("expected ':'");
    ++m_p;
    // Pretty-printed documents put one space before each value.
    if (m_p != m_end && *m_p == ' ')
        ++m_p;
    return true;
}

void Reader::beginArray(const char* expected)
{
    if (peek() != Token::Array)
        mismatch(expected);
    ++m_p;
}

bool Reader::nextElement(bool& first)
{
    return nextItem(first, ']', "expected ',' or ']'");
}

// Returns a view of the input if the text has no escape, otherwise of m_scratch. The second kind
// lasts only until the next string with an escape, so callers use or copy the text at once.
std::string_view Reader::scanString()
{
    // At the opening quote.
    ++m_p;
    const char* start = m_p;
    // Plain texts (no escapes) are handed out in place.
    for (;;) {
        m_p += plainStringRun(m_p, m_end);
        if (m_p == m_end)
            syntaxError("unterminated string");
        const unsigned char c = static_cast<unsigned char>(*m_p);
        if (c == '"') {
            std::string_view out(start, std::size_t(m_p - start));
            ++m_p;
            return out;
        }
        if (c == '\\')
            break;
        if (c < 0x20)
            syntaxError("control character in a string");
        // Other bytes were handled above, so this one is 0x80 or higher and starts a multi-byte
        // character, which is checked and kept in place.
        const int n = utf8SequenceLength(reinterpret_cast<const unsigned char*>(m_p), reinterpret_cast<const unsigned char*>(m_end));
        if (n == 0)
            syntaxError("ill-formed UTF-8 in a string");
        m_p += n;
    }
    // The first backslash ends the in-place reading: the text so far, already checked, is copied,
    // and the loop below goes on from the backslash, adding decoded pieces.
    m_scratch.assign(start, std::size_t(m_p - start));
    while (m_p < m_end) {
        const char* const run = m_p;
        m_p += plainStringRun(m_p, m_end);
        m_scratch.append(run, std::size_t(m_p - run));
        if (m_p == m_end)
            break;
        const unsigned char c = static_cast<unsigned char>(*m_p);
        if (c == '"') {
            ++m_p;
            return m_scratch;
        }
        if (c < 0x20)
            syntaxError("control character in a string");
        if (c >= 0x80) {
            const int n = utf8SequenceLength(reinterpret_cast<const unsigned char*>(m_p), reinterpret_cast<const unsigned char*>(m_end));
            if (n == 0)
                syntaxError("ill-formed UTF-8 in a string");
            m_scratch.append(m_p, std::size_t(n));
            m_p += n;
            continue;
        }
        // A backslash.
        if (m_end - m_p < 2)
            syntaxError("unterminated string");
        const char e = m_p[1];
        // Steps past the backslash and its letter first, so that hex4 finds its digits at m_p.
        m_p += 2;
        switch (e) {
        case '"': m_scratch.push_back('"'); break;
        case '\\': m_scratch.push_back('\\'); break;
        case '/': m_scratch.push_back('/'); break;
        case 'b': m_scratch.push_back('\b'); break;
        case 'f': m_scratch.push_back('\f'); break;
        case 'n': m_scratch.push_back('\n'); break;
        case 'r': m_scratch.push_back('\r'); break;
        case 't': m_scratch.push_back('\t'); break;
        case 'u': {
            auto hex4 = [this]() -> std::uint32_t {
                if (m_end - m_p < 4)
                    syntaxError("short \\u escape");
                std::uint32_t v = 0;
                for (int i = 0; i < 4; ++i) {
                    const int h = Text::hexDigitValue(m_p[i]);
                    if (h < 0)
                        syntaxError("bad \\u escape");
                    v = v << 4 | std::uint32_t(h);
                }
                m_p += 4;
                return v;
            };
            std::uint32_t cp = hex4();
            // Surrogates are valid only as a high one directly followed by an escaped low one.
            // Either alone is refused, since it has no UTF-8 form.
            if (cp >= 0xDC00 && cp <= 0xDFFF)
                syntaxError("lone low surrogate");
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u')
                    syntaxError("lone high surrogate");
                m_p += 2;
                const std::uint32_t low = hex4();
                if (low < 0xDC00 || low > 0xDFFF)
                    syntaxError("lone high surrogate");
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            }
            appendUtf8(m_scratch, cp);
            break;
        }
        default: syntaxError("bad escape");
        }
    }
    syntaxError("unterminated string");
}

// Steps over one number by the JSON grammar and returns its text without converting it.
// `isInteger` describes the spelling, not the value: 1.0 and 1e2 both clear it.
std::string_view Reader::scanNumber(bool& isInteger)
{
    const char* start = m_p;
    isInteger = true;
    auto digit = [this] { return m_p < m_end && *m_p >= '0' && *m_p <= '9'; };
    if (m_p < m_end && *m_p == '-')
        ++m_p;
    if (!digit())
        syntaxError("bad number");
    // A leading zero stands alone. Of "012" only the 0 is taken, and the 1 then fails as a missing
    // separator.
    if (*m_p == '0') {
        ++m_p;
    } else {
        while (digit())
            ++m_p;
    }
    if (m_p < m_end && *m_p == '.') {
        isInteger = false;
        ++m_p;
        if (!digit())
            syntaxError("bad number");
        while (digit())
            ++m_p;
    }
    if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
        isInteger = false;
        ++m_p;
        if (m_p < m_end && (*m_p == '+' || *m_p == '-'))
            ++m_p;
        if (!digit())
            syntaxError("bad number");
        while (digit())
            ++m_p;
    }
    return std::string_view(start, std::size_t(m_p - start));
}

// For callers that want the digits as written; the view points into the input and is not affected
// by later scans.
std::string_view Reader::numberLiteral(bool& isInteger)
{
    if (peek() != Token::Number)
        mismatch("a number");
    return scanNumber(isInteger);
}

std::string_view Reader::utf8String()
{
    if (peek() != Token::String)
        mismatch("a string");
    return scanString();
}

// The view may lie in m_scratch, so m_texts gets it before anything else is scanned.
QString Reader::string()
{
    const std::string_view text = utf8String();
    return m_texts.text(text.data(), qsizetype(text.size()));
}

namespace {

// 10^0 to 10^22: each exact in a double.
constexpr double exactPowersOfTen[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };

} // namespace

// Amounts and dates are written as plain decimals: a sign, digits, maybe a point and more
// digits, no exponent. When all the digits make an integer of at most 2^53 and at most 22
// follow the point, the value is that integer divided by a power of ten, both exact in a
// double, and the one division rounds as reading the decimal does: the same double as
// from_chars, bit for bit. Anything else is left to the full reading.
bool Reader::plainDecimal(double& out)
{
    // Works on a copy of the position and moves m_p only on success, so after false the full
    // reading starts at the same byte. For -12.50 the digits are 1250 with two after the point,
    // and 1250 / 100 negated gives -12.5.
    const char* p = m_p;
    const bool negative = p < m_end && *p == '-';
    if (negative)
        ++p;
    const auto digitAt = [this](const char* q) { return q < m_end && static_cast<unsigned char>(*q - '0') < 10; };
    if (!digitAt(p))
        return false;
    // With very long numbers this wraps around, which is defined for an unsigned type; the digit
    // count below then throws the result away.
    std::uint64_t digits = 0;
    int count = 0;
    if (*p == '0') {
        ++p;
    } else {
        do {
            digits = digits * 10 + std::uint64_t(*p - '0');
            ++p;
            ++count;
        } while (digitAt(p));
    }
    int fraction = 0;
    if (p < m_end && *p == '.') {
        ++p;
        // A point without digits is not valid, but the error is left to scanNumber(), which meets
        // it again.
        if (!digitAt(p))
            return false;
        do {
            digits = digits * 10 + std::uint64_t(*p - '0');
            ++p;
            ++fraction;
        } while (digitAt(p));
    }
    // Nineteen digits cannot wrap around.
    if (count + fraction > 19 || fraction > 22 || digits > (std::uint64_t(1) << 53))
        return false;
    // An exponent would change the value, so the digits gathered so far are of no use on their
    // own.
    if (p < m_end && (*p == 'e' || *p == 'E'))
        return false;
    double value = double(digits);
    if (fraction > 0)
        value /= exactPowersOfTen[fraction];
    // The sign is put on last, which also keeps it for a negative zero.
    out = negative ? -value : value;
    m_p = p;
    return true;
}

double Reader::number()
{
    if (peek() != Token::Number)
        mismatch("a number");
    double value = 0;
    if (plainDecimal(value))
        return value;
    bool isInteger = false;
    const std::string_view text = scanNumber(isInteger);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports both directions with this one code and leaves `value` alone: 1e-400
    // becomes 0 here, 1e400 is an error.
    if (result.ec == std::errc::result_out_of_range) {
        // Too small to tell from zero reads as zero (a negative exponent); too large has no value.
        const std::size_t e = text.find_first_of("eE");
        if (e == std::string_view::npos || e + 1 >= text.size() || text[e + 1] != '-')
            throw DecodeError(Kind::DataCorrupted, QString(), QStringLiteral("the number is too large"));
        value = 0;
    } else if (result.ec != std::errc() || !std::isfinite(value)) {
        throw DecodeError(Kind::DataCorrupted, QString(), QStringLiteral("the number is too large"));
    }
    return value;
}

int Reader::integer()
{
    if (peek() != Token::Number)
        mismatch("an integer");
    const char* start = m_p;
    bool isInteger = false;
    const std::string_view text = scanNumber(isInteger);
    const QString tooLarge = QStringLiteral("the number does not fit an integer");
    // Spelled as an integer, the text is read exactly. The wider type lets a value such as
    // 3000000000 be recognised as too big for an int instead of being cut down.
    if (isInteger) {
        long long value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec != std::errc() || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            throw DecodeError(Kind::DataCorrupted, QString(), tooLarge);
        return int(value);
    }
    // Goes back to read the same text as a double: 5.0 and 1e3 are accepted as 5 and 1000, while
    // 1.5 is refused.
    m_p = start;
    const double d = number();
    if (std::trunc(d) != d)
        throw DecodeError(Kind::DataCorrupted, QString(), QStringLiteral("expected an integer but found a fractional number"));
    // Must precede the conversion, which is undefined for a double outside the range of int. Both
    // limits are exact in a double.
    if (d < double(std::numeric_limits<int>::min()) || d > double(std::numeric_limits<int>::max()))
        throw DecodeError(Kind::DataCorrupted, QString(), tooLarge);
    return int(d);
}

bool Reader::boolean()
{
    switch (peek()) {
    case Token::True: scanLiteral("true"); return true;
    case Token::False: scanLiteral("false"); return false;
    // mismatch() throws, which is why no return follows the switch.
    default: mismatch("a boolean");
    }
}

QUuid Reader::uuid()
{
    // Mostly a plain text of 36 bytes: once they parse, none of them can end or escape it.
    skipSpace();
    // 36 characters and two quotes make 38 bytes. If the quick parse fails nothing has been
    // consumed, and the general route below handles a text with escapes or reports the error.
    if (m_end - m_p >= 38 && m_p[0] == '"' && m_p[37] == '"') {
        QUuid out;
        if (Text::parseHyphenatedUuid(QByteArrayView(m_p + 1, 36), out)) {
            m_p += 38;
            return out;
        }
    }
    const auto id = parseStrictUuidUtf8(utf8String());
    if (!id)
        throw DecodeError(Kind::DataCorrupted, QString(), QStringLiteral("not a valid identifier text"));
    return *id;
}

Date Reader::date(DateForm form)
{
    Date date;
    if (form == DateForm::Seconds) {
        // number() would make this check as well, but its message would ask for a number rather
        // than a date.
        if (peek() != Token::Number)
            mismatch("a date as seconds since 2001");
        date = Date(number());
    } else {
        const auto parsed = parseIso8601(string());
        if (!parsed)
            throw DecodeError(Kind::DataCorrupted, QString(), QStringLiteral("the date text is not in ISO 8601 internet form"));
        date = *parsed;
    }
    // Applies to both forms: a text can be well formed and a number finite and still lie outside
    // the accepted years.
    if (!isPlausibleDate(date))
        throw DecodeError(Kind::DataCorrupted, QString(),
            QStringLiteral("the date is outside the years %1 to %2").arg(earliestYear).arg(latestYear));
    return date;
}

QStringList Reader::stringList()
{
    beginArray("an array of strings");
    QStringList out;
    bool first = true;
    qsizetype index = 0;
    while (nextElement(first)) {
        try {
            out.append(string());
        } catch (DecodeError& e) {
            // Puts the index in front of the error's path, then rethrows the same object; outer
            // callers add their own keys in turn, so the path grows from the inside outwards.
            e.prependIndex(index);
            throw;
        }
        ++index;
    }
    return out;
}

// Steps over one value of any kind, yet checks its syntax in full, strings and numbers included.
// readDocument() relies on this to find broken JSON.
void Reader::skipValue()
{
    // Iterative, so that deep nesting cannot exhaust the stack.
    std::string open;
    bool first = true;
    for (;;) {
        if (!open.empty()) {
            skipSpace();
            if (m_p == m_end)
                syntaxError("unexpected end of input");
            const char close = open.back() == '{' ? '}' : ']';
            if (*m_p == close) {
                ++m_p;
                open.pop_back();
                // A single flag serves all levels. The container just closed was itself an item of
                // the one around it, so a comma is needed there next.
                first = false;
                if (open.empty())
                    return;
                continue;
            }
            if (!first) {
                if (*m_p != ',')
                    syntaxError("expected ','");
                ++m_p;
            }
            first = false;
            if (open.back() == '{') {
                skipSpace();
                if (m_p == m_end || *m_p != '"')
                    syntaxError("expected a member name");
                scanString();
                skipSpace();
                if (m_p == m_end || *m_p != ':')
                    syntaxError("expected ':'");
                ++m_p;
            }
        }
        bool isInteger = false;
        switch (peek()) {
        case Token::Object:
        case Token::Array:
            open.push_back(*m_p);
            ++m_p;
            // The container just opened has no items yet, so it may close at once or start without
            // a comma.
            first = true;
            continue;
        case Token::String: scanString(); break;
        case Token::Number: scanNumber(isInteger); break;
        case Token::True: scanLiteral("true"); break;
        case Token::False: scanLiteral("false"); break;
        case Token::Null: scanLiteral("null"); break;
        }
        // A plain value outside any container is the whole value to skip.
        if (open.empty())
            return;
    }
}

void Reader::finish()
{
    skipSpace();
    if (m_p != m_end)
        syntaxError("unexpected data after the document");
}

// Runs `read` over the document and gives its errors a position. `read` must consume the one
// top-level value completely, as finish() accepts nothing but white space after it.
void readDocument(const QByteArray& bytes, const std::function<void(Reader&)>& read)
{
    if (bytes.size() > maxDocumentBytes)
        throw DecodeError(Kind::DataCorrupted, QString(),
            QStringLiteral("the document is larger than %1 MiB and is not read").arg(maxDocumentBytes / (1024 * 1024)));
    Reader in(bytes);
    try {
        read(in);
        in.finish();
    } catch (DecodeError& e) {
        // The reader still stands where the reading failed. The position is recorded here, and
        // readEitherDateForm() compares such positions.
        e.setOffset(in.offset());
        if (e.isSyntax())
            throw;
        // Bytes that are not JSON further on are reported as such, whatever came before.
        try {
            // A second pass from the start, without regard to types. If it throws a syntax error,
            // that one leaves the function in place of the first; if it ends normally, the first
            // error is rethrown below.
            Reader whole(bytes);
            whole.skipValue();
            whole.finish();
        } catch (const std::bad_alloc&) {
            throw DecodeError::outOfMemory();
        }
        throw;
    } catch (const std::bad_alloc&) {
        throw DecodeError::outOfMemory();
    }
}

// Tries the document with dates as seconds, then as texts. `attempt` may run twice, so it must
// start afresh each time and cope with what a failed run left behind.
void readEitherDateForm(const std::function<void(DateForm)>& attempt)
{
    try {
        attempt(DateForm::Seconds);
    } catch (const DecodeError& seconds) {
        // Broken syntax does not depend on the date form, and without a position the two failures
        // could not be compared.
        if (seconds.isSyntax() || seconds.offset() < 0)
            throw;
        try {
            attempt(DateForm::Iso8601);
        } catch (const DecodeError& iso) {
            // The reading that got further met the document's real fault.
            if (iso.offset() > seconds.offset())
                throw;
            // A plain `throw;` here would rethrow the second error, so the first is named. It also
            // wins when both readings stopped at the same byte.
            throw seconds;
        }
    }
}

// Prints the value back to text and reads that, so a date in a tree obeys the same rules as one in
// a stream. `text` has to stay alive as long as the reader that points into it.
Date readDate(const Json& value, const QString& path, DateForm form)
{
    const std::string text = value.dump();
    Reader in(text.data(), text.data() + text.size());
    try {
        return in.date(form);
    } catch (DecodeError& e) {
        e.prependKey(path.toStdString());
        throw;
    }
}

// --- ObjectWriter ---

void ObjectWriter::set(const char* key, const QString& value) { m_object[key] = value.toStdString(); }
// A number that is not finite is accepted here; it is refused when compact() or
// prettySortedShortest() prints the tree.
void ObjectWriter::set(const char* key, double value) { m_object[key] = value; }
void ObjectWriter::set(const char* key, int value) { m_object[key] = value; }
void ObjectWriter::set(const char* key, qint64 value) { m_object[key] = value; }
void ObjectWriter::set(const char* key, bool value) { m_object[key] = value; }
void ObjectWriter::set(const char* key, const QUuid& value) { m_object[key] = uuidText(value).toStdString(); }
// Written as seconds from the reference date, the form that DateForm::Seconds reads back.
void ObjectWriter::set(const char* key, Date value) { m_object[key] = value.timeIntervalSinceReferenceDate(); }
void ObjectWriter::set(const char* key, Json value) { m_object[key] = std::move(value); }

void ObjectWriter::set(const char* key, const QStringList& value)
{
    // Made an array explicitly so that an empty list is written as [] and not as null.
    Json array = Json::array();
    for (const QString& s : value)
        array.push_back(s.toStdString());
    m_object[key] = std::move(array);
}

} // namespace SyncJson

#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "Platform/Date.h"
#include "Platform/DecodingError.h"
#include "Platform/Json.h"
#include "Platform/MemoryAdvice.h"
#include "Platform/TextIntern.h"

// JSON form shared by the watch snapshot, the backup file and the watch commands:
// upper-case UUID texts, dates as seconds since 2001 (doubles), strict typed reading with
// the key path of the first bad value, and the compact and pretty sorted-key writers.
//
// Each record lists its members once (`fields()`, built with `field<&R::member>("key")`);
// writing and reading both walk that list. Reading streams over the bytes and builds the
// records as it goes: no document tree, and a path is put together only for a bad value.
// Documents a language model wrote are read by the same reader under lenient rules
// (SyncJsonLenient.h).
namespace SyncJson {

using Json = OrderedJson;
using DecodeError = DecodingError;

// How a reader takes dates: JSON numbers (seconds since 2001), or ISO 8601 internet
// date-times ("2024-03-01T10:00:00Z", "2024-03-01T10:00:00+01:00", no fractions).
enum class DateForm { Seconds, Iso8601 };

// Dates read from outside must fall in the plausible years (UTC, see DecodingError.h).
constexpr int earliestYear = earliestPlausibleYear;
constexpr int latestYear = latestPlausibleYear;
bool isPlausibleDate(Date date);

// A value that cannot be written (a NaN or infinite number).
class EncodeError : public std::runtime_error {
public:
    EncodeError(QString path, QString detail);
    const QString& path() const { return m_path; }
    QString message() const;

private:
    QString m_path;
    QString m_detail;
};

// Strict identifier text: 36 characters, hex groups 8-4-4-4-12 joined by hyphens, any case.
std::optional<QUuid> parseStrictUuid(const QString& text);
std::optional<QUuid> parseStrictUuidUtf8(std::string_view text);
// Upper-case identifier text.
QString uuidText(const QUuid& uuid);

// ISO 8601 internet date-time to a date; empty for anything else (fractions included).
std::optional<Date> parseIso8601(const QString& text);
// The same form in UTC ("2024-03-01T10:00:00Z"), whole seconds.
QString iso8601Text(Date date);

// Compact bytes: no whitespace, keys in the order written. EncodeError on a non-finite number.
QByteArray compact(const Json& document);
// Pretty-printed bytes with the keys of every object in ascending order (the layout the
// backup file has, see PrettyWriter), no final line feed, and every fractional number as Text::shortestDouble
// writes it ("150.0", "1250.5"), so equal values always give equal bytes.
QByteArray prettySortedShortest(const Json& document);
// Throws EncodeError for the first NaN or infinite number in the document.
void requireFinite(const Json& document, const QString& path = {});

// A pull reader over one JSON text. Syntax errors are DataCorrupted with an empty path;
// a value of the wrong type is a DecodeError whose path the callers complete as the error
// travels out (see DecodeError::prependKey).
class Reader {
public:
    enum class Token { Object, Array, String, Number, True, False, Null };

    Reader(const char* begin, const char* end);
    explicit Reader(const QByteArray& bytes) : Reader(bytes.constData(), bytes.constData() + bytes.size()) {}

    Token peek()
    {
        skipSpace();
        if (m_p != m_end) {
            const std::uint8_t token = tokenStarts[static_cast<unsigned char>(*m_p)];
            if (token != noToken)
                return Token(token);
        }
        noTokenHere();
    }
    // Takes the next member's name after a value inside an object when the bytes ahead are
    // exactly `header`: the bytes that introduced an earlier member (white space, the comma,
    // the quoted name, the colon and the one space nextMember takes after it). Such bytes read
    // the same wherever they stand. Nothing is read when they differ.
    bool takeMemberHeader(const char* header, std::size_t size)
    {
        if (std::size_t(m_end - m_p) < size || size == 0 || !sameBytes(m_p, header, size))
            return false;
        m_p += size;
        if (header[size - 1] == ':' && m_p != m_end && *m_p == ' ')
            ++m_p;
        return true;
    }
    const char* position() const { return m_p; }
    // Consumes a null and says so; anything else is left in place.
    bool takeNull()
    {
        // Mostly at the first byte of a value that is not null.
        if (m_p != m_end && static_cast<unsigned char>(*m_p) > ' ' && *m_p != 'n')
            return false;
        return takeNullAfterSpace();
    }

    // `first` starts true for each object or array and is kept by the caller.
    void beginObject();
    bool nextMember(bool& first, std::string_view& key) { return nextMember(first, key, {}); }
    // The same, trying `expected` first: a member named that is taken without a scan. The
    // expected name must be plain ASCII (no quote, backslash or control character).
    bool nextMember(bool& first, std::string_view& key, std::string_view expected);
    void beginArray(const char* expected = "an array");
    bool nextElement(bool& first);

    QString string();
    // The text's UTF-8 bytes, valid until the next read.
    std::string_view utf8String();
    double number();
    int integer();
    bool boolean();
    QUuid uuid();
    Date date(DateForm form);
    QStringList stringList();
    void skipValue();
    // Only white space may follow the document.
    void finish();

    qsizetype offset() const { return qsizetype(m_p - m_begin); }
    // Bytes not read yet.
    qsizetype remaining() const { return qsizetype(m_end - m_p); }
    // Goes back (or on) to an offset handed out by offset(): lenient records look at their
    // members once to find them, then read the ones they take.
    void seek(qsizetype offset) { m_p = m_begin + offset; }
    // The number's literal text as written, for readers that interpret it themselves.
    std::string_view numberLiteral(bool& isInteger);
    [[noreturn]] void mismatch(const char* expected);
    [[noreturn]] void syntaxError(const char* what);

private:
    static bool sameBytes(const char* a, const char* b, std::size_t n)
    {
        if (n < 8) {
            for (std::size_t i = 0; i < n; ++i)
                if (a[i] != b[i])
                    return false;
            return true;
        }
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y)
                return false;
        }
        // The last eight, overlapping the words before.
        std::memcpy(&x, a + n - 8, 8);
        std::memcpy(&y, b + n - 8, 8);
        return x == y;
    }
    // Most calls stand on a token already: only a byte that may be white space goes further.
    void skipSpace()
    {
        if (m_p < m_end && static_cast<unsigned char>(*m_p) <= ' ')
            skipSpaceRun();
    }
    void skipSpaceRun();
    // Steps over the comma before the next member or element, or over the closing `close`
    // (false); `notSeparated` is the syntax error for anything else.
    bool nextItem(bool& first, char close, const char* notSeparated);
    // The token each byte starts, or noToken.
    static constexpr std::uint8_t noToken = 0xFF;
    static const std::array<std::uint8_t, 256> tokenStarts;
    [[noreturn]] void noTokenHere();
    bool takeNullAfterSpace();
    std::string_view scanString();
    std::string_view scanNumber(bool& isInteger);
    // A plain decimal of few digits, read where it stands (see the definition); false, and
    // nothing read, for any other number.
    bool plainDecimal(double& out);
    template<std::size_t N>
    void scanLiteral(const char (&word)[N]);

    const char* m_begin;
    const char* m_p;
    const char* m_end;
    std::string m_scratch;
    // Types, currencies and titles repeat from record to record.
    TextIntern m_texts;
};

// A record type: it lists its members with `fields()`.
template<class T>
concept Record = requires { T::fields(); };

template<class R>
Json writeRecord(const R& record);

class PrettyWriter;

// Builds one JSON object in declaration order; optional members are left out when empty.
class ObjectWriter {
public:
    void set(const char* key, const QString& value);
    void set(const char* key, double value);
    void set(const char* key, int value);
    void set(const char* key, qint64 value);
    void set(const char* key, bool value);
    void set(const char* key, const QUuid& value);
    void set(const char* key, Date value);
    void set(const char* key, const QStringList& value);
    void set(const char* key, Json value);
    template<class T>
    void set(const char* key, const QList<T>& items);
    template<Record T>
    void set(const char* key, const T& record)
    {
        m_object[key] = writeRecord(record);
    }
    template<class T>
    void set(const char* key, const std::optional<T>& value)
    {
        if (value)
            set(key, *value);
    }
    // Keeps a plain string literal from binding to the bool overload.
    void set(const char* key, const char* value) = delete;

    Json take() { return std::move(m_object); }

private:
    Json m_object = Json::object();
};

// Writes records as their tree (writeRecord) prints with two spaces a level and the keys of
// every object in ascending order, straight from the records: no tree, sorted copy or whole
// text in memory. The bytes
// go to the sink in pieces of about `pieceBytes`. EncodeError on a NaN or infinite number,
// with its path; what was handed to the sink by then is no document.
class PrettyWriter {
public:
    using Sink = std::function<void(std::string_view)>;
    explicit PrettyWriter(Sink sink, std::size_t pieceBytes = std::size_t(1) << 20);

    // The whole document with its final line feed; everything is handed to the sink.
    template<Record R>
    void document(const R& record)
    {
        value(record);
        m_out += '\n';
        handOn();
    }

    template<class T>
    void member(const char* key, const T& v)
    {
        beginMember(key);
        value(v);
        m_frames.pop_back();
    }
    template<class T>
    void member(const char* key, const std::optional<T>& v)
    {
        if (v)
            member(key, *v);
    }

private:
    // Where the writer stands, for the path of a value that cannot be written.
    struct Frame {
        const char* key;
        qsizetype index;
    };

    void value(const QString& v);
    void value(double v);
    void value(int v);
    void value(qint64 v);
    void value(bool v);
    void value(const QUuid& v);
    void value(Date v) { value(v.timeIntervalSinceReferenceDate()); }
    void value(const QStringList& v) { list(v); }
    template<class T>
    void value(const QList<T>& items)
    {
        list(items);
    }
    template<Record R>
    void value(const R& record);
    template<class L>
    void list(const L& items);

    void beginMember(const char* key);
    void newLine(int depth);
    void string(std::string_view utf8);
    void handOnWhenFull()
    {
        if (m_out.size() >= m_pieceBytes)
            handOn();
    }
    void handOn();
    [[noreturn]] void notFinite() const;

    Sink m_sink;
    std::size_t m_pieceBytes;
    std::string m_out;
    int m_depth = 0;
    // Per open object: whether it has a member yet.
    std::vector<bool> m_objectHasMember;
    std::vector<Frame> m_frames;
};

// One member of a record: its key, whether it must be present and non-null, and how it is
// written, read and emptied (an optional member the document leaves out reads as empty).
template<class R>
struct Field {
    const char* key;
    std::size_t keyLength;
    bool required;
    void (*write)(const R&, const char*, ObjectWriter&);
    void (*print)(const R&, const char*, PrettyWriter&);
    void (*read)(R&, Reader&, DateForm);
    void (*clear)(R&);
};

template<class T>
struct IsOptional : std::false_type {};
template<class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template<class R>
R readRecord(Reader& in, DateForm dates);
template<class R>
void readRecordInto(R& record, Reader& in, DateForm dates);
template<class R, class Claim>
void readRecordInto(R& record, Reader& in, DateForm dates, Claim&& claim);
template<class R>
Json writeRecord(const R& record);

// Refuses a null where a value is required.
inline void requireNotNull(Reader& in)
{
    if (in.takeNull())
        throw DecodeError(DecodeError::Kind::ValueNotFound, QString(), QStringLiteral("the required value is null"));
}

// A list that has this many records is probably a long one: it is given room for the rest.
constexpr qsizetype planListAfter = 1024;

// Gives a long list room for as many more records as the bytes left would hold at the size
// of those read so far (and an eighth more, at most twice the bytes left), in large pages: a
// list of many records then neither grows step by step nor takes a page fault per 4 KiB.
// Room left unused is never touched. A list that outgrows the guess grows as usual, and a
// guess the memory cannot meet is dropped.
template<class L>
void planList(L& list, qsizetype bytesRead, qsizetype bytesLeft)
{
    constexpr qsizetype elementBytes = qsizetype(sizeof(typename L::value_type));
    constexpr qsizetype worthwhileBytes = qsizetype(8) << 20;
    if (list.isEmpty() || bytesRead <= 0 || bytesLeft <= 0)
        return;
    const double perRecord = double(bytesRead) / double(list.size());
    const double guess = std::min(double(bytesLeft) / perRecord * 1.125, 2.0 * double(bytesLeft) / double(elementBytes));
    const qsizetype more = qsizetype(guess) + 1;
    if (more * elementBytes < worthwhileBytes)
        return;
    // QList::reserve copies the records into a block it does not check: when the block
    // cannot be had, the copy writes through a null pointer. An empty list has nothing to
    // copy, so the room is taken by a new list (which stays without room when the memory is
    // not there) and the records are moved over only once it holds it.
    static_assert(std::is_nothrow_move_constructible_v<typename L::value_type>, "the records move into the new room without copies");
    L roomy;
    try {
        roomy.reserve(list.size() + more);
    } catch (const std::bad_alloc&) {
        return;
    }
    if (roomy.capacity() < list.size() + more)
        return;
    MemoryAdvice::preferLargePages(roomy.data(), roomy.capacity() * elementBytes);
    roomy.append(std::move(list));
    // `list` holds only moved-from records now; the swap hands it the roomy block.
    list.swap(roomy); // NOLINT(bugprone-use-after-move)
}

// Reads one value of type T at the reader's position.
template<class T>
T readValue(Reader& in, DateForm dates)
{
    if constexpr (std::is_same_v<T, QString>)
        return in.string();
    else if constexpr (std::is_same_v<T, double>)
        return in.number();
    else if constexpr (std::is_same_v<T, int>)
        return in.integer();
    else if constexpr (std::is_same_v<T, bool>)
        return in.boolean();
    else if constexpr (std::is_same_v<T, QUuid>)
        return in.uuid();
    else if constexpr (std::is_same_v<T, Date>)
        return in.date(dates);
    else if constexpr (std::is_same_v<T, QStringList>)
        return in.stringList();
    else if constexpr (IsOptional<T>::value) {
        if (in.takeNull())
            return std::nullopt;
        return readValue<typename T::value_type>(in, dates);
    } else if constexpr (Record<T>)
        return readRecord<T>(in, dates);
    else {
        in.beginArray();
        T out;
        bool first = true;
        qsizetype index = 0;
        const qsizetype start = in.offset();
        while (in.nextElement(first)) {
            try {
                // Read in place: a record is large. A long list is given room for the rest
                // (planList), so it seldom moves the records read so far.
                out.resize(out.size() + 1);
                readRecordInto(out.back(), in, dates);
            } catch (DecodeError& e) {
                e.prependIndex(index);
                throw;
            }
            if (++index == planListAfter)
                planList(out, in.offset() - start, in.remaining());
        }
        return out;
    }
}

namespace detail {
template<class C, class T>
C recordOf(T C::*);
template<class C, class T>
T memberOf(T C::*);
} // namespace detail

// The field for record member `M` under `key`; optional members may be absent or null.
template<auto M>
constexpr auto field(const char* key)
{
    using R = decltype(detail::recordOf(M));
    using T = decltype(detail::memberOf(M));
    constexpr bool required = !IsOptional<T>::value;
    return Field<R> {
        key,
        std::char_traits<char>::length(key),
        required,
        [](const R& r, const char* k, ObjectWriter& out) { out.set(k, r.*M); },
        [](const R& r, const char* k, PrettyWriter& out) { out.member(k, r.*M); },
        [](R& r, Reader& in, DateForm dates) {
            if constexpr (required)
                requireNotNull(in);
            r.*M = readValue<T>(in, dates);
        },
        [](R& r) { r.*M = T {}; },
    };
}

namespace detail {
// Finds a record's field by its key: 256 slots indexed by a hash of the key's length and its
// first, middle and last bytes, under a multiplier chosen so that no two keys of the record
// share a slot. A key is then compared with the one field of its slot only: when that is not
// it (or the slot is empty), the key is none of the record's.
struct KeyTable {
    static constexpr std::uint8_t empty = 0xFF;
    // Zero when no multiplier kept the keys apart: every key is then searched for.
    std::uint64_t multiplier = 0;
    std::array<std::uint8_t, 256> byHash {};
    // One bit per field, by index: all of them, and the required ones.
    std::uint64_t all = 0;
    std::uint64_t required = 0;
    // The field after each in ascending key order (see MemberOrder), the first at `start`.
    std::array<std::uint8_t, 65> sortedNext {};
    static constexpr std::size_t start = 64;
    // Every key is plain ASCII: keys can be expected (Reader::nextMember).
    bool plainKeys = true;
};

// What the objects read so far showed: the member that followed each, by field index (the
// first at KeyTable::start; KeyTable::empty for none), and the bytes that introduced each
// member after the first (pointing into the document). Records of one list mostly hold the
// same keys in the same order and layout: the next member is then known before it is read.
struct MemberOrder {
    explicit MemberOrder(const std::array<std::uint8_t, 65>& sorted) : next(sorted) {}
    std::array<std::uint8_t, 65> next;
    // Bit i: header[i] and headerSize[i] hold the bytes before field i's value.
    std::uint64_t hasHeader = 0;
    std::array<const char*, 64> header;
    std::array<std::uint32_t, 64> headerSize;
};

inline std::size_t keySlot(std::string_view key, std::uint64_t multiplier)
{
    const std::size_t n = key.size();
    std::uint64_t h = n;
    if (n > 0)
        h |= std::uint64_t(static_cast<unsigned char>(key[0])) << 8 | std::uint64_t(static_cast<unsigned char>(key[n / 2])) << 16
            | std::uint64_t(static_cast<unsigned char>(key[n - 1])) << 24;
    return std::size_t((h * multiplier) >> 56);
}

template<class R>
const KeyTable& keyTable()
{
    static const KeyTable table = [] {
        const std::span<const Field<R>> fields = R::fields();
        // A record's members are told apart by one bit each.
        Q_ASSERT(fields.size() <= KeyTable::start);
        KeyTable out;
        std::vector<std::uint8_t> order(fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            out.all |= std::uint64_t(1) << i;
            if (fields[i].required)
                out.required |= std::uint64_t(1) << i;
            order[i] = std::uint8_t(i);
            for (std::size_t c = 0; c < fields[i].keyLength; ++c) {
                const unsigned char b = static_cast<unsigned char>(fields[i].key[c]);
                if (b < 0x20 || b >= 0x80 || b == '"' || b == '\\')
                    out.plainKeys = false;
            }
        }
        std::stable_sort(order.begin(), order.end(), [&fields](std::uint8_t a, std::uint8_t b) {
            return std::string_view(fields[a].key, fields[a].keyLength) < std::string_view(fields[b].key, fields[b].keyLength);
        });
        out.sortedNext.fill(KeyTable::empty);
        std::uint8_t previous = std::uint8_t(KeyTable::start);
        for (const std::uint8_t i : order) {
            out.sortedNext[previous] = i;
            previous = i;
        }
        for (std::uint64_t multiplier = 0x9E3779B97F4A7C15u, tries = 0; tries < 4096; ++tries, multiplier += 0x6A09E667F3BCC908u) {
            out.byHash.fill(KeyTable::empty);
            bool apart = true;
            for (std::size_t i = 0; i < fields.size() && apart; ++i) {
                std::uint8_t& slot = out.byHash[keySlot(std::string_view(fields[i].key, fields[i].keyLength), multiplier | 1)];
                apart = slot == KeyTable::empty;
                slot = std::uint8_t(i);
            }
            if (apart) {
                out.multiplier = multiplier | 1;
                return out;
            }
        }
        out.byHash.fill(KeyTable::empty);
        return out;
    }();
    return table;
}

// The index of the field under `key`, or fields.size() for a key the record does not have.
template<class R>
std::size_t fieldIndex(const KeyTable& table, std::span<const Field<R>> fields, std::string_view key)
{
    const auto matches = [&](std::size_t i) {
        return fields[i].keyLength == key.size() && std::char_traits<char>::compare(fields[i].key, key.data(), key.size()) == 0;
    };
    if (table.multiplier != 0) {
        const std::uint8_t at = table.byHash[keySlot(key, table.multiplier)];
        return at != KeyTable::empty && matches(at) ? at : fields.size();
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (matches(i))
            return i;
    return fields.size();
}

// Reads one object's members into a record (see readRecordInto). Members the object leaves
// out are emptied, except those named in `cleared`, which the caller knows are empty already.
// Returns the members left out: they are empty now.
template<class R, class Claim>
std::uint64_t readMembers(R& record, Reader& in, DateForm dates, Claim&& claim, std::uint64_t cleared, MemberOrder& order)
{
    const std::span<const Field<R>> fields = R::fields();
    const KeyTable& table = keyTable<R>();
    std::uint64_t seen = 0;
    in.beginObject();
    bool first = true;
    std::string_view key;
    std::size_t previous = KeyTable::start;
    for (;;) {
        const std::uint8_t guess = table.plainKeys ? order.next[previous] : KeyTable::empty;
        const bool guessed = guess != KeyTable::empty;
        std::size_t found = fields.size();
        if (guessed && !first && (order.hasHeader >> guess & 1) != 0 && in.takeMemberHeader(order.header[guess], order.headerSize[guess])) {
            found = guess;
        } else {
            const bool wasFirst = first;
            const char* const from = in.position();
            const std::string_view expected = guessed ? std::string_view(fields[guess].key, fields[guess].keyLength) : std::string_view();
            if (!in.nextMember(first, key, expected))
                break;
            // A name taken as expected is the expected text itself.
            found = guessed && key.data() == expected.data() ? guess : fieldIndex(table, fields, key);
            if (found == fields.size()) {
                in.skipValue();
                continue;
            }
            if (!wasFirst) {
                order.header[found] = from;
                order.headerSize[found] = std::uint32_t(in.position() - from);
                order.hasHeader |= std::uint64_t(1) << found;
            }
        }
        order.next[previous] = std::uint8_t(found);
        previous = found;
        seen |= std::uint64_t(1) << found;
        try {
            if (!claim(fields[found], in))
                fields[found].read(record, in, dates);
        } catch (DecodeError& e) {
            e.prependKey(fields[found].key);
            throw;
        }
    }
    const std::uint64_t missing = table.all & ~seen;
    // The first required member in the record's order is told.
    if (const std::uint64_t absent = missing & table.required) {
        const Field<R>& f = fields[std::size_t(std::countr_zero(absent))];
        throw DecodeError(DecodeError::Kind::KeyNotFound, QString::fromLatin1(f.key), QStringLiteral("the required key is missing"));
    }
    for (std::uint64_t left = missing & ~cleared; left != 0; left &= left - 1)
        fields[std::size_t(std::countr_zero(left))].clear(record);
    return missing;
}
} // namespace detail

template<class R>
R readRecord(Reader& in, DateForm dates)
{
    R record;
    readRecordInto(record, in, dates);
    return record;
}

// Reads one object into a default-constructed record.
template<class R>
void readRecordInto(R& record, Reader& in, DateForm dates)
{
    readRecordInto(record, in, dates, [](const Field<R>&, Reader&) { return false; });
}

// Reads one object into a record; every member is assigned, so one record can be read into
// again and again. `claim(field, in)` may read a member's value itself and return true (a
// list handed on record by record, see readEach); the record keeps that member as it was.
template<class R, class Claim>
void readRecordInto(R& record, Reader& in, DateForm dates, Claim&& claim)
{
    detail::MemberOrder order(detail::keyTable<R>().sortedNext);
    detail::readMembers(record, in, dates, std::forward<Claim>(claim), 0, order);
}

// Reads a required array of records one by one into `scratch`, handing each to `each(scratch)`
// before the next is read: no list of them is kept. A member one record leaves out and the
// one before left out too is empty already and is not emptied again.
template<class T, class Each>
void readEach(Reader& in, DateForm dates, T& scratch, Each&& each)
{
    requireNotNull(in);
    in.beginArray();
    bool first = true;
    qsizetype index = 0;
    std::uint64_t cleared = 0;
    detail::MemberOrder order(detail::keyTable<T>().sortedNext);
    const auto keep = [](const Field<T>&, Reader&) { return false; };
    while (in.nextElement(first)) {
        try {
            cleared = detail::readMembers(scratch, in, dates, keep, cleared, order);
        } catch (DecodeError& e) {
            e.prependIndex(index);
            throw;
        }
        each(std::as_const(scratch));
        ++index;
    }
}

template<class R>
Json writeRecord(const R& record)
{
    ObjectWriter out;
    for (const Field<R>& f : R::fields())
        f.write(record, f.key, out);
    return out.take();
}

template<Record R>
void PrettyWriter::value(const R& record)
{
    const std::span<const Field<R>> fields = R::fields();
    const detail::KeyTable& table = detail::keyTable<R>();
    m_objectHasMember.push_back(false);
    ++m_depth;
    for (std::uint8_t i = table.sortedNext[detail::KeyTable::start]; i != detail::KeyTable::empty; i = table.sortedNext[i])
        fields[i].print(record, fields[i].key, *this);
    --m_depth;
    const bool any = m_objectHasMember.back();
    m_objectHasMember.pop_back();
    if (!any) {
        m_out += "{}";
        return;
    }
    newLine(m_depth);
    m_out += '}';
}

template<class L>
void PrettyWriter::list(const L& items)
{
    if (items.isEmpty()) {
        m_out += "[]";
        return;
    }
    m_out += '[';
    ++m_depth;
    m_frames.push_back({ nullptr, 0 });
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            m_out += ',';
        newLine(m_depth);
        m_frames.back().index = i;
        value(items[i]);
        handOnWhenFull();
    }
    m_frames.pop_back();
    --m_depth;
    newLine(m_depth);
    m_out += ']';
}

template<class T>
void ObjectWriter::set(const char* key, const QList<T>& items)
{
    Json array = Json::array();
    for (const T& item : items)
        array.push_back(writeRecord(item));
    m_object[key] = std::move(array);
}

// Reads a whole document as one record; DataCorrupted when the bytes are not one JSON value.
// A document above `maxDocumentBytes` is refused before it is read.
template<class R>
R decodeDocument(const QByteArray& bytes, DateForm dates);

// Largest document read: 1 GiB. A backup of a million movements is about 500 MiB and
// reading it holds the bytes and the records (about twice the bytes); a larger file is
// refused before it is read.
constexpr qint64 maxDocumentBytes = qint64(1024) * 1024 * 1024;

// Runs `read` over the bytes and completes its error: a syntax error anywhere in the bytes
// takes precedence over a bad value, the error knows how far the reader got, and running
// out of memory reads as an error instead of ending the process.
void readDocument(const QByteArray& bytes, const std::function<void(Reader&)>& read);

// Runs `attempt` with dates as numbers and, when that fails on a value (not on the syntax),
// once more with ISO 8601 dates. When both fail, the error is the one of the attempt that
// read further into the bytes.
void readEitherDateForm(const std::function<void(DateForm)>& attempt);

template<class R>
R decodeDocument(const QByteArray& bytes, DateForm dates)
{
    std::optional<R> out;
    readDocument(bytes, [&](Reader& in) { out.emplace(readRecord<R>(in, dates)); });
    return std::move(*out);
}

// One date value at `path` (tests and small readers).
Date readDate(const Json& value, const QString& path, DateForm form);

} // namespace SyncJson

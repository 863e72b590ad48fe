#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <nlohmann/json.hpp>

#include "Models/DecodingError.h"
#include "Platform/Date.h"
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

using Json = nlohmann::ordered_json;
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
// Pretty-printed bytes with the keys of every object in ascending order.
QByteArray prettySorted(const Json& document);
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
    // Consumes a null and says so; anything else is left in place.
    bool takeNull();

    // `first` starts true for each object or array and is kept by the caller.
    void beginObject();
    bool nextMember(bool& first, std::string_view& key);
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
    // Most calls stand on a token already: only a byte that may be white space goes further.
    void skipSpace()
    {
        if (m_p < m_end && static_cast<unsigned char>(*m_p) <= ' ')
            skipSpaceRun();
    }
    void skipSpaceRun();
    // The token each byte starts, or noToken.
    static constexpr std::uint8_t noToken = 0xFF;
    static const std::array<std::uint8_t, 256> tokenStarts;
    [[noreturn]] void noTokenHere();
    std::string_view scanString();
    std::string_view scanNumber(bool& isInteger);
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

// One member of a record: its key, whether it must be present and non-null, and how it is
// written, read and emptied (an optional member the document leaves out reads as empty).
template<class R>
struct Field {
    const char* key;
    std::size_t keyLength;
    bool required;
    void (*write)(const R&, const char*, ObjectWriter&);
    void (*read)(R&, Reader&, DateForm);
    void (*clear)(R&);
};

template<class T>
struct IsOptional : std::false_type { };
template<class T>
struct IsOptional<std::optional<T>> : std::true_type { };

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
    try {
        list.reserve(list.size() + more);
    } catch (const std::bad_alloc&) {
        return;
    }
    MemoryAdvice::preferLargePages(list.data() + list.size(), (list.capacity() - list.size()) * elementBytes);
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
        [](R& r, Reader& in, DateForm dates) {
            if constexpr (required)
                requireNotNull(in);
            r.*M = readValue<T>(in, dates);
        },
        [](R& r) { r.*M = T {}; },
    };
}

namespace detail {
// The indexes of R's fields in ascending key order. Written documents sort their keys
// (prettySorted), so the next key read is mostly one of the next few in this order.
template<class R>
const std::vector<std::uint8_t>& keyOrder()
{
    static const std::vector<std::uint8_t> order = [] {
        const std::span<const Field<R>> fields = R::fields();
        std::vector<std::uint8_t> out(fields.size());
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = std::uint8_t(i);
        std::stable_sort(out.begin(), out.end(), [&fields](std::uint8_t a, std::uint8_t b) {
            return std::string_view(fields[a].key, fields[a].keyLength) < std::string_view(fields[b].key, fields[b].keyLength);
        });
        return out;
    }();
    return order;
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
    const std::span<const Field<R>> fields = R::fields();
    const std::vector<std::uint8_t>& order = detail::keyOrder<R>();
    static_assert(sizeof(std::uint64_t) * 8 >= 64);
    std::uint64_t seen = 0;
    // Where in `order` to look first: after the last key found.
    std::size_t hint = 0;
    in.beginObject();
    bool first = true;
    std::string_view key;
    while (in.nextMember(first, key)) {
        std::size_t found = fields.size();
        for (std::size_t n = 0, at = hint; n < order.size(); ++n, at = at + 1 == order.size() ? 0 : at + 1) {
            const Field<R>& f = fields[order[at]];
            if (f.keyLength == key.size() && (key.empty() || f.key[0] == key[0])
                && std::char_traits<char>::compare(f.key, key.data(), key.size()) == 0) {
                found = order[at];
                hint = at + 1 == order.size() ? 0 : at + 1;
                break;
            }
        }
        if (found == fields.size()) {
            in.skipValue();
            continue;
        }
        seen |= std::uint64_t(1) << found;
        try {
            if (!claim(fields[found], in))
                fields[found].read(record, in, dates);
        } catch (DecodeError& e) {
            e.prependKey(fields[found].key);
            throw;
        }
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (seen & (std::uint64_t(1) << i))
            continue;
        if (fields[i].required)
            throw DecodeError(DecodeError::Kind::KeyNotFound, QString::fromLatin1(fields[i].key), QStringLiteral("the required key is missing"));
        fields[i].clear(record);
    }
}

// Reads a required array of records one by one into `scratch`, handing each to `each(scratch)`
// before the next is read: no list of them is kept.
template<class T, class Each>
void readEach(Reader& in, DateForm dates, T& scratch, Each&& each)
{
    requireNotNull(in);
    in.beginArray();
    bool first = true;
    qsizetype index = 0;
    while (in.nextElement(first)) {
        try {
            readRecordInto(scratch, in, dates);
        } catch (DecodeError& e) {
            e.prependIndex(index);
            throw;
        }
        each(scratch);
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

/*
 * Converts between JSON documents and checked values, reporting failures with the path of the
 * value at fault. On the way in, parse turns bytes into a tree, and ObjectReader looks up a key,
 * settles whether it may be absent or null, and passes the value with its full path to a free read
 * function that checks type and range. On the way out, ObjectWriter collects members in an ordered
 * object, and compact or prettySorted checks for non-finite numbers before producing bytes.
 * Identifier and date text go through the strict parsers here, so near misses are refused instead
 * of being reinterpreted.
 */
#include "Managers/SyncJson.h"

#include <cmath>
#include <limits>

#include <QRegularExpression>

#include "Platform/CivilDate.h"

namespace SyncJson {

namespace {

using Kind = DecodeError::Kind;

QString joinPath(const QString& base, const char* key)
{
    const QString k = QString::fromUtf8(key);
    // An empty base stands for the document root, so a key there gets no leading dot; base "a" and
    // key "b" give "a.b".
    return base.isEmpty() ? k : base + QLatin1Char('.') + k;
}

QString typeName(const Json& v)
{
    switch (v.type()) {
    case Json::value_t::null: return QStringLiteral("null");
    case Json::value_t::object: return QStringLiteral("an object");
    case Json::value_t::array: return QStringLiteral("an array");
    case Json::value_t::string: return QStringLiteral("a string");
    case Json::value_t::boolean: return QStringLiteral("a boolean");
    case Json::value_t::binary: return QStringLiteral("binary data");
    case Json::value_t::discarded: return QStringLiteral("nothing");
    // Covers the signed, unsigned and floating-point kinds, which the library keeps apart but a
    // reader of the message need not.
    default: return QStringLiteral("a number");
    }
}

[[noreturn]] void mismatch(const QString& path, const QString& expected, const Json& found)
{
    // Null gets its own kind, so a caller can tell an empty value from one of the wrong type.
    // Values fetched through ObjectReader::required are never null here; array elements can be.
    if (found.is_null())
        throw DecodeError(Kind::ValueNotFound, path, QStringLiteral("expected %1 but found null").arg(expected));
    throw DecodeError(Kind::TypeMismatch, path, QStringLiteral("expected %1 but found %2").arg(expected, typeName(found)));
}

Json sortedCopy(const Json& value)
{
    if (value.is_object()) {
        // Json keeps insertion order, so the members are first ordered by a std::map, which
        // compares keys byte by byte (upper case before lower case). It holds pointers into the
        // source, so no subtree is copied just for sorting.
        std::map<std::string, const Json*> byKey;
        for (auto it = value.begin(); it != value.end(); ++it)
            byKey.emplace(it.key(), &it.value());
        Json out = Json::object();
        // Inserting in map order fixes the output order, at every depth: {"b":1,"a":{"d":2,"c":3}}
        // becomes {"a":{"c":3,"d":2},"b":1}.
        for (const auto& [key, v] : byKey)
            out[key] = sortedCopy(*v);
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        // Element order is part of an array's meaning and is kept; only objects inside the
        // elements are sorted.
        for (const Json& element : value)
            out.push_back(sortedCopy(element));
        return out;
    }
    return value;
}

} // namespace

// The base class is initialised before the members, so the what() text is composed while path and
// detail are still intact; only then are they moved. An empty path reads as "(document)".
DecodeError::DecodeError(Kind kind, QString path, QString detail)
    : std::runtime_error((kindName(kind) + QStringLiteral(" at ") + (path.isEmpty() ? QStringLiteral("(document)") : path)
                             + QStringLiteral(": ") + detail)
                             .toStdString())
    , m_kind(kind)
    , m_path(std::move(path))
    , m_detail(std::move(detail))
{
}

QString DecodeError::message() const { return QString::fromStdString(what()); }

QString DecodeError::kindName(Kind kind)
{
    switch (kind) {
    case Kind::KeyNotFound: return QStringLiteral("keyNotFound");
    case Kind::ValueNotFound: return QStringLiteral("valueNotFound");
    case Kind::TypeMismatch: return QStringLiteral("typeMismatch");
    case Kind::DataCorrupted: return QStringLiteral("dataCorrupted");
    }
    // Reached only for a value outside the four kinds above.
    return {};
}

EncodeError::EncodeError(QString path, QString detail)
    : std::runtime_error((QStringLiteral("invalidValue at ") + (path.isEmpty() ? QStringLiteral("(document)") : path)
                             + QStringLiteral(": ") + detail)
                             .toStdString())
    , m_path(std::move(path))
    , m_detail(std::move(detail))
{
}

QString EncodeError::message() const { return QString::fromStdString(what()); }

std::optional<QUuid> parseStrictUuid(const QString& text)
{
    // The shape is checked by hand because QUuid::fromString also accepts text in braces and
    // signals bad text only by a null QUuid. Here the caller gets an empty optional instead.
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < 36; ++i) {
        const QChar c = text.at(i);
        // Groups of 8, 4, 4 and 4 digits put the hyphens at 8, 13, 18 and 23, leaving indexes 24
        // to 35 for the last 12 digits.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != QLatin1Char('-'))
                return std::nullopt;
        } else if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                       || (c >= QLatin1Char('A') && c <= QLatin1Char('F')))) {
            return std::nullopt;
        }
    }
    return QUuid::fromString(text);
}

// QUuid writes lower-case digits, so the text is raised to the upper-case form the documents use.
QString uuidText(const QUuid& uuid) { return uuid.toString(QUuid::WithoutBraces).toUpper(); }

std::optional<Date> parseIso8601(const QString& text)
{
    // Compiled once and reused. Groups 1 to 6 are the date and time fields, 7 is a literal Z, and
    // 8 to 10 are the sign, hours and minutes of a numeric offset, whose colon may be left out.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(?:(Z)|([+-])(\\d{2}):?(\\d{2}))$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 year = match.captured(1).toLongLong();
    const unsigned month = match.captured(2).toUInt();
    const unsigned day = match.captured(3).toUInt();
    const int hour = match.captured(4).toInt();
    const int minute = match.captured(5).toInt();
    const int second = match.captured(6).toInt();
    // The pattern fixes only the number of digits, so ranges are checked here. The month is tested
    // first because monthLength is then called only with 1 to 12. A leap second (60) and hour 24
    // are refused.
    if (month < 1 || month > 12 || day < 1 || int(day) > CivilDate::monthLength(year, int(month)) || hour > 23 || minute > 59
        || second > 59)
        return std::nullopt;
    int offset = 0;
    // No Z was captured, so the pattern guarantees a numeric offset in groups 8 to 10.
    if (match.captured(7).isEmpty()) {
        const int oh = match.captured(9).toInt();
        const int om = match.captured(10).toInt();
        if (oh > 23 || om > 59)
            return std::nullopt;
        // The sign is applied to the whole sum, so "-00:30" gives -1800; read from the hour alone,
        // the minus would be lost on a zero.
        offset = (oh * 3600 + om * 60) * (match.captured(8) == QLatin1String("-") ? -1 : 1);
    }
    // The offset is subtracted to get from local time to UTC: 10:00:00+01:00 is 36000 - 3600 =
    // 32400 seconds into the day, or 09:00:00Z.
    const double unix
        = double(CivilDate::daysFrom(year, int(month), int(day))) * 86400.0 + hour * 3600 + minute * 60 + second - offset;
    return Date::fromTimeIntervalSince1970(unix);
}

QString iso8601Text(Date date)
{
    // Rounding down, not towards zero, drops fractions in the same direction before and after
    // 1970: -0.5 becomes -1.
    const double unix = std::floor(date.timeIntervalSince1970());
    const qint64 secs = qint64(unix);
    qint64 days = secs / 86400;
    qint64 rem = secs % 86400;
    // In C++ the remainder takes the sign of the dividend. For -1 second, days is 0 and rem is -1;
    // the correction gives day -1 and 86399, which is 23:59:59 on the day before the epoch.
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    int64_t y = 0;
    int m = 0;
    int d = 0;
    CivilDate::fromDays(days, y, m, d);
    // Variadic arguments are not converted to match the format, so the 64-bit values are cast to
    // the long long that %lld expects.
    return QString::asprintf("%04lld-%02d-%02dT%02lld:%02lld:%02lldZ", static_cast<long long>(y), m, d,
        static_cast<long long>(rem / 3600), static_cast<long long>(rem / 60 % 60), static_cast<long long>(rem % 60));
}

Json parse(const QByteArray& bytes)
{
    try {
        // Empty input also throws, as it holds no JSON value.
        return Json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const nlohmann::json::exception& e) {
        // Library exceptions become DecodeError, so callers handle one error type for bad input.
        // The path stays empty because a syntax error belongs to no member. The ordered and plain
        // JSON types share the exception class caught here.
        throw DecodeError(Kind::DataCorrupted, QString(),
            QStringLiteral("the data is not valid JSON (%1)").arg(QString::fromUtf8(e.what())));
    }
}

void requireFinite(const Json& document, const QString& path)
{
    // Integers are always finite, so only floating-point values need the test. Without it the
    // library would write NaN and infinity as null, and the number would be lost silently.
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
        // Builds paths such as "a.b[3]", with indexes from 0; a root array gives "[0]".
        for (const Json& element : document)
            requireFinite(element, path + QLatin1Char('[') + QString::number(i++) + QLatin1Char(']'));
    }
}

QByteArray compact(const Json& document)
{
    requireFinite(document);
    return QByteArray::fromStdString(document.dump());
}

QByteArray prettySorted(const Json& document)
{
    requireFinite(document);
    // The indent is two spaces, and dump adds no final newline, so one is appended.
    return QByteArray::fromStdString(sortedCopy(document).dump(2)) + '\n';
}

QString readString(const Json& value, const QString& path)
{
    if (!value.is_string())
        mismatch(path, QStringLiteral("a string"), value);
    return QString::fromStdString(value.get<std::string>());
}

double readNumber(const Json& value, const QString& path)
{
    // Integer literals are accepted too; those beyond 2^53 may be rounded in the conversion to
    // double.
    if (!value.is_number())
        mismatch(path, QStringLiteral("a number"), value);
    return value.get<double>();
}

int readInteger(const Json& value, const QString& path)
{
    if (value.is_number_integer()) {
        // The library counts unsigned values as integers as well, so they are split off first:
        // read as signed, one above the int64 range would wrap negative and get a misleading
        // check. 2147483647 passes and 2147483648 is refused.
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            if (u > std::uint64_t(std::numeric_limits<int>::max()))
                throw DecodeError(Kind::DataCorrupted, path, QStringLiteral("the number does not fit an integer"));
            return int(u);
        }
        const auto i = value.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            throw DecodeError(Kind::DataCorrupted, path, QStringLiteral("the number does not fit an integer"));
        return int(i);
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // A whole number written as a float is accepted: 3.0 and 1e3 read as 3 and 1000, while 3.5
        // is refused. NaN compares unequal to itself and stops here too.
        if (std::trunc(d) != d)
            throw DecodeError(Kind::DataCorrupted, path, QStringLiteral("expected an integer but found a fractional number"));
        // This must come before the cast, since converting an out-of-range double to int is
        // undefined. Infinity passes the fraction test and is caught here.
        if (d < double(std::numeric_limits<int>::min()) || d > double(std::numeric_limits<int>::max()))
            throw DecodeError(Kind::DataCorrupted, path, QStringLiteral("the number does not fit an integer"));
        return int(d);
    }
    mismatch(path, QStringLiteral("an integer"), value);
}

bool readBoolean(const Json& value, const QString& path)
{
    if (!value.is_boolean())
        mismatch(path, QStringLiteral("a boolean"), value);
    return value.get<bool>();
}

QUuid readUuid(const Json& value, const QString& path)
{
    const QString text = readString(value, path);
    const auto uuid = parseStrictUuid(text);
    // A value that is not text has already failed as a type mismatch; text of the wrong shape is
    // reported as corrupted data.
    if (!uuid)
        throw DecodeError(Kind::DataCorrupted, path, QStringLiteral("not a valid identifier text"));
    return *uuid;
}

Date readDate(const Json& value, const QString& path, DateForm form)
{
    // The caller chooses the form and there is no fallback: a number under Iso8601, or text under
    // Seconds, is a type mismatch.
    if (form == DateForm::Seconds) {
        if (!value.is_number())
            mismatch(path, QStringLiteral("a date as seconds since 2001"), value);
        return Date(value.get<double>());
    }
    const QString text = readString(value, path);
    const auto date = parseIso8601(text);
    if (!date)
        throw DecodeError(Kind::DataCorrupted, path, QStringLiteral("the date text is not in ISO 8601 internet form"));
    return *date;
}

ObjectReader::ObjectReader(const Json& value, QString path, DateForm dates)
    : m_value(value)
    , m_path(std::move(path))
    , m_dates(dates)
{
    // Lookups on a non-object find nothing, so without this check an array or number would be
    // reported as a missing key. The member m_path is used because the path parameter has been
    // moved from.
    if (!m_value.is_object())
        mismatch(m_path, QStringLiteral("an object"), m_value);
}

QString ObjectReader::pathOf(const char* key) const { return joinPath(m_path, key); }

// True for a key whose value is null as well, unlike optional().
bool ObjectReader::has(const char* key) const { return m_value.contains(key); }

const Json* ObjectReader::member(const char* key) const
{
    const auto it = m_value.find(key);
    // The pointer refers into the document and must not be used after that value is changed or
    // destroyed.
    return it == m_value.end() ? nullptr : &*it;
}

const Json& ObjectReader::required(const char* key) const
{
    const Json* v = member(key);
    // An absent key and a null value are reported as different kinds, so the two checks stay
    // separate.
    if (!v)
        throw DecodeError(Kind::KeyNotFound, pathOf(key), QStringLiteral("the required key is missing"));
    if (v->is_null())
        throw DecodeError(Kind::ValueNotFound, pathOf(key), QStringLiteral("the required value is null"));
    return *v;
}

const Json* ObjectReader::optional(const char* key) const
{
    const Json* v = member(key);
    // Absent and null are treated alike, which is the rule for all the opt getters.
    return v && !v->is_null() ? v : nullptr;
}

// In these getters required() has ruled out absence and null before the read function runs, so
// what remains to fail is the type, the range or the text form.
QString ObjectReader::string(const char* key) const { return readString(required(key), pathOf(key)); }
double ObjectReader::number(const char* key) const { return readNumber(required(key), pathOf(key)); }
int ObjectReader::integer(const char* key) const { return readInteger(required(key), pathOf(key)); }
bool ObjectReader::boolean(const char* key) const { return readBoolean(required(key), pathOf(key)); }
QUuid ObjectReader::uuid(const char* key) const { return readUuid(required(key), pathOf(key)); }
Date ObjectReader::date(const char* key) const { return readDate(required(key), pathOf(key), m_dates); }

std::optional<QString> ObjectReader::optString(const char* key) const
{
    const Json* v = optional(key);
    // Only absence or null gives an empty result. A present value of the wrong type still throws:
    // optNumber on "x" is a type mismatch, not nullopt.
    return v ? std::optional(readString(*v, pathOf(key))) : std::nullopt;
}

std::optional<double> ObjectReader::optNumber(const char* key) const
{
    const Json* v = optional(key);
    return v ? std::optional(readNumber(*v, pathOf(key))) : std::nullopt;
}

std::optional<int> ObjectReader::optInteger(const char* key) const
{
    const Json* v = optional(key);
    return v ? std::optional(readInteger(*v, pathOf(key))) : std::nullopt;
}

std::optional<bool> ObjectReader::optBoolean(const char* key) const
{
    const Json* v = optional(key);
    return v ? std::optional(readBoolean(*v, pathOf(key))) : std::nullopt;
}

std::optional<QUuid> ObjectReader::optUuid(const char* key) const
{
    const Json* v = optional(key);
    return v ? std::optional(readUuid(*v, pathOf(key))) : std::nullopt;
}

std::optional<Date> ObjectReader::optDate(const char* key) const
{
    const Json* v = optional(key);
    return v ? std::optional(readDate(*v, pathOf(key), m_dates)) : std::nullopt;
}

QStringList ObjectReader::stringList(const char* key) const
{
    const Json& v = required(key);
    const QString path = pathOf(key);
    if (!v.is_array())
        mismatch(path, QStringLiteral("an array of strings"), v);
    QStringList out;
    qsizetype i = 0;
    // An element's error carries its index, as in "tags[1]". A null element is refused, and an
    // empty array gives an empty list.
    for (const Json& element : v)
        out.append(readString(element, path + QLatin1Char('[') + QString::number(i++) + QLatin1Char(']')));
    return out;
}

std::optional<QStringList> ObjectReader::optStringList(const char* key) const
{
    // Keeps "not given" apart from "given but empty": a missing key gives nullopt, while [] gives
    // a list with no strings.
    if (!optional(key))
        return std::nullopt;
    return stringList(key);
}

// Setting a key again replaces its value but keeps its first position, so output order follows the
// first call for each key.
void ObjectWriter::set(const char* key, const QString& value) { m_object[key] = value.toStdString(); }
// A non-finite number is accepted at this point and refused later, when compact or prettySorted
// checks the finished document.
void ObjectWriter::set(const char* key, double value) { m_object[key] = value; }
void ObjectWriter::set(const char* key, int value) { m_object[key] = value; }
void ObjectWriter::set(const char* key, bool value) { m_object[key] = value; }
void ObjectWriter::set(const char* key, const QUuid& value) { m_object[key] = uuidText(value).toStdString(); }
// Stored as a number, which is the form DateForm::Seconds reads back.
void ObjectWriter::set(const char* key, Date value) { m_object[key] = value.timeIntervalSinceReferenceDate(); }
void ObjectWriter::set(const char* key, Json value) { m_object[key] = std::move(value); }

void ObjectWriter::set(const char* key, const QStringList& value)
{
    // Starting from an explicit array makes an empty list come out as [] and not null.
    Json array = Json::array();
    for (const QString& s : value)
        array.push_back(s.toStdString());
    m_object[key] = std::move(array);
}

} // namespace SyncJson

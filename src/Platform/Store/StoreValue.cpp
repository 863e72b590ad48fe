/*
 * Moves values between SQLite columns and the members of records, and hashes the members on the
 * way if a hasher is given. loadFields() and putFields() walk a list of field descriptors, find
 * each member at its offset from the record's base, and let one switch turn the field's kind into
 * a C++ type. Loading then goes through Load<T>, which the Codec load functions share, and kinds
 * outside the switch use the descriptor's own functions. The decode functions apply the same
 * conversions to a StoreValue, so a change to a conversion belongs in both places. Both directions
 * hash fields in descriptor order, so that a loaded row and a written record can be compared.
 */
#include "Platform/Store/StoreValue.h"

#include <algorithm>
#include <limits>

#include "Platform/Json.h"
#include "Platform/Store/EntityDescriptor.h"
#include "Platform/Store/StoreConnection.h"
#include "Platform/Text.h"
#include "Platform/TextIntern.h"

namespace store {

using Kind = StoreRowReader::Kind;

namespace {

// The loads of the common types, where loadFields() takes them inline (the Codec members
// below are these), given the column's storage class.
template<class T>
struct Load;

// A number in a text column is taken as its text, so integer 42 loads as "42". Null loads as a
// null QString, which replaces whatever the member held before.
template<>
struct Load<QString> {
    Q_ALWAYS_INLINE static void at(QString& out, const StoreRowReader& row, int column, Kind kind)
    {
        switch (kind) {
        case Kind::text:
            out = row.text(column);
            return;
        case Kind::integer:
            out = QString::number(row.integer(column));
            return;
        case Kind::real:
            out = Text::shortestDouble(row.real(column));
            return;
        case Kind::null:
            break;
        }
        out = QString();
    }
};

// Text is not parsed: a column holding the text "1.5" loads as 0.0, as null does. Integers beyond
// 2^53 lose their lowest digits, so 9007199254740993 becomes 9007199254740992.
template<>
struct Load<double> {
    Q_ALWAYS_INLINE static void at(double& out, const StoreRowReader& row, int column, Kind kind)
    {
        switch (kind) {
        case Kind::real:
            out = row.real(column);
            return;
        case Kind::integer:
            out = double(row.integer(column));
            return;
        default:
            out = 0.0;
        }
    }
};

template<>
struct Load<qint64> {
    Q_ALWAYS_INLINE static void at(qint64& out, const StoreRowReader& row, int column, Kind kind)
    {
        switch (kind) {
        case Kind::integer:
            out = row.integer(column);
            return;
        case Kind::real: {
            const double d = row.real(column);
            // The range is tested before the cast because converting a double that does not fit a
            // qint64 is undefined. The bound lies just below 2^63, about 9.223e18, so values
            // between the two also give 0. NaN fails both comparisons and gives 0 too. Within
            // range the fraction is cut off: 2.9 gives 2 and -2.9 gives -2.
            out = d >= -9.2e18 && d <= 9.2e18 ? qint64(d) : 0;
            return;
        }
        default:
            out = 0;
        }
    }
};

template<>
struct Load<int> {
    Q_ALWAYS_INLINE static void at(int& out, const StoreRowReader& row, int column, Kind kind)
    {
        qint64 value = 0;
        Load<qint64>::at(value, row, column, kind);
        // Clamped rather than wrapped: 3000000000 loads as 2147483647. A real beyond the qint64
        // bound has already become 0 above, so 1e19 loads as 0 and not as the maximum.
        out = int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
};

template<>
struct Load<bool> {
    Q_ALWAYS_INLINE static void at(bool& out, const StoreRowReader& row, int column, Kind kind)
    {
        qint64 value = 0;
        Load<qint64>::at(value, row, column, kind);
        // A real loses its fraction first, so 0.5 is false while 2 is true. Text is false whatever
        // it says.
        out = value != 0;
    }
};

template<>
struct Load<Date> {
    Q_ALWAYS_INLINE static void at(Date& out, const StoreRowReader& row, int column, Kind kind)
    {
        double value = 0;
        Load<double>::at(value, row, column, kind);
        // Null gives Date(0), so a date that may be missing needs the optional form to be told
        // from that one.
        out = Date(value);
    }
};

template<>
struct Load<QUuid> {
    Q_ALWAYS_INLINE static void at(QUuid& out, const StoreRowReader& row, int column, Kind kind)
    {
        // The common spelling is parsed straight from the column's bytes, without building a
        // QString. Whatever a failed attempt leaves in the output is overwritten by the assignment
        // below.
        if (kind == Kind::text && Text::parseHyphenatedUuid(row.bytes(column), out))
            return;
        // Anything else reads as the value would.
        out = kind == Kind::text ? Codec<QUuid>::decode(row.value(column)) : QUuid();
    }
};

// As Codec<std::optional<T>>::load.
template<class T>
struct Load<std::optional<T>> {
    Q_ALWAYS_INLINE static void at(std::optional<T>& out, const StoreRowReader& row, int column, Kind kind)
    {
        if (kind == Kind::null) {
            out.reset();
            return;
        }
        // A value already present is reused and assigned in place; the loads above assign it on
        // each path, so nothing old survives. Only null empties the optional: text in an optional
        // real column gives a present 0.0.
        if (!out)
            out.emplace();
        Load<T>::at(*out, row, column, kind);
    }
};

} // namespace

bool isNullColumn(const StoreRowReader& row, int column)
{
    return row.kind(column) == Kind::null;
}

// This load and those below ask for the storage class themselves; loadFields() has it already and
// calls Load directly.
void Codec<QString>::load(QString& out, const StoreRowReader& row, int column)
{
    Load<QString>::at(out, row, column, row.kind(column));
}

void Codec<double>::load(double& out, const StoreRowReader& row, int column)
{
    Load<double>::at(out, row, column, row.kind(column));
}

void Codec<qint64>::load(qint64& out, const StoreRowReader& row, int column)
{
    Load<qint64>::at(out, row, column, row.kind(column));
}

void Codec<int>::load(int& out, const StoreRowReader& row, int column)
{
    Load<int>::at(out, row, column, row.kind(column));
}

void Codec<bool>::load(bool& out, const StoreRowReader& row, int column)
{
    Load<bool>::at(out, row, column, row.kind(column));
}

void Codec<Date>::load(Date& out, const StoreRowReader& row, int column)
{
    Load<Date>::at(out, row, column, row.kind(column));
}

void Codec<QUuid>::load(QUuid& out, const StoreRowReader& row, int column)
{
    Load<QUuid>::at(out, row, column, row.kind(column));
}

void Codec<QStringList>::load(QStringList& out, const StoreRowReader& row, int column)
{
    out = decode(row.value(column));
}

QString Codec<QString>::decode(const StoreValue& v)
{
    if (const auto* s = std::get_if<QString>(&v))
        return *s;
    if (const auto* i = std::get_if<qint64>(&v))
        return QString::number(*i);
    if (const auto* d = std::get_if<double>(&v))
        return Text::shortestDouble(*d);
    return {};
}

double Codec<double>::decode(const StoreValue& v)
{
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* i = std::get_if<qint64>(&v))
        return double(*i);
    return 0.0;
}

// Keeps the bounds of Load<qint64>: a real outside them, NaN, text and null all end at 0.
qint64 Codec<qint64>::decode(const StoreValue& v)
{
    if (const auto* i = std::get_if<qint64>(&v))
        return *i;
    if (const auto* d = std::get_if<double>(&v)) {
        if (*d >= -9.2e18 && *d <= 9.2e18)
            return qint64(*d);
    }
    return 0;
}

int Codec<int>::decode(const StoreValue& v)
{
    const qint64 i = Codec<qint64>::decode(v);
    if (i > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (i < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(i);
}

StoreValue Codec<QUuid>::encode(const QUuid& v)
{
    return Text::uuidString(v);
}

// Text that does not parse gives the null UUID, so a caller cannot tell it from a missing value.
QUuid Codec<QUuid>::decode(const StoreValue& v)
{
    if (const auto* s = std::get_if<QString>(&v))
        return Text::parseUuid(*s).value_or(QUuid());
    return {};
}

// The list is stored as the text of a JSON array, such as ["a","b"]. An empty list is stored as []
// and not as null.
StoreValue Codec<QStringList>::encode(const QStringList& v)
{
    OrderedJson array = OrderedJson::array();
    for (const QString& s : v)
        array.push_back(s.toStdString());
    return QString::fromStdString(array.dump());
}

QStringList Codec<QStringList>::decode(const StoreValue& v)
{
    const auto* s = std::get_if<QString>(&v);
    if (!s)
        return {};
    // The last argument turns exceptions off: malformed text yields a discarded value, which is
    // not an array and so leads to an empty list.
    const auto parsed = OrderedJson::parse(s->toStdString(), nullptr, false);
    QStringList out;
    if (!parsed.is_array())
        return out;
    // Items that are not strings are skipped, so ["a",1,"b"] gives a and b, and encoding that list
    // again loses the 1.
    for (const auto& item : parsed)
        if (item.is_string())
            out.append(QString::fromStdString(item.get<std::string>()));
    return out;
}

namespace {

// Calls visit(T*) with a null pointer of the member type of `kind`, or returns false for
// FieldKind::other: the one switch of the loops over a record's fields.
template<class Visit>
Q_ALWAYS_INLINE bool withMemberType(FieldKind kind, Visit&& visit)
{
    // Each case must name the member's exact type, because the callers cast the record's memory to
    // it. Without a default, a compiler can warn about a kind that has no case.
    switch (kind) {
    case FieldKind::text:
        // The comma runs the visitor, drops its result and returns true. The pointer carries only
        // a type and must not be dereferenced.
        return visit(static_cast<QString*>(nullptr)), true;
    case FieldKind::real:
        return visit(static_cast<double*>(nullptr)), true;
    case FieldKind::integer:
        return visit(static_cast<qint64*>(nullptr)), true;
    case FieldKind::int32:
        return visit(static_cast<int*>(nullptr)), true;
    case FieldKind::boolean:
        return visit(static_cast<bool*>(nullptr)), true;
    case FieldKind::date:
        return visit(static_cast<Date*>(nullptr)), true;
    case FieldKind::uuid:
        return visit(static_cast<QUuid*>(nullptr)), true;
    case FieldKind::optionalText:
        return visit(static_cast<std::optional<QString>*>(nullptr)), true;
    case FieldKind::optionalReal:
        return visit(static_cast<std::optional<double>*>(nullptr)), true;
    case FieldKind::optionalInteger:
        return visit(static_cast<std::optional<qint64>*>(nullptr)), true;
    case FieldKind::optionalInt32:
        return visit(static_cast<std::optional<int>*>(nullptr)), true;
    case FieldKind::optionalBoolean:
        return visit(static_cast<std::optional<bool>*>(nullptr)), true;
    case FieldKind::optionalDate:
        return visit(static_cast<std::optional<Date>*>(nullptr)), true;
    case FieldKind::optionalUuid:
        return visit(static_cast<std::optional<QUuid>*>(nullptr)), true;
    case FieldKind::other:
        break;
    }
    return false;
}

// Column i fills field i, so the query has to select its columns in descriptor order, and count
// must not exceed the number of fields. With hashing on, the hasher must not be null.
template<bool hashing>
void loadAndHashFields(const std::vector<FieldDescriptor>& fields, std::size_t count, char* base, const StoreRowReader& row, RowHasher* hasher)
{
    // Held in locals, which the calls into SQLite leave in registers.
    const FieldDescriptor* const descriptors = fields.data();
    for (std::size_t i = 0; i < count; ++i) {
        const FieldDescriptor& f = descriptors[i];
        char* at = base + f.offset;
        const int column = int(i);
        // Each member is hashed while it is at hand.
        const auto load = [&](auto* type) {
            using T = std::remove_pointer_t<decltype(type)>;
            // Members are assigned, not constructed, so base has to point to a live record.
            T& member = *reinterpret_cast<T*>(at);
            const Kind kind = row.kind(column);
            // A shared text comes with its hash (an optional one after its presence, as
            // Codec<std::optional<QString>>::hash has it).
            if constexpr (hashing && (std::is_same_v<T, QString> || std::is_same_v<T, std::optional<QString>>)) {
                // Only stored text brings a ready hash. A number in a text field takes the general
                // path below, where its converted text is hashed.
                if (kind == Kind::text) {
                    size_t hash = 0;
                    QString text = row.text(column, hash);
                    if constexpr (!std::is_same_v<T, QString>)
                        hasher->add(quint64(1));
                    // The size is read before the text is moved into the member, since the move
                    // would leave nothing to measure.
                    hasher->addText(text.size(), hash);
                    member = std::move(text);
                    return;
                }
            }
            Load<T>::at(member, row, column, kind);
            // Hashes the member after conversion, so integer 5 in a text field counts as "5", just
            // as it will when the record is put.
            if constexpr (hashing)
                Codec<T>::hash(member, *hasher);
        };
        if (!withMemberType(f.kind, load)) {
            f.loadAt(at, row, column);
            if constexpr (hashing)
                f.hashAt(at, *hasher);
        }
    }
    // Fields without a column in this row are hashed with the values the record holds. With 5
    // fields and a count of 3, the last two still enter the hash, which therefore covers the same
    // fields as one made by putFields().
    if constexpr (hashing)
        for (std::size_t i = count; i < fields.size(); ++i)
            fields[i].hashAt(base + fields[i].offset, *hasher);
}

} // namespace

void loadFields(const std::vector<FieldDescriptor>& fields, std::size_t count, char* base, const StoreRowReader& row, RowHasher* hasher)
{
    // The choice is made once per row, so the loop without hashing carries no test for it.
    if (hasher)
        loadAndHashFields<true>(fields, count, base, row, hasher);
    else
        loadAndHashFields<false>(fields, count, base, row, nullptr);
}

namespace {

// Puts all the fields, with no count as in loading, so the sink receives them in descriptor order.
template<bool hashing>
void putAndHashFields(const std::vector<FieldDescriptor>& fields, const char* base, RowSink& out, RowHasher* hasher)
{
    for (const FieldDescriptor& f : fields) {
        const char* at = base + f.offset;
        const auto give = [&](auto* type) {
            using T = std::remove_pointer_t<decltype(type)>;
            const T& member = *reinterpret_cast<const T*>(at);
            put(member, out);
            if constexpr (hashing)
                Codec<T>::hash(member, *hasher);
        };
        if (!withMemberType(f.kind, give)) {
            f.putAt(at, out);
            if constexpr (hashing)
                f.hashAt(at, *hasher);
        }
    }
}

} // namespace

void putFields(const std::vector<FieldDescriptor>& fields, const char* base, RowSink& out, RowHasher* hasher)
{
    if (hasher)
        putAndHashFields<true>(fields, base, out, hasher);
    else
        putAndHashFields<false>(fields, base, out, nullptr);
}

// Adds the same pair, length and content hash, that loading adds for shared text. The hash a row
// hands out with its text must equal contentHash() of that text, or a loaded record and an equal
// one being put would hash differently.
void RowHasher::add(const QString& value)
{
    addText(value.size(), TextIntern::contentHash(value));
}

} // namespace store

#pragma once

#include <cstring>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "Platform/Date.h"

// One value as SQLite holds it: NULL, an integer, a real or a text.
using StoreValue = std::variant<std::monostate, qint64, double, QString>;

class StoreRowReader;

namespace store {

// True when the column of the row being read holds NULL.
bool isNullColumn(const StoreRowReader& row, int column);

// Folds a record's stored values into 64 bits, one value after another. Each step is a
// bijection of the running state, so a row that differs from another in one value always
// hashes differently; rows that differ in several collide with a chance of about 2^-64.
class RowHasher {
public:
    RowHasher() = default;
    // Goes on from an earlier result().
    static RowHasher resumed(quint64 state)
    {
        RowHasher hasher;
        hasher.m_state = state;
        return hasher;
    }
    void add(quint64 value)
    {
        quint64 h = (m_state ^ value) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        m_state = h ^ (h >> 32);
    }
    void add(double value)
    {
        quint64 bits;
        static_assert(sizeof bits == sizeof value);
        std::memcpy(&bits, &value, sizeof bits);
        add(bits);
    }
    void add(const QString& value);
    // As add() of a text of `size` UTF-16 units whose TextIntern::contentHash() is `hash`.
    void addText(qsizetype size, size_t hash)
    {
        add(quint64(size));
        add(quint64(hash));
    }
    quint64 result() const { return m_state; }

private:
    quint64 m_state = 0x243F6A8885A308D3ull;
};

// A field's C++ type, for loops over a record's fields that handle the common types inline
// rather than through each field's function pointers. `other` goes through the pointers.
enum class FieldKind : quint8 {
    other,
    text,
    real,
    integer,
    int32,
    boolean,
    date,
    uuid,
    optionalText,
    optionalReal,
    optionalInteger,
    optionalInt32,
    optionalBoolean,
    optionalDate,
    optionalUuid,
};

constexpr FieldKind optionalKind(FieldKind kind)
{
    switch (kind) {
    case FieldKind::text:
        return FieldKind::optionalText;
    case FieldKind::real:
        return FieldKind::optionalReal;
    case FieldKind::integer:
        return FieldKind::optionalInteger;
    case FieldKind::int32:
        return FieldKind::optionalInt32;
    case FieldKind::boolean:
        return FieldKind::optionalBoolean;
    case FieldKind::date:
        return FieldKind::optionalDate;
    case FieldKind::uuid:
        return FieldKind::optionalUuid;
    default:
        return FieldKind::other;
    }
}

// How a field's C++ type maps to a column: its declared SQLite type and the conversions.
// Reading is lenient: a NULL or a value of another storage class gives the type's empty
// value rather than failing, so a damaged row still loads. `load` reads a column of the row
// being read straight into a member, as `decode` of that column's value would.
template<class T>
struct Codec;

template<>
struct Codec<QString> {
    static constexpr FieldKind kind = FieldKind::text;
    static constexpr const char* sqlType = "TEXT";
    static StoreValue encode(const QString& v) { return v; }
    static QString decode(const StoreValue& v);
    static void load(QString& out, const StoreRowReader& row, int column);
    static void hash(const QString& v, RowHasher& h) { h.add(v); }
};

template<>
struct Codec<double> {
    static constexpr FieldKind kind = FieldKind::real;
    static constexpr const char* sqlType = "REAL";
    static StoreValue encode(double v) { return v; }
    static double decode(const StoreValue& v);
    static void load(double& out, const StoreRowReader& row, int column);
    static void hash(double v, RowHasher& h) { h.add(v); }
};

template<>
struct Codec<qint64> {
    static constexpr FieldKind kind = FieldKind::integer;
    static constexpr const char* sqlType = "INTEGER";
    static StoreValue encode(qint64 v) { return v; }
    static qint64 decode(const StoreValue& v);
    static void load(qint64& out, const StoreRowReader& row, int column);
    static void hash(qint64 v, RowHasher& h) { h.add(quint64(v)); }
};

template<>
struct Codec<int> {
    static constexpr FieldKind kind = FieldKind::int32;
    static constexpr const char* sqlType = "INTEGER";
    static StoreValue encode(int v) { return qint64(v); }
    static int decode(const StoreValue& v);
    static void load(int& out, const StoreRowReader& row, int column);
    static void hash(int v, RowHasher& h) { h.add(quint64(qint64(v))); }
};

template<>
struct Codec<bool> {
    static constexpr FieldKind kind = FieldKind::boolean;
    static constexpr const char* sqlType = "INTEGER";
    static StoreValue encode(bool v) { return qint64(v ? 1 : 0); }
    static bool decode(const StoreValue& v) { return Codec<qint64>::decode(v) != 0; }
    static void load(bool& out, const StoreRowReader& row, int column);
    static void hash(bool v, RowHasher& h) { h.add(quint64(v ? 1 : 0)); }
};

template<>
struct Codec<Date> {
    static constexpr FieldKind kind = FieldKind::date;
    static constexpr const char* sqlType = "REAL";
    static StoreValue encode(Date v) { return v.timeIntervalSinceReferenceDate(); }
    static Date decode(const StoreValue& v) { return Date(Codec<double>::decode(v)); }
    static void load(Date& out, const StoreRowReader& row, int column);
    static void hash(Date v, RowHasher& h) { h.add(v.timeIntervalSinceReferenceDate()); }
};

// Upper-case hyphenated text.
template<>
struct Codec<QUuid> {
    static constexpr FieldKind kind = FieldKind::uuid;
    static constexpr const char* sqlType = "TEXT";
    static StoreValue encode(const QUuid& v);
    static QUuid decode(const StoreValue& v);
    static void load(QUuid& out, const StoreRowReader& row, int column);
    static void hash(const QUuid& v, RowHasher& h)
    {
        quint64 halves[2];
        static_assert(sizeof halves == sizeof v);
        std::memcpy(halves, &v, sizeof halves);
        h.add(halves[0]);
        h.add(halves[1]);
    }
};

// A JSON array of texts.
template<>
struct Codec<QStringList> {
    static constexpr FieldKind kind = FieldKind::other;
    static constexpr const char* sqlType = "TEXT";
    static StoreValue encode(const QStringList& v);
    static QStringList decode(const StoreValue& v);
    static void load(QStringList& out, const StoreRowReader& row, int column);
    static void hash(const QStringList& v, RowHasher& h)
    {
        h.add(quint64(v.size()));
        for (const QString& s : v)
            h.add(s);
    }
};

// Absent is NULL.
template<class T>
struct Codec<std::optional<T>> {
    static constexpr FieldKind kind = optionalKind(Codec<T>::kind);
    static constexpr const char* sqlType = Codec<T>::sqlType;
    static StoreValue encode(const std::optional<T>& v) { return v ? Codec<T>::encode(*v) : StoreValue {}; }
    static std::optional<T> decode(const StoreValue& v)
    {
        if (std::holds_alternative<std::monostate>(v))
            return std::nullopt;
        return Codec<T>::decode(v);
    }
    static void load(std::optional<T>& out, const StoreRowReader& row, int column)
    {
        if (isNullColumn(row, column)) {
            out.reset();
            return;
        }
        if (!out)
            out.emplace();
        Codec<T>::load(*out, row, column);
    }
    static void hash(const std::optional<T>& v, RowHasher& h)
    {
        h.add(quint64(v ? 1 : 0));
        if (v)
            Codec<T>::hash(*v, h);
    }
};

// Takes one row's values column by column, each as Codec<T>::encode gives it, without
// making a StoreValue of each.
class RowSink {
public:
    virtual void null() = 0;
    virtual void integer(qint64 v) = 0;
    virtual void real(double v) = 0;
    virtual void text(const QString& v) = 0;
    // A text that neither changes nor goes away before the sink's rows are written (a
    // record's member, a link target's id held for the save): a sink may know it by its data.
    virtual void heldText(const QString& v) { text(v); }
    // Codec<QUuid>::encode's text.
    virtual void uuid(const QUuid& v) = 0;
    void value(const StoreValue& v)
    {
        switch (v.index()) {
        case 1: integer(std::get<qint64>(v)); break;
        case 2: real(std::get<double>(v)); break;
        case 3: text(std::get<QString>(v)); break;
        default: null(); break;
        }
    }

protected:
    ~RowSink() = default;
};

// Hands `v` to `out` as Codec<T>::encode(v).
template<class T>
void put(const T& v, RowSink& out)
{
    if constexpr (std::is_same_v<T, QString>)
        out.heldText(v);
    else if constexpr (std::is_same_v<T, double>)
        out.real(v);
    else if constexpr (std::is_same_v<T, Date>)
        out.real(v.timeIntervalSinceReferenceDate());
    else if constexpr (std::is_same_v<T, bool>)
        out.integer(v ? 1 : 0);
    else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, qint64>)
        out.integer(qint64(v));
    else if constexpr (std::is_same_v<T, QUuid>)
        out.uuid(v);
    else
        out.value(Codec<T>::encode(v));
}

template<class T>
void put(const std::optional<T>& v, RowSink& out)
{
    if (v)
        put(*v, out);
    else
        out.null();
}

} // namespace store

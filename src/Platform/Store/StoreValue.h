#pragma once

#include <optional>
#include <type_traits>
#include <variant>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "Platform/Date.h"

// One value as SQLite holds it: NULL, an integer, a real or a text.
using StoreValue = std::variant<std::monostate, qint64, double, QString>;

namespace store {

// How a field's C++ type maps to a column: its declared SQLite type and the conversions.
// Reading is lenient: a NULL or a value of another storage class gives the type's empty
// value rather than failing, so a damaged row still loads.
template<class T>
struct Codec;

template<>
struct Codec<QString> {
    static constexpr const char* sqlType = "TEXT";
    static StoreValue encode(const QString& v) { return v; }
    static QString decode(const StoreValue& v);
};

template<>
struct Codec<double> {
    static constexpr const char* sqlType = "REAL";
    static StoreValue encode(double v) { return v; }
    static double decode(const StoreValue& v);
};

template<>
struct Codec<qint64> {
    static constexpr const char* sqlType = "INTEGER";
    static StoreValue encode(qint64 v) { return v; }
    static qint64 decode(const StoreValue& v);
};

template<>
struct Codec<int> {
    static constexpr const char* sqlType = "INTEGER";
    static StoreValue encode(int v) { return qint64(v); }
    static int decode(const StoreValue& v);
};

template<>
struct Codec<bool> {
    static constexpr const char* sqlType = "INTEGER";
    static StoreValue encode(bool v) { return qint64(v ? 1 : 0); }
    static bool decode(const StoreValue& v) { return Codec<qint64>::decode(v) != 0; }
};

template<>
struct Codec<Date> {
    static constexpr const char* sqlType = "REAL";
    static StoreValue encode(Date v) { return v.timeIntervalSinceReferenceDate(); }
    static Date decode(const StoreValue& v) { return Date(Codec<double>::decode(v)); }
};

// Upper-case hyphenated text.
template<>
struct Codec<QUuid> {
    static constexpr const char* sqlType = "TEXT";
    static StoreValue encode(const QUuid& v);
    static QUuid decode(const StoreValue& v);
};

// A JSON array of texts.
template<>
struct Codec<QStringList> {
    static constexpr const char* sqlType = "TEXT";
    static StoreValue encode(const QStringList& v);
    static QStringList decode(const StoreValue& v);
};

// Absent is NULL.
template<class T>
struct Codec<std::optional<T>> {
    static constexpr const char* sqlType = Codec<T>::sqlType;
    static StoreValue encode(const std::optional<T>& v) { return v ? Codec<T>::encode(*v) : StoreValue {}; }
    static std::optional<T> decode(const StoreValue& v)
    {
        if (std::holds_alternative<std::monostate>(v))
            return std::nullopt;
        return Codec<T>::decode(v);
    }
};

// Compact byte form of a row, used to tell whether a record changed since it was saved.
void appendEncoded(QByteArray& out, const StoreValue& value);
// Reads the values appended by appendEncoded, in order.
std::vector<StoreValue> decodeAll(const QByteArray& bytes);

} // namespace store

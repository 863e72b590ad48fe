#pragma once

#include <optional>
#include <stdexcept>

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "Models/DecodingError.h"

// Field-by-field reading of JSON that a language model wrote. Every read asks for one value
// of one type at one key; a value of another type reads as nothing instead of failing the
// object. Keys match exactly, case included.
namespace ProposalJson {

using Json = nlohmann::ordered_json;

// Why a proposal could not be decoded: the one decoding error of every JSON reader.
using DecodingError = ::DecodingError;

// Throws a type mismatch naming `typeName` when `value` is not an object.
void requireObject(const Json& value, const char* typeName);
[[noreturn]] void failCorrupted(const QString& description);

// A JSON string; nothing for any other type, null or absence.
std::optional<QString> readText(const Json& object, const char* key);
// Any JSON number.
std::optional<double> readDouble(const Json& object, const char* key);
// A JSON number holding a whole value in the signed 64-bit range. A whole number literal
// outside that range is a DataCorrupted error, never a wrapped value.
std::optional<qint64> readInteger(const Json& object, const char* key);
// A day text as written; one that starts with a year ("2026-06-15") outside the years
// 1900 to 2200 is a DataCorrupted error naming the key.
std::optional<QString> readDayText(const Json& object, const char* key);
// Only the literals true and false.
std::optional<bool> readBool(const Json& object, const char* key);
// A number, else a whole number, else text read by Currency::parseAmount; nothing only when
// the key holds none of these.
std::optional<double> readAmount(const Json& object, const char* key);

// Empty after trimming white space and line breaks.
bool isBlank(const QString& text);

// The first key holding a text that is not blank, untrimmed.
std::optional<QString> decodeFirstString(const Json& object, const QStringList& keys);
// The first key holding an amount above 0: a number, a whole number or parsable text.
std::optional<double> decodeFirstAmount(const Json& object, const QStringList& keys);

// Writers for the encoders.
inline std::string utf8(const QString& text) { return text.toStdString(); }
template <typename T, typename F>
void putIfPresent(Json& object, const char* key, const std::optional<T>& value, F convert)
{
    if (value)
        object[key] = convert(*value);
}
inline void putIfPresent(Json& object, const char* key, const std::optional<QString>& value)
{
    putIfPresent(object, key, value, utf8);
}
template <typename T>
inline void putIfPresent(Json& object, const char* key, const std::optional<T>& value)
{
    putIfPresent(object, key, value, [](const T& v) { return v; });
}

} // namespace ProposalJson

#pragma once

#include <functional>
#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

#include "Platform/Calendar.h"
#include "Platform/Date.h"

// Reads a date from a JSON value; throws DecodingError when the value is not a date.
using JsonDateDecoder = std::function<Date(const nlohmann::ordered_json&)>;

namespace parsed_document {

// The readers' date rule: a "yyyy-MM-dd" text, read as the start of that day in the
// calendar's time zone. Anything else (another form, an impossible day) fails.
JsonDateDecoder dayDecoder(const Calendar& calendar = Calendar::current());
// "yyyy-MM-dd" in the calendar's time zone, the form dayDecoder reads.
QString dayText(Date date, const Calendar& calendar = Calendar::current());

// Key readers: a required key must be present, non-null and of the right type; an optional
// key may be missing or null, and fails only when present with another type.
QString requiredText(const nlohmann::ordered_json& object, const char* key);
double requiredNumber(const nlohmann::ordered_json& object, const char* key);
Date requiredDate(const nlohmann::ordered_json& object, const char* key, const JsonDateDecoder& decodeDate);
const nlohmann::ordered_json& requiredArray(const nlohmann::ordered_json& object, const char* key);
std::optional<QString> optionalText(const nlohmann::ordered_json& object, const char* key);
std::optional<double> optionalNumber(const nlohmann::ordered_json& object, const char* key);
std::optional<bool> optionalBool(const nlohmann::ordered_json& object, const char* key);
std::optional<qint64> optionalInteger(const nlohmann::ordered_json& object, const char* key);
// Writes the keys every parsed line has, in their order.
void writeLine(nlohmann::ordered_json& json, const QString& title, double amount, Date date, const QString& typeRaw,
    const std::optional<QString>& categoryName, const std::optional<QString>& linkedAccountName, const Calendar& calendar);
void requireObject(const nlohmann::ordered_json& value, const char* what);

} // namespace parsed_document

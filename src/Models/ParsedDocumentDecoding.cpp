#include "Models/ParsedDocumentDecoding.h"

#include <cmath>
#include <limits>

#include <QRegularExpression>

#include "Models/DecodingError.h"

namespace parsed_document {

namespace {
QString keyName(const char* key) { return QString::fromLatin1(key); }

const nlohmann::ordered_json* present(const nlohmann::ordered_json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

const nlohmann::ordered_json& required(const nlohmann::ordered_json& object, const char* key)
{
    const auto* value = present(object, key);
    if (!value)
        throw DecodingError(QStringLiteral("missing key \"%1\"").arg(keyName(key)));
    return *value;
}
} // namespace

JsonDateDecoder dayDecoder(const Calendar& calendar)
{
    return [calendar](const nlohmann::ordered_json& value) -> Date {
        static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
        if (!value.is_string())
            throw DecodingError(QStringLiteral("date: expected a text"));
        const QString text = QString::fromStdString(value.get<std::string>());
        const auto match = pattern.match(text);
        if (!match.hasMatch())
            throw DecodingError(QStringLiteral("date: \"%1\" is not yyyy-MM-dd").arg(text));
        const int year = match.captured(1).toInt();
        const int month = match.captured(2).toInt();
        const int day = match.captured(3).toInt();
        if (year < earliestPlausibleYear || year > latestPlausibleYear)
            throw DecodingError(QStringLiteral("date: \"%1\" is outside the years %2 to %3").arg(text).arg(earliestPlausibleYear).arg(latestPlausibleYear));
        if (month < 1 || month > 12 || day < 1 || day > calendar.daysInMonth(year, month))
            throw DecodingError(QStringLiteral("date: \"%1\" is not a day").arg(text));
        const auto date = calendar.date(year, month, day);
        if (!date)
            throw DecodingError(QStringLiteral("date: \"%1\" is not a day").arg(text));
        return *date;
    };
}

QString dayText(Date date, const Calendar& calendar)
{
    return calendar.dayKey(date);
}

void writeLine(nlohmann::ordered_json& json, const QString& title, double amount, Date date, const QString& typeRaw,
    const std::optional<QString>& categoryName, const std::optional<QString>& linkedAccountName, const Calendar& calendar)
{
    json["title"] = title.toStdString();
    json["amount"] = amount;
    json["date"] = dayText(date, calendar).toStdString();
    json["type"] = typeRaw.toStdString();
    if (categoryName)
        json["categoryName"] = categoryName->toStdString();
    if (linkedAccountName)
        json["linkedAccountName"] = linkedAccountName->toStdString();
}

void requireObject(const nlohmann::ordered_json& value, const char* what)
{
    if (!value.is_object())
        throw DecodingError(QStringLiteral("%1: expected an object").arg(QLatin1String(what)));
}

QString requiredText(const nlohmann::ordered_json& object, const char* key)
{
    const auto& value = required(object, key);
    if (!value.is_string())
        throw DecodingError(QStringLiteral("\"%1\": expected a text").arg(keyName(key)));
    return QString::fromStdString(value.get<std::string>());
}

double requiredNumber(const nlohmann::ordered_json& object, const char* key)
{
    const auto& value = required(object, key);
    if (!value.is_number())
        throw DecodingError(QStringLiteral("\"%1\": expected a number").arg(keyName(key)));
    return value.get<double>();
}

Date requiredDate(const nlohmann::ordered_json& object, const char* key, const JsonDateDecoder& decodeDate)
{
    return decodeDate(required(object, key));
}

const nlohmann::ordered_json& requiredArray(const nlohmann::ordered_json& object, const char* key)
{
    const auto& value = required(object, key);
    if (!value.is_array())
        throw DecodingError(QStringLiteral("\"%1\": expected an array").arg(keyName(key)));
    return value;
}

std::optional<QString> optionalText(const nlohmann::ordered_json& object, const char* key)
{
    const auto* value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw DecodingError(QStringLiteral("\"%1\": expected a text").arg(keyName(key)));
    return QString::fromStdString(value->get<std::string>());
}

std::optional<double> optionalNumber(const nlohmann::ordered_json& object, const char* key)
{
    const auto* value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        throw DecodingError(QStringLiteral("\"%1\": expected a number").arg(keyName(key)));
    return value->get<double>();
}

std::optional<bool> optionalBool(const nlohmann::ordered_json& object, const char* key)
{
    const auto* value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        throw DecodingError(QStringLiteral("\"%1\": expected a boolean").arg(keyName(key)));
    return value->get<bool>();
}

std::optional<qint64> optionalInteger(const nlohmann::ordered_json& object, const char* key)
{
    const auto* value = present(object, key);
    if (!value)
        return std::nullopt;
    if (value->is_number_integer() && !(value->is_number_unsigned() && value->get<quint64>() > quint64(std::numeric_limits<qint64>::max())))
        return value->get<qint64>();
    if (value->is_number_float()) {
        const double d = value->get<double>();
        if (std::isfinite(d) && d == std::trunc(d) && d >= -9.2e18 && d <= 9.2e18)
            return qint64(d);
    }
    throw DecodingError(QStringLiteral("\"%1\": expected a whole number").arg(keyName(key)));
}

} // namespace parsed_document

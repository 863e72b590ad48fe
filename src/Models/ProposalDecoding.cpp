#include "Models/ProposalDecoding.h"

#include <cmath>
#include <limits>

#include <QRegularExpression>

#include "Managers/Currency.h"
#include "Platform/Text.h"

namespace ProposalJson {

namespace {

const Json* member(const Json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

} // namespace

void requireObject(const Json& value, const char* typeName)
{
    if (!value.is_object()) {
        throw DecodingError(DecodingError::Kind::TypeMismatch,
            QStringLiteral("Expected to decode %1 as an object but found %2 instead.")
                .arg(QLatin1String(typeName), QLatin1String(value.type_name())));
    }
}

void failCorrupted(const QString& description)
{
    throw DecodingError(DecodingError::Kind::DataCorrupted, description);
}

std::optional<QString> readText(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

std::optional<double> readDouble(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value || !value->is_number())
        return std::nullopt;
    return value->get<double>();
}

std::optional<qint64> readInteger(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value)
        return std::nullopt;
    // Unsigned first: its values above the signed range would read back wrapped.
    if (value->is_number_unsigned()) {
        const auto u = value->get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<qint64>::max()))
            failCorrupted(QStringLiteral("%1: %2 does not fit a whole number").arg(QLatin1String(key)).arg(u));
        return qint64(u);
    }
    if (value->is_number_integer())
        return value->get<qint64>();
    if (value->is_number_float()) {
        const double d = value->get<double>();
        // Whole and inside [-2^63, 2^63).
        if (std::isfinite(d) && d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            return qint64(d);
    }
    return std::nullopt;
}

std::optional<QString> readDayText(const Json& object, const char* key)
{
    auto text = readText(object, key);
    if (!text)
        return text;
    static const QRegularExpression leadingYear(QStringLiteral("^\\s*([0-9]+)-[0-9]{1,2}-[0-9]{1,2}"));
    const auto match = leadingYear.match(*text);
    if (match.hasMatch()) {
        const QString digits = match.captured(1);
        bool ok = false;
        const int year = digits.size() <= 9 ? digits.toInt(&ok) : 0;
        if (!ok || year < earliestPlausibleYear || year > latestPlausibleYear)
            failCorrupted(QStringLiteral("%1: the year %2 is outside %3 to %4")
                              .arg(QLatin1String(key), digits)
                              .arg(earliestPlausibleYear)
                              .arg(latestPlausibleYear));
    }
    return text;
}

std::optional<bool> readBool(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    if (!value || !value->is_boolean())
        return std::nullopt;
    return value->get<bool>();
}

std::optional<double> readAmount(const Json& object, const char* key)
{
    if (auto number = readDouble(object, key))
        return number;
    if (auto text = readText(object, key))
        return Currency::parseAmount(*text);
    return std::nullopt;
}

bool isBlank(const QString& text)
{
    return Text::trimmed(text).isEmpty();
}

std::optional<QString> decodeFirstString(const Json& object, const QStringList& keys)
{
    for (const QString& key : keys) {
        const std::string name = key.toStdString();
        if (auto text = readText(object, name.c_str()); text && !isBlank(*text))
            return text;
    }
    return std::nullopt;
}

std::optional<double> decodeFirstAmount(const Json& object, const QStringList& keys)
{
    for (const QString& key : keys) {
        const std::string name = key.toStdString();
        if (auto number = readDouble(object, name.c_str()); number && *number > 0)
            return number;
        if (auto text = readText(object, name.c_str())) {
            const double parsed = Currency::parseAmount(*text);
            if (parsed > 0)
                return parsed;
        }
    }
    return std::nullopt;
}

} // namespace ProposalJson

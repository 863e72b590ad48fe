/*
 * Supplies the value rules with which proposals read amounts and day texts leniently: an unusable
 * amount becomes nothing, while an implausible leading year raises a decoding error.
 */
#include "Models/ProposalDecoding.h"

#include <QRegularExpression>

#include "Platform/AmountText.h"
#include "Platform/Text.h"

namespace ProposalJson {

void failCorrupted(const QString& description)
{
    throw DecodingError(DecodingError::Kind::DataCorrupted, QString(), description);
}

bool isBlank(const QString& text)
{
    return Text::trimmed(text).isEmpty();
}

namespace rules {

std::optional<double> amount(SyncJson::Reader& in)
{
    // The text attempt below relies on this one leaving a value it does not take unread.
    if (auto number = SyncJson::lenient::number(in))
        return number;
    if (auto text = SyncJson::lenient::text(in))
        return AmountText::parseAmount(*text);
    return std::nullopt;
}

std::optional<double> positiveAmount(SyncJson::Reader& in)
{
    const auto value = amount(in);
    // Zero, negative and NaN values fail this test and read as nothing.
    if (value && *value > 0)
        return value;
    return std::nullopt;
}

std::optional<QString> dayText(SyncJson::Reader& in)
{
    auto text = SyncJson::lenient::text(in);
    if (!text)
        return text;
    static const QRegularExpression leadingYear(QStringLiteral("^\\s*([0-9]+)-[0-9]{1,2}-[0-9]{1,2}"));
    const auto match = leadingYear.match(*text);
    if (match.hasMatch()) {
        const QString digits = match.captured(1);
        bool ok = false;
        // Nine digits always fit an int; a longer run leaves ok false and is refused. "26-06-15"
        // is refused for its year 26, while "15/06/2026" does not match the pattern and passes
        // unchanged.
        const int year = digits.size() <= 9 ? digits.toInt(&ok) : 0;
        if (!ok || year < earliestPlausibleYear || year > latestPlausibleYear)
            throw DecodingError(DecodingError::Kind::DataCorrupted, QString(),
                QStringLiteral("the year %1 is outside %2 to %3").arg(digits).arg(earliestPlausibleYear).arg(latestPlausibleYear));
    }
    return text;
}

std::optional<QString> filledDayText(SyncJson::Reader& in)
{
    auto text = dayText(in);
    if (text && text->isEmpty())
        return std::nullopt;
    return text;
}

} // namespace rules

} // namespace ProposalJson

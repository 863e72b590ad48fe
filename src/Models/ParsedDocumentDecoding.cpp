/*
 * Turns "yyyy-MM-dd" texts into dates and back under one calendar. The decoder made by dayDecoder
 * is passed along as the reading context, and day applies it to each text the streaming reader
 * meets. Bad input leaves by exception, so a returned date has passed every check.
 */
#include "Models/ParsedDocumentDecoding.h"

#include <QRegularExpression>

#include "Platform/DecodingError.h"

namespace parsed_document {

namespace {
[[noreturn]] void notADay(const QString& detail)
{
    throw DecodingError(DecodingError::Kind::DataCorrupted, QString(), detail);
}
} // namespace

JsonDateDecoder dayDecoder(const Calendar& calendar)
{
    // The calendar is captured by copy, because the decoder can outlive the caller's argument.
    return [calendar](const OrderedJson& value) -> Date {
        static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
        if (!value.is_string())
            throw DecodingError(DecodingError::Kind::TypeMismatch, QString(), QStringLiteral("expected a date text"));
        const QString text = QString::fromStdString(value.get<std::string>());
        const auto match = pattern.match(text);
        if (!match.hasMatch())
            notADay(QStringLiteral("\"%1\" is not yyyy-MM-dd").arg(text));
        const int year = match.captured(1).toInt();
        const int month = match.captured(2).toInt();
        const int day = match.captured(3).toInt();
        if (year < earliestPlausibleYear || year > latestPlausibleYear)
            notADay(QStringLiteral("\"%1\" is outside the years %2 to %3").arg(text).arg(earliestPlausibleYear).arg(latestPlausibleYear));
        // The month is tested first, so daysInMonth is only asked about months 1 to 12.
        // "2023-02-29" matches the pattern but fails here, since 29 is more than 28.
        if (month < 1 || month > 12 || day < 1 || day > calendar.daysInMonth(year, month))
            notADay(QStringLiteral("\"%1\" is not a day").arg(text));
        const auto date = calendar.date(year, month, day);
        if (!date)
            notADay(QStringLiteral("\"%1\" is not a day").arg(text));
        return *date;
    };
}

QString dayText(Date date, const Calendar& calendar)
{
    return calendar.dayKey(date);
}

std::optional<Date> day(SyncJson::Reader& in, const JsonDateDecoder& decodeDate)
{
    // A null is consumed here and gives no date; any other token that is not a text is refused
    // before it is read.
    if (in.takeNull())
        return std::nullopt;
    if (in.peek() != SyncJson::Reader::Token::String)
        in.mismatch("a date text");
    const std::string_view text = in.utf8String();
    return decodeDate(OrderedJson(std::string(text)));
}

} // namespace parsed_document

/*
 * Turns amounts into text and back in two forms: a plain one with a decimal point, built on
 * charconv, and a localized one built on ICU. The readers return nullopt unless the whole text is
 * a finite number, so a caller can tell unreadable text from zero.
 */
#include "Views/Review/ReviewAmountText.h"

#include <charconv>
#include <cmath>
#include <memory>

#include <unicode/fmtable.h>
#include <unicode/numfmt.h>
#include <unicode/parsepos.h>
#include <unicode/unistr.h>

#include "Platform/AmountText.h"
#include "Platform/IcuText.h"
#include "Platform/TextLookup.h"

namespace ReviewAmountText {

std::optional<double> readWalletAmount(const QString& text)
{
    QString normal = text.trimmed();
    // "12,50" is read as 12.5. Grouped text such as "1.234,50" ends up with two points and is
    // refused further down.
    normal.replace(QLatin1Char(','), QLatin1Char('.'));
    if (normal.isEmpty())
        return std::nullopt;
    // from_chars reads no leading "+": skip one before a digit or the point.
    QByteArray bytes = normal.toLatin1();
    if (normal.size() > 1 && bytes.front() == '+' && bytes.at(1) != '-' && bytes.at(1) != '+')
        bytes.remove(0, 1);
    // Only a decimal number with an optional exponent: no "inf", "nan" or hexadecimal forms.
    for (const char c : std::as_const(bytes)) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    }
    double value = 0;
    const char* end = bytes.constData() + bytes.size();
    const auto [ptr, ec] = std::from_chars(bytes.constData(), end, value, std::chars_format::general);
    // from_chars stops quietly at what it cannot use, as after the 12 in "12e", so the end must be
    // checked too.
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> readUntrimmedWalletAmount(const QString& text)
{
    // "12.5 " with its space is refused here, though readWalletAmount() would take it.
    if (text != text.trimmed())
        return std::nullopt;
    return readWalletAmount(text);
}

QString walletAmountText(double amount)
{
    // A number too long for the buffer, such as 1e100, gives an empty string, not a cut one.
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed, 2);
    return ec == std::errc() ? QString::fromLatin1(buffer, int(ptr - buffer)) : QString();
}

icu::Locale amountFieldLocale()
{
    return AmountText::languageLocale(TextLookup::installed()->effectiveLanguageCode());
}

QString amountFieldText(double amount, const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
    if (U_FAILURE(status) || !format || !std::isfinite(amount))
        return {};
    // 1234.5 becomes "1,234.50" in English and "1.234,50" in German.
    format->setGroupingUsed(true);
    format->setMinimumFractionDigits(2);
    format->setMaximumFractionDigits(2);
    icu::UnicodeString out;
    format->format(amount, out);
    return IcuText::fromIcu(out);
}

std::optional<double> readAmountField(const QString& text, const icu::Locale& locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
    if (U_FAILURE(status) || !format)
        return std::nullopt;
    format->setGroupingUsed(true);
    const icu::UnicodeString input = IcuText::toIcu(trimmed);
    icu::Formattable result;
    icu::ParsePosition position(0);
    // Pass the locale the text was written with: "1.234" is 1234 in German but 1.234 in English.
    format->parse(input, result, position);
    // The whole text must be the number.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length())
        return std::nullopt;
    status = U_ZERO_ERROR;
    // ICU may hold a whole number as an integer; getDouble() converts it.
    const double value = result.getDouble(status);
    if (U_FAILURE(status) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace ReviewAmountText

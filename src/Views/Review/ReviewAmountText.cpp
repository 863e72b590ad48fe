#include "Views/Review/ReviewAmountText.h"

#include <charconv>
#include <cmath>

namespace ReviewAmountText {

std::optional<double> readWalletAmount(const QString& text)
{
    QString normal = text.trimmed();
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
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> readUntrimmedWalletAmount(const QString& text)
{
    if (text != text.trimmed())
        return std::nullopt;
    return readWalletAmount(text);
}

QString walletAmountText(double amount)
{
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed, 2);
    return ec == std::errc() ? QString::fromLatin1(buffer, int(ptr - buffer)) : QString();
}

} // namespace ReviewAmountText

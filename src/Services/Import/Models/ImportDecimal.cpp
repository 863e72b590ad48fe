#if defined(__GNUC__) && !defined(__clang__)
// At -O3, GCC 12 sees impossible lengths in the libstdc++ string code that the decimal
// type's text conversions inline, and warns about copies that cannot happen.
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include "Services/Import/Models/ImportDecimal.h"

#include <algorithm>

ImportDecimal decimalFromText(const std::string& text)
{
    return ImportDecimal(text);
}

std::string decimalText(const ImportDecimal& value)
{
    return value.str(0, std::ios_base::fixed);
}

std::string decimalTextRounded(const ImportDecimal& value, int fractionDigits)
{
    if (!boost::multiprecision::isfinite(value) || fractionDigits < 0)
        return {};
    ImportDecimal scale = 1;
    for (int i = 0; i < fractionDigits; ++i)
        scale *= 10;
    const ImportDecimal scaled = boost::multiprecision::abs(value) * scale;
    ImportDecimal units = boost::multiprecision::floor(scaled);
    const ImportDecimal fraction = scaled - units;
    const auto integerText = [](const ImportDecimal& whole) {
        std::string text = decimalText(whole);
        return text.substr(0, text.find('.'));
    };
    std::string digits = integerText(units);
    const bool odd = !digits.empty() && (digits.back() - '0') % 2 != 0;
    static const ImportDecimal half = decimalFromText("0.5");
    if (fraction > half || (fraction == half && odd))
        digits = integerText(units + 1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    if (digits.size() < size_t(fractionDigits) + 1)
        digits = std::string(size_t(fractionDigits) + 1 - digits.size(), '0') + digits;
    std::string out = digits.substr(0, digits.size() - size_t(fractionDigits));
    if (fractionDigits > 0)
        out += '.' + digits.substr(digits.size() - size_t(fractionDigits));
    return (value < 0 && out.find_first_not_of("0.") != std::string::npos ? "-" : "") + out;
}

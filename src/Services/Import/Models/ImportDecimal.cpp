#if defined(__GNUC__) && !defined(__clang__)
// At -O3, GCC 12 sees impossible lengths in the libstdc++ string code that the decimal
// type's text conversions inline, and warns about copies that cannot happen.
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include "Services/Import/Models/ImportDecimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <optional>

namespace {

// As floor(value) == value, without making the floor.
bool isWhole(const ImportDecimal& value)
{
    return value.backend().isint();
}

} // namespace

ImportDecimal decimalFromText(const std::string& text)
{
    // Up to 18 digits are a whole number a 64-bit integer holds exactly; the value is that
    // number times an exact power of ten, made far faster than the decimal type reads text.
    static const auto inversePowers = [] {
        std::array<ImportDecimal, 19> powers;
        powers[0] = 1;
        for (size_t k = 1; k < powers.size(); ++k)
            powers[k] = ImportDecimal(("0." + std::string(k - 1, '0') + '1').c_str());
        return powers;
    }();
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const bool negative = i == 1;
    unsigned long long whole = 0;
    size_t digits = 0;
    std::optional<size_t> fractionDigits;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !fractionDigits) {
            fractionDigits = 0;
            continue;
        }
        if (c < '0' || c > '9' || ++digits >= inversePowers.size())
            return ImportDecimal(text);
        whole = whole * 10 + static_cast<unsigned long long>(c - '0');
        if (fractionDigits)
            ++*fractionDigits;
    }
    // A minus zero keeps the decimal type's own sign of zero.
    if (digits == 0 || fractionDigits == size_t(0) || (negative && whole == 0))
        return ImportDecimal(text);
    ImportDecimal value(whole);
    if (fractionDigits)
        value *= inversePowers[*fractionDigits];
    return negative ? ImportDecimal(-value) : value;
}

std::string decimalText(const ImportDecimal& value)
{
    return value.str(0, std::ios_base::fixed);
}

std::string decimalTextShortest(const ImportDecimal& value)
{
    // Values of at most six decimals below 10^12 are written from a whole number of millionths
    // without the decimal type's stream-based conversion.
    static const ImportDecimal millionths = 1000000;
    static const ImportDecimal exactLimit = decimalFromText("1000000000000000000");
    if (boost::multiprecision::isfinite(value)) {
        const ImportDecimal scaled = boost::multiprecision::abs(value) * millionths;
        if (scaled < exactLimit && isWhole(scaled)) {
            const auto units = static_cast<long long>(scaled.convert_to<unsigned long long>());
            return decimalTextShortest(Millionths { value < 0 ? -units : units });
        }
    }
    std::string text = decimalText(value);
    if (text.find('.') != std::string::npos) {
        size_t end = text.size();
        while (end > 0 && text[end - 1] == '0')
            --end;
        if (end > 0 && text[end - 1] == '.')
            --end;
        text.resize(end);
    }
    return text == "-0" ? "0" : text;
}

std::string decimalTextRounded(const ImportDecimal& value, int fractionDigits)
{
    if (!boost::multiprecision::isfinite(value) || fractionDigits < 0)
        return {};
    // Amounts are rounded to cents: the common scales are made once.
    static const ImportDecimal scales[] = { 1, 10, 100, 1000, 10000 };
    ImportDecimal scale = scales[std::min<size_t>(size_t(fractionDigits), std::size(scales) - 1)];
    for (int i = int(std::size(scales)) - 1; i < fractionDigits; ++i)
        scale *= 10;
    const ImportDecimal scaled = boost::multiprecision::abs(value) * scale;
    ImportDecimal units = boost::multiprecision::floor(scaled);
    const ImportDecimal fraction = scaled - units;
    static const ImportDecimal half = decimalFromText("0.5");
    const bool up = fraction > half;
    const bool tie = !up && fraction == half;
    std::string digits;
    // Whole numbers below 10^18 fit a 64-bit integer exactly and are written without the
    // decimal type's stream-based text conversion, which costs far more than the rest.
    static const ImportDecimal exactLimit = decimalFromText("1000000000000000000");
    if (units < exactLimit) {
        unsigned long long whole = units.convert_to<unsigned long long>();
        if (up || (tie && whole % 2 != 0))
            ++whole;
        char buffer[24];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, whole);
        digits.assign(buffer, written.ptr);
    } else {
        const auto integerText = [](const ImportDecimal& wholeValue) {
            std::string text = decimalText(wholeValue);
            return text.substr(0, text.find('.'));
        };
        digits = integerText(units);
        const bool odd = !digits.empty() && (digits.back() - '0') % 2 != 0;
        if (up || (tie && odd))
            digits = integerText(units + 1);
    }
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    if (digits.size() < size_t(fractionDigits) + 1)
        digits = std::string(size_t(fractionDigits) + 1 - digits.size(), '0') + digits;
    std::string out = digits.substr(0, digits.size() - size_t(fractionDigits));
    if (fractionDigits > 0)
        out += '.' + digits.substr(digits.size() - size_t(fractionDigits));
    return (value < 0 && out.find_first_not_of("0.") != std::string::npos ? "-" : "") + out;
}

double decimalToDouble(const ImportDecimal& value)
{
    // Amounts read from files have a few decimals: value * 10^k is then a whole number below
    // 2^53 for a small k, both it and 10^k are exact doubles, and their quotient is the
    // correctly rounded double, as the decimal type's own conversion (through text) gives it.
    static const ImportDecimal exactLimit = decimalFromText("9007199254740992");
    static const double powers[] = { 1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6 };
    ImportDecimal scaled = boost::multiprecision::abs(value);
    for (double power : powers) {
        if (scaled >= exactLimit)
            break;
        if (isWhole(scaled)) {
            const double whole = double(scaled.convert_to<unsigned long long>());
            return value < 0 ? -(whole / power) : whole / power;
        }
        scaled *= 10;
    }
    return value.convert_to<double>();
}

std::optional<Millionths> millionthsFromText(std::string_view text)
{
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const bool negative = i == 1;
    long long whole = 0;
    int fractionDigits = -1;
    bool sawDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && fractionDigits < 0) {
            fractionDigits = 0;
            continue;
        }
        if (c < '0' || c > '9' || fractionDigits == 6)
            return std::nullopt;
        whole = whole * 10 + (c - '0');
        sawDigit = true;
        if (fractionDigits >= 0)
            ++fractionDigits;
        else if (whole >= 1'000'000'000'000)
            return std::nullopt;
    }
    if (!sawDigit || fractionDigits == 0)
        return std::nullopt;
    for (int k = std::max(fractionDigits, 0); k < 6; ++k)
        whole *= 10;
    return Millionths { negative ? -whole : whole };
}

std::optional<Millionths> millionthsOf(const ImportDecimal& value)
{
    static const ImportDecimal limit = decimalFromText("1000000000000000000");
    const ImportDecimal scaled = value * 1000000;
    // Not finite compares as neither below the limit nor whole.
    if (!(boost::multiprecision::abs(scaled) < limit) || !isWhole(scaled))
        return std::nullopt;
    return Millionths { scaled.convert_to<long long>() };
}

std::string decimalTextShortest(Millionths value)
{
    const unsigned long long units = value.units < 0 ? 0ULL - static_cast<unsigned long long>(value.units)
                                                     : static_cast<unsigned long long>(value.units);
    if (units == 0)
        return "0";
    char buffer[32];
    char* out = buffer;
    if (value.units < 0)
        *out++ = '-';
    out = std::to_chars(out, buffer + sizeof buffer, units / 1000000).ptr;
    unsigned long long fraction = units % 1000000;
    if (fraction != 0) {
        int digits = 6;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        *out++ = '.';
        char* end = out + digits;
        for (char* c = end; c != out; fraction /= 10)
            *--c = char('0' + fraction % 10);
        out = end;
    }
    return std::string(buffer, out);
}

std::string decimalTextRounded(Millionths value, int fractionDigits)
{
    if (fractionDigits < 0)
        return {};
    const unsigned long long units = value.units < 0 ? 0ULL - static_cast<unsigned long long>(value.units)
                                                     : static_cast<unsigned long long>(value.units);
    // Rounded half to even to the kept digits; past the sixth there is nothing to round.
    unsigned long long divisor = 1;
    for (int k = fractionDigits; k < 6; ++k)
        divisor *= 10;
    unsigned long long kept = units / divisor;
    const unsigned long long rest = units % divisor;
    if (divisor > 1 && (rest > divisor / 2 || (rest == divisor / 2 && kept % 2 != 0)))
        ++kept;
    char buffer[24];
    std::string digits(buffer, std::to_chars(buffer, buffer + sizeof buffer, kept).ptr);
    if (fractionDigits > 6)
        digits.append(size_t(fractionDigits - 6), '0');
    if (digits.size() < size_t(fractionDigits) + 1)
        digits.insert(0, size_t(fractionDigits) + 1 - digits.size(), '0');
    std::string out = digits.substr(0, digits.size() - size_t(fractionDigits));
    if (fractionDigits > 0)
        out += '.' + digits.substr(digits.size() - size_t(fractionDigits));
    return (value.units < 0 && out.find_first_not_of("0.") != std::string::npos ? "-" : "") + out;
}

std::optional<double> decimalToDouble(Millionths value)
{
    // Both the count and 10^6 are exact doubles: their quotient is the correctly rounded one.
    constexpr long long exactLimit = 1LL << 53;
    if (value.units <= -exactLimit || value.units >= exactLimit)
        return std::nullopt;
    return double(value.units) / 1e6;
}

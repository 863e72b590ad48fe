/*
 * Turns values found in loosely written JSON into typed optionals. Each rule peeks at the next
 * token and returns nothing, without consuming it, when the type is wrong. That is enough for
 * readLenientRecord, which seeks to a value before each rule runs and past the whole object at the
 * end. A throw, by contrast, ends the reading of the record instead of moving on to the next key.
 */
#include "Platform/SyncJsonLenient.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "Platform/Text.h"

namespace SyncJson {

namespace {
using Kind = DecodeError::Kind;
} // namespace

void beginLenientObject(Reader& in)
{
    // The reader calls a null where a value is expected "not found"; here it is the wrong type.
    if (in.peek() == Reader::Token::Null)
        throw DecodeError(Kind::TypeMismatch, QString(), QStringLiteral("expected an object but found null"));
    in.beginObject();
}

void readJsonValue(const Json& value, const std::function<void(Reader&)>& read)
{
    // With the replace handler, invalid UTF-8 in a string becomes U+FFFD; the default handler
    // would make dump throw.
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    readDocument(QByteArray::fromStdString(text), read);
}

namespace lenient {

std::optional<QString> text(Reader& in)
{
    if (in.peek() != Reader::Token::String)
        return std::nullopt;
    return in.string();
}

std::optional<QString> filledText(Reader& in)
{
    // Trimming serves only the blank test: "  a " comes back with its spaces.
    auto value = text(in);
    if (!value || Text::trimmed(*value).isEmpty())
        return std::nullopt;
    return value;
}

std::optional<double> number(Reader& in)
{
    if (in.peek() != Reader::Token::Number)
        return std::nullopt;
    return in.number();
}

std::optional<qint64> wholeNumber(Reader& in)
{
    if (in.peek() != Reader::Token::Number)
        return std::nullopt;
    // numberLiteral moves past the number, so the start is kept for a second reading as a double.
    const qsizetype start = in.offset();
    bool isInteger = false;
    const std::string_view literal = in.numberLiteral(isInteger);
    if (isInteger) {
        qint64 value = 0;
        const auto result = std::from_chars(literal.data(), literal.data() + literal.size(), value);
        if (result.ec == std::errc())
            return value;
        std::uint64_t wide = 0;
        if (literal.front() != '-' && std::from_chars(literal.data(), literal.data() + literal.size(), wide).ec == std::errc())
            throw DecodeError(Kind::DataCorrupted, QString(),
                QStringLiteral("%1 does not fit a whole number").arg(QLatin1String(literal.data(), qsizetype(literal.size()))));
    }
    // Written with a fraction or an exponent, or beyond 64 bits: whole values inside [-2^63, 2^63).
    in.seek(start);
    const double d = in.number();
    // The upper bound is exclusive because 2^63 is an exact double but one more than qint64 holds.
    // So 1.5e1 gives 15, while 1.5 and 1e19 give nothing.
    if (d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
        return qint64(d);
    return std::nullopt;
}

std::optional<qint64> wholeNumberOrText(Reader& in)
{
    if (in.peek() != Reader::Token::String)
        return wholeNumber(in);
    const std::string_view literal = in.utf8String();
    std::string_view digits = literal;
    const bool signed_ = !digits.empty() && (digits.front() == '+' || digits.front() == '-');
    if (signed_)
        digits.remove_prefix(1);
    // from_chars stops quietly at the first non-digit and would read "3 kg" as 3, so all
    // characters after the sign are checked first.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // from_chars takes a minus sign but no plus sign.
    const std::string_view number = signed_ && literal.front() == '-' ? literal : digits;
    qint64 value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // Digits beyond 64 bits count as absent here, where wholeNumber may throw.
    if (result.ec != std::errc())
        return std::nullopt;
    return value;
}

std::optional<bool> boolean(Reader& in)
{
    const Reader::Token token = in.peek();
    if (token != Reader::Token::True && token != Reader::Token::False)
        return std::nullopt;
    return in.boolean();
}

} // namespace lenient

} // namespace SyncJson

#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include "Platform/Calendar.h"
#include "Platform/Date.h"
#include "Platform/SyncJsonLenient.h"

// Reads a date from a JSON value; throws DecodingError when the value is not a date.
using JsonDateDecoder = std::function<Date(const nlohmann::ordered_json&)>;

// Parsed receipts and statements are read through the one lenient reader (SyncJson.h), with
// the date decoder as their reading context: required members must be present, non-null and
// of their type; optional members may be missing or null and fail with another type.
namespace parsed_document {

// The readers' date rule: a "yyyy-MM-dd" text, read as the start of that day in the
// calendar's time zone. Anything else (another form, an impossible day) fails.
JsonDateDecoder dayDecoder(const Calendar& calendar = Calendar::current());
// "yyyy-MM-dd" in the calendar's time zone, the form dayDecoder reads.
QString dayText(Date date, const Calendar& calendar = Calendar::current());

// A date text read by the decoder; nothing for null, a type mismatch for anything but a text.
std::optional<Date> day(SyncJson::Reader& in, const JsonDateDecoder& decodeDate);

// The members every parsed line has, in their order (the ones writeLine writes), with the line
// kind's rule for its type, then the line kind's own members.
template<class L, auto TypeRule, std::size_t N = 0>
constexpr std::array<SyncJson::LenientField<L>, 6 + N> lineFields(const std::array<SyncJson::LenientField<L>, N>& own = {})
{
    namespace lenient = SyncJson::lenient;
    using SyncJson::lenientField;
    std::array<SyncJson::LenientField<L>, 6 + N> out {
        lenientField<&L::title, &lenient::present<QString>, SyncJson::required>("title"),
        lenientField<&L::amount, &lenient::present<double>, SyncJson::required>("amount"),
        lenientField<&L::date, &day, SyncJson::required>("date"),
        lenientField<&L::type, TypeRule>("type"),
        lenientField<&L::categoryName, &lenient::present<QString>>("categoryName"),
        lenientField<&L::linkedAccountName, &lenient::present<QString>>("linkedAccountName"),
    };
    for (std::size_t i = 0; i < N; ++i)
        out[6 + i] = own[i];
    return out;
}

// Reads document `R` from a document tree with `R::read`.
template<class R>
R read(const nlohmann::ordered_json& json, const JsonDateDecoder& decodeDate)
{
    return SyncJson::readLenientValue<R>(json, [&](SyncJson::Reader& in) { return R::read(in, decodeDate); });
}

// Reads document `R` with `R::read` straight from the bytes of a reply, in one pass.
template<class R>
R decode(const QByteArray& bytes, const JsonDateDecoder& decodeDate)
{
    std::optional<R> out;
    SyncJson::readDocument(bytes, [&](SyncJson::Reader& in) { out.emplace(R::read(in, decodeDate)); });
    return std::move(*out);
}

// Writes the keys every parsed line has, in their order.
void writeLine(nlohmann::ordered_json& json, const QString& title, double amount, Date date, const QString& typeRaw,
    const std::optional<QString>& categoryName, const std::optional<QString>& linkedAccountName, const Calendar& calendar);

} // namespace parsed_document

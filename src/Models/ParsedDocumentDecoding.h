#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>

#include "Platform/Calendar.h"
#include "Platform/Date.h"
#include "Platform/Json.h"
#include "Platform/SyncJsonLenient.h"

// Reads a date from a JSON value; throws DecodingError when the value is not a date.
using JsonDateDecoder = std::function<Date(const OrderedJson&)>;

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

// Reads document `R` from a document tree with `R::read`.
template<class R>
R read(const OrderedJson& json, const JsonDateDecoder& decodeDate)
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

// How a parsed document or line `T` is read: leniently from the members `T::lenientFields()`
// lists, with the date decoder as the reading context. `T` may read its own way by declaring
// its own `read`.
template<class T>
struct Reading {
    using LenientContext = JsonDateDecoder;
    static T read(SyncJson::Reader& in, const JsonDateDecoder& decodeDate)
    {
        return SyncJson::readLenientRecord<T>(in, decodeDate);
    }
    static T fromJson(const OrderedJson& json, const JsonDateDecoder& decodeDate = dayDecoder())
    {
        return parsed_document::read<T>(json, decodeDate);
    }
};

// The members every parsed document has: its lines, read with `Line::read`, and the kind of
// document the model named.
template<class D, class Line>
constexpr std::array<SyncJson::LenientField<D>, 2> documentFields()
{
    using SyncJson::lenientField;
    return {
        lenientField<&D::items, &SyncJson::lenientList<Line, JsonDateDecoder, &Line::read>, SyncJson::required>("items"),
        lenientField<&D::documentType, &SyncJson::lenient::present<QString>>("documentType"),
    };
}

// Writes the members documentFields reads, in their order.
template<class D>
void writeDocument(OrderedJson& json, const D& document, const Calendar& calendar)
{
    json["items"] = OrderedJson::array();
    for (const auto& item : document.items)
        json["items"].push_back(item.toJson(calendar));
    if (document.documentType)
        json["documentType"] = document.documentType->toStdString();
}

} // namespace parsed_document

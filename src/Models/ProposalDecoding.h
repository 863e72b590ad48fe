#pragma once

#include <optional>

#include <QString>

#include "Platform/DecodingError.h"
#include "Platform/Json.h"
#include "Platform/SyncJsonLenient.h"

// Reading JSON that a language model wrote, through the one lenient reader (SyncJsonLenient.h):
// each proposal lists its members once (`lenientFields()`); a value of another type reads as
// nothing instead of failing the object; keys match exactly, case included.
namespace ProposalJson {

using Json = OrderedJson;

// Why a proposal could not be decoded: the one decoding error of every JSON reader.
using DecodingError = ::DecodingError;

// A proposal the record's own rules refuse (no usable name, say), for the whole document.
[[noreturn]] void failCorrupted(const QString& description);

// Empty after trimming white space and line breaks.
bool isBlank(const QString& text);

// Value rules of proposals (see SyncJson::lenient for the shared ones).
namespace rules {
// A number, else a text read by AmountText::parseAmount whatever it gives.
std::optional<double> amount(SyncJson::Reader& in);
// A number above 0, else a text AmountText::parseAmount reads as above 0.
std::optional<double> positiveAmount(SyncJson::Reader& in);
// A day text as written; one that starts with a year ("2026-06-15") outside the years 1900 to
// 2200 is a DataCorrupted error.
std::optional<QString> dayText(SyncJson::Reader& in);
// The same, but an empty text is nothing.
std::optional<QString> filledDayText(SyncJson::Reader& in);
} // namespace rules

// Reads proposal `R` from a document tree with `R::read`; a type mismatch when the value is not
// an object.
template<class R>
R read(const Json& value)
{
    return SyncJson::readLenientValue<R>(value, [](SyncJson::Reader& in) { return R::read(in); });
}

} // namespace ProposalJson

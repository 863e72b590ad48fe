#pragma once

#include <optional>

#include <QString>

#include "Assistant/Cloud/CloudModelClient.h"
#include "Models/FastActionResult.h"
#include "Platform/Json.h"

// Reading the cloud model's replies: their text, the JSON inside it, and the records made
// from that JSON. Model output is outside input: every record is checked before use.
namespace GeminiReplies {

using Json = OrderedJson;
using Failure = CloudModelClient::Failure;
template<typename T> using Result = CloudModelClient::Outcome<T>;

// The text of the first candidate's parts, else of "text", "response", "reply" or
// "message"; a stop for safety or recitation and a reply without text fail.
Result<QString> extractText(const Json& reply);
// The JSON object inside a reply text: fences removed, cut from the first "{" to the last
// "}". When the last "}" stands before the first "{" the trimmed text is returned, for the
// decoder to refuse.
QString extractJSON(const QString& text);
// A title made of the first line of the reply, without quotes and "Título:" prefixes; none
// when nothing is left.
std::optional<QString> cleanTitle(const QString& replyText);

// The receipt or statement in the reply text; a reply that is not JSON, misses a key, holds a
// day not in "yyyy-MM-dd", an amount or total that is not finite or beyond
// InputBounds::maxAmount either way, or a line without title fails with the operation's
// could-not-interpret error.
Result<ParsedTicketResult> decodeTicket(const QString& replyText);
Result<ParsedStatementResult> decodeStatement(const QString& replyText);

// The one record a command names, from the smart-entity reply: kind "none" fails with 204,
// a missing or unusable record of the named kind (an amount not above 0 or beyond
// InputBounds::maxAmount, say) with 404, JSON that does not decode with 422.
Result<FastActionResult> decodeSmartEntity(const QString& replyText);

} // namespace GeminiReplies

#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Platform/Json.h"

// The language-model back ends the assistant can run on, kept in preferences as raw text.
enum class AIProvider { Apple, Gemini };

namespace AIProviders {

QList<AIProvider> allCases();
// "apple" or "gemini"; also the identifier.
QString rawValue(AIProvider provider);
// Exactly "apple" or "gemini".
std::optional<AIProvider> fromRawValue(const QString& raw);
// For users, through loc.
QString displayName(AIProvider provider);
// The model's fixed name, never translated.
QString modelBadgeName(AIProvider provider);

// One JSON string, the raw value.
OrderedJson toJson(AIProvider provider);
// Throws ProposalJson::DecodingError for anything but one of the two raw values.
AIProvider fromJson(const OrderedJson& json);

} // namespace AIProviders

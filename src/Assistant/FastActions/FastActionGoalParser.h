#pragma once

#include <optional>

#include <QString>

#include "Models/FastActionResult.h"

namespace FastActionParser {

// "crear meta de 15000 para un iPhone en diciembre", "quiero comprar una laptop de 25,000":
// a savings objective with its deadline and icon. Nothing for a past purchase without an
// objective word, or without an amount above 0.
std::optional<FastActionResult> tryParseGoal(const QString& input, const QString& lower, const QString& currencyCode);

} // namespace FastActionParser

#pragma once

#include <optional>

#include <QString>

#include "Models/FastActionResult.h"

namespace FastActionParser {

// "crea una tarjeta de crédito BBVA con límite de 50,000 corte 15 pago 5": type, name, balance
// or limit, cut-off and payment days, the bank's colour. Nothing for a movement about an
// account ("pagué la tarjeta") or a text without account and creation words.
std::optional<FastActionResult> tryParseAccount(const QString& input, const QString& lower, const QString& currencyCode);

} // namespace FastActionParser

#pragma once

#include <optional>

#include <QString>

#include <QList>

#include "Assistant/AIContextData.h"
#include "Models/FastActionResult.h"

namespace FastActionParser {

// "crear meta de 15000 para un iPhone en diciembre", "quiero comprar una laptop de 25,000":
// a savings objective with its deadline and icon. Nothing for a past purchase without an
// objective word, or without an amount above 0.
std::optional<FastActionResult> tryParseGoal(const QString& input, const QString& lower, const QString& currencyCode);

// "aparté 300 para el fondo de emergencia", "saved 200 for the trip": a contribution to an
// objective of the person's, found by its whole name (folded, the longest name first), with a
// verb of saving and an amount above 0. Nothing otherwise.
std::optional<FastActionResult> tryParseContribution(const QString& input, const QString& lower,
    const QList<AIObjectiveDTO>& objectives, const QString& currencyCode);

} // namespace FastActionParser

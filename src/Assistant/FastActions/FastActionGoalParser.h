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

// "aparté 300 para el fondo de emergencia", "metí 200 al fondo", "saved 200 for the trip": a
// contribution to an objective of the person's, found after a verb of saving by the words of its
// name (`keywords`: the folded text with account names left out), an exact whole name first
// among equals, with an amount above 0. Two objectives the words fit equally are asked about.
// Nothing otherwise.
std::optional<FastActionResult> tryParseContribution(const QString& input, const QString& lower, const QString& keywords,
    const QList<AIObjectiveDTO>& objectives, const QString& currencyCode);

} // namespace FastActionParser

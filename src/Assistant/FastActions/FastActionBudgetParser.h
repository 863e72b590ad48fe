#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Assistant/AIContextData.h"
#include "Models/FastActionResult.h"

namespace FastActionParser {

// "presupuesto mensual 3000 en comida": a new monthly budget, or a new limit for the
// category's existing one. A limit of 0 is accepted.
std::optional<FastActionResult> tryParseBudget(const QString& input, const QString& lower,
    const QList<AICategoryDTO>& categories, const QList<AIBudgetDTO>& budgets, const QString& currencyCode);

} // namespace FastActionParser

#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Assistant/AIContextData.h"
#include "Models/FastActionResult.h"

// Short Spanish commands turned into one proposal at once, with no model: create an account,
// an objective or a budget, or register a movement. Pure functions; any thread.
namespace FastActionParser {

// Nothing for an empty command, for anything that reads as a question, and for a command no
// recogniser accepts. Tried in order: account, objective, budget, movement.
std::optional<FastActionResult> tryParse(const QString& input, const QList<AIAccountDTO>& accounts,
    const QList<AICategoryDTO>& categories, const QList<AIBudgetDTO>& budgets, const QString& cashAccountName,
    const QString& todayString, const QString& currencyCode = QStringLiteral("MXN"));

} // namespace FastActionParser

#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Assistant/AIContextData.h"
#include "Models/FastActionResult.h"

// The one reader of a typed sentence, in Spanish or English, on every road (the home bar, the
// chat's instant path): it turns a short command into one proposal at once, with no model:
// create an account, an objective or a budget, or register a movement with its kind, amount,
// currency, origin, destination, category, day and title. The person's account names are found
// first and left out before any recogniser reads a keyword. Pure functions; any thread.
namespace FastActionParser {

// The longest text read as an order, in UTF-16 units once trimmed: a longer one (a pasted
// page) is a message to talk about, never an order, and no recogniser reads it.
inline constexpr qsizetype longestOrder = 500;
bool isTooLongForAnOrder(const QString& input);

// Whether the person asks or talks rather than orders: question marks and question words,
// read once the account names are left out. A text too long for an order talks.
bool readsAsQuestion(const QString& input, const QList<AIAccountDTO>& accounts);
// Whether the text holds a figure the reader takes as an amount or a verb of a movement, so
// that a reader that knows more (a model) may make an order of it.
bool soundsLikeAnOrder(const QString& input);

// Whether the text records a movement: a movement's verb and a figure, asking nothing.
bool recordsAMovement(const QString& input, const QList<AIAccountDTO>& accounts);

// Nothing for an empty command, for a text too long for an order, for anything that reads as a
// question, and for a command no recogniser accepts. Tried in order: a contribution to one of the
// person's objectives, a payment of one of the person's series, a payment of one of the person's
// credit cards, account, objective, budget, movement.
std::optional<FastActionResult> tryParse(const QString& input, const QList<AIAccountDTO>& accounts,
    const QList<AICategoryDTO>& categories, const QList<AIBudgetDTO>& budgets, const QString& cashAccountName,
    const QString& todayString, const QString& currencyCode = QStringLiteral("MXN"),
    const QList<AIObjectiveDTO>& objectives = {}, const QList<AISeriesDTO>& series = {});

} // namespace FastActionParser

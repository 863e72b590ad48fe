#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Assistant/AIContextData.h"
#include "Models/FastActionResult.h"

namespace FastActionParser {

// "gasté 200 en uber con mi tarjeta": an expense, income or transfer with its amount, account,
// category, day, recurrence and instalments. Nothing for a creation phrase or without an
// amount above 0.
std::optional<FastActionResult> tryParseTransaction(const QString& input, const QString& lower,
    const QList<AIAccountDTO>& accounts, const QList<AICategoryDTO>& categories, const QString& cashAccountName,
    const QString& todayString, const QString& currencyCode);

} // namespace FastActionParser

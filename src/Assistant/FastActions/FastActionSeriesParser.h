#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Assistant/AIContextData.h"
#include "Models/FastActionResult.h"

namespace FastActionParser {

// "pagué la renta", "ya pagué el gym 480", "I paid the gym": a paying verb and one of the
// person's series after it, by its whole name (folded, the longest first) or else by the words
// of its title. The series' waiting occurrence is proposed for confirmation with its account, its
// date and its amount, or the amount typed. Two series the words fit equally are asked about;
// one with nothing waiting is asked how much was paid, or, with an amount typed, left to the
// movement reader. Nothing without a paying verb or a series named.
std::optional<FastActionResult> tryParseSeriesPayment(const QString& input, const QString& lower, const QString& keywords,
    const QList<AISeriesDTO>& series, const QString& todayString, const QString& currencyCode);

} // namespace FastActionParser

#pragma once

#include <QString>

#include "Engine/FinanceManager.h"
#include "Models/StoredEnumerations.h"

class AssistantInputState;

// What the recurring screen tells the assistant: the scope and the summary's monthly
// figures, in fixed Spanish, amounts in the base currency and never masked.
namespace RecurringScreenContext {

inline constexpr const char* screenName = "Movimientos Recurrentes y Compromisos";
inline constexpr int tabIndex = 1;

QString text(const RecurringCalculationSummary& summary, RecurringScope scope, bool includeLongTermInMonthly,
    const QString& baseCurrencyCode);
// Builds the text and hands it to `input` and the engine.
void update(AssistantInputState& input, const RecurringCalculationSummary& summary, RecurringScope scope, bool includeLongTermInMonthly,
    const QString& baseCurrencyCode);

} // namespace RecurringScreenContext

#pragma once

#include <QString>

#include "Platform/Date.h"
#include "Views/AccountDetail/AccountDetailFigures.h"

class AssistantInputState;
class FinanceAccount;

// What the account detail screen tells the assistant it shows: the account's type and period,
// its balance or card figures, the month's income and expense and up to twelve of the month's
// movements. Amounts and dates in the device locale, never masked.
namespace AccountDetailScreenContext {

inline constexpr int tabIndex = 0;
inline constexpr qsizetype maxMovements = 12;

// "Detalle de Cuenta: " and the account's name.
QString screenName(const FinanceAccount& account);
// The year and full month name in the device locale ("junio de 2026").
QString periodText(Date month);
QString text(const FinanceAccount& account, Date month, const AccountDetail::MonthFigures& figures);
// Records the text as `input`'s current screen context.
void send(AssistantInputState& input, const FinanceAccount& account, const QString& text);

} // namespace AccountDetailScreenContext

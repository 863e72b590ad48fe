#include "Managers/OrvikFinancialEngine.h"

#include <cmath>

#include "Managers/Currency.h"

namespace OrvikFinancialEngine {

QString calculationEngineName()
{
    return QStringLiteral("TALVEN");
}

QString verifiedFiguresMarker()
{
    return QStringLiteral("[CÁLCULO OFICIAL ") + calculationEngineName() + QStringLiteral(" - NO RECALCULAR]: ");
}

QString formatCurrency(double amount, const QString& currencyCode)
{
    return formatCurrency(amount, currencyCode, Currency::groupingSeparator(), Currency::decimalSeparator());
}

QString formatCurrency(double amount, const QString& currencyCode, const QString& groupingSeparator,
    const QString& decimalSeparator)
{
    if (!std::isfinite(amount) || std::fabs(amount) >= 9e15)
        amount = 0;
    const long long cents = std::llround(std::fabs(amount) * 100.0);
    const bool negative = amount < 0 && cents > 0;
    const QString whole = Currency::formatGrouping(QString::number(cents / 100), groupingSeparator);
    const QString fraction = QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    return (negative ? QStringLiteral("-$") : QStringLiteral("$")) + whole + decimalSeparator + fraction
        + QLatin1Char(' ') + currencyCode;
}

} // namespace OrvikFinancialEngine

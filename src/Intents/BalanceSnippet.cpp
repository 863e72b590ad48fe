#include "Intents/BalanceSnippet.h"

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"

double BalanceSnippet::incomeShare() const
{
    const double total = incomes + expenses;
    return total > 0 ? incomes / total : 0;
}

QString BalanceSnippet::amountText(double amount) const
{
    return Currency::format(amount, currencyCode, true);
}

QString BalanceSnippet::text() const
{
    return loc("Balance Previsto") + QStringLiteral(": ") + amountText(balance) + QStringLiteral(" · ↑ ") + amountText(incomes)
        + QStringLiteral(" · ↓ ") + amountText(expenses);
}

QVariantMap BalanceSnippet::values() const
{
    return { { QStringLiteral("month"), month.timeIntervalSinceReferenceDate() }, { QStringLiteral("balance"), balance },
        { QStringLiteral("incomes"), incomes }, { QStringLiteral("expenses"), expenses }, { QStringLiteral("currencyCode"), currencyCode } };
}

BalanceSnippet BalanceSnippet::fromValues(const QVariantMap& values)
{
    BalanceSnippet s;
    s.month = Date(values.value(QStringLiteral("month"), 0.0).toDouble());
    s.balance = values.value(QStringLiteral("balance"), 0.0).toDouble();
    s.incomes = values.value(QStringLiteral("incomes"), 0.0).toDouble();
    s.expenses = values.value(QStringLiteral("expenses"), 0.0).toDouble();
    s.currencyCode = values.value(QStringLiteral("currencyCode"), s.currencyCode).toString();
    return s;
}

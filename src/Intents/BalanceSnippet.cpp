/*
 * Works out the projected-balance card's share, its texts and its value map. fromValues() undoes
 * values(), so both must treat `month` alike.
 */
#include "Intents/BalanceSnippet.h"

#include "Intents/SnippetValues.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"

double BalanceSnippet::incomeShare() const
{
    const double total = incomes + expenses;
    // Incomes 3000 and expenses 1000 give 0.75; an empty month gives 0 instead of dividing by
    // zero.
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
    QVariantMap out = SnippetValues::of(*this);
    // `month` is no Q_PROPERTY of the gadget, so it is added by hand.
    out.insert(QStringLiteral("month"), month.timeIntervalSinceReferenceDate());
    return out;
}

BalanceSnippet BalanceSnippet::fromValues(const QVariantMap& values)
{
    BalanceSnippet s = SnippetValues::read<BalanceSnippet>(values);
    s.month = Date(values.value(QStringLiteral("month"), 0.0).toDouble());
    return s;
}

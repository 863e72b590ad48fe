#include "Intents/InquirySnippets.h"

#include <algorithm>
#include <cmath>

#include <QVariantList>

namespace {

double number(const QVariantMap& values, const char* key)
{
    return values.value(QLatin1String(key), 0.0).toDouble();
}

QString text(const QVariantMap& values, const char* key, const QString& fallback = {})
{
    return values.value(QLatin1String(key), fallback).toString();
}

QVariant optionalText(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : QVariant();
}

std::optional<QString> presentText(const QVariantMap& values, const char* key)
{
    const QString value = text(values, key);
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

// `part` over `whole` in 0 ... 1; 0 unless `whole` is positive.
double clampedShare(double part, double whole)
{
    if (!(whole > 0))
        return 0;
    const double ratio = part / whole;
    return std::isnan(ratio) ? 0 : std::min(1.0, std::max(0.0, ratio));
}

} // namespace

QVariantMap AvailableMoneySnippet::values() const
{
    QVariantList rows;
    for (const Row& row : accountBreakdown)
        rows.append(QVariantMap { { QStringLiteral("name"), row.name }, { QStringLiteral("amount"), row.amount },
            { QStringLiteral("currencyCode"), row.currencyCode } });
    return { { QStringLiteral("availableAmount"), availableAmount }, { QStringLiteral("accountBreakdown"), rows },
        { QStringLiteral("currencyCode"), currencyCode } };
}

AvailableMoneySnippet AvailableMoneySnippet::fromValues(const QVariantMap& values)
{
    AvailableMoneySnippet s;
    s.availableAmount = number(values, "availableAmount");
    s.currencyCode = text(values, "currencyCode");
    for (const QVariant& entry : values.value(QStringLiteral("accountBreakdown")).toList()) {
        const QVariantMap row = entry.toMap();
        s.accountBreakdown.append({ text(row, "name"), number(row, "amount"), text(row, "currencyCode") });
    }
    return s;
}

QVariantMap CurrentBalanceSnippet::values() const
{
    return { { QStringLiteral("netBalance"), netBalance }, { QStringLiteral("totalAssets"), totalAssets },
        { QStringLiteral("totalLiabilities"), totalLiabilities }, { QStringLiteral("currencyCode"), currencyCode } };
}

CurrentBalanceSnippet CurrentBalanceSnippet::fromValues(const QVariantMap& values)
{
    return { number(values, "netBalance"), number(values, "totalAssets"), number(values, "totalLiabilities"), text(values, "currencyCode") };
}

QVariantMap CreditCardDebtSnippet::values() const
{
    return { { QStringLiteral("cardName"), cardName }, { QStringLiteral("paymentDue"), paymentDue }, { QStringLiteral("totalDebt"), totalDebt },
        { QStringLiteral("paymentDeadlineText"), paymentDeadlineText }, { QStringLiteral("currencyCode"), currencyCode } };
}

CreditCardDebtSnippet CreditCardDebtSnippet::fromValues(const QVariantMap& values)
{
    return { text(values, "cardName"), number(values, "paymentDue"), number(values, "totalDebt"), text(values, "paymentDeadlineText"),
        text(values, "currencyCode", QStringLiteral("MXN")) };
}

QVariantMap CreditCardCutoffSnippet::values() const
{
    return { { QStringLiteral("cardName"), cardName }, { QStringLiteral("statementDay"), statementDay },
        { QStringLiteral("nextCutoffDateFormatted"), nextCutoffDateFormatted }, { QStringLiteral("daysRemaining"), daysRemaining } };
}

CreditCardCutoffSnippet CreditCardCutoffSnippet::fromValues(const QVariantMap& values)
{
    return { text(values, "cardName"), values.value(QStringLiteral("statementDay"), 1).toInt(), text(values, "nextCutoffDateFormatted"),
        values.value(QStringLiteral("daysRemaining"), 0).toInt() };
}

double CreditCardLimitSnippet::usageRatio() const
{
    return clampedShare(currentDebt, creditLimit);
}

QVariantMap CreditCardLimitSnippet::values() const
{
    return { { QStringLiteral("cardName"), cardName }, { QStringLiteral("creditLimit"), creditLimit },
        { QStringLiteral("availableCredit"), availableCredit }, { QStringLiteral("currentDebt"), currentDebt },
        { QStringLiteral("currencyCode"), currencyCode } };
}

CreditCardLimitSnippet CreditCardLimitSnippet::fromValues(const QVariantMap& values)
{
    return { text(values, "cardName"), number(values, "creditLimit"), number(values, "availableCredit"), number(values, "currentDebt"),
        text(values, "currencyCode", QStringLiteral("MXN")) };
}

QVariantMap BudgetSnippet::values() const
{
    return { { QStringLiteral("categoryName"), categoryName }, { QStringLiteral("monthlyLimit"), monthlyLimit }, { QStringLiteral("spent"), spent },
        { QStringLiteral("remaining"), remaining }, { QStringLiteral("currencyCode"), currencyCode } };
}

QVariantMap ObjectiveSnippet::values() const
{
    return { { QStringLiteral("title"), title }, { QStringLiteral("targetAmount"), targetAmount },
        { QStringLiteral("currentAmount"), currentAmount }, { QStringLiteral("remainingAmount"), remainingAmount },
        { QStringLiteral("currencyCode"), currencyCode } };
}

QVariantMap RecurringExpenseSnippet::values() const
{
    return { { QStringLiteral("title"), title }, { QStringLiteral("monthlyCost"), monthlyCost }, { QStringLiteral("frequencyName"), frequencyName },
        { QStringLiteral("accountName"), optionalText(accountName) }, { QStringLiteral("dueDateFormatted"), optionalText(dueDateFormatted) },
        { QStringLiteral("currencyCode"), currencyCode } };
}

double BudgetSnippet::spentRatio() const
{
    return clampedShare(spent, monthlyLimit);
}

BudgetSnippet BudgetSnippet::fromValues(const QVariantMap& values)
{
    return { text(values, "categoryName"), number(values, "monthlyLimit"), number(values, "spent"), number(values, "remaining"),
        text(values, "currencyCode") };
}

double ObjectiveSnippet::progressRatio() const
{
    return clampedShare(currentAmount, targetAmount);
}

ObjectiveSnippet ObjectiveSnippet::fromValues(const QVariantMap& values)
{
    const QString code = text(values, "currencyCode");
    return { text(values, "title"), number(values, "targetAmount"), number(values, "currentAmount"), number(values, "remainingAmount"),
        code.isEmpty() ? QStringLiteral("MXN") : code };
}

RecurringExpenseSnippet RecurringExpenseSnippet::fromValues(const QVariantMap& values)
{
    return { text(values, "title"), number(values, "monthlyCost"), text(values, "frequencyName"), presentText(values, "accountName"),
        presentText(values, "dueDateFormatted"), text(values, "currencyCode") };
}

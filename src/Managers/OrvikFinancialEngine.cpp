/*
 * Turns amounts and account records into fixed-format Spanish text for a model, with the totals
 * worked out here. The liquidity calculation goes through the accounts once and treats each
 * visible one as money at hand, as rewards or as neither. Amounts are converted before they join a
 * total, while the text items keep the account's own currency. The two summary texts are put
 * together after the loop, once the totals are complete and rounded.
 */
#include "Managers/OrvikFinancialEngine.h"

#include <charconv>
#include <cmath>

#include "Managers/AIContextData.h"
#include "Managers/Currency.h"
#include "Platform/Text.h"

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
    // Non-finite amounts and those from 9e15 up are written as zero, which keeps the product with
    // 100 below within the range of long long.
    if (!std::isfinite(amount) || std::fabs(amount) >= 9e15)
        amount = 0;
    const long long cents = std::llround(std::fabs(amount) * 100.0);
    // The sign is decided after rounding, so -0.004 gives "$0.00" and not "-$0.00". An amount of
    // -1234.5 gives 123450 cents, hence whole part 1234, fraction "50" and a minus sign.
    const bool negative = amount < 0 && cents > 0;
    const QString whole = Currency::formatGrouping(QString::number(cents / 100), groupingSeparator);
    const QString fraction = QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    return (negative ? QStringLiteral("-$") : QStringLiteral("$")) + whole + decimalSeparator + fraction
        + QLatin1Char(' ') + currencyCode;
}

QString formatShortCurrency(double amount)
{
    // With an empty code the formatted text ends in the blank that would precede it, and chop
    // takes off just that character.
    QString text = formatCurrency(amount, QString());
    text.chop(1);
    return text;
}

LiquidityAndRewards computeLiquidityAndRewards(const QList<AIAccountDTO>& accounts, const QString& currencyCode,
    const ExchangeRateService::Table& rates)
{
    // Non-finite values count as 0, so a single NaN balance doesn't turn the whole total into NaN.
    const auto cents = [](double value) { return std::isfinite(value) ? std::round(value * 100.0) / 100.0 : 0.0; };
    // The code is left out for the base currency and for accounts without one, so an item that
    // shows a code is in a foreign currency.
    const auto ownMoney = [&](double amount, const QString& code) {
        return code.isEmpty() || code == currencyCode ? formatShortCurrency(amount) : formatCurrency(amount, code);
    };
    const auto inBase = [&](double amount, const QString& code) {
        return code.isEmpty() ? amount : ExchangeRateService::convert(rates, amount, code, currencyCode);
    };
    LiquidityAndRewards out;
    QStringList liquid;
    QStringList rewards;
    bool anyRewards = false;
    for (const AIAccountDTO& a : accounts) {
        if (a.isHidden)
            continue;
        // Folding lets "Tarjeta de Débito" match the lower-case, unaccented literals below.
        const QString type = Text::foldingCaseAndDiacritics(a.type);
        const QString name = Text::withoutLineBreaks(a.name);
        if (type == QLatin1String("tarjeta de debito") || type == QLatin1String("efectivo")
            || type == QLatin1String("cuenta digital")) {
            const double amount = cents(a.balance);
            out.realLiquidityTotal += inBase(amount, a.currencyCode);
            // The amount is already rounded to cents, so this bound holds only for zero. Such a
            // placeholder account gets no text item.
            if (std::fabs(amount) < 0.005 && Text::foldingCaseAndDiacritics(a.name).contains(QLatin1String("por revisar")))
                continue;
            QString item = name + QStringLiteral(": ") + ownMoney(amount, a.currencyCode);
            if (a.yieldEnabled) {
                // Fixed notation of the largest double needs 309 digits plus a sign, which fits
                // here. Precision 0 writes a rate of 12.0 as "12", whatever the locale.
                char buffer[400];
                const auto r = std::to_chars(buffer, buffer + sizeof buffer, a.yieldRate.value_or(0), std::chars_format::fixed, 0);
                item += QStringLiteral(" [Con rendimiento ")
                    + (r.ec == std::errc() ? QString::fromLatin1(buffer, r.ptr - buffer) : QStringLiteral("0"))
                    + QStringLiteral("%]");
            }
            liquid.append(item);
        } else if (a.type == QLatin1String("Cashback / Recompensas") || type.contains(QLatin1String("recompensa"))
            || type.contains(QLatin1String("cashback"))) {
            anyRewards = true;
            const bool points = a.rewardUnitTypeRaw
                && (*a.rewardUnitTypeRaw == QLatin1String("Puntos")
                    || Text::foldingCaseAndDiacritics(*a.rewardUnitTypeRaw).contains(QLatin1String("punto")));
            // Points are worth the balance times the estimated value, or nothing when no value is
            // given: 1500 points at 0.1 in the base currency are listed as "1500 Puntos = $150.00"
            // with the default unit name.
            const double value = cents(points ? a.balance * a.estimatedPointValueInCurrency.value_or(0) : a.balance);
            out.rewardsTotalInCurrency += inBase(value, a.currencyCode);
            if (points) {
                // The bound keeps the conversion to qint64 in range; balances beyond it are listed
                // as 0 points.
                const double whole = std::isfinite(a.balance) && std::fabs(a.balance) < 9e15 ? std::round(a.balance) : 0.0;
                rewards.append(name + QStringLiteral(": ") + QString::number(qint64(whole)) + QLatin1Char(' ')
                    + Text::withoutLineBreaks(a.rewardUnitName.value_or(QStringLiteral("Puntos"))) + QStringLiteral(" = ")
                    + ownMoney(value, a.currencyCode));
            } else {
                rewards.append(name + QStringLiteral(": ") + ownMoney(value, a.currencyCode));
            }
        }
    }
    // The sums are rounded again because converted amounts can carry more than two decimals.
    out.realLiquidityTotal = cents(out.realLiquidityTotal);
    out.rewardsTotalInCurrency = cents(out.rewardsTotalInCurrency);
    const QString opening = QStringLiteral("[CÁLCULO OFICIAL ") + calculationEngineName() + QStringLiteral("]: ");
    out.realLiquidityBreakdown = liquid.isEmpty()
        ? opening + formatCurrency(0, currencyCode) + QStringLiteral(" (Sin cuentas líquidas activas)")
        : opening + formatCurrency(out.realLiquidityTotal, currencyCode) + QStringLiteral(" (") + liquid.join(QStringLiteral(" | "))
            + QLatin1Char(')');
    const QString notForDebts = QStringLiteral(" [RECOMPENSA NO DISPONIBLE PARA PAGAR DEUDAS]");
    // A rewards account with a zero balance still sets anyRewards and is listed; the short text
    // means that no visible account counted as rewards.
    out.rewardsBreakdown = anyRewards
        ? formatCurrency(out.rewardsTotalInCurrency, currencyCode) + notForDebts + QStringLiteral(" (")
            + rewards.join(QStringLiteral(" | ")) + QLatin1Char(')')
        : QStringLiteral("$0.00 ") + currencyCode + notForDebts;
    return out;
}

} // namespace OrvikFinancialEngine

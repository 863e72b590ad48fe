/*
 * Builds the finished texts of a card face from an account, its optional cached figures and the
 * shared metrics. Flags and the compact texts are filled first; then a credit card fills its own
 * fields and returns, while other accounts get a hero amount and possibly a right column. Fields
 * that don't apply keep their defaults, so a view can choose its layout from the credit flag and
 * the column kind.
 */
#include "Views/WalletCards/WalletCardFace.h"

#include <charconv>
#include <cmath>
#include <memory>

#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Platform/Calendar.h"
#include "Platform/SystemLocale.h"

namespace WalletCardTexts {

QString amount(double value, const QString& currencyCode)
{
    return Currency::format(value, currencyCode);
}

QString decimalNumber(double value)
{
    return Currency::formatDecimal(value);
}

QString rate(double rate)
{
    // Must come before the precision test, as neither infinity nor NaN has a usable fractional
    // part.
    if (!std::isfinite(rate))
        rate = 0;
    // The test looks at the exact value, not the rounded one, so 7.04 is written as "7.0%" and 7
    // as "7%".
    const int precision = std::fmod(rate, 1.0) == 0 ? 0 : 1;
    char buffer[64];
    // to_chars ignores the locale, so the separator is a dot everywhere. A value too long for the
    // buffer reports an error, and the text falls back to "0%".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, rate, std::chars_format::fixed, precision);
    if (error != std::errc())
        return QStringLiteral("0%");
    return QString::fromLatin1(buffer, end - buffer) + QLatin1Char('%');
}

} // namespace WalletCardTexts

WalletCardFace WalletCardFace::make(FinanceAccount& account, const std::optional<CardFinancialData>& cached,
    const SharedCardMetrics& m, Date evaluatedTargetDate, Date now)
{
    using namespace WalletCardTexts;
    WalletCardFace f;
    const QString code = account.currencyCode;
    const AccountType type = account.type();
    f.name = account.name;
    f.currencyCode = code;
    f.icon = account.icon;
    f.colorHex = account.colorHex;
    f.typeName = type.localizedName();
    f.isCredit = type == AccountType::credit;
    f.isSimulated = cached && cached->isSimulated;
    // Other account types never show as settled, whatever the metrics say.
    f.isSettled = f.isCredit && m.isSettled;
    if (f.isCredit && account.statementDay && account.paymentDay)
        f.cutoffLine = loc("Corte") + QStringLiteral(": ") + QString::number(*account.statementDay) + QStringLiteral(" | ")
            + loc("Pago") + QStringLiteral(": ") + QString::number(*account.paymentDay);

    // The compact figure is the same signed figure as the full face's: an overdrawn account
    // shows its negative balance, not 0.
    f.compactFigureText = amount(f.isCredit ? m.pagoExigible : m.displayBalance, code);

    const std::optional<RewardUnitType> unit = account.rewardUnitType();
    // Points need a cashback account and yield a digital one, so at most one of the two flags is
    // true and the order of the later branches doesn't matter between them.
    const bool points = type == AccountType::cashback && unit && *unit == RewardUnitType::points;
    const bool yield = type == AccountType::digital && account.yieldEnabled && account.yieldRate.has_value();
    // Written only for a points card: a number formatter is built per text.
    const QString pointsText = !points ? QString() : Currency::isPrivacyMaskingEnabled() ? Currency::mask : decimalNumber(m.balance);
    // An absent name is treated like an empty one; the compact text then uses "Pts" and the full
    // face the label "Puntos".
    const QString unitName = account.rewardUnitName.value_or(QString());

    if (f.isCredit)
        f.compactDetailText = loc("Lím: ") + amount(m.creditLimit, code);
    else if (points)
        f.compactDetailText = pointsText + QLatin1Char(' ') + (unitName.isEmpty() ? QStringLiteral("Pts") : unitName);
    else if (yield)
        f.compactDetailText = loc("Tasa: ") + rate(*account.yieldRate);

    if (f.isCredit) {
        f.dueLabel = loc(m.exigibleLabel);
        f.compactFigureLabel = f.dueLabel;
        f.dueAmountText = amount(m.pagoExigible, code);
        const Calendar calendar = Calendar::current();
        // Comparing month starts ignores the day: the 3rd and the 28th of one month count as the
        // same, while another month or year switches to the closing debt label.
        const bool sameMonth = calendar.startOfMonth(evaluatedTargetDate) == calendar.startOfMonth(now);
        f.debtLabel = sameMonth ? loc("Deuda actual") : loc("Deuda al cierre");
        f.debtText = amount(m.totalDebt, code);
        // With a limit of 1000 and a debt of 1200, an available figure of -200 is shown as 0,
        // while the debt text keeps the full amount.
        f.availableText = amount(std::max(0.0, m.available), code);
        f.limitText = amount(m.creditLimit, code);
        return f;
    }
    f.heroLabel = m.cardHeroLabel;
    f.heroAmountText = amount(m.displayBalance, code);
    if (points) {
        f.rightColumn = RightColumn::points;
        f.pointsLabel = unitName.isEmpty() ? loc("Puntos") : unitName;
        // Reuses the text already masked above; calling decimalNumber again here would go around
        // that privacy check.
        f.pointsValue = pointsText;
    } else if (yield) {
        f.rightColumn = RightColumn::yield;
        // Without cached data, or without a projected balance in it, the current balance stands
        // in.
        const double endOfMonth = cached && cached->endOfMonthBalance ? *cached->endOfMonthBalance : m.balance;
        f.endOfMonthText = amount(endOfMonth, code);
        // Reading the optional is valid because the yield flag already required a rate.
        f.rateText = rate(*account.yieldRate);
    }
    return f;
}

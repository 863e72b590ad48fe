/*
 * Builds the Spanish status, fallback and due texts of the entities, and the display
 * representations that use them. Amounts pass through amountWithSymbol(), so rounding, grouping
 * and the dash for unusable numbers are decided in one place. The status lines are fixed Spanish
 * text, while the keywords go through loc(), apart from the given name and the application's name.
 * A representation prefers the detail its entity carries and computes a fallback from the entity's
 * own fields otherwise.
 */
#include "Intents/EntityTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Intents/AppEntities.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Language/Currency.h"
#include "Language/DatePatterns.h"
#include "Language/LocalizationManager.h"
#include "Platform/AppIdentity.h"

namespace EntityTexts {

QString amountWithSymbol(const QString& symbol, double amount)
{
    // 2^63: past it a number has no cents worth writing.
    if (!std::isfinite(amount) || std::fabs(amount) >= 9223372036854775808.0)
        return symbol + QStringLiteral("—");
    // Below 2^63 an amount has at most 19 whole digits, so with the point and two decimals it
    // takes 22 characters at most and the conversion cannot run out of room.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(amount), std::chars_format::fixed, 2);
    const QString fixed = QString::fromLatin1(buffer, written.ptr - buffer);
    // Fixed notation with two decimals writes a "." whatever the locale, so the point is found
    // each time.
    const qsizetype point = fixed.indexOf(QLatin1Char('.'));
    const QString whole = Currency::formatGrouping(fixed.left(point), QStringLiteral(","));
    // A negative amount that rounds to zero cents is written without its sign.
    const bool negative = amount < 0 && fixed != QLatin1String("0.00");
    // The sign goes before the symbol: -1401.5 with "$" gives "-$1,401.50", and -0.004 gives
    // "$0.00".
    return (negative ? QStringLiteral("-") : QString()) + symbol + whole + fixed.mid(point);
}

QString dollars(double amount)
{
    return amountWithSymbol(QStringLiteral("$"), amount);
}

namespace {

// "<label>$<amount>" and the cut-off day for a card with a positive limit, else the day alone.
QString cardLine(const QString& label, double amount, std::optional<double> creditLimit, std::optional<int> statementDay)
{
    // A missing, zero or negative limit counts as no limit, and `amount` is then left out of the
    // text.
    if (creditLimit && *creditLimit > 0) {
        QString out = label + dollars(amount);
        if (statementDay)
            out += QStringLiteral(" • Corte: día ") + QString::number(*statementDay);
        return out;
    }
    if (statementDay)
        return QStringLiteral("Fecha de corte: día ") + QString::number(*statementDay);
    return QStringLiteral("Tarjeta de Crédito");
}

} // namespace

QString cardStatus(std::optional<double> creditLimit, double debt, std::optional<int> statementDay)
{
    const double difference = creditLimit.value_or(0) - debt;
    // Debt above the limit shows as nothing available: limit 5000 and debt 6200 give "Disponible
    // $0.00". A difference that is not a number is also written as zero.
    return cardLine(QStringLiteral("Disponible "), std::isnan(difference) ? 0.0 : std::max(0.0, difference), creditLimit, statementDay);
}

QString cardFallback(std::optional<double> creditLimit, std::optional<int> statementDay)
{
    // The 0 for a missing limit is never shown, since cardLine() writes the amount only for a
    // positive limit.
    return cardLine(QStringLiteral("Límite: "), creditLimit.value_or(0), creditLimit, statementDay);
}

QString budgetStatus(double monthlyLimit, double spent)
{
    // Spending the limit exactly is not an excess: 500 of 500 gives "Disponible: $0.00 de
    // $500.00", while 620.50 of 500 gives "Excedido por $120.50".
    const double remaining = monthlyLimit - spent;
    if (remaining >= 0)
        return QStringLiteral("Disponible: ") + dollars(remaining) + QStringLiteral(" de ") + dollars(monthlyLimit);
    // Also a remaining amount that is not a number.
    return QStringLiteral("Excedido por ") + dollars(std::fabs(remaining));
}

QString objectiveStatus(double targetAmount, double currentAmount, const QString& currencyCode)
{
    const QString symbol = Currency::symbolFor(currencyCode);
    // Savings past the target leave nothing missing: target 1000 and current 1200 give a remaining
    // 0, not -200.
    const double remaining = std::max(0.0, targetAmount - currentAmount);
    return QStringLiteral("Faltan ") + amountWithSymbol(symbol, remaining) + QStringLiteral(" • Meta: ")
        + amountWithSymbol(symbol, targetAmount) + QStringLiteral(" (") + currencyCode + QLatin1Char(')');
}

QString objectiveFallback(double targetAmount, double currentAmount)
{
    return QStringLiteral("Faltan ") + dollars(std::max(0.0, targetAmount - currentAmount)) + QStringLiteral(" • Meta: ") + dollars(targetAmount);
}

namespace {

// The quotes make "de" literal text; without them ICU would read its letters as date fields. Both
// functions below share the pattern, so a single date and a list read the same.
const char16_t* const dayAndMonthPattern = u"d 'de' MMMM";

} // namespace

QString dayAndMonth(Date date)
{
    return formatDate(date, icu::UnicodeString(dayAndMonthPattern), icu::Locale("es_MX"));
}

QStringList daysAndMonths(const QList<Date>& dates)
{
    return formatDates(dates, icu::UnicodeString(dayAndMonthPattern), icu::Locale("es_MX"));
}

QString duePhrase(int days, Date due, bool withCount)
{
    // Today and tomorrow are written without a date, so the day is not formatted for them. The
    // QString argument selects the overload below, which holds the wording.
    return duePhrase(days, days == 0 || days == 1 ? QString() : dayAndMonth(due), withCount);
}

QString duePhrase(int days, const QString& dueDayAndMonth, bool withCount)
{
    if (days == 0)
        return QStringLiteral("Vence hoy");
    if (days == 1)
        return QStringLiteral("Vence mañana");
    QString out = QStringLiteral("Vence el ") + dueDayAndMonth;
    if (withCount)
        out += QStringLiteral(" (en ") + QString::number(days) + QStringLiteral(" días)");
    return out;
}

QStringList accountKeywords(const QString& name)
{
    return { name, AppIdentity::name(), loc("Cuenta"), loc("Finanzas") };
}

QStringList objectiveKeywords(const QString& title)
{
    return { title, AppIdentity::name(), loc("Objetivo"), loc("Meta"), loc("Ahorro") };
}

} // namespace EntityTexts

EntityDisplayRepresentation CreditCardEntity::displayRepresentation() const
{
    // An empty detail counts as none here, whereas the budget and objective representations below
    // show an empty detail as it is. `actionTitle`, when set, takes the place of the card's name.
    const QString subtitle = subtitleDetail && !subtitleDetail->isEmpty() ? *subtitleDetail : EntityTexts::cardFallback(creditLimit, statementDay);
    return { actionTitle.value_or(name), subtitle, QStringLiteral("creditcard.fill") };
}

EntityDisplayRepresentation BudgetCategoryEntity::displayRepresentation() const
{
    const QString subtitle = subtitleDetail ? *subtitleDetail : QStringLiteral("Límite: ") + EntityTexts::dollars(monthlyLimit) + QStringLiteral("/mes");
    return { name, subtitle, QStringLiteral("chart.bar.fill") };
}

EntityDisplayRepresentation FinanceObjectiveEntity::displayRepresentation() const
{
    // value_or() takes its argument ready made, so the fallback is computed even when the detail
    // is set.
    return { title, subtitleDetail.value_or(EntityTexts::objectiveFallback(targetAmount, currentAmount)), QStringLiteral("target") };
}

EntityDisplayRepresentation RecurringExpenseEntity::displayRepresentation() const
{
    // The detail comes first, then the due date with the amount, then the monthly amount with its
    // frequency. An empty detail falls through to the next choice.
    QString subtitle;
    if (subtitleDetail && !subtitleDetail->isEmpty())
        subtitle = *subtitleDetail;
    else if (dueDate)
        subtitle = QStringLiteral("Vence el ") + EntityTexts::dayAndMonth(*dueDate) + QStringLiteral(" • ") + EntityTexts::dollars(estimatedMonthlyAmount);
    else
        subtitle = EntityTexts::dollars(estimatedMonthlyAmount) + QStringLiteral("/mes (") + frequencyName + QLatin1Char(')');
    return { name, subtitle, QStringLiteral("repeat.circle") };
}

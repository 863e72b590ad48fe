/*
 * Formats the movement editor's dates, rates and instalment figures, and picks a starting
 * category, from arguments alone and without keeping state. Days are worked out in the user's
 * current calendar, and currencies are looked up in the shared catalogue. The conversion line has
 * two layers: the one given a rate table finds the rate, lets the plain one write the text, and
 * then adds the approximation note if needed.
 */
#include "Views/Editors/AddTransactionView/TransactionEditorTexts.h"

#include <array>
#include <charconv>

#include "Assistant/FastActions/MovementResolution.h"
#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/TextTemplate.h"

namespace TransactionEditorTexts {

QString formatDateButton(Date date)
{
    const Calendar calendar = Calendar::current();
    // Read once, so the three comparisons below share the same today even if midnight passes
    // between them.
    const Date today = Date::now();
    if (calendar.isSameDay(date, today))
        return loc("Hoy");
    if (calendar.isSameDay(date, calendar.addingDays(-1, today)))
        return loc("Ayer");
    if (calendar.isSameDay(date, calendar.addingDays(1, today)))
        return loc("Mañana");
    return capitalizingFirstLetterOfMonths(formatDate(date, QStringLiteral("d MMM")));
}

QVariantMap dayParts(Date date)
{
    const DateComponents p = Calendar::current().components(date);
    // The fallbacks apply only if the calendar leaves a component out; they keep the map complete
    // with a valid day.
    return { { QStringLiteral("year"), p.year.value_or(2001) }, { QStringLiteral("month"), p.month.value_or(1) },
        { QStringLiteral("day"), p.day.value_or(1) } };
}

Date onDay(Date date, int year, int month, int day)
{
    const Calendar calendar = Calendar::current();
    const DateComponents p = calendar.components(date);
    // Only the day changes: 18:30 on the 3rd, moved to the 10th, stays 18:30. A combination the
    // calendar rejects gives back the original date.
    return calendar.date(year, month, day, p.hour.value_or(0), p.minute.value_or(0), p.second.value_or(0)).value_or(date);
}

QString currencySymbol(const QString& code)
{
    for (const Currency& c : Currency::allCurrencies())
        if (c.code == code)
            return c.symbol;
    return QStringLiteral("$");
}

QString conversionLine(const QString& from, const QString& to, std::optional<double> rate)
{
    if (!rate)
        return loc("Sin tipo de cambio de %1 a %2").arg(from, to);
    std::array<char, 64> buffer {};
    // to_chars ignores the locale, which keeps the decimal point in every language. It writes no
    // terminating zero, so the length comes from result.ptr. Two decimals are fixed: 17.256 reads
    // 17.26, and 0.004 reads 0.00.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *rate, std::chars_format::fixed, 2);
    const QString figure = QString::fromLatin1(buffer.data(), int(result.ptr - buffer.data()));
    return QStringLiteral("1 %1 ≈ %2 %3").arg(from, figure, to);
}

QString conversionLine(const ExchangeRateService& rates, const QString& from, const QString& to, Date day)
{
    // Converting one unit yields the rate itself.
    const std::optional<double> rate = rates.tryConvert(1, from, to);
    QString line = conversionLine(from, to, rate);
    // Without a rate the line already says so, and the note is not added.
    if (rate && !rates.holdsRatesOf(from, to, day))
        line += QStringLiteral(" · ") + loc("tasa aproximada");
    return line;
}

QString installmentCountText(int count)
{
    return Text::counted(loc("{count, plural, one {# pago} other {# pagos}}"), count);
}

QString lastPaymentText(Date first, int count, const RecurrenceFrequency& frequency, double total)
{
    Date shown = first;
    if (count > 1) {
        const FinanceTransaction plan(FinanceTransaction::Params { .totalAmount = total, .date = first,
            .installments = count, .recurrenceFrequency = frequency });
        // Payments are counted from zero, so the last of 3 has index 2. If the plan gives no date
        // for it, the first day is shown.
        if (const auto last = plan.installmentDate(count - 1, Calendar::current()))
            shown = *last;
    }
    return formatDate(shown, QStringLiteral("d MMM yyyy"));
}

QString estimatedPaymentText(double total, int count, const QString& currencyCode)
{
    // A count of zero or less shows the whole total instead of dividing by it; 900 in 3 payments
    // gives 300.
    return Currency::format(count > 0 ? total / double(count) : total, currencyCode);
}

TransactionCategory* suggestCategory(TransactionType type, const QString& title, const QList<TransactionCategory*>& categories,
    bool firstWhenNone)
{
    if (type == TransactionType::transfer)
        return nullptr;
    // Filtered before matching, so a description that suits a category of the other type cannot
    // bring that category back.
    QList<TransactionCategory*> ofType;
    for (TransactionCategory* c : categories)
        if (c->type() == type)
            ofType.append(c);
    if (TransactionCategory* found = MovementResolution::categoryFor(std::nullopt, title, type, ofType))
        return found;
    // The fallback follows the order of the list passed in, so the caller's sorting decides which
    // category comes first.
    return firstWhenNone && !ofType.isEmpty() ? ofType.first() : nullptr;
}

} // namespace TransactionEditorTexts

/*
 * Gives the assistant's tools their shared scope, money formatting and text helpers. The scope
 * bundles context, registry and exchange rates and converts amounts to the base currency, while
 * the text helpers hold no state.
 */
#include "Assistant/OnDevice/AssistantToolSupport.h"

#include <charconv>

#include "Assistant/OrvikFinancialEngine.h"
#include "Language/Currency.h"
#include "Platform/Text.h"

AssistantToolScope AssistantToolScope::make(
    SharedAIContext context, std::shared_ptr<SessionEntityRegistry> registry, const ExchangeRateService::Table& rates)
{
    // The rates are copied into a shared constant table: copies of the scope see the same figures,
    // and later changes to the caller's table do not reach them.
    return { std::move(context), std::move(registry), std::make_shared<const ExchangeRateService::Table>(rates) };
}

double AssistantToolScope::inBaseCurrency(double amount, const QString& currencyCode) const
{
    // With no currency code or no rates, the amount comes back unconverted, as if already in the
    // base currency.
    if (currencyCode.isEmpty() || !rates)
        return amount;
    return ExchangeRateService::convert(*rates, amount, currencyCode, context->baseCurrencyCode);
}

// Separators are read once here, so a MoneyText keeps its number format for life.
MoneyText::MoneyText(QString baseCurrencyCode)
    : m_base(std::move(baseCurrencyCode))
    , m_grouping(Currency::groupingSeparator())
    , m_decimal(Currency::decimalSeparator())
{
}

QString MoneyText::in(double amount, const QString& currencyCode) const
{
    return OrvikFinancialEngine::formatCurrency(amount, currencyCode, m_grouping, m_decimal);
}

namespace AssistantText {

QString fold(const QString& text)
{
    // "  Nómina " becomes "nomina"; blank text becomes empty, the same result as an absent one.
    return Text::foldingCaseAndDiacritics(Text::trimmed(text));
}

QString fold(const std::optional<QString>& text)
{
    return text ? fold(*text) : QString();
}

QString fixed(double value, int decimals)
{
    // The longest finite double has 309 digits before the point; with sign and point that leaves
    // room for 201 decimals. Asking for more can overflow the buffer, and the result is then "0".
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return QStringLiteral("0");
    // to_chars writes no terminator, so the length comes from its end pointer.
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString stored(const QString& text)
{
    return Text::withoutLineBreaks(text);
}

QString capitalisedWords(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool atWordStart = true;
    for (const QChar c : text) {
        // Only white space starts a new word, and it is kept as it is: "coca-cola ZERO" becomes
        // "Coca-cola Zero".
        if (c.isSpace()) {
            out.append(c);
            atWordStart = true;
            continue;
        }
        out.append(atWordStart ? c.toUpper() : c.toLower());
        atWordStart = false;
    }
    return out;
}

} // namespace AssistantText

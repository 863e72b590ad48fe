/*
 * Supplies a locale's decimal and grouping marks through ICU and reads amount text back to a
 * number. The overload of tryParseAmount that takes a locale first turns marks other than point
 * and comma into plain ones, then hands over to the one that takes a separator. That one decides
 * by position and count what each point or comma means, then checks the result against a strict
 * pattern before converting it. parseAmount is the same reading with 0 for failure.
 */
#include "Platform/AmountText.h"

#include <charconv>
#include <cmath>

#include <QRegularExpression>

#include <unicode/dcfmtsym.h>

#include "Platform/IcuText.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"

namespace {

QString symbolText(const icu::DecimalFormatSymbols& symbols, icu::DecimalFormatSymbols::ENumberFormatSymbol symbol)
{
    const icu::UnicodeString& text = symbols.getConstSymbol(symbol);
    return IcuText::fromIcu(text);
}

} // namespace

icu::Locale AmountText::displayLocale()
{
    const icu::Locale system = SystemLocale::formatLocale();
    if (!SystemLocale::isPosix(system))
        return system;
    return languageLocale(TextLookup::installed()->languageOnThisThread());
}

icu::Locale AmountText::languageLocale(const QString& languageCode)
{
    // Any code other than "en" gets es_MX, an empty one included.
    return icu::Locale(languageCode == QLatin1String("en") ? "en_US" : "es_MX");
}

QString AmountText::decimalSeparator(const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(locale, status);
    const QString decimal = U_SUCCESS(status) ? symbolText(symbols, icu::DecimalFormatSymbols::kDecimalSeparatorSymbol) : QString();
    return decimal.isEmpty() ? QStringLiteral(".") : decimal;
}

QString AmountText::groupingSeparator(const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(locale, status);
    const QString grouping = U_SUCCESS(status) ? symbolText(symbols, icu::DecimalFormatSymbols::kGroupingSeparatorSymbol) : QString();
    // The decimal mark is looked up too, because a locale without a grouping mark, or a failed ICU
    // lookup, gets one that differs from it.
    return groupingSeparatorFor(decimalSeparator(locale), grouping);
}

QString AmountText::groupingSeparatorFor(const QString& decimal, const QString& grouping)
{
    if (!grouping.isEmpty())
        return grouping;
    return decimal == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
}

double AmountText::parseAmount(const QString& text, const icu::Locale& locale)
{
    return tryParseAmount(text, locale).value_or(0);
}

double AmountText::parseAmount(const QString& text, const QString& localeDecimalSeparator)
{
    return tryParseAmount(text, localeDecimalSeparator).value_or(0);
}

std::optional<double> AmountText::tryParseAmount(const QString& text, const icu::Locale& locale)
{
    // The locale's own marks when they are neither "." nor "," (a narrow space or an
    // apostrophe between groups, an Arabic decimal mark), so that editing text reads back.
    QString decimal = decimalSeparator(locale);
    const QString grouping = groupingSeparator(locale);
    const auto isPlain = [](const QString& mark) { return mark == QLatin1String(".") || mark == QLatin1String(","); };
    QString s = text;
    // Grouping goes before the decimal mark is rewritten: with a narrow space and a comma, "1
    // 234,56" becomes "1234,56". The second test keeps a mark that serves as both from being
    // removed as grouping.
    if (!isPlain(grouping) && grouping != decimal)
        s.remove(grouping);
    if (!isPlain(decimal)) {
        s.replace(decimal, QStringLiteral("."));
        decimal = QStringLiteral(".");
    }
    return tryParseAmount(s, decimal);
}

std::optional<double> AmountText::tryParseAmount(const QString& text, const QString& localeDecimalSeparator)
{
    QString s = Text::trimmed(text);
    for (QChar c : { QChar(u' '), QChar(u'\u00A0'), QChar(u'$'), QChar(u'€'), QChar(u'£'), QChar(u'¥') })
        s.remove(c);
    if (s.isEmpty())
        return std::nullopt;

    const qsizetype lastPoint = s.lastIndexOf(QLatin1Char('.'));
    const qsizetype lastComma = s.lastIndexOf(QLatin1Char(','));
    // With both marks present the later one is the decimal, whatever the locale: "1.234,56" and
    // "1,234.56" both become "1234.56".
    if (lastPoint >= 0 && lastComma >= 0) {
        if (lastPoint < lastComma) {
            s.remove(QLatin1Char('.'));
            s.replace(QLatin1Char(','), QLatin1Char('.'));
        } else {
            s.remove(QLatin1Char(','));
        }
    } else if (lastComma >= 0) {
        // Repeated commas, or one with exactly three characters after it, are grouping: "1,234"
        // reads as 1234, "12,5" as 12.5.
        if (s.count(QLatin1Char(',')) >= 2 || s.size() - lastComma - 1 == 3)
            s.remove(QLatin1Char(','));
        else
            s.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (lastPoint >= 0) {
        // A single point before three digits depends on the locale: "1.234" is 1234 where the
        // comma is the decimal mark, else 1.234.
        if (s.count(QLatin1Char('.')) >= 2
            || (s.size() - lastPoint - 1 == 3 && localeDecimalSeparator == QLatin1String(",")))
            s.remove(QLatin1Char('.'));
    }

    // Plain decimal text only: no exponent, no "inf", "nan" or hexadecimal.
    static const QRegularExpression decimalText(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (!decimalText.match(s).hasMatch())
        return std::nullopt;
    // std::from_chars takes no leading plus sign, and unlike strtod it ignores the process's C
    // locale.
    const QByteArray bytes = (s.startsWith(QLatin1Char('+')) ? s.mid(1) : s).toLatin1();
    double value = 0;
    const auto result = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    if (result.ec != std::errc() || result.ptr != bytes.constData() + bytes.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

#if defined(__GNUC__) && !defined(__clang__)
// At -O3, GCC 12 sees impossible lengths in the libstdc++ string code that the decimal
// type's conversions inline, and warns about copies that cannot happen.
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include "Services/Import/Validation/ImportValueRules.h"

#include <cmath>
#include <limits>

namespace ImportValueRules {

bool isStorableAmount(const ImportDecimal& value)
{
    static const ImportDecimal limit(maximumAmount);
    return abs(value) <= limit;
}

std::optional<double> storableAmount(const ImportDecimal& value)
{
    if (!isStorableAmount(value))
        return std::nullopt;
    const double number = decimalToDouble(value);
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<std::pair<int, int>> wholeNumberRange(ImportableField field)
{
    switch (field) {
    case ImportableField::statementDay:
    case ImportableField::paymentDay:
        return std::pair { 1, 31 };
    case ImportableField::installments:
        return std::pair { 1, 360 };
    default:
        return std::nullopt;
    }
}

std::optional<int> wholeNumber(const QString& text)
{
    qsizetype i = 0;
    if (!text.isEmpty() && (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-')))
        i = 1;
    if (i == text.size())
        return std::nullopt;
    for (qsizetype k = i; k < text.size(); ++k)
        if (text[k] < QLatin1Char('0') || text[k] > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

QString plainDecimalText(const ImportDecimal& value)
{
    QString text = QString::fromStdString(decimalText(value));
    if (text.contains(QLatin1Char('.'))) {
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == QLatin1Char('0'))
            --end;
        if (end > 0 && text[end - 1] == QLatin1Char('.'))
            --end;
        text.truncate(end);
    }
    if (text == QLatin1String("-0"))
        return QStringLiteral("0");
    return text;
}

QString invalidNumberMessage(ImportableField field, const QString& text)
{
    return QStringLiteral("Valor numérico inválido para ") + field.rawValue() + QStringLiteral(": ") + text;
}

QString outOfRangeMessage(ImportableField field, const QString& text)
{
    return QStringLiteral("Valor fuera de rango para ") + field.rawValue() + QStringLiteral(": ") + text;
}

QString invalidDateMessage(const QString& text)
{
    return QStringLiteral("Fecha inválida: ") + text;
}

} // namespace ImportValueRules

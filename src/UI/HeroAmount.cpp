/*
 * Separates the decimals of an already formatted amount by its text alone, and sizes them from the
 * integer part.
 */
#include "UI/HeroAmount.h"

#include <algorithm>
#include <cmath>

namespace HeroAmount {

std::pair<QString, QString> splitFormatted(const QString& text)
{
    if (text == QString::fromUtf8(privacyMask))
        return { text, {} };
    const qsizetype separator = std::max(text.lastIndexOf(u'.'), text.lastIndexOf(u','));
    if (separator < 0)
        return { text, {} };
    int digits = 0;
    for (qsizetype i = separator + 1; i < text.size() && text[i].isNumber(); ++i)
        ++digits;
    // "1,234.50 €" splits into "1,234" and ".50 €"; "1,234" stays whole, as three digits are taken
    // for a group.
    if (digits == 1 || digits == 2)
        return { text.left(separator), text.mid(separator) };
    return { text, {} };
}

double decimalSize(double integerSize, double decimalScale)
{
    return std::max(10.0, std::round(integerSize * decimalScale));
}

} // namespace HeroAmount

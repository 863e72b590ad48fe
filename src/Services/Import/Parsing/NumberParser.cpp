/*
 * Turns an amount text into a plain signed number in steps: the raw text is refused if it is
 * exponent or list notation, then filtered to the characters an amount may contain, stripped of
 * its negative marks and grouping separators, and read digit by digit. parse hands the resulting
 * text to decimalFromText. The caller says which mark is the decimal one; analyzeDecimalSeparator
 * can propose it from samples, scored on the same filtered characters. Nothing is kept between
 * calls.
 */
#include "Services/Import/Parsing/NumberParser.h"

#include <string>

#include <QVarLengthArray>

#include "Platform/Text.h"

namespace {

// QChar::isDigit also accepts digits of other scripts; numberText needs this narrower test because
// it casts each digit to a char.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

using NumberChars = QVarLengthArray<QChar, 64>;

// Filtering lets a currency sign or an inner space vanish without ending the number: "$ 1 234.50"
// leaves "1234.50".
bool keeps(QChar c)
{
    return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('-')
        || c == QLatin1Char('(') || c == QLatin1Char(')');
}

// Characters after the last `separator`, or -1 when there is none.
// The characters sanitize keeps, into a stack buffer.
NumberChars keptCharacters(QStringView numberString)
{
    NumberChars kept;
    for (QChar c : Text::trimmedView(numberString))
        if (keeps(c))
            kept.append(c);
    return kept;
}

qsizetype charactersAfterLast(const QString& text, QChar separator)
{
    // For a comma, "1,50" gives 4 - 1 - 1 = 2; a separator at the very end gives 0, distinct from
    // the -1 for none.
    const qsizetype at = text.lastIndexOf(separator);
    return at < 0 ? -1 : text.size() - at - 1;
}

// Exponent notation ("1e999", "1.5E3") or a list ("[1,2]"): not an amount a statement
// writes, and dropping the letters or brackets would read another number.
bool isForeignNumberText(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            return true;
        // An "e" counts only after a digit and before a digit or a signed digit, so "12EUR" passes
        // while "1.5E3" is refused; filtered, the latter would read as 1.53.
        if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && i > 0 && isAsciiDigit(text[i - 1])) {
            qsizetype next = i + 1;
            if (next < text.size() && (text[next] == QLatin1Char('+') || text[next] == QLatin1Char('-')))
                ++next;
            if (next < text.size() && isAsciiDigit(text[next]))
                return true;
        }
    }
    return false;
}

} // namespace

QString NumberParser::sanitize(const QString& numberString)
{
    const NumberChars kept = keptCharacters(numberString);
    return QString(kept.constData(), kept.size());
}

std::optional<ImportDecimal> NumberParser::parse(const QString& numberString, bool isDecimalComma) const
{
    const std::optional<std::string> number = numberText(numberString, isDecimalComma);
    return number ? std::optional<ImportDecimal>(decimalFromText(*number)) : std::nullopt;
}

std::optional<std::string> NumberParser::numberText(QStringView numberString, bool isDecimalComma)
{
    // Has to see the raw text, since keptCharacters removes the very letters and brackets it looks
    // for.
    if (isForeignNumberText(numberString))
        return std::nullopt;
    const NumberChars kept = keptCharacters(numberString);
    if (kept.isEmpty())
        return std::nullopt;
    // The kept characters are read in place: [begin, end) and whether a minus goes before them.
    const QChar* begin = kept.constData();
    const QChar* end = begin + kept.size();
    bool leadingMinus = false;
    // Both parentheses are required. "()" leaves an empty range, which ends as nullopt below
    // because no digit is found.
    if (end - begin >= 2 && *begin == QLatin1Char('(') && end[-1] == QLatin1Char(')')) {
        leadingMinus = true;
        ++begin;
        --end;
    }
    // Bank statements write a debit as "1,234.56-".
    if (!leadingMinus && end - begin >= 2 && end[-1] == QLatin1Char('-') && *begin != QLatin1Char('-')) {
        // The sign moves to the front, so with a decimal point "1,234.56-" becomes "-1234.56". A
        // text that already begins with a minus does not get a second one.
        leadingMinus = true;
        --end;
    }
    const QChar grouping = isDecimalComma ? QLatin1Char('.') : QLatin1Char(',');
    const QChar decimal = isDecimalComma ? QLatin1Char(',') : QLatin1Char('.');
    // The text with grouping separators dropped and the decimal separator as ".".
    NumberChars text;
    if (leadingMinus)
        text.append(QLatin1Char('-'));
    // The choice of mark decides the value: "1.234" becomes 1234 with a decimal comma and stays
    // 1.234 with a decimal point.
    for (const QChar* c = begin; c != end; ++c)
        if (*c != grouping)
            text.append(*c == decimal ? QLatin1Char('.') : *c);

    // An optional sign, digits, and optionally "." and digits; reading stops at anything else.
    std::string number;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        if (text[i] == QLatin1Char('-'))
            number.push_back('-');
        ++i;
    }
    bool sawDigit = false;
    while (i < text.size() && isAsciiDigit(text[i])) {
        number.push_back(char(text[i].unicode()));
        sawDigit = true;
        ++i;
    }
    // The point is taken only when a digit follows, so "12." yields "12". A second point ends the
    // reading: "1.2.3" yields "1.2".
    if (i + 1 < text.size() && text[i] == QLatin1Char('.') && isAsciiDigit(text[i + 1])) {
        number.push_back('.');
        ++i;
        while (i < text.size() && isAsciiDigit(text[i])) {
            number.push_back(char(text[i].unicode()));
            sawDigit = true;
            ++i;
        }
    }
    // number may be empty or a lone "-" here; returning now also guarantees that front() below has
    // a character to look at.
    if (!sawDigit)
        return std::nullopt;
    // Gives the fraction a leading zero: ".5" becomes "0.5" and "-.5" becomes "-0.5".
    if (number.front() == '.' || (number.front() == '-' && number.size() > 1 && number[1] == '.'))
        number.insert(number.front() == '-' ? 1 : 0, 1, '0');
    return number;
}

NumberParser::DecimalSeparatorAnalysis NumberParser::analyzeDecimalSeparator(const QStringList& sampleNumbers) const
{
    int commaScore = 0;
    int pointScore = 0;
    for (const QString& sample : sampleNumbers) {
        const QString text = sanitize(sample);
        // A mark found twice in one number is taken as grouping and votes 10 for the other mark;
        // exactly two characters after the last mark vote 5 for that mark as decimal.
        // "1.234.567,89" gives the comma 15 and the point 0, while "1,234" votes for neither.
        if (text.count(QLatin1Char('.')) >= 2)
            commaScore += 10;
        if (text.count(QLatin1Char(',')) >= 2)
            pointScore += 10;
        if (charactersAfterLast(text, QLatin1Char(',')) == 2)
            commaScore += 5;
        if (charactersAfterLast(text, QLatin1Char('.')) == 2)
            pointScore += 5;
    }
    if (commaScore > pointScore)
        return { true, ImportConfidence::high };
    if (pointScore > commaScore)
        return { false, ImportConfidence::high };
    // A tie, which includes an empty list, falls back to the decimal point with low confidence.
    return { false, ImportConfidence::low };
}

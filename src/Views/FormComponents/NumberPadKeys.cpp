/*
 * Edits an amount text one key at a time without keeping state. apply() has parse() reduce the
 * text to bare digits, changes those digits and rebuilds the text with the separators passed in.
 * typedKey() maps keyboard input to the key names apply() accepts.
 */
#include "Views/FormComponents/NumberPadKeys.h"

#include <QStringList>
#include <Qt>

#include "Language/Currency.h"

namespace NumberPadKeys {

namespace {

// Characters with a Unicode number property, in their order.
QString numericCharacters(const QString& text)
{
    // isNumber() accepts more than 0 to 9; grouping marks, signs and spaces drop out here.
    QString out;
    for (const QChar c : text)
        if (c.isNumber())
            out.append(c);
    return out;
}

QString integerForDisplay(const QString& rawInt, const QString& g)
{
    return rawInt.isEmpty() ? QStringLiteral("0") : Currency::formatGrouping(rawInt, g);
}

} // namespace

Parts parse(const QString& text, const QString& d)
{
    if (!d.isEmpty() && text.contains(d)) {
        // With "," as separator, "1.234,5" gives "1234" and "5"; anything after a second separator
        // is ignored.
        const QStringList pieces = text.split(d);
        return { numericCharacters(pieces.at(0)), pieces.size() > 1 ? numericCharacters(pieces.at(1)) : QString(), true };
    }
    const QString other = d == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
    if (text.contains(other)) {
        const QStringList pieces = text.split(other);
        if (pieces.size() == 2) {
            const QString frac = numericCharacters(pieces.at(1));
            // With "," as separator, "12.5" reads as 12 and 5, but "1.234" has three digits after
            // the point and so reads as the integer 1234.
            if (frac.size() == 1 || frac.size() == 2)
                return { numericCharacters(pieces.at(0)), frac, true };
        }
    }
    return { numericCharacters(text), {}, false };
}

std::optional<QString> apply(const QString& text, const QString& key, const QString& d, const QString& g)
{
    if (key == QLatin1String("delete")) {
        if (text.isEmpty())
            return std::nullopt;
        Parts p = parse(text, d);
        // Deleting steps through the separator: "1,5" becomes "1," and the next delete gives "1".
        if (p.hasDecimal && p.rawFrac.isEmpty())
            return Currency::formatGrouping(p.rawInt, g);
        if (p.hasDecimal) {
            p.rawFrac.chop(1);
            return integerForDisplay(p.rawInt, g) + d + p.rawFrac;
        }
        p.rawInt.chop(1);
        return Currency::formatGrouping(p.rawInt, g);
    }
    if (key == QLatin1String("decimal")) {
        const Parts p = parse(text, d);
        if (p.hasDecimal)
            return std::nullopt;
        // On an empty text this writes "0" and the separator.
        return integerForDisplay(p.rawInt, g) + d;
    }
    if (key.size() != 1 || key.at(0) < QLatin1Char('0') || key.at(0) > QLatin1Char('9'))
        return std::nullopt;
    Parts p = parse(text, d);
    if (p.hasDecimal) {
        if (p.rawFrac.size() >= maxFractionDigits)
            return std::nullopt;
        return integerForDisplay(p.rawInt, g) + d + p.rawFrac + key;
    }
    // A lone zero is replaced, so "0" then "5" gives "5", not "05".
    if (p.rawInt == QLatin1String("0")) {
        if (key == QLatin1String("0"))
            return std::nullopt;
        // From 11 digits on, a further digit is dropped and the same number is returned regrouped,
        // not nullopt.
        p.rawInt = key;
    } else if (p.rawInt.size() < maxIntegerDigits) {
        p.rawInt.append(key);
    }
    return Currency::formatGrouping(p.rawInt, g);
}

QString typedKey(int qtKey, const QString& text, const QString& d)
{
    if (qtKey == Qt::Key_Backspace || qtKey == Qt::Key_Delete)
        return QStringLiteral("delete");
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return QString::number(qtKey - Qt::Key_0);
    if (qtKey == Qt::Key_Period || qtKey == Qt::Key_Comma)
        return QStringLiteral("decimal");
    // Catches a locale separator typed with some other key; the empty check keeps keys without
    // text from matching an empty separator.
    if (!text.isEmpty() && text == d)
        return QStringLiteral("decimal");
    return {};
}

} // namespace NumberPadKeys

#pragma once

#include <optional>

#include <QString>

// The number pad's keys as a pure function of the amount text: each key takes the text apart
// into integer and decimal digits and writes it back grouped, or refuses ("not written").
namespace NumberPadKeys {

inline constexpr int maxIntegerDigits = 11;
inline constexpr int maxFractionDigits = 2;

struct Parts {
    QString rawInt;
    QString rawFrac;
    bool hasDecimal = false;
    bool operator==(const Parts&) const = default;
};

// Integer and decimal digits of `text`; a text with the other decimal mark followed by one or
// two digits reads as having decimals.
Parts parse(const QString& text, const QString& decimalSeparator);

// `key` is a digit "0".."9", "decimal" or "delete"; the result is the new text, or nothing
// when the key writes nothing. Any other key writes nothing.
std::optional<QString> apply(const QString& text, const QString& key, const QString& decimalSeparator,
    const QString& groupingSeparator);

// The pad key a key typed on a keyboard stands for: a digit key (main row or keypad) its digit,
// either decimal mark or the locale's own "decimal", Backspace and Delete "delete"; empty for
// any other key. `qtKey` is the Qt::Key code and `text` the character it typed.
QString typedKey(int qtKey, const QString& text, const QString& decimalSeparator);

} // namespace NumberPadKeys

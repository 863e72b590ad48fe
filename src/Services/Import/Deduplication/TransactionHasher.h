#pragma once

#include <optional>

#include <QString>

#include "Platform/Date.h"
#include "Services/Import/Models/ImportDecimal.h"

// Import fingerprints: SHA-256 of a normalised text, as 64 lower-case hexadecimal digits.
// Equal fingerprints mean the same movement or record.
class TransactionHasher {
public:
    // From the UTC day, the amount to two decimals (half to even) with its sign (an expense
    // is negative, an income positive), the title
    // trimmed, lower-cased, in composed form and with white space runs as one space, and
    // the currency, account and external identifier as given, joined by "|".
    QString hash(Date date, const ImportDecimal& amount, const QString& title,
        const std::optional<QString>& currencyCode, const std::optional<QString>& accountName,
        const std::optional<QString>& externalID) const;
    // The same for an amount held as millionths.
    QString hash(Date date, Millionths amount, const QString& title, const std::optional<QString>& currencyCode,
        const std::optional<QString>& accountName, const std::optional<QString>& externalID) const;
    // SHA-256 of the text's UTF-8 bytes, unchanged.
    static QString hashString(const QString& text);

    // What a movement looks like whatever its sign, account and currency: its UTC day, amount
    // without sign and title as the fingerprint writes them, joined by "|".
    static QString lookalikeKey(Date date, Millionths magnitude, const QString& title);
    static QString lookalikeKey(Date date, const ImportDecimal& amount, const QString& title);

    // The parts of a movement's fingerprint.
    static QString datePart(Date date);
    static QString amountPart(const ImportDecimal& amount);
    static QString titlePart(const QString& title);
};

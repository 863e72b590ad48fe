#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "Platform/Date.h"
#include "Services/Import/Models/ImportDecimal.h"

class TextBlocks;

// A field of a movement's fingerprint besides its day, signed amount and title, which every
// fingerprint holds. Joined in this order; a field a version does not read is left blank.
enum class FingerprintField { currency, account, externalID };

// The fields one version of the movement fingerprint reads from a row.
struct FingerprintVersion {
    int number = 0;
    QList<FingerprintField> reads;
};

// Import fingerprints: SHA-256 of a normalised text, as 64 lower-case hexadecimal digits.
// Equal fingerprints mean the same movement or record.
class TransactionHasher {
public:
    // The movements' fingerprints go into `texts` when given (a slice of rows shares blocks of
    // them), else each into memory of its own.
    explicit TransactionHasher(TextBlocks* texts = nullptr) : m_texts(texts) {}

    // Every version of the movement fingerprint, oldest first; the last is the one rows are
    // stored under now. Stored files hold fingerprints of every version, so a listed version
    // never changes: reading a new field into the fingerprint is a new version at the end.
    static const QList<FingerprintVersion>& versions();
    static const FingerprintVersion& currentVersion() { return versions().back(); }

    // The movement's fingerprint under the current version; the fingerprints each earlier
    // version gives it where they differ from it go into `earlier`, newest first. A row stored
    // under any of them is the same row. The fields are passed as the row gives them; each
    // version blanks those it does not read.
    QString fingerprints(Date date, Millionths amount, const QString& title, const std::optional<QString>& currencyCode,
        const std::optional<QString>& accountName, const std::optional<QString>& externalID, QStringList& earlier) const;
    QString fingerprints(Date date, const ImportDecimal& amount, const QString& title, const std::optional<QString>& currencyCode,
        const std::optional<QString>& accountName, const std::optional<QString>& externalID, QStringList& earlier) const;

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

private:
    TextBlocks* m_texts;
};

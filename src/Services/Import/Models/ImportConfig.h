#pragma once

#include <functional>
#include <optional>

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// The format of an import file.
class FileFormat {
public:
    enum Value { csv, json, xml, unknown };
    constexpr FileFormat(Value value = csv) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    static std::optional<FileFormat> fromRawValue(const QString& text);
    static QList<FileFormat> allCases();

private:
    Value m_value;
};

// How sure an analysis is of its own finding; ordered by raw value.
class ImportConfidence {
public:
    enum Value { low = 0, medium = 1, high = 2, certain = 3 };
    constexpr ImportConfidence(Value value = low) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    int rawValue() const { return int(m_value); }
    static std::optional<ImportConfidence> fromRawValue(int raw);
    static QList<ImportConfidence> allCases();

private:
    Value m_value;
};

// How to read one file. Every default describes delimited text about which nothing was found.
struct ImportConfig {
    QStringList dateFormats {};
    std::optional<QString> targetCurrencyCode {};
    bool isDateAmbiguous = false;
    // For ambiguous dates: the patterns of the other day/month order, for the mapping step
    // to put in dateFormats when the person picks it.
    QStringList alternativeDateFormats {};
    // The first row names the columns; false for a file that starts with data.
    bool hasHeaderRow = true;
    std::optional<QChar> expectedDelimiter {};
    bool isDecimalComma = false;
    FileFormat fileFormat = FileFormat::csv;
    // A positive amount is a charge (card statements), not an income. The analysis offers
    // it for a card account's file; the mapping step may switch it.
    bool positiveIsCharge = false;
    // A card word in the file's lead or header names a card account: its positive amounts are
    // charges whatever account the file goes into.
    bool namesCard = false;
    // Most amounts are positive and no column or card word tells charges from deposits (or
    // every amount is positive and no column tells them): positive amounts are read as
    // charges (positiveIsCharge) until the person says otherwise.
    bool amountsMostlyPositive = false;
    // The file alone does not tell charges from deposits (no type or flag column, no
    // charge/deposit pair, no card word, or every amount positive) and its positive amounts
    // are not clearly fewer than its negative ones: the import screens ask which way they go.
    bool asksAmountDirection = false;
    // The character set the file was read in ("UTF-8", "windows-1250", ...).
    QString textEncoding {};
};

inline size_t qHash(FileFormat format, size_t seed = 0) noexcept
{
    return std::hash<int>()(int(format)) ^ seed;
}

inline size_t qHash(ImportConfidence confidence, size_t seed = 0) noexcept
{
    return std::hash<int>()(int(confidence)) ^ seed;
}

#pragma once

#include <optional>
#include <string>

#include <QString>
#include <QStringList>

#include "Services/Import/Models/ImportConfig.h"
#include "Services/Import/Models/ImportDecimal.h"

// Reads amount texts from import files: currency symbols, letters and spaces dropped,
// thousands separators removed, parentheses or a trailing minus read as negative.
class NumberParser {
public:
    struct DecimalSeparatorAnalysis {
        bool isDecimalComma = false;
        ImportConfidence confidence = ImportConfidence::low;
    };

    // Only digits, ".", ",", "-", "(" and ")" of the trimmed text.
    static QString sanitize(const QString& numberString);
    std::optional<ImportDecimal> parse(const QString& numberString, bool isDecimalComma) const;
    // The number parse reads, as an optional "-", digits, and optionally "." and digits
    // (decimalFromText's form); empty when it reads none.
    static std::optional<std::string> numberText(QStringView numberString, bool isDecimalComma);
    DecimalSeparatorAnalysis analyzeDecimalSeparator(const QStringList& sampleNumbers) const;
};

#pragma once

#include <optional>

#include <QString>

#include <unicode/locid.h>

#include "Platform/SystemLocale.h"

// The locale's marks in amount text, and typed, pasted or model-written amount text read back
// to a number. Currency (Managers/Currency.h), the app's one way of showing and typing amounts,
// offers these as its own; records that read amounts take them from here.
struct AmountText {
    static QString decimalSeparator(const icu::Locale& locale = SystemLocale::formatLocale());
    static QString groupingSeparator(const icu::Locale& locale = SystemLocale::formatLocale());
    // The grouping rule on given separators: a non-empty grouping separator, else "." when
    // the decimal separator is ",", else ",".
    static QString groupingSeparatorFor(const QString& decimalSeparator, const QString& groupingSeparator);
    // Amount text to a number; 0 when it reads as none.
    static double parseAmount(const QString& text, const icu::Locale& locale = SystemLocale::formatLocale());
    static double parseAmount(const QString& text, const QString& localeDecimalSeparator);
    // The same reading, but empty when the text is not an amount at all (blank included),
    // so that a form can refuse it instead of taking 0.
    static std::optional<double> tryParseAmount(const QString& text, const icu::Locale& locale = SystemLocale::formatLocale());
    static std::optional<double> tryParseAmount(const QString& text, const QString& localeDecimalSeparator);

    bool operator==(const AmountText&) const = default;
};

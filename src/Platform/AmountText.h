#pragma once

#include <optional>

#include <QString>

#include <unicode/locid.h>

#include "Platform/SystemLocale.h"

// The locale's marks in amount text, and typed, pasted or model-written amount text read back
// to a number. Currency (Language/Currency.h), the app's one way of showing and typing amounts,
// offers these as its own; records that read amounts take them from here.
struct AmountText {
    // The locale amounts are shown and typed in: the system's formatting locale, or, when that
    // is C/POSIX (no grouping, no currency), the app language's.
    static icu::Locale displayLocale();
    // The app language's own locale: "es_MX" for "es", "en_US" for "en".
    static icu::Locale languageLocale(const QString& languageCode);

    static QString decimalSeparator(const icu::Locale& locale = displayLocale());
    static QString groupingSeparator(const icu::Locale& locale = displayLocale());
    // The grouping rule on given separators: a non-empty grouping separator, else "." when
    // the decimal separator is ",", else ",".
    static QString groupingSeparatorFor(const QString& decimalSeparator, const QString& groupingSeparator);
    // Amount text to a number; 0 when it reads as none.
    static double parseAmount(const QString& text, const icu::Locale& locale = displayLocale());
    static double parseAmount(const QString& text, const QString& localeDecimalSeparator);
    // The same reading, but empty when the text is not an amount at all (blank included),
    // so that a form can refuse it instead of taking 0.
    static std::optional<double> tryParseAmount(const QString& text, const icu::Locale& locale = displayLocale());
    static std::optional<double> tryParseAmount(const QString& text, const QString& localeDecimalSeparator);

    bool operator==(const AmountText&) const = default;
};
